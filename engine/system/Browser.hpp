// Opens an address in the user's web browser (http and https addresses only).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Browser {
public:
    // An absolute http:// or https:// address with a host and no blanks or control characters.
    static bool IsOpenable(std::string_view url);
    // Hands the address to the desktop's opener (xdg-open, the address as its one argument);
    // false, logged, for any other address or when the opener cannot be started.
    static bool OpenUrl(std::string_view url);

    // Tests replace the launcher (program and arguments); nullptr restores xdg-open.
    using Launcher = std::function<bool(const std::vector<std::string>& command)>;
    static void SetLauncherForTests(Launcher launcher);
};

}  // namespace engine
