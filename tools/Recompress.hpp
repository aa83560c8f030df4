// Re-encodes a video into an H.264 MP4 beside the app's data folder by running the encoder in
// the background, with its progress on a screen panel: "Recompressing ..." while it runs,
// "Finished compression" for 1.5 s after a clean exit, the encoder's error otherwise.
#pragma once

#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/system/Process.hpp"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class Recompress : public engine::Component {
public:
    // The encoder's program (a preference; found on the PATH unless it holds a "/").
    static constexpr const char* kEncoderKey = "ffmpegPath";
    static constexpr const char* kDefaultEncoder = "ffmpeg";

    std::string infile;
    std::string outfile = "Assets/out.avi";
    std::string pathffmpg;
    std::vector<std::string> ffmpeParm;  // one entry per argument: paths stay whole
    int ffmpegExitCode = 0;
    engine::Ref<engine::GameObject> recompressPanel;
    engine::Ref<engine::ui::Text> recompressText;

    // Settings of the argument builder.
    std::vector<std::string> videoCodecList = {"mjpeg", "png"};
    int videoCodec = 0;
    int videoQuality = 4;
    bool videoResize = false;
    int videoNewWidth = 854;
    int videoNewHeight = 480;
    std::vector<std::string> audioCodecList = {"(no audio)", "pcm_s16le", "pcm_alaw", "pcm_ulaw", "pcm_u8"};
    int audioCodec = 1;
    std::vector<std::string> audioChannelList = {"mono", "stereo"};
    int audioChannels = 2;
    int audioRate = 24000;
    std::string otherArgs;
    bool appendBytesExtension = true;

    void Awake() override;
    void Start() override;
    void Update() override;

    void recomp(const std::string& file);
    // Refused (logged) while an encoding runs.
    void RunFfmpegCmd();
    void closePanelRecompress();
    bool IsRunning() const { return worker_ != nullptr; }

    std::string FinalOutfile() const;
    std::vector<std::string> BuildFfmpegArgs() const;
    // Runs the encoder to its end on the calling thread; its exit code, -1 when it cannot start.
    int RunFfmpegCmd2();
    void KillFfmpeg() {}
    std::string DetectFfmpeg() const { return {}; }
    std::string ffmpegPath() const { return "ffmpeg"; }

    // Day, month, year, minute and second without leading zeros, joined (no hour).
    static std::string TimeStamp(const std::tm& time);
    // The H.264 options between the input and the output path.
    static std::vector<std::string> EncoderArguments(const std::string& input, const std::string& output,
                                                     const std::string& preset, bool logging);

private:
    // Written by the exit notification; kept apart from the process, whose last owner must
    // not be the notification's own thread.
    struct Status {
        std::atomic<bool> finished{false};
        std::atomic<int> exitCode{0};
    };
    struct Job {
        std::unique_ptr<engine::Process> process;
        std::shared_ptr<Status> status = std::make_shared<Status>();
        std::string startError;
    };
    void ShowPanel(const std::string& text);
    engine::ProcessOptions EncoderProcess() const;

    std::unique_ptr<Job> worker_;
};
