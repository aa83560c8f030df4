// The potential and density clouds on the "Volumetric" particle system, and streamlines traced
// through the field vectors of an OpenDX grid and handed to the field-line display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "surfaces/FieldLineModel.hpp"
#include "surfaces/MoleculeFixture.hpp"
#include "surfaces/ReadDX.hpp"
#include "surfaces/SurfaceResources.hpp"
#include "surfaces/Volumetric.hpp"
#include "surfaces/VolumetricDensity.hpp"
#include "surfaces/VolumetricDepth.hpp"
#include "surfaces/VolumetricFields.hpp"
#include "surfaces/vecFieldLoader.hpp"

namespace {

using engine::GameObject;
using engine::Particle;
using engine::Vector3;
using Molecule::Model::MoleculeModel;

// n0 x n1 x n2 points, spacing d, file origin o, values from f(i, j, k).
template <class F>
std::string Grid(int n0, int n1, int n2, float d, Vector3 o, F f) {
    // Builds the text of an OpenDX file with a diagonal delta, so the axes are orthogonal and
    // equally spaced. std::to_string writes six decimals, which bounds how small or precise a test
    // value can be.
    std::string text = "object 1 class gridpositions counts " + std::to_string(n0) + " " + std::to_string(n1) + " " +
                       std::to_string(n2) + "\norigin " + std::to_string(o.x) + " " + std::to_string(o.y) + " " +
                       std::to_string(o.z) + "\ndelta " + std::to_string(d) + " 0 0\ndelta 0 " + std::to_string(d) +
                       " 0\ndelta 0 0 " + std::to_string(d) +
                       "\nobject 2 class gridconnections counts 1 1 1\nobject 3 class array type double rank 0 data follows\n";
    // The last index runs fastest, the order in which OpenDX lists its data; another nesting would
    // transpose the grid on reading.
    for (int i = 0; i < n0; ++i)
        for (int j = 0; j < n1; ++j)
            for (int k = 0; k < n2; ++k) text += std::to_string(f(i, j, k)) + "\n";
    return text;
}

// Each test gets a reader on "LoadBox", a particle system on the object tagged "Volumetric" and a
// display on "FieldLineManager". Tests feed text to the reader, let a cloud's Init fill the
// particle system or a tracer fill the lines, and look at the result. The raw pointers do not own
// their objects.
class FieldCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        surfacetest::ResetSurfaceState();
        Volumetric::Reset();
        Molecule::View::RegisterSurfaceResources();
        GameObject* box = GameObject::Create("LoadBox");
        reader = box->AddComponent<ReadDX>();
        UI::GUIMoleculeController::readdx = engine::Ref<ReadDX>(reader);
        cloud = GameObject::Create("Volumetric");
        cloud->SetTag("Volumetric");
        system = cloud->AddComponent<engine::ParticleSystem>();
        // Starting disabled makes the later enabled() checks meaningful: only a cloud that was
        // shown can have switched it on.
        system->SetEnabled(false);
        GameObject::Create("FieldLineManager")->AddComponent<FieldLineModel>();
    }
    void TearDown() override {
        UI::GUIMoleculeController::readdx = {};
        Volumetric::Reset();
        surfacetest::ResetSurfaceState();
    }
    std::vector<Particle> Shown() const {
        std::vector<Particle> particles;
        // The argument is evaluated before resize runs, so the vector is filled first and then cut
        // to the number of particles reported.
        particles.resize(static_cast<std::size_t>(system->GetParticles(particles)));
        return particles;
    }

    engine::TestHarness harness;
    ReadDX* reader = nullptr;
    GameObject* cloud = nullptr;
    engine::ParticleSystem* system = nullptr;
};

TEST_F(FieldCloudTest, ColoursBecomeBytesClampedAndRoundedHalfToEven) {
    const struct {
        float channel;
        std::uint8_t byte;
    } cases[] = {{2.5f / 255, 2}, {3.5f / 255, 4}, {0.5f, 128}, {-0.2f, 0}, {1.7f, 255}, {1.0f, 255}, {0.0f, 0}};
    // 2.5 and 3.5 are both ties and go to 2 and 4, the even neighbours, where rounding half up
    // would give 3 for the first. 0.5 is 127.5 of 255 and becomes 128. Values outside 0 to 1 are
    // clamped.
    for (auto c : cases) {
        const engine::Color32 b = Volumetric::ToBytes(engine::Color(c.channel, c.channel, c.channel, c.channel));
        EXPECT_EQ(b.r, c.byte) << c.channel;
        EXPECT_EQ(b.a, c.byte) << c.channel;
    }
}

