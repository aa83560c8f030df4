// Thumbnails of the embedded data server drawn by our own renderer.
#include "app/server/ThumbnailRenderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <future>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "meshing/MeshData.hpp"
#include "cartoon/RibbonGeometry.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GpuContext.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/PrimitiveMeshes.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/PdbReader.hpp"

using engine::GameObject;
using engine::Log;
using engine::Vector3;

namespace {

using Result = std::optional<std::string>;

// Hands thumbnail requests over from the threads that ask to the one that draws, and keeps the
// results in memory and, if a folder is set, on disk. Serve answers from these when it can;
// otherwise it queues one Job for the id and blocks on its future. Pump, run by the frame hook,
// takes ids off the queue, calls Render, records the outcome and fulfils the promise, which wakes
// the requests waiting for that id. Shutdown answers those still waiting with nullopt. In Job the
// promise is declared before the future because the future is initialised from it.
struct Job {
    std::promise<Result> promise;
    std::shared_future<Result> future = promise.get_future().share();
};

// A cached picture is fresh when it is no older than its source, equal times included. A missing
// cache file or an unreadable time gives false, which leads to a new drawing.
bool Fresh(const std::filesystem::path& cache, const std::filesystem::path& source) {
    std::error_code error;
    const auto cached = std::filesystem::last_write_time(cache, error);
    if (error) return false;
    const auto written = std::filesystem::last_write_time(source, error);
    return !error && cached >= written;
}

}  // namespace

// Shared between the renderer and the handlers it gives out. files and options are filled in the
// constructor and not changed afterwards; the mutex guards the other members. An id leaves order
// when its drawing begins but stays in pending until the outcome is recorded, so requests that
// arrive during the drawing join the same job.
struct ThumbnailRenderer::State {
    std::map<std::string, std::filesystem::path> files;
    Options options;

    mutable std::mutex mutex;
    bool shutdown = false;
    std::map<std::string, std::string> pictures;  // drawn or read from the disk cache
    std::set<std::string> failed;                // drawing failed: not tried again
    std::map<std::string, std::shared_ptr<Job>> pending;
    std::deque<std::string> order;
    int rendered = 0;

    std::filesystem::path CacheFile(const std::string& id) const {
        return options.cacheFolder.empty() ? std::filesystem::path() : options.cacheFolder / (id + ".png");
    }

    Result Serve(const std::string& id) {
        std::filesystem::path source;
        {
            std::lock_guard lock(mutex);
            if (shutdown) return std::nullopt;
            if (auto it = pictures.find(id); it != pictures.end()) return it->second;
            if (failed.count(id)) return std::nullopt;
            // An id without a source file ends here, so CacheFile builds a path only from ids
            // listed in files.
            auto file = files.find(id);
            if (file == files.end()) return std::nullopt;
            source = file->second;
        }
        // The lock is free during the disk access, so other requests and Pump are not held up by
        // it.
        const std::filesystem::path cache = CacheFile(id);
        if (!cache.empty() && Fresh(cache, source)) {
            // An empty cache file counts as no picture. If another request has stored the same id
            // meanwhile, emplace keeps that first copy.
            if (auto bytes = engine::Files::ReadAllBytes(cache); bytes && !bytes->empty()) {
                std::string png(bytes->begin(), bytes->end());
                std::lock_guard lock(mutex);
                pictures.emplace(id, png);
                return png;
            }
        }
        std::shared_future<Result> future;
        {
            std::lock_guard lock(mutex);
            // The state may have changed while the lock was free, so it is tested again. Without
            // the shutdown test, a job could be queued after Shutdown has emptied the queue, and
            // its waiter would sit out the whole wait.
            if (shutdown) return std::nullopt;
            if (auto it = pictures.find(id); it != pictures.end()) return it->second;
            // operator[] adds a null pointer for a new id. The first request therefore creates the
            // job and queues the id once, and later ones share its future.
            std::shared_ptr<Job>& job = pending[id];
            if (!job) {
                job = std::make_shared<Job>();
                order.push_back(id);
            }
            future = job->future;
        }
        const auto wait = std::chrono::duration<double>(options.waitSeconds);
        // Pump has to run on another thread: a call from the pumping thread would block for the
        // full waitSeconds. A timeout leaves the job queued, so the picture can still be drawn and
        // found by a later request.
        if (future.wait_for(wait) != std::future_status::ready) {
            Log::Warning("ThumbnailRenderer: no picture of \"" + id + "\" within the wait");
            return std::nullopt;
        }
        return future.get();
    }
};

