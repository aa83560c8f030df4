// Camera projection, conversions between world, viewport and screen, and manual rendering.
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/RenderTexture.hpp"

namespace engine {

// Registers enabled cameras with RenderPipeline and holds the math from world space through the
// viewport (0 to 1) to target pixels and back. World points go through the view and projection
// matrices, while the way back is built from the transform's axes and the view size at a given
// distance. Screen conversions rest on pixelRect, so they follow whichever of target texture,
// window or Screen is in use. The destructor removes a camera that still holds a registry slot.
Camera::~Camera() {
    if (registrySlot_ >= 0) RenderPipeline::instance().Remove(this);
}

void Camera::OnEnable() {
    RenderPipeline::instance().Add(this);
    if (World* w = world()) Graphics::EnsureInstalled(*w);
}

void Camera::OnDisable() { RenderPipeline::instance().Remove(this); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = RenderPipeline::instance().cameras();
    // Sorts a copy, so the pipeline's own order is untouched; cameras of equal depth keep that
    // order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

int Camera::allCamerasCount() { return static_cast<int>(RenderPipeline::instance().cameras().size()); }

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison lets the camera listed first win when depths are equal.
    for (Camera* camera : RenderPipeline::instance().cameras())
        if (camera->CompareTag("MainCamera") && (!best || camera->depth < best->depth)) best = camera;
    return best;
}

int Camera::targetWidth() const {
    if (targetTexture) return targetTexture->width();
    if (Window* window = Window::Current()) return window->width();
    return Screen::width();
}

int Camera::targetHeight() const {
    if (targetTexture) return targetTexture->height();
    if (Window* window = Window::Current()) return window->height();
    return Screen::height();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    // The edges are clamped rather than the size: x 0.5 with width 0.75 on a 1280 pixel wide
    // target gives x 640 and width 640.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return Rect{std::round(x0 * w), std::round(y0 * h), std::round((x1 - x0) * w), std::round((y1 - y0) * h)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    Vector3 p = t->position(), r = t->right(), u = t->up(), f = t->forward();
    Matrix4x4 m(1.0f);
    // Eye space looks down -z, so forward is negated: a camera at (0, 0, -10) facing +z puts the
    // world origin at eye z -10. glm indexes columns first, so each axis fills a row across m[0]
    // to m[2].
    const Vector3 rows[3] = {r, u, -f};
    for (int i = 0; i < 3; ++i) {
        m[0][i] = rows[i].x;
        m[1][i] = rows[i].y;
        m[2][i] = rows[i].z;
        m[3][i] = -glm::dot(rows[i], p);
    }
    return m;
}

Matrix4x4 Camera::ProjectionMatrixForAspect(float aspectRatio) const {
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near, as equal planes would divide by zero in the projection.
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    // Written as a negation so that NaN is caught too.
    if (!(aspectRatio > 0.0f) || !std::isfinite(aspectRatio)) aspectRatio = 1.0f;
    if (orthographic) {
        float h = std::max(orthographicSize, 1e-6f);
        return glm::ortho(-h * aspectRatio, h * aspectRatio, -h, h, nearPlane, farPlane);
    }
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspective(glm::radians(fov), aspectRatio, nearPlane, farPlane);
}

Matrix4x4 Camera::projectionMatrix() const { return ProjectionMatrixForAspect(aspect()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = projectionMatrix() * worldToCameraMatrix() * Vector4(world, 1.0f);
    const Transform* t = transform();
    // Signed distance along forward rather than clip depth, which is the z ViewportToWorldPoint
    // expects; it is negative behind the camera.
    float z = glm::dot(world - t->position(), t->forward());
    // In perspective, w is zero for points in the camera's own plane, which cannot be projected;
    // they get the viewport's centre.
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform* t = transform();
    float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f, z = viewport.z;
    float halfHeight, halfWidth;
    if (orthographic) {
        halfHeight = orthographicSize;
        halfWidth = halfHeight * aspect();
    } else {
        // Half the view height at distance z: a field of view of 60 at z 10 gives tan(30 degrees)
        // * 10, about 5.77, so viewport y 1 lies 5.77 above the axis.
        halfHeight = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f) * z;
        halfWidth = halfHeight * aspect();
    }
    return t->position() + t->right() * (nx * halfWidth) + t->up() * (ny * halfHeight) + t->forward() * z;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are parallel; perspective rays fan out from the camera position.
    if (orthographic) return Ray(origin, transform()->forward());
    return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::Render() { RenderPipeline::instance().RenderCamera(*this); }

bool Camera::RenderToCubemap(const std::shared_ptr<RenderTexture>& cube, int faceMask) {
    if (!cube || !cube->isCubemap()) {
        Log::Error("Camera::RenderToCubemap needs a cube render texture");
        return false;
    }
    bool ok = true;
    // The render call stands before "&& ok", so a failed face makes the result false without
    // stopping the others. A mask with none of the six bits set draws nothing and returns true.
    for (int face = 0; face < 6; ++face)
        if (faceMask & (1 << face)) ok = RenderPipeline::instance().RenderCameraToCubeFace(*this, *cube, face) && ok;
    return ok;
}

}  // namespace engine
