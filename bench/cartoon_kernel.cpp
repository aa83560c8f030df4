// Speed of the cartoon on whole proteins: the kernel (secondary structure from torsions, ribbon
// geometry, end caps and the split into meshes, for the residue lists a load builds) and the
// scene part (the build routine over frames with its mesh objects and path nodes).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cartoon/PostProcessing.hpp"
#include "cartoon/RibbonGeometry.hpp"
#include "cartoon/Ribbons.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "model/UIData.hpp"
#include "app/scenes/SceneFixture.hpp"
#include "model/ControlMolecule.hpp"
#include "model/MoleculeModel.hpp"
#include "tests/cartoon/Backbone.hpp"

namespace {

using ResidueDictionary = RibbonGeometry::ResidueDictionary;
using Molecule::Model::MoleculeModel;

struct Protein {
    std::vector<std::vector<ResidueDictionary>> lists;
    size_t residues = 0;
};

// The lists the cartoon builds: chain by chain when the file has more than one TER line, else
// the whole molecule; residues without a C-alpha (hetero groups, water) are left out.
Protein Split(const std::vector<ResidueDictionary>& maps, const std::vector<int>& splits) {
    Protein protein;
    const auto take = [&](size_t from, size_t to) {
        std::vector<ResidueDictionary> list;
        for (size_t i = from; i < to; ++i)
            if (maps[i].contains("CA")) list.push_back(maps[i]);
        if (!list.empty()) protein.lists.push_back(std::move(list));
    };
    size_t start = 0;
    if (splits.size() > 1) {
        for (int split : splits) {
            const size_t end = std::clamp(static_cast<size_t>(std::max(split, 0)), start, maps.size());
            take(start, end);
            start = end;
        }
    }
    take(start, maps.size());
    for (const auto& list : protein.lists) protein.residues += list.size();
    return protein;
}

const Protein& Pdb(const std::string& id) {
    static std::vector<std::pair<std::string, Protein>> loaded;
    for (const auto& [name, protein] : loaded)
        if (name == id) return protein;
    std::ifstream file(std::string(BRIMVALE_PDB_DIR) + "/" + id + ".pdb");
    std::stringstream text;
    text << file.rdbuf();
    MoleculeModel::Reset();  // as the scene clearing before a load
    const std::string error = Molecule::Control::ControlMolecule::CreateMoleculeNow(text.str(), id + ".pdb");
    if (!error.empty()) engine::Log::Error(error);
    loaded.emplace_back(id, Split(MoleculeModel::residueDictionaries, MoleculeModel::splits));
    return loaded.back().second;
}

// One chain of helices, strands and loops at ideal geometry.
const Protein& Synthetic(size_t residues, size_t chains) {
    static std::vector<std::pair<size_t, Protein>> made;
    const size_t key = residues * 1000 + chains;
    for (const auto& [k, protein] : made)
        if (k == key) return protein;
    const std::vector<std::pair<cartoon_test::PhiPsi, int>> pattern = {
        {{-60, -45}, 14}, {{-80, 170}, 4}, {{-120, 130}, 7}, {{-70, -20}, 3}, {{-120, 130}, 7}, {{75, 20}, 2}};
    std::vector<cartoon_test::PhiPsi> torsions;
    const size_t perChain = residues / chains;
    while (torsions.size() < perChain)
        for (const auto& [torsion, count] : pattern)
            for (int i = 0; i < count && torsions.size() < perChain; ++i) torsions.push_back(torsion);
    Protein protein;
    const auto chain = cartoon_test::BuildBackbone(torsions);
    protein.lists.assign(chains, chain);
    protein.residues = perChain * chains;
    made.emplace_back(key, std::move(protein));
    return made.back().second;
}

struct Totals {
    size_t vertices = 0;
    size_t meshes = 0;
};

// What a load does per list, with the geometry state and slab record reused as the cartoon
// component reuses them.
Totals BuildCartoon(const Protein& protein, RibbonGeometry& geometry, RibbonBuild& build) {
    Totals totals;
    std::vector<int> ss, hand;
    for (const auto& list : protein.lists) {
        RibbonGeometry::CalculateSecondaryStructures(list, ss, hand);
        RibbonGeometry::FillSingleGaps(ss);
        // The split takes the chunks as the record grows, as the cartoon component's does.
        PostProcessing::CapAndSplitStream split(false);
        const std::function<void(MeshData&)> grown = [&split](MeshData& record) { split.Grown(record); };
        geometry.BuildList(list, ss, hand, RibbonColoring{}, build, RibbonGeometry::defaultSettings, &grown);
        if (build.mesh.vertices.empty()) continue;
        const std::vector<MeshData> meshes = split.Finish(build.mesh);
        totals.meshes += meshes.size();
        for (const MeshData& mesh : meshes) totals.vertices += mesh.vertices.size();
        benchmark::DoNotOptimize(meshes.data());
    }
    return totals;
}

// cold: the meshes of every round land in memory fresh from the system, as on the first load of
// a run (the allocator is emptied between rounds, outside the timing); else the allocator keeps
// freed memory (see main), as on later loads.
void Run(benchmark::State& state, const Protein& protein, bool cold = false) {
    engine::Log::SetEcho(false);
    RibbonGeometry geometry;
    RibbonBuild build;
    Totals totals;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            malloc_trim(0);
            state.ResumeTiming();
        }
        totals = BuildCartoon(protein, geometry, build);
    }
    state.counters["residues"] = static_cast<double>(protein.residues);
    state.counters["lists"] = static_cast<double>(protein.lists.size());
    state.counters["vertices"] = static_cast<double>(totals.vertices);
    state.counters["meshes"] = static_cast<double>(totals.meshes);
}