TEST_F(FieldCloudTest, TheFieldsCloudColoursBySignWithOpacityOverTheLargerExtreme) {
    // 4 x 3 x 2 points with values i - 2: -2, -1, 0, 1 along x; one cell holds -0.05.
    ASSERT_EQ(reader->ReadText(Grid(4, 3, 2, 0.5f, Vector3(1, 2, 3),
                                    [](int i, int j, int k) { return i == 2 && j == 1 && k == 1 ? -0.05f : i - 2.0f; }),
                               Vector3(0.0f)),
              "");
    auto* fields = cloud->AddComponent<VolumetricFields>();
    engine::LogCapture log;
    ASSERT_EQ(fields->Init(), "");
    EXPECT_EQ(fields->chargeAmplitude, 2.0f);
    EXPECT_TRUE(log.Contains("Amplitude:"));
    EXPECT_TRUE(system->enabled());
    // Independent count: every cell with a value of magnitude above 0.1 (5 % of 2).
    const auto particles = Shown();
    // Of 24 points, six each hold -2, -1 and 1. The other six are 0 apart from the single -0.05,
    // which is 2.5 % of the amplitude and falls below the threshold, so 18 remain.
    ASSERT_EQ(fields->pNumber, 18);
    ASSERT_EQ(particles.size(), 18u);
    int blue = 0, red = 0;
    for (const Particle& p : particles) {
        // Scene x = -(origin.x + i * 0.5): i = -(x + 1) / 0.5.
        const float i = -(p.position.x + 1.0f) / 0.5f;
        ASSERT_NEAR(i, std::round(i), 1e-5f);
        const float v = std::round(i) - 2.0f;
        const engine::Color32 expected = Volumetric::ToBytes(
            v > 0 ? engine::Color(0, 0, 1, std::fabs(v) / 2) : engine::Color(1, 0, 0, std::fabs(v) / 2));
        EXPECT_EQ(p.startColor.r, expected.r);
        EXPECT_EQ(p.startColor.b, expected.b);
        EXPECT_EQ(p.startColor.a, expected.a);
        EXPECT_FLOAT_EQ(p.startSize, 2.5f * 0.8f / 0.5f);
        EXPECT_EQ(p.velocity, Vector3(0.0f));
        EXPECT_EQ(p.remainingLifetime, 0.0f);
        blue += v > 0;
        red += v < 0;
    }
    EXPECT_EQ(blue, 6);   // value 1: opacity 0.5
    EXPECT_EQ(red, 12);
    const engine::Color32 half = Volumetric::ToBytes(engine::Color(0, 0, 1, 0.5f));
    EXPECT_EQ(half.a, 128);
}

