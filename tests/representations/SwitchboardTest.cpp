// The switchboard: what a display, a switch, a hide and a clear leave in the scene and the store.
#include "RepresentationFixture.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "representations/updaters/BallUpdateCube.hpp"
#include "representations/updaters/BallUpdateSphere.hpp"
#include "representations/managers/CubeManager.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/managers/LineManager.hpp"
#include "representations/managers/SphereManager.hpp"

using namespace repr_test;
using Molecule::View::BallUpdate;
using Molecule::View::BallUpdateCube;
using Molecule::View::BallUpdateSphere;
using Molecule::View::DisplayMolecule;
using Molecule::View::GenericManager;
using AtomType = UIData::AtomType;
using BondType = UIData::BondType;

namespace {

// Stands in for the managers of the ball-shader, stick, cube-bond and cartoon representations.
class RecordingManager : public GenericManager {
public:
    int disabled = 0, enabled = 0, inits = 0, destroyed = 0;
    void DisableRenderers() override { ++disabled; }
    void EnableRenderers() override { ++enabled; }
    void Init(float) override { ++inits; }
    void DestroyAll() override { ++destroyed; }
    // The remaining overrides do nothing, because the tests that use this class compare manager
    // pointers only and never ask it for balls, colours or radii.
    void SetColor(engine::Color, const std::vector<std::string>&, const std::string&, const std::string&) override {}
    void SetColor(engine::Color, int) override {}
    void SetRadii(const std::vector<std::string>&, const std::string&, const std::string&) override {}
    void SetRadii(int) override {}
    engine::GameObject* GetBall(int) override { return nullptr; }
    void ToggleDistanceCueing(bool) override {}
    void ResetPositions() override {}
    void ResetPelorinPositions() override {}
};

// Looks a manager up through its base class, so a real manager and a recording one are found
// alike. The result is null both when no object carries the tag and when the object has no
// manager.
GenericManager* ManagerOn(const char* tag) {
    engine::GameObject* object = engine::GameObject::FindWithTag(tag);
    return object ? object->GetComponent<GenericManager>() : nullptr;
}

// Gives every tagged manager object a manager, a recording one where the scene has none yet.
void CompleteManagers() {
    for (const char* tag : {"TarnManager", "VellqManager", "CubeBondManager", "RibbonObj"}) {
        engine::GameObject* object = engine::GameObject::FindWithTag(tag);
        // An object that already has a manager keeps it and an absent object is skipped, so
        // calling this never puts a second manager beside the first.
        if (object && !object->GetComponent<GenericManager>()) object->AddComponent<RecordingManager>();
    }
}

// An object without a renderer counts as off. A true result therefore proves that the renderer
// exists and is enabled, while a false one does not tell the two cases apart.
bool RendererOn(const engine::GameObject* object) {
    auto* renderer = object->GetComponent<engine::Renderer>();
    return renderer && renderer->enabled();
}

// Every test starts with five atoms in the store but nothing drawn from them yet. The tests choose
// the atom and bond types themselves before they call a switch.
class SwitchboardTest : public RepresentationTest {
protected:
    void SetUp() override {
        // The base fixture goes first, so that the atoms are loaded into the state it sets up.
        RepresentationTest::SetUp();
        LoadAtoms(FiveAtoms());
    }
};

}  // namespace

TEST_F(SwitchboardTest, DisplayAfterALoadWithTheCartoonLeavesHiddenCubesAndNoBonds) {
    // A bond list is supplied on purpose: the empty clubs checked at the end then come from the
    // chosen display and not from a lack of bonds.
    MoleculeModel::bondEPList = ChainBonds(5);
    UIData::atomtype = AtomType::ribbon;
    UIData::bondtype = BondType::velloq;
    UIData::isSphereToCube = true;
    Molecule::View::DisplayAtom::AtomCubeStyle();  // the parent exists before the load hides it
    // Hiding the parent is enough to hide cubes that are built under it later, since an object is
    // active in the hierarchy only if its ancestors are too.
    Molecule::View::DisplayAtom::AtomCubeStyle::AtomCubeParent->SetActive(false);

    DisplayMolecule::Display();

    ASSERT_EQ(MoleculeModel::atoms.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        engine::GameObject* cube = MoleculeModel::atoms[i].get();
        ASSERT_NE(cube, nullptr);
        // The name carries the atom's index, so this also checks that the cubes are stored in atom
        // order.
        EXPECT_EQ(cube->name(), "CubeBall" + std::to_string(i));
        EXPECT_FALSE(cube->activeInHierarchy());
        EXPECT_NE(cube->GetComponent<BallUpdateCube>(), nullptr);
    }
    EXPECT_TRUE(UIData::hasMoleculeDisplay);
    EXPECT_FALSE(UIData::isCubeLoaded);
    EXPECT_TRUE(UIData::isParticlesInitialized);
    // The cubes exist but are inactive, and the caches filled by tag do not pick up inactive
    // objects, so each element list stays empty although atoms has five entries.
    for (const char* tag : {"C", "N", "O", "S", "P", "H", "X"}) EXPECT_TRUE(MoleculeModel::atomsByChar[tag].empty()) << tag;
    EXPECT_TRUE(MoleculeModel::clubs.empty());
    EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("Club").empty());
    EXPECT_TRUE(Manager<Molecule::View::CubeManager>("CubeManager")->enabled());
}

