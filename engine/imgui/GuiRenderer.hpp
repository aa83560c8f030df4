// Draws Dear ImGui's draw lists with OpenGL 3.3 through libepoxy, in whatever context is current.
// GL objects follow the context generation: after a context is lost they are made again, never
// deleted in a context they do not belong to.
#pragma once

#include "engine/render/GpuContext.hpp"

struct ImDrawData;

namespace engine::gui {

class GuiRenderer {
public:
    GuiRenderer();
    ~GuiRenderer();
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;

    // Textures are the engine's (ImTextureID is a Texture*); a null texture draws white.
    void Render(ImDrawData* drawData);

private:
    bool EnsureObjects();

    GpuHandle program_, vertexArray_, vertexBuffer_, indexBuffer_;
    GLint projectionLocation_ = -1, textureLocation_ = -1;
};

}  // namespace engine::gui
