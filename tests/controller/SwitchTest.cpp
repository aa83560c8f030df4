// The representation and visibility switches the gaze commands reach, on a small molecule.
#include "ControllerScene.hpp"

#include <functional>

#include "model/MoleculeModel.hpp"
#include "representations/atoms/ParticleArray.hpp"
#include "representations/managers/ShurikenParticleManager.hpp"

using namespace controller_test;
using Molecule::Model::MoleculeModel;

namespace {

// Runs controller commands on a five-atom chain and checks the static UIData types, the scene
// objects and the request flags they leave. The fixture puts the scene in the state that follows a
// cartoon load. A test then executes an order and steps one frame so that the requested redisplay
// takes effect, or calls a controller method directly and reads the result before a frame has run.
// What one command leaves is where the next one starts, so the order of calls inside a test
// matters.
class SwitchTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        repr_test::LoadAtoms(repr_test::FiveAtoms());
        // A chain of five atoms has four bonds, the two counts that the build test expects as
        // children of the sphere and bond roots.
        MoleculeModel::bondEPList = repr_test::ChainBonds(5);
        cartoon = GameObject::FindWithTag("RibbonObj");
        // The visibility checks look at the children of the cartoon root, not at the root itself.
        // Without these two pieces that loop would have nothing to compare and would pass whatever
        // a command did.
        for (const char* name : {"Ribbons0", "Ribbons1"}) GameObject::Create(name, cartoon);
        // As after a load: the cartoon is the current representation.
        UIData::atomtype = AtomType::ribbon;
        UIData::bondtype = BondType::nobond;
        controller->MoleculaCargada = true;
        UIData::hasMoleculeDisplay = true;
    }

    // The command as a completed dwell runs it, then one more frame for the redisplay it requested.
    void Command(const char* order) {
        // ExecuteOrder takes no argument and works from Order, so the order must be stored first.
        controller->Order = order;
        controller->ExecuteOrder();
        harness->Step();
    }

    // A null object counts as hidden, so a root that has not been built can be compared in the
    // same way as one that was switched off.
    static bool Active(GameObject* object) { return object && object->activeSelf(); }

    GameObject* cartoon = nullptr;
};

}  // namespace

TEST_F(SwitchTest, CommandsChangeTheRepresentationAndTheVisibleObjects) {
    // The shown columns hold 0 for hidden, 1 for shown and this value for a state that the row
    // leaves unchecked.
    constexpr int kAny = -1;
    struct Case {
        const char* command;
        AtomType atomBefore;
        BondType bondBefore;
        AtomType atomAfter;
        BondType bondAfter;
        int cartoonShown, spheresShown, bondsShown, measuringShown;
    };
    // The rows are one sequence on a single scene, not separate cases: the "before" types of a row
    // are the "after" types of the row above, and the visibility carries over too. The first
    // "Cartoon" hides the pieces and the second shows them again. Moving, adding or removing a row
    // changes what the later ones start from.
    const Case cases[] = {
        {"Cartoon", AtomType::ribbon, BondType::nobond, AtomType::ribbon, BondType::nobond, 0, kAny, kAny, 0},
        {"Cartoon", AtomType::ribbon, BondType::nobond, AtomType::ribbon, BondType::nobond, 1, kAny, kAny, 0},
        // Nothing to toggle before the spheres and sticks exist.
        {"Balls", AtomType::ribbon, BondType::nobond, AtomType::ribbon, BondType::nobond, 1, kAny, kAny, 0},
        {"Sticks", AtomType::ribbon, BondType::nobond, AtomType::ribbon, BondType::nobond, 1, kAny, kAny, 0},
        // The first ball-and-stick command builds spheres with tube sticks.
        {"Balls_Sticks", AtomType::ribbon, BondType::nobond, AtomType::sphere, BondType::tubestick, 1, 1, 1, 1},
        {"Balls", AtomType::sphere, BondType::tubestick, AtomType::sphere, BondType::tubestick, 1, 0, 1, 0},
        {"Balls", AtomType::sphere, BondType::tubestick, AtomType::sphere, BondType::tubestick, 1, 1, 1, 1},
        {"Sticks", AtomType::sphere, BondType::tubestick, AtomType::sphere, BondType::tubestick, 1, 1, 0, 1},
        // Later ones show both while either is hidden, and hide both while both are shown.
        {"Balls_Sticks", AtomType::sphere, BondType::tubestick, AtomType::sphere, BondType::tubestick, 1, 1, 1, 1},
        {"Balls_Sticks", AtomType::sphere, BondType::tubestick, AtomType::sphere, BondType::tubestick, 1, 0, 0, 0},
        {"Balls_Sticks", AtomType::sphere, BondType::tubestick, AtomType::sphere, BondType::tubestick, 1, 1, 1, 1},
        {"Sticks", AtomType::sphere, BondType::tubestick, AtomType::sphere, BondType::tubestick, 1, 1, 0, 1},
        {"ShowParticle", AtomType::sphere, BondType::tubestick, AtomType::particleball, BondType::nobond, 1, kAny,
         kAny, kAny},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Checking the types before the command shows whether a failure comes from this row or was
        // carried over from the one above.
        EXPECT_EQ(UIData::atomtype, c.atomBefore);
        EXPECT_EQ(UIData::bondtype, c.bondBefore);
        Command(c.command);
        EXPECT_EQ(UIData::atomtype, c.atomAfter);
        EXPECT_EQ(UIData::bondtype, c.bondAfter);
        for (engine::Transform* piece : cartoon->transform()->children())
            EXPECT_EQ(piece->gameObject()->activeSelf(), c.cartoonShown == 1);
        if (c.spheresShown != kAny) {
            EXPECT_EQ(Active(UIData::AtomSphereRoot.get()), c.spheresShown == 1);
        }
        if (c.bondsShown != kAny) {
            EXPECT_EQ(Active(UIData::BondLineRoot.get()), c.bondsShown == 1);
        }
        if (c.measuringShown != kAny) {
            // The two measuring toggles follow the spheres in this table: hidden spheres give 0,
            // while hidden sticks with visible spheres still give 1.
            for (GameObject* toggle : {toggleDistance, toggleAngle})
                EXPECT_EQ(toggle->activeSelf(), c.measuringShown == 1) << toggle->name();
        }
        // The result bar only while a measuring tool is on: none is here.
        EXPECT_FALSE(toggleResult->activeSelf());
    }
}

