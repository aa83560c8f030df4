// On the screen: the real OBJ surface of 1UBQ as read, and the density surface of 6LU7 coloured
// by chain and by the Kyte-Doolittle scale.
#include "render/RenderFixture.hpp"

#include <algorithm>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "model/ControlMolecule.hpp"
#include "surfaces/MoleculeFixture.hpp"
#include "surfaces/OBJ.hpp"
#include "surfaces/SurfaceManager.hpp"

namespace {

using engine::Vector3;
using Molecule::Model::MoleculeModel;

// Fixture for the two screen tests. It fixes the frame at 480 by 360, which is 172800 pixels, and
// the coverage limits below are fractions of that count.
class SurfaceColoringRenderTest : public rendertest::RenderTest {
protected:
    int width() const override { return 480; }
    int height() const override { return 360; }
    // The colouring flags and surface state are static and would reach the next test, so they are
    // cleared before the base fixture shuts down.
    void TearDown() override {
        UI::UIData::Reset();
        surfacetest::ResetSurfaceState();
        rendertest::RenderTest::TearDown();
    }

    // The extremes start reversed so that the first counted pixel replaces both. With nothing
    // counted, brightest minus darkest is -255 and the contrast check fails.
    struct Pixels {
        int covered = 0, reddish = 0, bluish = 0, brightest = 0, darkest = 255;
    };
    static Pixels Count(const engine::Texture2D& image) {
        Pixels p;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const engine::Color32 c = image.GetPixel32(x, y);
                const int value = std::max({c.r, c.g, c.b});
                // The clear colour's strongest channel is 0.08, about 20 of 255, so 40 separates
                // it from the surface. Surface pixels darker than 40 are left out too.
                if (value < 40) continue;  // background
                ++p.covered;
                p.brightest = std::max(p.brightest, value);
                p.darkest = std::min(p.darkest, value);
                // The margin of 30 keeps greys and pale tints out of both counts: (200, 150, 160)
                // is reddish, (180, 150, 160) is not.
                p.reddish += c.r > c.b + 30;
                p.bluish += c.b > c.r + 30;
            }
        return p;
    }
};

TEST_F(SurfaceColoringRenderTest, TheRealObjSurfaceIsDrawnShaded) {
    engine::Log::SetEcho(false);
    surfacetest::ResetSurfaceState();
    engine::GameObject::Create("SurfaceManager");
    OBJ reader{std::filesystem::path(std::string(BRIMVALE_PDB_DIR) + "/../obj/1ubq_surface.obj")};
    ASSERT_EQ(reader.Load(), "");
    ASSERT_EQ(reader.built().size(), 1u);
    const engine::Mesh& mesh = *reader.built()[0]->GetComponent<engine::MeshFilter>()->sharedMesh();
    const Vector3 centre = mesh.boundsCenter();
    engine::Camera* camera = MakeCamera(0.0f, engine::Color(0.05f, 0.05f, 0.08f, 1.0f));
    camera->transform()->SetPosition(centre + Vector3(0.0f, 0.0f, -45.0f));
    auto image = Frame();
    Save(image, "obj_1ubq_surface");
    const Pixels p = Count(*image);
    const int pixels = image->width() * image->height();
    // Between 21600 and 129600 pixels must be covered, so both an empty view and a surface filling
    // the frame fail.
    EXPECT_GT(p.covered, pixels / 8);
    EXPECT_LT(p.covered, pixels * 3 / 4);
    EXPECT_GT(p.brightest, 180);
    EXPECT_GT(p.brightest - p.darkest, 80) << "lit by the normals, not flat";
}

TEST_F(SurfaceColoringRenderTest, The6LU7SurfaceColouredByChainAndByKyteDoolittle) {
    engine::Log::SetEcho(false);
    surfacetest::ResetSurfaceState();
    UI::UIData::Reset();
    Molecule::Model::AtomModel::InitAtomic();
    const std::string path = std::string(BRIMVALE_PDB_DIR) + "/6lu7.pdb";
    const auto text = engine::Files::ReadAllText(path);
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, path), "");
    engine::GameObject::Create("SurfaceManager");
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(PDBtoDEN::DEFAULT_RESOLUTION, true), "");
    PDBtoDEN::ProSurface(0.5f);
    ASSERT_FALSE(engine::GameObject::FindGameObjectsWithTag("SurfaceManager").empty());
    engine::GameObject* holder = engine::GameObject::Create("SurfaceColoring");
    // The surfaces carry the tag "SurfaceManager"; another tag keeps this holder out of a search
    // for them.
    holder->SetTag("NewSurfaceManager");
    auto* colouring = holder->AddComponent<SurfaceManager>();

    const Vector3 centre = (MoleculeModel::MinValue + MoleculeModel::MaxValue) * 0.5f;
    engine::Camera* camera = MakeCamera(0.0f, engine::Color(0.05f, 0.05f, 0.08f, 1.0f));
    camera->transform()->SetPosition(centre + Vector3(0.0f, 0.0f, -95.0f));

    // The flag has to be up during both calls and down before the next mode, because chain and
    // Kyte-Doolittle raised together select a different lookup.
    UI::UIData::surfColChain = true;
    colouring->InitTree();
    colouring->ColorVertices();
    UI::UIData::surfColChain = false;
    // The picture is taken before the second pass, which recolours the same surface.
    auto byChain = Frame();
    Save(byChain, "surface_6lu7_chain");

    UI::UIData::surfColHydroKD = true;
    colouring->InitTree();
    colouring->ColorVertices();
    UI::UIData::surfColHydroKD = false;
    auto byScale = Frame();
    Save(byScale, "surface_6lu7_kyte_doolittle");

    const Pixels chain = Count(*byChain), scale = Count(*byScale);
    const int pixels = byChain->width() * byChain->height();
    ASSERT_GT(chain.covered, pixels / 8);
    // Chain A's blue over nearly all of it; the scale shows both hydrophobic red and hydrophilic blue.
    EXPECT_GT(chain.bluish, chain.covered * 8 / 10);
    // Under one percent may be reddish: of 30000 covered pixels, fewer than 300.
    EXPECT_LT(chain.reddish, chain.covered / 100);
    EXPECT_GT(scale.reddish, scale.covered / 20);
    EXPECT_GT(scale.bluish, scale.covered / 20);
    // Two percent of slack allows for pixels that cross the threshold of 40 when only their colour
    // changes.
    EXPECT_NEAR(scale.covered, chain.covered, chain.covered / 50) << "same surface, same view";
}

}  // namespace
