// The routine runners made on demand and the asynchronous read sample.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/TestHarness.hpp"
#include "model/AsyncRead.hpp"
#include "model/StaticCoroutine.hpp"

using Molecule::Model::AsyncReadSample;
using Molecule::Model::StaticCoroutine;
using Molecule::Model::StaticCoroutine2;
using Molecule::Model::StaticCoroutine3;

namespace fs = std::filesystem;

namespace {

// These tests cover runner objects that are created when a routine is first started, and a
// component that reads a file in the background and logs the outcome. The routine below never
// ends: it counts once as soon as it is started and once more in each frame, so after n steps its
// counter stands at n + 1. The counter is held by reference and must outlive the routine. Tests
// step the harness by hand, so nothing advances between two checks unless a step is made.
engine::Routine Count(int& ticks) {
    while (true) {
        ++ticks;
        co_await engine::NextFrame{};
    }
}

// Accepts the prefix followed by a number from 1 to 9999. The prefix has 15 characters, so the
// number starts at index 15. Turning the number back into text and comparing refuses forms such as
// "007", which parse but are not written that way.
bool IsRunnerName(const std::string& name) {
    if (!name.starts_with("StaticCoroutine")) return false;
    const auto number = engine::ParseInt(name.substr(15));
    return number && *number >= 1 && *number <= 9999 && std::to_string(*number) == name.substr(15);
}

// The harness is a member, so each test gets a new one, built before SetUp runs.
class RunnersTest : public ::testing::Test {
protected:
    engine::TestHarness harness;
    void SetUp() override { engine::Log::SetEcho(false); }
};

}  // namespace

TEST_F(RunnersTest, OneRunnerServesEveryStartUntilItsObjectIsDestroyed) {
    int a = 0, b = 0;
    const auto first = StaticCoroutine::Start(Count(a));
    const auto second = StaticCoroutine::Start(Count(b));
    ASSERT_TRUE(first.running());
    ASSERT_TRUE(second.running());
    StaticCoroutine* runner = StaticCoroutine::m_instance.get();
    ASSERT_NE(runner, nullptr);
    // With a runner alive, Build hands back that one and creates nothing, as the search for
    // objects of the type confirms.
    EXPECT_EQ(StaticCoroutine::Build(), runner);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<StaticCoroutine>().size(), 1u);
    EXPECT_TRUE(IsRunnerName(runner->gameObject()->name())) << runner->gameObject()->name();
    EXPECT_EQ(runner->RunningCoroutineCount(), 2);
    harness.Step(3);
    // One count at the start and three from the steps.
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);

    // Destroying the object stops both routines; the next start makes a new runner.
    engine::GameObject::Destroy(runner->gameObject());
    // The step lets the destruction take effect. The counter is read only afterwards, so a last
    // tick during this step would not matter.
    harness.Step();
    const int stoppedAt = a;
    harness.Step(3);
    EXPECT_EQ(a, stoppedAt);
    EXPECT_FALSE(first.running());
    EXPECT_FALSE(second.running());
    // The shared handle reads as null once the object is gone, which is what makes the next start
    // build another runner.
    EXPECT_EQ(StaticCoroutine::m_instance.get(), nullptr);
    int c = 0;
    EXPECT_TRUE(StaticCoroutine::Start(Count(c)).running());
    ASSERT_NE(StaticCoroutine::m_instance.get(), nullptr);
    EXPECT_NE(StaticCoroutine::m_instance.get(), runner);
    EXPECT_TRUE(IsRunnerName(StaticCoroutine::m_instance->gameObject()->name()));
}

