// The interactive (physics) mode on 6LU7 (2,500 atoms) and 6VXX (23,694 atoms) as shader balls and
// sticks: one frame without a renderer while an atom is dragged, that is the pointer step of the
// drag, one physics step of every body and spring (the frame time equals the fixed step), and the
// per-frame steps of the ball and stick managers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchScene.hpp"
#include "app/MouseOverMolecule.hpp"
#include "app/scenes/SceneFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/SpringJoint.hpp"
#include "engine/render/Camera.hpp"
#include "model/GUIMoleculeController.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/managers/TarnManager.hpp"
#include "representations/managers/VellqManager.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/updaters/BallUpdateTN.hpp"
#include "representations/updaters/StickUpdate.hpp"

namespace {

using Molecule::Model::MoleculeModel;
using UI::UIData;

// Loads a file through the app's own reader and gathers the model's lists into an entry that
// RestoreStore can put back for later runs. On a failed read the entry is returned before ok is
// set, and DragFrames stops at its EntryRead check.
bench::Entry Read(const char* file) {
    using Molecule::Control::ControlMolecule;
    bench::Entry e;
    engine::Log::SetEcho(false);
    std::string pattern = "/tmp/bench_interactive_XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs the string's writable buffer and
    // not a literal.
    engine::Files::SetPersistentDataPathOverride(mkdtemp(pattern.data()));
    Molecule::Model::AtomModel::InitAtomic();
    UI::GUIDisplay::pdbID = "bench";
    auto text = engine::Files::ReadAllText(std::string(BRIMVALE_PDB_DIR) + "/" + file);
    // The order matters: the text is tested before it is dereferenced, and a non-empty string from
    // CreateMoleculeNow means an error.
    if (!text || !ControlMolecule::CreateMoleculeNow(*text, file).empty()) return e;
    e.positions = MoleculeModel::atomsLocationlist;
    e.types = MoleculeModel::atomsTypelist;
    e.names = MoleculeModel::atomsNamelist;
    e.residues = MoleculeModel::atomsResnamelist;
    e.chains = MoleculeModel::atomsChainList;
    e.residueIds = MoleculeModel::residueIds;
    e.colors = MoleculeModel::atomsColorList;
    e.scales = MoleculeModel::atomsLocalScaleList;
    e.bonds = ControlMolecule::CreateBondsEPList(e.positions, e.types);
    e.ok = true;
    return e;
}

void DragFrames(benchmark::State& state, const char* file) {
    // Kept for the life of the process, keyed by file name, so repeated calls by the library parse
    // each file once. A failed read is kept too and is not tried again.
    static std::map<std::string, bench::Entry> entries;
    if (!entries.count(file)) entries[file] = Read(file);
    const bench::Entry& entry = entries[file];
    if (!bench::EntryRead(state, entry)) return;
    // One frame is one fixed physics step.
    auto harness = std::make_unique<engine::TestHarness>(engine::Physics::fixedDeltaTime());
    // The middle of this size, 640 and 360, is used below to choose the atom, so the numbers must
    // change together.
    engine::Screen::SetSize(1280, 720);
    // This state is static and survives the previous harness, so it is cleared before the scene is
    // built. The display choices further down must come after it, or the defaults would replace
    // them.
    UIData::ResetToDefaults();
    Molecule::View::BallUpdate::ResetStatics();
    Molecule::View::BallUpdateTN::ResetStatics();
    Molecule::View::StickUpdate::ResetStatics();
    Molecule::View::TarnManager::ResetStatics();
    Molecule::View::VellqManager::ResetStatics();
    MouseOverMolecule::AttachToInteractiveBalls();
    bench::RestoreStore(entry);
    engine::Camera* camera = Molecule::View::BuildRepresentationFixture().camera;
    camera->transform()->SetPosition({0.0f, 0.0f, -120.0f});
    UIData::atomtype = UIData::AtomType::tarnel;
    UIData::bondtype = UIData::BondType::velloq;
    UIData::isSphereToCube = true;
    Molecule::View::DisplayMolecule::SphereToCube();
    // Two frames run with the balls and sticks in place before the interactive mode is switched
    // on, and two more follow before an atom is chosen.
    harness->Step(2);
    UI::GUIMoleculeController::toggle_NA_INTERACTIVE = true;
    harness->Step(2);

    // The atom nearest the middle of the view, pressed and pulled in a circle.
    engine::GameObject* atom = nullptr;
    float best = 1e9f;
    // Entries whose object is gone are passed over. The distance is the sum of the horizontal and
    // vertical offsets in pixels: an atom at (650, 350) scores 10 + 10 = 20.
    for (const auto& ref : MoleculeModel::atoms)
        if (engine::GameObject* a = ref.get()) {
            const engine::Vector3 p = camera->WorldToScreenPoint(a->transform()->position());
            const float d = std::abs(p.x - 640.0f) + std::abs(p.y - 360.0f);
            if (d < best) best = d, atom = a;
        }
    // The start position on screen is kept as the fixed centre of the circle; it is not updated as
    // the atom moves.
    const engine::Vector3 at = camera->WorldToScreenPoint(atom->transform()->position());
    auto& input = harness->input();
    // The pointer rests on the atom for one frame before the button goes down, and the press gets
    // its own frame before timing starts.
    input.MoveMouse({at.x, at.y});
    harness->Step();
    input.PressMouse(0);
    harness->Step();
    float angle = 0.0f;
    for (auto _ : state) {
        // Each frame turns the pointer by 0.05 radians on a radius of 80 pixels, about 4 pixels of
        // travel, so a full circle takes about 126 frames.
        angle += 0.05f;
        input.MoveMouse({at.x + 80.0f * std::cos(angle), at.y + 80.0f * std::sin(angle)});
        harness->Step(1);
    }
    // Counted after the loop, outside the timing, by adding up the spring components found on each
    // atom object.
    std::size_t joints = 0;
    for (const auto& ref : MoleculeModel::atoms)
        if (engine::GameObject* a = ref.get()) joints += a->GetComponents<engine::SpringJoint>().size();
    state.counters["atoms"] = static_cast<double>(MoleculeModel::atoms.size());
    state.counters["springs"] = static_cast<double>(joints);
    // Must be read before the button is released below. A value of 1 shows that the drag was still
    // held after the last timed frame.
    state.counters["dragging"] = atom->GetComponent<MouseOverMolecule>()->dragging() ? 1 : 0;
    input.ReleaseMouse(0);
    harness->Step();
}

void BM_InteractiveDragFrame6LU7(benchmark::State& state) { DragFrames(state, "6lu7.pdb"); }
BENCHMARK(BM_InteractiveDragFrame6LU7)->Unit(benchmark::kMillisecond);

void BM_InteractiveDragFrame6VXX(benchmark::State& state) { DragFrames(state, "6vxx.pdb"); }
BENCHMARK(BM_InteractiveDragFrame6VXX)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
