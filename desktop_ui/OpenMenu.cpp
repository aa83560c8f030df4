// The open window: entry code and local file, each checked before it becomes a request.
#include "desktop_ui/OpenMenu.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/Molecule3D.hpp"
#include "desktop_ui/ImprovedFileBrowser.hpp"
#include "desktop_ui/Rectangles.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "model/LoadTypeGUI.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

namespace UI {

namespace fs = std::filesystem;
using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;

namespace {

// The log gets the message in any case, the board only when the scene box exists. A box without a
// handler for it is accepted.
void Complain(const std::string& message) {
    engine::Log::Error("OpenMenu > " + message);
    if (engine::GameObject* box = GUIMoleculeController::scenecontroller.get())
        box->SendMessage("errorMSG", message, engine::SendMessageOptions::DontRequireReceiver);
}

// Accepts capitals and digits only, so the text must be trimmed and upper-cased first: "6lu7"
// fails here, but FetchEntry turns it into "6LU7" before asking.
bool IsEntryCode(std::string_view id) {
    if (id.size() != 4) return false;
    for (const char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

Molecule3D* Controller() { return dynamic_cast<Molecule3D*>(GUIMoleculeController::Molecule3DComp.get()); }

}  // namespace

void OpenMenu::Reset() {
    entryCode.clear();
    browser.reset();
    lastFolder.clear();
}

bool OpenMenu::FetchEntry(const std::string& code) {
    const std::string id = engine::ToUpper(engine::Trim(code));
    if (!IsEntryCode(id)) {
        Complain("Not an entry code: \"" + code + "\" (four letters or digits, such as 6LU7)");
        return false;
    }
    Molecule3D* controller = Controller();
    if (!controller) {
        Complain("No viewer controller in this scene to load " + id);
        return false;
    }
    // ExecuteOrder takes no arguments, so the name and the order have to be in place before it is
    // called.
    controller->SetPDBNameStr(id);
    controller->Order = "LoadPDB";
    controller->ExecuteOrder();
    // Reached only after a request was made; the failures above return earlier and leave the
    // window open for another try.
    GUIMoleculeController::showOpenMenu = false;
    return true;
}

bool OpenMenu::OpenFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, and a
    // directory is refused here too.
    if (!fs::is_regular_file(path, ec)) {
        Complain("No such file: " + path);
        return false;
    }
    // Existence does not prove read permission, so the file is opened once for the test and closed
    // again at the end of the condition.
    if (!std::ifstream(path, std::ios::binary)) {
        Complain("Cannot read the file " + path);
        return false;
    }
    Molecule3D* controller = Controller();
    if (!controller) {
        Complain("No viewer controller in this scene to open " + path);
        return false;
    }
    const fs::path file(path);
    lastFolder = file.parent_path().string();
    fs::path dx = file;
    dx.replace_extension(".dx");
    // Assigned in both cases, so a ".dx" file found for an earlier molecule does not keep the
    // Electrostat. entry enabled. For "a.pdb" the file looked for is "a.dx" in the same folder. It
    // is set before FileOk, so the load already sees the new value.
    Molecule::Model::MoleculeModel::dxFileExists = fs::is_regular_file(dx, ec);
    controller->FileOk(path);
    GUIMoleculeController::showOpenMenu = false;
    return true;
}

void OpenMenu::OpenBrowser() {
    Rectangles::EnsureComputed();
    auto chosen = [](const std::optional<std::string>& path) {
        // Drops the browser for "Cancel" and "Select" alike, before the file is opened, so a file
        // that is then refused does not leave the browser on screen.
        browser.reset();
        if (path) OpenFile(*path);
    };
    browser = std::make_shared<ImprovedFileBrowser>(Rectangles::fileBrowserRect, "Choose PDB File", chosen, lastFolder);
    browser->SetSelectionPattern("*.pdb");
}

void OpenMenu::Window(int) {
    static const GUIContent codeLabel("Entry code", "Four letters or digits, such as 6LU7");
    static const GUIContent fetch("Fetch", "Download the entry from the structure server");
    static const GUIContent local("Open a local file", "Choose a PDB file on this computer");
    // Comes before the buttons, because a successful fetch further down clears the same flag and
    // must have the last word in this pass.
    GUIMoleculeController::showOpenMenu = LoadTypeGUI::SetTitleExit("Open");
    GUILayout::BeginHorizontal();
    GUILayout::Label(codeLabel);
    entryCode = GUILayout::TextField(entryCode, 4, {GUILayout::Width(60)});
    if (GUILayout::Button(fetch)) FetchEntry(entryCode);
    GUILayout::EndHorizontal();
    if (GUILayout::Button(local)) OpenBrowser();
    Molecule::Model::MoleculeModel::newtooltip = GUI::tooltip();
    GUI::DragWindow();
}

void OpenMenu::Draw() {
    Rectangles::EnsureComputed();
    Rectangles::openRect = GUI::Window(2, Rectangles::openRect, &OpenMenu::Window,
                                       GUIMoleculeController::emptyContent(), engine::gui::WindowKind::Layout);
    // The local copy keeps the browser alive through its own Draw: its callback resets the static
    // pointer, which would otherwise destroy the object while one of its methods is still running.
    if (std::shared_ptr<ImprovedFileBrowser> open = browser) open->Draw();
}

}  // namespace UI
