// The version check: reads the version file once at start and, when it announces a newer version,
// shows the alert with the release notes and a button that opens the download page.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The version file: a JSON object whose keys are the field names.
struct DataUpdateServer {
    float version = 0.0f;
    std::string pathDownload;
    std::string notas;  // release notes, escape sequences unresolved

    DataUpdateServer() {}
};

class UpdateRefresh : public engine::Component {
public:
    // Host of the version file; a setting, the path is fixed. Read when a component is made.
    static inline std::string versionServer = "http://127.0.0.1:8080";
    static constexpr const char* kVersionPath = "/wp-content/uploads/2017/03/dravikversion.txt";

    float VersionActual = 1.0f;
    DataUpdateServer dataServer;
    std::string URL;
    engine::Ref<engine::ui::Text> TextMsg;
    engine::Ref<engine::ui::Button> BtnDownload;
    engine::Ref<engine::GameObject> BtnAlertNewVersion;

    UpdateRefresh();

    void Start() override;
    engine::Routine CheckServer();
    // Opens the download page in the system's browser (http and https addresses only).
    void OpenUrlAction();

    // The version record of a response; false when the text is not a JSON object. A missing or
    // mistyped key leaves its field empty (0 for the version).
    static bool ParseVersionFile(std::string_view text, DataUpdateServer& out);
    // Resolves the escapes of regular-expression syntax: "\n" (two characters) becomes a line
    // break, "\t" a tab, "\\" one backslash, "\x41" and "\u0041" the character, ...
    static std::string Unescape(std::string_view text);
    // One line naming the operating system, its release and the machine.
    static std::string OperatingSystem();
};
