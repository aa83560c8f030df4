// Re-encoding through the encoder program: the exact argument list, the panel's texts for a
// clean and a failed exit, a second request while one runs, and a real encoding checked by
// the encoder's own probe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/system/Process.hpp"
#include "engine/ui/Text.hpp"
#include "tools/Recompress.hpp"

namespace fs = std::filesystem;

namespace {

// The panel and text are plain pointers to objects in the harness's world, so they are valid only
// while the harness lives.
class RecompressScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The space in the folder name runs through every script path and shows that the program
        // path is not split.
        folder_ = harness.dataDir() / "recompress work";
        fs::create_directories(folder_);
        panel_ = engine::GameObject::Create("RecompressPanel");
        auto* textObject = engine::GameObject::Create("RecompressText");
        text_ = textObject->AddComponent<engine::ui::Text>();
        // Hidden at the start, so a visible panel later shows that the component opened it.
        panel_->SetActive(false);
    }

    // A stand-in encoder: a shell script doing `body`.
    std::string Script(const std::string& name, const std::string& body) {
        const fs::path path = folder_ / name;
        // The temporary stream is flushed and closed at the end of this statement. Linux refuses
        // to execute a file that is still open for writing.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    Recompress* MakeComponent(const std::string& encoder) {
        // Stored before the component exists, so the setting is in place whenever the component
        // reads it.
        engine::Preferences::SetString(Recompress::kEncoderKey, encoder);
        auto* object = engine::GameObject::Create("Recompress");
        auto* component = object->AddComponent<Recompress>();
        component->recompressPanel = panel_;
        component->recompressText = text_;
        // One frame lets any start-up callbacks run before the test makes a request.
        harness.Step();
        return component;
    }

    bool WaitUntilDone(Recompress* component, double seconds = 60) {
        // The encoder is a separate process running in real time, while harness frames advance by
        // a fixed step, so the wait is bounded in real seconds. False means the limit was reached.
        return harness.StepUntilReal([&] { return !component->IsRunning(); }, seconds);
    }

    engine::TestHarness harness;
    fs::path folder_;
    engine::GameObject* panel_ = nullptr;
    engine::ui::Text* text_ = nullptr;
};

std::string RunTool(const std::string& program, std::vector<std::string> args) {
    engine::ProcessOptions options;
    options.program = program;
    options.arguments = std::move(args);
    options.redirectOutput = true;
    // Error output is captured as well so that a failing tool's own message appears in the test
    // report.
    options.redirectError = true;
    auto process = engine::Process::Start(std::move(options));
    EXPECT_NE(process, nullptr) << program;
    // EXPECT_NE does not stop the function, so a failed start has to return here before the
    // pointer is used.
    if (!process) return {};
    EXPECT_TRUE(process->WaitForExit(std::chrono::seconds(60)));
    EXPECT_EQ(process->exitCode(), 0) << program << ": " << process->errorOutput();
    return process->output();
}

}  // namespace

TEST(RecompressArguments, TheEncoderOptionsInOrderWithEveryPathOneArgument) {
    std::tm time{};
    time.tm_mday = 5;
    time.tm_mon = 2;
    time.tm_year = 121;
    time.tm_hour = 14;
    time.tm_min = 7;
    time.tm_sec = 9;
    // Day, month, year, minute and second are joined without padding: 5, 3, 2021, 7, 9. tm_mon
    // counts from 0 and tm_year from 1900, so 2 becomes 3 and 121 becomes 2021.
    EXPECT_EQ(Recompress::TimeStamp(time), "53202179");
    time.tm_hour = 3;
    EXPECT_EQ(Recompress::TimeStamp(time), "53202179");  // no hour in the stamp

    // The path with spaces and both kinds of quote appears unchanged as one element: the arguments
    // form a list, so nothing is quoted or escaped.
    const std::vector<std::string> expected = {
        "-i", "/tmp/my clips/it's \"in\".avi", "-vcodec", "libx264", "-preset", "fast", "-b:v", "6000k",
        "-maxrate", "6000k", "-bufsize", "145000k", "-profile:v", "high", "-level", "4.1", "-pix_fmt", "yuv420p",
        "-an", "-v", "quiet", "-stats", "-y", "/tmp/out dir/recomp.mp4"};
    EXPECT_EQ(Recompress::EncoderArguments("/tmp/my clips/it's \"in\".avi", "/tmp/out dir/recomp.mp4", "fast", true),
              expected);

    engine::TestHarness harness;
    auto& builder = *engine::GameObject::Create("Recompress")->AddComponent<Recompress>();
    builder.infile = "in put.avi";
    builder.outfile = "out.avi";
    // The extra arguments are split at spaces, and the surplus ones leave no empty entries. They
    // go after "-y" and before the output file, while the space inside `infile` splits nothing.
    builder.otherArgs = " -threads  2 ";
    EXPECT_EQ(builder.BuildFfmpegArgs(),
              (std::vector<std::string>{"-i", "in put.avi", "-vcodec", "mjpeg", "-q:v", "4", "-acodec", "pcm_s16le",
                                        "-ac", "2", "-ar", "24000", "-y", "-threads", "2", "out.avi"}));
    // Codec 0 replaces the audio options with "-an", resizing adds the scale filter, and an empty
    // `infile` drops "-i" together with its value.
    builder.audioCodec = 0;
    builder.videoResize = true;
    builder.infile.clear();
    builder.otherArgs.clear();
    EXPECT_EQ(builder.BuildFfmpegArgs(), (std::vector<std::string>{"-vcodec", "mjpeg", "-q:v", "4", "-vf",
                                                                   "scale=854:480", "-an", "-y", "out.avi"}));
    // The suffix belongs to the final name alone; the encoder is still told to write "out.avi".
    EXPECT_EQ(builder.FinalOutfile(), "out.avi.bytes");
}

