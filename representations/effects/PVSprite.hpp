// One camera-facing sprite of its object, drawn through the scene's sprite batcher.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SpriteBatcher;
struct BatchedSprite;
}  // namespace engine

namespace Molecule::View {

class PVSprite : public engine::Component {
public:
    // Texture rectangle in pixels: left, bottom, width, height.
    int uvX = 0, uvY = 0, uvW = 0, uvH = 0;
    // Size in the world.
    float sizeW = 0.0f, sizeH = 0.0f;
    // The scene's one batcher, looked up by the first sprite that runs.
    static inline engine::Ref<engine::SpriteBatcher> manager;
    // Owned by the batcher; null when there is none.
    engine::BatchedSprite* sprite = nullptr;
    engine::Color color = engine::Color::white();

    void Start() override;
    // Asks the batcher for this object's sprite and gives it the colour.
    void Display();
    // Gives the sprite back and destroys the object.
    void Cleanup();
    // Stored; also given to the sprite when there is one.
    void SpriteColor(const engine::Color& value);
};

}  // namespace Molecule::View
