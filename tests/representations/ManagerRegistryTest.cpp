// The manager registry: what the subsystems register matches the scene, and a manager the
// switchboard has never heard of is reached through its entry alone.
#include "RepresentationFixture.hpp"

#include <algorithm>

#include "representations/DisplayMolecule.hpp"
#include "representations/managers/ManagerRegistry.hpp"

using namespace repr_test;
using Molecule::View::DisplayMolecule;
using Molecule::View::GenericManager;
using Molecule::View::ManagerEntry;
using Molecule::View::ManagerRegistry;
using AtomType = UIData::AtomType;
using BondType = UIData::BondType;

namespace {

// Exercises the static manager registry and the DisplayMolecule switchboard together, with a stub
// manager that counts the calls it gets. The fixture puts the stub in the scene under its own tag
// and registers an entry with the same tag, so lookups join the two by that string. Tests then set
// the shared UIData atom and bond types and check which managers the switchboard lists, calls,
// hides or notifies. The registry outlives a single fixture object, so set-up and teardown must
// stay paired.
class CountingManager : public GenericManager {
public:
    // These count calls, not managers: a manager listed twice in one pass scores 2.
    int disabled = 0, enabled = 0, inits = 0, destroyed = 0, cueing = 0;
    void DisableRenderers() override { ++disabled; }
    void EnableRenderers() override { ++enabled; }
    void Init(float) override { ++inits; }
    void DestroyAll() override { ++destroyed; }
    void SetColor(engine::Color, const std::vector<std::string>&, const std::string&, const std::string&) override {}
    void SetColor(engine::Color, int) override {}
    void SetRadii(const std::vector<std::string>&, const std::string&, const std::string&) override {}
    void SetRadii(int) override {}
    engine::GameObject* GetBall(int) override { return nullptr; }
    void ToggleDistanceCueing(bool) override { ++cueing; }
    void ResetPositions() override {}
    void ResetPelorinPositions() override {}
};

// Copies the tags in registry order, so a snapshot stays valid when entries are later replaced or
// removed.
std::vector<std::string> Tags() {
    std::vector<std::string> tags;
    for (const ManagerEntry& entry : ManagerRegistry::Entries()) tags.push_back(entry.tag);
    return tags;
}

// A subsystem outside the switchboard: its manager draws the ray-cast atoms and the
// particle sticks, and is hidden on a switch to any other atom type.
class ManagerRegistryTest : public RepresentationTest {
protected:
    // The base set-up runs first because it creates the world that the new object goes into.
    void SetUp() override {
        RepresentationTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Outside");
        object->SetTag("OutsideManager");
        outside = object->AddComponent<CountingManager>();
        // The hook captures this fixture, so the entry must be gone before the fixture is.
        ManagerRegistry::Register({.tag = "OutsideManager",
                                   .atomTypes = {AtomType::raycasting},
                                   .bondTypes = {BondType::particlestick},
                                   .hiddenOnAtomSwitch = true,
                                   .switchedTo = {},
                                   .bondsRebuilt = [this](GenericManager& manager, BondType type) {
                                       rebuilt.emplace_back(&manager, type);
                                   }});
    }

    void TearDown() override {
        // Also runs after a test that has already unregistered the tag, so removing an absent tag
        // has to be harmless.
        ManagerRegistry::Unregister("OutsideManager");
        RepresentationTest::TearDown();
    }

    // Owned by its scene object; the pointer dangles once a test destroys that object.
    CountingManager* outside = nullptr;
    std::vector<std::pair<GenericManager*, BondType>> rebuilt;
};

}  // namespace

TEST_F(ManagerRegistryTest, EveryRegisteredTagHasItsManagerInTheScene) {
    // Order counts here: the fixture registers its entry after the others, so its tag comes last.
    EXPECT_EQ(Tags(), (std::vector<std::string>{"TarnManager", "SphereManager", "CubeManager", "ShurikenParticleManager",
                                                "LineManager", "CubeBondManager", "VellqManager", "RibbonObj",
                                                "OutsideManager"}));
    for (const ManagerEntry& entry : ManagerRegistry::Entries()) {
        engine::GameObject* object = engine::GameObject::FindWithTag(entry.tag);
        ASSERT_NE(object, nullptr) << entry.tag;
        EXPECT_EQ(ManagerRegistry::Find(entry.tag), object->GetComponent<GenericManager>()) << entry.tag;
        // The equality above would also hold for two nulls; this rules that out.
        EXPECT_NE(ManagerRegistry::Find(entry.tag), nullptr) << entry.tag;
    }
    // No atom or bond type is claimed by two entries.
    for (int t = 0; t <= static_cast<int>(AtomType::ribbon); ++t) {
        // Zero is accepted, since a type may have no manager. The sum also catches one entry that
        // lists the same type twice.
        long entries = 0;
        for (const ManagerEntry& entry : ManagerRegistry::Entries())
            entries += std::count(entry.atomTypes.begin(), entry.atomTypes.end(), AtomType(t));
        EXPECT_LE(entries, 1) << DisplayMolecule::AtomTypeName(AtomType(t));
    }
    for (int t = 0; t <= static_cast<int>(BondType::nobond); ++t) {
        long entries = 0;
        for (const ManagerEntry& entry : ManagerRegistry::Entries())
            entries += std::count(entry.bondTypes.begin(), entry.bondTypes.end(), BondType(t));
        EXPECT_LE(entries, 1) << DisplayMolecule::BondTypeName(BondType(t));
    }
}

