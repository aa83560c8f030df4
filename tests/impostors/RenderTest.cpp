// Headless renders of the shader-drawn balls and sticks: two balls that cut each other along
// their circle of intersection, a stick in its two atoms' colours between two balls, and 6LU7
// as balls and sticks in a few draw calls. The images go to BRIMVALE_TEST_OUTPUT_DIR as
// impostors_*.png.
#include "ImpostorFixture.hpp"
#include "support/RenderFixture.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "model/ControlMolecule.hpp"
#include "representations/DisplayMolecule.hpp"

using namespace impostor_test;
using engine::Color;
using engine::Vector3;

namespace {

class ImpostorRenderTest : public test_support::RenderFixture<ImpostorTest> {
protected:
    ImpostorRenderTest() {
        width = 200;
        height = 150;
    }

    // The pixel where a world point shows.
    Color At(const std::shared_ptr<engine::Texture2D>& image, const Vector3& world) {
        Vector3 screen = fixture.camera->WorldToScreenPoint(world);
        return image->GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    // A red ball at the first point and a blue ball at the second, of radius r, drawn by the
    // ball shader as the tarnel manager would.
    void TwoBalls(const Vector3& a, const Vector3& b, float r) {
        repr_test::LoadAtoms({{"O", a, "O"}, {"N", b, "N"}});
        MoleculeModel::atomsColorList = {Color::red(), Color::blue()};
        UI::GUIMoleculeController::globalRadius = r / 1.52f;
        MoleculeModel::atomsLocalScaleList = {100.0f, 100.0f * 1.52f / 1.55f};
        BuildBalls({});
    }
};

bool Reddish(const Color& c) { return c.r > 0.12f && c.r > 3.0f * c.b && c.g < 0.5f * c.r; }
bool Bluish(const Color& c) { return c.b > 0.12f && c.b > 3.0f * c.r; }
bool Dark(const Color& c) { return c.r + c.g + c.b < 0.05f; }

std::string Describe(const Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace

TEST_F(ImpostorRenderTest, TwoIntersectingBallsMeetAlongTheirCircleOfIntersection) {
    fixture.camera->transform()->SetPosition({0.0f, 0.0f, -8.0f});
    fixture.camera->orthographic = true;
    fixture.camera->orthographicSize = 2.0f;
    // Unit balls 1.2 apart cut each other in the plane x = 0, along a circle of radius 0.8.
    repr_test::LoadAtoms({{"O", {-0.6f, 0.0f, 0.0f}, "O"}, {"O", {0.6f, 0.0f, 0.0f}, "O"}});
    UI::GUIMoleculeController::globalRadius = 1.0f / 1.52f;
    UIData::atomtype = AtomType::tarnel;
    UIData::bondtype = BondType::nobond;
    Molecule::View::DisplayAtom::AtomCubeStyle().DisplayAtoms(AtomType::tarnel, false);
    MoleculeModel::atomsColorList = {Color::red(), Color::blue()};
    BallUpdate::resetColors = true;
    harness->Step(1);
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "impostors_two_balls");

    // Each ball hides the other on its own side of the circle, at every height within it.
    for (float y : {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}) {
        SCOPED_TRACE(y);
        Color left = At(image, {-0.06f, y, 0.0f});
        Color right = At(image, {0.06f, y, 0.0f});
        EXPECT_TRUE(Reddish(left)) << Describe(left);
        EXPECT_TRUE(Bluish(right)) << Describe(right);
    }
    // Above the circle the two outlines leave a notch; the balls' boxes draw nothing there.
    EXPECT_TRUE(Dark(At(image, {0.0f, 0.9f, 0.0f}))) << Describe(At(image, {0.0f, 0.9f, 0.0f}));
    EXPECT_TRUE(Reddish(At(image, {-0.5f, 0.85f, 0.0f})));
    EXPECT_TRUE(Bluish(At(image, {0.5f, 0.85f, 0.0f})));
    EXPECT_TRUE(Dark(At(image, {-1.5f, 0.9f, 0.0f})));
    EXPECT_LE(engine::Graphics::stats().drawCalls, 1);
}

TEST_F(ImpostorRenderTest, AStickJoinsTwoBallsInTheirTwoColours) {
    fixture.camera->transform()->SetPosition({0.0f, 0.0f, -6.0f});
    UI::GUIMoleculeController::globalRadius = 0.35f;
    BuildBallsAndBonds({{"C", {-1.5f, 0.0f, 0.0f}, "CA"}, {"O", {1.5f, 0.0f, 0.0f}, "O"}}, {{0, 1}});
    MoleculeModel::atomsColorList = {Color::red(), Color::blue()};
    BallUpdate::resetColors = true;
    harness->Step(2);
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "impostors_stick");

