// Read + build (centre, bounds, residue maps) + distance bonds on real entries and on a synthetic
// file of about one million atoms (copies of 6VXX shifted apart, written to a temporary folder).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/DistanceBonds.hpp"
#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"
#include "model/RequestPDB.hpp"
#include "model/UIData.hpp"

namespace {

using Molecule::Control::ControlMolecule;
using Molecule::Model::MoleculeModel;

// A file that cannot be read gives an empty string, which LoadAndBond reports as a skipped
// benchmark.
std::string ReadEntry(const char* name) {
    return engine::Files::ReadAllText(std::string(BRIMVALE_PDB_DIR) + "/" + name).value_or("");
}

// Owns the temporary folder and the global settings the loads depend on. The folder lasts as long
// as this object and is deleted with its content by the destructor.
struct Setup {
    std::filesystem::path folder;
    Setup() {
        engine::Log::SetEcho(false);
        // An array and not a pointer to a literal, because mkdtemp writes the final name into it.
        char pattern[] = "/tmp/bench_model_load_XXXXXX";
        folder = mkdtemp(pattern);
        engine::Files::SetPersistentDataPathOverride(folder);
        Molecule::Model::AtomModel::InitAtomic();
        UI::GUIDisplay::pdbID = "bench";
    }
    ~Setup() {
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Built on the first call and destroyed at program exit. Each function that loads, parses or
// writes a file in the folder calls it first, so the order in which benchmarks run does not
// matter.
Setup& Environment() {
    static Setup setup;
    return setup;
}

// 6VXX's atom lines shifted on a 4 x 4 x 3 lattice of copies, TER between copies, up to a
// million atoms; serial numbers wrap at 100000 as in the five-column field.
std::string SyntheticMillion() {
    const std::string entry = ReadEntry("6vxx.pdb");
    std::vector<std::string> atomLines;
    std::istringstream in(entry);
    for (std::string line; std::getline(in, line);) {
        // Stops at the end of the first model, so a file with several models contributes only one
        // set of atoms.
        if (line.rfind("ENDMDL", 0) == 0) break;
        // With a start position of 0, rfind can match only at the beginning of the line, which
        // makes it a prefix test.
        if (line.rfind("ATOM", 0) == 0 || line.rfind("HETATM", 0) == 0) atomLines.push_back(line);
    }
    std::string out;
    out.reserve(1'000'000 * 82);
    int serial = 0;
    for (int copy = 0; serial < 1'000'000; ++copy) {
        // Copy 21 gives 21 % 4 = 1, 5 % 4 = 1 and 21 / 16 = 1, so it is shifted by 200 along all
        // three axes.
        const double dx = 200.0 * (copy % 4), dy = 200.0 * ((copy / 4) % 4), dz = 200.0 * (copy / 16);
        for (const std::string& line : atomLines) {
            // Cuts the last copy short, so the text holds exactly one million atom lines.
            if (serial >= 1'000'000) break;
            std::string shifted = line;
            char field[32];
            // The remainder keeps the number within five characters: atom 99999 is followed by 0,
            // then 1. The replacement is as wide as the old field, so the later columns stay where
            // they are.
            std::snprintf(field, sizeof field, "%5d", ++serial % 100000);
            shifted.replace(6, 5, field);
            const double x = std::strtod(line.substr(30, 8).c_str(), nullptr) + dx;
            const double y = std::strtod(line.substr(38, 8).c_str(), nullptr) + dy;
            const double z = std::strtod(line.substr(46, 8).c_str(), nullptr) + dz;
            // Three fields of eight characters fill the 24 columns from offset 30. An x of 10.5 in
            // the second copy becomes 210.500 with one space before it.
            std::snprintf(field, sizeof field, "%8.3f%8.3f%8.3f", x, y, z);
            shifted.replace(30, 24, field);
            out += shifted;
            out += '\n';
        }
        out += "TER\n";
    }
    // Through a real file, as the app would read it.
    const auto path = Environment().folder / "million.pdb";
    engine::Files::WriteAllText(path, out);
    return engine::Files::ReadAllText(path).value_or("");
}

void Reset() {
    MoleculeModel::Reset();
    UI::UIData::ResetToDefaults();
}

// The whole load: read, centre, residue maps, then the distance bonds (with the bond file).
void LoadAndBond(benchmark::State& state, const std::string& text) {
    // Must come before the load, which relies on the atom tables, the data path and the entry name
    // set there.
    Environment();
    if (text.empty()) {
        state.SkipWithError("entry not found");
        return;
    }
    std::size_t atoms = 0, bonds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        // Removes the bench.json an earlier iteration may have left in the data folder, so every
        // iteration starts from the same state. The timer is paused for this and for the reset.
        engine::Files::Delete(engine::Files::persistentDataPath() / "bench.json");
        state.ResumeTiming();
        const std::string error = ControlMolecule::CreateMoleculeNow(text, "bench");
        const auto list = ControlMolecule::CreateBondsEPList(MoleculeModel::atomsLocationlist, MoleculeModel::atomsTypelist);
        benchmark::DoNotOptimize(list.data());
        if (!error.empty()) state.SkipWithError(error.c_str());
        atoms = MoleculeModel::atomsLocationlist.size();
        bonds = list.size();
    }
    state.counters["atoms"] = static_cast<double>(atoms);
    state.counters["bonds"] = static_cast<double>(bonds);
}

// Times the parser alone, calling it directly, without the building of the molecule or the bonds.
void ReadOnly(benchmark::State& state, const std::string& text) {
    Environment();
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ParseData::ParsePDB::RequestPDB::ReadPDBText(text, "bench"));
    }
}