TEST_F(ManagerRegistryTest, RegisteringAgainReplacesTheEntryInPlaceAndUnregisterRemovesIt) {
    const std::vector<std::string> before = Tags();
    Molecule::View::RegisterRepresentationManagers();
    // The new entry replaces the old one whole, not field by field: sphere is no longer claimed,
    // only billboard.
    ManagerRegistry::Register({.tag = "SphereManager", .atomTypes = {AtomType::billboard}});
    // SphereManager keeps its second place instead of moving behind OutsideManager.
    EXPECT_EQ(Tags(), before);
    UIData::atomtype = AtomType::billboard;
    // With no bond manager in play, the list holds the atom manager alone.
    UIData::bondtype = BondType::nobond;
    ASSERT_EQ(DisplayMolecule::GetManagers().size(), 1u);
    EXPECT_EQ(DisplayMolecule::GetManagers()[0], Manager<GenericManager>("SphereManager"));
    UIData::atomtype = AtomType::sphere;
    EXPECT_TRUE(DisplayMolecule::GetManagers().empty());

    // Brings back the full entry, so sphere finds its manager again.
    Molecule::View::RegisterRepresentationManagers();
    EXPECT_EQ(DisplayMolecule::GetManagers(), std::vector<GenericManager*>{Manager<GenericManager>("SphereManager")});

    ManagerRegistry::Unregister("OutsideManager");
    const std::vector<std::string> after = Tags();
    EXPECT_EQ(std::count(after.begin(), after.end(), "OutsideManager"), 0);
    // Exactly one entry goes: nine tags become eight.
    EXPECT_EQ(after.size(), before.size() - 1);
    UIData::atomtype = AtomType::raycasting;
    EXPECT_TRUE(DisplayMolecule::GetManagers().empty());
}

TEST_F(ManagerRegistryTest, TheSwitchboardReachesAManagerThroughItsEntryAlone) {
    UIData::atomtype = AtomType::raycasting;
    UIData::bondtype = BondType::particlestick;
    // One manager for both of its types: listed once per type, as the atom manager first.
    EXPECT_EQ(DisplayMolecule::GetManagers(), (std::vector<GenericManager*>{outside, outside}));

    DisplayMolecule::ShowAtoms();
    DisplayMolecule::InitManagers();
    DisplayMolecule::ToggleDistanceCueing(true);
    DisplayMolecule::DestroyAtomsAndBonds();
    // One call for the atom listing plus one for the bond listing makes 2.
    EXPECT_EQ(outside->enabled, 2);
    EXPECT_EQ(outside->inits, 2);
    EXPECT_EQ(outside->cueing, 2);
    EXPECT_EQ(outside->destroyed, 2);

    DisplayMolecule::HideAtoms();
    // Hiding reaches the manager once, although the current types list it twice.
    EXPECT_EQ(outside->disabled, 1);
    const std::vector<GenericManager*> all = DisplayMolecule::GetAllManagers();
    EXPECT_EQ(std::count(all.begin(), all.end(), outside), 1);

    // A switch to its own atom type leaves it shown; to any other it is hidden.
    DisplayMolecule::HideObject();
    EXPECT_EQ(outside->disabled, 1);
    // Cube is not among the entry's atom types, so hiddenOnAtomSwitch applies and the count goes
    // from 1 to 2.
    UIData::atomtype = AtomType::cube;
    DisplayMolecule::HideObject();
    EXPECT_EQ(outside->disabled, 2);

    // Its hook hears of every bond rebuild, with the bond type.
    UIData::bondtype = BondType::line;
    // Neither line nor nobond belongs to the entry, whose only bond type is particlestick, yet the
    // hook runs for both.
    DisplayMolecule::ResetBondDisplay();
    UIData::bondtype = BondType::nobond;
    DisplayMolecule::ResetBondDisplay();
    ASSERT_EQ(rebuilt.size(), 2u);
    // The cast gives the pair the same pointer type as the stored ones.
    EXPECT_EQ(rebuilt[0], std::make_pair(static_cast<GenericManager*>(outside), BondType::line));
    EXPECT_EQ(rebuilt[1], std::make_pair(static_cast<GenericManager*>(outside), BondType::nobond));

    // Without its scene object the entry stands but reaches nothing.
    engine::GameObject::DestroyImmediate(engine::GameObject::FindWithTag("OutsideManager"));
    // Back to a type the entry claims, so an empty list can only come from the destroyed object.
    UIData::atomtype = AtomType::raycasting;
    EXPECT_TRUE(DisplayMolecule::GetManagers().empty());
    DisplayMolecule::ResetBondDisplay();
    // The hook takes a manager reference, and with no manager to pass it is not called: the count
    // stays at 2.
    EXPECT_EQ(rebuilt.size(), 2u);
}

// Unlike the bond hook, which stays silent without a manager, the effect of this switch must still
// happen.
TEST_F(ManagerRegistryTest, TheSwitchToParticlesRunsTheParticleEntrysHookEvenWithoutItsObject) {
    engine::GameObject::DestroyImmediate(engine::GameObject::FindWithTag("ShurikenParticleManager"));
    UIData::atomtype = AtomType::sphere;
    // Differs from the 1.0 that the shared reset gives the particle factor, so finding 0.4 there
    // proves the switch copied it.
    Molecule::View::BallUpdate::radiusFactor = 0.4f;
    DisplayMolecule::ToParticle();
    EXPECT_EQ(UIData::atomtype, AtomType::particleball);
    EXPECT_FLOAT_EQ(Molecule::View::ShurikenParticleManager::radiusFactor, 0.4f);
}
