// The scene chooser's box and its scene loads.
#include "desktop_ui/MainMenu.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "engine/render/Camera.hpp"

using engine::gui::GUIContent;
using engine::gui::GUILayout;

namespace {

void CentredLabel(const GUIContent& text) {
    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    GUILayout::Label(text);
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
}

}  // namespace

void MainMenu::Awake() { engine::gui::ImmediateGui::Install(); }

void MainMenu::Start() {
    if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = engine::Color(0, 0, 0, 1);
    const int W = engine::Screen::width(), H = engine::Screen::height();
    // Centred across the screen, with the top edge 50 above the middle. At 1280 x 720 this gives x
    // = 640 - 150 = 490 and y = 360 - 50 = 310. It is computed once here, so a later change of
    // screen size does not move the box.
    rect_mainmenu = {static_cast<float>(W / 2 - 150), static_cast<float>(H / 2 - 50), 300.0f, 200.0f};
    // The code is static and outlives this component, so a return to the chooser would otherwise
    // show the previous entry.
    pdbID.clear();
}

void MainMenu::Choose(const std::string& scene) {
    // An unregistered scene keeps the chooser open and leaves a message, which OnGUI shows at the
    // bottom of the box until a later choice succeeds.
    if (!engine::SceneManager::IsRegistered(scene)) {
        message = "The scene \"" + scene + "\" is not available";
        engine::Log::Warning("MainMenu > " + message);
        return;
    }
    message.clear();
    engine::SceneManager::LoadScene(scene);
}

void MainMenu::OnGUI() {
    static const GUIContent welcome("Welcome in the Quelmar Web Demo"), choose("Please choose a Scene");
    static const GUIContent fetchInvite("Fetch an entry from the public PDB:");
    GUILayout::BeginArea(rect_mainmenu);
    CentredLabel(welcome);
    CentredLabel(choose);
    // Captions and scene names are separate strings: "Proteins Network" loads "Network" and
    // "Quelmar Full" loads "Molecule".
    if (GUILayout::Button(GUIContent("1KX2"))) Choose("1KX2");
    if (GUILayout::Button(GUIContent("Fieldlines"))) Choose("Fieldlines");
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(GUIContent("Proteins Network"))) Choose("Network");
    if (GUILayout::Button(GUIContent("RNA"))) Choose("RNA");
    GUILayout::EndHorizontal();
    CentredLabel(fetchInvite);
    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    // The field returns the edited text, which has to be stored again in each pass or typing would
    // be lost. It is limited to four characters.
    pdbID = GUILayout::TextField(pdbID, 4, {GUILayout::Width(50)});
    if (GUILayout::Button(GUIContent("Fetch"))) Choose("FromPDB");
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
    if (GUILayout::Button(GUIContent("Quelmar Full"))) Choose("Molecule");
    if (!message.empty()) CentredLabel(GUIContent(message));
    GUILayout::EndArea();
}
