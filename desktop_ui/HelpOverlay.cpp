// The parts of the desktop screen that are not windows: the quick-help box, the information
// label, the version strip with the manual button, and the "?" and "EXIT" buttons.
#include <algorithm>

#include "desktop_ui/Rectangles.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"

namespace UI {

using engine::Rect;
using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;

namespace {

constexpr const char* kCredits = "Brimvale molecular viewer";

const std::vector<GUIContent>& HelpParagraphs() {
    static const std::vector<GUIContent> paragraphs = {
        GUIContent("Welcome to Quelmar. Most program functions will show a tooltip in the bottom left corner to "
                   "provide some assistance.\n"),
        GUIContent("The main menu functions are accessible from the buttons on the top left part of the screen.GUI "
                   "elements will be arranged along the screen borders in order to leave space in the middle for the "
                   "molecule view.The same button that opens a menu can usually also be re-used to close it again.\n"),
        GUIContent("From the Open menu you can import PDB files, obj meshes or networks in cytoscape format.Then "
                   "modify the visual aspect with the options in the Atoms menu. Generate (or read) surfaces from the "
                   "Surface menu.The Electrostatics menu provides functionality to control the aspect of animated "
                   "field lines.Some general functionality is assembled in the Display menu.\n"),
        GUIContent("The methods behind this program are described in its publication. A tutorial image summarizing "
                   "essential functions is also provided. In the future, clicking on the bottom left Quelmar icon "
                   "will open the online help (keep posted). News and the mailing list are on the project's web "
                   "site.\n"),
        GUIContent("Keyboard Controls :\nMove the molecule with the arrow Keys or Q/E/Z/X. Rotate it with W/A/S/D. "
                   "Modify zoom with B/N.\nFocus an atom by selecting it and pressing T, reset camera and focus with "
                   "R. Hide GUI with Backspace.\n"),
        GUIContent("\nBuilt by the Brimvale developers. " + GUIMoleculeController::qlmrversion + " 2009-2021"),
    };
    return paragraphs;
}

const engine::gui::GUIStyle& WrappedLabel() {
    static engine::gui::GUIStyle style;
    static bool made = false;
    if (!made) {
        style = GUI::skin().label;
        style.wordWrap = true;
        made = true;
    }
    return style;
}

// The label's text, rebuilt only when a count or the frame rate changed.
const GUIContent& InfoLabel() {
    using Molecule::Model::MoleculeModel;
    static GUIContent content;
    static std::string fps;
    static std::int64_t atoms = -1, bonds = -1;
    if (atoms != MoleculeModel::atomsnumber || bonds != MoleculeModel::bondsnumber || fps != MoleculeModel::FPS) {
        atoms = MoleculeModel::atomsnumber;
        bonds = MoleculeModel::bondsnumber;
        fps = MoleculeModel::FPS;
        content.text = " FPS : " + fps + "\n Atom count : " + std::to_string(atoms) + "\n Bond count : " +
                       std::to_string(bonds);
    }
    return content;
}

std::string ManualAddress() {
    std::string base = GUIMoleculeController::qlmrbase;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/page2/index.html";
}

}  // namespace

void GUIMoleculeController::RenderHelp() {
    Rectangles::EnsureComputed();
    const int W = engine::Screen::width(), H = engine::Screen::height();
    const float w = static_cast<float>(W), h = static_cast<float>(H);

    if (toggle_HELP) {
        static const GUIContent caption("QUELMAR QUICK HELP"), close("Close quelmar help window");
        toggle_VE_COPYR = true;
        GUI::Box(Rect{static_cast<float>(W / 4), static_cast<float>(H / 4 + 30), static_cast<float>(W / 2),
                      static_cast<float>(H / 2 - 60)},
                 caption);
        // The paragraphs scroll inside the box, between its caption and the close button: on
        // smaller screens they are taller than the box.
        static engine::Vector2 scroll{0.0f, 0.0f};
        const float top = static_cast<float>(H / 4 + 55);
        const float bottom = h * 0.75f - 20.0f - 30.0f - 5.0f;
        const float width = static_cast<float>(W / 2) - 10.0f;
        GUILayout::BeginArea(Rect{static_cast<float>(W / 4 + 5), top, width, std::max(bottom - top, 1.0f)});
        scroll = GUILayout::BeginScrollView(scroll, false, true, nullptr, {GUILayout::Width(width)});
        for (const GUIContent& paragraph : HelpParagraphs())
            GUILayout::Label(paragraph, WrappedLabel(), {GUILayout::MaxWidth(width - 20.0f)});
        GUILayout::EndScrollView();
        GUILayout::EndArea();
        if (GUI::Button(Rect{static_cast<float>(W / 4), h * 0.75f - 20.0f - 30.0f, static_cast<float>(W / 2), 20.0f},
                        close))
            toggle_HELP = false;
    }

    if (toggle_INFOS) {
        // Three lines need more than the table's height on small screens: grow upwards.
        const Rect& info = Rectangles::fpsInfosRect;
        const int fontSize = GUI::skin().label.fontSize > 0 ? GUI::skin().label.fontSize : GUI::skin().fontSize;
        const float needed = 3.0f * static_cast<float>(fontSize + 3) + 8.0f;
        const float height = std::max(info.height, needed);
        GUI::Label(Rect{info.x, info.yMax() - height, std::max(info.width, 160.0f), height}, InfoLabel());
    }

    if (toggle_VE_COPYR) {
        static const GUIContent strip(qlmrversion + " " + kCredits);
        GUI::Box(Rect{static_cast<float>(Rectangles::webHelpWidth), h - 25.0f, w, 25.0f}, strip);
        if (!guicon) guicon = engine::TextureLibrary::LoadTexture("Artwork/guicon");
        static GUIContent manual(engine::gui::GUIImage(), "Open the Quelmar manual in a web browser");
        manual.image = engine::gui::GUIImage(guicon.get());
        if (GUI::Button(Rectangles::webHelpRect, manual)) engine::Application::OpenURL(ManualAddress());
    }

    static const GUIContent exit("EXIT", "Exit the Quelmar program"), help("?", "Open quick help for the Quelmar program");
    if (GUI::Button(Rectangles::exitRect, exit)) engine::Application::Quit();
    if (GUI::Button(Rectangles::helpRect, help)) toggle_HELP = !toggle_HELP;
}

}  // namespace UI