TEST_F(SwitchboardTest, CubeToSphereBuildsTheSpheresOnceAndShowsThemAgainTheSecondTime) {
    UIData::atomtype = AtomType::sphere;
    UIData::bondtype = BondType::tubestick;
    DisplayMolecule::CubeToSphere();

    auto spheres = engine::GameObject::FindObjectsOfType<BallUpdateSphere>();
    ASSERT_EQ(spheres.size(), 5u);
    EXPECT_TRUE(UIData::isSphereLoaded);
    // The switch leaves this flag raised, which asks the updaters to apply the radii again.
    EXPECT_TRUE(BallUpdate::resetRadii);
    EXPECT_EQ(MoleculeModel::atoms[0]->name(), "Spehere0");
    EXPECT_EQ(MoleculeModel::atomsByChar["C"].size(), 2u);
    // Without a bond list the switch completes and shows bare spheres.
    EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("Club").empty());
    // The references are copied so that the later checks look at these same spheres, whatever the
    // switches do to MoleculeModel::atoms in between.
    std::vector<engine::Ref<engine::GameObject>> first(MoleculeModel::atoms.begin(), MoleculeModel::atoms.end());

    // The type is changed before the switch is called, as it is before each switch to spheres or
    // cubes in these tests; the call itself is given no target type.
    UIData::atomtype = AtomType::cube;
    DisplayMolecule::SphereToCube();
    for (auto& sphere : first) EXPECT_FALSE(RendererOn(sphere.get()));

    UIData::atomtype = AtomType::sphere;
    DisplayMolecule::CubeToSphere();
    // Still five and not ten: the second switch shows the spheres that were hidden and builds no
    // others.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<BallUpdateSphere>().size(), 5u);
    for (auto& sphere : first) {
        // A reference turns false once its object is destroyed, so this proves that the sphere
        // survived the trip to cubes and back before its renderer is read.
        ASSERT_TRUE(sphere);
        EXPECT_TRUE(RendererOn(sphere.get()));
    }
}

TEST_F(SwitchboardTest, ASecondSphereBuildIntoAFullParentBuildsNothing) {
    // The builder is called directly, past CubeToSphere and its isSphereLoaded flag, which
    // otherwise keeps a second build from happening.
    Molecule::View::DisplayAtom::AtomSphereStyle().DisplayAtoms(AtomType::sphere, false);
    ASSERT_EQ(MoleculeModel::atoms.size(), 5u);
    Molecule::View::DisplayAtom::AtomSphereStyle().DisplayAtoms(AtomType::sphere, false);
    // The refused build still empties the atom list, while the five spheres remain in the scene.
    // Code that builds twice would therefore lose its handle on the atoms.
    EXPECT_TRUE(MoleculeModel::atoms.empty());
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<BallUpdateSphere>().size(), 5u);
}

