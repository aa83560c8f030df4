// The riboswitch 1Y26's base pairs from its beads: the search finds the entry's three stems,
// and the real drawing tool's picture of them shows on the billboard before the camera.
#include "render/RenderFixture.hpp"

#include <algorithm>

#include "engine/core/Files.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "external/RnaModel.hpp"
#include "model/MoleculeModel.hpp"
#include "tools/VARNA.hpp"
#include "tools/VARNABillboard.hpp"

using Molecule::Model::MoleculeModel;

namespace {

class RiboswitchDrawing : public rendertest::RenderTest {
protected:
    int width() const override { return 320; }
    int height() const override { return 240; }
    void SetUp() override {
        RenderTest::SetUp();
        const auto text = engine::Files::ReadAllText(std::string(BRIMVALE_PDB_DIR) + "/1y26.pdb");
        ASSERT_TRUE(text);
        beads = Molecule::Model::MapAtomsToRnaBeads(*text, "1y26.pdb");
        model = rnatest::ModelOf(beads, rnatest::Scale());
        sequence = rnatest::SequenceOf(beads);
    }
    void TearDown() override {
        MoleculeModel::Reset();
        RenderTest::TearDown();
    }
    Molecule::Model::RnaBeadModel beads;
    RNAView::Model model;
    std::string sequence;
};

}  // namespace

TEST_F(RiboswitchDrawing, TheSearchFindsTheThreeStems) {
    ASSERT_EQ(sequence.size(), 71u);
    const auto pairs = RNAView::findHbonds(model);
    const std::string structure = VARNA::generateStructureString(static_cast<int>(sequence.size()), pairs);
    EXPECT_EQ(structure.size(), sequence.size());
    auto paired = [&](int a, int b) {
        for (const auto& p : pairs)
            if ((p[0] == a && p[1] == b) || (p[0] == b && p[1] == a)) return true;
        return false;
    };
    // The entry's residues 13 to 83 counted from 1: P1 pairs 1-7 with 71-65, P2 13-19 with
    // 33-27, P3 42-47 with 60-55.
    struct Stem {
        int first, last, length;
    };
    int found = 0;
    for (const Stem& stem : {Stem{1, 71, 7}, Stem{13, 33, 7}, Stem{42, 60, 6}}) {
        int inStem = 0;
        for (int k = 0; k < stem.length; ++k) inStem += paired(stem.first + k, stem.last - k);
        EXPECT_GE(inStem, stem.length - 2) << "stem from " << stem.first << "\n" << structure;
        found += inStem;
    }
    EXPECT_GE(found, 17) << structure;
    // Each pair of different bases is found in both orders.
    for (const auto& p : pairs) {
        if (sequence[p[0] - 1] == sequence[p[1] - 1]) continue;
        EXPECT_TRUE(std::count(pairs.begin(), pairs.end(), std::array<int, 2>{p[1], p[0]}) == 1) << p[0] << "-" << p[1];
    }
}

TEST_F(RiboswitchDrawing, TheBillboardShowsTheToolsPicture) {
    MoleculeModel::atomsPelorinLocationlist = model.positions;
    MoleculeModel::atomsNamelist = model.names;
    MoleculeModel::residues.clear();
    for (const auto& [number, residueBeads] : model.residues) MoleculeModel::residues[number] = residueBeads;
    MoleculeModel::baseIdx = model.baseIdx;
    MoleculeModel::scale_RNA = model.scale;
    MoleculeModel::sequence = sequence;

    auto* camera = MakeCamera(5.0f, engine::Color(0.1f, 0.1f, 0.3f, 1.0f));
    VARNABillboard::RegisterTemplate();
    auto* object = engine::Instantiate(VARNABillboard::kTemplateName, engine::kZero, engine::QuaternionIdentity(),
                                       camera->transform());
    ASSERT_NE(object, nullptr);
    auto* billboard = object->GetComponent<VARNABillboard>();
    ASSERT_NE(billboard, nullptr);
    ASSERT_TRUE(harness->StepUntilReal([&] { return billboard->imagesLoaded() >= 1; }, 90));
    auto frame = Frame();
    Save(frame, "varna_billboard_1y26");
    // The billboard sits at (2, -1, 3) from the camera: the lower right of the view. The tool
    // draws on white; the rest of the view is the dark background.
    auto light = [&](int x0, int x1, int y0, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto c = frame->GetPixel32(x, y);
                count += c.r > 200 && c.g > 200 && c.b > 200;
            }
        return count;
    };
    EXPECT_GT(light(270, 320, 20, 80), 1000);
    EXPECT_EQ(light(0, 200, 100, 240), 0);
}
