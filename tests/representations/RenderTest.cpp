// Headless renders: a tube between two atoms in their two colours, and 6LU7 as spheres with
// tube bonds in element colours, in a few draw calls.
#include "RepresentationFixture.hpp"
#include "support/RenderFixture.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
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
