// The viewer app: starts the embedded data server on a folder of PDB files (or uses another
// server), opens the "Main3D" scene in a window (offscreen without a display or with --headless)
// and runs it. Left click is a tap; in mono mode the mouse pointer is the gaze.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Molecule3D.hpp"
#include "app/server/ThumbnailRenderer.hpp"
#include "app/scenes/AppScenes.hpp"
#include "app/scenes/Resources.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InputDriver.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/VRSettings.hpp"
#include "app/server/DataServer.hpp"
#include "desktop_ui/DesktopMenus.hpp"
#include "desktop_ui/OpenMenu.hpp"
#include "desktop_ui/ScriptedPresses.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "engine/system/Browser.hpp"
#include "model/RequestPDB.hpp"
#include "model/UIData.hpp"

namespace {

// Printed on stdout by --help, and on stderr after the message when a value is missing or an
// option is unknown. The representation names, the default of 300 frames and exit code 3 are
// written out here as plain text, so a change to them in ParseOptions or main has to be made here
// too.
constexpr const char* kUsage =
    "usage: brimvale [options]\n"
    "  --data DIR         folder of PDB files the embedded server offers (default: the project's data)\n"
    "  --port N           port of the embedded server on 127.0.0.1 (default: a free one)\n"
    "  --server URL       use this catalogue server instead of the embedded one\n"
    "  --scene NAME       scene to open: Main3D (default), MainAR, Molecule (the desktop viewer),\n"
    "                     MainMenu (the scene chooser), Anim (1D3Z of the data folder as balls)\n"
    "                     or WiiCheck (the Wii-remote probe)\n"
    "  --open ID          load this entry at start, as the card's load button (or the desktop\n"
    "                     viewer's open window) does\n"
    "  --file PATH        desktop viewer: open this local PDB file at start, as the file browser does\n"
    "  --press LABEL      desktop viewer and chooser: click the first visible control with this label,\n"
    "                     or \"WINDOW TITLE/LABEL\" for one in the window of that title; repeatable,\n"
    "                     one press per frame in order, once the molecule (if any) is shown; a press\n"
    "                     whose control does not appear within 300 frames ends the run with exit code 3;\n"
    "                     \"@X,Y\" clicks the scene at that screen point (pixels from the top left)\n"
    "  --stereo           start in stereo (cardboard) mode\n"
    "  --headless         no window: render offscreen\n"
    "  --frames N         stop after N frames (300 when only --screenshot is given, and offscreen\n"
    "                     without --port, where the last frame goes to brimvale.png in the app's own\n"
    "                     folder, printed below)\n"
    "  --screenshot FILE  write the last frame to FILE (.png or .jpg)\n"
    "  --representation R with --open: once the cartoon is shown, switch to R: cartoon (default),\n"
    "                     balls, sticks, ballstick or particles, as the panel's buttons do\n"
    "  --stats            print the renderer's statistics and frame times at exit; with --open, the\n"
    "                     time from the load command to the first frame with the cartoon, and with\n"
    "                     --representation the frame times once the representation is shown\n"
    "  --verbose          also print the step-by-step log lines (by default only warnings and errors)\n"
    "  --help             this text\n"
    "In the app: move the mouse onto a card (the pointer is the gaze), rest on its Load button;\n"
    "left click is a tap, double click switches menu and keyboard, or starts and ends the flight;\n"
    "A/D/W/S or the middle mouse button turn the view in the menu. With a molecule shown, the\n"
    "mouse wheel or a right-button drag zooms, and the arrow keys or the < > ^ v buttons turn it.\n";

// Follows the load that --open starts: it succeeded once the load routine has ended with a
// molecule; the errors logged meanwhile are the reason when it did not.
class OpenWatch {
public:
    // The log callback holds this object's address, so it has to be withdrawn before mutex_ and
    // errors_ are destroyed. An id of 0 means that Begin was never called, as in a run without
    // --open.
    ~OpenWatch() {
        if (subscription_) engine::Log::Unsubscribe(subscription_);
    }
    // Called once, before the first frame, so errors logged during start-up do not count as
    // reasons. The lock lets an error arrive from another thread while Step or Reason is at work.
    void Begin() {
        subscription_ = engine::Log::Subscribe([this](const engine::LogEntry& entry) {
            if (entry.level != engine::LogLevel::Error) return;
            std::lock_guard lock(mutex_);
            // Once the load has ended, later errors have nothing to do with it and are dropped.
            if (state_ == State::Done) return;
            // Several errors become one line: "a" followed by "b" gives "a; b".
            if (!errors_.empty()) errors_ += "; ";
            errors_ += entry.message;
        });
    }
    // Watches the load by polling, once per frame. The coroutine must be seen running at least
    // once before its absence counts as the end: counts of 0, 1, 1, 0 give Waiting, Running,
    // Running, Done. main calls this after StartRoad::AfterFrame, which issues the load command,
    // so a load started there can be noticed in the same frame.
    void Step(Molecule3D* controller) {
        if (!controller) return;
        const bool running = controller->RunningCoroutineCount("loadLoadFile") > 0;
        // Locked only after the coroutine count has been asked for. An error logged on this thread
        // while the lock is held could enter the callback of Begin, which takes the same
        // non-recursive mutex.
        std::lock_guard lock(mutex_);
        if (state_ == State::Waiting && running) state_ = State::Running;
        if (state_ == State::Running && !running) {
            state_ = State::Done;
            // The result is copied at the moment the load ends, so what happens to the molecule
            // afterwards does not change the exit status.
            loaded_ = controller->MoleculaCargada;
        }
    }
    bool Succeeded() {
        std::lock_guard lock(mutex_);
        return state_ == State::Done && loaded_;
    }
    // Meant for after Succeeded has returned false. A load that never started and one that is
    // still running give the same answer, since neither has reached Done.
    std::string Reason() {
        std::lock_guard lock(mutex_);
        if (state_ != State::Done) return "the load did not finish in the frames run";
        return errors_.empty() ? std::string("no molecule was loaded") : errors_;
    }

private:
    enum class State { Waiting, Running, Done };
    State state_ = State::Waiting;
    bool loaded_ = false;
    int subscription_ = 0;
    std::mutex mutex_;
    std::string errors_;
};

// The parsed command line. An empty string or path means that the option was not given; main fills
// in some of the gaps later, such as the data folder and the offscreen screenshot.
struct Options {
    std::string server;
    std::string scene = "Main3D";
    std::filesystem::path data;
    // 0 stands for "not given" and lets the server take a free port. It cannot be confused with a
    // typed value, because ParseOptions accepts only 1 to 65535.
    int port = 0;
    std::string open;
    std::string representation = "cartoon";
    // Any negative value means no limit; ParseOptions refuses typed values below 1, so -1 can only
    // mean that the option was absent.
    int frames = -1;
    std::string screenshot;
    bool stats = false;
    bool stereo = false;
    bool headless = false;
    bool verbose = false;
    // Desktop viewer.
    std::string file;
    // Kept in command-line order, which is the order in which the presses are made.
    std::vector<std::string> presses;
};

// Set by the signal handler and read only at the head of the frame loop. A signal during start-up
// therefore takes effect when the loop is reached, and the normal shutdown still runs.
std::atomic<bool> interrupted{false};

// Does nothing but store the flag, because a signal handler may not print, allocate or take locks.
void OnSignal(int) { interrupted = true; }

// Returns 2, the exit code for a wrong command line, so that a check can report and leave in one
// statement: return Fail(...).
int Fail(const std::string& message) {
    std::fprintf(stderr, "brimvale: %s\n", message.c_str());
    return 2;
}

// Returns 0 to go on, otherwise the exit code.
int ParseOptions(int argc, char** argv, Options& o) {
    // This loop only reads values and checks the two numbers. Rules that join several options come
    // after it, so the order in which options are typed does not matter.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Fetches the argument after the current one and moves i past it, so the loop does not
        // read it again as an option. It is taken as it stands, even with leading dashes: "--press
        // --stats" asks for a control labelled "--stats". Empty when the option is the last
        // argument.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            (void)what;
            return std::string(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::printf("App folder (photos, thumbnails, offscreen frames): %s\n",
                        engine::Files::persistentDataPath().string().c_str());
            // 0 would mean "go on", so help returns a negative code, which main turns into exit
            // status 0.
            return -1;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "--stereo") {
            o.stereo = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--file" || arg == "--press") {
            std::optional<std::string> v = value(arg.c_str());
            if (!v) return Fail(arg + " needs a value\n" + kUsage);
            if (arg == "--file") o.file = *v;
            // Each --press adds to the list, whereas a repeated --file, like the other options
            // that take a value, keeps only the last one.
            if (arg == "--press") o.presses.push_back(*v);
        } else if (arg == "--server" || arg == "--scene" || arg == "--data" || arg == "--port" || arg == "--open" ||
                   arg == "--frames" || arg == "--screenshot" || arg == "--representation") {
            std::optional<std::string> v = value(arg.c_str());
            if (!v) return Fail(arg + " needs a value\n" + kUsage);
            if (arg == "--server") o.server = *v;
            if (arg == "--scene") o.scene = *v;
            if (arg == "--data") o.data = *v;
            if (arg == "--open") o.open = *v;
            if (arg == "--screenshot") o.screenshot = *v;
            if (arg == "--representation") o.representation = *v;
            if (arg == "--port") {
                // Text that is not a number and a number out of range end in the same message. The
                // upper bound also keeps the later narrowing to 16 bits in ListenProblem exact.
                std::optional<int> port = engine::ParseInt(*v);
                if (!port || *port < 1 || *port > 65535) return Fail("--port needs a number from 1 to 65535");
                o.port = *port;
            }
            if (arg == "--frames") {
                std::optional<int> frames = engine::ParseInt(*v);
                if (!frames || *frames < 1) return Fail("--frames needs a positive number");
                o.frames = *frames;
            }
        } else {
            return Fail("unknown option " + arg + "\n" + kUsage);
        }
    }
    if (!o.server.empty()) {
        if (!engine::Browser::IsOpenable(o.server)) return Fail("--server needs an http:// or https:// address");
        while (!o.server.empty() && o.server.back() == '/') o.server.pop_back();
        // Both options configure only the embedded server, which main does not create when
        // --server is given. A nonzero port later on therefore implies that the embedded server is
        // running.
        if (o.port != 0 || !o.data.empty()) return Fail("--port and --data are for the embedded server, not with --server");
    }
    if (!o.open.empty()) {
        // The id is checked as typed and only then put in upper case, so "6vsb" is loaded and
        // reported as "6VSB".
        if (!ParseData::ParsePDB::RequestPDB::IsValidEntryId(o.open)) return Fail("--open needs an entry id such as 6VSB");
        o.open = engine::ToUpper(o.open);
    }
    // StartRoad compares these names as plain strings in Switch, Built and HideOther; a new name
    // needs its case there as well as here.
    static const char* const kRepresentations[] = {"cartoon", "balls", "sticks", "ballstick", "particles"};
    if (std::find(std::begin(kRepresentations), std::end(kRepresentations), o.representation) ==
        std::end(kRepresentations))
        return Fail("--representation needs cartoon, balls, sticks, ballstick or particles");
    // The default value counts as not given, so "--representation cartoon" passes even without
    // --open.
    if (o.representation != "cartoon" && o.open.empty()) return Fail("--representation needs --open");
    if (!o.file.empty() && o.scene != "Molecule") return Fail("--file opens a file in the desktop viewer: add --scene Molecule");
    if (!o.file.empty() && !o.open.empty()) return Fail("--open and --file each load a molecule: give one of them");
    // A screenshot shows the last frame, so the run needs an end. An explicit number stays: with
    // --frames 50 the picture is of frame 50.
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 300;
    return 0;
}

