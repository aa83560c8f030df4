// Thumbnails of the data server drawn by our renderer: the picture, the route, the caches, the
// hand-over between the server's threads and the main thread, and the failures.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <set>
#include <thread>

#include "app/server/ThumbnailRenderer.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/net/Http.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/ImageCodec.hpp"
#include "app/server/DataServer.hpp"
#include "cartoon/RibbonGeometry.hpp"
#include "model/PdbReader.hpp"

namespace {

namespace fs = std::filesystem;
using Picture = std::optional<std::string>;

// Renders PDB files to small pictures and judges them by the share of drawn pixels and the number
// of hues, not by comparison with a stored image. The fixture opens a hidden window because
// rendering needs a graphics context. In the server tests one thread waits in Serve or for an HTTP
// answer while the main thread draws, through harness steps or through Pump, so the main thread
// must not block on a request that still has to be drawn. The last test compares meshes instead
// and changes the shared ribbon settings, which it resets at its end. An unreadable PDB file
// yields empty text here, so it surfaces as a failed render or an empty mesh.
std::string PdbText(const char* file) {
    return engine::Files::ReadAllText(fs::path(BRIMVALE_PDB_DIR) / file).value_or("");
}

// Share of drawn (not transparent) pixels, and how many clearly different colours they have.
struct Coverage {
    double drawn = 0.0;
    int colours = 0;
};

// Decodes the picture and counts the pixels whose alpha is not 0. Data that cannot be decoded
// gives zero coverage and leaves width untouched, so the lower bounds in the tests fail on it.
Coverage Measure(const std::string& png, int* width = nullptr) {
    std::vector<std::uint8_t> bytes(png.begin(), png.end());
    auto image = engine::DecodeImage(bytes);
    if (!image) return {};
    if (width) *width = image->width;
    int drawn = 0;
    std::set<int> hues;
    for (const engine::Color32& c : image->pixels) {
        if (c.a == 0) continue;
        ++drawn;
        float h, s, v;
        engine::Color::RGBToHSV(c.ToColor(), h, s, v);
        // Sorts hues into twelve steps of 30 degrees: a hue of 0.35 gives 4.2 and lands in step 4.
        // Greyish or dark pixels are left out because their hue says little, so shading of one
        // colour does not count as several.
        if (s > 0.3f && v > 0.2f) hues.insert(static_cast<int>(h * 12.0f));
    }
    return {static_cast<double>(drawn) / static_cast<double>(image->pixels.size()), static_cast<int>(hues.size())};
}

// The residues of chain A's amino acids, in file order.
std::vector<RibbonGeometry::ResidueDictionary> ChainA(const std::string& text) {
    ParseData::ParsePDB::PdbReadResult read;
    // Read reports a failure in the optional it returns, so an empty one means success.
    EXPECT_FALSE(ParseData::ParsePDB::PdbReader::Read(text, {}, read).has_value());
    std::vector<RibbonGeometry::ResidueDictionary> residues;
    int current = 0;
    for (std::size_t i = 0; i < read.atomsLocationlist.size(); ++i) {
        // The lists run in parallel: index i is the same atom in each of them. Entries of another
        // chain or of a type other than ATOM are passed over.
        if (read.atomsChainList[i] != "A" || read.atomHetTypeList[i] != "ATOM") continue;
        // A change of id starts a new residue, so atoms with ids 1, 1, 2 fill two dictionaries.
        // The test for empty covers the first atom, whose id could equal the starting 0. Only the
        // previous id is compared, so a residue's atoms have to be adjacent.
        if (residues.empty() || read.residueIds[i] != current) {
            residues.emplace_back();
            current = read.residueIds[i];
        }
        residues.back().Add(read.atomsNamelist[i], read.atomsLocationlist[i]);
    }
    return residues;
}

struct Cartoon {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    // Compares element by element without a tolerance: equal input and settings must give exactly
    // equal floats.
    bool operator==(const Cartoon&) const = default;
};

Cartoon Of(const MeshData& mesh) { return {mesh.vertices, mesh.triangles}; }

// The app's build of one list with the shared settings, as the cartoon component makes it.
Cartoon AppCartoon(const std::vector<RibbonGeometry::ResidueDictionary>& residues) {
    std::vector<int> ss, hand;
    RibbonGeometry::CalculateSecondaryStructures(residues, ss, hand);
    // Works on ss in place, so it belongs between the calculation and the build that reads ss.
    RibbonGeometry::FillSingleGaps(ss);
    // No settings are handed over, so the build follows the shared ones. The thread test below
    // relies on that.
    RibbonGeometry geometry;
    RibbonBuild build;
    geometry.BuildList(residues, ss, hand, {}, build);
    return Of(build.mesh);
}

class ThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>();
        engine::WindowSettings settings;
        settings.width = 64;
        settings.height = 64;
        settings.visible = false;
        window = engine::Window::Open(settings);
        // A fatal failure in SetUp skips the test body, so no test runs without a context;
        // TearDown still runs.
        ASSERT_NE(window, nullptr);
        engine::Graphics::EnsureInstalled(harness->world());
    }
    void TearDown() override {
        // The harness goes before the window, so the world that Graphics was installed into ends
        // while the context still exists.
        harness.reset();
        engine::Http::Reset();
        engine::Window::Close();
    }
    std::unique_ptr<engine::TestHarness> harness;
    engine::Window* window = nullptr;
};

