// The immediate-mode GUI host: context, fonts, input feeding, pass bookkeeping, engine hooks.
#include "engine/imgui/ImmediateGui.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineContext.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/imgui/GuiPassState.hpp"
#include "engine/imgui/GuiRenderer.hpp"
#include "engine/imgui/GuiWidgets.hpp"
#include "engine/render/GpuContext.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/system/WorldHook.hpp"

namespace engine::gui {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Every size is clamped to this range before it is looked up or stored, so requests for 4 and for
// 6 share one font.
constexpr int kMinFontSize = 6;
constexpr int kMaxFontSize = 96;
constexpr size_t kMaxFontSizes = 24;

// The host constructed last. Each new host keeps the one before it in previous_ and hands this
// pointer back when destroyed.
ImmediateGui* gCurrent = nullptr;

// Latin letters with their accents, and the punctuation and symbols the menus use.
const ImWchar kGlyphRanges[] = {
    0x0020, 0x00FF,  // Basic Latin, Latin-1
    0x0100, 0x017F,  // Latin Extended-A
    0x0370, 0x03FF,  // Greek (units and angles)
    0x2000, 0x206F,  // General punctuation
    0x2190, 0x21FF,  // Arrows
    0x2212, 0x2212,  // Minus sign
    0x25A0, 0x25FF,  // Geometric shapes
    0,
};

// Key slots of ImGui's key map.
int KeySlot(GuiKey key) { return static_cast<int>(key) + 1; }

// The engine context finds its data by type, so the shared host gets a type of its own.
struct SharedGuiSlot {
    std::unique_ptr<ImmediateGui> gui;
};

// Returns a reference to the slot itself, so Install can fill it and Uninstall can empty it.
std::unique_ptr<ImmediateGui>& SharedGui() { return EngineContext::Current().Get<SharedGuiSlot>().gui; }

GuiInput InputFromEngine() {
    GuiInput input;
    if (Input::mousePresent()) {
        Vector3 mouse = Input::mousePosition();
        // Input measures y from the bottom of the screen, the GUI from the top: at height 1080, a
        // mouse y of 1000 becomes 80.
        input.mousePosition = {mouse.x, static_cast<float>(Screen::height()) - mouse.y};
    }
    // A click whose press and release fall in one frame is seen as held in this pass and
    // released in the next, so it still reaches the control.
    for (int b = 0; b < 3; ++b) input.mouseDown[b] = Input::GetMouseButton(b) || Input::GetMouseButtonDown(b);
    input.wheel = Input::mouseScrollDelta().y;
    // Control characters such as backspace and return are dropped here, because they arrive as
    // keys below; tab is kept. The unsigned cast matters: bytes of multi-byte UTF-8 characters
    // would be negative as signed chars and get lost.
    for (char c : Input::inputString()) {
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') input.text += c;
    }
    struct Pair {
        KeyCode code;
        GuiKey key;
    };
    // Return and KeypadEnter share one GUI key. Holding both lists it twice, which is harmless
    // because BeginPass only sets a flag per key.
    static const Pair pairs[] = {
        {KeyCode::Tab, GuiKey::Tab},          {KeyCode::LeftArrow, GuiKey::LeftArrow},
        {KeyCode::RightArrow, GuiKey::RightArrow}, {KeyCode::UpArrow, GuiKey::UpArrow},
        {KeyCode::DownArrow, GuiKey::DownArrow}, {KeyCode::Home, GuiKey::Home},
        {KeyCode::End, GuiKey::End},          {KeyCode::Delete, GuiKey::Delete},
        {KeyCode::Backspace, GuiKey::Backspace}, {KeyCode::Return, GuiKey::Enter},
        {KeyCode::KeypadEnter, GuiKey::Enter}, {KeyCode::Escape, GuiKey::Escape},
        {KeyCode::A, GuiKey::A}, {KeyCode::C, GuiKey::C}, {KeyCode::V, GuiKey::V},
        {KeyCode::X, GuiKey::X}, {KeyCode::Y, GuiKey::Y}, {KeyCode::Z, GuiKey::Z},
    };
    for (const Pair& pair : pairs) {
        if (Input::GetKey(pair.code)) input.keysDown.push_back(pair.key);
    }
    input.ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    input.shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    input.alt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    return input;
}

}  // namespace