// Why a port cannot be listened on, as the system says it, with what to do about it.
std::string ListenProblem(int port) {
    // Tries the same loopback port again on a throwaway socket, because DataServer::Start reports
    // only success or failure and the reason has to come from errno.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0) return std::strerror(errno);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Saved before close, which may overwrite errno.
    const int error = errno;
    close(probe);
    // The second attempt can succeed, for instance when the port has been freed meanwhile or when
    // port 0 lets the system choose. There is no system error to quote then.
    if (bound) return "the port could not be opened";
    if (error == EADDRINUSE) return "the port is in use by another program; give another with --port, or leave --port out";
    if (error == EACCES) return "no permission for that port; use one above 1023";
    return std::strerror(error);
}

// Reads one of the system's clocks as milliseconds: 2 s and 500,000,000 ns give 2000 + 500 = 2500.
// The value starts at zero, so a failed call yields 0 rather than garbage.
double CpuMilliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Keeps every sample instead of running totals, since the median and the percentile need the whole
// set. Print sorts a copy, which leaves the recorded order alone.
struct FrameTimes {
    std::vector<double> milliseconds;
    void Print(const char* what) const {
        // Without samples there is no mean and no first or last element, so nothing is printed; a
        // caller that wants a line for this case prints its own, as StartRoad::Print does.
        if (milliseconds.empty()) return;
        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0.0;
        for (double ms : sorted) sum += ms;
        // Picks an actual sample, without interpolating, at index floor(q * n). With 10 samples
        // the median is index 5, the sixth smallest, and the 95th percentile is index 9, the
        // largest. The clamp keeps the index inside the list.
        const auto at = [&](double q) {
            return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
        };
        std::printf("%s: %zu; frame time ms: mean %s, median %s, 95th percentile %s, min %s, max %s\n", what,
                    sorted.size(),
                    engine::FormatFloat(static_cast<float>(sum / static_cast<double>(sorted.size())), 2).c_str(),
                    engine::FormatFloat(static_cast<float>(at(0.5)), 2).c_str(),
                    engine::FormatFloat(static_cast<float>(at(0.95)), 2).c_str(),
                    engine::FormatFloat(static_cast<float>(sorted.front()), 2).c_str(),
                    engine::FormatFloat(static_cast<float>(sorted.back()), 2).c_str());
    }
};

