// Headless renders: a tube between two atoms in their two colours, 6LU7 as spheres with tube
// bonds in element colours, in a few draw calls, and the outline and depth of the spheres.
#include "RepresentationFixture.hpp"
#include "support/RenderFixture.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/ControlMolecule.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/bonds/Tuberenderer2.hpp"

using namespace repr_test;
using engine::Color;
using Molecule::View::DisplayMolecule;
using AtomType = UIData::AtomType;
using BondType = UIData::BondType;

namespace {

class RepresentationRenderTest : public test_support::RenderFixture<RepresentationTest> {
protected:
    // Ball and stick through the switchboard, then frames until the tubes are built.
    void ShowBallsAndSticks() {
        UIData::atomtype = AtomType::sphere;
        UIData::bondtype = BondType::tubestick;
        UIData::isCubeToSphere = true;
        DisplayMolecule::CubeToSphere();
        ASSERT_TRUE(harness->StepUntil([] {
            for (auto* tube : engine::GameObject::FindObjectsOfType<Molecule::View::Tuberenderer2>())
                if (!tube->oneloop) return false;
            return true;
        }, 60));
    }
};

class LargeRepresentationRenderTest : public RepresentationRenderTest {
protected:
    void SetUp() override {
        width = 320;
        height = 240;
        RepresentationRenderTest::SetUp();
    }
};

// Which of the three main element colours a lit pixel shows, by its strongest channel.
enum class Hue { None, Carbon, Oxygen, Nitrogen };

Hue HueOf(const Color& c) {
    if (c.r + c.g + c.b < 0.15f) return Hue::None;
    if (c.r > c.g * 1.4f && c.r > c.b * 1.4f) return Hue::Oxygen;
    if (c.b > c.r * 1.3f && c.b > c.g * 1.05f) return Hue::Nitrogen;
    if (c.g > c.r * 1.4f && c.g > c.b * 1.05f) return Hue::Carbon;
    return Hue::None;
}

}  // namespace

TEST_F(RepresentationRenderTest, ATubeShowsEachAtomsColourOnItsHalf) {
    LoadAtoms({{"C", {-1.5f, 0, 0}, "CA"}, {"O", {1.5f, 0, 0}, "O"}});
    MoleculeModel::bondEPList = {{0, 1}};
    UI::GUIMoleculeController::globalRadius = 0.05f;
    fixture.camera->transform()->SetPosition({0, 0, -4});
    ShowBallsAndSticks();
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "representations_tube");

    // The first atom is at -x, the left of the picture, seen from -z.
    Hue left = HueOf(image->GetPixel(width / 2 - 25, height / 2));
    Hue right = HueOf(image->GetPixel(width / 2 + 25, height / 2));
    EXPECT_EQ(left, Hue::Carbon);
    EXPECT_EQ(right, Hue::Oxygen);
    EXPECT_EQ(HueOf(image->GetPixel(width / 2, height / 2 + 20)), Hue::None);
}

TEST_F(LargeRepresentationRenderTest, MainProteaseAsBallsAndSticksInElementColoursInAFewDrawCalls) {
    std::ifstream file(std::string(BRIMVALE_PDB_DIR) + "/6lu7.pdb");
    ASSERT_TRUE(file) << "6lu7.pdb";
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(text.str(), "6lu7.pdb"), "");
    MoleculeModel::bondEPList = Molecule::Control::ControlMolecule::CreateBondsEPList(MoleculeModel::atomsLocationlist,
                                                                                      MoleculeModel::atomsTypelist);
    ASSERT_GT(MoleculeModel::bondEPList.size(), 2000u);
    UI::GUIMoleculeController::globalRadius = 0.5f;
    fixture.camera->transform()->SetPosition({0, 0, -85});
    ShowBallsAndSticks();
    ASSERT_EQ(engine::GameObject::FindGameObjectsWithTag("Club").size(), MoleculeModel::bondEPList.size());

    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "representations_6lu7_balls_and_sticks");
    int carbon = 0, oxygen = 0, nitrogen = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) switch (HueOf(image->GetPixel(x, y))) {
                case Hue::Carbon: ++carbon; break;
                case Hue::Oxygen: ++oxygen; break;
                case Hue::Nitrogen: ++nitrogen; break;
                case Hue::None: break;
            }
    EXPECT_GT(carbon, 2000);
    EXPECT_GT(oxygen, 300);
    EXPECT_GT(nitrogen, 200);
    EXPECT_GT(carbon, oxygen);

    const engine::RenderStats& stats = engine::Graphics::stats();
    EXPECT_GE(stats.instances, static_cast<int>(MoleculeModel::atoms.size()));
    EXPECT_LE(stats.drawCalls, 8) << "instances " << stats.instances;
}