TEST_F(RecompressScene, ACleanExitShowsFinishedForOneAndAHalfSecondsAndAFailureShowsTheError) {
    auto* clean = MakeComponent(Script("clean.sh", "exit 0"));
    clean->recomp("clip.avi");
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_EQ(text_->text, "Recompressing ...");
    ASSERT_TRUE(WaitUntilDone(clean));
    EXPECT_EQ(clean->ffmpegExitCode, 0);
    EXPECT_EQ(text_->text, "Finished compression");
    // The two steps bracket the 1.5 seconds: at 1.3 the panel is still up, at 1.3 + 0.3 = 1.6 it
    // is gone. This is harness time, so the test does not really wait.
    harness.StepSeconds(1.3);
    EXPECT_TRUE(panel_->activeSelf());
    harness.StepSeconds(0.3);
    EXPECT_FALSE(panel_->activeSelf());

    engine::LogCapture capture;
    // The script writes to its error output as well, but the panel reports the exit code and not
    // that text.
    auto* failing = MakeComponent(Script("fails.sh", "echo broken input >&2; exit 3"));
    failing->recomp("clip.avi");
    ASSERT_TRUE(WaitUntilDone(failing));
    // Longer than the 1.5 seconds after which a success is hidden, so the check below shows that
    // an error stays on screen.
    harness.StepSeconds(2.0);
    EXPECT_EQ(failing->ffmpegExitCode, 3);
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_EQ(text_->text, "ffmpeg exited with error (code 3)");
    bool logged = false;
    for (const auto& entry : capture.entries())
        logged |= entry.level == engine::LogLevel::Error && entry.message == "ffmpeg exited with error (code 3)";
    EXPECT_TRUE(logged);
}

TEST_F(RecompressScene, ASecondRequestWhileOneRunsIsRefusedAndAMissingEncoderIsReported) {
    // The one-second sleep keeps the first process alive while the second request arrives.
    auto* slow = MakeComponent(Script("slow.sh", "sleep 1; exit 0"));
    slow->recomp("first.avi");
    engine::LogCapture capture;
    slow->recomp("second.avi");
    // The refused call has already replaced `infile`, so during a run that field need not name the
    // clip being encoded.
    EXPECT_EQ(slow->infile, "second.avi");
    // The refusal goes to the log and leaves the panel text of the running job alone.
    EXPECT_EQ(text_->text, "Recompressing ...");
    ASSERT_FALSE(capture.entries().empty());
    bool refused = false;
    for (const auto& entry : capture.entries())
        refused |= entry.message == "Please command is still running. Wait it to complete or kill it first";
    EXPECT_TRUE(refused);
    ASSERT_TRUE(WaitUntilDone(slow));
    EXPECT_EQ(text_->text, "Finished compression");

    auto* missing = MakeComponent((folder_ / "no-such-encoder").string());
    missing->recomp("clip.avi");
    // A process that never started must not leave IsRunning true, or this wait would use up its
    // whole limit.
    ASSERT_TRUE(WaitUntilDone(missing));
    // rfind with position 0 tests for a prefix, so whatever follows the fixed words is free to
    // vary.
    EXPECT_EQ(text_->text.rfind("ffmpeg could not be started", 0), 0u) << text_->text;
}

TEST_F(RecompressScene, ARealClipBecomesH264AndAFileThatIsNotAVideoFails) {
    const fs::path clips = folder_ / "clip folder";
    fs::create_directories(clips);
    const std::string clip = (clips / "test clip.avi").string();
    // ffmpeg generates the clip itself, one second at 10 frames per second, so no video file has
    // to be kept with the tests. Both ffmpeg and ffprobe must be installed.
    RunTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=duration=1:size=64x64:rate=10", "-y", clip});

    auto* component = MakeComponent("ffmpeg");
    component->recomp(clip);
    ASSERT_TRUE(WaitUntilDone(component));
    // The checks that follow need a finished output file, so a failure here stops the test.
    ASSERT_EQ(component->ffmpegExitCode, 0);
    EXPECT_EQ(text_->text, "Finished compression");
    ASSERT_TRUE(fs::exists(component->outfile)) << component->outfile;
    // equivalent compares the directories themselves, so a different spelling of the same path
    // still matches.
    EXPECT_TRUE(fs::equivalent(fs::path(component->outfile).parent_path(), engine::Files::persistentDataPath()));
    // ffprobe prints the first video stream's fields as key=value lines, which the two searches
    // below look for.
    const std::string probe = RunTool("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                              "stream=codec_name,pix_fmt", "-of", "default=nw=1", component->outfile});
    EXPECT_NE(probe.find("codec_name=h264"), std::string::npos) << probe;
    EXPECT_NE(probe.find("pix_fmt=yuv420p"), std::string::npos) << probe;

    const std::string text = (clips / "notes.avi").string();
    // The name ends in .avi but the content is text, so the failure has to come from the encoder
    // reading it.
    std::ofstream(text) << "this is not a video\n";
    // The same component takes a new request once the earlier run has ended.
    component->recomp(text);
    ASSERT_TRUE(WaitUntilDone(component));
    // The exact failure code is up to ffmpeg, so any non-zero value is accepted.
    EXPECT_NE(component->ffmpegExitCode, 0);
    EXPECT_NE(text_->text.find("ffmpeg exited with error"), std::string::npos) << text_->text;
}