ImmediateGui::ImmediateGui() : pass_(std::make_unique<GuiPassState>()), renderer_(std::make_unique<GuiRenderer>()) {
    ImGuiContext* previousContext = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // window places belong to the callers, not to a file
    io.LogFilename = nullptr;
    io.ConfigWindowsMoveFromTitleBarOnly = false;
    // Tells ImGui that the renderer honours a vertex offset per draw command, so a draw list can
    // pass 65,536 vertices with 16-bit indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    static const struct {
        ImGuiKey_ imgui;
        GuiKey ours;
    } keys[] = {
        {ImGuiKey_Tab, GuiKey::Tab},           {ImGuiKey_LeftArrow, GuiKey::LeftArrow},
        {ImGuiKey_RightArrow, GuiKey::RightArrow}, {ImGuiKey_UpArrow, GuiKey::UpArrow},
        {ImGuiKey_DownArrow, GuiKey::DownArrow}, {ImGuiKey_Home, GuiKey::Home},
        {ImGuiKey_End, GuiKey::End},           {ImGuiKey_Delete, GuiKey::Delete},
        {ImGuiKey_Backspace, GuiKey::Backspace}, {ImGuiKey_Enter, GuiKey::Enter},
        {ImGuiKey_Escape, GuiKey::Escape},     {ImGuiKey_A, GuiKey::A},
        {ImGuiKey_C, GuiKey::C},               {ImGuiKey_V, GuiKey::V},
        {ImGuiKey_X, GuiKey::X},               {ImGuiKey_Y, GuiKey::Y},
        {ImGuiKey_Z, GuiKey::Z},
    };
    // KeyMap holds the index into KeysDown where ImGui looks for each key. BeginPass writes at the
    // same KeySlot indices, so both must keep using that function.
    for (const auto& key : keys) io.KeyMap[key.imgui] = KeySlot(key.ours);
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 3.0f;
    style.FrameRounding = 2.0f;
    // Smaller than ImGui's default minimum, so a window around a single small control is not
    // stretched.
    style.WindowMinSize = ImVec2(8, 8);
    // The caller's context comes back here; BeginPass switches to this host's own for the length
    // of a pass.
    ImGui::SetCurrentContext(previousContext);
    previous_ = gCurrent;
    gCurrent = this;
}

ImmediateGui::~ImmediateGui() {
    if (gCurrent == this) gCurrent = previous_;
    ImGuiContext* previousContext = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    // A frame still open is ended first, and EndFrame acts on the current context, hence the
    // switch above.
    if (inPass_) ImGui::EndFrame();
    ImGui::DestroyContext(context_);
    // If the destroyed context was the current one, null is set so that no dangling pointer stays
    // behind.
    ImGui::SetCurrentContext(previousContext == context_ ? nullptr : previousContext);
}

ImmediateGui* ImmediateGui::Current() { return gCurrent; }

// Only queues the size. The next BeginPass builds it, and until then FontFor answers with the
// nearest font.
void ImmediateGui::RequestFontSize(int pixels) {
    pixels = std::clamp(pixels, kMinFontSize, kMaxFontSize);
    if (fonts_.count(pixels) || requestedSizes_.count(pixels)) return;
    // Built and queued sizes count together. Beyond the limit a request is dropped without a
    // warning, and FontFor keeps returning the nearest size.
    if (fonts_.size() + requestedSizes_.size() >= kMaxFontSizes) return;
    requestedSizes_.insert(pixels);
    fontsDirty_ = true;
}

// False for a size that is queued but not yet built.
bool ImmediateGui::HasFontSize(int pixels) const {
    return fonts_.count(std::clamp(pixels, kMinFontSize, kMaxFontSize)) > 0;
}

// Returns the exact size, or queues it and returns the closest one built. With 13 and 20 built,
// asking for 16 gives distances 3 and 4, so 13 is used for now. The result is null while no font
// is built.
ImFont* ImmediateGui::FontFor(int pixels) {
    pixels = std::clamp(pixels, kMinFontSize, kMaxFontSize);
    auto exact = fonts_.find(pixels);
    if (exact != fonts_.end()) return exact->second;
    RequestFontSize(pixels);
    ImFont* nearest = nullptr;
    int bestDistance = 1 << 30;
    for (const auto& [size, font] : fonts_) {
        int distance = std::abs(size - pixels);
        if (distance < bestDistance) {
            bestDistance = distance;
            nearest = font;
        }
    }
    return nearest;
}

