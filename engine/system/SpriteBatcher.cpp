// Sprite batching into one mesh, rebuilt once per frame after the cameras have moved.
#include "engine/system/SpriteBatcher.hpp"

#include <algorithm>

#include "engine/core/EngineContext.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/system/WorldHook.hpp"

namespace engine {

// Keeps the enabled batchers of the current engine context in a list and rebuilds each of them
// once per frame through one shared world hook. OnEnable and OnDisable put a batcher in and take
// it out; its registrySlot_ holds its place in the list, or -1 when it is not there. Rebuild drops
// sprites whose client is gone, turns the visible ones into quads in the batcher's local space and
// refills the mesh that Awake gave to the MeshFilter. Changes to a BatchedSprite therefore show
// after the next Rebuild.
struct SpriteBatcherAccess {
    struct Batchers {
        std::vector<SpriteBatcher*> list;
    };
    static std::vector<SpriteBatcher*>& All() { return EngineContext::Current().Get<Batchers>().list; }
    static void Add(SpriteBatcher* batcher) {
        if (batcher->registrySlot_ >= 0) return;
        batcher->registrySlot_ = static_cast<int>(All().size());
        All().push_back(batcher);
    }
    // Fills the gap with the last entry instead of shifting the list: removing A from [A, B, C]
    // gives [C, B], and C takes slot 0.
    static void Remove(SpriteBatcher* batcher) {
        int slot = batcher->registrySlot_;
        if (slot < 0) return;
        auto& all = All();
        all[static_cast<std::size_t>(slot)] = all.back();
        all[static_cast<std::size_t>(slot)]->registrySlot_ = slot;
        all.pop_back();
        // Comes last because the batcher may itself be the last entry, whose slot was just written
        // again above.
        batcher->registrySlot_ = -1;
    }
    static void RebuildAll() {
        for (SpriteBatcher* batcher : All()) batcher->Rebuild();
    }
    // After every LateUpdate (the cameras have moved), before rendering.
    static WorldHook& Hook() {
        static WorldHook hook(FramePhase::AfterLateUpdate, RebuildAll, 100);
        return hook;
    }
};

// Uses a MeshFilter and MeshRenderer that are already on the object and adds what is missing. The
// mesh is made once; later rebuilds change its contents, so the filter keeps the same mesh.
void SpriteBatcher::Awake() {
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
    if (!gameObject()->GetComponent<MeshRenderer>()) gameObject()->AddComponent<MeshRenderer>();
    mesh_ = Mesh::Create();
    mesh_->name = "SpriteBatch";
    filter->SetMesh(mesh_);
}

void SpriteBatcher::OnEnable() {
    SpriteBatcherAccess::Add(this);
    // Asked for on each enable, since the current world may have changed since the hook was
    // installed; otherwise the call does nothing.
    SpriteBatcherAccess::Hook().Ensure();
}

void SpriteBatcher::OnDisable() { SpriteBatcherAccess::Remove(this); }

BatchedSprite* SpriteBatcher::AddSprite(GameObject* client, float width, float height, Vector2 uvOrigin,
                                        Vector2 uvSize, bool billboard) {
    if (sprites_.size() == sprites_.capacity()) {
        // A block size of zero or less counts as 1, so the reserve does grow the storage.
        std::size_t block = static_cast<std::size_t>(std::max(allocationBlockSize, 1));
        sprites_.reserve(sprites_.size() + block);
    }
    auto sprite = std::make_unique<BatchedSprite>();
    sprite->client = client;
    sprite->width = width;
    sprite->height = height;
    sprite->uvOrigin = uvOrigin;
    sprite->uvSize = uvSize;
    sprite->billboard = billboard;
    // The vector holds pointers to the sprites, so the returned address stays good when the
    // storage grows or other sprites are erased.
    sprites_.push_back(std::move(sprite));
    return sprites_.back().get();
}

// Compares addresses without reading through `sprite`; null or a sprite that is no longer here
// changes nothing.
void SpriteBatcher::RemoveSprite(BatchedSprite* sprite) {
    auto found = std::find_if(sprites_.begin(), sprites_.end(), [&](auto& s) { return s.get() == sprite; });
    if (found != sprites_.end()) sprites_.erase(found);
}

void SpriteBatcher::Rebuild() {
    if (!mesh_) return;
    // This frees the BatchedSprite as well, so a pointer from AddSprite must not be used once its
    // client is gone and a rebuild has run.
    sprites_.erase(std::remove_if(sprites_.begin(), sprites_.end(), [](auto& s) { return !s->client; }),
                   sprites_.end());

    Vector2 pixels = textureSize;
    if (auto* renderer = gameObject()->GetComponent<MeshRenderer>()) {
        if (auto material = renderer->sharedMaterial()) {
            if (auto texture = material->mainTexture())
                pixels = Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        }
    }
    // Keeps the divisions below away from zero when a size is 0.
    pixels = glm::max(pixels, Vector2(1.0f));

    Camera* camera = Camera::main();
    // Without a main camera, billboards line up with the world's x and y axes.
    Vector3 cameraRight = camera ? camera->transform()->right() : Vector3(1, 0, 0);
    Vector3 cameraUp = camera ? camera->transform()->up() : Vector3(0, 1, 0);
    const Transform* own = transform();

    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    std::size_t count = sprites_.size();
    vertices.reserve(count * 4);
    normals.reserve(count * 4);
    uv.reserve(count * 4);
    colors.reserve(count * 4);
    triangles.reserve(count * 6);
    for (auto& sprite : sprites_) {
        GameObject* client = sprite->client.get();
        if (sprite->hidden || !client->activeInHierarchy()) continue;
        const Transform* at = client->transform();
        Vector3 right = sprite->billboard ? cameraRight : at->right();
        Vector3 up = sprite->billboard ? cameraUp : at->up();
        Vector3 center = at->position();
        Vector3 halfX = right * (sprite->width * 0.5f), halfY = up * (sprite->height * 0.5f);
        // Counted from the vertices written so far, because skipped sprites leave no gap. The
        // second visible quad has base 4 and the triangles 4, 6, 7 and 4, 7, 5.
        int base = static_cast<int>(vertices.size());
        // Bottom left, bottom right, top left, top right, in the batcher's own frame.
        for (Vector3 corner : {center - halfX - halfY, center + halfX - halfY, center - halfX + halfY,
                               center + halfX + halfY})
            vertices.push_back(own->InverseTransformPoint(corner));
        // With right (1, 0, 0) and up (0, 1, 0) this is (0, 0, -1) before the change into the
        // batcher's frame.
        Vector3 facing = own->InverseTransformDirection(Normalize(glm::cross(up, right)));
        for (int i = 0; i < 4; ++i) normals.push_back(facing);
        // Pixels become fractions of the texture: origin 64 and size 128 on a 256 pixel wide
        // texture give u from 0.25 to 0.75.
        float u0 = sprite->uvOrigin.x / pixels.x, v0 = sprite->uvOrigin.y / pixels.y;
        float u1 = (sprite->uvOrigin.x + sprite->uvSize.x) / pixels.x;
        float v1 = (sprite->uvOrigin.y + sprite->uvSize.y) / pixels.y;
        uv.insert(uv.end(), {Vector2(u0, v0), Vector2(u1, v0), Vector2(u0, v1), Vector2(u1, v1)});
        colors.insert(colors.end(), 4, sprite->color);
        // Clockwise as the camera sees the quad.
        triangles.insert(triangles.end(), {base, base + 2, base + 3, base, base + 3, base + 1});
    }
    // With no visible sprite the lists are empty, so the quads of the last frame do not linger.
    mesh_->Clear(false);
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetUV(std::move(uv));
    mesh_->SetColors(std::move(colors));
    mesh_->SetTriangles(std::move(triangles));
}

}  // namespace engine