TEST_F(FieldCloudTest, TheDepthCloudShowsOnlyNegativeValuesAndRaiseBoostsFaintOnes) {
    ASSERT_EQ(reader->ReadText(Grid(5, 1, 1, 1.0f, Vector3(0, 0, 0), [](int i, int, int) { return 1.0f - i; }),
                               Vector3(0.0f)),
              "");
    auto* depth = cloud->AddComponent<VolumetricDepth>();
    ASSERT_EQ(depth->Init(), "");
    // The values run 1, 0, -1, -2, -3, so the amplitude is the magnitude of the lowest one. The
    // first particle is therefore the point i = 2, at mirrored x = -2.
    EXPECT_EQ(depth->depthAmplitude, 3.0f);
    // Values -1, -2, -3: opacities 2.5/3, 5/3 and 7.5/3 (clamped to a byte of 255).
    auto particles = Shown();
    ASSERT_EQ(particles.size(), 3u);
    // This opacity is 212.5 of 255, right at a rounding tie, so the expected byte is computed
    // through ToBytes and not written as a number.
    EXPECT_EQ(particles[0].startColor.a, Volumetric::ToBytes(engine::Color(0, 0, 0, std::fabs(-1.0f / 3.0f) * 2.5f)).a);
    EXPECT_EQ(particles[1].startColor.a, 255);
    EXPECT_EQ(particles[0].position, Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(particles[0].startSize, 2.8f);
    EXPECT_EQ(particles[0].startColor.r, 0);

    // A faint cell of opacity 0.2 (value -0.08 with amplitude 1) becomes 1 with raise set.
    ASSERT_EQ(reader->ReadText(Grid(2, 1, 1, 1.0f, Vector3(0, 0, 0), [](int i, int, int) { return i ? -0.08f : -1.0f; }),
                               Vector3(0.0f)),
              "");
    // The component sits on another object, yet Shown() still sees its particles: the particle
    // system is found through the "Volumetric" tag. The two new particles replace the three from
    // before.
    auto* raised = GameObject::Create("Raised")->AddComponent<VolumetricDepth>();
    raised->raise = true;
    ASSERT_EQ(raised->Init(), "");
    particles = Shown();
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[1].startColor.a, 255);

    // A grid without negative values makes no particle.
    ASSERT_EQ(reader->ReadText(Grid(3, 1, 1, 1.0f, Vector3(0, 0, 0), [](int i, int, int) { return i + 0.5f; }),
                               Vector3(0.0f)),
              "");
    auto* none = GameObject::Create("None")->AddComponent<VolumetricDepth>();
    // Having nothing to show is a success, and the particles of the previous cloud are gone
    // afterwards.
    ASSERT_EQ(none->Init(), "");
    EXPECT_EQ(none->pNumber, 0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FieldCloudTest, TheDensityCloudOfOneAtomIsBlueAndCentredOnIt) {
    surfacetest::SetMolecule({{Vector3(3.0f, -2.0f, 5.0f)}});
    auto* density = cloud->AddComponent<VolumetricDensity>();
    ASSERT_EQ(density->Init(), "");
    const ScalarGrid& grid = PDBtoDEN::GridS();
    std::size_t above = 0;
    // Counts independently of the cloud, with the same threshold of 5 % of the amplitude. For
    // carbon's width of 3.4 cells that level lies about 5.9 cells out, inside the 8-cell reach of
    // the bump, so the cut of the box does not affect the count.
    for (float v : grid.values) above += v / density->densityAmplitude > 0.05f;
    const auto particles = Shown();
    ASSERT_GT(particles.size(), 0u);
    EXPECT_EQ(particles.size(), above);
    Vector3 mean(0.0f);
    for (const Particle& p : particles) {
        EXPECT_EQ(p.startColor.b, 255);
        EXPECT_EQ(p.startColor.r, 0);
        mean += p.position;
    }
    mean = mean / static_cast<float>(particles.size());
    // The bump is symmetric, so the particles average to the atom's position. Here x keeps its
    // sign, unlike in the clouds made from an OpenDX grid.
    EXPECT_NEAR(mean.x, 3.0f, 0.05f);
    EXPECT_NEAR(mean.y, -2.0f, 0.05f);
    EXPECT_NEAR(mean.z, 5.0f, 0.05f);
}

TEST_F(FieldCloudTest, ClearDropsTheParticlesHidesTheCloudAndRemovesTheComponent) {
    ASSERT_EQ(reader->ReadText(Grid(3, 1, 1, 1.0f, Vector3(0, 0, 0), [](int i, int, int) { return i - 1.0f; }),
                               Vector3(0.0f)),
              "");
    auto* fields = cloud->AddComponent<VolumetricFields>();
    ASSERT_EQ(fields->Init(), "");
    // The middle point is 0 and makes no particle, which leaves two of the three.
    ASSERT_EQ(system->particleCount(), 2);
    fields->Clear();
    // The component is looked up only after a frame has run, since its removal need not be
    // complete when Clear returns.
    harness.Step();
    EXPECT_EQ(cloud->GetComponent<Volumetric>(), nullptr);
    EXPECT_FALSE(system->enabled());
    EXPECT_EQ(system->particleCount(), 0);

    // The main controller's message does the same.
    auto* again = cloud->AddComponent<VolumetricFields>();
    ASSERT_EQ(again->Init(), "");
    ASSERT_TRUE(system->enabled());
    cloud->SendMessage("Clear", {}, engine::SendMessageOptions::RequireReceiver);
    harness.Step();
    EXPECT_EQ(cloud->GetComponent<Volumetric>(), nullptr);
    EXPECT_FALSE(system->enabled());
}

TEST_F(FieldCloudTest, CloudsNeedTheirObjectAndAGrid) {
    auto* fields = cloud->AddComponent<VolumetricFields>();
    // The cloud object is in place here, so the missing grid is the only possible complaint. The
    // second half turns this round: a grid is loaded and the tag is taken away.
    EXPECT_EQ(fields->Init(), "the OpenDX reader holds no grid");
    ASSERT_EQ(reader->ReadText(Grid(2, 1, 1, 1.0f, Vector3(0, 0, 0), [](int i, int, int) { return i - 0.5f; }),
                               Vector3(0.0f)),
              "");
    cloud->SetTag("Untagged");
    auto* depth = GameObject::Create("Other")->AddComponent<VolumetricDepth>();
    EXPECT_EQ(depth->Init(), "no scene object tagged \"Volumetric\"");
}

TEST_F(FieldCloudTest, StreamlinesStepAlongTheCellVectorsUntilWeakOutsideOrAtTheCap) {
    struct Case {
        const char* name;
        int length;
        Vector3 field;
        Vector3 start;
        std::size_t points;
    };
    // The last column is the number of points, the start included. A field of 3 from 0 visits 0,
    // 3, 6 and 9 before 12 is outside. A length equal to the minimum of 0.05 is already too weak,
    // so only the start remains. At 0.06 the 299th point is x = 17.88, still within 20, so the cap
    // ends that line. A start outside gives no points.
    const Case cases[] = {
        {"leaves the grid after x = 9", 10, {3, 0, 0}, {0, 0, 0}, 4},
        {"field of exactly the minimum", 10, {0.05f, 0, 0}, {0, 0, 0}, 1},
        {"length cap", 20, {0.06f, 0, 0}, {0, 0, 0}, 299},
        {"start half a cell below the grid", 10, {3, 0, 0}, {-0.5f, 0, 0}, 4},
        {"start outside the grid", 10, {3, 0, 0}, {-1.0f, 0, 0}, 0},
        {"stops on the far face", 10, {2.5f, 0, 0}, {0, 0, 0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vecFieldLoader::Grid grid(c.length, 1, 1);
        for (auto& v : grid._grid) v = c.field;
        const auto points = grid.Trace(c.start);
        ASSERT_EQ(points.size(), c.points);
        // Steps are summed one at a time, up to 298 of them, so the tolerance allows for float
        // error that a single multiplication does not have.
        for (std::size_t n = 0; n < points.size(); ++n) EXPECT_NEAR(points[n].x, c.start.x + n * c.field.x, 1e-3f);
    }
    vecFieldLoader::Grid grid(10, 1, 1);
    EXPECT_TRUE(grid.inside({-0.5f, 0, 0}));
    EXPECT_FALSE(grid.inside({-1.0f, 0, 0}));
    // The upper bound is inclusive although the last cell is 9. That is why a field of 2.5 yields
    // a fifth point at x = 10, where the line then ends.
    EXPECT_TRUE(grid.inside({10.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(grid.inside({10.01f, 0, 0}));
}

TEST_F(FieldCloudTest, AVectorFieldFileFillsTheCellsInOrderAndStopsAtAFault) {
    const auto folder = harness.dataDir();
    std::filesystem::create_directories(folder);
    const auto good = folder / "field.txt", bad = folder / "bad.txt";
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // init reads it.
    std::ofstream(good) << "1 0 0\n0 2 0 extra\n0 0 3\n-1 -1 -1\n";
    std::ofstream(bad) << "1 0 0\n0 x 0\n";
    vecFieldLoader::Grid grid(2, 1, 2);
    ASSERT_EQ(grid.init(good.string()), "");
    // The second line of the file fills (0, 0, 1), so z runs fastest, and the trailing word on
    // that line is ignored.
    EXPECT_EQ(grid.at(0, 0, 1), Vector3(0, 2, 0));
    EXPECT_EQ(grid.at(1, 0, 1), Vector3(-1, -1, -1));
    vecFieldLoader::Grid broken(2, 1, 2);
    EXPECT_NE(broken.init(bad.string()).find("line 2"), std::string::npos);
    // Cells read before the fault keep their values: a failed init leaves the grid partly filled.
    EXPECT_EQ(broken.at(0, 0, 0), Vector3(1, 0, 0));
    EXPECT_NE(broken.init((folder / "missing.txt").string()).find("cannot open"), std::string::npos);
}

TEST_F(FieldCloudTest, TracingFromTheSurfaceUsesEveryTenthVertexAndFeedsTheFieldLineDisplay) {
    // A potential falling along x: the field points along +x in the grid, -x in the scene.
    ASSERT_EQ(reader->ReadText(Grid(12, 6, 6, 1.0f, Vector3(0, 0, 0), [](int i, int, int) { return -2.0f * i; }),
                               Vector3(0.0f)),
              "");
    MoleculeModel::vertices.clear();
    // All x values are negative because the scene mirrors the grid. The shift by v % 3 gives the
    // used vertices 0, 10 and 20 different starts: 1.2, 2.2 and 3.2.
    for (int v = 0; v < 25; ++v) MoleculeModel::vertices.push_back(Vector3(-(1.2f + (v % 3)), 1.5f, 1.5f));
    GameObject* loader = GameObject::Create("Tracer");
    auto* tracer = loader->AddComponent<vecFieldLoader>();
    ASSERT_EQ(tracer->CalcFieldline(12, 6, 6, reader->_delta, reader->_origin), "");
    ASSERT_NE(tracer->grid, nullptr);
    // The tracer's grid is two cells shorter than the 12 points of the OpenDX grid.
    EXPECT_EQ(tracer->grid->dim0, 10);
    // Cells 0..7 carry the grid's field (4 along x), cells 8 and 9 stay zero.
    EXPECT_EQ(tracer->grid->at(1, 1, 1), Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(tracer->grid->at(8, 1, 1), Vector3(0.0f));
    EXPECT_EQ(tracer->grid->at(1, 0, 1), Vector3(0.0f)) << "a face point of the OpenDX grid";
    // Seeds 0, 10 and 20 (x = -1.2, -2.2, -3.2 in the scene: cells 1, 2, 3), four cells a step.
    ASSERT_EQ(tracer->lines.size(), 3u);
    // Lines start on whole cells, with the fraction cut off: 1.2 becomes 1 and 1.5 becomes 1. The
    // first line ends on cell 9, which has no field, the second on the inclusive far face at 10,
    // and the third at 7, because 11 would be outside.
    EXPECT_EQ(tracer->lines[0], (std::vector<Vector3>{{-1, 1, 1}, {-5, 1, 1}, {-9, 1, 1}}));
    EXPECT_EQ(tracer->lines[1], (std::vector<Vector3>{{-2, 1, 1}, {-6, 1, 1}, {-10, 1, 1}}));
    EXPECT_EQ(tracer->lines[2], (std::vector<Vector3>{{-3, 1, 1}, {-7, 1, 1}}));
    // Along x they stop on zero-field cell 9 at the latest: scene x between -1 and -10.
    for (const auto& line : tracer->lines) {
        ASSERT_GE(line.size(), 2u);
        for (const Vector3& p : line) {
            EXPECT_LE(p.x, 0.0f);
            EXPECT_GE(p.x, -10.0f);
            EXPECT_EQ(p.y, 1.0f);
        }
        EXPECT_LT(line.back().x, line.front().x);
    }
    EXPECT_TRUE(MoleculeModel::fieldLineFileExists);
    EXPECT_EQ(MoleculeModel::FieldLineList, tracer->lines);
    // The parent object has "FieldLineManager" as its name but not as its tag, so the search by
    // tag finds the three drawn lines alone.
    const auto drawn = GameObject::FindGameObjectsWithTag("FieldLineManager");
    ASSERT_EQ(drawn.size(), 3u);
    for (GameObject* line : drawn) {
        ASSERT_NE(line->GetComponent<engine::LineRenderer>(), nullptr);
        EXPECT_EQ(line->transform()->parent(), GameObject::Find("FieldLineManager")->transform());
    }
    // Tracing again replaces the drawn lines.
    ASSERT_EQ(tracer->CalcFieldline(12, 6, 6, reader->_delta, reader->_origin), "");
    // The old line objects are counted out only after a frame has run.
    harness.Step();
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("FieldLineManager").size(), 3u);
}

TEST_F(FieldCloudTest, TracingNeedsAGrid) {
    auto* tracer = GameObject::Create("Tracer")->AddComponent<vecFieldLoader>();
    // The object "LoadBox" and its reader exist here, but nothing has been read. The dimensions
    // passed in do not stand in for a loaded grid, and the flag for available field lines stays
    // false.
    EXPECT_EQ(tracer->CalcFieldline(12, 4, 4, Vector3(1.0f), Vector3(0.0f)), "no OpenDX grid on \"LoadBox\"");
    EXPECT_FALSE(MoleculeModel::fieldLineFileExists);
}

}  // namespace
