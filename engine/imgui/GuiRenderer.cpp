// OpenGL drawing of the immediate-mode GUI's vertex and index lists.
#include "engine/imgui/GuiRenderer.hpp"

#include <imgui.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine::gui {

namespace {

// Turns ImGui's draw data into OpenGL calls. Render works out the framebuffer size, has
// EnsureObjects make the program, vertex array and buffers on first use in a context, then saves
// GL state, sets its own, uploads and draws list after list, and restores what it saved. The GL
// objects are kept as handles tagged with the context generation, which is how a new context leads
// to new objects.
const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragmentSource = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUV);
}
)";

// Returns 0 on failure, after logging the driver's message and deleting the shader, so a caller
// needs to test only the result. Messages longer than the 1024-byte buffer are cut short.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("GuiRenderer: shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// GL state the GUI pass changes, put back afterwards.
struct SavedState {
    // The element buffer binding is absent because it belongs to the vertex array object and comes
    // back with it. GL_ARRAY_BUFFER is context state and has to be kept separately.
    GLint program = 0, vertexArray = 0, arrayBuffer = 0, activeTexture = 0, texture = 0;
    GLint viewport[4] = {}, scissorBox[4] = {};
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
    GLint blendEquationRgb = 0, blendEquationAlpha = 0;
    GLboolean blend = 0, cull = 0, depth = 0, scissor = 0, depthMask = 0;

    void Save() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The 2D texture binding is per unit. Unit 0 is the one the GUI draws with, so it is made
        // active after the old unit is noted and before the binding is read.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        blend = glIsEnabled(GL_BLEND);
        cull = glIsEnabled(GL_CULL_FACE);
        depth = glIsEnabled(GL_DEPTH_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    static void Set(GLenum capability, GLboolean on) {
        if (on) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }
    void Restore() const {
        glUseProgram(static_cast<GLuint>(program));
        // Must come before glActiveTexture: the saved binding is that of unit 0, and after the
        // switch it would land on the caller's unit instead.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glBlendEquationSeparate(static_cast<GLenum>(blendEquationRgb), static_cast<GLenum>(blendEquationAlpha));
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        Set(GL_BLEND, blend);
        Set(GL_CULL_FACE, cull);
        Set(GL_DEPTH_TEST, depth);
        Set(GL_SCISSOR_TEST, scissor);
        glDepthMask(depthMask);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    }
};

}  // namespace

GuiRenderer::GuiRenderer() = default;

GuiRenderer::~GuiRenderer() {
    if (program_.valid()) glDeleteProgram(program_.id);
    if (vertexArray_.valid()) glDeleteVertexArrays(1, &vertexArray_.id);
    if (vertexBuffer_.valid()) glDeleteBuffers(1, &vertexBuffer_.id);
    if (indexBuffer_.valid()) glDeleteBuffers(1, &indexBuffer_.id);
}

// Returns true when the objects exist in the current context, making them if needed. Generation 0
// means there is no context to make them in. The handles are filled in only at the end, once the
// program has linked.
bool GuiRenderer::EnsureObjects() {
    const uint32_t generation = GpuContext::generation();
    if (generation == 0) return false;
    if (program_.valid()) return true;
    if (program_.generation == generation) return false;  // failed in this context already
    // Marks this generation as tried before anything can fail. If compiling or linking fails, the
    // id stays 0 and later calls return false at the check above, so the error is logged once per
    // context and not once per frame.
    program_ = {0, generation};
    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentSource);
    if (!vertex || !fragment) return false;
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The linked program keeps what it needs; a shader that is still attached is only flagged here
    // and goes away together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("GuiRenderer: GUI shader does not link");
        glDeleteProgram(program);
        return false;
    }
    projectionLocation_ = glGetUniformLocation(program, "uProjection");
    textureLocation_ = glGetUniformLocation(program, "uTexture");

    GLuint vertexArray = 0, buffers[2] = {0, 0};
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(2, buffers);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    // Recorded in the bound vertex array. The attribute pointers below likewise remember the
    // buffer bound to GL_ARRAY_BUFFER at the time of the call, so both binds must precede them.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    // ImGui packs a colour into four bytes. GL_TRUE normalises them, so the shader sees 255 as
    // 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    program_ = {program, generation};
    vertexArray_ = {vertexArray, generation};
    vertexBuffer_ = {buffers[0], generation};
    indexBuffer_ = {buffers[1], generation};
    return true;
}

