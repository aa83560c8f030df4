// Live cube map of an object's surroundings.
#include "app/capture360.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Renderer.hpp"

// Renders the surroundings into a cube texture through a separate, disabled camera. Start draws
// all six faces at once, so one-face mode begins with a full map; LateUpdate then refreshes the
// faces that FaceMask picks. UpdateCubemap creates the camera and texture on demand, and OnDisable
// drops both, so a later update builds them anew.
void capture360::Start() { UpdateCubemap(63); }

void capture360::LateUpdate() { UpdateCubemap(FaceMask(oneFacePerFrame, engine::Time::frameCount())); }

int capture360::FaceMask(bool oneFacePerFrame, int frameCount) {
    if (!oneFacePerFrame) return 63;
    // The second modulo keeps negative counts in 0 to 5: frame 8 gives face 2 and mask 4, frame -1
    // gives face 5 and mask 32.
    const int face = ((frameCount % 6) + 6) % 6;
    return 1 << face;
}

void capture360::UpdateCubemap(int faceMask) {
    if (!cam) {
        engine::GameObject* holder = engine::GameObject::Create("CubemapCamera");
        holder->transform()->SetPositionAndRotation(transform()->position(), engine::QuaternionIdentity());
        auto* camera = holder->AddComponent<engine::Camera>();
        camera->farClipPlane = 100.0f;
        // It renders only when asked.
        camera->SetEnabled(false);
        cam = camera;
    }
    if (!renderTexture) {
        renderTexture = engine::RenderTexture::Create(cubemapSize, cubemapSize, 16, engine::TextureDimension::Cube);
        if (auto* renderer = GetComponent<engine::Renderer>())
            if (auto material = renderer->sharedMaterial()) material->SetTexture("_Cube", renderTexture);
    }
    engine::Camera* camera = cam.get();
    // The camera is not a child of this object, so its position is copied before each render.
    camera->transform()->SetPosition(transform()->position());
    camera->RenderToCubemap(renderTexture, faceMask);
}

void capture360::OnDisable() {
    if (engine::Camera* camera = cam.get()) engine::GameObject::Destroy(camera->gameObject());
    cam = nullptr;
    renderTexture.reset();
}
