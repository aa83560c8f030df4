// A shader stick that refreshes its ends, colours and radii from its atoms every frame and
// passes the inverse model-view-projection matrix of the main camera ("_matMVPI").
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Molecule::View {

class StickUpdateParticle : public engine::Component {
public:
    static inline float shrink = 0.01f;
    static inline float scale = 1.0f;
    static inline float radiusFactor = 1.0f;

    engine::Ref<engine::GameObject> atompointer1;
    engine::Ref<engine::GameObject> atompointer2;
    // The graphics device is a Direct3D one (its projection needs the depth range fixed).
    bool d3d = false;

    void Start() override;
    void Update() override;

    // The text the graphics device reports for itself.
    static const char* DeviceVersion();
    // The inverse of P x V x M; with d3d, P is first turned into a Direct3D projection.
    static engine::Matrix4x4 InverseMVP(engine::Matrix4x4 projection, const engine::Matrix4x4& view,
                                        const engine::Matrix4x4& model, bool d3d);

    static void ResetStatics();
};

}  // namespace Molecule::View