void PrintRenderStats() {
    const engine::RenderStats& s = engine::Graphics::lastFrameStats();
    std::printf("Renderer, last frame: %d draw calls, %d instances, %d triangles, %d batches, %d camera views, "
                "%d shadow casters, packing %s ms\n",
                s.drawCalls, s.instances, s.triangles, s.batches, s.cameras, s.shadowCasters,
                engine::FormatFloat(static_cast<float>(s.packingMilliseconds), 2).c_str());
}

// The road of --open and --representation: the load command in the first frame, the time to the
// first frame that shows the cartoon, then the representation's buttons, and the frames drawn
// once it is built.
class StartRoad {
public:
    explicit StartRoad(const Options& o) : open_(o.open), representation_(o.representation) {}

    // After each frame; frameMs is that frame's time.
    void AfterFrame(double frameMs) {
        // Without --open the whole object stays idle, and main can call it unconditionally.
        if (open_.empty()) return;
        // Looked up anew each frame instead of being kept, so a scene without a controller simply
        // makes this frame a no-op.
        Molecule3D* controller = app_scenes::CurrentAppScene().controller.get();
        if (!controller) return;
        if (!loadStarted_) {
            // The same request as the card's load button, once the controller has started.
            controller->SetPDBNameStr(open_);
            controller->Order = "LoadPDB";
            // The clock starts before ExecuteOrder, so work the command does immediately is part
            // of the measured load time.
            loadStart_ = std::chrono::steady_clock::now();
            controller->ExecuteOrder();
            loadStarted_ = true;
            return;
        }
        if (!cartoonShown_) {
            // Needs both the loaded flag and the end of the load routine. When a load fails this
            // stage is never left, and Print reports the cartoon as not reached.
            if (!controller->MoleculaCargada || controller->RunningCoroutineCount("loadLoadFile") > 0) return;
            cartoonShown_ = true;
            loadToCartoonMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart_).count();
            // Sent only after the load time has been taken, so building another representation
            // does not add to it.
            Switch(*controller);
            return;
        }
        if (!shown_) {
            shown_ = Built();
            // Runs once, in the frame in which Built first holds. Particles pass through HideOther
            // without effect, since it acts only on balls and sticks.
            if (shown_ && representation_ != "ballstick") HideOther();
            return;
        }
        // The first frames after the build still take colours and meshes.
        if (++settled_ <= 10) return;
        shownFrames_.milliseconds.push_back(frameMs);
        // Processor time, which a busy machine changes less than the wall clock: of this thread
        // (the engine and the driver's vertex work) and of the whole process (also the driver's
        // rasterising threads), from the first counted frame on.
        const double thread = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID), process = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        // The starting point is read at the end of the first counted frame, so that frame's own
        // work is not included. Three counted frames thus cover the processor time of two, which
        // is why Print divides by the count minus one.
        if (shownFrames_.milliseconds.size() == 1) {
            threadCpuStart_ = thread;
            processCpuStart_ = process;
        }
        // Running totals, overwritten each frame, so the last counted frame leaves the final
        // figures. The thread clock belongs to the calling thread: AfterFrame has to be called on
        // the thread that steps the world.
        threadCpuMs_ = thread - threadCpuStart_;
        processCpuMs_ = process - processCpuStart_;
    }

    void Print() const {
        if (open_.empty()) return;
        if (cartoonShown_)
            std::printf("Load to first cartoon frame: %s ms (%s)\n",
                        engine::FormatFloat(static_cast<float>(loadToCartoonMs_), 1).c_str(), open_.c_str());
        else
            std::printf("Load to first cartoon frame: not reached (%s)\n", open_.c_str());
        // The cartoon is what a load shows by itself, so its frame times are not listed separately
        // here.
        if (representation_ == "cartoon") return;
        const std::string what = "Frames shown as " + representation_;
        if (shownFrames_.milliseconds.empty())
            std::printf("%s: none (not built within the frames run)\n", what.c_str());
        shownFrames_.Print(what.c_str());
        // One sample has only a starting point and no interval. With 101 samples and 500 ms of
        // thread time, the line reads 500 / 100 = 5 ms per frame.
        if (shownFrames_.milliseconds.size() > 1) {
            const double frames = static_cast<double>(shownFrames_.milliseconds.size() - 1);
            std::printf("%s, processor time per frame ms: main thread %s, whole process %s\n", what.c_str(),
                        engine::FormatFloat(static_cast<float>(threadCpuMs_ / frames), 2).c_str(),
                        engine::FormatFloat(static_cast<float>(processCpuMs_ / frames), 2).c_str());
        }
    }