void ImmediateGui::BuildFonts() {
    // Runs between passes only: the atlas may not change while a frame is open.
    ImGuiIO& io = ImGui::GetIO();
    // Clearing the atlas loses every font, so the sizes already built are gathered again with the
    // new ones. Built 13, queued 20 and a skin size of 16 give 13, 16 and 20; the set removes
    // duplicates.
    std::set<int> sizes = requestedSizes_;
    for (const auto& entry : fonts_) sizes.insert(entry.first);
    sizes.insert(std::clamp(skin_.fontSize, kMinFontSize, kMaxFontSize));
    // This frees all ImFont objects, so the map of pointers is emptied with it. An ImFont pointer
    // must not be kept across passes.
    io.Fonts->Clear();
    fonts_.clear();
    const bool haveFile = std::filesystem::exists(kFontPath);
    if (!haveFile) Log::Warning(std::string("ImmediateGui: font file missing, using the built-in font: ") + kFontPath);
    for (int size : sizes) {
        ImFontConfig config;
        config.SizePixels = static_cast<float>(size);
        config.OversampleH = 2;
        config.OversampleV = 1;
        // ImGui keeps the pointer to the glyph ranges instead of copying them, so the array must
        // outlive the atlas build.
        ImFont* font = haveFile ? io.Fonts->AddFontFromFileTTF(kFontPath, static_cast<float>(size), &config, kGlyphRanges)
                                : io.Fonts->AddFontDefault(&config);
        if (font) fonts_[size] = font;
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Builds the atlas if needed. The pixels returned belong to the atlas.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // Held on the CPU; uploaded when first drawn with a live context. ImGui's first row is its
    // v = 0, which is also the texture's row 0.
    fontTexture_ = Texture2D::Create(width, height, TextureFormat::RGBA32, false);
    fontTexture_->name = "GUI font atlas";
    fontTexture_->wrapMode = TextureWrapMode::Clamp;
    // Four bytes per pixel: a 512 by 256 atlas has 524,288 bytes. The cast comes first so that the
    // product is computed in size_t.
    fontTexture_->SetRawData(std::span<const std::uint8_t>(pixels, static_cast<size_t>(width) * height * 4));
    fontTexture_->Apply(false);
    // The upcast comes first so that the id holds the address of the Texture base, whatever the
    // derived class looks like.
    io.Fonts->SetTexID(static_cast<ImTextureID>(static_cast<Texture*>(fontTexture_.get())));
    auto defaultFont = fonts_.find(std::clamp(skin_.fontSize, kMinFontSize, kMaxFontSize));
    // With null, ImGui falls back to the first font in the atlas.
    io.FontDefault = defaultFont != fonts_.end() ? defaultFont->second : nullptr;
    requestedSizes_.clear();
    fontsDirty_ = false;
    ++rebuildCount_;
}

void ImmediateGui::BeginPass(Vector2 displaySize, float deltaTime, const GuiInput& realInput) {
    if (inPass_) {
        Log::Warning("ImmediateGui: a pass began before the previous one ended; ending it now");
        EndPass();
    }
    savedContext_ = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    // Must come before NewFrame, which locks the atlas. The second test catches the first pass and
    // a changed skin font size.
    if (fontsDirty_ || !fonts_.count(std::clamp(skin_.fontSize, kMinFontSize, kMaxFontSize))) BuildFonts();

    GuiInput input = realInput;
    if (!recorder_.NextScriptedInput(input) && input.mousePosition.x < 0 && recorder_.pointer().x >= 0) {
        // With no pointer of its own, a pass sees the pointer where the last script left it.
        input.mousePosition = recorder_.pointer();
    }

    ImGuiIO& io = ImGui::GetIO();
    // A minimised window may report 0 by 0, which becomes 1 by 1. ImGui also demands a positive
    // time step, so a delta of 0 becomes 0.0001.
    io.DisplaySize = ImVec2(std::max(displaySize.x, 1.0f), std::max(displaySize.y, 1.0f));
    io.DeltaTime = std::max(deltaTime, 1.0e-4f);
    bool pointerInside = input.mousePosition.x >= 0 && input.mousePosition.y >= 0;
    // ImGui reads -FLT_MAX as no mouse at all, so nothing is hovered. Only negative coordinates
    // count as outside.
    io.MousePos = pointerInside ? ImVec2(input.mousePosition.x, input.mousePosition.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = input.mouseDown[b];
    io.MouseWheel = input.wheel;
    if (!input.text.empty()) io.AddInputCharactersUTF8(input.text.c_str());
    // The whole array is rewritten in each pass, so a key missing from keysDown counts as
    // released.
    std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
    for (GuiKey key : input.keysDown) io.KeysDown[KeySlot(key)] = true;
    io.KeyCtrl = input.ctrl;
    io.KeyShift = input.shift;
    io.KeyAlt = input.alt;

    ImGui::NewFrame();
    inPass_ = true;
    ++passIndex_;
    recorder_.BeginPass();

    GuiPassState& pass = *pass_;
    detail::BeginScopes(*this);
    pass.screenLayoutOpen = false;
    pass.tooltip.clear();

    // Read after NewFrame, which has just refreshed the hovered window and moved the last hovered
    // control to HoveredIdPreviousFrame. An empty spot in an ordinary window therefore counts as
    // using the pointer.
    ImGuiContext& g = *context_;
    // Transparent helper windows (screen-level controls) only count where a control is hovered.
    usingPointer_ = g.ActiveId != 0 || g.HoveredIdPreviousFrame != 0 ||
                    (g.HoveredWindow && !(g.HoveredWindow->Flags & ImGuiWindowFlags_NoBackground));
}

// Does nothing outside a pass, so the GuiEnd hook can call it unconditionally. Things close from
// the inside out: windows, then containers on the screen, then the screen layout, and only then is
// the frame rendered.
void ImmediateGui::EndPass() {
    if (!inPass_) return;
    ImGui::SetCurrentContext(context_);
    GuiPassState& pass = *pass_;
    // Depth 1 is the screen's own scope, so a depth of 3 means two windows to close. Each scope is
    // popped before End, because its containers must close inside their window.
    while (pass.depth > 1) {
        Log::Warning("ImmediateGui: a window was left open at the end of the pass");
        detail::PopWindowScope(*this);
        ImGui::End();
    }
    detail::CloseContainersDownTo(*this, 0);
    detail::CloseScreenLayout(*this);
    ImGui::Render();
    // Without a live GPU context only the drawing is skipped; the rest of the bookkeeping still
    // runs.
    if (renderEnabled_ && GpuContext::alive()) renderer_->Render(ImGui::GetDrawData());
    recorder_.EndPass();
    detail::ForgetOldControls(*this);
    // BeginPass clears tooltip, so this copy keeps the finished pass's text readable during the
    // next one.
    pass.lastTooltip = pass.tooltip;
    inPass_ = false;
    ImGui::SetCurrentContext(savedContext_ == context_ ? context_ : savedContext_);
}

void ImmediateGui::RunPass(Vector2 displaySize, float deltaTime, const std::function<void()>& onGui,
                           const GuiInput& input) {
    BeginPass(displaySize, deltaTime, input);
    // An exception is logged here so that EndPass still runs and closes whatever onGui left open.
    try {
        onGui();
    } catch (const std::exception& error) {
        Log::Error(std::string("ImmediateGui: exception in the GUI pass: ") + error.what());
    }
    EndPass();
}

std::uint32_t ImmediateGui::hotControl() const { return context_ ? context_->ActiveId : 0; }

// While a window is dragged, ImGui makes its MoveId the active id. Comparing the two tells a drag
// from a control being held.
bool ImmediateGui::movingWindow() const {
    return context_ && context_->MovingWindow && context_->ActiveId != 0 &&
           context_->ActiveId == context_->MovingWindow->MoveId;
}

// Can be called repeatedly: the host is created only if the slot is empty, and the hooks are
// constructed once and then merely ensured.
ImmediateGui& ImmediateGui::Install() {
    std::unique_ptr<ImmediateGui>& shared = SharedGui();
    if (!shared) shared = std::make_unique<ImmediateGui>();
    // Late in GuiBegin and early in GuiEnd, so other hooks of the GUI pass see the pass open.
    static WorldHook begin(
        FramePhase::GuiBegin,
        [] {
            // The hooks capture nothing and look the host up on each call, so after Uninstall they
            // find an empty slot and do nothing. A pass somebody else already opened is left
            // alone.
            ImmediateGui* gui = SharedGui().get();
            if (!gui || gui->inPass_) return;
            gui->BeginPass({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                           Time::unscaledDeltaTime(), InputFromEngine());
        },
        1000);
    static WorldHook end(
        FramePhase::GuiEnd,
        [] {
            if (ImmediateGui* gui = SharedGui().get()) gui->EndPass();
        },
        -1000);
    begin.Ensure();
    end.Ensure();
    return *shared;
}

ImmediateGui* ImmediateGui::Installed() { return SharedGui().get(); }

// Destroys the host, so references returned by Install become invalid. A later Install creates a
// new one.
void ImmediateGui::Uninstall() { SharedGui().reset(); }

}  // namespace engine::gui