void BM_Cartoon_6LU7(benchmark::State& state) { Run(state, Pdb("6lu7")); }
void BM_Cartoon_6VSB(benchmark::State& state) { Run(state, Pdb("6vsb")); }
void BM_Cartoon_6VSB_ColdMemory(benchmark::State& state) { Run(state, Pdb("6vsb"), true); }
void BM_Cartoon_Synthetic(benchmark::State& state) {
    Run(state, Synthetic(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1))));
}

// The phases of 6VSB on their own.
void BM_Classify_6VSB(benchmark::State& state) {
    const Protein& protein = Pdb("6vsb");
    std::vector<int> ss, hand;
    for (auto _ : state) {
        for (const auto& list : protein.lists) {
            RibbonGeometry::CalculateSecondaryStructures(list, ss, hand);
            RibbonGeometry::FillSingleGaps(ss);
            benchmark::DoNotOptimize(ss.data());
        }
    }
}

void BM_Geometry_6VSB(benchmark::State& state) {
    const Protein& protein = Pdb("6vsb");
    std::vector<std::vector<int>> codes(protein.lists.size()), hands(protein.lists.size());
    for (size_t i = 0; i < protein.lists.size(); ++i) {
        RibbonGeometry::CalculateSecondaryStructures(protein.lists[i], codes[i], hands[i]);
        RibbonGeometry::FillSingleGaps(codes[i]);
    }
    RibbonGeometry geometry;
    RibbonBuild build;
    for (auto _ : state) {
        for (size_t i = 0; i < protein.lists.size(); ++i) {
            geometry.BuildList(protein.lists[i], codes[i], hands[i], RibbonColoring{}, build);
            benchmark::DoNotOptimize(build.mesh.vertices.data());
        }
    }
}

void BM_CapsAndSplit_6VSB(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const Protein& protein = Pdb("6vsb");
    std::vector<MeshData> records;
    RibbonGeometry geometry;
    for (const auto& list : protein.lists) {
        std::vector<int> ss, hand;
        RibbonGeometry::CalculateSecondaryStructures(list, ss, hand);
        RibbonGeometry::FillSingleGaps(ss);
        RibbonBuild build;
        geometry.BuildList(list, ss, hand, RibbonColoring{}, build);
        records.push_back(std::move(build.mesh));
    }
    for (auto _ : state) {
        for (MeshData& record : records) {
            // The caps grow the record; take them off again so that every round is alike.
            const size_t vertices = record.vertices.size(), triangles = record.triangles.size();
            const std::vector<MeshData> meshes = PostProcessing::CapAndSplit(record, false);
            benchmark::DoNotOptimize(meshes.data());
            record.vertices.resize(vertices);
            record.normals.resize(vertices);
            record.colors.resize(vertices);
            record.triangles.resize(triangles);
        }
    }
}

// ---- The scene part: Ribbons::CreateRibbons() on a loaded molecule, frame by frame, in a
// headless world with the cartoon root and the path root (nothing is drawn, so the meshes are
// not uploaded).

void LoadStore(const std::string& id) {
    std::ifstream file(std::string(BRIMVALE_PDB_DIR) + "/" + id + ".pdb");
    std::stringstream text;
    text << file.rdbuf();
    MoleculeModel::Reset();
    const std::string error = Molecule::Control::ControlMolecule::CreateMoleculeNow(text.str(), id + ".pdb");
    if (!error.empty()) engine::Log::Error(error);
}

void ClearChildren(engine::GameObject* root) {
    std::vector<engine::Transform*> children = root->transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::GameObject::DestroyImmediate((*it)->gameObject());
}