ThumbnailRenderer::ThumbnailRenderer(std::map<std::string, std::filesystem::path> files, Options options)
    : state_(std::make_shared<State>()) {
    state_->files = std::move(files);
    state_->options = std::move(options);
    // Out-of-range options are corrected, not refused: a size of 0 becomes 16 and 5000 becomes
    // 2048. At least one render per frame keeps the queue moving.
    state_->options.size = std::clamp(state_->options.size, 16, 2048);
    state_->options.rendersPerFrame = std::max(1, state_->options.rendersPerFrame);
}

namespace {

std::map<std::string, std::filesystem::path> FilesOf(const dataserver::PdbCatalogue& catalogue) {
    std::map<std::string, std::filesystem::path> files;
    for (const dataserver::CatalogueEntry& entry : catalogue.entries())
        files.emplace(engine::ToLower(entry.header.id), entry.file);
    return files;
}

}  // namespace

ThumbnailRenderer::ThumbnailRenderer(const dataserver::PdbCatalogue& catalogue, Options options)
    : ThumbnailRenderer(FilesOf(catalogue), std::move(options)) {}

ThumbnailRenderer::~ThumbnailRenderer() {
    // Waiting requests are released first. The hook has to go as well, because it holds this
    // object's address.
    Shutdown();
    Uninstall();
}

dataserver::DataServer::ThumbnailRenderer ThumbnailRenderer::Handler() const {
    // The handler may outlive the renderer and then answers nullopt. During a call the locked
    // pointer keeps the State alive until Serve returns, even if the renderer is destroyed
    // meanwhile.
    std::weak_ptr<State> weak = state_;
    return [weak](const std::string& id) -> Result {
        if (std::shared_ptr<State> state = weak.lock()) return state->Serve(id);
        return std::nullopt;
    };
}

Result ThumbnailRenderer::Serve(const std::string& id) const { return state_->Serve(id); }

void ThumbnailRenderer::Install(engine::World& world) {
    // Removing an earlier hook first keeps at most one installed. The world has to stay alive
    // until Uninstall, which calls into it.
    Uninstall();
    world_ = &world;
    hook_ = world.AddFrameHook(engine::FramePhase::AfterFrame, [this] { Pump(state_->options.rendersPerFrame); });
}

void ThumbnailRenderer::Uninstall() {
    if (world_ && hook_) world_->RemoveFrameHook(hook_);
    world_ = nullptr;
    hook_ = 0;
}