    EXPECT_TRUE(Reddish(At(image, {-1.5f, 0.0f, 0.0f})));
    EXPECT_TRUE(Bluish(At(image, {1.5f, 0.0f, 0.0f})));
    for (float x : {-0.9f, -0.3f}) EXPECT_TRUE(Reddish(At(image, {x, 0.0f, 0.0f}))) << x;
    for (float x : {0.3f, 0.9f}) EXPECT_TRUE(Bluish(At(image, {x, 0.0f, 0.0f}))) << x;
    // Thinner than the balls: above the stick's middle there is nothing, above a ball there is.
    EXPECT_TRUE(Dark(At(image, {0.0f, 0.4f, 0.0f})));
    EXPECT_TRUE(Reddish(At(image, {-1.5f, 0.4f, 0.0f})));
    // One draw for the balls, one for the stick.
    EXPECT_LE(engine::Graphics::stats().drawCalls, 2);
}

TEST_F(ImpostorRenderTest, AnEllipsoidTakesItsProportionsFromItsEquationAndItsObjectsScale) {
    fixture.camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    fixture.camera->orthographic = true;
    fixture.camera->orthographicSize = 3.0f;
    engine::GameObject* cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    engine::Material* material = MaterialOf(cube);
    material->SetShader(engine::Shader::Find("Zorvex/Ball Tarnels OpenGL"));
    material->SetColor("_Color", Color::red());
    material->SetFloat("_Rayon", 1.0f);
    material->SetTexture("_MatCap", engine::TextureLibrary::LoadTexture("lit_spheres/divers/kelvo05"));
    // The base ellipsoids' equation: semi-axes (0.71, 0.35, 1) x radius, then stretched by the scale.
    material->SetVector("_Equation", engine::Vector4(0.2f, 0.8f, 0.1f, 1.0f));
    cube->transform()->SetLocalScale({3.0f, 1.5f, 4.0f});
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "impostors_ellipsoid");
    const float a = 3.0f * std::sqrt(0.5f), b = 1.5f * std::sqrt(0.125f);  // 2.12 and 0.53
    EXPECT_TRUE(Reddish(At(image, {0.9f * a, 0.0f, 0.0f})));
    EXPECT_TRUE(Reddish(At(image, {-0.9f * a, 0.0f, 0.0f})));
    EXPECT_TRUE(Reddish(At(image, {0.0f, 0.8f * b, 0.0f})));
    EXPECT_TRUE(Dark(At(image, {1.1f * a, 0.0f, 0.0f})));
    EXPECT_TRUE(Dark(At(image, {0.0f, 1.25f * b, 0.0f})));
}

TEST_F(ImpostorRenderTest, MainProteaseAsBallsAndSticksLooksLikeAMoleculeInAFewDrawCalls) {
    width = 320;
    height = 240;
    engine::Window::Close();
    engine::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.visible = false;
    ASSERT_NE(engine::Window::Open(settings), nullptr);

    std::ifstream file(std::string(BRIMVALE_PDB_DIR) + "/6lu7.pdb");
    ASSERT_TRUE(file) << "6lu7.pdb";
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(text.str(), "6lu7.pdb"), "");
    MoleculeModel::bondEPList = Molecule::Control::ControlMolecule::CreateBondsEPList(MoleculeModel::atomsLocationlist,
                                                                                      MoleculeModel::atomsTypelist);
    ASSERT_GT(MoleculeModel::bondEPList.size(), 2000u);
    UI::GUIMoleculeController::globalRadius = 0.3f;
    fixture.camera->transform()->SetPosition({0.0f, 0.0f, -70.0f});
    UIData::atomtype = AtomType::tarnel;
    UIData::bondtype = BondType::velloq;
    UIData::isSphereToCube = true;
    Molecule::View::DisplayMolecule::SphereToCube();
    harness->Step(2);
    ASSERT_EQ(Sticks().size(), MoleculeModel::bondEPList.size());

    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "impostors_6lu7_balls_and_sticks");
    int carbon = 0, oxygen = 0, nitrogen = 0, lit = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            Color c = image->GetPixel(x, y);
            if (c.r + c.g + c.b < 0.1f) continue;
            ++lit;
            if (c.r > c.g * 1.4f && c.r > c.b * 1.4f) ++oxygen;
            else if (c.b > c.r * 1.3f && c.b > c.g * 1.05f) ++nitrogen;
            else if (c.g > c.r * 1.4f && c.g > c.b * 1.05f) ++carbon;
        }
    EXPECT_GT(lit, image->width() * image->height() / 8);
    EXPECT_GT(carbon, 2000);
    EXPECT_GT(oxygen, 300);
    EXPECT_GT(nitrogen, 200);
    EXPECT_GT(carbon, oxygen);
    const engine::RenderStats& stats = engine::Graphics::stats();
    EXPECT_GE(stats.instances, static_cast<int>(MoleculeModel::atoms.size() + MoleculeModel::bondEPList.size()));
    EXPECT_LE(stats.drawCalls, 6) << "instances " << stats.instances;
}