TEST_F(SwitchboardTest, GetManagersNamesTheAtomManagerThenTheBondManager) {
    CompleteManagers();
    struct Case {
        AtomType atom;
        BondType bond;
        std::vector<const char*> tags;
    };
    // Each row gives the expected managers in order, atom manager first. A type without a manager
    // of its own adds no entry: tubestick leaves just the sphere manager, and ray casting with
    // particle sticks leaves an empty list.
    const std::vector<Case> cases = {
        {AtomType::cube, BondType::line, {"CubeManager", "LineManager"}},
        {AtomType::sphere, BondType::tubestick, {"SphereManager"}},
        {AtomType::tarnel, BondType::velloq, {"TarnManager", "VellqManager"}},
        {AtomType::particleball, BondType::nobond, {"ShurikenParticleManager"}},
        {AtomType::ribbon, BondType::cube, {"RibbonObj", "CubeBondManager"}},
        {AtomType::noatom, BondType::nobond, {}},
        {AtomType::raycasting, BondType::particlestick, {}},
        {AtomType::billboard, BondType::bbvelloq, {}},
    };
    for (const Case& c : cases) {
        UIData::atomtype = c.atom;
        UIData::bondtype = c.bond;
        auto managers = DisplayMolecule::GetManagers();
        // The size is asserted before the loop, because the loop indexes the returned list by the
        // positions of the expected one.
        ASSERT_EQ(managers.size(), c.tags.size()) << DisplayMolecule::AtomTypeName(c.atom);
        for (std::size_t i = 0; i < c.tags.size(); ++i) EXPECT_EQ(managers[i], ManagerOn(c.tags[i])) << c.tags[i];
    }
    // A manager whose object is missing is left out.
    engine::GameObject::DestroyImmediate(engine::GameObject::FindWithTag("SphereManager"));
    UIData::atomtype = AtomType::sphere;
    UIData::bondtype = BondType::line;
    auto managers = DisplayMolecule::GetManagers();
    // With the sphere manager gone the bond manager moves up to index 0, so the first entry is not
    // always an atom manager. No null is left in the gap.
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], ManagerOn("LineManager"));
}

