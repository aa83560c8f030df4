// A live drawing of an RNA's current base pairs on a billboard before the camera: each cycle
// searches the pairs on a worker thread, counts them into the chart "NHBonds", runs the
// drawing tool into "test.png", and when the tool has exited the image becomes the billboard's
// texture and the next cycle starts. Destroying the billboard stops a running tool.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.hpp"
#include "tools/RNAView.hpp"

namespace engine {
class Process;
}

class VARNABillboard : public engine::Component {
public:
    static constexpr const char* kTemplateName = "VARNABillboard";
    static constexpr const char* kChartName = "NHBonds";
    static constexpr const char* kImageName = "test.png";

    // Registers the object template "VARNABillboard": a textured quad carrying this component.
    static void RegisterTemplate();

    ~VARNABillboard() override;

    bool done = true;
    std::string outputDirectory;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The cycle's worker: search, chart, structure, tool started.
    void generateFileInThread(RNAView::Model model, std::string sequence);
    engine::Routine loadFile();

    // Cycles started so far and images loaded.
    int cycles() const { return cycles_; }
    int imagesLoaded() const { return imagesLoaded_; }
    // False once the tool could not be started: no further cycle runs.
    bool toolStarts() const { return !state_->startFailed; }

private:
    // Shared with the worker and the tool's exit notification, which may outlive the component.
    struct State {
        std::mutex mutex;
        std::unique_ptr<engine::Process> varnaProcess;
        std::atomic<bool> exited{false};
        std::atomic<bool> startFailed{false};
        std::atomic<int> pairCount{-1};  // -1: nothing new for the chart
        std::string report;              // the last failure, for the main thread to log
        std::atomic<bool> stopping{false};
    };
    // The tool's exit notification, on a thread of the process machinery.
    static void varnaProcess_Exited(State& state, int exitCode);
    void StopTool();

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::thread oThread;
    std::string lastReport_;
    int cycles_ = 0;
    int imagesLoaded_ = 0;
};
