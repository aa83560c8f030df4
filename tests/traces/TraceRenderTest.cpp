// Headless renders of the traces as shader-drawn balls joined by sticks: the C-alpha trace of 6VXX
// in its three chain colours and the B-factor trace of 6LU7 from blue (low) to red (high). The
// images go to BRIMVALE_TEST_OUTPUT_DIR as traces_*.png.
#include "impostors/ImpostorFixture.hpp"
#include "support/RenderFixture.hpp"

#include "cartoon/AlphaChainSmoother.hpp"
#include "cartoon/BFactorRep.hpp"
#include "cartoon/GenInterpolationPoint.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "model/ControlMolecule.hpp"
#include "model/ModelFixture.hpp"
#include "representations/DisplayMolecule.hpp"

using namespace impostor_test;
using engine::Color;

namespace {

class TraceRenderTest : public test_support::RenderFixture<ImpostorTest> {
protected:
    TraceRenderTest() {
        width = 480;
        height = 360;
    }
    void SetUp() override {
        test_support::RenderFixture<ImpostorTest>::SetUp();
        GenInterpolationPoint::Reset();
        GenInterpolationPoint_BF::Reset();
        BFactorRep::Reset();
        UI::GUIDisplay::pdbID = "trace";
    }
    void TearDown() override {
        test_support::RenderFixture<ImpostorTest>::TearDown();
        GenInterpolationPoint::Reset();
        GenInterpolationPoint_BF::Reset();
        BFactorRep::Reset();
    }

    static void Load(const std::string& entry) {
        const std::string text = model_test::ReadFile(model_test::EntryPath(entry));
        ASSERT_FALSE(text.empty()) << entry;
        ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(text, entry), "");
    }

    // The trace as the desktop menu shows it: balls on the trace points, sticks between them.
    void ShowTrace() {
        UIData::secondarystruct = true;
        UIData::atomtype = AtomType::tarnel;
        UIData::bondtype = BondType::velloq;
        UIData::isSphereToCube = true;
        Molecule::View::DisplayMolecule::SphereToCube();
        harness->Step(2);
        ASSERT_EQ(Sticks().size(), MoleculeModel::bondCAList.size());
    }
};

struct Tally {
    int lit = 0, red = 0, green = 0, blue = 0, purple = 0;
};

Tally Count(const std::shared_ptr<engine::Texture2D>& image) {
    Tally t;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            const Color c = image->GetPixel(x, y);
            if (c.r + c.g + c.b < 0.1f) continue;
            ++t.lit;
            if (c.r > 2.0f * c.g && c.r > 2.0f * c.b) ++t.red;
            else if (c.g > 2.0f * c.r && c.g > 2.0f * c.b) ++t.green;
            else if (c.b > 2.0f * c.r && c.b > 2.0f * c.g) ++t.blue;
            else if (c.r > 2.0f * c.g && c.b > 2.0f * c.g) ++t.purple;
        }
    return t;
}

}  // namespace

TEST_F(TraceRenderTest, CAlphaTraceOfTheSpikeTrimerShowsItsThreeChains) {
    Load("6vxx.pdb");
    ASSERT_EQ(AlphaChainSmoother::ReSpline(), "");
    UI::GUIMoleculeController::globalRadius = 0.5f;
    // From the side, the trimer's long axis upright.
    fixture.camera->transform()->SetPosition({-210.0f, 0.0f, 0.0f});
    fixture.camera->transform()->LookAt(engine::Vector3(0.0f));
    ShowTrace();
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "traces_6vxx_calpha_by_chain");
    const Tally t = Count(image);
    // Chains A, B and C in red, green and blue, each a good share of the picture.
    EXPECT_GT(t.lit, image->width() * image->height() / 20);
    EXPECT_GT(t.red, t.lit / 10);
    EXPECT_GT(t.green, t.lit / 10);
    EXPECT_GT(t.blue, t.lit / 10);
}

TEST_F(TraceRenderTest, BFactorTraceOfTheMainProteaseRunsFromBlueToRed) {
    Load("6lu7.pdb");
    ASSERT_EQ(BFactorRep::CreateBFRep(), "");
    UI::GUIMoleculeController::globalRadius = 0.3f;
    fixture.camera->transform()->SetPosition({0.0f, 0.0f, -75.0f});
    ShowTrace();
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "traces_6lu7_bfactor");
    const Tally t = Count(image);
    EXPECT_GT(t.lit, image->width() * image->height() / 20);
    // Mostly low classes (blue to purple), a few hot loops in red.
    EXPECT_GT(t.blue + t.purple, t.lit / 4);
    EXPECT_GT(t.red, 50);
    EXPECT_EQ(t.green, 0);
}
