/*
 * Keeps a billboard's picture of the base pairs up to date in a loop across three threads. Update,
 * on the main thread, starts a cycle when `done` is set: it begins loading the last image and
 * hands a copy of the model to a worker, which finds the pairs and launches the tool. The tool's
 * exit notification sets `exited`, which the next Update turns into `done`. The mutex in State
 * guards the process and the report, and StopTool ends the loop from either teardown path.
 */
#include "tools/VARNABillboard.hpp"

#include <filesystem>

#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/system/Process.hpp"
#include "model/MoleculeModel.hpp"
#include "tools/PlotManager.hpp"
#include "tools/VARNA.hpp"

using Molecule::Model::MoleculeModel;

void VARNABillboard::RegisterTemplate() {
    engine::Templates::Register(kTemplateName, [] {
        auto* quad = engine::CreatePrimitive(engine::PrimitiveType::Quad);
        quad->SetName(kTemplateName);
        if (auto* renderer = quad->GetComponent<engine::MeshRenderer>())
            renderer->SetSharedMaterial(engine::Material::Create("Unlit/Texture"));
        quad->AddComponent<VARNABillboard>();
        return quad;
    });
}

// Covers a billboard that goes without OnDestroy: destroying a std::thread that is still joinable
// would terminate the program.
VARNABillboard::~VARNABillboard() { StopTool(); }

void VARNABillboard::Start() {
    transform()->SetLocalPositionAndRotation(engine::Vector3(2.0f, -1.0f, 3.0f), engine::QuaternionIdentity());
    outputDirectory = engine::Files::dataPath().string() + "/Resources";
    std::error_code error;
    // The error_code overload keeps a failure from throwing; the error itself is not reported.
    std::filesystem::create_directories(outputDirectory, error);
}

void VARNABillboard::Update() {
    // The exchange clears the flag as it reads it, so one exit of the tool starts one cycle.
    if (state_->exited.exchange(false)) done = true;
    {
        std::lock_guard lock(state_->mutex);
        // Logged here so that other threads only store text. An identical report from a later
        // cycle is not repeated.
        if (!state_->report.empty() && state_->report != lastReport_) {
            engine::Log::Error("VARNABillboard: " + state_->report);
            lastReport_ = state_->report;
        }
    }
    if (!done || state_->startFailed) return;
    done = false;
    // Assigning to a joinable std::thread would terminate the program. The wait is short, since
    // the worker ends once it has started the tool whose exit led here.
    if (oThread.joinable()) oThread.join();
    ++cycles_;
    StartCoroutine(loadFile(), "loadFile");
    // The worker searches a copy: the simulation client moves the beads on this thread meanwhile.
    oThread = std::thread([this, model = RNAView::Model::FromStore(), sequence = MoleculeModel::sequence]() mutable {
        generateFileInThread(std::move(model), std::move(sequence));
    });
}

void VARNABillboard::generateFileInThread(RNAView::Model model, std::string sequence) {
    const auto pairs = RNAView::findHbonds(model);
    if (auto* plots = PlotManager::Instance()) plots->PlotAdd(kChartName, static_cast<float>(pairs.size()));
    const std::string structure = VARNA::generateStructureString(static_cast<int>(sequence.size()), pairs);
    engine::ProcessOptions options = VARNA::generateImage(sequence, structure, outputDirectory, kImageName);
    options.redirectError = true;
    // The process belongs to State, so a callback holding a shared pointer to State could keep
    // both alive for good. With a weak one, a late exit finds no state and does nothing.
    options.onExit = [state = std::weak_ptr<State>(state_)](int exitCode) {
        if (auto held = state.lock(); held && !held->stopping) varnaProcess_Exited(*held, exitCode);
    };
    // Held until the process is stored, so the notification of a tool that exits at once waits and
    // then finds its process. The stop flag is read under the same lock, so a worker overtaken by
    // StopTool launches nothing.
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return;
    std::string error;
    state_->varnaProcess = engine::Process::Start(std::move(options), &error);
    if (!state_->varnaProcess) {
        state_->report = "the drawing tool could not be started: " + error;
        // The report is logged by the next Update before it tests this flag, so the failure shows
        // up even though no further cycle starts.
        state_->startFailed = true;
    }
}

void VARNABillboard::varnaProcess_Exited(State& state, int exitCode) {
    std::lock_guard lock(state.mutex);
    if (exitCode != 0) {
        std::string detail = state.varnaProcess ? state.varnaProcess->errorOutput() : std::string();
        // Keeps the log entry short: at most the first 300 bytes of the tool's error output.
        if (detail.size() > 300) detail.resize(300);
        state.report = "the drawing tool exited with code " + std::to_string(exitCode) +
                       (detail.empty() ? std::string() : ": " + detail);
    }
    // Set after the report is complete, and after a failed run too, so one bad exit doesn't end
    // the loop.
    state.exited = true;
}

engine::Routine VARNABillboard::loadFile() {
    // Read before the next run of the tool can start rewriting the file.
    const auto path = std::filesystem::path(outputDirectory) / kImageName;
    auto bytes = engine::Files::ReadAllBytes(path);
    // With no file yet, as on a first cycle in a fresh folder, the billboard keeps the texture it
    // has; an image that can't be decoded ends the same way below.
    if (!bytes) co_return;
    // Shared, so a decode still running when the billboard goes keeps its own bytes.
    auto data = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    auto decode = engine::RunInBackground([data] { return engine::DecodeImage(*data); });
    auto image = co_await decode;
    if (!image) co_return;
    auto texture = engine::Texture2D::Create(image->width, image->height);
    texture->SetPixels32(image->pixels);
    texture->Apply();
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        if (auto* material = renderer->material()) material->SetMainTexture(texture);
    }
    ++imagesLoaded_;
    engine::Log::Info("::::: Loaded");
}

void VARNABillboard::OnDestroy() { StopTool(); }

// The order matters: the flag keeps the worker from launching a tool, the join ends its use of
// `this`, and only then is the process taken. A second call finds no thread to join and no
// process, so it does nothing more.
void VARNABillboard::StopTool() {
    state_->stopping = true;
    if (oThread.joinable()) oThread.join();
    std::unique_ptr<engine::Process> process;
    {
        std::lock_guard lock(state_->mutex);
        // Moved out so that the process is destroyed without the mutex, which the exit
        // notification also takes.
        process = std::move(state_->varnaProcess);
    }
    process.reset();  // kills a tool that still runs
}
