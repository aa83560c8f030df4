// The drawn field lines: resampling, one animated line object per field line under
// "FieldLineManager", and their removal by the scene clear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/DisplayMolecule.hpp"
#include "app/scenes/SceneFixture.hpp"
#include "surfaces/FieldLineModel.hpp"
#include "surfaces/FieldLineStyle.hpp"
#include "surfaces/ReadJson.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using Molecule::Model::MoleculeModel;
using Molecule::View::FieldLineStyle;

// Follows field lines from raw points to the line objects in the scene. Resample is tested alone
// first, and a display test then uses it to compute the positions it expects. The display tests
// fill MoleculeModel::FieldLineList and set fieldLineFileExists, call DisplayFieldLine, and mostly
// inspect the children of "FieldLineManager". The flag must be true before that call, or no line
// is built. Removal is checked after a harness step, because the objects need not be gone when the
// clearing call returns.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(FieldLineResample, EmitsTwoPointsPerUnitOnceMoreThanOneUnitWasWalked) {
    struct Case {
        float spacing;
        std::vector<Vector3> expected;
    };
    // The number of new points is twice the walked length, rounded down. A length of 1.3 gives
    // 2.6, so 2 points 0.65 apart; 1.8 gives 3.6, so 3 points 0.6 apart. A length of 0.6 never
    // passes one unit, and only the first point remains.
    const Case cases[] = {
        {0.6f, {{0, 0, 0}}},
        {1.3f, {{0, 0, 0}, {0.65f, 0, 0}, {1.3f, 0, 0}}},
        {1.8f, {{0, 0, 0}, {0.6f, 0, 0}, {1.2f, 0, 0}, {1.8f, 0, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<Vector3> points = FieldLineStyle::Resample({{0, 0, 0}, {c.spacing, 0, 0}});
        // Stops the test on a wrong size, since the loop below indexes the expected points by the
        // same counter.
        ASSERT_EQ(points.size(), c.expected.size()) << c.spacing;
        for (std::size_t i = 0; i < points.size(); ++i) ExpectNear(points[i], c.expected[i]);
    }
    EXPECT_TRUE(FieldLineStyle::Resample({}).empty());
}

TEST(FieldLineResample, PointsGoOnTheChordFromTheLastEmittedPoint) {
    // Steps of 0.4 around a corner: after three steps 1.2 was walked, two points on the chord
    // from the first point to the fourth; the walk then starts again from there.
    const std::vector<Vector3> line = {{0, 0, 0}, {0.4f, 0, 0}, {0.8f, 0, 0}, {0.8f, 0.4f, 0},
                                       {0.8f, 0.8f, 0}, {0.8f, 1.2f, 0}, {0.8f, 1.6f, 0}};
    std::vector<Vector3> points = FieldLineStyle::Resample(line);
    // The start point plus two for each 1.2 walked. The first chord runs from (0, 0) to (0.8,
    // 0.4), and its midpoint (0.4, 0.2) lies off the input line: corners are cut. The second runs
    // from (0.8, 0.4) to (0.8, 1.6) and has its midpoint at y = 1.0.
    ASSERT_EQ(points.size(), 5u);
    ExpectNear(points[0], {0, 0, 0});
    ExpectNear(points[1], {0.4f, 0.2f, 0});
    ExpectNear(points[2], {0.8f, 0.4f, 0});
    ExpectNear(points[3], {0.8f, 1.0f, 0});
    ExpectNear(points[4], {0.8f, 1.6f, 0});
}

// Gives each test a fresh engine and a small representation scene that contains the field line
// manager. The model's statics are reset on both sides of a test.
class FieldLineDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>();
        // Has to come before the scene is built, so that the scene starts from an empty model.
        MoleculeModel::Reset();
        Molecule::View::BuildRepresentationFixture();
        harness->Step(3);
    }
    void TearDown() override {
        // The engine and its objects go first, while the model data they may refer to is still in
        // place.
        harness.reset();
        MoleculeModel::Reset();
    }

    // Needs the manager object to be in the scene, as its children are read without a check. The
    // test that removes the manager looks for a line by name instead.
    static std::vector<GameObject*> DrawnLines() {
        std::vector<GameObject*> lines;
        GameObject* manager = GameObject::Find("FieldLineManager");
        for (engine::Transform* child : manager->transform()->children()) lines.push_back(child->gameObject());
        return lines;
    }

    std::unique_ptr<engine::TestHarness> harness;
    // Captures from the construction of the fixture, so messages logged during SetUp are included.
    engine::LogCapture log;
};

