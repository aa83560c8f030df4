// Host of the immediate-mode GUI (Dear ImGui): owns the context, runs one pass per frame around the
// engine's GUI pass, feeds it input, rebuilds the font between frames and draws the result.
// Headless runs need no window: the font atlas is built in memory and nothing is drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/imgui/GUISkin.hpp"
#include "engine/imgui/GuiInput.hpp"
#include "engine/imgui/WidgetRecorder.hpp"

struct ImGuiContext;
struct ImFont;

namespace engine {
class Texture2D;
}

namespace engine::gui {

struct GuiPassState;
class GuiRenderer;

class ImmediateGui {
public:
    ImmediateGui();
    ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    // The host controls draw through; the last one created that is still alive.
    static ImmediateGui* Current();

    // Plugs the shared host into the current world's frame (once per world): input from the
    // engine's Input, the pass around every GUI pass, drawing into the window when there is one.
    static ImmediateGui& Install();
    // The shared host, or nullptr before Install.
    static ImmediateGui* Installed();
    // Drops the shared host (tests, shut-down); the hooks then do nothing.
    static void Uninstall();

    // One pass: controls may be drawn between BeginPass and EndPass. Scripted recorder input, when
    // queued, replaces `input`.
    void BeginPass(Vector2 displaySize, float deltaTime, const GuiInput& input);
    void EndPass();
    bool inPass() const { return inPass_; }
    // BeginPass, onGui, EndPass; for tests and tools.
    void RunPass(Vector2 displaySize, float deltaTime, const std::function<void()>& onGui,
                 const GuiInput& input = {});

    // Draw the pass with OpenGL when a context is alive (on by default; headless runs skip it).
    void SetRenderEnabled(bool enabled) { renderEnabled_ = enabled; }
    bool renderEnabled() const { return renderEnabled_; }

    WidgetRecorder& recorder() { return recorder_; }
    GUISkin& skin() { return skin_; }
    void SetSkin(const GUISkin& skin) { skin_ = skin; }

    // Font size service: a size asked for in a pass is built into the font atlas before the next pass.
    void RequestFontSize(int pixels);
    bool HasFontSize(int pixels) const;
    // The font of exactly that size when built, otherwise the nearest built one (and the size is requested).
    ImFont* FontFor(int pixels);
    int rebuildCount() const { return rebuildCount_; }

    // True while the pointer is over a GUI window or a control is being operated (last pass).
    bool usingPointer() const { return usingPointer_; }
    // Id of the control being operated, 0 when none.
    std::uint32_t hotControl() const;
    // The operated control is a window being moved by a press on its background.
    bool movingWindow() const;
    std::uint64_t passIndex() const { return passIndex_; }

    GuiPassState& pass() { return *pass_; }
    ImGuiContext* context() const { return context_; }

private:
    void BuildFonts();
    void RenderDrawData();

    ImGuiContext* context_ = nullptr;
    ImGuiContext* savedContext_ = nullptr;
    std::unique_ptr<GuiPassState> pass_;
    std::unique_ptr<GuiRenderer> renderer_;
    WidgetRecorder recorder_;
    GUISkin skin_ = GUISkin::Default();
    std::map<int, ImFont*> fonts_;
    std::shared_ptr<Texture2D> fontTexture_;
    std::set<int> requestedSizes_;
    bool fontsDirty_ = true;
    int rebuildCount_ = 0;
    bool inPass_ = false;
    bool renderEnabled_ = true;
    bool usingPointer_ = false;
    std::uint32_t rendererGeneration_ = 0;
    std::uint64_t passIndex_ = 0;
    ImmediateGui* previous_ = nullptr;
};

}  // namespace engine::gui