// renderMode 0: path nodes only. An empty id: the store holds a generated chain already.
void RunScene(benchmark::State& state, const std::string& id, int renderMode) {
    engine::Log::SetEcho(false);
    engine::TestHarness harness;
    Molecule::View::BuildRepresentationFixture();
    engine::GameObject* cartoonRoot = engine::GameObject::FindWithTag("RibbonObj");
    engine::GameObject* splineRoot = engine::GameObject::Create("SplineRoot");
    splineRoot->SetTag("SplineRoot");
    auto* ribbons = engine::GameObject::Create("RibbonBuilder")->AddComponent<Ribbons>();
    if (!id.empty()) LoadStore(id);
    Ribbons::RENDER_MODE = renderMode;

    double longestFrame = 0.0;
    size_t frames = 0, nodes = 0, meshes = 0;
    for (auto _ : state) {
        longestFrame = 0.0;
        frames = 0;
        auto start = std::chrono::steady_clock::now();
        engine::Coroutine running = ribbons->StartCoroutine(ribbons->CreateRibbons());
        longestFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        while (!running.finished()) {
            start = std::chrono::steady_clock::now();
            harness.Step();
            longestFrame = std::max(longestFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ++frames;
        }
        state.PauseTiming();
        nodes = static_cast<size_t>(splineRoot->transform()->childCount());
        meshes = static_cast<size_t>(cartoonRoot->transform()->childCount());
        ClearChildren(splineRoot);
        ClearChildren(cartoonRoot);
        UI::UIData::indexSplineRoot = 0;
        state.ResumeTiming();
    }
    Ribbons::RENDER_MODE = 1;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["longest_frame_ms"] = longestFrame * 1000.0;
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["meshes"] = static_cast<double>(meshes);
}

void BM_Scene_6LU7(benchmark::State& state) { RunScene(state, "6lu7", 1); }
void BM_Scene_6VSB(benchmark::State& state) { RunScene(state, "6vsb", 1); }
void BM_Scene_6VSB_NodesOnly(benchmark::State& state) { RunScene(state, "6vsb", 0); }
// One generated chain of state.range(0) residues, built whole as a file without TER lines is.
void BM_Scene_SyntheticChain(benchmark::State& state) {
    MoleculeModel::Reset();
    MoleculeModel::residueDictionaries = Synthetic(static_cast<size_t>(state.range(0)), 1).lists.front();
    ParseData::ParsePDB::RequestPDB::mustSplitDictList = false;
    RunScene(state, "", 1);
    state.counters["residues"] = static_cast<double>(state.range(0));
    MoleculeModel::Reset();
}

// The mesh objects alone: 6VSB's split pieces handed to SubGenerateMeshes.
void BM_MeshObjects_6VSB(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::TestHarness harness;
    engine::GameObject* cartoonRoot = engine::GameObject::Create("RibbonObj");
    cartoonRoot->SetTag("RibbonObj");
    std::vector<std::vector<MeshData>> pieces;
    RibbonGeometry geometry;
    for (const auto& list : Pdb("6vsb").lists) {
        std::vector<int> ss, hand;
        RibbonGeometry::CalculateSecondaryStructures(list, ss, hand);
        RibbonGeometry::FillSingleGaps(ss);
        RibbonBuild build;
        geometry.BuildList(list, ss, hand, RibbonColoring{}, build);
        pieces.push_back(PostProcessing::CapAndSplit(build.mesh, false));
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::vector<MeshData>> copies = pieces;
        state.ResumeTiming();
        for (auto& meshes : copies) PostProcessing::SubGenerateMeshes(std::move(meshes), "RibbonCurve", "Ribbons");
        state.PauseTiming();
        ClearChildren(cartoonRoot);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Cartoon_6LU7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cartoon_6VSB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cartoon_6VSB_ColdMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Classify_6VSB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Geometry_6VSB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapsAndSplit_6VSB)->Unit(benchmark::kMillisecond);
// One chain of 12,500 to 100,000 residues (the time per residue should not grow with the
// chain), and 100,000 as 100 chains of 1,000 (chain by chain, like a big assembly).
BENCHMARK(BM_Cartoon_Synthetic)
    ->Args({12500, 1})
    ->Args({25000, 1})
    ->Args({50000, 1})
    ->Args({100000, 1})
    ->Args({100000, 100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scene_6LU7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scene_6VSB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scene_6VSB_NodesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scene_SyntheticChain)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshObjects_6VSB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Keep freed memory in the process, so that the warm figures do not depend on what earlier
    // benchmarks happened to free (the allocator's thresholds adapt to the sizes it has seen).
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
