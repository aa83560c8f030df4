// 1UBQ on the screen with its molecular surface, the transparent red (-1 kT/e) and blue (+1 kT/e)
// iso-surfaces of its APBS potential and field lines traced from the positive surface.
#include "render/RenderFixture.hpp"

#include <algorithm>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Light.hpp"
#include "model/ControlMolecule.hpp"
#include "model/GUIMoleculeController.hpp"
#include "surfaces/FieldLineModel.hpp"
#include "surfaces/MoleculeFixture.hpp"
#include "surfaces/ReadDX.hpp"
#include "surfaces/SurfaceResources.hpp"
#include "surfaces/vecFieldLoader.hpp"

namespace {

using engine::Vector3;
using Molecule::Model::MoleculeModel;

// The test loads a molecule, builds its density surface, reads the potential, draws both
// iso-surfaces, traces lines and then counts coloured pixels in one frame. The steps share
// MoleculeModel's statics, so their order matters.
class ElectrostaticsRenderTest : public rendertest::RenderTest {
protected:
    int width() const override { return 640; }
    int height() const override { return 480; }
    void TearDown() override {
        // The reader reference is static and would outlive the scene object it points to, so it is
        // cleared before the base class tears down.
        UI::GUIMoleculeController::readdx = {};
        surfacetest::ResetSurfaceState();
        rendertest::RenderTest::TearDown();
    }
};

TEST_F(ElectrostaticsRenderTest, TheIsoSurfacesAndFieldLinesOf1UBQAreDrawnOnTheMolecule) {
    engine::Log::SetEcho(false);
    surfacetest::ResetSurfaceState();
    Molecule::View::RegisterSurfaceResources();
    Molecule::Model::AtomModel::InitAtomic();
    const std::string path = std::string(BRIMVALE_PDB_DIR) + "/1ubq.pdb";
    const auto text = engine::Files::ReadAllText(path);
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, path), "");
    engine::GameObject::Create("SurfaceManager");
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(PDBtoDEN::DEFAULT_RESOLUTION, true), "");
    PDBtoDEN::ProSurface(0.5f);

    engine::GameObject::Create("ElectIsoManager");
    engine::GameObject::Create("FieldLineManager")->AddComponent<FieldLineModel>();
    engine::GameObject* box = engine::GameObject::Create("LoadBox");
    auto* reader = box->AddComponent<ReadDX>();
    UI::GUIMoleculeController::readdx = engine::Ref<ReadDX>(reader);
    // Loading the molecule comes first because it sets MoleculeModel::Offset, which moves the
    // potential grid into the same frame as the atoms.
    ASSERT_EQ(reader->ReadFile(std::string(BRIMVALE_PDB_DIR) + "/../dx/1ubq.dx", MoleculeModel::Offset), "");
    ASSERT_EQ(reader->isoSurface(-1.0f, engine::Color(1.0f, 0.1f, 0.1f, 1.0f), "Elect_iso_negative", true), "");
    // The positive level must come last: the seeds below are read from MoleculeModel::vertices,
    // which holds the surface built most recently.
    ASSERT_EQ(reader->isoSurface(1.0f, engine::Color(0.1f, 0.2f, 1.0f, 1.0f), "Elect_iso_positive", true), "");

    // A few lines: seeds from every 40th vertex of the positive surface (the tracer takes every tenth).
    std::vector<Vector3> seeds;
    // With the tracer's own step of ten, one line starts at every 400th vertex of the surface.
    for (std::size_t v = 0; v < MoleculeModel::vertices.size(); v += 40) seeds.push_back(MoleculeModel::vertices[v]);
    MoleculeModel::vertices = seeds;
    auto* tracer = box->AddComponent<vecFieldLoader>();
    ASSERT_EQ(tracer->CalcFieldline(reader->X, reader->Y, reader->Z, reader->_delta, reader->_origin), "");
    ASSERT_GT(tracer->lines.size(), 5u);
    std::size_t longLines = 0;
    // Adds 1 for each line of more than two points, so that stubs which stop after one step do not
    // count.
    for (const auto& line : tracer->lines) longLines += line.size() > 2;
    EXPECT_GT(longLines, 3u);

    MakeLight();
    const Vector3 centre = (MoleculeModel::MinValue + MoleculeModel::MaxValue) * 0.5f;
    engine::Camera* camera = MakeCamera(0.0f, engine::Color(0.02f, 0.02f, 0.04f, 1.0f));
    camera->transform()->SetPosition(centre + Vector3(0.0f, 0.0f, -75.0f));
    auto image = Frame();
    Save(image, "electrostatics_1ubq");

    int red = 0, blue = 0, covered = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            const engine::Color32 c = image->GetPixel32(x, y);
            // Pixels whose brightest channel is below 40 are treated as background and take no
            // part in the colour counts.
            if (std::max({c.r, c.g, c.b}) < 40) continue;
            ++covered;
            // The channels are bytes but are promoted to int, so adding the margin cannot wrap
            // round. The margin of blue over green is smaller because the positive surface's own
            // colour has more green, 0.2 against 0.1.
            red += c.r > c.b + 40 && c.r > c.g + 30;
            blue += c.b > c.r + 40 && c.b > c.g + 20;
        }
    // Of 307200 pixels, more than 30720 must be covered and more than 1536 must be clearly red,
    // and as many clearly blue.
    const int pixels = image->width() * image->height();
    EXPECT_GT(covered, pixels / 10);
    EXPECT_GT(red, pixels / 200) << "the negative surface";
    EXPECT_GT(blue, pixels / 200) << "the positive surface";
}

}  // namespace
