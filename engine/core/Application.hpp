// The application: platform kind, quit request, version and a few run-time settings.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    LinuxEditor,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    OSXEditor,
    Android,
    IPhonePlayer,
};

class Application {
public:
    // LinuxPlayer on this system; tests may pretend to be another platform.
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();  // Android and iPhone; Linux counts as desktop
    static bool isEditor();
    static std::string_view platformName(RuntimePlatform platform);

    // Asks the main loop to end; the loop polls quitRequested().
    static void Quit();
    static bool quitRequested();

    static std::string version();      // the project version
    static std::string productName();  // "Brimvale"

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // -1 for no limit
    static bool runInBackground();
    static void SetRunInBackground(bool run);

    // Opens an address in the system's browser through the handler the platform layer set;
    // without one it only logs the address.
    static void OpenURL(std::string_view url);
    static void SetOpenURLHandler(std::function<void(std::string_view)> handler);

    // Platform, quit flag and settings back to their defaults.
    static void Reset();
};

}  // namespace engine