TEST_F(RunnersTest, TheThreeRunnerClassesKeepTheirOwnRunnerAndAdoptOneInTheScene) {
    // A runner already placed in the scene is taken over by Build, whatever its object is called.
    auto* existing = engine::GameObject::Create("Placed")->AddComponent<StaticCoroutine3>();
    EXPECT_EQ(StaticCoroutine3::Build(), existing);
    StaticCoroutine2* two = StaticCoroutine2::Build2();
    StaticCoroutine* one = StaticCoroutine::Build();
    ASSERT_NE(two, nullptr);
    ASSERT_NE(one, nullptr);
    // The classes do not share a runner, so destroying the object of one leaves the routines of
    // the others alone.
    EXPECT_NE(two->gameObject(), one->gameObject());
    EXPECT_NE(two->gameObject(), existing->gameObject());
    EXPECT_TRUE(IsRunnerName(two->gameObject()->name()));
}

TEST_F(RunnersTest, StartsByNameFindOnlyRoutinesGivenToTheRunner) {
    engine::LogCapture log;
    // An unknown name gives a handle that is not running, and no exception.
    EXPECT_FALSE(StaticCoroutine2::Start("Missing").running());
    int ticks = 0, argument = 0;
    // What is registered is a function that makes the routine, so a start by name can call it to
    // get a new one.
    StaticCoroutine2::Build2()->RegisterRoutine("Tick", [&ticks] { return Count(ticks); });
    StaticCoroutine2::Build2()->RegisterRoutine("Take", [&argument](const engine::MessageArg& value) -> engine::Routine {
        argument = value.AsInt();
        // The co_return is what makes this lambda a coroutine; without it the body would have no
        // Routine to return.
        co_return;
    });
    EXPECT_TRUE(StaticCoroutine2::Start("Tick").running());
    StaticCoroutine2::Start("Take", engine::MessageArg(42));
    harness.Step(2);
    // One count at the start and two from the steps.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(argument, 42);
}

TEST_F(RunnersTest, TheReadSampleReportsSuccessShortReadsAndMissingFiles) {
    const fs::path folder = fs::path(BRIMVALE_TEST_DATA_DIR) / "async-read";
    fs::create_directories(folder);
    // One file is long enough for the read and one is too short. The third name in the list is
    // never written, so it stands for a missing file.
    ASSERT_TRUE(engine::Files::WriteAllText(folder / "long.bin", std::string(2000, 'a')));
    ASSERT_TRUE(engine::Files::WriteAllText(folder / "short.bin", std::string(10, 'a')));
    struct Case {
        const char* file;
        const char* outcome;
    };
    for (const Case& c : {Case{"long.bin", "Read Successful"}, Case{"short.bin", "Read Failed"}, Case{"none.bin", "Read Failed"}}) {
        SCOPED_TRACE(c.file);
        // A new capture for each file, so that the outcome of the previous round cannot end the
        // wait below.
        engine::LogCapture log;
        auto* sample = engine::GameObject::Create("Sample")->AddComponent<AsyncReadSample>();
        // An absolute name replaces the streaming-assets folder it is joined to.
        sample->fileName = (folder / c.file).string();
        // The read finishes in real time and not after a fixed number of frames, so the harness
        // steps until the outcome is logged or the limit of 20 runs out.
        ASSERT_TRUE(harness.StepUntilReal([&] { return log.Contains(c.outcome); }, 20.0));
        // The handle and the command list must be released after a failed read as well as after a
        // good one.
        EXPECT_FALSE(sample->readHandle.IsValid());
        EXPECT_TRUE(sample->cmds.empty());
        ASSERT_GE(log.entries().size(), 3u);
        // rfind with start position 0 can only match at the very beginning, so this is a test for
        // the prefix.
        EXPECT_EQ(log.entries()[0].message.rfind("ReadHandle #", 0), 0u) << log.entries()[0].message;
        // The seconds the read took follow the outcome.
        const auto& last = log.entries().back().message;
        EXPECT_TRUE(engine::ParseFloat(last).has_value()) << last;
        // Further frames must not report the same read again.
        harness.Step(2);
        EXPECT_EQ(log.entries().back().message, last);
    }
}
