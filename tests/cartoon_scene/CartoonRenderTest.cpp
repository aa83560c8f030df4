// Headless renders of whole proteins as cartoons: the main protease (6LU7) and the spike (6VSB)
// in structure colours (red helices, blue strands, white coil), and the spike in chain colours.
// The images go to BRIMVALE_TEST_OUTPUT_DIR as cartoon_6lu7.png, cartoon_6vsb.png and
// cartoon_6vsb_chains.png.
#include "CartoonScene.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/Texture2D.hpp"

using namespace cartoon_scene_test;
using engine::Color;

namespace {

// Renders whole proteins as cartoons in a hidden window and judges the pictures by colour. Render
// builds the ribbons, places the camera, captures a frame and saves it as a PNG; Count then sorts
// its pixels into these hues with HueOf. The tests hold the counts against broad limits, not
// against a reference picture. The two tests in structure colours also check the geometry, through
// the number of path nodes and their distance to the nearest C-alpha.
enum class Hue { None, Red, Blue, White, Green, Teal, Other };

// The first matching test wins, so the order matters. Red, blue and green compare channels by
// ratio, so a shaded surface keeps its hue: (0.6, 0.1, 0.1) and (0.3, 0.05, 0.05) are both red.
// Channels adding up to less than 0.15 give None, whatever the tint.
Hue HueOf(const Color& c) {
    if (c.r + c.g + c.b < 0.15f) return Hue::None;
    if (c.r > 0.25f && c.r > 2.0f * c.g && c.r > 2.0f * c.b) return Hue::Red;
    if (c.b > 0.25f && c.b > 2.0f * c.r && c.b > 1.6f * c.g) return Hue::Blue;
    if (c.g > 0.25f && c.g > 2.0f * c.r && c.g > 1.6f * c.b) return Hue::Green;
    // Takes green and blue in near balance with little red: (0.1, 0.5, 0.5) fails the blue and
    // green tests, since 0.5 is not above 1.6 * 0.5, and lands here.
    if (c.g > 0.2f && c.b > 0.2f && c.r < 0.4f * c.g && std::fabs(c.g - c.b) < 0.35f * c.g) return Hue::Teal;
    const float low = std::min({c.r, c.g, c.b}), high = std::max({c.r, c.g, c.b});
    // White means bright and nearly grey. For (0.5, 0.5, 0.45) the spread of 0.05 is below 0.12 *
    // 0.5 + 0.02 = 0.08; a dim grey of 0.2 falls through to Other.
    if (low > 0.25f && high - low < 0.12f * high + 0.02f) return Hue::White;
    return Hue::Other;
}

class CartoonRenderTest : public CartoonSceneTest {
protected:
    void SetUp() override {
        CartoonSceneTest::SetUp();
        engine::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.visible = false;
        window = engine::Window::Open(settings);
        ASSERT_NE(window, nullptr);
        engine::Graphics::EnsureInstalled(harness->world());
    }

    void TearDown() override {
        CartoonSceneTest::TearDown();
        engine::Window::Close();
        engine::RenderSettings::Reset();
    }

    void LoadEntry(const std::string& id) {
        std::ifstream file(std::string(BRIMVALE_PDB_DIR) + "/" + id + ".pdb");
        ASSERT_TRUE(file) << id;
        std::stringstream text;
        text << file.rdbuf();
        Load(text.str(), id + ".pdb");
    }

    // Builds the molecule's cartoon and renders it from -z at the given distance.
    std::shared_ptr<engine::Texture2D> Render(float distance, const std::string& name) {
        Run(ribbons->CreateRibbons(), 40);
        fixture.camera->transform()->SetPosition({0.0f, 0.0f, -distance});
        harness->Step();
        engine::Graphics::RenderFrame();
        auto image = engine::ScreenCapture::CaptureScreenshotAsTexture();
        if (!image) return image;
        // The screen shows colour only; the chain colours' alpha of 50 stays in the framebuffer.
        std::vector<engine::Color32> pixels = image->GetPixels32();
        for (engine::Color32& pixel : pixels) pixel.a = 255;
        image->SetPixels32(std::move(pixels));
        std::filesystem::create_directories(BRIMVALE_TEST_OUTPUT_DIR);
        const auto bytes = image->EncodeToPNG();
        std::ofstream out(std::string(BRIMVALE_TEST_OUTPUT_DIR) + "/" + name + ".png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return image;
    }

    static std::map<Hue, int> Count(const engine::Texture2D& image) {
        std::map<Hue, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) ++counts[HueOf(image.GetPixel(x, y))];
        return counts;
    }

