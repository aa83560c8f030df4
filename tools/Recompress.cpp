/*
 * Runs an external ffmpeg to re-encode a video and reports the outcome on a panel. recomp sets the
 * paths and arguments, RunFfmpegCmd starts the process and keeps it in worker_, and Update looks
 * each frame for the finished flag that the exit callback sets. While worker_ is set, no second
 * background run starts. RunFfmpegCmd2 is the blocking variant, using the same process options but
 * neither worker_ nor the panel. BuildFfmpegArgs assembles a separate argument list from the
 * component's settings.
 */
#include "tools/Recompress.hpp"

#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/system/Process.hpp"
#include "engine/ui/Text.hpp"

namespace {

// For the log line only: the process receives the separate arguments, so the argument boundaries
// lost here do not matter.
std::string Joined(const std::vector<std::string>& parts) {
    std::string line;
    for (const auto& part : parts) {
        if (!line.empty()) line += ' ';
        line += part;
    }
    return line;
}

}  // namespace

// Parts are joined without padding; tm_mon counts from 0 and tm_year from 1900. A tm_mday of 5,
// tm_mon 2, tm_year 124, tm_min 7 and tm_sec 9 give "53202479".
std::string Recompress::TimeStamp(const std::tm& time) {
    return std::to_string(time.tm_mday) + std::to_string(time.tm_mon + 1) + std::to_string(time.tm_year + 1900) +
           std::to_string(time.tm_min) + std::to_string(time.tm_sec);
}

// ffmpeg applies options to the next file named, so the encoding options stand between input and
// output, and the output comes last. -y overwrites an existing file without asking, and -an drops
// the sound. With logging, only the progress statistics are left on the error stream.
std::vector<std::string> Recompress::EncoderArguments(const std::string& input, const std::string& output,
                                                      const std::string& preset, bool logging) {
    std::vector<std::string> args = {"-i",         input,       "-vcodec",   "libx264", "-preset", preset,
                                     "-b:v",       "6000k",     "-maxrate",  "6000k",   "-bufsize", "145000k",
                                     "-profile:v", "high",      "-level",    "4.1",     "-pix_fmt", "yuv420p",
                                     "-an"};
    if (logging) args.insert(args.end(), {"-v", "quiet", "-stats"});
    args.push_back("-y");
    args.push_back(output);
    return args;
}

void Recompress::Awake() {
    // The name must equal the one Update passes to Invoke, which finds the method through this
    // registration.
    RegisterMessage("closePanelRecompress", [this] { closePanelRecompress(); });
}

void Recompress::Start() {
    engine::Log::Info(engine::Files::dataPath().string());
    engine::Log::Info(engine::Files::persistentDataPath().string());
    pathffmpg = engine::Preferences::GetString(kEncoderKey, kDefaultEncoder);
    infile.clear();
    outfile.clear();
    ffmpeParm = EncoderArguments(infile, outfile, "veryslow", false);
}

void Recompress::recomp(const std::string& file) {
    infile = file;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    outfile = engine::Files::dataPath().string() + "/../recomp" + TimeStamp(local) + ".mp4";
    ffmpeParm = EncoderArguments(infile, outfile, "fast", true);
    // A failed start is not shown here but kept in the job until the next Update, so its message
    // replaces the panel text set below instead of being overwritten by it.
    RunFfmpegCmd();
    ShowPanel("Recompressing ...");
}

engine::ProcessOptions Recompress::EncoderProcess() const {
    engine::ProcessOptions options;
    options.program = pathffmpg;
    options.arguments = ffmpeParm;
    options.redirectOutput = true;
    options.redirectError = true;
    // The encoder's progress and errors go to the debug log; its standard output is dropped.
    options.onErrorLine = [](std::string_view line) {
        if (!line.empty()) engine::Log::Debug(std::string(line));
    };
    return options;
}

