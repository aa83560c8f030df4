// What a control shows: a text, an optional image and a tooltip; plus the layout options.
#pragma once

#include <string>

#include "engine/render/Texture.hpp"

namespace engine::gui {

// A texture drawn by a control (an image button, an entry of a list); not owned: the caller keeps
// it alive until the pass has been drawn. The size defaults to the texture's own.
struct GUIImage {
    Texture* texture = nullptr;
    float width = 0, height = 0;

    GUIImage() = default;
    GUIImage(Texture* texture_) : texture(texture_) {
        if (texture) {
            width = static_cast<float>(texture->width());
            height = static_cast<float>(texture->height());
        }
    }
    GUIImage(Texture* texture_, float width_, float height_) : texture(texture_), width(width_), height(height_) {}
    bool valid() const { return texture && width > 0 && height > 0; }
};

struct GUIContent {
    std::string text;
    GUIImage image;
    std::string tooltip;

    GUIContent() = default;
    GUIContent(const char* text_) : text(text_ ? text_ : "") {}
    GUIContent(std::string text_) : text(std::move(text_)) {}
    GUIContent(std::string text_, std::string tooltip_) : text(std::move(text_)), tooltip(std::move(tooltip_)) {}
    GUIContent(GUIImage image_, std::string tooltip_ = {}) : image(image_), tooltip(std::move(tooltip_)) {}
    GUIContent(std::string text_, GUIImage image_, std::string tooltip_ = {})
        : text(std::move(text_)), image(image_), tooltip(std::move(tooltip_)) {}

    static const GUIContent& none() {
        static const GUIContent empty;
        return empty;
    }
};

struct GUILayoutOption {
    enum class Type { Width, Height, MinWidth, MaxWidth, MinHeight, MaxHeight, ExpandWidth, ExpandHeight };
    Type type = Type::Width;
    float value = 0;
};

}  // namespace engine::gui