TEST_F(SwitchTest, BallAndStickBuildsTheObjectsAndShowsItsButtons) {
    Command("Balls_Sticks");
    EXPECT_TRUE(ballButton->activeSelf());
    EXPECT_TRUE(stickButton->activeSelf());
    ASSERT_TRUE(UIData::AtomSphereRoot);
    // One sphere for each of the five atoms, and below one object for each of the four bonds of
    // the chain.
    EXPECT_EQ(UIData::AtomSphereRoot->transform()->childCount(), 5);
    ASSERT_TRUE(UIData::BondLineRoot);
    EXPECT_EQ(UIData::BondLineRoot->transform()->childCount(), 4);
    // The frame run by Command has used up the redisplay request. If it stayed set, the display
    // would be requested again in the next frame.
    EXPECT_FALSE(UIData::resetDisplay);
    // The orbit camera pauses for 0.8 s while the display changes.
    EXPECT_FALSE(rig->orbit->enabled());
    // A harness frame is 0.25 s, so the frame inside Command and these three add up to 1.0 s, past
    // the 0.8 s pause.
    harness->StepSeconds(0.75);
    EXPECT_TRUE(rig->orbit->enabled());
}

TEST_F(SwitchTest, BallAndStickDuringAFlightLeavesTheOrbitCameraOff) {
    // The flight must be marked as playing before the mode is switched, as this is the condition
    // under test.
    rig->flight->StatusPlay = true;
    controller->ShowSphereModeCall();
    // Two seconds go well past the 0.8 s pause, so an orbit camera that is merely paused would be
    // on again by now. The sphere type checked below shows that the switch itself still took
    // place.
    harness->StepSeconds(2.0);
    EXPECT_FALSE(rig->orbit->enabled());
    EXPECT_EQ(UIData::atomtype, AtomType::sphere);
}

TEST_F(SwitchTest, HiddenSpheresSwitchTheMeasuringToolsOffShownOnesLeaveThem) {
    Command("Balls_Sticks");
    EXPECT_FALSE(toggleResult->activeSelf());
    distanceTool->SetEnabled(true);
    // The tool is enabled directly, not by a command, so a frame has to run before the result bar
    // is checked.
    harness->Step();
    EXPECT_TRUE(toggleResult->activeSelf());  // the result bar while a tool is on
    // With both tools on, a single "Balls" has to switch off the two of them, not just the one
    // enabled first.
    angleTool->SetEnabled(true);
    Command("Balls");
    EXPECT_FALSE(toggleResult->activeSelf());
    EXPECT_FALSE(distanceTool->enabled());
    EXPECT_FALSE(angleTool->enabled());
    // Showing the spheres again brings the toggles back but does not restart the tools that hiding
    // them switched off.
    Command("Balls");
    EXPECT_FALSE(distanceTool->enabled());
    EXPECT_FALSE(angleTool->enabled());
    EXPECT_TRUE(toggleDistance->activeSelf());
    angleTool->SetEnabled(true);
    Command("Balls");
    EXPECT_FALSE(angleTool->enabled());
}