// Takes up to maxRenders ids from the queue and returns how many it handled, failures included. It
// calls Render, so it belongs on the thread that may use the graphics context.
int ThumbnailRenderer::Pump(int maxRenders) {
    State& s = *state_;
    int drawn = 0;
    while (drawn < maxRenders) {
        std::string id;
        std::shared_ptr<Job> job;
        std::filesystem::path source;
        {
            // The lock covers just the hand-over from the queue. Reading and drawing happen
            // without it, so requests can be answered from memory meanwhile.
            std::lock_guard lock(s.mutex);
            if (s.shutdown || s.order.empty()) break;
            id = s.order.front();
            s.order.pop_front();
            job = s.pending[id];
            source = s.files[id];
        }
        std::string error;
        Result png;
        if (std::optional<std::string> text = engine::Files::ReadAllText(source))
            png = Render(*text, s.options.size, &error);
        else
            error = "cannot read the file";
        if (png) {
            const std::filesystem::path cache = s.CacheFile(id);
            // The disk copy is optional: a failed write is logged, and the picture is still served
            // from memory.
            if (!cache.empty()) {
                engine::Files::CreateDirectories(cache.parent_path());
                if (!engine::Files::WriteAllBytes(cache, std::vector<std::uint8_t>(png->begin(), png->end())))
                    Log::Warning("ThumbnailRenderer: cannot write " + cache.string());
            }
        } else {
            Log::Error("ThumbnailRenderer: no picture of \"" + id + "\" (" + source.string() + "): " + error);
        }
        {
            // Recording the outcome and removing the pending entry under one lock means that no
            // request can find the id neither waiting nor settled.
            std::lock_guard lock(s.mutex);
            if (png) s.pictures[id] = *png;
            else s.failed.insert(id);
            s.pending.erase(id);
            ++s.rendered;
        }
        // The waiters wake after the outcome is recorded and the lock is free. An empty result is
        // passed on too, so a failed drawing does not leave them waiting for the timeout.
        job->promise.set_value(png);
        ++drawn;
    }
    return drawn;
}

void ThumbnailRenderer::Shutdown() {
    std::map<std::string, std::shared_ptr<Job>> waiting;
    {
        std::lock_guard lock(state_->mutex);
        state_->shutdown = true;
        // Swapping the jobs out allows the promises to be fulfilled without the lock. A second
        // call finds no jobs, so the destructor can follow an explicit Shutdown.
        waiting.swap(state_->pending);
        state_->order.clear();
    }
    for (auto& [id, job] : waiting) job->promise.set_value(std::nullopt);
}

// Includes an id that is being drawn, since Pump removes it only with the outcome.
int ThumbnailRenderer::pendingCount() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->pending.size());
}

// Counts failed drawings too, but not pictures read from the disk cache.
int ThumbnailRenderer::renderedCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->rendered;
}

// ---- Drawing

