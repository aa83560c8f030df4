// The sphere view of the phone app for the measuring tests: the representation scene, a few
// atoms drawn as spheres at the scale the app uses, both tools on the main camera with their
// result texts, and clicks at an atom's place on the screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/RepresentationFixture.hpp"
#include "app/scenes/SceneFixture.hpp"
#include "tools/MeasureAngle.hpp"
#include "tools/MeasureDistance.hpp"

namespace measure_test {

using engine::GameObject;
using engine::Vector3;
using UI::UIData;

class MeasureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>();
        repr_test::ResetSharedState();
        fixture = Molecule::View::BuildRepresentationFixture();
        fixture.camera->transform()->SetPosition({0.0f, 0.0f, -12.0f});
        // A is 1.5 from B; the arms B-A and B-C are at a right angle; D lies off to the side.
        repr_test::LoadAtoms({{"C", {0.0f, 0.0f, 0.0f}, "CA"},
                              {"N", {1.5f, 0.0f, 0.0f}, "N"},
                              {"O", {1.5f, 2.0f, 0.0f}, "O"},
                              {"C", {-2.0f, 2.0f, 0.0f}, "CB"}});
        // The radius the app's scene clear gives every atom.
        Molecule::View::BallUpdate::radiusFactor = 0.25f;
        UIData::atomtype = UIData::AtomType::sphere;
        UIData::bondtype = UIData::BondType::nobond;
        Molecule::View::DisplayMolecule::Display();

        GameObject* camera = fixture.camera->gameObject();
        distanceTool = camera->AddComponent<MeasureDistance>();
        distanceTool->Result = GameObject::Create("Result")->AddComponent<engine::ui::Text>();
        angleTool = camera->AddComponent<MeasureAngle>();
        angleTool->TextExit = GameObject::Create("TextExit")->AddComponent<engine::ui::Text>();
        harness->Step(2);
        ASSERT_EQ(Molecule::Model::MoleculeModel::atoms.size(), 4u);
    }

    void TearDown() override {
        harness.reset();
        repr_test::ResetSharedState();
    }

    GameObject* Atom(int i) { return Molecule::Model::MoleculeModel::atoms.at(i).get(); }

    engine::Vector2 ScreenPointOf(const Vector3& world) {
        Vector3 screen = fixture.camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // A click of the given button at the atom's place on the screen; the tools see it in the
    // first of the two frames.
    void ClickAtom(int i, int button = 0) { ClickAt(ScreenPointOf(Atom(i)->transform()->position()), button); }

    void ClickAt(const engine::Vector2& point, int button = 0) {
        harness->input().ClickAt(point, button);
        harness->Step(2);
    }

    static std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> found;
        for (GameObject* object : engine::World::Current().allObjects(true))
            if (object->name() == name && !object->pendingDestroy()) found.push_back(object);
        return found;
    }

    static std::string Shown(const engine::Ref<engine::ui::Text>& text) { return text->text; }

    std::unique_ptr<engine::TestHarness> harness;
    Molecule::View::RepresentationFixture fixture;
    MeasureDistance* distanceTool = nullptr;
    MeasureAngle* angleTool = nullptr;
    engine::LogCapture log;
};

}  // namespace measure_test
