// The app's scenes as functions registered by name: "Main3D" (plain 3D, stereo at start on phones),
// "MainAR" (the same scene with the AR setting; there is no camera feed here, and the scene says so
// on screen), the desktop viewer "Molecule" and the legacy chooser "MainMenu".
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class Molecule3D;
class posicionadorJson;

namespace engine::ui {
class Canvas;
}

namespace app_scenes {

// Scene settings shared by every build of the scenes.
struct AppSceneSettings {
    // Why the menu may be empty, shown on the board when the catalogue brings no entry; the
    // catalogue's address is named when this is empty.
    std::string emptyCatalogueReason;
    // Cards per ring of the circular menu.
    int cardsPerRing = 8;
    // The folder of PDB files ("" for the project's data); the animation scene reads from it.
    std::filesystem::path dataFolder;
};
AppSceneSettings& Settings();

// Why the menu would stay empty with this folder of PDB files and that many catalogue entries,
// or "" when it has entries.
std::string DataFolderProblem(const std::filesystem::path& folder, std::size_t entries);

// Points the catalogue, structure, thumbnail and version addresses at one server
// ("http://127.0.0.1:8080"), before a scene is built.
void UseServer(const std::string& baseUrl);

// Registers "Main3D", "MainAR", "Molecule", "MainMenu" and "Anim" with the scene manager.
void RegisterAppScenes();

// What the desktop menus add to the desktop scenes (the menus stand above this subsystem, so they
// hand their parts in before the scenes are built).
struct DesktopParts {
    // Adds the GUI pass host to the controller object of "Molecule".
    std::function<void(engine::GameObject& loadBox, Molecule3D& controller)> menus;
    // Adds the chooser to its object in "MainMenu".
    std::function<void(engine::GameObject& chooser)> chooser;
};
DesktopParts& Desktop();

// What a build made, for the program and for tests.
struct AppScene {
    engine::Ref<engine::GameObject> loadBox;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<Molecule3D> controller;
    engine::Ref<posicionadorJson> menu;
};

// Builds the scene's objects in the current world ("LoadBox" built inactive and switched on last).
AppScene BuildMainScene(bool augmentedReality);
// The desktop viewer: the controller objects, the orbit camera on the mouse, the message board,
// no circular menu and no gaze reticle.
AppScene BuildDesktopScene();
// The chooser: a camera and the chooser's object.
void BuildChooserScene();
// The animation scene: one structure file of the data folder (1D3Z) as balls and tubes.
void BuildAnimScene();

// The objects of the scene built last in the current world (empty refs when they are gone).
AppScene CurrentAppScene();

}  // namespace app_scenes