private:
    // The cartoon is already on screen and counts as shown at once. Balls, sticks and ballstick
    // share one order that builds both parts; HideOther later hides the unwanted one.
    void Switch(Molecule3D& controller) {
        if (representation_ == "cartoon") {
            shown_ = true;
            return;
        }
        controller.Order = representation_ == "particles" ? "ShowParticle" : "Balls_Sticks";
        controller.ExecuteOrder();
    }

    // Particles count as built as soon as they are ordered. The other representations wait until
    // both roots exist and have children, even for balls or sticks alone, because HideOther needs
    // the root of the part it hides.
    bool Built() const {
        if (representation_ == "particles" || representation_ == "cartoon") return true;
        engine::GameObject* spheres = UI::UIData::AtomSphereRoot.get();
        engine::GameObject* bonds = UI::UIData::BondLineRoot.get();
        return spheres && bonds && spheres->transform()->childCount() > 0 && bonds->transform()->childCount() > 0;
    }

    // Balls alone or sticks alone: what the panel's Sticks or Balls button leaves of ball and stick.
    void HideOther() const {
        // The roots are used without a null test; this relies on Built having found both of them
        // just before, in the same call of AfterFrame.
        if (representation_ == "balls") UI::UIData::BondLineRoot->SetActive(false);
        if (representation_ == "sticks") UI::UIData::AtomSphereRoot->SetActive(false);
    }

    std::string open_, representation_;
    bool loadStarted_ = false, cartoonShown_ = false, shown_ = false;
    int settled_ = 0;
    std::chrono::steady_clock::time_point loadStart_;
    double loadToCartoonMs_ = 0.0;
    FrameTimes shownFrames_;
    double threadCpuStart_ = 0.0, processCpuStart_ = 0.0, threadCpuMs_ = 0.0, processCpuMs_ = 0.0;
};

}  // namespace

