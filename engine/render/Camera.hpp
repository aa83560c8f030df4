// A camera: perspective or orthographic projection of the left-handed world, its viewport on
// the screen (or a render texture), what it clears to and which layers it draws. Enabled
// cameras render every frame in depth order; Render() draws one on request.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Ray.hpp"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float depth = 0.0f;             // lower draws first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192157f, 0.301961f, 0.47451f, 0.0f};
    int cullingMask = -1;                  // one bit per layer
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};     // viewport, fractions of the target
    std::shared_ptr<RenderTexture> targetTexture;
    float stereoSeparation = 0.064f;       // eye distance in world units, for the stereo mode
    bool allowStereo = true;

    // The enabled camera tagged "MainCamera" (lowest depth first), or nullptr.
    static Camera* main();
    // Enabled cameras, in depth order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    // Target size in pixels and the viewport in pixels.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    // World to OpenGL eye space (right-handed, looking down -z) and the projection.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 ProjectionMatrixForAspect(float aspect) const;

    // ---- Conversions; screen points are pixels from the bottom left of the target, with z the
    // distance in front of the camera along its forward axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the camera (its near plane) through the point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Renders now into the target texture or the screen, also while disabled.
    void Render();
    // Renders the faces of faceMask (bit i = face i: +x, -x, +y, -y, +z, -z) from the
    // camera's position into a cube render texture; false without a context or a cube target.
    bool RenderToCubemap(const std::shared_ptr<RenderTexture>& cube, int faceMask = 63);

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    ~Camera() override;

private:
    friend class RenderPipeline;
    friend struct PipelineAccess;
    int registrySlot_ = -1;
};

}  // namespace engine