TEST_F(ThumbnailTest, AProteinIsDrawnAsItsCartoonInChainColours) {
    std::string error;
    Picture png = ThumbnailRenderer::Render(PdbText("6vxx.pdb"), 128, &error);
    ASSERT_TRUE(png) << error;
    // Written out for a look by eye; no check reads it.
    engine::Files::WriteAllBytes(fs::path(BRIMVALE_TEST_OUTPUT_DIR) / "app_thumbnail_6vxx.png",
                                 std::vector<std::uint8_t>(png->begin(), png->end()));
    int width = 0;
    const Coverage c = Measure(*png, &width);
    EXPECT_EQ(width, 128);
    // The lower bound catches an empty picture, the upper one a picture whose background was
    // filled instead of left transparent.
    EXPECT_GT(c.drawn, 0.08);
    EXPECT_LT(c.drawn, 0.9);
    EXPECT_GE(c.colours, 3);  // the three chains of the spike
}

TEST_F(ThumbnailTest, NucleicAcidsWithoutABackboneAreDrawnAsSpheres) {
    std::string error;
    Picture png = ThumbnailRenderer::Render(PdbText("430d.pdb"), 64, &error);
    ASSERT_TRUE(png) << error;
    EXPECT_GT(Measure(*png).drawn, 0.1);
}

TEST_F(ThumbnailTest, ABrokenFileOrNoContextGivesNoPicture) {
    std::string error;
    EXPECT_FALSE(ThumbnailRenderer::Render("HEADER    BROKEN\nATOM      1  CA  ALA A   1      xx.xxx   1.000   1.000\n", 64, &error));
    // The unreadable x coordinate stands in the ATOM record, the second line after HEADER, and the
    // message has to name that line.
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_FALSE(ThumbnailRenderer::Render("", 64, &error));
    // A readable file is rendered next, so the closed window is the only cause left for a failure.
    // TearDown calls Close again, which therefore has to accept that no window is open.
    engine::Window::Close();
    EXPECT_FALSE(ThumbnailRenderer::Render(PdbText("1ubq.pdb"), 64, &error));
    EXPECT_EQ(error, "no graphics context");
}