namespace {

struct PixelBox {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int count = 0;
};

PixelBox LitPixels(const engine::Texture2D& image) {
    PixelBox box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Color c = image.GetPixel(x, y);
            if (c.r + c.g + c.b < 0.15f) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            ++box.count;
        }
    return box;
}

}  // namespace

// The spheres are ray-cast on quads: each must cover what a finely meshed sphere of the same
// place and size covers, off the view's axis too (where perspective stretches the outline), and
// two that overlap must cut each other where their surfaces meet.
TEST_F(LargeRepresentationRenderTest, AtomSpheresCoverTheOutlineOfAMeshSphereAndCutEachOtherAtTheirDepth) {
    LoadAtoms({{"C", {-0.3f, 0, 0}, "CA"}, {"O", {0.3f, 0, 0}, "O"}});
    UI::GUIMoleculeController::globalRadius = 1.0f;
    fixture.camera->transform()->SetPosition({0, 0, -4});
    ShowBallsAndSticks();
    ASSERT_EQ(MoleculeModel::atoms.size(), 2u);
    engine::GameObject* left = MoleculeModel::atoms[0].get();
    engine::GameObject* right = MoleculeModel::atoms[1].get();
    EXPECT_EQ(left->GetComponent<engine::MeshFilter>()->sharedMesh()->triangleCount(), 2);

    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "representations_sphere_cut");
    const float radius = 0.5f * left->transform()->lossyScale().x;
    ASSERT_GT(radius + 0.5f * right->transform()->lossyScale().x, 0.7f) << "the two spheres overlap";
    ASSERT_LT(radius, 1.2f);
    // Each atom's centre shows its own sphere: its front is nearer there than the other's.
    for (engine::GameObject* atom : {left, right}) {
        const engine::Vector3 centre = fixture.camera->WorldToScreenPoint(
            atom->transform()->position());
        EXPECT_EQ(HueOf(image->GetPixel(static_cast<int>(centre.x), static_cast<int>(centre.y))),
                  atom == left ? Hue::Carbon : Hue::Oxygen);
    }

    // One sphere moved towards the corner of the view, beside a meshed sphere in its place.
    right->SetActive(false);
    left->transform()->SetPosition({1.9f, 1.2f, 1.0f});
    const PixelBox impostor = LitPixels(*Frame());
    left->SetActive(false);
    engine::GameObject* mesh = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
    mesh->transform()->SetPosition({1.9f, 1.2f, 1.0f});
    mesh->transform()->SetLocalScale(engine::Vector3(2.0f * radius));
    mesh->GetComponent<engine::MeshRenderer>()->material()->SetShader(engine::Shader::Find("Standard (Specular setup)"));
    auto meshImage = Frame();
    const PixelBox meshed = LitPixels(*meshImage);
    Save(meshImage, "representations_sphere_mesh_reference");
    ASSERT_GT(meshed.count, 200);
    EXPECT_NEAR(impostor.left, meshed.left, 2);
    EXPECT_NEAR(impostor.right, meshed.right, 2);
    EXPECT_NEAR(impostor.top, meshed.top, 2);
    EXPECT_NEAR(impostor.bottom, meshed.bottom, 2);
    EXPECT_NEAR(impostor.count, meshed.count, meshed.count * 0.05);
}
