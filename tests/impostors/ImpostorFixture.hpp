// The representation test world with the shader-drawn balls and sticks: their class-level state
// reset around every test, and builders of small ball-and-stick molecules.
#pragma once

#include "representations/RepresentationFixture.hpp"

#include <algorithm>

#include "engine/render/Material.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Renderer.hpp"
#include "representations/updaters/BallUpdateTN.hpp"
#include "representations/bonds/BondCubeStyle.hpp"
#include "representations/updaters/BondCubeUpdate.hpp"
#include "representations/managers/CubeBondManager.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/updaters/StickUpdate.hpp"
#include "representations/updaters/StickUpdateParticle.hpp"
#include "representations/managers/TarnManager.hpp"
#include "representations/managers/VellqManager.hpp"

namespace impostor_test {

using Molecule::Model::MoleculeModel;
using Molecule::View::BallUpdate;
using Molecule::View::BallUpdateTN;
using Molecule::View::StickUpdate;
using Molecule::View::TarnManager;
using Molecule::View::VellqManager;
using UI::UIData;
using AtomType = UIData::AtomType;
using BondType = UIData::BondType;

// Statics outlive the objects of a test, so a new representation class with static state needs its
// reset added here, or one test's state reaches the next.
inline void ResetImpostorStatics() {
    TarnManager::ResetStatics();
    VellqManager::ResetStatics();
    StickUpdate::ResetStatics();
    Molecule::View::StickUpdateParticle::ResetStatics();
    Molecule::View::BondCubeUpdate::ResetStatics();
    BallUpdateTN::ResetStatics();
}

class ImpostorTest : public repr_test::RepresentationTest {
protected:
    void SetUp() override {
        repr_test::RepresentationTest::SetUp();
        // The reset has to come before the managers are made: done later, it would wipe whatever
        // they had put into the statics.
        ResetImpostorStatics();
        tarns = Manager<TarnManager>("TarnManager");
        sticks = Manager<VellqManager>("VellqManager");
        cubeBonds = Manager<Molecule::View::CubeBondManager>("CubeBondManager");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use the three
        // pointers without checking them.
        ASSERT_NE(tarns, nullptr);
        ASSERT_NE(sticks, nullptr);
        ASSERT_NE(cubeBonds, nullptr);
    }

    void TearDown() override {
        // The world goes first, while the statics its objects may use are still in place.
        // Resetting afterwards also clears anything the tear-down itself wrote.
        repr_test::RepresentationTest::TearDown();
        ResetImpostorStatics();
    }

    // Shader-drawn balls for the atoms through the cube builder, then the first frame.
    void BuildBalls(const std::vector<repr_test::TestAtom>& atoms) {
        repr_test::LoadAtoms(atoms);
        // The global choice is set to the same type that DisplayAtoms receives as its argument, so
        // the two agree when the balls are built.
        UIData::atomtype = AtomType::tarnel;
        UIData::isSphereToCube = true;
        Molecule::View::DisplayAtom::AtomCubeStyle().DisplayAtoms(AtomType::tarnel, false);
        harness->Step(1);
    }

    // Balls, then one bond object per bond of the given type, then a frame.
    void BuildBallsAndBonds(const std::vector<repr_test::TestAtom>& atoms, const Molecule::Model::BondList& bonds,
                            BondType type = BondType::velloq) {
        // The balls come first because a bond is a pair of 0-based indices into the atoms just
        // made. DisplayBonds takes no arguments, so the bond list and the type must be set before
        // the call. Two frames have run when this returns.
        BuildBalls(atoms);
        MoleculeModel::bondEPList = bonds;
        UIData::bondtype = type;
        Molecule::View::DisplayBond::BondCubeStyle().DisplayBonds();
        harness->Step(1);
    }

    // An index out of range throws here, which GoogleTest reports as a failure of that test alone.
    static engine::GameObject* Atom(std::size_t i) { return MoleculeModel::atoms.at(i).get(); }
    static engine::Material* MaterialOf(const engine::GameObject* object) {
        // The qualified name is needed: inside the class a plain MaterialOf would find this
        // function and call itself without end.
        return Molecule::View::MaterialOf(object);
    }
    static engine::Material* AtomMaterial(std::size_t i) { return MaterialOf(Atom(i)); }
    static float Rayon(std::size_t i) { return AtomMaterial(i)->GetFloat("_Rayon"); }

    // The sticks in bond order.
    static std::vector<StickUpdate*> Sticks() {
        std::vector<StickUpdate*> found;
        for (StickUpdate* stick : engine::GameObject::FindObjectsOfType<StickUpdate>()) found.push_back(stick);
        // The search is taken to return the newest object first, so reversing it makes element i
        // the stick of bond i. If that search order changed, indexed checks would look at the
        // wrong sticks.
        std::reverse(found.begin(), found.end());
        return found;
    }
    // Searches the scene anew on each call, so the index refers to the sticks that exist at that
    // moment.
    static engine::Material* StickMaterial(std::size_t i) { return MaterialOf(Sticks().at(i)->gameObject()); }

    // Filled anew by SetUp for each test; the fixture does not delete them.
    TarnManager* tarns = nullptr;
    VellqManager* sticks = nullptr;
    Molecule::View::CubeBondManager* cubeBonds = nullptr;
};

}  // namespace impostor_test