TEST_F(SwitchboardTest, GetAllManagersListsEveryPresentManagerButTheCartoon) {
    CompleteManagers();
    // The order is part of what is checked. RibbonObj is not in the list even though
    // CompleteManagers has made sure that it holds a manager.
    const std::vector<const char*> order = {"TarnManager",  "SphereManager",   "CubeManager", "ShurikenParticleManager",
                                            "LineManager", "CubeBondManager", "VellqManager"};
    auto all = DisplayMolecule::GetAllManagers();
    ASSERT_EQ(all.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(all[i], ManagerOn(order[i])) << order[i];

    engine::GameObject::DestroyImmediate(engine::GameObject::FindWithTag("CubeManager"));
    engine::GameObject::DestroyImmediate(engine::GameObject::FindWithTag("VellqManager"));
    all = DisplayMolecule::GetAllManagers();
    // Seven managers less two gives five, and the list closes up: the particle manager moves from
    // index 3 to index 2 once the cube manager is gone.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[2], ManagerOn("ShurikenParticleManager"));
}

TEST_F(SwitchboardTest, HideAtomsHidesEveryRepresentationButNeverTheCartoon) {
    UIData::atomtype = AtomType::sphere;
    DisplayMolecule::CubeToSphere();
    ASSERT_EQ(MoleculeModel::atoms.size(), 5u);
    // The scene's own managers, each switched on, and a cube bond drawn under its manager.
    const std::vector<const char*> others = {"TarnManager", "VellqManager", "CubeBondManager"};
    for (const char* tag : others) {
        GenericManager* manager = ManagerOn(tag);
        ASSERT_NE(manager, nullptr) << tag;
        // The real managers are needed here. A recording one only counts its calls and would hide
        // nothing, so this test does not call CompleteManagers and stops if it meets one.
        ASSERT_EQ(dynamic_cast<RecordingManager*>(manager), nullptr) << tag;
        // Switched on first, so that finding it off afterwards can only be the work of HideAtoms.
        manager->SetEnabled(true);
    }
    // The bond is a child of its manager and has a renderer of its own, so the test sees whether
    // hiding reaches the drawn objects as well as the manager's enabled flag.
    engine::GameObject* cubeBond = engine::GameObject::Create("Cylinder0", engine::GameObject::FindWithTag("CubeBondManager"));
    cubeBond->AddComponent<engine::MeshRenderer>();
    // A cartoon piece drawn under the cartoon root.
    engine::GameObject* ribbonObject = engine::GameObject::FindWithTag("RibbonObj");
    ASSERT_NE(ribbonObject, nullptr);
    engine::GameObject* piece = engine::GameObject::Create("Ribbons", ribbonObject);
    piece->AddComponent<engine::MeshRenderer>();

    DisplayMolecule::HideAtoms();

    for (auto& sphere : MoleculeModel::atoms) EXPECT_FALSE(RendererOn(sphere.get()));
    EXPECT_FALSE(Manager<Molecule::View::SphereManager>("SphereManager")->enabled());
    EXPECT_FALSE(Manager<Molecule::View::LineManager>("LineManager")->enabled());
    // For particles the particle system's own switch is checked, since that is what decides
    // whether they are still drawn.
    EXPECT_FALSE(Manager<Molecule::View::ShurikenParticleManager>("ShurikenParticleManager")->pSystem->enabled());
    for (const char* tag : others) EXPECT_FALSE(ManagerOn(tag)->enabled()) << tag;
    EXPECT_FALSE(RendererOn(cubeBond));
    // The cartoon piece was set up in the same way as the cube bond, under a tagged root, yet it
    // has to stay visible.
    EXPECT_TRUE(RendererOn(piece));
}

TEST_F(SwitchboardTest, CheckResiduesRenamesHistidinesOfEighteenAtomsOnly) {
    struct Case {
        int atoms;
        const char* expected;
    };
    // The counts 17 and 19 sit on either side of 18, so a test for "at least" or "at most"
    // eighteen atoms would fail one of them.
    for (const Case& c : {Case{18, "HIP"}, Case{17, "HIS"}, Case{19, "HIS"}}) {
        std::vector<TestAtom> atoms;
        // All atoms share residue number 7 and chain A, so they count as one residue; only their
        // names differ, from C0 upwards.
        for (int i = 0; i < c.atoms; ++i) atoms.push_back({"C", {float(i), 0, 0}, "C" + std::to_string(i), "HIS", 7, "A"});
        // A following residue closes the histidine and shows that a neighbour keeps its name.
        atoms.push_back({"O", {0, 1, 0}, "O", "HOH", 8, "A"});
        LoadAtoms(atoms);
        DisplayMolecule::CheckResidues();
        for (int i = 0; i < c.atoms; ++i) EXPECT_EQ(MoleculeModel::atomsResnamelist[i], c.expected) << c.atoms;
        EXPECT_EQ(MoleculeModel::atomsResnamelist.back(), "HOH");
        // The inventory has to carry the new name as well: for 18 atoms it reads HIP and HOH, with
        // no HIS left behind.
        EXPECT_EQ(MoleculeModel::existingRes, (std::vector<std::string>{c.expected, "HOH"}));
    }
}

TEST_F(SwitchboardTest, CheckResiduesKeepsNamesWithoutResidueEntriesAndSortsTheInventory) {
    LoadAtoms({{"C", {0, 0, 0}, "CA", "TRP", 1, "A"}, {"C", {1, 0, 0}, "CA", "HIS", 2, "A"},
               {"C", {2, 0, 0}, "CA", "ala", 3, "A"}, {"C", {3, 0, 0}, "CA", "TRP", 1, "A"}});
    MoleculeModel::residues.clear();  // no entry for any residue number
    // This entry belongs to none of the loaded atoms. It has to survive, because the names found
    // are added to the inventory and do not replace it.
    MoleculeModel::existingRes = {"GLY"};
    DisplayMolecule::CheckResidues();
    EXPECT_EQ(MoleculeModel::atomsResnamelist[1], "HIS");
    // The sort ignores case: plain byte order would put the lower-case "ala" last, after TRP. TRP
    // occurs on two atoms but is listed once.
    EXPECT_EQ(MoleculeModel::existingRes, (std::vector<std::string>{"ala", "GLY", "HIS", "TRP"}));

    // Without residues the call returns with the inventory untouched; otherwise the atoms' names
    // would fill the emptied list again.
    UIData::hasResidues = false;
    MoleculeModel::existingRes.clear();
    DisplayMolecule::CheckResidues();
    EXPECT_TRUE(MoleculeModel::existingRes.empty());
}

TEST_F(SwitchboardTest, ClearMemoryResetsTheTwoListGroupsAndKeepsTheRest) {
    using M = MoleculeModel;
    engine::Vector3 v(1.0f);
    // Every list is given at least one entry first, because a list that was empty from the start
    // would pass the checks below without being cleared.
    M::CSidList = {{1}};
    M::CSLabelList = {{"a"}};
    M::CSRadiusList = {{1.0f}};
    M::CSColorList = {{"fff"}};
    M::CSSGDList = {{"x"}};
    M::bondEPList = {{0, 1}};
    M::bondCAList = {{0, 1}};
    M::bondList = {{0, 1}};
    M::CaSplineList = {v};
    M::CaSplineTypeList = {nullptr};
    M::CaSplineChainList = {"A"};
    M::CatomsLocationlist = {v};
    M::FieldLineList = {{v}};
    M::resChainList = {"A"};
    M::resChainList2 = {"A"};
    M::atomsSugarTypelist = {nullptr};
    M::bondEPDict = {{1}};
    M::BondListFromPDB = {{0, 1}};
    M::bondEPSugarList = {{0, 1}};
    M::atomsSugarNamelist = {"C1"};
    M::atomHetTypeList = {"HETATM"};
    M::atomsSugarResnamelist = {"NAG"};
    M::atomsSugarLocationlist = {v};
    M::resSugarChainList = {"A"};
    M::backupCaSplineChainList = {"A"};
    M::backupCatomsLocationlist = {v};
    M::BFactorList = {1.0f};
    M::ssHelixList = {{1, 2, 3, 4}};
    M::ssStrandList = {{1, 2}};
    M::helixChainList = {"A"};
    M::strandChainList = {"A"};
    M::atomsForEllipsoidsOrientationPerResidue = {{1, 2}};
    M::atomsForEllipsoidsPerResidue = {{1, {2}}};
    M::ellipsoidsPerResidue = {{1, {}}};
    M::bondsForReplacedAtoms = {{}};
    M::baseIdx = {1};
    // From here on most of the values are ones that must survive the call, and they too are set to
    // something other than their empty state so that a reset would show.
    M::sequence = "GAUC";
    M::splits = {3};
    M::existingName = {"CA"};
    M::existingChain = {"A"};
    M::existingRes = {"ALA"};
    M::sortedResIndexByList = {0};
    M::scale_RNA = {1.0f};
    M::firstresnb = 4;
    M::Offset = v;
    M::atomsPelorinLocationlist = {v};
    M::residueDictionaries.resize(1);

    DisplayMolecule::ClearMemory();

    // These three are not filled above; their entries come from the five atoms loaded in SetUp.
    EXPECT_TRUE(M::atomsLocationlist.empty() && M::atomsTypelist.empty() && M::atomsResnamelist.empty());
    EXPECT_TRUE(M::CSidList.empty() && M::CSLabelList.empty() && M::CSRadiusList.empty() && M::CSColorList.empty() &&
                M::CSSGDList.empty());
    EXPECT_TRUE(M::bondEPList.empty() && M::bondCAList.empty() && M::bondList.empty());
    EXPECT_TRUE(M::CaSplineList.empty() && M::CaSplineTypeList.empty() && M::CaSplineChainList.empty() &&
                M::CatomsLocationlist.empty() && M::FieldLineList.empty());
    EXPECT_TRUE(M::resChainList.empty() && M::resChainList2.empty() && M::residues.empty());
    EXPECT_TRUE(M::atomsSugarTypelist.empty() && M::bondEPDict.empty() && M::BondListFromPDB.empty() &&
                M::bondEPSugarList.empty() && M::atomsSugarNamelist.empty() && M::atomsNumberList.empty());
    EXPECT_TRUE(M::atomHetTypeList.empty() && M::atomsSugarResnamelist.empty() && M::atomsSugarLocationlist.empty() &&
                M::resSugarChainList.empty() && M::backupCaSplineChainList.empty() &&
                M::backupCatomsLocationlist.empty() && M::BFactorList.empty());
    EXPECT_TRUE(M::ssHelixList.empty() && M::ssStrandList.empty() && M::helixChainList.empty() &&
                M::strandChainList.empty());
    EXPECT_TRUE(M::atomsForEllipsoidsOrientationPerResidue.empty() && M::atomsForEllipsoidsPerResidue.empty() &&
                M::ellipsoidsPerResidue.empty() && M::bondsForReplacedAtoms.empty() && M::baseIdx.empty());

    // Left as they are.
    EXPECT_EQ(M::sequence, "GAUC");
    // The store is left uneven: names, colours, scales and chains still have five entries, while
    // locations, types and residue names have none. One atom index is therefore not valid across
    // all of these lists until atoms are loaded again.
    EXPECT_EQ(M::atomsNamelist.size(), 5u);
    EXPECT_EQ(M::atomsColorList.size(), 5u);
    EXPECT_EQ(M::atomsLocalScaleList.size(), 5u);
    EXPECT_EQ(M::atomsChainList.size(), 5u);
    // The residue ids stay although the residues themselves were cleared above.
    EXPECT_EQ(M::residueIds.size(), 5u);
    EXPECT_EQ(M::splits, std::vector<int>{3});
    EXPECT_EQ(M::residueDictionaries.size(), 1u);
    EXPECT_EQ(M::existingName, std::vector<std::string>{"CA"});
    // Since the inventory survives and CheckResidues adds to what it finds, names from the earlier
    // molecule remain until something else clears them.
    EXPECT_EQ(M::existingRes, std::vector<std::string>{"ALA"});
    EXPECT_EQ(M::existingChain, std::vector<std::string>{"A"});
    EXPECT_EQ(M::sortedResIndexByList, std::vector<int>{0});
    EXPECT_EQ(M::scale_RNA, std::vector<float>{1.0f});
    EXPECT_EQ(M::firstresnb, 4);
    EXPECT_EQ(M::Offset, v);
    EXPECT_EQ(M::atomsPelorinLocationlist.size(), 1u);
}

TEST_F(SwitchboardTest, DestroyObjectKeepsTheAtomListUnlessTheSceneWasCleared) {
    MoleculeModel::bondEPList = ChainBonds(5);
    UIData::atomtype = AtomType::sphere;
    UIData::bondtype = BondType::tubestick;
    DisplayMolecule::CubeToSphere();
    // Five atoms in a chain have four bonds between neighbours, and each bond gives one club.
    ASSERT_EQ(MoleculeModel::clubs.size(), 4u);
    // Built after the last refresh of the caches: not reached by the destruction.
    engine::GameObject* late = engine::GameObject::Create("late");
    // It carries the same tag as the carbons, so a fresh search by tag would find and destroy it.
    // It survives because the destruction walks the lists cached earlier.
    late->SetTag("C");

    DisplayMolecule::DestroyObject();
    // The list keeps its length while every reference in it turns false. Code that runs after
    // DestroyObject has to test each entry, not just the size.
    EXPECT_EQ(MoleculeModel::atoms.size(), 5u);
    for (auto& atom : MoleculeModel::atoms) EXPECT_FALSE(atom);  // all found by tag and destroyed
    for (auto& club : MoleculeModel::clubs) EXPECT_FALSE(club);
    EXPECT_NE(engine::GameObject::Find("late"), nullptr);
    EXPECT_NE(engine::GameObject::Find("SpriteBatch"), nullptr);

    // Hidden atoms are not in the tag caches; only a cleared scene destroys the atom list.
    Molecule::View::DisplayAtom::AtomSphereStyle::AtomSphereParent->SetActive(false);
    // Lowering the flag makes CubeToSphere build new spheres instead of showing the old ones,
    // which no longer exist. They are created under the hidden parent and are therefore inactive.
    UIData::isSphereLoaded = false;
    DisplayMolecule::CubeToSphere();
    ASSERT_EQ(MoleculeModel::atoms.size(), 5u);
    DisplayMolecule::DestroyObject();
    // The caches are empty of these atoms, so without isclear the call does not reach them and all
    // five stay alive.
    for (auto& atom : MoleculeModel::atoms) EXPECT_TRUE(atom);
    UIData::isclear = true;
    DisplayMolecule::DestroyObject();
    EXPECT_TRUE(MoleculeModel::atoms.empty());
    // The argument includes inactive objects in the search. Without it the hidden spheres would be
    // passed over and the check would prove nothing.
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<BallUpdateSphere>(true).empty());
}