namespace {

using ParseData::ParsePDB::PdbReader;
using ParseData::ParsePDB::PdbReadOptions;
using ParseData::ParsePDB::PdbReadResult;
using ResidueDictionary = RibbonGeometry::ResidueDictionary;

// A layer of its own, so the thumbnail camera sees nothing of the app's scene.
constexpr int kLayer = 31;
// Far from anything the app shows.
const Vector3 kStage{0.0f, -20000.0f, 0.0f};
// Consecutive alpha carbons farther apart than this belong to different pieces of chain.
constexpr float kChainBreak = 4.5f;

engine::Color32 ChainColor(int index) {
    // Golden-ratio steps around the hue circle keep neighbouring chains apart.
    const float hue = std::fmod(0.6f + 0.618034f * static_cast<float>(index), 1.0f);
    // Index 0 has hue 0.6; index 1 reaches 1.218 and wraps to 0.218; index 2 wraps to 0.836.
    return engine::Color::HSVToRGB(hue, 0.65f, 0.95f).ToColor32();
}

struct Piece {
    std::vector<ResidueDictionary> residues;
    int chain = 0;
};

// The protein backbone as lists of whole residues (alpha carbon and carbonyl oxygen), cut at
// chain changes and at chain breaks.
std::vector<Piece> BackbonePieces(const PdbReadResult& r) {
    std::vector<Piece> pieces;
    const std::size_t n = r.atomsLocationlist.size();
    // The lists are read in parallel by index, so unequal lengths give no pieces, and Render then
    // falls back to spheres.
    if (r.atomsNamelist.size() != n || r.residueIds.size() != n || r.atomsChainList.size() != n) return pieces;
    std::vector<std::string> chains;
    // Numbers the chains in the order of their first complete residue: if "B" comes before "A", B
    // is 0 and A is 1. A chain without such a residue takes no number and so no colour.
    auto chainIndex = [&](const std::string& chain) {
        auto it = std::find(chains.begin(), chains.end(), chain);
        if (it != chains.end()) return static_cast<int>(it - chains.begin());
        chains.push_back(chain);
        return static_cast<int>(chains.size()) - 1;
    };
    Piece piece;
    ResidueDictionary residue;
    std::string residueChain;
    int residueId = 0;
    bool open = false;
    auto closeResidue = [&] {
        if (!open) return;
        open = false;
        auto ca = residue.find("CA");
        // An incomplete residue is dropped without cutting the piece itself. The next residue is
        // measured against the last one kept, and that usually cuts: alpha carbons of direct
        // neighbours lie about 3.8 angstroms apart, those two residues apart more than 5.
        if (ca == residue.end() || !residue.contains("O")) return;
        const int chain = chainIndex(residueChain);
        bool broken = !piece.residues.empty() && piece.chain != chain;
        if (!broken && !piece.residues.empty()) {
            const Vector3 previous = piece.residues.back().find("CA")->second;
            broken = engine::Distance(previous, ca->second) > kChainBreak;
        }
        if (broken) {
            pieces.push_back(std::move(piece));
            // The moved-from piece has no specified content, so a new one takes its place.
            piece = Piece{};
        }
        piece.chain = chain;
        piece.residues.push_back(std::move(residue));
    };
    for (std::size_t i = 0; i < n; ++i) {
        // An atom beyond the end of the type list is treated as "ATOM". Skipped atoms do not close
        // the open residue.
        if (i < r.atomHetTypeList.size() && r.atomHetTypeList[i] != "ATOM") continue;
        // The chain is compared as well as the number, because one chain may end and the next
        // begin with the same residue number.
        if (!open || r.residueIds[i] != residueId || r.atomsChainList[i] != residueChain) {
            closeResidue();
            residue = ResidueDictionary{};
            residueId = r.residueIds[i];
            residueChain = r.atomsChainList[i];
            open = true;
        }
        residue.Add(r.atomsNamelist[i], r.atomsLocationlist[i]);
    }
    // The loop closes a residue only when another begins, so the last residue and the last piece
    // are added here. That piece may be empty; the length filter below removes it.
    closeResidue();
    pieces.push_back(std::move(piece));
    // The cartoon needs a few residues to bend a spline through.
    std::erase_if(pieces, [](const Piece& p) { return p.residues.size() < 4; });
    return pieces;
}

// The cartoon's own settings, apart from the app's: every picture looks the same whatever the
// menus hold.
RibbonSettings ThumbnailSettings() {
    RibbonSettings settings;
    settings.detail = 2;  // a coarse spacing: a small picture needs no more
    settings.renderMode = 1;
    return settings;
}

MeshData CartoonMesh(const PdbReadResult& read) {
    MeshData all;
    const RibbonSettings settings = ThumbnailSettings();
    RibbonGeometry geometry;
    RibbonBuild build;
    for (const Piece& piece : BackbonePieces(read)) {
        std::vector<int> ss, hand;
        RibbonGeometry::CalculateSecondaryStructures(piece.residues, ss, hand);
        RibbonGeometry::FillSingleGaps(ss);
        RibbonColoring coloring;
        coloring.byChain = true;
        coloring.chain = ChainColor(piece.chain);
        geometry.BuildList(piece.residues, ss, hand, coloring, build, settings);
        const MeshData& m = build.mesh;
        // A piece without one normal per vertex is left out, since it would shift the normals of
        // the pieces added after it.
        if (m.normals.size() != m.vertices.size()) continue;
        // Each piece counts its vertices from 0, so the offset is taken before they are appended:
        // after a first piece of 100 vertices, index 3 of the second becomes 103.
        const int offset = static_cast<int>(all.vertices.size());
        all.vertices.insert(all.vertices.end(), m.vertices.begin(), m.vertices.end());
        all.normals.insert(all.normals.end(), m.normals.begin(), m.normals.end());
        // Colours have to match the vertices in number, so a piece without a full set gets its
        // chain's colour throughout.
        if (m.colors.size() == m.vertices.size())
            all.colors.insert(all.colors.end(), m.colors.begin(), m.colors.end());
        else
            all.colors.insert(all.colors.end(), m.vertices.size(), coloring.chain);
        for (int index : m.triangles) all.triangles.push_back(index + offset);
    }
    return all;
}

// The atoms a picture shows: hetero groups, no water.
PdbReadOptions ReadOptions() {
    PdbReadOptions options;
    options.readHetAtom = true;
    options.readWater = false;
    return options;
}

void OnLayer(GameObject* object) { object->SetLayer(kLayer); }

// The box around a set of points: its centre and half its size.
std::pair<Vector3, Vector3> Box(const std::vector<Vector3>& points, float pad) {
    // The corners start inverted, so the first point sets both. With x values of -2 and 4 and a
    // pad of 1, the centre is 1 and the half size 4. Without points the box sits at the origin
    // with the pad as its half size.
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vector3& p : points) {
        lo = engine::Min(lo, p);
        hi = engine::Max(hi, p);
    }
    if (points.empty()) lo = hi = Vector3(0.0f);
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3(pad)};
}

}  // namespace