TEST_F(SwitchTest, ParticlesAreFilledFromTheAtomsWhenTheArrayHoldsNone) {
    // A cartoon display leaves the particle array zeroed.
    Molecule::View::ParticleArray::p.assign(5, engine::Particle{});
    Command("ShowParticle");
    ASSERT_EQ(Molecule::View::ParticleArray::p.size(), 5u);
    // The array already had five entries before the command, so its size alone proves nothing. A
    // start size above zero shows that the zeroed entries were really filled.
    for (const engine::Particle& particle : Molecule::View::ParticleArray::p) EXPECT_GT(particle.startSize, 0.0f);
    auto* particles = GameObject::FindWithTag("ShurikenParticleManager")
                          ->GetComponent<Molecule::View::ShurikenParticleManager>();
    ASSERT_EQ(particles->particles.size(), 5u);
    for (const engine::Particle& particle : particles->particles) EXPECT_GT(particle.startSize, 0.0f);
    EXPECT_TRUE(particles->enabled());
    EXPECT_FALSE(UIData::resetBondDisplay);

    // A second command changes nothing.
    const auto before = particles->particles.size();
    Command("ShowParticle");
    EXPECT_EQ(particles->particles.size(), before);
    EXPECT_EQ(UIData::atomtype, AtomType::particleball);
}

TEST_F(SwitchTest, HideAndShowAtomsRememberTheFirstRepresentation) {
    UIData::atomtype = AtomType::sphere;
    controller->HideAtoms();
    // The second call finds the atoms already hidden. If it stored the current type again, noatom
    // would replace the remembered sphere and ShowAtoms could not bring it back.
    controller->HideAtoms();
    EXPECT_EQ(UIData::atomtype, AtomType::noatom);
    EXPECT_EQ(controller->PreviousAtomType(), AtomType::sphere);
    // The root is turned by 40 degrees so that the check after ShowAtoms can tell a rotation reset
    // to identity from one that was never changed.
    UI::UIData::RootPrinc->SetRotation(engine::Euler(0.0f, 40.0f, 0.0f));
    controller->ShowAtoms();
    EXPECT_EQ(UIData::atomtype, AtomType::sphere);
    EXPECT_EQ(controller->PreviousAtomType(), AtomType::noatom);
    EXPECT_NEAR(engine::Angle(UI::UIData::RootPrinc->rotation(), engine::QuaternionIdentity()), 0.0f, 1e-3f);
    // The remembered type is now noatom, so a second call that restored it blindly would hide the
    // atoms. The type has to stay at sphere.
    controller->ShowAtoms();
    EXPECT_EQ(UIData::atomtype, AtomType::sphere);
}

TEST_F(SwitchTest, ParticleRoundTripRestoresTheRememberedRepresentation) {
    UIData::atomtype = AtomType::sphere;
    UIData::bondtype = BondType::tubestick;
    controller->ToParticle();
    EXPECT_EQ(UIData::atomtype, AtomType::particleball);
    controller->ToParticle();  // already particles: the remembered types stay
    EXPECT_EQ(controller->PreviousAtomType(), AtomType::sphere);
    EXPECT_EQ(controller->PreviousBondType(), BondType::tubestick);
    controller->ToNotParticle();
    EXPECT_EQ(UIData::atomtype, AtomType::sphere);
    EXPECT_EQ(UIData::bondtype, BondType::tubestick);
}

// No frame is run here, so the flag read after a toggle is the one the toggle set.
TEST_F(SwitchTest, BondSwitchesAlwaysRequestARebuild) {
    struct Case {
        std::function<void(Molecule3D&)> toggle;
        BondType bond;
    };
    // ShowNone comes twice on purpose: the second call starts from nobond and changes no type, yet
    // it must still request the rebuild.
    const Case cases[] = {{[](Molecule3D& m) { m.ShowLineas(); }, BondType::line},
                          {[](Molecule3D& m) { m.ShowVelloc(); }, BondType::velloq},
                          {[](Molecule3D& m) { m.ShowCube(); }, BondType::cube},
                          {[](Molecule3D& m) { m.ShowNone(); }, BondType::nobond},
                          {[](Molecule3D& m) { m.ShowNone(); }, BondType::nobond}};
    for (const Case& c : cases) {
        // The flag is cleared before the call, or the request of the previous row would satisfy
        // the check.
        UIData::resetBondDisplay = false;
        c.toggle(*controller);
        EXPECT_TRUE(UIData::resetBondDisplay);
        EXPECT_EQ(UIData::bondtype, c.bond);
    }
}