// Exit codes: 0 for success or help, 1 when the server, window, load or screenshot fails, 2 for a
// wrong option or scene name, 3 for scripted presses that failed or were not all made.
int main(int argc, char** argv) {
    // Line by line also into a pipe or a file, so what the program says is seen while it runs.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    if (int code = ParseOptions(argc, argv, options); code != 0) return code < 0 ? 0 : code;
    // SDL reads this variable when its video part starts, so it must be set before the window is
    // opened. The last argument replaces a value already in the environment.
    if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Before the data server starts: its thumbnails draw with these tables.
    app_scenes::RegisterResources();
    engine::Log::SetEchoLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    engine::Application::SetOpenURLHandler([](std::string_view url) { engine::Browser::OpenUrl(url); });
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // The data server first: the scene asks it for the catalogue as soon as it starts.
    std::unique_ptr<dataserver::DataServer> server;
    // Declared after the server and therefore destroyed before it, while the server's catalogue,
    // which the renderer is constructed with, still exists.
    std::unique_ptr<ThumbnailRenderer> thumbnails;
    if (options.server.empty()) {
        dataserver::DataServerOptions serverOptions;
        serverOptions.folder = options.data.empty() ? dataserver::DataServer::DefaultFolder() : options.data;
        app_scenes::Settings().dataFolder = serverOptions.folder;
        serverOptions.port = options.port;
        serverOptions.sceneFolders = dataserver::DataServer::DefaultSceneFolders();
        server = std::make_unique<dataserver::DataServer>(serverOptions);
        if (!server->Start()) {
            std::fprintf(stderr, "brimvale: the data server cannot listen on 127.0.0.1:%d: %s\n", options.port,
                         ListenProblem(options.port).c_str());
            return 1;
        }
        // A problem with the folder does not end the run. It is printed and also handed to the
        // scenes as the reason for an empty catalogue.
        const std::string problem = app_scenes::DataFolderProblem(serverOptions.folder, server->catalogue().entries().size());
        if (!problem.empty()) {
            std::fprintf(stderr, "brimvale: %s\n", problem.c_str());
            app_scenes::Settings().emptyCatalogueReason = problem;
        }
        ThumbnailRenderer::Options thumbnailOptions;
        thumbnailOptions.cacheFolder = engine::Files::persistentDataPath() / "ServerThumbnails";
        thumbnails = std::make_unique<ThumbnailRenderer>(server->catalogue(), thumbnailOptions);
        server->SetThumbnailRenderer(thumbnails->Handler());
        // The address is asked for only after Start, since a free port is not known until the
        // system has assigned it.
        app_scenes::UseServer(server->baseUrl());
        std::printf("Data server: %zu entries from %s at %s\n", server->catalogue().entries().size(),
                    server->catalogue().folder().string().c_str(), server->baseUrl().c_str());
    } else {
        app_scenes::UseServer(options.server);
    }

    engine::WindowSettings windowSettings;
    windowSettings.title = "Brimvale";
    windowSettings.visible = !options.headless;
    engine::Window* window = engine::Window::Open(windowSettings);
    if (!window) {
        std::fprintf(stderr, "brimvale: no window and no offscreen surface could be opened\n");
        return 1;
    }
    engine::Screen::SetSize(window->width(), window->height());
    engine::World& world = engine::World::Current();
    engine::Graphics::EnsureInstalled(world);
    if (thumbnails) thumbnails->Install(world);

    DesktopMenus::HandInSceneParts();
    app_scenes::RegisterAppScenes();
    // Checked here and not in ParseOptions because the names come from the registry, which is
    // filled just above; the message lists what is registered.
    if (!engine::SceneManager::IsRegistered(options.scene)) {
        std::string names;
        for (const std::string& name : engine::SceneManager::registeredScenes()) names += " " + name;
        std::fprintf(stderr, "brimvale: no scene \"%s\"; scenes:%s\n", options.scene.c_str(), names.c_str());
        return 2;
    }
    // Switched on before the scene is loaded, so stereo is already in force when the scene starts.
    if (options.stereo) {
        engine::VRSettings::LoadDeviceByName("cardboard");
        engine::VRSettings::SetEnabled(true);
    }
    engine::SceneManager::LoadScene(options.scene);
    // Asks the window rather than --headless, so a run that fell back to offscreen for lack of a
    // display is covered too. An explicit --frames, or the 300 that --screenshot brings, skips
    // this block.
    if (window->offscreen() && options.frames < 0) {
        if (options.port != 0) {
            // Serving the catalogue to another device: as long as it is wanted.
            std::printf("Offscreen: serving until interrupted (Ctrl-C).\n");
        } else {
            // Nobody sees an offscreen window: a short run that leaves a picture behind.
            options.frames = 300;
            if (options.screenshot.empty()) {
                engine::Files::CreateDirectories(engine::Files::persistentDataPath());
                options.screenshot = (engine::Files::persistentDataPath() / "brimvale.png").string();
            }
            std::printf("Offscreen: running %d frames.\n", options.frames);
        }
    }

    // The hooks and callbacks below refer to locals of main such as this one. They stay valid
    // because every return after this point comes after world.Shutdown().
    bool captured = false;
    if (!options.screenshot.empty()) {
        // After rendering and before the swap, so the file holds the finished last frame.
        world.AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
            // Waits for the last frame and then writes once. A run that ends earlier, by a signal
            // or a quit request, never gets here, and captured stays false for the check at the
            // end.
            if (engine::Time::frameCount() < options.frames || captured) return;
            captured = engine::ScreenCapture::CaptureScreenshot(options.screenshot, 95);
            if (captured) std::printf("Screenshot: %s\n", options.screenshot.c_str());
        });
    }

    // --open: whether the load ran and what went wrong, for the exit status of a script.
    OpenWatch openWatch;
    if (!options.open.empty()) openWatch.Begin();
    ScriptedPresses presses;
    for (const std::string& press : options.presses) presses.Add(press);
    // Scene clicks of "@X,Y" presses come in as the window's mouse would, before the frame's input.
    engine::InputDriver sceneInput;
    world.AddFrameHook(engine::FramePhase::PollEvents, [&] { sceneInput.BeginFrame(); }, -1000000);
    // Press points count from the top of the screen and the input driver from the bottom, so y is
    // turned over: in a window 720 pixels high, "@100,20" moves the mouse to (100, 700).
    presses.SetPointClicker([&](const engine::Vector2& point) {
        // The pointer arrives a frame before the press, as a hand's would, so the GUI knows
        // whether it is over a window when the press comes.
        sceneInput.MoveMouse({point.x, static_cast<float>(engine::Screen::height()) - point.y});
        sceneInput.At(1, [](engine::InputDriver& input) { input.Click(0); });
    });
    // Holds the presses back while a file is being opened or the load routine runs. A scene
    // without a controller, such as one that shows no molecule, is ready at once.
    presses.SetReady([] {
        Molecule3D* controller = app_scenes::CurrentAppScene().controller.get();
        return !controller || (!UI::UIData::isOpenFile && controller->RunningCoroutineCount("loadLoadFile") == 0);
    });
    // A failed press is remembered instead of returned on the spot, so that the shutdown sequence
    // after the loop still runs.
    int pressFailure = 0;

    FrameTimes times;
    StartRoad road(options);
    // At most 60 frames a second, offscreen too: a number of frames then means real time, and
    // downloads and loads get the time they get in a window.
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        // Tested before the step, so a quit request or signal lets the current frame finish and
        // starts no further one.
        if (engine::Application::quitRequested() || interrupted) break;
        const auto start = std::chrono::steady_clock::now();
        world.Step();
        // The same request as the desktop file browser's, once the controller has started.
        if (frame == 0 && !options.file.empty()) UI::OpenMenu::OpenFile(options.file);
        // The GUI is looked up each frame and may be absent. Without one the presses are given the
        // same frame limit before the run is declared failed, in case the scene installs it later.
        if (engine::gui::ImmediateGui* gui = engine::gui::ImmediateGui::Installed();
            gui && !presses.Step(gui->recorder())) {
            std::fprintf(stderr, "brimvale: --press: %s\n", presses.failure().c_str());
            pressFailure = 3;
            break;
        } else if (!gui && !presses.done() && frame >= ScriptedPresses::kFrameLimit) {
            std::fprintf(stderr, "brimvale: --press: scene \"%s\" draws no GUI controls\n", options.scene.c_str());
            pressFailure = 3;
            break;
        }
        // Covers the world step and the scripted press, but neither the bookkeeping below nor the
        // sleep, so the statistics show work done and not the 60 Hz pacing.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        times.milliseconds.push_back(ms);
        road.AfterFrame(ms);
        if (!options.open.empty()) openWatch.Step(app_scenes::CurrentAppScene().controller.get());
        // A frame has 1000 / 60 = 16.67 ms: one that took 6.67 ms sleeps about 10 ms. A slower
        // frame does not sleep, and later frames do not make up for the lost time.
        if (ms < 1000.0 / 60.0)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(1000.0 / 60.0 - ms));
    }

    // Printed while the world still exists, because the renderer's figures are those of its last
    // frame.
    if (options.stats) {
        times.Print("Frames");
        road.Print();
        PrintRenderStats();
    }
    // Waiting server threads are answered before the world and the server go.
    if (thumbnails) thumbnails->Shutdown();
    world.Shutdown();
    if (thumbnails) thumbnails->Uninstall();
    engine::Window::Close();
    if (server) server->Stop();
    // Only the first failure decides the exit code: a failed press, then presses not made, then
    // the load, then the screenshot. The message for this one was printed in the loop.
    if (pressFailure != 0) return pressFailure;
    // Reached when the frame limit, a quit request or a signal ended the loop with presses still
    // waiting.
    if (!presses.done()) {
        std::fprintf(stderr, "brimvale: --press: the run ended before every press was made\n");
        return 3;
    }
    if (!options.open.empty() && !openWatch.Succeeded()) {
        std::fprintf(stderr, "brimvale: --open %s failed: %s\n", options.open.c_str(), openWatch.Reason().c_str());
        return 1;
    }
    if (!options.screenshot.empty() && !captured) {
        std::fprintf(stderr, "brimvale: no screenshot written to %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}