TEST_F(FieldLineDisplayTest, NothingIsDrawnWhileNoFieldLineFileIsLoaded) {
    MoleculeModel::FieldLineList = {{{0, 0, 0}, {3, 0, 0}}};
    // The list above holds a drawable line, so only this flag can keep it from being drawn.
    MoleculeModel::fieldLineFileExists = false;
    Molecule::View::DisplayMolecule::DisplayFieldLine();
    EXPECT_TRUE(DrawnLines().empty());
    // As the capture began before SetUp, this asks for silence from the scene's construction as
    // well as from the display call.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(FieldLineDisplayTest, OneAnimatedLineObjectPerFieldLineUnderTheManager) {
    // A file read through the reader, as the loader stores it.
    auto lines = ParseData::ParsePDB::ReadJson().ReadFile(
        R"({"lines": [[0, 0, 0, -2, 0, 0, -2, 3, 1], [1, 1, 1, 1, 1, 1.4], []]})", {0, 0, 0});
    // The reader takes flat x, y, z triples and flips the sign of x: the -2 in the input becomes 2
    // in the scene.
    ASSERT_TRUE(lines);
    MoleculeModel::FieldLineList = *lines;
    MoleculeModel::fieldLineFileExists = true;
    // Moves the engine's clock past 0, so that the later comparison of _timeOff with the current
    // time is not merely 0 against 0.
    harness->Step(2);
    // Drops earlier messages, so the entry looked for next must come from this display call.
    log.Clear();

    Molecule::View::DisplayMolecule::DisplayFieldLine();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Entering :: DisplayFieldLine"));
    std::vector<GameObject*> drawn = DrawnLines();
    // The empty third line gets its object too, which keeps the object numbers equal to the
    // indices in the list.
    ASSERT_EQ(drawn.size(), 3u);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i]->name(), "FieldLineF" + std::to_string(i));
        EXPECT_EQ(drawn[i]->tag(), "FieldLineManager");
        auto* renderer = drawn[i]->GetComponent<engine::LineRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_TRUE(renderer->useWorldSpace());
        EXPECT_EQ(renderer->startColor(), engine::Color::white());
        EXPECT_EQ(renderer->endColor(), engine::Color::white());
        EXPECT_FLOAT_EQ(renderer->startWidth(), 0.2f);
        EXPECT_FLOAT_EQ(renderer->endWidth(), 0.2f);
        const engine::Material* material = renderer->sharedMaterial().get();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->shader(), engine::Shader::Find("Custom/FieldLineCg"));
        EXPECT_EQ(material->GetColor("_Color"), engine::Color::white());
        // Holds the time at which the line was drawn. It still equals the current time because no
        // step runs between the display call and this check.
        EXPECT_FLOAT_EQ(material->GetFloat("_timeOff"), engine::Time::time());
        EXPECT_GE(material->GetFloat("_Unsynchronize"), 0.0f);
        EXPECT_LE(material->GetFloat("_Unsynchronize"), 10.0f);
    }
    EXPECT_GT(engine::Time::time(), 0.0f);

    // First line: scene points (0,0,0), (2,0,0), (2,3,1) resampled to 1 + 4 + 6 points.
    auto* first = drawn[0]->GetComponent<engine::LineRenderer>();
    std::vector<Vector3> expected = FieldLineStyle::Resample(MoleculeModel::FieldLineList[0]);
    // The first segment is 2 long and adds 4 points. The second is the square root of 10, about
    // 3.16, and adds 6. With the start point that makes 11.
    ASSERT_EQ(expected.size(), 11u);
    ASSERT_EQ(first->positionCount(), 11);
    for (int e = 0; e < 11; ++e) ExpectNear(first->GetPosition(e), expected[e]);
    const engine::Material* material = first->sharedMaterial().get();
    const engine::Vector4 min = material->GetVector("_MinPosLookup");
    const engine::Vector4 extent = material->GetVector("_WidthPosLookup");
    ExpectNear(Vector3(min), {0, 0, 0});
    // The extent is the maximum minus the minimum on each axis, not the maximum itself; the two
    // agree here because the minimum is 0.
    ExpectNear(Vector3(extent), {2, 3, 1});
    EXPECT_EQ(min.w, 0.0f);
    EXPECT_EQ(extent.w, 0.0f);
    auto lookup = std::dynamic_pointer_cast<engine::Texture2D>(material->GetTexture("_PosLookup"));
    ASSERT_NE(lookup, nullptr);
    // One texel per resampled point, in a single row.
    EXPECT_EQ(lookup->width(), 11);
    EXPECT_EQ(lookup->height(), 1);
    EXPECT_FALSE(lookup->mipmaps());
    EXPECT_EQ(lookup->filterMode, engine::FilterMode::Point);
    EXPECT_EQ(lookup->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_EQ(lookup->GetPixel32(0, 0), (engine::Color32{0, 0, 0, 255}));
    // Each colour channel is (position - minimum) / extent on its axis, scaled to 255. Point 4 is
    // (2, 0, 0), so x is full and the others are 0; point 10 is (2, 3, 1), the maximum on all
    // three axes.
    EXPECT_EQ(lookup->GetPixel32(4, 0), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(lookup->GetPixel32(10, 0), (engine::Color32{255, 255, 255, 255}));

    // Second line: one point left after resampling, no extent on any axis: the lookup holds 0.
    auto* second = drawn[1]->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(second->positionCount(), 1);
    auto single = std::dynamic_pointer_cast<engine::Texture2D>(second->sharedMaterial()->GetTexture("_PosLookup"));
    ASSERT_NE(single, nullptr);
    // With an extent of 0 the division above would have no value, so the expected texel is plain
    // black.
    EXPECT_EQ(single->GetPixel32(0, 0), (engine::Color32{0, 0, 0, 255}));

    // Third line: no points, nothing drawn.
    EXPECT_EQ(drawn[2]->GetComponent<engine::LineRenderer>()->positionCount(), 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    harness->Step();
}

TEST_F(FieldLineDisplayTest, TheSceneClearRemovesTheDrawnLinesAndKeepsTheManager) {
    MoleculeModel::FieldLineList = {{{0, 0, 0}, {3, 0, 0}}, {{0, 1, 0}, {0, 4, 0}}};
    MoleculeModel::fieldLineFileExists = true;
    Molecule::View::DisplayMolecule::DisplayFieldLine();
    ASSERT_EQ(DrawnLines().size(), 2u);
    // An object outside the manager, to show that the clear removes only what belongs to the field
    // lines.
    GameObject* other = GameObject::Create("Unrelated");

    Molecule::View::DisplayMolecule::DestroyFieldLine();
    // The flag drops within the call itself, before any step; the objects are checked after one.
    EXPECT_FALSE(MoleculeModel::fieldLineFileExists);
    harness->Step();
    EXPECT_TRUE(DrawnLines().empty());
    EXPECT_EQ(GameObject::Find("FieldLineF0"), nullptr);
    GameObject* manager = GameObject::Find("FieldLineManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->GetComponent<FieldLineModel>(), nullptr);
    EXPECT_EQ(GameObject::Find("Unrelated"), other);

    // Once cleared, a display draws nothing until lines are loaded again; a second clear is harmless.
    Molecule::View::DisplayMolecule::DisplayFieldLine();
    manager->GetComponent<FieldLineModel>()->killCurrentEffects();
    harness->Step();
    EXPECT_TRUE(DrawnLines().empty());
}

TEST_F(FieldLineDisplayTest, WithoutTheManagerObjectNothingIsBuiltAndTheLogSaysSo) {
    // Removes the manager at once, so the display call below already fails to find it without a
    // step in between.
    GameObject::DestroyImmediate(GameObject::Find("FieldLineManager"));
    MoleculeModel::FieldLineList = {{{0, 0, 0}, {3, 0, 0}}};
    MoleculeModel::fieldLineFileExists = true;
    Molecule::View::DisplayMolecule::DisplayFieldLine();
    EXPECT_EQ(GameObject::Find("FieldLineF0"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FieldLineManager"));
}

}  // namespace
