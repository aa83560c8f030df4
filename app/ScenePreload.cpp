// The five demo-scene preloaders and their progress boxes.
#include "app/ScenePreload.hpp"

#include <cmath>

#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Screen.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUIContent.hpp"
#include "engine/net/Http.hpp"
#include "model/AtomModel.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "model/RequestPDB.hpp"
#include "model/UIData.hpp"
#include "surfaces/FieldLineStyle.hpp"

using engine::Log;
using Molecule::Model::MoleculeModel;
using ParseData::ParsePDB::RequestPDB;
using UI::GUIMoleculeController;
using UI::UIData;

namespace scene_preload {

// Each InitScene is a coroutine that starts a load on a RequestPDB, waits for it frame by frame
// while copying its progress into the component, and checks the failure text before choosing how
// to show the molecule. OnGUI reads the same progress fields and stops drawing once they are full,
// so InitScene sets them to 1 itself after a wait, also when the load failed. Component and
// request can both disappear while a coroutine is suspended, so they are held as Refs and tested
// again after waits. The display choices go into static fields of UIData and GUIMoleculeController
// and therefore outlast the preloader that set them.
std::string Percent(float progress) {
    // Rounded up, without 0.07 * 100 = 7.0000005 becoming 8.
    const double scaled = std::round(static_cast<double>(progress) * 100.0 * 1e4) / 1e4;
    // For 0.07 the product times 1e4 is about 70000.0003, which rounds to 70000 and gives exactly
    // 7 before the ceiling. For 0.001 scaled is 0.1, so the ceiling gives 1 and a load that has
    // barely begun does not read 0%.
    return engine::FormatInt(static_cast<long long>(std::ceil(scaled))) + "%";
}

void DrawProgressBox(const std::string& text) {
    const int W = engine::Screen::width(), H = engine::Screen::height();
    // The halves are integer divisions, so the corner falls on whole pixels: a 1025 x 769 screen
    // gives 412, 334.
    const engine::Rect rect{static_cast<float>(W / 2 - 100), static_cast<float>(H / 2 - 50), 200.0f, 100.0f};
    engine::gui::GUI::Box(rect, engine::gui::GUIContent(text));
}

}  // namespace scene_preload

