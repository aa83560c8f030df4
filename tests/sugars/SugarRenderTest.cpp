// Headless renders of the carbohydrates of 6WPS: the sugar ribbons of its glycans (rings in their
// residue colours, links between them) and the ring blending of all its rings. The images go to
// BRIMVALE_TEST_OUTPUT_DIR as sugars_*.png.
#include "support/RenderFixture.hpp"

#include <algorithm>
#include <set>

#include "cartoon/RingBlending.hpp"
#include "cartoon/SugarRibbons.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "model/ControlMolecule.hpp"
#include "model/GUIDisplay.hpp"
#include "model/ModelFixture.hpp"
#include "representations/RepresentationFixture.hpp"

using engine::Color;
using engine::Vector3;
using Molecule::Model::MoleculeModel;

namespace {

// Loads 6wps.pdb into the global molecule model, builds sugar objects from it and judges the
// rendered frames by counting pixels. SetUp fills MoleculeModel and the residue colours, and the
// builders work from that shared state, so it has to be in place before they run. A test then
// builds its objects, aims the camera at a set of points, takes a frame, saves it and passes it to
// Count. Both tests do this twice, once for the whole molecule and once close up on a glycan.
class SugarRenderTest : public test_support::RenderFixture<repr_test::RepresentationTest> {
protected:
    // The close-up limits scale with the image, but the 1500 lit and 100 blue pixels asked of the
    // whole views are absolute, so a much smaller frame could fail them.
    SugarRenderTest() {
        width = 480;
        height = 360;
    }
    void SetUp() override {
        test_support::RenderFixture<repr_test::RepresentationTest>::SetUp();
        UI::GUIDisplay::pdbID = "sugars";
        const std::string text = model_test::ReadFile(model_test::EntryPath("6wps.pdb"));
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test renders a
        // molecule that failed to load.
        ASSERT_FALSE(text.empty());
        ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(text, "6wps.pdb"), "");
        MoleculeModel::bondEPList = Molecule::Control::ControlMolecule::CreateBondsEPList(
            MoleculeModel::atomsLocationlist, MoleculeModel::atomsTypelist);
        // The residue colours a colour panel gives the four sugars.
        UI::GUIDisplay::colorByResiduesDict = {{"NAG", Color{0.2f, 0.4f, 1.0f, 1.0f}},
                                               {"MAN", Color{0.1f, 0.9f, 0.2f, 1.0f}},
                                               {"BMA", Color{0.95f, 0.85f, 0.1f, 1.0f}},
                                               {"FUC", Color{1.0f, 0.15f, 0.1f, 1.0f}}};
        // The molecule's root turns nothing here; the objects sit at the scene root.
        fixture.light->transform()->SetRotation(engine::Euler(30.0f, 20.0f, 0.0f));
    }

    // Points the camera at the points from the given direction, far enough to hold them all.
    void Aim(const std::vector<Vector3>& points, const Vector3& direction, float margin) {
        // The points must not be empty, since the mean divides by their number. The camera backs
        // off against the direction: a radius of 10 with margin 2 puts it 10 * 2 + 5 = 25 from the
        // centre. The added 5 keeps it off the centre when the radius is 0.
        Vector3 centre(0.0f);
        for (const Vector3& p : points) centre = centre + p;
        centre = centre / static_cast<float>(points.size());
        float radius = 0.0f;
        for (const Vector3& p : points) radius = std::max(radius, engine::Distance(p, centre));
        // A sphere of that radius fills the 60-degree view at twice the radius.
        fixture.camera->transform()->SetPosition(centre - engine::Normalize(direction) * (radius * margin + 5.0f));
        fixture.camera->transform()->LookAt(centre);
    }

    struct Tally {
        int lit = 0, blue = 0, green = 0;
    };
    static Tally Count(const std::shared_ptr<engine::Texture2D>& image) {
        Tally t;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x) {
                const Color c = image->GetPixel(x, y);
                // Nearly black pixels count as background, so the scene has to be drawn on black
                // for the lit count to mean anything.
                if (c.r + c.g + c.b < 0.1f) continue;
                ++t.lit;
                // The tests compare channels with each other, so shading that scales all three
                // alike does not change the class. The NAG colour (0.2, 0.4, 1.0) passes because
                // 1.0 > 1.3 * 0.2 and 1.0 > 0.4, and still does at half brightness; a grey never
                // passes.
                if (c.b > 1.3f * c.r && c.b > c.g) ++t.blue;
                if (c.g > 1.3f * c.r && c.g > 1.3f * c.b) ++t.green;
            }
        return t;
    }
};

}  // namespace

