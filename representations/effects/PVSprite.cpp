/*
 * Registers the object with a shared sprite batcher and keeps the returned sprite for later colour
 * changes and removal.
 */
#include "representations/effects/PVSprite.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/system/SpriteBatcher.hpp"

namespace Molecule::View {

void PVSprite::Start() {
    if (!manager) manager = engine::Ref<engine::SpriteBatcher>(engine::GameObject::FindObjectOfType<engine::SpriteBatcher>());
    Display();
}

void PVSprite::Display() {
    if (!manager) return;
    sprite = manager->AddSprite(gameObject(), sizeW, sizeH, {static_cast<float>(uvX), static_cast<float>(uvY)},
                                {static_cast<float>(uvW), static_cast<float>(uvH)}, true);
    // Applies a colour that SpriteColor stored before the sprite existed.
    if (sprite) sprite->color = color;
}

void PVSprite::Cleanup() {
    // The sprite goes back before the object it was added for is destroyed, and the pointer is
    // cleared with it.
    if (sprite && manager) manager->RemoveSprite(sprite);
    sprite = nullptr;
    engine::GameObject::Destroy(gameObject());
}

void PVSprite::SpriteColor(const engine::Color& value) {
    color = value;
    if (sprite) sprite->color = value;
}

}  // namespace Molecule::View
