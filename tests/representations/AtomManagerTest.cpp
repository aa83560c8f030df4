// The atom managers and updaters: selection, the dirty flags of the next frame, the ball index
// rule, particles, colours from hexadecimal text, the shadow switch and the record order.
#include "RepresentationFixture.hpp"

#include <any>
#include <cmath>
#include <limits>

#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "representations/updaters/BallUpdateCube.hpp"
#include "representations/updaters/BallUpdateSphere.hpp"
#include "representations/managers/CubeManager.hpp"
#include "representations/managers/DirLightManager.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/managers/LineManager.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/managers/SphereManager.hpp"
#include "representations/atoms/StructComparer.hpp"

using namespace repr_test;
using Molecule::View::AxisRecord;
using Molecule::View::BallUpdate;
using Molecule::View::BallUpdateSphere;
using Molecule::View::DisplayMolecule;
using Molecule::View::SphereManager;
using Molecule::View::DisplayAtom::AtomCubeStyle;
using Molecule::View::DisplayAtom::AtomSphereStyle;
using AtomType = UIData::AtomType;
using BondType = UIData::BondType;
using engine::Color;

namespace {

// Compares all four channels. The limit of 1e-4 forgives float rounding but is far below one 8-bit
// step of about 0.004, so neighbouring 8-bit colours still count as different.
bool SameColor(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

// The tests work on static state shared with the managers: MoleculeModel holds the atoms, UIData
// the current type and BallUpdate the dirty flags. Tests change these directly and run a frame to
// see what the managers make of it.
class AtomManagerTest : public RepresentationTest {
protected:
    // Loads the atoms, builds one sphere for each and runs the first frame. The type is set before
    // the build because the sphere manager switches itself off while another type is current. A
    // fatal check here leaves only this helper, not the test that called it.
    void BuildSpheres(const std::vector<TestAtom>& atoms) {
        LoadAtoms(atoms);
        UIData::atomtype = AtomType::sphere;
        AtomSphereStyle().DisplayAtoms(AtomType::sphere, false);
        spheres = Manager<SphereManager>("SphereManager");
        ASSERT_NE(spheres, nullptr);
        ASSERT_EQ(MoleculeModel::atoms.size(), atoms.size());
        harness->Step(1);  // the first pushes of colours and radii
    }

    // Reads the colour from the object's material and not from the model's list, so it shows what
    // has really been pushed to the sphere.
    Color SphereColor(std::size_t atom) const {
        return Molecule::View::MaterialColor(MoleculeModel::atoms[atom].get());
    }

    // A borrowed pointer, null until BuildSpheres() has found the manager.
    SphereManager* spheres = nullptr;
};

}  // namespace

// The atom names, the residue and the chain must all match, and "All" lets anything through. With
// quickSelection a name is compared with the first of the four fields, without it with the second,
// so "C" finds two atoms in one mode and none in the other. Case matters, as "cys" finds nothing.
// For {"C", "N"} with GLY and A, only atoms 0 and 1 pass all three filters.
TEST_F(AtomManagerTest, TheSelectionRuleMatchesNamesOrTagsResiduesAndChains) {
    BuildSpheres(FiveAtoms());  // N/N/GLY/A, C/CA/GLY/A, O/O/ALA/A, S/SG/CYS/B, C/CB/CYS/B
    struct Case {
        bool quickSelection;
        std::vector<std::string> atoms;
        std::string residue, chain;
        std::vector<bool> selected;
    };
    const std::vector<Case> cases = {
        {true, {"All"}, "All", "All", {true, true, true, true, true}},
        {true, {"C"}, "All", "All", {false, true, false, false, true}},
        {false, {"C"}, "All", "All", {false, false, false, false, false}},
        {false, {"CA", "SG"}, "All", "All", {false, true, false, true, false}},
        {true, {"All"}, "CYS", "All", {false, false, false, true, true}},
        {true, {"All"}, "All", "A", {true, true, true, false, false}},
        {true, {"C", "N"}, "GLY", "A", {true, true, false, false, false}},
        {true, {"All"}, "cys", "All", {false, false, false, false, false}},
        {true, {"S"}, "CYS", "A", {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Loads the atoms afresh so that red left by the case before does not count as a selection
        // in this one.
        LoadAtoms(FiveAtoms());
        UI::GUIDisplay::quickSelection = c.quickSelection;
        spheres->SetColor(Color::red(), c.atoms, c.residue, c.chain);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(SameColor(MoleculeModel::atomsColorList[i], Color::red()), c.selected[i])
                << "atom " << i << " residue " << c.residue << " chain " << c.chain;
        // SetColor() writes the model's list and raises this flag; the spheres themselves take the
        // colours in the next frame.
        EXPECT_TRUE(BallUpdate::resetColors);
    }
    // An atom the chain list does not cover is not selected by a chain filter, and nothing is
    // read past the end of the list.
    LoadAtoms(FiveAtoms());
    // Leaves chain entries for atoms 0 and 1 only, while the model still has five atoms.
    MoleculeModel::atomsChainList.resize(2);
    spheres->SetColor(Color::blue(), {"All"}, "All", "A");
    EXPECT_TRUE(SameColor(MoleculeModel::atomsColorList[1], Color::blue()));
    EXPECT_FALSE(SameColor(MoleculeModel::atomsColorList[4], Color::blue()));
}

TEST_F(AtomManagerTest, RadiusSelectionSetsTheLocalScaleOfTheSelectedAtomsOnly) {
    BuildSpheres(FiveAtoms());
    // SetRadii() takes the new scale from here and not from an argument. It is a percentage, so 50
    // means half size.
    UI::GUIDisplay::newScale = 50.0f;
    // Cleared first so that the check below can only pass if SetRadii() raises it.
    BallUpdate::bondsReadyToBeReset = false;
    spheres->SetRadii({"All"}, "CYS", "B");
    // Atoms 3 and 4 are the CYS residue of chain B and get 50; the other three keep 100.
    EXPECT_EQ(MoleculeModel::atomsLocalScaleList, (std::vector<float>{100, 100, 100, 50, 50}));
    EXPECT_TRUE(BallUpdate::resetRadii && BallUpdate::bondsReadyToBeReset);
    // The overload with a number addresses one atom by its index.
    spheres->SetRadii(0);
    EXPECT_EQ(MoleculeModel::atomsLocalScaleList[0], 50.0f);
}

// Requests only change lists and raise flags. The next frame carries them to the objects and
// lowers the flags, provided that the manager's own type is the current one.
TEST_F(AtomManagerTest, ColourAndRadiusPushesFollowTheDirtyFlagsInTheNextFrame) {
    BuildSpheres(FiveAtoms());
    // The first frame after the build pushed the store's colours and radii.
    EXPECT_FALSE(BallUpdate::resetColors);
    EXPECT_FALSE(BallUpdate::resetRadii);
    const float globalRadius = UI::GUIMoleculeController::globalRadius;
    // Carbon has radius 1.7 and its local scale is still 100 percent, so the global radius is the
    // only other factor.
    EXPECT_FLOAT_EQ(MoleculeModel::atoms[1]->transform()->localScale().x, 1.7f * globalRadius);

    BallUpdate::bondsReadyToBeReset = false;
    spheres->SetColor(Color::red(), {"All"}, "All", "All");
    EXPECT_FALSE(SameColor(SphereColor(0), Color::red()));  // not before the next frame
    harness->Step(1);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(SameColor(SphereColor(i), Color::red()));
    EXPECT_FALSE(BallUpdate::resetColors);
    // A colour change concerns the bonds as well, so their flag is up by the end of the frame.
    EXPECT_TRUE(BallUpdate::bondsReadyToBeReset);

    UI::GUIDisplay::newScale = 50.0f;
    spheres->SetRadii(3);
    harness->Step(1);
    // Sulphur has radius 2.27, and its scale of 50 percent brings in the factor 0.5.
    EXPECT_FLOAT_EQ(MoleculeModel::atoms[3]->transform()->localScale().y, 0.5f * 2.27f * globalRadius);
    EXPECT_FALSE(BallUpdate::resetRadii);

    // A change of the global radius factor is applied once, in the next frame.
    UI::GUIMoleculeController::globalRadius = 2.0f;
    // The updater compares this with oldRadiusFactor to notice a change. Once applied, the old
    // value equals the new one and later frames have nothing to do.
    BallUpdate::radiusFactor = 2.0f;
    harness->Step(1);
    // Oxygen comes to 1.52 * 2 = 3.04. The new factor takes the place of the earlier one and is
    // not multiplied onto it.
    EXPECT_FLOAT_EQ(MoleculeModel::atoms[2]->transform()->localScale().z, 1.52f * 2.0f);
    EXPECT_EQ(BallUpdate::oldRadiusFactor, 2.0f);

    // While another type is current the requests wait, and the spheres go dark.
    UIData::atomtype = AtomType::cube;
    // The flag stays up through the frame below, so the request is held and not lost while cubes
    // are the current type.
    spheres->SetColor(Color::green(), 1);
    harness->Step(1);
    EXPECT_TRUE(BallUpdate::resetColors);
    EXPECT_FALSE(spheres->enabled());
    EXPECT_FALSE(MoleculeModel::atoms[0]->GetComponent<engine::Renderer>()->enabled());
}

// Balls are numbered from the end of the atom list. With five atoms, GetBall(4) returns atom 0 and
// GetBall(0) returns atom 4, so code that goes from a ball number to an atom must turn the index
// round.
TEST_F(AtomManagerTest, TheBallOfAtomKIsEntryCountMinusOneMinusK) {
    BuildSpheres(FiveAtoms());
    const int count = static_cast<int>(MoleculeModel::atoms.size());
    for (int k = 0; k < count; ++k) EXPECT_EQ(spheres->GetBall(count - 1 - k), MoleculeModel::atoms[k].get()) << k;
    // Numbers below 0 or from the count upwards give null and not a neighbouring ball.
    EXPECT_EQ(spheres->GetBall(-1), nullptr);
    EXPECT_EQ(spheres->GetBall(count), nullptr);
    // Line and particle managers return null for ball 0, so a caller that works with any manager
    // has to expect null.
    EXPECT_EQ(Manager<Molecule::View::LineManager>("LineManager")->GetBall(0), nullptr);
    EXPECT_EQ(Manager<Molecule::View::ShurikenParticleManager>("ShurikenParticleManager")->GetBall(0), nullptr);

    // The same rule for cubes.
    UIData::atomtype = AtomType::cube;
    // This build fills MoleculeModel::atoms with cubes, so the pointers expected below are no
    // longer the spheres.
    AtomCubeStyle().DisplayAtoms(AtomType::cube, false);
    auto* cubes = Manager<Molecule::View::CubeManager>("CubeManager");
    for (int k = 0; k < count; ++k) EXPECT_EQ(cubes->GetBall(count - 1 - k), MoleculeModel::atoms[k].get()) << k;
}

// Cubes of one colour start from one material; recolouring one cube leaves the others as they
// were, and reading a colour changes nothing.
TEST_F(AtomManagerTest, RecolouringOneCubeLeavesTheCubesOfItsColourAlone) {
    LoadAtoms(FiveAtoms());
    UIData::atomtype = AtomType::cube;
    AtomCubeStyle().DisplayAtoms(AtomType::cube, false);
    ASSERT_EQ(MoleculeModel::atoms.size(), 5u);
    // Atom 0 is nitrogen and atoms 1 and 4 are carbons. The two carbons start out in the same
    // colour, so a change that leaked from one to the other would show.
    engine::GameObject* nitrogen = MoleculeModel::atoms[0].get();
    engine::GameObject* carbon = MoleculeModel::atoms[1].get();
    engine::GameObject* otherCarbon = MoleculeModel::atoms[4].get();
    for (engine::GameObject* cube : {nitrogen, carbon, otherCarbon}) {
        auto* ball = cube->GetComponent<Molecule::View::BallUpdateCube>();
        ASSERT_NE(ball, nullptr);
        EXPECT_TRUE(SameColor(Molecule::View::MaterialColor(cube), ball->atomcolor)) << cube->name();
    }
    // A copy taken before the recolouring, kept as the reference for the other carbon.
    const Color carbonColour = Molecule::View::MaterialColor(carbon);
    // Shows that the elements really differ in colour; if all cubes looked alike, the comparisons
    // below would prove little.
    EXPECT_FALSE(SameColor(Molecule::View::MaterialColor(nitrogen), carbonColour));

    // The material returned here belongs to this cube alone, so writing to it can't reach other
    // cubes that started from the same one.
    engine::Material* own = Molecule::View::MaterialOf(carbon);
    ASSERT_NE(own, nullptr);
    own->SetColor("_Color", Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(SameColor(Molecule::View::MaterialColor(carbon), Color(1.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(SameColor(Molecule::View::MaterialColor(otherCarbon), carbonColour));
    // Two more frames give the updaters the chance to run, and they must not carry the red over to
    // the other carbon.
    harness->Step(2);
    EXPECT_TRUE(SameColor(Molecule::View::MaterialColor(otherCarbon), carbonColour));
    EXPECT_TRUE(SameColor(otherCarbon->GetComponent<Molecule::View::BallUpdateCube>()->atomcolor, carbonColour));
}

// The message goes to the parent object and from there to the spheres below it, so the scale
// changes at once and without a frame in between.
TEST_F(AtomManagerTest, UpdateRadiusRescalesEverySphereThatGetsTheMessage) {
    BuildSpheres(FiveAtoms());
    Molecule::View::DisplayAtom::AtomSphereStyle::AtomSphereParent->BroadcastMessage("UpdateRadius", 0.01f);
    for (auto& atom : MoleculeModel::atoms) {
        auto* ball = atom->GetComponent<BallUpdateSphere>();
        EXPECT_FLOAT_EQ(atom->transform()->localScale().x, ball->rayon * 0.01f * ball->rayonFactor);
    }
    // Both factors end up equal, so the next frame sees no change of radius and does not repeat
    // the work.
    EXPECT_FLOAT_EQ(BallUpdate::radiusFactor, 0.01f);
    EXPECT_FLOAT_EQ(BallUpdate::oldRadiusFactor, 0.01f);
}

// The atoms are loaded out of x order on purpose. The particle array comes out sorted by x, while
// the hidden cubes keep the numbers of the load order, so the two must not be indexed alike.
TEST_F(AtomManagerTest, ParticlesFollowTheXOrderWithTheElementSizes) {
    LoadAtoms({{"C", {3, 0, 0}}, {"N", {-1, 1, 0}}, {"O", {7, 0, 2}}, {"S", {-5, 0, 0}},
               {"P", {1, 0, 0}}, {"H", {5, 0, 0}}, {"X", {-3, 0, 0}}});
    UIData::atomtype = AtomType::particleball;
    AtomCubeStyle().DisplayAtoms(AtomType::particleball, false);

    const auto& p = Molecule::View::ParticleArray::p;
    ASSERT_EQ(p.size(), 7u);
    struct Expect {
        float x, size;
    };
    // Sorted by x: S -5, X -3, N -1, P 1, C 3, H 5, O 7.
    const Expect expected[] = {{-5, 2.27f}, {-3, 1.0f}, {-1, 1.55f}, {1, 1.18f}, {3, 1.7f}, {5, 1.2f}, {7, 1.52f}};
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_FLOAT_EQ(p[k].position.x, expected[k].x) << k;
        // Sizes depend on the element, and the unknown element X falls back to 1.0.
        EXPECT_FLOAT_EQ(p[k].startSize, expected[k].size) << k;
    }
    // The last particle is the oxygen at x = 7, which was loaded third. Its colour must come from
    // list entry 2, which shows that the sorting moves a particle's colour together with its
    // position.
    EXPECT_EQ(p[6].startColor, MoleculeModel::atomsColorList[2].ToColor32());
    EXPECT_EQ(MoleculeModel::carbonNumber, "1");
    EXPECT_EQ(AtomCubeStyle::atomOrderList, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Seven element groups of hidden cubes.
    EXPECT_EQ(MoleculeModel::atoms.size(), 7u);
    // The number in the name is the load index: sulphur is atom 3, although it is particle 0.
    engine::GameObject* sulphur = engine::GameObject::Find("CubeTN3");
    ASSERT_NE(sulphur, nullptr);
    EXPECT_EQ(sulphur->tag(), "S");
    EXPECT_EQ(sulphur->transform()->parent()->gameObject()->name(), "Molecule_s");
    // The cube exists but is not drawn, as the particles show the atom.
    EXPECT_FALSE(sulphur->GetComponent<engine::Renderer>()->enabled());

    // A second build without force is skipped: particles are initialised.
    AtomCubeStyle().DisplayAtoms(AtomType::particleball, false);
    // Passing true also counts inactive objects. A second build would have added seven more cubes.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<Molecule::View::BallUpdateCube>(true).size(), 7u);
}

TEST_F(AtomManagerTest, TheParticleManagerScalesItsParticlesAndFollowsTheGlobalRadius) {
    engine::Particle source;
    source.position = {1.0f, 0.0f, 0.0f};
    source.startSize = 1.7f;
    // The array is filled by hand, so the test needs no molecule and knows the exact source size.
    Molecule::View::ParticleArray::p = {source};
    UIData::ScaleParticle = 2.0f;
    UIData::atomtype = AtomType::particleball;
    UIData::hasMoleculeDisplay = true;
    auto* manager = Manager<Molecule::View::ShurikenParticleManager>("ShurikenParticleManager");
    // The position is multiplied by ScaleParticle, so x = 1 becomes 2, while the size of 1.7 stays
    // as it is.
    manager->Init(1.0f);
    std::vector<engine::Particle> shown;
    ASSERT_EQ(manager->pSystem->GetParticles(shown), 1);
    EXPECT_FLOAT_EQ(shown[0].position.x, 2.0f);
    EXPECT_FLOAT_EQ(shown[0].startSize, 1.7f);
    EXPECT_TRUE(manager->pSystem->enabled());

    // The sizes must be 0.85, 0 and 1.7. Coming back from 0 to full size works only if each size
    // is computed from the source particle; scaling the size on show would leave it at 0.
    for (float factor : {0.5f, 0.0f, 1.0f}) {
        BallUpdate::radiusFactor = factor;
        harness->Step(1);
        manager->pSystem->GetParticles(shown);
        EXPECT_FLOAT_EQ(shown[0].startSize, 1.7f * factor) << factor;
        EXPECT_FLOAT_EQ(BallUpdate::oldRadiusFactor, factor);
    }

    // An empty array still switches the renderer on; another atom type hides the particles.
    Molecule::View::ParticleArray::p.clear();
    manager->Init(1.0f);
    EXPECT_EQ(manager->pSystem->particleCount(), 0);
    EXPECT_TRUE(manager->pSystem->enabled());
    UIData::atomtype = AtomType::sphere;
    harness->Step(1);
    // Fails if either of the two is still on, so both the manager and its particle system must be
    // switched off.
    EXPECT_FALSE(manager->enabled() || manager->pSystem->enabled());
}

TEST_F(AtomManagerTest, ParticleResetPositionsPutsEachParticleBackOnItsOwnAtomAtTheInitScale) {
    // Built in x order, so particle k is not atom k.
    LoadAtoms({{"C", {3, 0, 0}}, {"N", {-1, 1, 0}}, {"O", {7, 0, 2}}, {"S", {-5, 0, 0}}});
    UIData::atomtype = AtomType::particleball;
    UIData::hasMoleculeDisplay = true;
    // Set before Init(), because the scale in force at that moment is the one ResetPositions() has
    // to apply again later.
    UIData::ScaleParticle = 2.0f;
    AtomCubeStyle().DisplayAtoms(AtomType::particleball, false);
    auto* manager = Manager<Molecule::View::ShurikenParticleManager>("ShurikenParticleManager");
    ASSERT_NE(manager, nullptr);
    manager->Init(1.0f);
    // Sorted by x the atoms are S at -5, N at -1, C at 3 and O at 7, which have the load indices
    // 3, 1, 0 and 2. This list is what leads from a particle back to its atom.
    EXPECT_EQ(manager->particleAtoms, (std::vector<int>{3, 1, 0, 2}));

    // The atoms move (as a simulation moves them); the particles follow each its own.
    for (std::size_t i = 0; i < MoleculeModel::atomsLocationlist.size(); ++i)
        MoleculeModel::atomsLocationlist[i] += engine::Vector3(0.0f, 10.0f * static_cast<float>(i + 1), 0.0f);
    // Each atom has moved up by a different amount, 10 * (i + 1), so a particle placed on the
    // wrong atom can't pass by chance.
    manager->ResetPositions();
    std::vector<engine::Particle> shown;
    ASSERT_EQ(manager->pSystem->GetParticles(shown), 4);
    const std::size_t atomOf[] = {3, 1, 0, 2};
    for (std::size_t k = 0; k < 4; ++k) {
        // Particle 0 belongs to atom 3, which moved from (-5, 0, 0) to (-5, 40, 0). At scale 2 the
        // particle must be at (-10, 80, 0).
        const engine::Vector3 want = MoleculeModel::atomsLocationlist[atomOf[k]] * 2.0f;
        EXPECT_NEAR(engine::Distance(shown[k].position, want), 0.0f, 1e-5f) << k;
    }
}

// Every # is dropped, wherever it stands, and three digits are doubled, so "#abc" reads as aabbcc.
// Any other length or a character that is not a hexadecimal digit gives opaque black. "+1+2+3" has
// the right length of six but fails on its signs, which a plain number parser might accept.
TEST(HexToColor, ReadsThreeAndSixDigitCodes) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"#ff0000", {1, 0, 0, 1}},
        {"00ff80", {0, 1, 128.0f / 255.0f, 1}},
        {"#abc", {0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 1}},
        {"aabbcc", {0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 1}},
        {"#F0F", {1, 0, 1, 1}},
        {"##12#3456", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}},
        {"12345", {0, 0, 0, 1}},
        {"", {0, 0, 0, 1}},
        {"zz0000", {0, 0, 0, 1}},
        {"#12345678", {0, 0, 0, 1}},
        {"+1+2+3", {0, 0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_TRUE(SameColor(AtomCubeStyle::HexToColor(c.text), c.expected)) << c.text;
}

// Either side can switch the shadows off: a sphere with line bonds has none, and neither has a
// ribbon or a particle. A missing side does not count against the other, so noatom with tubestick
// keeps soft shadows, but with both sides missing there are none.
TEST(DirLightManager, ShadowsAreOffForShaderDrawnAndParticleRepresentations) {
    using engine::LightShadows;
    struct Case {
        AtomType atom;
        BondType bond;
        LightShadows expected;
    };
    const Case cases[] = {
        {AtomType::sphere, BondType::tubestick, LightShadows::Soft},
        {AtomType::ribbon, BondType::velloq, LightShadows::None},
        {AtomType::particleball, BondType::tubestick, LightShadows::None},
        {AtomType::tarnel, BondType::nobond, LightShadows::None},
        {AtomType::noatom, BondType::nobond, LightShadows::None},
        {AtomType::noatom, BondType::tubestick, LightShadows::Soft},
        {AtomType::cube, BondType::nobond, LightShadows::Soft},
        {AtomType::sphere, BondType::line, LightShadows::None},
        {AtomType::cube, BondType::cube, LightShadows::Soft},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Molecule::View::DirLightManager::ShadowMode(c.atom, c.bond), c.expected)
            << DisplayMolecule::AtomTypeName(c.atom) << " " << DisplayMolecule::BondTypeName(c.bond);
}

TEST_F(AtomManagerTest, TheLightTakesTheShadowModeEveryFrame) {
    UIData::atomtype = AtomType::sphere;
    UIData::bondtype = BondType::tubestick;
    // Starts from the opposite value, so Soft can only come from the frame that follows.
    fixture.light->shadows = engine::LightShadows::None;
    harness->Step(1);
    EXPECT_EQ(fixture.light->shadows, engine::LightShadows::Soft);
    // The type changes while the scene runs, and a single frame must be enough for the light to
    // follow.
    UIData::bondtype = BondType::velloq;
    harness->Step(1);
    EXPECT_EQ(fixture.light->shadows, engine::LightShadows::None);
}

// Only x decides the order. NaN goes before all numbers and equals itself, which keeps the order
// consistent for sorting; with plain less-than tests it would seem equal to every number.
TEST(StructComparer, OrdersRecordsByXWithNaNFirst) {
    Molecule::View::StructComparer comparer;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The record named same shares x = 1 with a but differs in its other fields, so a result of 0
    // shows that they are left out.
    AxisRecord a{1, 0, 0, 0, 0}, b{2, 9, 9, 1, 1}, same{1, 5, 5, 2, 2}, notANumber{nan, 0, 0, 0, 3};
    EXPECT_LT(comparer.Compare(a, b), 0);
    EXPECT_GT(comparer.Compare(b, a), 0);
    EXPECT_EQ(comparer.Compare(a, same), 0);
    EXPECT_LT(comparer.Compare(notANumber, a), 0);
    EXPECT_EQ(comparer.Compare(notANumber, notANumber), 0);
    // The untyped overload answers 0 when either side is something it can't read a record from,
    // here a string and below an int.
    EXPECT_EQ(comparer.Compare(std::any(a), std::any(std::string("x"))), 0);
    EXPECT_EQ(comparer.Compare(std::any(42), std::any(b)), 0);
    // A vector of floats is accepted too, with its first element as x, so 0.5 comes before 1.
    EXPECT_LT(comparer.Compare(std::any(std::vector<float>{0.5f}), std::any(a)), 0);
}