MeshData ThumbnailRenderer::Cartoon(std::string_view pdbText) {
    PdbReadResult read;
    // Read returns the problem it met, so a true result means failure and yields an empty mesh.
    if (PdbReader::Read(pdbText, ReadOptions(), read)) return {};
    return CartoonMesh(read);
}

// Draws one structure on a temporary stage in the current world, reads the pixels back and encodes
// them as PNG. The missing context and the unreadable text are reported before the stage exists,
// so those exits leave nothing to remove.
std::optional<std::string> ThumbnailRenderer::Render(std::string_view pdbText, int size, std::string* error) {
    auto fail = [error](std::string why) -> Result {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!engine::GpuContext::alive()) return fail("no graphics context");
    PdbReadResult read;
    if (auto problem = PdbReader::Read(pdbText, ReadOptions(), read)) return fail(PdbReader::Describe(*problem));

    // The objects made below hang under this one, so destroying it removes them together.
    GameObject* stage = GameObject::Create("ThumbnailStage");
    OnLayer(stage);
    stage->transform()->SetPosition(kStage);

    Vector3 centre(0.0f), half(1.0f);
    MeshData cartoon = CartoonMesh(read);
    if (!cartoon.triangles.empty()) {
        std::tie(centre, half) = Box(cartoon.vertices, 0.0f);
        // Moves the centre of the box to the stage's origin, on the axis the camera is placed on.
        for (Vector3& v : cartoon.vertices) v -= centre;
        auto mesh = engine::Mesh::Create();
        mesh->name = "ThumbnailCartoon";
        mesh->SetVertices(std::move(cartoon.vertices));
        mesh->SetNormals(std::move(cartoon.normals));
        mesh->SetColors32(cartoon.colors);
        mesh->SetTriangles(std::move(cartoon.triangles));
        GameObject* ribbon = GameObject::Create("Cartoon", stage);
        OnLayer(ribbon);
        ribbon->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        ribbon->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("Custom/Ribbons"));
    } else {
        // No protein backbone (nucleic acids, small molecules): the atoms as spheres by chain.
        std::tie(centre, half) = Box(read.atomsLocationlist, 1.0f);
        // The atoms share one sphere mesh and one material per chain instead of each having its
        // own.
        std::map<std::string, std::shared_ptr<engine::Material>> materials;
        auto sphere = engine::PrimitiveMesh(engine::PrimitiveType::Sphere);
        for (std::size_t i = 0; i < read.atomsLocationlist.size(); ++i) {
            const std::string chain = i < read.atomsChainList.size() ? read.atomsChainList[i] : std::string();
            std::shared_ptr<engine::Material>& material = materials[chain];
            if (!material) {
                material = engine::Material::Create("Diffuse");
                // materials[chain] has already added the entry, so the size less one is this
                // chain's index: 0 for the first.
                material->SetColor("_Color", ChainColor(static_cast<int>(materials.size()) - 1).ToColor());
            }
            GameObject* atom = GameObject::Create("Atom", stage);
            OnLayer(atom);
            atom->transform()->SetLocalPosition(read.atomsLocationlist[i] - centre);
            atom->transform()->SetLocalScale(Vector3(1.6f));
            atom->AddComponent<engine::MeshFilter>()->SetSharedMesh(sphere);
            atom->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        }
    }
    // A flat or tiny box would bring the camera almost onto the structure. At least 1 per axis
    // keeps the distance and the clip range usable.
    half = engine::Max(half, Vector3(1.0f));

    engine::RenderPipeline& pipeline = engine::RenderPipeline::instance();
    // The light is added only if the pipeline has none; as a child of the stage it disappears with
    // it.
    if (pipeline.lights().empty()) {
        GameObject* sun = GameObject::Create("ThumbnailLight", stage);
        sun->transform()->SetRotation(engine::Euler(35.0f, 25.0f, 0.0f));
        sun->AddComponent<engine::Light>()->intensity = 1.0f;
    }
    // The box's front face fills the picture, with a small margin.
    constexpr float kFieldOfView = 30.0f;
    // The picture is square, so the larger of x and y decides. For a half size of (10, 8, 5), 10.8
    // / tan(15 degrees) is about 40.3 from the front face; adding half.z measures it from the
    // centre, about 45.3.
    const float distance = 1.08f * std::max(half.x, half.y) / std::tan(kFieldOfView * 0.5f * engine::kDeg2Rad) + half.z;
    const float radius = engine::Magnitude(half);
    GameObject* eye = GameObject::Create("ThumbnailCamera", stage);
    OnLayer(eye);
    eye->transform()->SetLocalPosition({0.0f, 0.0f, -distance});
    auto target = engine::RenderTexture::Create(size, size, 24);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetEnabled(false);  // drawn here only, never with the app's frame
    camera->fieldOfView = kFieldOfView;
    // The half diagonal reaches the corners of the box. For (10, 8, 5) it is about 13.7, so the
    // range runs from about 28.8 to 61.8. A structure much deeper than it is wide would put the
    // near plane behind the camera, which the minimum of 0.1 prevents.
    camera->nearClipPlane = std::max(0.1f, distance - radius * 1.2f);
    camera->farClipPlane = distance + radius * 1.2f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // Zero alpha gives the picture a transparent background, and the test for drawn pixels below
    // depends on it.
    camera->backgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    camera->cullingMask = 1 << kLayer;
    camera->allowStereo = false;
    camera->targetTexture = target;

    // The app's frame statistics stay its own.
    const engine::RenderStats stats = pipeline.stats();
    camera->Render();
    engine::RenderTexture* previous = engine::RenderTexture::active();
    // ReadPixels copies from the active target, so this one is made active for the read and the
    // previous one is put back.
    engine::RenderTexture::SetActive(target.get());
    auto picture = engine::Texture2D::Create(size, size, engine::TextureFormat::RGBA32, false);
    picture->ReadPixels(engine::Rect{0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)}, 0, 0);
    engine::RenderTexture::SetActive(previous);
    pipeline.stats() = stats;
    // Destroyed at once, and before the test below can return: Pump may draw again in the same
    // frame, and a leftover stage would appear in the next picture, which uses the same layer and
    // place.
    GameObject::DestroyImmediate(stage);

    const auto& pixels = picture->GetPixels32();
    // The background was cleared to alpha 0, so a single pixel above that shows that something was
    // drawn.
    const bool drawn = std::any_of(pixels.begin(), pixels.end(), [](const engine::Color32& c) { return c.a > 0; });
    if (!drawn) return fail("nothing was drawn");
    const std::vector<std::uint8_t> png = picture->EncodeToPNG();
    return std::string(png.begin(), png.end());
}