void Recompress::RunFfmpegCmd() {
    if (worker_) {
        engine::Log::Error("Please command is still running. Wait it to complete or kill it first");
        return;
    }
    engine::Log::Info("Running: " + pathffmpg + " " + Joined(ffmpeParm));
    auto job = std::make_unique<Job>();
    engine::ProcessOptions options = EncoderProcess();
    // The callback captures the status and not the component or the job. The exit code is written
    // before the flag, because Update reads the code once it sees finished set.
    options.onExit = [status = job->status](int code) {
        status->exitCode = code;
        status->finished = true;
    };
    std::string error;
    job->process = engine::Process::Start(std::move(options), &error);
    if (!job->process) {
        // The text must not be empty: Update tells a failed start from a finished run by
        // startError alone.
        job->startError = error.empty() ? "the encoder could not be started" : error;
        job->status->finished = true;
    }
    worker_ = std::move(job);
}

void Recompress::Update() {
    if (!worker_ || !worker_->status->finished) return;
    // Taking the job out of worker_ first frees the slot for a new run on every path below, and
    // the job is destroyed on return.
    auto job = std::move(worker_);
    if (!job->startError.empty()) {
        const std::string message = "ffmpeg could not be started (" + pathffmpg + "): " + job->startError;
        engine::Log::Error(message);
        ShowPanel(message);
        return;
    }
    ffmpegExitCode = job->status->exitCode;
    if (ffmpegExitCode == 0) {
        engine::Log::Info("ffmpeg exited successfully");
        ShowPanel("Finished compression");
        // Only success closes the panel by itself; error messages stay until something else closes
        // it.
        Invoke("closePanelRecompress", 1.5f);
    } else {
        const std::string message = "ffmpeg exited with error (code " + std::to_string(ffmpegExitCode) + ")";
        engine::Log::Error(message);
        ShowPanel(message);
    }
}

void Recompress::ShowPanel(const std::string& text) {
    if (auto* panel = recompressPanel.get()) panel->SetActive(true);
    if (auto* label = recompressText.get()) label->text = text;
}

void Recompress::closePanelRecompress() {
    if (auto* panel = recompressPanel.get()) panel->SetActive(false);
}

std::string Recompress::FinalOutfile() const { return appendBytesExtension ? outfile + ".bytes" : outfile; }

std::vector<std::string> Recompress::BuildFfmpegArgs() const {
    std::vector<std::string> args;
    // An index outside the list yields an empty string, which is still passed on as the codec's
    // name.
    auto entry = [](const std::vector<std::string>& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[index] : std::string();
    };
    if (!infile.empty()) args.insert(args.end(), {"-i", infile});
    args.insert(args.end(), {"-vcodec", entry(videoCodecList, videoCodec), "-q:v", std::to_string(videoQuality)});
    if (videoResize)
        args.insert(args.end(), {"-vf", "scale=" + std::to_string(videoNewWidth) + ":" + std::to_string(videoNewHeight)});
    if (audioCodec <= 0) {
        args.push_back("-an");
    } else {
        args.insert(args.end(), {"-acodec", entry(audioCodecList, audioCodec), "-ac", std::to_string(audioChannels),
                                 "-ar", std::to_string(audioRate)});
    }
    args.push_back("-y");
    // Free extra options, several to a line.
    std::size_t at = 0;
    // Splits at runs of blanks and tabs, without any quoting: "-ss 5  -t 10" becomes four
    // arguments. For the last word end is npos, so substr takes the rest and the next search ends
    // the loop.
    while ((at = otherArgs.find_first_not_of(" \t", at)) != std::string::npos) {
        const std::size_t end = otherArgs.find_first_of(" \t", at);
        args.push_back(otherArgs.substr(at, end - at));
        at = end;
    }
    if (!outfile.empty()) args.push_back(outfile);
    return args;
}

// Blocks the calling thread until the encoder exits, using the current ffmpeParm. Returns its exit
// code, or -1 when it could not be started.
int Recompress::RunFfmpegCmd2() {
    engine::ProcessOptions options = EncoderProcess();
    std::string error;
    auto process = engine::Process::Start(std::move(options), &error);
    if (!process) {
        engine::Log::Error("ffmpeg could not be started (" + pathffmpg + "): " + error);
        return -1;
    }
    process->WaitForExit();
    return process->exitCode();
}
