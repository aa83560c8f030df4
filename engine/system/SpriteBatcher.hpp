// Sprite batching: quads of many objects (camera-facing or turned with their object), each with
// a size, a texture rectangle and a colour, merged into the one mesh of the batcher's object so
// its MeshRenderer draws them all in one call.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Mesh;

struct BatchedSprite {
    Ref<GameObject> client;  // the sprite sits at this object's position; dropped once it is gone
    float width = 1.0f;
    float height = 1.0f;
    Vector2 uvOrigin{0.0f};    // texture rectangle in pixels: left, bottom
    Vector2 uvSize{256.0f};    // width, height in pixels
    bool billboard = true;     // faces the main camera; else lies in the client's x-y plane
    Color color = Color::white();
    bool hidden = false;
};

class SpriteBatcher : public Component {
public:
    // Storage grows by this many sprites at a time.
    int allocationBlockSize = 10;
    // Pixel size of the texture the rectangles refer to when the material has no "_MainTex".
    Vector2 textureSize{256.0f};

    // Owned by the batcher; valid until RemoveSprite or the batcher goes.
    BatchedSprite* AddSprite(GameObject* client, float width, float height, Vector2 uvOrigin, Vector2 uvSize,
                             bool billboard = true);
    void RemoveSprite(BatchedSprite* sprite);
    int spriteCount() const { return static_cast<int>(sprites_.size()); }

    // Rebuilds the merged mesh from where the clients and the main camera are now (done every
    // frame after all LateUpdates).
    void Rebuild();
    std::shared_ptr<Mesh> mesh() const { return mesh_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct SpriteBatcherAccess;
    std::vector<std::unique_ptr<BatchedSprite>> sprites_;
    std::shared_ptr<Mesh> mesh_;
    int registrySlot_ = -1;
};

}  // namespace engine
