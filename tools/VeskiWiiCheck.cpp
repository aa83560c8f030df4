// The remote count on screen, through the native library bound by name.
#include "tools/VeskiWiiCheck.hpp"

#include <map>
#include <memory>

#include "engine/core/Screen.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/ImmediateGui.hpp"

std::string VeskiWiiCheck::DisplayFor(std::int32_t count) {
    if (count <= 0) return "Press the '1' and '2' buttons on your Wii Remote.";
    std::string text;
    for (std::int32_t i = 0; i < count; ++i) text += "Wiimote " + std::to_string(i) + " found!\n";
    return text;
}

namespace {

engine::NativeLibrary& SharedLibrary(const std::string& name) {
    static std::map<std::string, std::unique_ptr<engine::NativeLibrary>> libraries;
    std::unique_ptr<engine::NativeLibrary>& library = libraries[name];
    if (!library) library = std::make_unique<engine::NativeLibrary>(name);
    return *library;
}

}  // namespace

VeskiWiiCheck::VeskiWiiCheck() : library_(SharedLibrary(libraryName)) {}

void VeskiWiiCheck::Awake() { engine::gui::ImmediateGui::Install(); }

bool VeskiWiiCheck::Bound() {
    // All three at once: the binder closes the library again when any entry is missing, and a
    // pointer into a closed library must never stay behind.
    if (count_) return true;
    return library_.Bind({engine::NativeLibrary::Entry("wiimote_start", start_),
                          engine::NativeLibrary::Entry("wiimote_stop", stop_),
                          engine::NativeLibrary::Entry("wiimote_count", count_)});
}

bool VeskiWiiCheck::StartLibrary() {
    if (!Bound()) return false;
    start_();
    started_ = true;
    return true;
}

void VeskiWiiCheck::Start() { StartLibrary(); }

void VeskiWiiCheck::OnGUI() {
    // A library missing at start may have been installed since.
    if (!started_ && !StartLibrary()) return;
    if (!Bound()) return;
    display = DisplayFor(count_());
    const float height = static_cast<float>(engine::Screen::height());
    engine::gui::GUI::Label(engine::Rect{10.0f, height - 100.0f, 500.0f, 100.0f}, engine::gui::GUIContent(display));
}

void VeskiWiiCheck::OnApplicationQuit() {
    if (!started_) return;
    if (!Bound()) return;
    stop_();
    started_ = false;
}
