// The haptic atom tool: click and hold timing on an injected clock, the highlight threshold,
// the record file, the force arrays sent to the simulation, and the selection lists.
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "engine/render/Renderer.hpp"
#include "vrpn/VRPNFixture.hpp"

namespace vrpn_test {
namespace {

using Molecule::Model::MoleculeModel;
using namespace std::chrono_literals;

// Takes the simulation's place and keeps a copy of the arrays from each call in order, so tests
// can check what was sent, how often and in which sequence.
struct RecordingMD : VRPNAtomSelector::MDClient {
    struct Call {
        std::vector<int> atoms;
        std::vector<float> forces;
    };
    void applyForces(const std::vector<int>& atoms, const std::vector<float>& forces) override {
        calls.push_back({atoms, forces});
    }
    void resetForces() override { ++resets; }
    std::vector<Call> calls;
    int resets = 0;
};

class AtomToolTest : public VRPNTest {
protected:
    void SetUp() override {
        VRPNTest::SetUp();
        // The atom list is static. It is cleared here and again in TearDown, so that no test meets
        // references to another test's atoms.
        MoleculeModel::Reset();
        now = VRPNAtomSelector::Clock::time_point{} + 1000h;
        // Time stands still until a test adds to now, which makes the length of a hold exact. The
        // lambda reads a member of this fixture, so it may be called only while the fixture
        // exists.
        VRPNAtomSelector::Now = [this] { return now; };
        VRPNAtomSelector::recordPath = std::filesystem::path(BRIMVALE_TEST_DATA_DIR) /
                                       (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
        // Tests count the lines of this file, so leftovers from an earlier run would upset them.
        std::filesystem::remove(VRPNAtomSelector::recordPath);
        VRPNManager* manager = AddManager();
        ASSERT_NE(manager, nullptr);
        picker = GameObject::Create("picker");
        force = picker->AddComponent<VRPNForceFeedback>();
        force->setManager(manager);
        force->setDeviceName("Omni@localhost");
        ASSERT_TRUE(force->startDevice());
    }
    void TearDown() override {
        // This switch is static too and would stay on for the next test.
        UI::GUIMoleculeController::toggle_PELORIN = false;
        MoleculeModel::Reset();
        VRPNTest::TearDown();
    }

    void MakeAtoms(const std::vector<Vector3>& places) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            GameObject* atom = GameObject::Create("atom" + std::to_string(i));
            atom->transform()->SetPosition(places[i]);
            auto* ball = atom->AddComponent<Molecule::View::BallUpdate>();
            // Numbers start at 100 and indices at 0, so mixing them up shows in the expected
            // lists.
            ball->number = static_cast<std::int64_t>(100 + i);
            MoleculeModel::atoms.push_back(atom->ref());
        }
    }
    GameObject* Atom(int i) { return MoleculeModel::atoms.at(i).get(); }
    // The tool on the picker; started (selecting atoms 0 and 296) in the next frame.
    void AddTool() {
        tool = picker->AddComponent<VRPNAtomSelector>();
        harness->Step();
    }
    void PlacePicker(const Vector3& at) { picker->transform()->SetPosition(at); }
    // State 1 is a press and 0 a release. The events are otherwise identical, so the length of a
    // hold has to come from the injected clock.
    void Button(int state) { tool->OnVRPNButtonEvent({{0, 0}, 0, state}); }
    std::vector<std::string> RecordLines() const {
        // A file that does not exist reads as no lines, which is what a test gets before anything
        // has been recorded.
        std::ifstream in(VRPNAtomSelector::recordPath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The four lists are parallel: one index must mean the same atom in all of them, with its halo
    // and arrow parented to it. The size checks are fatal because the loop indexes the other lists
    // by atomList's size. A fatal failure returns from this method alone, so a caller that has to
    // stop wraps the call in ASSERT_NO_FATAL_FAILURE.
    void ExpectListsInStep() {
        ASSERT_EQ(tool->haloList.size(), tool->atomList.size());
        ASSERT_EQ(tool->arrowList.size(), tool->atomList.size());
        ASSERT_EQ(tool->atomNumberList.size(), tool->atomList.size());
        for (std::size_t i = 0; i < tool->atomList.size(); ++i) {
            GameObject* atom = tool->atomList[i].get();
            ASSERT_NE(atom, nullptr);
            EXPECT_EQ(tool->atomNumberList[i], atom->GetComponent<Molecule::View::BallUpdate>()->number);
            ASSERT_NE(tool->haloList[i].get(), nullptr);
            EXPECT_EQ(tool->haloList[i].get()->transform()->parent(), atom->transform());
            ASSERT_NE(tool->arrowList[i].get(), nullptr);
            EXPECT_EQ(tool->arrowList[i].get()->transform()->parent(), atom->transform());
            EXPECT_EQ(tool->arrowList[i].get()->name(), "Arrow");
            for (std::size_t j = 0; j < i; ++j) EXPECT_NE(tool->atomList[j].get(), atom) << "selected twice";
        }
    }
    int HaloCount() {
        int count = 0;
        // Halos are recognised by object name. Those waiting to be destroyed are still listed in
        // the world and must not count.
        for (GameObject* object : engine::World::Current().allObjects(true))
            count += object->name() == "transparentsphere(Clone)" && !object->pendingDestroy();
        return count;
    }

    VRPNAtomSelector::Clock::time_point now;
    GameObject* picker = nullptr;
    VRPNForceFeedback* force = nullptr;
    VRPNAtomSelector* tool = nullptr;
    RecordingMD md;
};

TEST_F(AtomToolTest, StartSelectsAtomsZeroAnd296OrWhatThereIs) {
    struct Case {
        int atoms;
        std::vector<int> selected;
    };
    // With 296 atoms the last index is 295, so atom 0 is selected alone. 297 is the smallest count
    // that has index 296, whose number is 100 + 296 = 396.
    for (const Case& c : {Case{0, {}}, Case{1, {100}}, Case{296, {100}}, Case{297, {100, 396}}}) {
        SCOPED_TRACE(c.atoms);
        for (auto& atom : MoleculeModel::atoms) engine::DestroyImmediate(atom.get());
        MoleculeModel::atoms.clear();
        std::vector<Vector3> places;
        // At y = 100 the atoms are far beyond the highlight distance of 8 from the picker, which
        // has not been moved.
        for (int i = 0; i < c.atoms; ++i) places.push_back({static_cast<float>(i) * 3.0f, 100, 0});
        MakeAtoms(places);
        // The selection is made when a tool starts, so a case needs a new tool. In the first case
        // there is none to destroy yet.
        if (tool != nullptr) engine::DestroyImmediate(tool);
        AddTool();
        EXPECT_EQ(tool->atomNumberList, c.selected);
        ExpectListsInStep();
    }
}

TEST_F(AtomToolTest, AShortClickSelectsTheHighlightedAtomAndAHoldPullsInstead) {
    MakeAtoms({{0, 0, 0}, {20, 0, 0}, {40, 0, 0}});
    AddTool();
    // Index 296 does not exist among three atoms, so atom 0 is selected alone.
    ASSERT_EQ(tool->atomList.size(), 1u);
    PlacePicker({20, 1, 0});
    harness->Step();
    // One atom selected: the highlight and the magnet still work.
    EXPECT_EQ(tool->currentAtom.get(), Atom(1));
    EXPECT_TRUE(RecordLines().empty()) << "nothing is recorded with fewer than two atoms";

    Button(1);
    // Ten milliseconds short of the second that turns a click into a hold.
    now += 990ms;
    harness->Step();
    Button(0);
    // The release just raises a flag; the selection itself is made in the next frame.
    EXPECT_TRUE(tool->selectCurrentAtom);
    harness->Step();
    EXPECT_EQ(tool->atomNumberList, (std::vector<int>{100, 101}));
    EXPECT_FALSE(tool->applyForce);

    // Held for a second: the next frame pulls; the arm pulls the hand back to the midpoint.
    Button(1);
    now += 1s;
    // Drops what earlier frames sent, so the count below is that of a single frame.
    FakeLibrary::forces.clear();
    harness->Step();
    ASSERT_TRUE(tool->applyForce);
    ASSERT_EQ(FakeLibrary::forces.size(), 1u) << "only the pull is sent while pulling";
    // The selected atoms at x = 0 and x = 20 have their midpoint at (10, 0, 0). From the hand at
    // (20, 1, 0) the vector to it is (-10, -1, 0).
    const Vector3 expected = force->LinearForce(Vector3(10, 0, 0) - Vector3(20, 1, 0));
    // The device gets the force with the sign of z reversed.
    EXPECT_EQ(FakeLibrary::forces[0], (std::array<float, 3>{expected.x, expected.y, -expected.z}));
    PlacePicker({40, 0, 0});
    harness->Step();
    EXPECT_EQ(tool->currentAtom.get(), Atom(1)) << "no highlight change while pulling";
    Button(0);
    EXPECT_FALSE(tool->selectCurrentAtom) << "the release of a hold selects nothing";
    harness->Step();
    EXPECT_EQ(tool->currentAtom.get(), Atom(2));
    EXPECT_EQ(tool->atomNumberList, (std::vector<int>{100, 101}));
    // Four frames have passed since the click. The one that selected atom 101 wrote no line, so
    // recording comes before selecting within a frame.
    EXPECT_EQ(RecordLines().size(), 3u) << "one line each frame with two atoms selected";
}

TEST_F(AtomToolTest, TheHighlightHoldsAtEightUnitsAndDropsAtEightPointZeroOne) {
    MakeAtoms({{0, 0, 0}});
    AddTool();
    struct Case {
        float distance;
        bool highlighted;
        std::size_t forcesSent;
    };
    // The order of the cases matters. The tool starts with the picker on the atom, so 8.0 keeps an
    // existing highlight, 8.01 drops it and 3.0 regains it; the drop alone adds a zero force.
    for (const Case& c : {Case{8.0f, true, 1}, Case{8.01f, false, 2}, Case{3.0f, true, 1}}) {
        SCOPED_TRACE(c.distance);
        PlacePicker({0, c.distance, 0});
        FakeLibrary::forces.clear();
        harness->Step();
        EXPECT_EQ(tool->currentAtom.get() != nullptr, c.highlighted);
        // A dropped highlight sends the zero force before the magnet.
        const Vector3 magnet = force->MagnetForce({0, 0, 0});
        // Holds one zero entry when two forces are due and none when one is. The magnet follows in
        // both cases, beyond 8 units as well.
        std::vector<std::array<float, 3>> expected(c.forcesSent - 1, std::array<float, 3>{0, 0, 0});
        expected.push_back({magnet.x, magnet.y, -magnet.z});
        EXPECT_EQ(FakeLibrary::forces, expected);
    }
    // The selected atom keeps its one halo whether highlighted or not.
    PlacePicker({0, 5, 0});
    harness->Step();
    EXPECT_EQ(HaloCount(), 1);
}

TEST_F(AtomToolTest, ThreeSelectedAtomsRecordTheFirstTwoAndShareThePull) {
    // The first two atoms are 5 units apart, as 3-4-5 is a right triangle, which keeps the
    // expected forces and the recorded distance whole.
    MakeAtoms({{0, 0, 0}, {3, 4, 0}, {30, 0, 0}});
    AddTool();
    PlacePicker({3, 4, 0});
    harness->Step();
    // Press and release with the clock standing still: a click of zero length.
    Button(1);
    Button(0);
    harness->Step();
    PlacePicker({30, 0, 0});
    harness->Step();
    Button(1);
    Button(0);
    harness->Step();
    ASSERT_EQ(tool->atomNumberList, (std::vector<int>{100, 101, 102}));

    VRPNAtomSelector::FindMDClient = [this]() -> VRPNAtomSelector::MDClient* { return &md; };
    UI::GUIMoleculeController::toggle_PELORIN = true;
    harness->Step();
    ASSERT_EQ(md.calls.size(), 1u);
    EXPECT_EQ(md.calls[0].atoms, (std::vector<int>{100, 101, 102}));
    // Three floats per atom. The first atom gets its position minus the second's, the second atom
    // the opposite and the third zeros, so the forces add up to nothing.
    EXPECT_EQ(md.calls[0].forces, (std::vector<float>{-3, -4, 0, 3, 4, 0, 0, 0, 0}));
    // The same difference followed by its length, the square root of 9 + 16, separated by tabs.
    EXPECT_EQ(RecordLines().back(), "-3\t-4\t0\t5");

    // A pull from the midpoint: every atom gets h = u * 10 / 2.25.
    PlacePicker({1.5f, 2, 0});
    Button(1);
    now += 1s;
    harness->Step();
    harness->Step();
    // One call came from the frame before the hold and two from each of the two pulling frames.
    ASSERT_EQ(md.calls.size(), 5u) << "each pulling frame sends the pull-apart forces and the pull";
    // About 4.44, so an atom's share of the pull is close to (-2.67, -3.56, 0).
    const float h = 10.0f / 2.25f;
    // Refers into the recorded calls. It must not be used after another frame, because a further
    // call may move the vector's elements.
    const std::vector<float>& pull = md.calls.back().forces;
    ASSERT_EQ(pull.size(), 9u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(pull[3 * k], -0.6f * h, 1e-5f);
        EXPECT_NEAR(pull[3 * k + 1], -0.8f * h, 1e-5f);
        EXPECT_NEAR(pull[3 * k + 2], 0.0f, 1e-6f);
    }
    engine::Renderer* shaft = tool->arrowList[0].get()->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
    ASSERT_NE(shaft, nullptr);
    EXPECT_TRUE(shaft->enabled());

    // The release: zeros, a reset, the arrows hidden; the next frame's pull-apart step scales
    // them to (1, 10, 1) and they stay hidden.
    Button(0);
    harness->Step();
    EXPECT_EQ(md.calls.back().forces, std::vector<float>(9, 0.0f));
    EXPECT_EQ(md.resets, 1);
    EXPECT_FALSE(shaft->enabled());
    harness->Step();
    ExpectNear(tool->arrowList[0].get()->transform()->localScale(), {1, 10, 1});
    EXPECT_FALSE(shaft->enabled());
    // Seven frames began with two or more atoms selected: two while the third was highlighted and
    // selected, one before the pull, two pulling, the release and the one after it.
    EXPECT_EQ(RecordLines().size(), 7u);
}

TEST_F(AtomToolTest, RandomSelectionsKeepTheListsInStep) {
    std::vector<Vector3> places;
    for (int i = 0; i < 12; ++i) places.push_back({static_cast<float>(i) * 20.0f, 0, 0});
    MakeAtoms(places);
    AddTool();
    // The seed is fixed and the standard defines the output of mt19937, so a failing step can be
    // repeated.
    std::mt19937 random(7);
    // The tool has already selected atom 0 at its start.
    std::set<int> expected{100};
    for (int step = 0; step < 300; ++step) {
        const int i = static_cast<int>(random() % 12);
        tool->Set(Atom(i));
        // Select toggles the atom given to Set at once, without waiting for a frame.
        tool->Select();
        // Mirrors the toggle: erase returns 0 when the number was not in the set, and then it is
        // inserted.
        if (!expected.erase(100 + i)) expected.insert(100 + i);
        ASSERT_NO_FATAL_FAILURE(ExpectListsInStep());
        const std::set<int> numbers(tool->atomNumberList.begin(), tool->atomNumberList.end());
        // Comparing sets ignores order and would hide duplicates; those are caught by
        // ExpectListsInStep.
        ASSERT_EQ(numbers, expected);
        // One halo per selected atom, and one more on a highlighted atom that is not selected.
        ASSERT_EQ(HaloCount(), static_cast<int>(expected.size()) + (tool->isAtomSelected(tool->currentAtom.get()) ? 0 : 1));
        // Steps a frame at 0, 50 and so on up to 250, so the lists are checked after toggles with
        // and without a frame between them.
        if (step % 50 == 0) harness->Step();
    }
    tool->ClearSelection();
    EXPECT_TRUE(tool->atomList.empty());
    EXPECT_TRUE(tool->atomNumberList.empty());
}

}  // namespace
}  // namespace vrpn_test