TEST_F(SwitchboardTest, ParticleSwitchesChangeNothingWhenAlreadyThereOrWithoutAPreviousType) {
    UIData::atomtype = AtomType::particleball;
    UIData::bondtype = BondType::line;
    // The type is already particleball, so the call has to return before it changes the bond type
    // or raises a reset flag.
    DisplayMolecule::ToParticle();
    EXPECT_EQ(UIData::bondtype, BondType::line);
    EXPECT_FALSE(UIData::resetDisplay);

    UIData::atomtype = AtomType::sphere;
    BallUpdate::radiusFactor = 0.3f;
    DisplayMolecule::ToParticle();
    EXPECT_EQ(UIData::atomtype, AtomType::particleball);
    EXPECT_EQ(UIData::bondtype, BondType::nobond);
    EXPECT_TRUE(UIData::resetDisplay && UIData::resetBondDisplay && UIData::isSphereToCube);
    EXPECT_FALSE(UIData::isCubeToSphere);
    // The radius factor chosen for the balls is handed over to the particles, so a scale of 0.3 is
    // kept across the switch.
    EXPECT_FLOAT_EQ(Molecule::View::ShurikenParticleManager::radiusFactor, 0.3f);
    auto* particles = Manager<Molecule::View::ShurikenParticleManager>("ShurikenParticleManager");
    EXPECT_TRUE(particles->enabled() && particles->pSystem->enabled());

    // ToParticle left the flag raised; it is lowered here so that the next check shows whether
    // ToNotParticle raises it again.
    UIData::resetDisplay = false;
    // Here noatom stands for "no previous type": there is nothing to go back to, so the particles
    // stay the current display.
    DisplayMolecule::ToNotParticle(AtomType::noatom, BondType::nobond);
    EXPECT_EQ(UIData::atomtype, AtomType::particleball);
    EXPECT_FALSE(UIData::resetDisplay);

    DisplayMolecule::ToNotParticle(AtomType::sphere, BondType::tubestick);
    EXPECT_EQ(UIData::atomtype, AtomType::sphere);
    EXPECT_EQ(UIData::bondtype, BondType::tubestick);
    EXPECT_TRUE(UIData::isCubeToSphere);
    EXPECT_FALSE(UIData::isSphereToCube);
    // Both the manager and its particle system must be off; either one still enabled makes the
    // condition true and fails the check.
    EXPECT_FALSE(particles->enabled() || particles->pSystem->enabled());
}

