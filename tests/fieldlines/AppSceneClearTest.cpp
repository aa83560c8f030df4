// The app's scene clear removes the drawn field lines and keeps their manager for the next ones.
#include <gtest/gtest.h>

#include <memory>

#include "app/Molecule3D.hpp"
#include "app/maxCamera.hpp"
#include "app/scenes/AppScenes.hpp"
#include "cartoon/Ribbons.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/net/FakeTransport.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/VRSettings.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/RepresentationFixture.hpp"
#include "surfaces/FieldLineModel.hpp"

namespace {

using engine::GameObject;
using Molecule::Model::MoleculeModel;

// Builds the app's main scene, draws three hand-written field lines in it and has the scene
// controller clear them. Much of the state involved is static and outlives a scene. ResetStatics
// therefore runs before the scene is built and again once the harness is gone, to keep tests from
// affecting each other.
void ResetStatics() {
    repr_test::ResetSharedState();
    maxCamera::ResetStatics();
    Ribbons::ResetSettings();
}

TEST(FieldLinesInTheAppScene, TheSceneClearRemovesTheDrawnLines) {
    engine::Log::SetEcho(false);
    auto harness = std::make_unique<engine::TestHarness>();
    ResetStatics();
    // Installed before the scene is built, so that a request made during building or stepping
    // meets the fake transport.
    engine::Http::SetTransport(std::make_unique<engine::FakeTransport>());
    app_scenes::AppScene scene = app_scenes::BuildMainScene(false);
    harness->Step(2);

    MoleculeModel::FieldLineList = {{{0, 0, 0}, {3, 0, 0}}, {{0, 1, 0}, {0, 4, 0}}, {{1, 1, 1}}};
    MoleculeModel::fieldLineFileExists = true;
    Molecule::View::DisplayMolecule::DisplayFieldLine();
    GameObject* manager = GameObject::Find("FieldLineManager");
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetComponent<FieldLineModel>(), nullptr);
    EXPECT_EQ(manager->transform()->childCount(), 3);
    // The lines carry the manager's name as their tag. The manager itself is not among the three
    // found.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("FieldLineManager").size(), 3u);

    scene.controller->ClearSceneVar();
    harness->Step();
    EXPECT_EQ(manager->transform()->childCount(), 0);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("FieldLineManager").empty());
    EXPECT_FALSE(MoleculeModel::fieldLineFileExists);
    EXPECT_TRUE(MoleculeModel::FieldLineList.empty());
    EXPECT_EQ(GameObject::Find("FieldLineManager"), manager);

    // The harness is held by pointer so that it can be destroyed here, ahead of the static resets.
    harness.reset();
    engine::Http::Reset();
    engine::VRSettings::Reset();
    ResetStatics();
}

}  // namespace