TEST_F(SugarRenderTest, SugarRibbonsOfTheGlycans) {
    SugarRibbons sr(true);
    ASSERT_EQ(sr.createSugarRibs(0.15f, true, 1.8f, 1.0f, 0.2f, 0.16f, 0.2f, 0.35f, 0.35f, 0, 0,
                                 UI::ColorObject(Color::white()), UI::ColorObject(Color::white()), 1.0f,
                                 UI::ColorObject(Color::red())),
              "");
    Aim(MoleculeModel::atomsSugarLocationlist, Vector3(0.0f, 0.0f, 1.0f), 2.0f);
    auto whole = Frame();
    ASSERT_NE(whole, nullptr);
    Save(whole, "sugars_6wps_sugar_ribbons");
    const Tally t = Count(whole);
    EXPECT_GT(t.lit, 1500);
    EXPECT_GT(t.blue, t.lit / 4);  // mostly NAG

    // Close up on the glycan with the most kinds of sugar.
    ASSERT_FALSE(sr.connectivityList.empty());
    std::size_t best = 0, bestScore = 0;
    for (std::size_t r = 0; r < sr.barylist.size(); ++r) {
        std::set<std::string> kinds;
        std::size_t count = 0;
        for (std::size_t s = 0; s < sr.barylist.size(); ++s)
            if (engine::Distance(sr.barylist[s], sr.barylist[r]) < 15.0f) {
                kinds.insert(sr.residueslist[s]);
                ++count;
            }
        // The number of kinds outweighs the number of rings as long as fewer than 100 rings are in
        // range: 3 kinds in 5 rings score 305, 2 kinds in 20 rings 220. On a tie the earlier ring
        // stays.
        if (kinds.size() * 100 + count > bestScore) {
            bestScore = kinds.size() * 100 + count;
            best = r;
        }
    }
    std::vector<Vector3> near;
    for (const Vector3& b : sr.barylist)
        if (engine::Distance(b, sr.barylist[best]) < 15.0f) near.push_back(b);
    Aim(near, Vector3(0.3f, -0.2f, 1.0f), 2.2f);
    auto close = Frame();
    ASSERT_NE(close, nullptr);
    Save(close, "sugars_6wps_sugar_ribbons_close");
    EXPECT_GT(Count(close).lit, whole->width() * whole->height() / 20);
}

TEST_F(SugarRenderTest, RingBlendingOfAllRings) {
    RingBlending rb;
    ASSERT_EQ(rb.CreateRingBlending(), "");
    Aim(MoleculeModel::atomsLocationlist, Vector3(0.0f, 0.0f, 1.0f), 1.6f);
    auto whole = Frame();
    ASSERT_NE(whole, nullptr);
    Save(whole, "sugars_6wps_ring_blending");
    const Tally t = Count(whole);
    EXPECT_GT(t.lit, 1500);
    EXPECT_GT(t.blue, 100);  // the NAG discs among the grey protein rings

    std::vector<Vector3> glycan;
    for (std::size_t r = 0; r < rb.cycles.size(); ++r)
        if (rb.residueslist[r] == "NAG") {
            // Cycles hold indices into atomsLocationlist. The first NAG ring's first atom is the
            // centre of the close-up, and ring atoms of any residue within 12 of it are collected,
            // itself included, so the list is empty only if no NAG ring was found.
            const Vector3 first = MoleculeModel::atomsLocationlist[rb.cycles[r][0]];
            for (std::size_t s = 0; s < rb.cycles.size(); ++s)
                for (int atom : rb.cycles[s])
                    if (engine::Distance(MoleculeModel::atomsLocationlist[atom], first) < 12.0f)
                        glycan.push_back(MoleculeModel::atomsLocationlist[atom]);
            break;
        }
    ASSERT_FALSE(glycan.empty());
    Aim(glycan, Vector3(0.3f, -0.2f, 1.0f), 2.2f);
    auto close = Frame();
    ASSERT_NE(close, nullptr);
    Save(close, "sugars_6wps_ring_blending_close");
    EXPECT_GT(Count(close).lit, whole->width() * whole->height() / 30);
}
