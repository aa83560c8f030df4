// Application: platform kind, quit request and run-time settings.
#include "engine/core/Application.hpp"

#include "engine/core/EngineContext.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
// The initial values here are also the defaults that Reset returns to; a targetFrameRate of -1
// means no limit.
struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool quit = false;
    int targetFrameRate = -1;
    bool runInBackground = true;
    std::function<void(std::string_view)> openURL;
};
// The state lives in the current engine context rather than in a global, so the static methods of
// Application act on whichever context is current.
ApplicationState& State() { return EngineContext::Current().Get<ApplicationState>(); }
}  // namespace

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

bool Application::isMobilePlatform() {
    // Follows the platform stored in the state, not the one the program was built for, so
    // SetPlatform changes the answer.
    return State().platform == RuntimePlatform::Android || State().platform == RuntimePlatform::IPhonePlayer;
}

bool Application::isEditor() {
    switch (State().platform) {
        case RuntimePlatform::LinuxEditor:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXEditor: return true;
        default: return false;
    }
}

std::string_view Application::platformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::OSXEditor: return "OSXEditor";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    // Reached only for a value outside the enumerators. The switch has no default case, so a
    // compiler can warn when a new platform lacks a name.
    return "LinuxPlayer";
}

void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }

// The build supplies the version through a macro; without it the fallback is "0.0.0".
std::string Application::version() {
#ifdef BRIMVALE_VERSION
    return BRIMVALE_VERSION;
#else
    return "0.0.0";
#endif
}

std::string Application::productName() { return "Brimvale"; }

int Application::targetFrameRate() { return State().targetFrameRate; }
// Zero and negative rates are all stored as -1, so readers have one value to test: 0 becomes -1
// and 60 stays 60.
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps <= 0 ? -1 : fps; }
bool Application::runInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }

void Application::OpenURL(std::string_view url) {
    // Calls a copy, so a handler that replaces itself through SetOpenURLHandler doesn't destroy
    // the function while it runs.
    auto handler = State().openURL;
    if (handler) handler(url);
    else Log::Info("OpenURL: " + std::string(url));
}

void Application::SetOpenURLHandler(std::function<void(std::string_view)> handler) {
    State().openURL = std::move(handler);
}

void Application::Reset() {
    // The handler is moved out before the state is overwritten and put back afterwards, because it
    // belongs to the platform layer and must outlast a reset.
    auto handler = std::move(State().openURL);
    State() = ApplicationState{};
    State().openURL = std::move(handler);
}

}  // namespace engine
