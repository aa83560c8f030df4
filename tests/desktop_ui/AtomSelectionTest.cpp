// Atom selection in the desktop viewer on 1UBQ: the atom window's toggle switches the picking
// tool, two clicks pick two atoms with label boxes under them, the colour picker and the scale
// slider act on the picked atoms only, and the scene reset drops the picks.
#include "desktop_ui/DesktopFixture.hpp"

#include "desktop_ui/ColorPicker.hpp"
#include "desktop_ui/ScriptedPresses.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "tools/ClickAtom.hpp"
#include "tools/Measuring.hpp"
#include "tools/PlotManager.hpp"

namespace desktoptest {
namespace {

using engine::GameObject;

class AtomSelectionTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        OpenMolecule("1ubq.pdb");
        picker = ClickAtom::OnMainCamera();
        ASSERT_NE(picker, nullptr);
    }

    void ToggleSelection() {
        PressIn(10, "Atom selection", WidgetKind::Toggle);
        harness->Step(2);
    }

    // The atom the pointer finds at a screen point (origin bottom left) away from the windows.
    GameObject* AtomAt(const engine::Vector2& point) {
        return Measuring::PickAtom(*engine::Camera::main(), engine::Vector3(point.x, point.y, 0.0f));
    }

    void ClickScreen(const engine::Vector2& point, int button = 0) {
        harness->input().ClickAt(point, button);
        harness->Step(3);
    }

    // Two points near the middle of the screen that each show an atom.
    std::vector<engine::Vector2> TwoAtomPoints() {
        std::vector<engine::Vector2> points;
        GameObject* first = nullptr;
        for (float dx = 0.0f; dx < 300.0f && points.size() < 2; dx += 7.0f)
            for (float dy : {0.0f, 9.0f, -9.0f, 21.0f, -21.0f}) {
                const engine::Vector2 point(kWidth * 0.5f + dx, kHeight * 0.5f + dy);
                GameObject* atom = AtomAt(point);
                if (!atom || atom == first) continue;
                if (!first) {
                    first = atom;
                    points.push_back(point);
                    break;
                }
                // Far enough from the first that its halo does not cover this one.
                if (engine::Distance(point, points[0]) < 60.0f) continue;
                points.push_back(point);
                break;
            }
        return points;
    }

    ClickAtom* picker = nullptr;
};

TEST_F(AtomSelectionTest, TheToggleSwitchesPickingAndTwoClicksShowTwoLabelBoxes) {
    EXPECT_FALSE(picker->enabled());
    const std::vector<engine::Vector2> points = TwoAtomPoints();
    ASSERT_EQ(points.size(), 2u);
    GameObject* first = AtomAt(points[0]);
    GameObject* second = AtomAt(points[1]);

    // Off: a click picks nothing.
    ClickScreen(points[0]);
    EXPECT_TRUE(picker->objList.empty());

    ToggleSelection();
    ASSERT_TRUE(GUIMoleculeController::toggle_NA_CLICK);
    ASSERT_TRUE(picker->enabled());
    ClickScreen(points[0]);
    ClickScreen(points[1]);
    ASSERT_EQ(picker->objList.size(), 2u);
    EXPECT_EQ(picker->objList[0].get(), first);
    EXPECT_EQ(picker->objList[1].get(), second);
    // 1UBQ's atoms carry their file's identity.
    EXPECT_NE(picker->atominfoList[0].find(" ||  Chain : A"), std::string::npos) << picker->atominfoList[0];

    // Each label box hangs 20 pixels below and 5 to the right of its atom.
    harness->Step(2);
    for (std::size_t i = 0; i < 2; ++i) {
        const WidgetRecord* box = recorder().Find(picker->atominfoList[i], WidgetKind::Box);
        ASSERT_NE(box, nullptr) << i;
        const engine::Vector3 screen =
            engine::Camera::main()->WorldToScreenPoint(picker->objList[i]->transform()->position());
        // The GUI places windows on whole pixels.
        EXPECT_NEAR(box->rect.x, screen.x + 5.0f, 1.0f);
        EXPECT_NEAR(box->rect.y, kHeight - screen.y + 20.0f, 1.0f);
        EXPECT_EQ(box->rect.width, 500.0f);
        EXPECT_EQ(box->rect.height, 25.0f);
    }

    // Switching the toggle off drops the picks and their halos.
    ToggleSelection();
    EXPECT_FALSE(picker->enabled());
    EXPECT_TRUE(picker->objList.empty());
    harness->Step(1);
    int halos = 0;
    for (GameObject* object : engine::World::Current().allObjects(true))
        if (object->name() == "transparentsphere(Clone)" && !object->pendingDestroy()) ++halos;
    EXPECT_EQ(halos, 0);
}