// The molecule is loaded once before the loop, and each iteration searches the same unchanged
// lists. It calls the distance search directly, not through CreateBondsEPList as the full load
// does.
void BondsOnly(benchmark::State& state, const std::string& text) {
    Environment();
    Reset();
    ControlMolecule::CreateMoleculeNow(text, "bench");
    for (auto _ : state) {
        auto list = Molecule::Model::FindDistanceBonds(MoleculeModel::atomsLocationlist, MoleculeModel::atomsTypelist,
                                                       MoleculeModel::atomsNamelist);
        benchmark::DoNotOptimize(list.data());
    }
}

const std::string& Entry6vsb() {
    static const std::string text = ReadEntry("6vsb.pdb");
    return text;
}
const std::string& Entry6vxx() {
    static const std::string text = ReadEntry("6vxx.pdb");
    return text;
}
// Generated on first use and then kept. The call is evaluated as an argument before the timed loop
// starts, so neither the generation nor the file round trip is measured.
const std::string& Million() {
    static const std::string text = SyntheticMillion();
    return text;
}

void BM_Load_6vsb(benchmark::State& state) { LoadAndBond(state, Entry6vsb()); }
void BM_Load_6vxx(benchmark::State& state) { LoadAndBond(state, Entry6vxx()); }
void BM_Load_Million(benchmark::State& state) { LoadAndBond(state, Million()); }
void BM_ReadOnly_6vxx(benchmark::State& state) { ReadOnly(state, Entry6vxx()); }
void BM_BondsOnly_6vxx(benchmark::State& state) { BondsOnly(state, Entry6vxx()); }
void BM_ReadOnly_Million(benchmark::State& state) { ReadOnly(state, Million()); }
void BM_BondsOnly_Million(benchmark::State& state) { BondsOnly(state, Million()); }

}  // namespace

BENCHMARK(BM_Load_6vsb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load_6vxx)->Unit(benchmark::kMillisecond);
// The million-atom runs have a fixed count of five iterations; for the smaller entries the library
// chooses the count.
BENCHMARK(BM_Load_Million)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadOnly_6vxx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BondsOnly_6vxx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOnly_Million)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BondsOnly_Million)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
