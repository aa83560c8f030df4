// The one-shot timer, asynchronous reads with polled handles, and whole-file reads on a worker.
#include <gtest/gtest.h>

#include <thread>

#include "TestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/system/AsyncReadService.hpp"
#include "engine/system/BackgroundFiles.hpp"
#include "engine/system/OneShotTimer.hpp"

using namespace engine;

TEST(OneShotTimer, RunsForItsIntervalThenStopsAndTellsOnce) {
    // Time moves only through Advance, so the expiry checks need no real waiting and cannot depend
    // on machine speed.
    FixedStepClock clock(0.0);
    int expiries = 0;
    OneShotTimer timer(std::chrono::milliseconds(400), &clock);
    timer.SetElapsedHandler([&] { ++expiries; });
    EXPECT_FALSE(timer.running()) << "stopped until started";

    timer.Start();
    // The two steps straddle the 400 ms limit: 0.399 s is still inside, 0.401 s is past it.
    clock.Advance(0.399);
    EXPECT_TRUE(timer.running());
    clock.Advance(0.002);
    // No Poll comes before this, so asking running() is itself enough to notice the expiry and
    // call the handler. The second query must not call it again.
    EXPECT_FALSE(timer.running());
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(expiries, 1);

    // A restart opens a fresh window; a stop ends it without the handler.
    timer.Start();
    clock.Advance(0.3);
    timer.Start();
    // Now 0.6 s have passed since the first start but only 0.3 s since the restart, so the timer
    // still runs only if the restart reset its window.
    clock.Advance(0.3);
    EXPECT_TRUE(timer.running());
    timer.Stop();
    clock.Advance(1.0);
    // Even well past the interval, polling a stopped timer must leave the count at 1.
    timer.Poll();
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(expiries, 1);
}

TEST(OneShotTimer, RealClockByDefault) {
    OneShotTimer longWindow(std::chrono::minutes(10));
    longWindow.Start();
    EXPECT_TRUE(longWindow.running());
    OneShotTimer shortWindow(std::chrono::milliseconds(20));
    shortWindow.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_FALSE(shortWindow.running());
}

namespace {

// Gives up after 5000 polls of 1 ms and then returns InProgress, so a stuck read fails the
// caller's comparison instead of hanging the test.
ReadStatus WaitForRead(const ReadHandle& handle) {
    for (int i = 0; i < 5000 && handle.status() == ReadStatus::InProgress; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return handle.status();
}

}  // namespace

TEST(AsyncReadService, ReadsIntoTheCallersBufferAndReportsFailures) {
    testsupport::TempDir dir;
    std::string content;
    for (int i = 0; i < 3000; ++i) content += static_cast<char>('a' + i % 26);
    auto file = dir.Write("streaming.bin", content);

    alignas(16) char first[1024], later[10];
    // Each command names a destination, a file offset and a length. The second ends exactly at
    // byte 3000, the last allowed position, and the total is 1024 + 10 = 1034. The service writes
    // straight into these arrays, so they must outlive the read.
    ReadHandle handle = AsyncReadService::Read(file, {{first, 0, 1024}, {later, 2990, 10}});
    EXPECT_TRUE(handle.IsValid());
    EXPECT_NE(handle.ToString().find("ReadHandle #"), std::string::npos);
    ASSERT_EQ(WaitForRead(handle), ReadStatus::Complete);
    EXPECT_EQ(handle.bytesRead(), 1034);
    EXPECT_EQ(std::string(first, 1024), content.substr(0, 1024));
    EXPECT_EQ(std::string(later, 10), content.substr(2990, 10));
    ReadHandle copy = handle;
    handle.Release();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(copy.IsValid()) << "every copy goes with the release";

    char buffer[1024];
    struct Case {
        std::filesystem::path path;
        ReadCommand command;
    };
    // The second case asks for bytes up to 2500 + 1024 = 3524 of a 3000-byte file and must fail as
    // a whole rather than report a short read.
    std::vector<Case> failing = {
        {dir.path() / "missing.bin", {buffer, 0, 16}},
        {file, {buffer, 2500, 1024}},  // runs past the end
        {file, {nullptr, 0, 16}},
        {file, {buffer, -1, 16}},
    };
    for (auto& c : failing) {
        // Bad input shows up as a Failed status on the handle, not as an exception, and a failed
        // handle is released like a finished one.
        ReadHandle failed = AsyncReadService::Read(c.path, {c.command});
        EXPECT_EQ(WaitForRead(failed), ReadStatus::Failed) << c.path << " " << c.command.offset;
        failed.Release();
    }
}

namespace {

// The path is assigned after AddComponent returns, so this relies on Start running later, when the
// harness steps.
class FileLoader : public Component {
public:
    std::filesystem::path path;
    std::string text;
    std::string error;
    bool done = false;
    void Start() override { StartCoroutine(Load()); }
    Routine Load() {
        try {
            // A failed read throws out of the await, so the assignment never happens and text
            // stays empty.
            text = co_await ReadAllTextInBackground(path);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Reached on success and on failure alike; without it the test would step until its limit
        // whenever a read fails.
        done = true;
    }
};

}  // namespace

TEST(BackgroundFiles, WholeFileReadsResumeTheRoutineWithTextOrError) {
    TestHarness harness;
    testsupport::TempDir dir;
    auto* good = GameObject::Create("good")->AddComponent<FileLoader>();
    good->path = dir.Write("entry.pdb", "HEADER    X\nEND\n");
    auto* bad = GameObject::Create("bad")->AddComponent<FileLoader>();
    bad->path = dir.path() / "nothing.pdb";
    ASSERT_TRUE(harness.StepUntil([&] { return good->done && bad->done; }, 10000));
    EXPECT_EQ(good->text, "HEADER    X\nEND\n");
    EXPECT_EQ(good->error, "");
    EXPECT_EQ(bad->text, "");
    EXPECT_NE(bad->error.find("nothing.pdb"), std::string::npos) << bad->error;
}