TEST_F(ThumbnailTest, TheServersRouteAnswersAPictureDrawnOnTheMainThreadAndCachedTwice) {
    dataserver::DataServerOptions options;
    options.folder = BRIMVALE_PDB_DIR;
    dataserver::DataServer server(options);
    ASSERT_TRUE(server.Start());
    ThumbnailRenderer::Options thumbnailOptions;
    thumbnailOptions.size = 96;
    thumbnailOptions.cacheFolder = harness->dataDir() / "server-thumbnails";
    // Held by pointer so that it can be destroyed in mid-test to play a restart.
    auto renderer = std::make_unique<ThumbnailRenderer>(server.catalogue(), thumbnailOptions);
    server.SetThumbnailRenderer(renderer->Handler());
    // Ties the renderer to the world, so that the steps in fetch draw what the server's threads
    // are waiting for.
    renderer->Install(harness->world());

    // Steps the harness while the request is open: a plain wait would block the very thread that
    // has to draw. After 60 seconds the loop gives up and the caller's checks report the
    // unfinished request.
    auto fetch = [&](const std::string& id) {
        auto request = engine::Http::Get(server.baseUrl() + "/rest/molmil-renderer?type=mine&id=" + id + "_BU");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!request->isDone() && std::chrono::steady_clock::now() < end) {
            harness->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return request;
    };
    auto first = fetch("6LU7");
    ASSERT_TRUE(first->succeeded()) << first->error();
    EXPECT_EQ(first->GetResponseHeader("Content-Type"), "image/png");
    EXPECT_GT(Measure(first->text()).drawn, 0.05);
    EXPECT_EQ(renderer->renderedCount(), 1);
    // The id 6LU7_BU from the address ends up as 6lu7.png: lower case and without the suffix.
    EXPECT_TRUE(engine::Files::Exists(thumbnailOptions.cacheFolder / "6lu7.png"));

    // The other spelling of the id must meet the same cache entry, so the picture is identical and
    // the count stays at 1.
    auto again = fetch("6lu7");
    ASSERT_TRUE(again->succeeded());
    EXPECT_EQ(again->text(), first->text());
    EXPECT_EQ(renderer->renderedCount(), 1);

    auto unknown = fetch("9ZZZ");
    EXPECT_EQ(unknown->responseCode(), 404);

    // A new renderer (a restart) reads the disk cache and draws nothing.
    server.SetThumbnailRenderer(nullptr);
    // The server let go of the handler first, so a request arriving now cannot reach a destroyed
    // renderer.
    renderer.reset();
    ThumbnailRenderer restarted(server.catalogue(), thumbnailOptions);
    // This renderer is neither installed nor pumped, so a picture can come only from the disk
    // cache.
    auto cached = std::async(std::launch::async, [&] { return restarted.Serve("6lu7"); });
    ASSERT_EQ(cached.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    Picture picture = cached.get();
    ASSERT_TRUE(picture);
    EXPECT_EQ(*picture, first->text());
    EXPECT_EQ(restarted.renderedCount(), 0);
}

TEST_F(ThumbnailTest, WaitingServerThreadsAreAnsweredAtShutdownAndAfterAFailure) {
    // Both ids are known to the renderer, but the file behind the second does not exist. That
    // separates a failed read from an unknown id.
    std::map<std::string, fs::path> files{{"1ubq", fs::path(BRIMVALE_PDB_DIR) / "1ubq.pdb"},
                                          {"gone", harness->dataDir() / "missing.pdb"}};
    ThumbnailRenderer renderer(files, {});
    auto waiting = std::async(std::launch::async, [&] { return renderer.Serve("1ubq"); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits until the request is queued. A shutdown before that would test only the refusal of new
    // requests, not the release of a waiting one.
    while (renderer.pendingCount() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(renderer.pendingCount(), 1);
    renderer.Shutdown();
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(waiting.get());
    // Called on the main thread, where nothing would pump the queue, so it has to return without
    // waiting.
    EXPECT_FALSE(renderer.Serve("1ubq"));

    // A file that cannot be read fails once and is not drawn again.
    ThumbnailRenderer second(files, {});
    auto failing = std::async(std::launch::async, [&] { return second.Serve("gone"); });
    while (second.pendingCount() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The request counts as handled although its file could not be read.
    EXPECT_EQ(second.Pump(4), 1);
    ASSERT_EQ(failing.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(failing.get());
    // Returns at once because the failure is remembered; a queued request would wait here for a
    // Pump that cannot come.
    EXPECT_FALSE(second.Serve("gone"));
    EXPECT_EQ(second.pendingCount(), 0);
    EXPECT_FALSE(second.Serve("unknown"));
}

}  // namespace

// A thumbnail's cartoon is built on a server thread while the app's shared cartoon settings hold
// other values and the app builds with them: neither build disturbs the other or the settings.
TEST(ThumbnailCartoonTest, BuildsOnAnotherThreadWithoutReadingOrChangingTheSharedSettings) {
    const std::string text = PdbText("1ubq.pdb");
    const auto residues = ChainA(text);
    ASSERT_GT(residues.size(), 50u);
    // Starts from the defaults, whatever earlier tests in the same process have set.
    RibbonGeometry::ResetSettings();
    const Cartoon thumbnail = Of(ThumbnailRenderer::Cartoon(text));
    ASSERT_FALSE(thumbnail.triangles.empty());
    const Cartoon appPlain = AppCartoon(residues);

    RibbonGeometry::RIBBON_DETAIL = 3;
    RibbonGeometry::THICKNESS = 0.8f;
    RibbonGeometry::HELIX_DIAM = 2.4f;
    RibbonGeometry::ARROW_WIDTH = 0.0f;
    RibbonGeometry::ribbonWidth[0] = 2.1f;
    // A copy by value, taken before the builds, against which the shared settings are compared at
    // the end.
    const RibbonSettings changed = RibbonGeometry::defaultSettings;
    const Cartoon app = AppCartoon(residues);
    // Proves that the changed settings really alter the mesh. Without this, a thumbnail build that
    // wrongly read them could go unnoticed.
    ASSERT_NE(app, appPlain);

    constexpr int kRounds = 4;
    std::vector<Cartoon> onThread;
    // Until the join only this thread touches onThread, and the main thread fills its own list, so
    // the two vectors need no lock.
    std::thread server([&] {
        for (int i = 0; i < kRounds; ++i) onThread.push_back(Of(ThumbnailRenderer::Cartoon(text)));
    });
    std::vector<Cartoon> onMain;
    // Runs while the other thread is building; several rounds make it likelier that the builds
    // overlap.
    for (int i = 0; i < kRounds; ++i) onMain.push_back(AppCartoon(residues));
    server.join();

    ASSERT_EQ(onThread.size(), static_cast<std::size_t>(kRounds));
    for (int i = 0; i < kRounds; ++i) {
        EXPECT_TRUE(onThread[i] == thumbnail) << "thumbnail " << i;
        EXPECT_TRUE(onMain[i] == app) << "app build " << i;
    }
    EXPECT_TRUE(RibbonGeometry::defaultSettings == changed);
    // The settings are static and would otherwise carry over into later tests.
    RibbonGeometry::ResetSettings();
}