TEST_F(SwitchboardTest, ResetBondDisplayReplacesTheBondObjects) {
    MoleculeModel::bondEPList = ChainBonds(5);
    UIData::atomtype = AtomType::sphere;
    UIData::bondtype = BondType::tubestick;
    DisplayMolecule::CubeToSphere();
    // The old clubs are copied by reference, because the reset fills MoleculeModel::clubs with new
    // ones and the old could not be checked otherwise.
    std::vector<engine::Ref<engine::GameObject>> before = MoleculeModel::clubs;
    ASSERT_EQ(before.size(), 4u);

    UIData::resetBondDisplay = true;
    DisplayMolecule::ResetBondDisplay();
    EXPECT_FALSE(UIData::resetBondDisplay);
    // No frame is stepped in between, so the old bonds have to be gone as soon as the call
    // returns.
    for (auto& club : before) EXPECT_FALSE(club);
    EXPECT_EQ(MoleculeModel::clubs.size(), 4u);
    for (auto& club : MoleculeModel::clubs) EXPECT_TRUE(club);

    UIData::bondtype = BondType::nobond;
    // The flag is already down at this point and the call still does its work, so it does not
    // depend on resetBondDisplay. With nobond the old clubs are removed and none are built.
    DisplayMolecule::ResetBondDisplay();
    EXPECT_TRUE(MoleculeModel::clubs.empty());
}

TEST_F(SwitchboardTest, DestroyFieldLineRemovesTheDrawnLinesAndClearsTheFlag) {
    engine::GameObject* manager = engine::GameObject::Find("FieldLineManager");
    engine::GameObject* line = engine::GameObject::Create("FieldLineF0", manager);
    // The tag has the same text as the manager object's name. The line has to be removed and the
    // object of that name has to stay.
    line->SetTag("FieldLineManager");
    MoleculeModel::fieldLineFileExists = true;
    DisplayMolecule::DestroyFieldLine();
    EXPECT_FALSE(MoleculeModel::fieldLineFileExists);
    // The line is looked for after a frame, so its removal may be deferred to the end of that
    // frame.
    harness->Step(1);
    EXPECT_EQ(engine::GameObject::Find("FieldLineF0"), nullptr);
    EXPECT_NE(engine::GameObject::Find("FieldLineManager"), nullptr);

    // Without the manager object only the flag changes.
    engine::GameObject::DestroyImmediate(manager);
    MoleculeModel::fieldLineFileExists = true;
    DisplayMolecule::DestroyFieldLine();
    EXPECT_FALSE(MoleculeModel::fieldLineFileExists);
}
