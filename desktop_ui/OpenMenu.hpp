// The open window of the desktop viewer (drawn while GUIMoleculeController::showOpenMenu is set):
// an entry code fetched from the structure server, or a local PDB file chosen in the browser.
// Bad input ends with a message on the board; the scene stays usable.
#pragma once

#include <memory>
#include <string>

class ImprovedFileBrowser;

namespace UI {

class OpenMenu {
public:
    // Window 2 at Rectangles::openRect, and the browser while one is open.
    static void Draw();
    static void Window(int id);

    // An entry code of four letters or digits becomes a load request; false (and a message on
    // the board) for anything else.
    static bool FetchEntry(const std::string& code);
    // A readable local file becomes a load request; sets MoleculeModel::dxFileExists when a
    // ".dx" file of the same base name lies beside it.
    static bool OpenFile(const std::string& path);
    static void OpenBrowser();

    // Every static back to its default (tests, scene start).
    static void Reset();

    static inline std::string entryCode;
    static inline std::shared_ptr<ImprovedFileBrowser> browser;
    // The folder the next browser starts in (the last one a file was chosen from).
    static inline std::string lastFolder;
};

}  // namespace UI