TEST_F(AtomSelectionTest, TheColourPickerAndTheScaleSliderChangeOnlyThePickedAtoms) {
    const std::vector<engine::Vector2> points = TwoAtomPoints();
    ASSERT_EQ(points.size(), 2u);
    ToggleSelection();
    ClickScreen(points[0]);
    ASSERT_EQ(picker->objList.size(), 1u);
    GameObject* picked = picker->objList[0].get();
    GameObject* other = AtomAt(points[1]);
    ASSERT_NE(other, nullptr);
    const engine::Color otherColour = Molecule::View::MaterialColor(other);
    const float otherRadius = Molecule::View::MaterialOf(other)->GetFloat("_Rayon");
    const float pickedRadius = Molecule::View::MaterialOf(picked)->GetFloat("_Rayon");

    GUIMoleculeController::showSetAtomScales = true;
    harness->Step(2);
    ASSERT_NE(recorder().FindWindow(41), nullptr);
    const WidgetRecord* swatch = nullptr;
    for (const WidgetRecord* record : recorder().InWindow(41))
        if (record->kind == WidgetKind::ImageButton && record->tooltip == "Select a color") swatch = record;
    ASSERT_NE(swatch, nullptr);
    PressAt(*swatch);
    ASSERT_NE(GUIMoleculeController::m_colorPicker, nullptr);
    GUIMoleculeController::m_colorPicker->m_r_value = 0;
    GUIMoleculeController::m_colorPicker->m_g_value = 255;
    GUIMoleculeController::m_colorPicker->m_b_value = 0;
    harness->Step(3);
    EXPECT_EQ(Molecule::View::MaterialColor(picked), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Molecule::View::MaterialColor(other), otherColour);

    UI::GUIDisplay::newScale = 140.0f;
    harness->Step(2);
    EXPECT_GT(Molecule::View::MaterialOf(picked)->GetFloat("_Rayon"), pickedRadius);
    EXPECT_EQ(Molecule::View::MaterialOf(other)->GetFloat("_Rayon"), otherRadius);
}

TEST_F(AtomSelectionTest, ClicksOnTheOpenColourPickerAndTheSceneResetPickNothing) {
    ToggleSelection();
    const std::vector<engine::Vector2> points = TwoAtomPoints();
    ASSERT_EQ(points.size(), 2u);
    ClickScreen(points[0]);
    ASSERT_EQ(picker->objList.size(), 1u);

    // An open picker whose rectangle covers the second atom takes the click.
    GUIMoleculeController::m_colorPicker =
        std::make_shared<ColorPicker>(UI::Rectangles::colorPickerRect, std::make_shared<UI::ColorObject>(engine::Color::red()),
                                      std::nullopt, "All", "All", "Select a color", 0);
    const engine::Vector2 gui(points[1].x, kHeight - points[1].y);
    UI::Rectangles::colorPickerRect = {gui.x - 10.0f, gui.y - 10.0f, 20.0f, 20.0f};
    ClickScreen(points[1]);
    EXPECT_EQ(picker->objList.size(), 1u);
    GUIMoleculeController::m_colorPicker.reset();

    controller->gUIDisplay->ClearScene();
    EXPECT_TRUE(picker->objList.empty());
    EXPECT_TRUE(picker->haloList.empty());
}

// The headless run's way: the toggle pressed by its label, then two scene points.
TEST_F(AtomSelectionTest, ScriptedPointPressesClickTheSceneAtScreenPoints) {
    const std::vector<engine::Vector2> points = TwoAtomPoints();
    ASSERT_EQ(points.size(), 2u);
    auto text = [](const engine::Vector2& p) {
        return "@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(kHeight - p.y));
    };
    ScriptedPresses presses;
    presses.SetPointClicker([&](const engine::Vector2& gui) {
        harness->input().MoveMouse({gui.x, kHeight - gui.y});
        harness->input().At(1, [](engine::InputDriver& input) { input.Click(0); });
    });
    presses.Add("Atom appearance/Atom selection");
    presses.Add(text(points[0]));
    presses.Add(text(points[1]));
    for (int frame = 0; frame < 100 && !presses.done(); ++frame) {
        harness->Step();
        ASSERT_TRUE(presses.Step(recorder())) << presses.failure();
    }
    ASSERT_TRUE(presses.done());
    harness->Step(4);
    ASSERT_EQ(picker->objList.size(), 2u);
    // The points are whole pixels, so the text names them exactly.
    EXPECT_EQ(picker->objList[0].get(), AtomAt(points[0]));
    EXPECT_EQ(picker->objList[1].get(), AtomAt(points[1]));

    struct Case {
        const char* press;
        bool point;
        float x, y;
    };
    // A text that is no point leaves the point as it was.
    const Case cases[] = {{"@12,34", true, 12, 34}, {"@-5.5,7", true, -5.5f, 7}, {"@12", false, -1, -1},
                          {"@a,b", false, -1, -1},  {"12,34", false, -1, -1},    {"@,", false, -1, -1}};
    for (const Case& c : cases) {
        engine::Vector2 point(-1.0f, -1.0f);
        EXPECT_EQ(ScriptedPresses::ParsePoint(c.press, point), c.point) << c.press;
        EXPECT_EQ(point.x, c.x) << c.press;
        EXPECT_EQ(point.y, c.y) << c.press;
    }
    // Without a scene to click such a press fails the script.
    ScriptedPresses alone;
    alone.Add("@10,10");
    EXPECT_FALSE(alone.Step(recorder()));
    EXPECT_NE(alone.failure().find("@10,10"), std::string::npos);
}

TEST_F(DesktopTest, TheViewerHoldsThePlotManagerAndAPickingToolThatStartsOff) {
    OpenViewer();
    ASSERT_NE(PlotManager::Instance(), nullptr);
    ClickAtom* picker = ClickAtom::OnMainCamera();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->enabled());
}

}  // namespace
}  // namespace desktoptest
