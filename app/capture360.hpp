// Keeps a live cube map of what surrounds its object and hands it to the object's material as
// "_Cube": all six faces every frame, or one face per frame in turn.
#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

class capture360 : public engine::Component {
public:
    int cubemapSize = 128;  // pixels per face
    bool oneFacePerFrame = false;
    engine::Ref<engine::Camera> cam;
    std::shared_ptr<engine::RenderTexture> renderTexture;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The face of this frame's refresh: all six (63), or 1 << (frame mod 6).
    static int FaceMask(bool oneFacePerFrame, int frameCount);
    // Makes the capture camera and the cube texture when missing, then renders the faces of
    // faceMask (bit i: +x, -x, +y, -y, +z, -z) from this object's position.
    void UpdateCubemap(int faceMask);
};