void GuiRenderer::Render(ImDrawData* drawData) {
    if (!drawData || drawData->CmdListsCount == 0) return;
    // Display units times scale gives framebuffer pixels: 800x600 at scale 2 is a 1600x1200
    // viewport. A minimised window can give a zero size, in which case nothing is drawn.
    const float width = drawData->DisplaySize.x * drawData->FramebufferScale.x;
    const float height = drawData->DisplaySize.y * drawData->FramebufferScale.y;
    if (width <= 0 || height <= 0) return;
    if (!EnsureObjects()) return;

    SavedState saved;
    saved.Save();
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour is blended by source alpha, while alpha has its own factors so that coverage adds up
    // in the target: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));

    const float left = drawData->DisplayPos.x, right = left + drawData->DisplaySize.x;
    const float top = drawData->DisplayPos.y, bottom = top + drawData->DisplaySize.y;
    // Column-major orthographic projection with y pointing down. For a display at 0,0 of 800x600,
    // x = 800 gives 2 - 1 = 1, y = 0 gives 1 (top) and y = 600 gives -2 + 1 = -1 (bottom).
    const float projection[16] = {
        2.0f / (right - left), 0, 0, 0,
        0, 2.0f / (top - bottom), 0, 0,
        0, 0, -1, 0,
        (right + left) / (left - right), (top + bottom) / (bottom - top), 0, 1,
    };
    glUseProgram(program_.id);
    glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection);
    glUniform1i(textureLocation_, 0);
    glBindVertexArray(vertexArray_.id);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id);

    const ImVec2 clipOffset = drawData->DisplayPos;
    const ImVec2 clipScale = drawData->FramebufferScale;
    for (int n = 0; n < drawData->CmdListsCount; ++n) {
        const ImDrawList* list = drawData->CmdLists[n];
        // Each list replaces the contents of the same two buffers, since the index and vertex
        // offsets in its commands count from the start of that list.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list->CmdBuffer) {
            if (command.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value and not a function, so it must
                // not be called.
                if (command.UserCallback != ImDrawCallback_ResetRenderState) command.UserCallback(list, &command);
                continue;
            }
            float x0 = (command.ClipRect.x - clipOffset.x) * clipScale.x;
            float y0 = (command.ClipRect.y - clipOffset.y) * clipScale.y;
            float x1 = (command.ClipRect.z - clipOffset.x) * clipScale.x;
            float y1 = (command.ClipRect.w - clipOffset.y) * clipScale.y;
            // Fully clipped commands are dropped; a negative width or height would also make
            // glScissor raise an error.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom, ImGui from the top. With height 600, a clip
            // from y 100 to 150 becomes y = 450 with height 50.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(height - y1), static_cast<GLsizei>(x1 - x0),
                      static_cast<GLsizei>(y1 - y0));
            auto* texture = static_cast<Texture*>(command.GetTexID());
            // A texture that is null or cannot be bound is replaced by white, which leaves the
            // vertex colour as it is. If white cannot be bound either, the command is skipped.
            if (!texture || !texture->Bind(0)) {
                if (!Texture2D::whiteTexture()->Bind(0)) continue;
            }
            // The base vertex is added to each index, which lets 16-bit indices address lists of
            // more than 65536 vertices.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)),
                                     static_cast<GLint>(command.VtxOffset));
        }
    }
    saved.Restore();
}

}  // namespace engine::gui
