// A rectangle of a texture drawn by an Image, with its pivot.
#pragma once

#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace engine::ui {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                     // pixels of the texture, from its lower left
    Vector2 pivot{0.5f, 0.5f};     // fraction of the rectangle
    float pixelsPerUnit = 100.0f;

    // The sprite's rectangle as texture coordinates (min in x, y; max in z, w).
    Vector4 uv() const {
        if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        return {rect.x / w, rect.y / h, rect.xMax() / w, rect.yMax() / h};
    }

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::move(texture);
        sprite->rect = rect;
        sprite->pivot = pivot;
        sprite->pixelsPerUnit = pixelsPerUnit;
        return sprite;
    }
};

}  // namespace engine::ui
