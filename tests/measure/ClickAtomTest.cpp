// Atom picking in the sphere view: the label texts, halos that follow their atoms, removal by
// right click, the clicks that must pick nothing, and the residue highlight with its undo.
#include "measure/MeasureScene.hpp"

#include <functional>

#include "engine/core/Screen.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "engine/imgui/WidgetRecorder.hpp"
#include "engine/render/Material.hpp"
#include "model/GUIDisplay.hpp"
#include "representations/RendererAccess.hpp"
#include "tools/ClickAtom.hpp"
#include "tools/Measuring.hpp"
#include "tools/SelectAtomFocus.hpp"
#include "tools/Selections.hpp"

namespace measure_test {
namespace {

using Molecule::Model::MoleculeModel;

// Each case carries a closure instead of ready data, because the label is read from shared static
// lists. The loop runs a set-up just before its own check; filling the lists while the table is
// built would leave only the last case's values.
TEST(ClickAtomLabel, PdbAndNetworkTextsAtTheirWidths) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string label;
        float width;
    };
    // The inner lambda captures by value because it runs after this call has returned, when
    // references to the parameters would dangle.
    auto pdb = [](engine::Vector3 offset, engine::Vector3 position, const char* element) {
        return [=] {
            repr_test::ResetSharedState();
            repr_test::LoadAtoms({{element, position, "OXT", "GLY", 42, "B"}});
            MoleculeModel::atomsNumberList[0] = 7;
            MoleculeModel::Offset = offset;
        };
    };
    auto network = [](int sgdEntries) {
        return [=] {
            repr_test::ResetSharedState();
            repr_test::LoadAtoms({{"C", {-16.5f, 88.0f, -1.0f}}});
            MoleculeModel::Offset = {10.0f, -2.0f, 3.0f};
            UI::GUIDisplay::file_extension = "xgmml";
            // The label takes the first value of each inner list: 17 from {17, 3} and P53 from
            // {"P53", "x"}.
            MoleculeModel::CSidList = {{17, 3}};
            MoleculeModel::CSLabelList = {{"P53", "x"}};
            MoleculeModel::CSRadiusList = {{2.5f}};
            // The number of entries decides the text: with one the symbol is left out and the
            // width is 600, with two the symbol part is added and the width is 750.
            MoleculeModel::CSSGDList.assign(static_cast<size_t>(sgdEntries), {"TP53"});
        };
    };
    // For the position (-16.5, 88, -1) and offset (10, -2, 3) the pdb text gives x as 16.5 + 10 =
    // 26.5, y as 88 + 2 = 90 and z as -1 - 3 = -4. The network text does not negate x: -16.5 - 10
    // = -26.5. Numbers keep seven significant digits, so 12345678 reads 1.234568E+07.
    const Case cases[] = {
        // The reader negated x and added the offset: the text gives the file's coordinates.
        {"pdb with an offset", pdb({10.0f, -2.0f, 3.0f}, {-16.5f, 88.0f, -1.0f}, "O"),
         "X :  26.5 , Y :  90 , Z :  -4 ||  Type :  O(OXT) nb 7 ||  RES 42:  GLY ||  Chain : B", 500.0f},
        {"pdb, exponents", pdb({0.0f, 0.0f, 0.0f}, {-12345678.0f, 1.5f, 1e-5f}, "C"),
         "X :  1.234568E+07 , Y :  1.5 , Z :  1E-05 ||  Type :  C(OXT) nb 7 ||  RES 42:  GLY ||  Chain : B", 500.0f},
        {"network", network(1), "ID :  17  ||  Label :  P53  ||  X :  -26.5 , Y :  90 , Z :  -4  ||  Radius :  2.5",
         600.0f},
        {"network with symbols", network(2),
         "ID :  17  ||  Label :  P53  ||  X :  -26.5 , Y :  90 , Z :  -4  ||  Radius :  2.5  ||  SGD symbol :  TP53",
         750.0f},
    };
    for (const Case& c : cases) {
        c.setUp();
        float width = 0.0f;
        // AtomLabel returns the text and writes the width of its box through the second argument.
        EXPECT_EQ(ClickAtom::AtomLabel(0, width), c.label) << c.what;
        EXPECT_EQ(width, c.width) << c.what;
    }
    // An index without a position has no label; missing entries of the other lists read empty.
    repr_test::ResetSharedState();
    repr_test::LoadAtoms({{"C", {-1.0f, 2.0f, 3.0f}}});
    // With the chain list empty, the label must still be built and simply end after "Chain : ".
    MoleculeModel::atomsChainList.clear();
    float width = 0.0f;
    EXPECT_EQ(ClickAtom::AtomLabel(1, width), "");
    EXPECT_EQ(ClickAtom::AtomLabel(0, width), "X :  1 , Y :  2 , Z :  3 ||  Type :  C(CA) nb 1 ||  RES 1:  ALA ||  Chain : ");
    repr_test::ResetSharedState();
}

