// Reading the real OBJ surface of 1UBQ (2.4 MB) and synthetic files of one and ten million lines,
// and colouring the density surface of 6VXX (default resolution) and of 1UBQ by every mode, with
// the octree build on its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "surfaces/AtomTree.hpp"
#include "surfaces/OBJ.hpp"
#include "surfaces/PDBtoDEN.hpp"
#include "surfaces/SurfaceManager.hpp"

namespace {

using engine::GameObject;
using UI::UIData;

// Measures two stages of showing a surface: turning OBJ text into a mesh, and colouring the
// vertices of a density surface. The reading benchmarks take their text from a file or from a
// generated string and abort when the reader returns a message. The colouring benchmarks share the
// one static scene of SceneOf, which is rebuilt whenever the requested entry differs from the
// last. The colour mode is a global flag in UIData, so Colour and BuildTree reset UIData first,
// and Colour sets its flag before the loop and clears it after.
const std::string& SurfaceText() {
    // The lambda reads the file on the first call only; later calls return the same string, so
    // callers may hold a reference to it.
    static const std::string text = [] {
        auto read = engine::Files::ReadAllText(std::string(BRIMVALE_PDB_DIR) + "/../obj/1ubq_surface.obj");
        if (!read) std::abort();
        return *read;
    }();
    return text;
}

// Parse and check only.
void ReadObjText(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::string& text = SurfaceText();
    for (auto _ : state) {
        // A new reader for each iteration, so none parses into buffers that an earlier one has
        // filled.
        OBJ reader;
        if (!reader.SetGeometryData(text).empty()) std::abort();
        benchmark::DoNotOptimize(reader.buffer.vertices.data());
    }
    // Iterations times text size is the total of bytes read, from which the library prints a
    // throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadObjText)->Unit(benchmark::kMillisecond);

// From the file on disk to the mesh object in the scene.
void LoadObjFile(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::TestHarness harness;
    GameObject::Create("SurfaceManager");
    const std::string path = std::string(BRIMVALE_PDB_DIR) + "/../obj/1ubq_surface.obj";
    for (auto _ : state) {
        OBJ reader{std::filesystem::path(path)};
        if (!reader.Load().empty()) std::abort();
        state.PauseTiming();
        // The built objects are destroyed with the timer paused, so the scene does not grow from
        // one iteration to the next.
        for (auto& object : reader.built()) GameObject::DestroyImmediate(object.get());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SurfaceText().size()));
}
BENCHMARK(LoadObjFile)->Unit(benchmark::kMillisecond);

// Lines of a triangle stream among comments: ten times the lines should take ten times as long.
void ReadManyLines(benchmark::State& state) {
    engine::Log::SetEcho(false);
    // The block is exactly ten lines, which the division by 10 below relies on. Negative face
    // indices count back from the latest vertex, so -3, -2 and -1 name the three vertices of the
    // same copy and the block can be repeated unchanged.
    const std::string block = "v 0 0 0\nv 1 0 0\nv 0 1 0\n# a triangle\n\nvn 0 0 1\nf -3//-1 -2//-1 -1//-1\ns off\n\n#\n";
    std::string text;
    // An argument of 1,000,000 gives 100,000 blocks, hence 100,000 triangles and 300,000 vertex
    // lines.
    const auto blocks = static_cast<std::size_t>(state.range(0)) / 10;
    text.reserve(block.size() * blocks);
    for (std::size_t i = 0; i < blocks; ++i) text += block;
    for (auto _ : state) {
        OBJ reader;
        if (!reader.SetGeometryData(text).empty()) std::abort();
        benchmark::DoNotOptimize(reader.buffer.vertices.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(std::to_string(state.range(0)) + " lines");
}
BENCHMARK(ReadManyLines)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The molecule's density surface in a scene, built once per entry.
struct Scene {
    std::unique_ptr<engine::TestHarness> harness;
    // Not owned here: the component belongs to its holder object in the scene and is replaced with
    // it.
    SurfaceManager* colouring = nullptr;
    std::size_t vertices = 0, atoms = 0;
};

Scene& SceneOf(const std::string& entry) {
    static std::string built;
    // Kept to the end of the process: the world must not go in the static destructors.
    static Scene& scene = *new Scene;
    if (built == entry) return scene;
    engine::Log::SetEcho(false);
    // Assigning an empty Scene destroys the old harness before the next one is constructed, and
    // sets the vertex count back to zero, which the += below needs.
    scene = Scene{};
    scene.harness = std::make_unique<engine::TestHarness>();
    Molecule::Model::AtomModel::InitAtomic();
    const std::string path = std::string(BRIMVALE_PDB_DIR) + "/" + entry;
    const auto text = engine::Files::ReadAllText(path);
    if (!text || !Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, path).empty()) std::abort();
    GameObject::Create("SurfaceManager");
    // The grid comes first, since the surface is made from it; an empty message means success.
    if (!PDBtoDEN::TranPDBtoDEN(PDBtoDEN::DEFAULT_RESOLUTION, true).empty()) std::abort();
    PDBtoDEN::ProSurface(0.5f);
    for (GameObject* s : GameObject::FindGameObjectsWithTag("SurfaceManager"))
        scene.vertices += static_cast<std::size_t>(s->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount());
    scene.atoms = Molecule::Model::MoleculeModel::atomsLocationlist.size();
    GameObject* holder = GameObject::Create("SurfaceColoring");
    // The holder has a tag of its own, apart from the one by which the surface objects were just
    // counted.
    holder->SetTag("NewSurfaceManager");
    scene.colouring = holder->AddComponent<SurfaceManager>();
    // Recorded last, once the scene is complete for this entry.
    built = entry;
    return scene;
}

// Tree and pass, as the surface windows run them.
void Colour(benchmark::State& state, const std::string& entry, bool* flag) {
    Scene& scene = SceneOf(entry);
    UIData::Reset();
    // With a null flag no mode is switched on, so the _atom runs time the colouring that Reset
    // leaves selected.
    if (flag) *flag = true;
    for (auto _ : state) {
        // The tree is rebuilt in each iteration, so the time is the tree plus the pass; BuildTree
        // gives the tree's share.
        scene.colouring->InitTree();
        scene.colouring->ColorVertices();
    }
    if (flag) *flag = false;
    state.SetLabel(std::to_string(scene.vertices) + " vertices, " + std::to_string(scene.atoms) + " atoms");
    // This counter kind multiplies the value by the iterations and divides by the time: 100,000
    // vertices coloured 10 times in 2 s show as 500,000 vertices/s.
    state.counters["vertices/s"] =
        benchmark::Counter(static_cast<double>(scene.vertices), benchmark::Counter::kIsIterationInvariantRate);
}

// The octree alone, element labels: the part of a colouring that grows with the atoms.
void BuildTree(benchmark::State& state, const std::string& entry) {
    Scene& scene = SceneOf(entry);
    UIData::Reset();
    for (auto _ : state) benchmark::DoNotOptimize(AtomTree::Build());
    state.SetLabel(std::to_string(scene.atoms) + " atoms");
}
BENCHMARK_CAPTURE(BuildTree, 1UBQ, "1ubq.pdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildTree, 6VXX, "6vxx.pdb")->Unit(benchmark::kMillisecond);

// Registers eight runs for one entry. NAME is pasted into the run name, so 1UBQ gives 1UBQ_atom,
// 1UBQ_chain and so on, and the last argument is the address of the flag that Colour switches on.
#define COLOUR_MODES(ENTRY, NAME)                                                                           \
    BENCHMARK_CAPTURE(Colour, NAME##_atom, ENTRY, nullptr)->Unit(benchmark::kMillisecond);                 \
    BENCHMARK_CAPTURE(Colour, NAME##_chain, ENTRY, &UIData::surfColChain)->Unit(benchmark::kMillisecond);  \
    BENCHMARK_CAPTURE(Colour, NAME##_kyte_doolittle, ENTRY, &UIData::surfColHydroKD)                       \
        ->Unit(benchmark::kMillisecond);                                                                    \
    BENCHMARK_CAPTURE(Colour, NAME##_engelman, ENTRY, &UIData::surfColHydroEng)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(Colour, NAME##_eisenberg, ENTRY, &UIData::surfColHydroEis)                           \
        ->Unit(benchmark::kMillisecond);                                                                    \
    BENCHMARK_CAPTURE(Colour, NAME##_wimley_white, ENTRY, &UIData::surfColHydroWO)                         \
        ->Unit(benchmark::kMillisecond);                                                                    \
    BENCHMARK_CAPTURE(Colour, NAME##_pchim, ENTRY, &UIData::surfColPChim)->Unit(benchmark::kMillisecond);  \
    BENCHMARK_CAPTURE(Colour, NAME##_bfactor, ENTRY, &UIData::surfColBF)->Unit(benchmark::kMillisecond);

// Runs of one entry stand together because SceneOf keeps a single scene. In a full run it is built
// four times: once for each BuildTree entry and once for each of these two groups.
COLOUR_MODES("1ubq.pdb", 1UBQ)
COLOUR_MODES("6vxx.pdb", 6VXX)

}  // namespace

BENCHMARK_MAIN();