namespace {

using scene_preload::Percent;

// Waits at the end of each frame until the request is done, copying its progress.
engine::Routine Wait(engine::Ref<RequestPDB> request, float& progress, bool logProgress) {
    // The Ref is resolved again on each pass because the request may be destroyed during the wait.
    // The loop then simply ends, and Failed reports the loss.
    while (RequestPDB* r = request.get()) {
        // Tested before the copy, so the last progress value may never arrive here; the callers
        // write the final 1 themselves.
        if (r->isDone) co_return;
        progress = r->progress;
        if (logProgress) Log::Info(engine::FormatFloat(r->progress));
        co_await engine::EndOfFrame{};
    }
}

// The reason of a failed load on the board, and in the log.
bool Failed(engine::Component& preloader, const engine::Ref<RequestPDB>& request, const std::string& what) {
    RequestPDB* r = request.get();
    const std::string why = !r ? std::string("the loader is gone") : r->failure;
    // Success needs both a living request and an empty failure text. A vanished request counts as
    // a failure with its own reason.
    if (r && why.empty()) return false;
    const std::string board = "Error loading " + what + ": " + why;
    Log::Error(preloader.gameObject()->name() + " > " + board);
    preloader.SendMessage("errorMSG", board, engine::SendMessageOptions::DontRequireReceiver);
    return true;
}

// Callers choose atom type, bond type and sizes before this call, so that whatever handles
// "Display" finds them in place.
void ShowMolecule(engine::Component& preloader) {
    GUIMoleculeController::showOpenMenu = false;
    GUIMoleculeController::showAtomMenu = true;
    preloader.SendMessage("Display", {}, engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

// ---- PreloadFromPDB

engine::Routine PreloadFromPDB::InitScene(RequestPDB* requestPDB) {
    // Taken before the first suspension: after a co_await this Ref is what tells whether the
    // members may still be touched.
    const engine::Ref<PreloadFromPDB> self = ref<PreloadFromPDB>();
    const engine::Ref<RequestPDB> request = requestPDB;
    // Calling an empty std::function throws, so without a supplier the id is the empty string.
    id = typedEntryId ? typedEntryId() : std::string();
    www = engine::Http::PostForm(UIData::server_url + "FetchPDB.php", {{"pdbID", id}});
    Log::Info(www->url());
    // The local handle ties this run to its own form request, even if another run replaces www or
    // the component goes away.
    const engine::HttpRequestPtr form = www;
    while (!form->isDone()) {
        fetch_progress = form->downloadProgress();
        co_await engine::EndOfFrame{};
        // Must come before the next pass writes fetch_progress, which is a member of the
        // component.
        if (!self) co_return;
    }
    Log::Info(form->error());
    fetch_progress = 1.0f;
    if (!request) co_return;
    // Asked for only once the form request has ended, but whatever its outcome; that outcome is
    // judged after the wait.
    StartCoroutine(request->LoadPDBWWW(UIData::server_url + "pdb_files/" + id + ".pdb"));
    co_await Wait(request, pdb_progress, false);
    if (!self) co_return;
    Log::Info(form->error());
    Log::Warning("InitScene");
    pdb_progress = 1.0f;
    // Checked ahead of Failed, so when both requests went wrong the board shows the form's error
    // and not the one from the file load.
    if (!form->succeeded()) {
        // The server's own reason says more than the missing file.
        std::string why = form->error();
        // A reply that is blank or has 200 bytes or more is left out, which keeps a whole page of
        // text off the board. An error "E" with the reply "unknown id" becomes "E: unknown id".
        if (!engine::Trim(form->text()).empty() && form->text().size() < 200) why += ": " + form->text();
        const std::string board = "Error loading \"" + id + "\": " + why;
        Log::Error("PreloadFromPDB > " + board);
        SendMessage("errorMSG", board, engine::SendMessageOptions::DontRequireReceiver);
        co_return;
    }
    if (Failed(*this, request, "\"" + id + "\"")) co_return;
    UIData::atomtype = UIData::AtomType::particleball;
    UIData::bondtype = UIData::BondType::nobond;
    ShowMolecule(*this);
}

std::string PreloadFromPDB::ProgressText() const {
    return "Fetching file: " + Percent(fetch_progress) + "\n" + "PDB loading: " + Percent(pdb_progress) + "\n";
}

void PreloadFromPDB::OnGUI() {
    // Only the file load decides when the box goes; the fetch before it has its own line but does
    // not hide anything.
    if (pdb_progress >= 1.0f) return;
    progresses = ProgressText();
    scene_preload::DrawProgressBox(progresses);
}

// ---- ScenePreload_1KX2

engine::Routine ScenePreload_1KX2::InitScene(RequestPDB* requestPDB) {
    const engine::Ref<ScenePreload_1KX2> self = ref<ScenePreload_1KX2>();
    const engine::Ref<RequestPDB> request = requestPDB;
    if (!request) co_return;
    StartCoroutine(request->LoadPDBWWW(UIData::server_url + "Scenes/1KX2/1KX2.pdb"));
    co_await Wait(request, pdb_progress, true);
    if (!self) co_return;
    pdb_progress = 1.0f;
    Log::Warning("InitScene");
    if (Failed(*this, request, "1KX2")) co_return;
    UIData::atomtype = UIData::AtomType::tarnel;
    UIData::bondtype = UIData::BondType::velloq;
    // These sizes are static too, so they are set before ShowMolecule and stay in force until
    // something else writes them.
    GUIMoleculeController::globalRadius = 4.3f;
    GUIMoleculeController::shrink = 0.0001f;
    GUIMoleculeController::linkScale = 1.4f;
    ShowMolecule(*this);
}

std::string ScenePreload_1KX2::ProgressText() const { return "PDB loading: " + Percent(pdb_progress) + "\n"; }

void ScenePreload_1KX2::OnGUI() {
    if (pdb_progress >= 1.0f) return;
    progresses = ProgressText();
    scene_preload::DrawProgressBox(progresses);
}

// ---- ScenePreload_Fieldlines

engine::Routine ScenePreload_Fieldlines::InitScene(RequestPDB* requestPDB) {
    const engine::Ref<ScenePreload_Fieldlines> self = ref<ScenePreload_Fieldlines>();
    const engine::Ref<RequestPDB> request = requestPDB;
    if (!request) co_return;
    // The three loads run strictly one after another, because they share one request with a single
    // isDone, progress and failure.
    StartCoroutine(request->LoadPDBWWW(UIData::server_url + "Scenes/fieldlines/fieldline.pdb"));
    co_await Wait(request, pdb_progress, true);
    if (!self) co_return;
    pdb_progress = 1.0f;
    if (Failed(*this, request, "the field-line molecule")) {
        // Nothing to put field lines and a surface on.
        json_progress = obj_progress = 1.0f;
        co_return;
    }
    UIData::atomtype = UIData::AtomType::particleball;
    UIData::bondtype = UIData::BondType::nobond;
    // The molecule is shown now, so it does not have to wait for the field lines and the surface.
    ShowMolecule(*this);
    Log::Warning("InitScene");

    // The Display handlers and their effects lie between the last look at the request and this
    // one, so it is tested again before use.
    if (!request) co_return;
    // Offset is read here, after the molecule load has ended, not when the scene starts.
    StartCoroutine(request->LoadJsonWWW(UIData::server_url + "Scenes/fieldlines/fieldline.json", MoleculeModel::Offset));
    co_await Wait(request, json_progress, true);
    if (!self) co_return;
    json_progress = 1.0f;
    // A failure here is reported but does not end the routine: the flags stay untouched and the
    // surface is still loaded.
    if (!Failed(*this, request, "the field lines")) {
        MoleculeModel::fieldLineFileExists = true;
        GUIMoleculeController::showFieldLines = true;
        Molecule::View::FieldLineStyle::DisplayFieldLine();
    }

    if (!request) co_return;
    StartCoroutine(request->LoadOBJWWW(UIData::server_url + "Scenes/fieldlines/fieldline.obj"));
    co_await Wait(request, obj_progress, true);
    if (!self) co_return;
    obj_progress = 1.0f;
    // The molecule, and the field lines if they loaded, stay on show without a surface.
    if (Failed(*this, request, "the surface")) co_return;
    MoleculeModel::surfaceFileExists = true;
    GUIMoleculeController::modif = true;
}

std::string ScenePreload_Fieldlines::ProgressText() const {
    return "PDB loading: " + Percent(pdb_progress) + "\n" + "FieldLines loading: " + Percent(json_progress) + "\n" +
           "Surface loading: " + Percent(obj_progress);
}

void ScenePreload_Fieldlines::OnGUI() {
    // Each field ends at 1, failed or not, so the sum reaches 3 when all the steps are over: 1 + 1
    // + 0.5 = 2.5 still draws the box.
    if (pdb_progress + json_progress + obj_progress >= 3.0f) return;
    progresses = ProgressText();
    scene_preload::DrawProgressBox(progresses);
}

// ---- ScenePreload_RNA

std::string ScenePreload_RNA::ModelAddress() {
    return "file://" + engine::Files::dataPath().string() + "/../share/17RA_gg.pdb";
}

engine::Routine ScenePreload_RNA::InitScene(RequestPDB* requestPDB) {
    const engine::Ref<ScenePreload_RNA> self = ref<ScenePreload_RNA>();
    const engine::Ref<RequestPDB> request = requestPDB;
    if (!request) co_return;
    // The beads are typed and coloured by name only while the read runs on the RNA table.
    UIData::ffType = UIData::FFType::HiRERNA;
    // Has to run before the load is started, together with the ffType above.
    Molecule::Model::AtomModel::InitHiRERNA();
    StartCoroutine(request->LoadPDBWWW(ModelAddress()));
    co_await Wait(request, pdb_progress, true);
    if (!self) co_return;
    pdb_progress = 1.0f;
    Log::Warning("InitScene");
    if (Failed(*this, request, "the RNA model (made by the demoscenes tool)")) co_return;
    // Written again because the field is static and other code can change it during the frames
    // spent waiting.
    UIData::ffType = UIData::FFType::HiRERNA;
    UIData::atomtype = UIData::AtomType::tarnel;
    UIData::bondtype = UIData::BondType::velloq;
    GUIMoleculeController::shrink = 0.8f;
    ShowMolecule(*this);
}

std::string ScenePreload_RNA::ProgressText() const { return "PDB loading: " + Percent(pdb_progress) + "\n"; }

void ScenePreload_RNA::OnGUI() {
    if (pdb_progress >= 1.0f) return;
    progresses = ProgressText();
    scene_preload::DrawProgressBox(progresses);
}