// Adds the picker to the camera of the measuring scene and turns the distance and angle tools off.
// Their halos bear the same object name as the picker's, so leaving them on would upset the counts
// by name.
class ClickAtomTest : public MeasureTest {
protected:
    void SetUp() override {
        MeasureTest::SetUp();
        distanceTool->SetEnabled(false);
        angleTool->SetEnabled(false);
        // Inside the fixture, plain ClickAtom is the helper that clicks an atom, so the component
        // class needs the leading colons.
        picker = fixture.camera->gameObject()->AddComponent<::ClickAtom>();
        harness->Step(1);
    }

    // The callback is static, and a test may install a lambda that refers to its own locals. It
    // has to be cleared here, or a later click would call into a finished test.
    void TearDown() override {
        ::ClickAtom::pointerOverColorPicker = nullptr;
        MeasureTest::TearDown();
    }

    // Keeps the order of picking, so comparisons with this list check the order as well as the
    // content.
    std::vector<GameObject*> Picked() const {
        std::vector<GameObject*> atoms;
        for (const auto& ref : picker->objList) atoms.push_back(ref.get());
        return atoms;
    }

    // A point on the screen that no atom covers.
    engine::Vector2 EmptySpace() { return ScreenPointOf({-6.0f, -5.0f, 0.0f}); }

    ::ClickAtom* picker = nullptr;
};

TEST_F(ClickAtomTest, ALeftClickMarksTheAtomWithAHaloThatFollowsItAndALabel) {
    ClickAtom(1);
    ASSERT_EQ(Picked(), (std::vector<GameObject*>{Atom(1)}));
    ASSERT_EQ(picker->haloList.size(), 1u);
    ASSERT_EQ(picker->atominfoList.size(), 1u);
    GameObject* halo = picker->haloList[0].get();
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->name(), "transparentsphere(Clone)");
    EXPECT_EQ(halo->transform()->parent(), Atom(1)->transform());
    // The halo is a child of the atom, so its world scale is compared: the real radius plus 1,
    // whatever scale the parent has.
    const float r = Atom(1)->GetComponent<Molecule::View::BallUpdate>()->GetRealRadius();
    EXPECT_NEAR(halo->transform()->lossyScale().x, r + 1.0f, 1e-5f);
    EXPECT_EQ(picker->atominfoList[0],
              "X :  -1.5 , Y :  0 , Z :  0 ||  Type :  N(N) nb 2 ||  RES 1:  ALA ||  Chain : A");
    EXPECT_EQ(picker->width, 500.0f);
    EXPECT_EQ(picker->height, 25.0f);
    // The target is the scene position, x = 1.5, while the label above shows -1.5, because the pdb
    // text negates x.
    EXPECT_EQ(MoleculeModel::target, (Vector3{1.5f, 0.0f, 0.0f}));

    // The halo follows its atom.
    Atom(1)->transform()->SetPosition({1.5f, -1.0f, 0.5f});
    // No frame is stepped after the move: the halo follows through its parent transform and not
    // through an update.
    const Vector3 moved = halo->transform()->position();
    EXPECT_NEAR(moved.x, 1.5f, 1e-5f);
    EXPECT_NEAR(moved.y, -1.0f, 1e-5f);
    EXPECT_NEAR(moved.z, 0.5f, 1e-5f);
}

