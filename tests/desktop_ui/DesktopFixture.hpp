// The desktop viewer in a test: the "Molecule" scene at 1920 x 1080 on the frame clock, the GUI
// host installed and the widget recorder to find and press its controls.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Molecule3D.hpp"
#include "app/maxCamera.hpp"
#include "app/scenes/AppScenes.hpp"
#include "cartoon/Ribbons.hpp"
#include "desktop_ui/DesktopMenus.hpp"
#include "desktop_ui/OpenMenu.hpp"
#include "desktop_ui/Rectangles.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "engine/imgui/WidgetRecorder.hpp"
#include "model/GUIDisplay.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/LoadTypeGUI.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/RepresentationFixture.hpp"
#include "surfaces/AmbientOcclusion.hpp"
#include "surfaces/DepthCueing.hpp"
#include "surfaces/SurfaceManager.hpp"

namespace desktoptest {

using engine::gui::WidgetKind;
using engine::gui::WidgetRecord;
using UI::GUIMoleculeController;

inline void ResetDesktopStatics() {
    repr_test::ResetSharedState();
    UI::LoadTypeGUI::Reset();
    UI::Rectangles::Reset();
    UI::OpenMenu::Reset();
    maxCamera::ResetStatics();
    Ribbons::ResetSettings();
    DepthCueing::Reset();
    AmbientOcclusion::Reset();
    SurfaceManager::ResetStatics();
}

class DesktopTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>(0.05);
        ResetDesktopStatics();
        engine::Screen::SetSize(kWidth, kHeight);
        gui = &engine::gui::ImmediateGui::Install();
        DesktopMenus::HandInSceneParts();
        app_scenes::RegisterAppScenes();
    }

    void TearDown() override {
        harness.reset();
        engine::gui::ImmediateGui::Uninstall();
        ResetDesktopStatics();
    }

    void OpenViewer() {
        ASSERT_TRUE(harness->LoadScene("Molecule"));
        controller = app_scenes::CurrentAppScene().controller.get();
        ASSERT_NE(controller, nullptr);
        harness->Step(3);
    }

    // Opens the viewer on an entry of the data folder and waits until it is displayed.
    void OpenMolecule(const std::string& file = "1ubq.pdb") {
        OpenViewer();
        ASSERT_TRUE(UI::OpenMenu::OpenFile(std::string(BRIMVALE_PDB_DIR) + "/" + file));
        ASSERT_TRUE(harness->StepUntil([&] { return UI::UIData::hasMoleculeDisplay; }, 600));
        ASSERT_TRUE(harness->StepUntil([&] { return controller->RunningCoroutineCount("loadLoadFile") == 0; }, 600));
        harness->Step(3);
    }

    engine::gui::WidgetRecorder& recorder() { return gui->recorder(); }
    // The control of that label in one window.
    const WidgetRecord* ControlIn(int windowId, const std::string& label, WidgetKind kind = WidgetKind::Any) {
        for (const WidgetRecord* record : recorder().InWindow(windowId))
            if (record->label == label && (kind == WidgetKind::Any || record->kind == kind)) return record;
        return nullptr;
    }
    const WidgetRecord* Control(const std::string& label) { return recorder().Find(label); }

    // Clicks the control of that label in one window (labels repeat across windows).
    void PressIn(int windowId, const std::string& label, WidgetKind kind = WidgetKind::Any) {
        const WidgetRecord* record = ControlIn(windowId, label, kind);
        ASSERT_NE(record, nullptr) << "no control " << label << " in window " << windowId;
        PressAt(*record);
    }

    void PressAt(const WidgetRecord& record) {
        recorder().ClickAt(record.rect.center());
        ASSERT_TRUE(harness->StepUntil([&] { return !recorder().busy(); }, 20));
        harness->Step();
    }

    // Clicks the control and steps until the click has been played.
    void Press(const std::string& label) {
        ASSERT_TRUE(recorder().Click(label)) << "no control " << label;
        ASSERT_TRUE(harness->StepUntil([&] { return !recorder().busy(); }, 20));
        harness->Step();
    }

    std::unique_ptr<engine::TestHarness> harness;
    engine::gui::ImmediateGui* gui = nullptr;
    Molecule3D* controller = nullptr;
};

}  // namespace desktoptest
