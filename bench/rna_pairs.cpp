// The base-pair search on the beads of the adenine riboswitch 1Y26 (71 nucleotides), and what
// one cycle of the drawing billboard costs the main thread: the copy of the beads the worker
// searches, reading the tool's last image and filling the texture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/MoleculeModel.hpp"
#include "model/RnaBeads.hpp"
#include "tests/external/RnaModel.hpp"
#include "tools/RNAView.hpp"

namespace {

const RNAView::Model& Riboswitch() {
    static const RNAView::Model model = [] {
        engine::Log::SetEcho(false);
        const auto text = engine::Files::ReadAllText(std::string(BRIMVALE_PDB_DIR) + "/1y26.pdb");
        return rnatest::ModelOf(Molecule::Model::MapAtomsToRnaBeads(text.value(), "1y26.pdb"), rnatest::Scale());
    }();
    return model;
}

void BM_FindHbonds1y26(benchmark::State& state) {
    const auto& model = Riboswitch();
    std::size_t pairs = 0;
    for (auto _ : state) {
        auto found = RNAView::findHbonds(model);
        pairs = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_FindHbonds1y26)->Unit(benchmark::kMicrosecond);

// The billboard's main-thread share of a cycle: the copy of the store's beads.
void BM_BillboardCycleMainThread(benchmark::State& state) {
    using Molecule::Model::MoleculeModel;
    const auto& model = Riboswitch();
    MoleculeModel::atomsPelorinLocationlist = model.positions;
    MoleculeModel::atomsNamelist = model.names;
    MoleculeModel::residues.clear();
    for (const auto& [number, beads] : model.residues) MoleculeModel::residues[number] = beads;
    MoleculeModel::baseIdx = model.baseIdx;
    MoleculeModel::scale_RNA = model.scale;
    for (auto _ : state) {
        auto copy = RNAView::Model::FromStore();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_BillboardCycleMainThread)->Unit(benchmark::kMicrosecond);

// The rest of the main thread's share: reading the tool's last image (the size it draws for
// 1Y26, 414 x 414) and putting the decoded pixels into the billboard's texture; the decode
// itself runs on a worker.
void BM_BillboardImageMainThread(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_rna_pairs_test.png";
    std::vector<engine::Color32> pixels(414 * 414, engine::Color32{255, 255, 255, 255});
    for (std::size_t i = 0; i < pixels.size(); i += 7) pixels[i] = engine::Color32{20, 20, 200, 255};
    const auto png = engine::EncodePNG(414, 414, pixels);
    engine::Files::WriteAllBytes(file, png);
    const auto decoded = engine::DecodeImage(png);
    for (auto _ : state) {
        auto bytes = engine::Files::ReadAllBytes(file);
        benchmark::DoNotOptimize(bytes);
        auto texture = engine::Texture2D::Create(decoded->width, decoded->height);
        texture->SetPixels32(decoded->pixels);
        benchmark::DoNotOptimize(texture);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_BillboardImageMainThread)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