TEST_F(ClickAtomTest, ClicksOnAPickedAtomEmptySpaceOrAHiddenAtomAddNothing) {
    ClickAtom(0);
    // The second click lands on an atom that already wears its halo; it must neither add a
    // duplicate nor remove the pick.
    ClickAtom(0);
    ClickAt(EmptySpace());
    EXPECT_EQ(Picked(), (std::vector<GameObject*>{Atom(0)}));
    EXPECT_EQ(Named("transparentsphere(Clone)").size(), 1u);

    Molecule::View::DisplayMolecule::HideAtoms();
    harness->Step(1);
    ClickAtom(2);
    EXPECT_EQ(Picked(), (std::vector<GameObject*>{Atom(0)}));
}

// objList, haloList and atominfoList are parallel: index i means the same pick in each. Removing
// the middle entry must take the same index out of all three, or labels and halos would belong to
// the wrong atoms.
TEST_F(ClickAtomTest, RemovingTheMiddleOfThreePicksKeepsTheOthersInOrder) {
    ClickAtom(0);
    ClickAtom(2);
    ClickAtom(3);
    ASSERT_EQ(Picked(), (std::vector<GameObject*>{Atom(0), Atom(2), Atom(3)}));
    // Copied, since the removal changes the list itself. The halo pointers are kept for the same
    // reason: they show that the outer two survived and were not made anew.
    const std::vector<std::string> labels = picker->atominfoList;
    GameObject* first = picker->haloList[0].get();
    GameObject* last = picker->haloList[2].get();

    // The second argument is the mouse button: 0, the default, picks and 1 removes.
    ClickAtom(2, 1);
    EXPECT_EQ(Picked(), (std::vector<GameObject*>{Atom(0), Atom(3)}));
    ASSERT_EQ(picker->haloList.size(), 2u);
    EXPECT_EQ(picker->haloList[0].get(), first);
    EXPECT_EQ(picker->haloList[1].get(), last);
    EXPECT_EQ(picker->atominfoList, (std::vector<std::string>{labels[0], labels[2]}));
    EXPECT_EQ(Named("transparentsphere(Clone)").size(), 2u);

    // The removed atom can be picked again, at the end.
    ClickAtom(2);
    EXPECT_EQ(Picked(), (std::vector<GameObject*>{Atom(0), Atom(3), Atom(2)}));
}

TEST_F(ClickAtomTest, RightClicksOnEmptySpaceAnAtomOrAMeasuringHaloChangeNothing) {
    ClickAtom(0);
    ASSERT_EQ(Picked(), (std::vector<GameObject*>{Atom(0)}));
    // A halo as the measuring tools make it, on atom 3.
    GameObject* measuringHalo = Measuring::PlaceHalo(nullptr, Measuring::kHalo, *Atom(3));
    ASSERT_NE(measuringHalo, nullptr);
    harness->Step(1);

    // The three clicks hit nothing, an atom that was never picked, and a halo that looks like the
    // picker's own but is not in haloList. Only a halo the picker made may be removed by a right
    // click.
    ClickAt(EmptySpace(), 1);
    ClickAtom(1, 1);
    ClickAtom(3, 1);
    EXPECT_EQ(Picked(), (std::vector<GameObject*>{Atom(0)}));
    // Destruction can be deferred to the end of a frame, so the mark is checked and not merely the
    // pointer.
    EXPECT_FALSE(measuringHalo->pendingDestroy());
    EXPECT_EQ(picker->haloList.size(), 1u);
}

TEST_F(ClickAtomTest, DisablingAndClearSelectionDropEveryPick) {
    ClickAtom(0);
    ClickAtom(1);
    picker->SetEnabled(false);
    // The halos are looked up in the world by name, so a frame passes first to let their
    // destruction take effect.
    harness->Step(1);
    EXPECT_TRUE(picker->objList.empty());
    EXPECT_TRUE(picker->haloList.empty());
    EXPECT_TRUE(picker->atominfoList.empty());
    EXPECT_TRUE(Named("transparentsphere(Clone)").empty());

    picker->SetEnabled(true);
    // This pick after re-enabling gives ClearSelection something to drop, and shows that disabling
    // did not stop the picker for good.
    ClickAtom(3);
    picker->ClearSelection();
    harness->Step(1);
    EXPECT_TRUE(picker->objList.empty());
    EXPECT_TRUE(Named("transparentsphere(Clone)").empty());

    // A destroyed atom takes its pick with it.
    ClickAtom(0);
    ClickAtom(2);
    // The halo is a child of the atom and is destroyed with it. The next frame has to drop the
    // dead entry from all three lists, going from two picks to the one on atom 2.
    GameObject::DestroyImmediate(Atom(0));
    harness->Step(1);
    ASSERT_EQ(picker->objList.size(), 1u);
    EXPECT_EQ(picker->atominfoList.size(), 1u);
    EXPECT_EQ(picker->haloList.size(), 1u);
}

