// The pointer position fed to two charts each frame.
#include "tools/TestPlotter.hpp"

#include "engine/core/Input.hpp"
#include "tools/PlotManager.hpp"

void TestPlotter::Start() {
    PlotManager* plots = PlotManager::Instance();
    if (!plots) return;
    plots->PlotCreate("MouseX", 0.0f, 2000.0f, engine::Color::green(), 100.0f, 100.0f);
    // Created second because it names "MouseX" as its parent.
    plots->PlotCreate("MouseY", engine::Color::red(), "MouseX");
}

void TestPlotter::Update() {
    PlotManager* plots = PlotManager::Instance();
    if (!plots) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // The names must match those given in Start. The manager is looked up again each frame, so a
    // frame without one feeds nothing.
    plots->PlotAdd("MouseX", pointer.x);
    plots->PlotAdd("MouseY", pointer.y);
}