    // Every path node lies near some C-alpha of the molecule (none runs off to its centre).
    static void ExpectNodesOnTheBackbone(const std::vector<GameObject*>& nodes) {
        // The cell is wider than the limit of 6 tested below, so any C-alpha within that limit
        // lies in the node's own cell or one of its 26 neighbours. With cells narrower than the
        // limit the search could miss some.
        constexpr float kCell = 8.0f;
        // floor keeps the cells equally wide across zero: with -0.5 / 8 it gives cell -1, where a
        // plain cast would give 0 and merge both sides.
        const auto key = [](const Vector3& p) {
            return std::make_tuple(static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.y / kCell)),
                                   static_cast<int>(std::floor(p.z / kCell)));
        };
        std::map<std::tuple<int, int, int>, std::vector<Vector3>> cells;
        for (size_t i = 0; i < MoleculeModel::atomsLocationlist.size(); ++i)
            if (MoleculeModel::atomsNamelist[i] == "CA")
                cells[key(MoleculeModel::atomsLocationlist[i])].push_back(MoleculeModel::atomsLocationlist[i]);
        int far = 0;
        for (GameObject* node : nodes) {
            const Vector3 p = node->transform()->position();
            const auto [cx, cy, cz] = key(p);
            float best = 1e9f;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz) {
                        const auto it = cells.find({cx + dx, cy + dy, cz + dz});
                        if (it == cells.end()) continue;
                        for (const Vector3& ca : it->second) best = std::min(best, engine::Distance(p, ca));
                    }
            // With no C-alpha in the 27 cells best is still 1e9, so the node counts as far.
            if (best > 6.0f) ++far;
        }
        EXPECT_EQ(far, 0);
    }

    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;
    engine::Window* window = nullptr;
};

}  // namespace

// Each chain gives ten path nodes for every residue but two, so the expected count is 3040 + 10 =
// 3050.
TEST_F(CartoonRenderTest, MainProteaseShowsRedHelicesBlueStrandsAndWhiteCoil) {
    LoadEntry("6lu7");
    auto image = Render(55.0f, "cartoon_6lu7");
    ASSERT_NE(image, nullptr);

    // Chain A (306 residues) and the inhibitor's three amino acids.
    EXPECT_EQ(Nodes().size(), 10u * (306 - 2) + 10u * (3 - 2));
    ExpectNodesOnTheBackbone(Nodes());
    // Cannot be const: indexing the map adds a zero for a hue that did not occur, so a missing
    // colour simply fails its limit.
    std::map<Hue, int> hues = Count(*image);
    EXPECT_GT(hues[Hue::Red], 1500);
    EXPECT_GT(hues[Hue::Blue], 1500);
    EXPECT_GT(hues[Hue::White], 800);
    EXPECT_LT(hues[Hue::Other], hues[Hue::Red] + hues[Hue::Blue] + hues[Hue::White]);
}

TEST_F(CartoonRenderTest, SpikeShowsItsThreeChainsInStructureColours) {
    LoadEntry("6vsb");
    auto image = Render(150.0f, "cartoon_6vsb");
    ASSERT_NE(image, nullptr);

    const std::vector<GameObject*> nodes = Nodes();
    EXPECT_GT(nodes.size(), 28000u);
    ExpectNodesOnTheBackbone(nodes);
    EXPECT_GT(VertexCount(), 900000u);
    std::map<Hue, int> hues = Count(*image);
    EXPECT_GT(hues[Hue::Red], 1500);
    EXPECT_GT(hues[Hue::Blue], 1500);
    EXPECT_GT(hues[Hue::White], 1500);
}

TEST_F(CartoonRenderTest, SpikeInChainColours) {
    LoadEntry("6vsb");
    // Has to be set before Render, which is where the cartoon is built.
    UIData::ssColChain = true;
    auto image = Render(150.0f, "cartoon_6vsb_chains");
    ASSERT_NE(image, nullptr);
    std::map<Hue, int> hues = Count(*image);
    EXPECT_GT(hues[Hue::Blue], 1500);   // A
    EXPECT_GT(hues[Hue::Green], 1500);  // B
    EXPECT_GT(hues[Hue::Teal], 1500);   // C
    // In structure colours this entry shows more than 1500 red pixels from the same distance, so
    // the low limit tells that the chain colours took their place.
    EXPECT_LT(hues[Hue::Red], 50);
}