TEST_F(ClickAtomTest, AClickOverTheOpenColourPickerPicksNothing) {
    const engine::Vector2 atom = ScreenPointOf(Atom(1)->transform()->position());
    std::vector<engine::Vector2> asked;
    ::ClickAtom::pointerOverColorPicker = [&](const engine::Vector2& point) {
        // Each question is recorded, so the test can check both the point and that one click asks
        // exactly once.
        asked.push_back(point);
        return true;
    };
    ClickAtom(1);
    EXPECT_TRUE(Picked().empty());
    // In GUI coordinates: y from the top.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FLOAT_EQ(asked[0].x, atom.x);
    // Screen points count y from the bottom and GUI points from the top. On a screen 480 high, a y
    // of 100 would be asked about as 380.
    EXPECT_FLOAT_EQ(asked[0].y, static_cast<float>(engine::Screen::height()) - atom.y);

    ::ClickAtom::pointerOverColorPicker = [](const engine::Vector2&) { return false; };
    ClickAtom(1);
    EXPECT_EQ(Picked(), (std::vector<GameObject*>{Atom(1)}));
}

// A slider drawn over the atoms.
class SliderOverAtoms : public engine::Component {
public:
    engine::Rect rect;
    float value = 0.5f;
    // In immediate mode the slider keeps no value of its own: it returns the new one, which must
    // be stored and passed in again at the next call.
    void OnGUI() override { value = engine::gui::GUI::HorizontalSlider(rect, value, 0.0f, 1.0f); }
};

TEST_F(ClickAtomTest, NoPickOrRemovalWhileTheGuiHoldsThePointer) {
    ClickAtom(0);
    ASSERT_EQ(Picked().size(), 1u);
    engine::gui::ImmediateGui& gui = engine::gui::ImmediateGui::Install();
    // Only the handling of input matters here, so drawing is turned off.
    gui.SetRenderEnabled(false);
    const engine::Vector2 atom0 = ScreenPointOf(Atom(0)->transform()->position());
    const engine::Vector2 atom2 = ScreenPointOf(Atom(2)->transform()->position());
    const float h = static_cast<float>(engine::Screen::height());
    auto* slider = GameObject::Create("Slider")->AddComponent<SliderOverAtoms>();
    // Over atom 2 only (GUI coordinates, y down).
    slider->rect = {atom2.x - 30.0f, h - atom2.y - 10.0f, 60.0f, 20.0f};
    harness->Step(2);

    // The pointer rests on the slider over atom 2, then drags it: neither the press nor a
    // "Fire1" key while it is held picks the atom under it.
    harness->input().MoveMouse(atom2);
    // The pointer rests on the slider for two frames before the press, so the press begins on the
    // control.
    harness->Step(2);
    harness->input().PressMouse(0);
    harness->Step(2);
    // A non-zero hot control proves that the slider really holds the pointer; without that, the
    // missing picks below would show nothing.
    ASSERT_NE(engine::gui::GUI::hotControl(), 0u);
    // Left Control is a second way to fire "Fire1", so a pick could start without any new mouse
    // press.
    harness->input().TapKey(engine::KeyCode::LeftControl);
    harness->Step(2);
    // A right click on atom 0's halo while the slider is held.
    harness->input().MoveMouse(atom0);
    harness->Step(1);
    harness->input().Click(1);
    harness->Step(2);
    harness->input().ReleaseMouse(0);
    harness->Step(2);
    EXPECT_EQ(Picked(), (std::vector<GameObject*>{Atom(0)}));

    // Without the slider the same clicks pick and remove.
    slider->SetEnabled(false);
    harness->Step(2);
    // Atom 2 is added first and atom 0 removed after it, so the one pick left shows that both
    // clicks work again.
    ClickAtom(2);
    ClickAtom(0, 1);
    EXPECT_EQ(Picked(), (std::vector<GameObject*>{Atom(2)}));
    engine::gui::ImmediateGui::Uninstall();
}

