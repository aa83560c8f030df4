// The density surface of 1UBQ on the screen, lit by the "kelvo1" lit sphere of "Mat Cap Cut".
#include "render/RenderFixture.hpp"

#include <algorithm>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "model/ControlMolecule.hpp"
#include "surfaces/MoleculeFixture.hpp"

namespace {

using engine::Vector3;
using Molecule::Model::MoleculeModel;

// Fixture for one picture of 480 by 360 pixels. The molecule and density are static state, so
// TearDown clears them before the base fixture ends.
class SurfaceRenderTest : public rendertest::RenderTest {
protected:
    int width() const override { return 480; }
    int height() const override { return 360; }
    void TearDown() override {
        surfacetest::ResetSurfaceState();
        rendertest::RenderTest::TearDown();
    }
};

TEST_F(SurfaceRenderTest, TheSurfaceOf1UBQIsDrawnShadedByTheLitSphere) {
    engine::Log::SetEcho(false);
    surfacetest::ResetSurfaceState();
    Molecule::Model::AtomModel::InitAtomic();
    const std::string path = std::string(BRIMVALE_PDB_DIR) + "/1ubq.pdb";
    const auto text = engine::Files::ReadAllText(path);
    ASSERT_TRUE(text.has_value());
    // Each stage reports success with an empty string, and the assertion ends the test there, so
    // later stages do not run on missing data.
    ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, path), "");
    engine::GameObject::Create("SurfaceManager");
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(PDBtoDEN::DEFAULT_RESOLUTION, true), "");
    PDBtoDEN::ProSurface(0.5f);
    // Exactly one object may carry the tag, so the whole surface has to be in a single piece.
    ASSERT_EQ(engine::GameObject::FindGameObjectsWithTag("SurfaceManager").size(), 1u);

    // The middle of the molecule's bounding box, used to centre the view on the atoms.
    const Vector3 centre = (MoleculeModel::MinValue + MoleculeModel::MaxValue) * 0.5f;
    engine::Camera* camera = MakeCamera(0.0f, engine::Color(0.05f, 0.05f, 0.08f, 1.0f));
    camera->transform()->SetPosition(centre + Vector3(0.0f, 0.0f, -42.0f));
    auto image = Frame();
    Save(image, "surface_1ubq_matcap");

    int covered = 0, darkest = 255, brightest = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            const engine::Color32 c = image->GetPixel32(x, y);
            const int value = std::max({c.r, c.g, c.b});
            // The clear colour reaches only about 20 of 255, so it falls below this limit.
            if (value < 40) continue;  // background
            ++covered;
            darkest = std::min(darkest, value);
            brightest = std::max(brightest, value);
        }
    const int pixels = image->width() * image->height();
    // The surface must cover more than 21600 and fewer than 129600 of the 172800 pixels.
    EXPECT_GT(covered, pixels / 8);
    EXPECT_LT(covered, pixels * 3 / 4);
    // Lit-sphere shading: bright where the surface faces the viewer, darker toward its rim.
    EXPECT_GT(brightest, 180);
    // A surface drawn in one flat colour would give a difference of 0.
    EXPECT_GT(brightest - darkest, 80);
}

}  // namespace