TEST_F(ClickAtomTest, SelectAtomFocusLogsTheAtomAndItsPosition) {
    // The picker is off so that only SelectAtomFocus answers the clicks, and the log is cleared
    // after the set-up so that only its lines are compared.
    picker->SetEnabled(false);
    fixture.camera->gameObject()->AddComponent<SelectAtomFocus>();
    harness->Step(1);
    log.Clear();
    ClickAtom(2);
    ClickAt(EmptySpace());
    std::vector<std::string> lines;
    for (const auto& entry : log.entries()) lines.push_back(entry.message);
    const Vector3 p = Atom(2)->transform()->position();
    // Two lines in all, the name and then the scene position: the click on empty space must log
    // nothing. Here x is not negated, unlike in the picker's label.
    EXPECT_EQ(lines, (std::vector<std::string>{Atom(2)->name(), "(" + Measuring::FormatGeneral(p.x) + ", " +
                                                                    Measuring::FormatGeneral(p.y) + ", " +
                                                                    Measuring::FormatGeneral(p.z) + ")"}));
}

TEST_F(ClickAtomTest, ASelectedResidueIsMagentaAtThreeTimesItsFactorAndComesBackExactly) {
    // Atoms 0 and 1 as residue 5, atom 2 as residue 9, each with its own colour and factor.
    MoleculeModel::residues = {};
    MoleculeModel::residues[5] = {0, 1};
    MoleculeModel::residues[9] = {2};
    // The state that a highlight may touch, taken as a copy so it can be compared after the undo.
    struct Look {
        engine::Color color, material;
        float rayon, rayonFactor, oldrayonFactor;
    };
    auto look = [&](int i) {
        auto* ball = Atom(i)->GetComponent<Molecule::View::BallUpdate>();
        return Look{ball->AtomColor(), Molecule::View::MaterialColor(Atom(i)), ball->rayon, ball->rayonFactor,
                    ball->oldrayonFactor};
    };
    auto expectSame = [&](int i, const Look& before) {
        // The comparisons are exact on purpose: the old values must be put back as stored, since
        // working them out backwards could leave a rounding error.
        const Look now = look(i);
        EXPECT_EQ(now.color, before.color) << i;
        EXPECT_EQ(now.material, before.material) << i;
        EXPECT_EQ(now.rayon, before.rayon) << i;
        EXPECT_EQ(now.rayonFactor, before.rayonFactor) << i;
        EXPECT_EQ(now.oldrayonFactor, before.oldrayonFactor) << i;
    };
    auto* ball1 = Atom(1)->GetComponent<Molecule::View::BallUpdate>();
    ball1->SetAtomColor({0.2f, 0.4f, 0.6f, 1.0f});
    ball1->SetRayonFactor(0.7f);
    // Taken after atom 1 got its own colour and factor, so the undo has to return those and not
    // the defaults. Atom 3 is in neither residue and must stay unchanged throughout.
    const Look before[] = {look(0), look(1), look(2), look(3)};

    auto* selections = GameObject::Create("Selections")->AddComponent<Selections>();
    selections->selectResidue(5);
    ASSERT_EQ(selections->selections.size(), 2u);
    for (int i : {0, 1}) {
        EXPECT_EQ(look(i).color, engine::Color::magenta());
        EXPECT_EQ(look(i).material, engine::Color::magenta());
        // The factor is set to 3 outright: atom 1 goes from 0.7 to 3, not to 2.1.
        EXPECT_EQ(look(i).rayonFactor, 3.0f);
    }
    // An unknown residue keeps the highlight; another one restores the first.
    selections->selectResidue(77);
    EXPECT_EQ(selections->selections.size(), 2u);
    selections->selectResidue(9);
    // There is one entry per highlighted atom, so residue 9 leaves one where residue 5 had two;
    // atoms 0 and 1 are restored by the same call.
    ASSERT_EQ(selections->selections.size(), 1u);
    expectSame(0, before[0]);
    expectSame(1, before[1]);
    EXPECT_EQ(look(2).color, engine::Color::magenta());
    selections->clearSelection();
    EXPECT_TRUE(selections->selections.empty());
    for (int i = 0; i < 4; ++i) expectSame(i, before[i]);
}

}  // namespace
}  // namespace measure_test
