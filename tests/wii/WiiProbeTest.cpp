// The Wii-remote probe: the native library on the system's Wii-remote driver (its real count
// on this machine and the simulated counts for tests), and the scene component that starts it,
// shows its count and stops it, with the library or an entry point missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "engine/imgui/WidgetRecorder.hpp"
#include "engine/system/NativeLibrary.hpp"
#include "tools/VeskiWiiCheck.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kInstruction = "Press the '1' and '2' buttons on your Wii Remote.";

// Sets (or unsets, with nullopt) an environment variable for the length of a scope.
class ScopedEnv {
public:
    // The old value is copied into old_ before the change, because the text getenv points to may
    // not survive a setenv or unsetenv of the same name.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was absent is removed again rather than left empty. Nested scopes on one
        // name unwind in reverse order, so an inner "0" gives way to the outer "-1".
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the scope; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Remotes the kernel's Wii-remote driver holds now: what the library is to count.
int DriverRemotes() {
    const fs::path driver = "/sys/bus/hid/drivers/wiimote";
    std::error_code error;
    // The error_code overload does not throw, so a machine without this driver folder simply
    // counts zero remotes.
    if (!fs::is_directory(driver, error)) return 0;
    int count = 0;
    // Device links in a HID driver folder have colons in their names, while control files such as
    // bind and unbind have none, so the colon picks out the devices.
    for (const auto& entry : fs::directory_iterator(driver, error))
        if (entry.path().filename().string().find(':') != std::string::npos) ++count;
    return count;
}

// The tests' own handle on the library, separate from the component's. The pointers start null, so
// each test asserts Bind before it calls through them.
struct Library {
    engine::NativeLibrary library{"VeskWii"};
    void (*start)() = nullptr;
    void (*stop)() = nullptr;
    std::int32_t (*count)() = nullptr;
    bool Bind() {
        return library.Bind({engine::NativeLibrary::Entry("wiimote_start", start),
                             engine::NativeLibrary::Entry("wiimote_stop", stop),
                             engine::NativeLibrary::Entry("wiimote_count", count)});
    }
};

TEST(VeskWiiLibrary, CountsTheDriversRemotesOnlyWhileStarted) {
    // Unset for the whole test, so that a value inherited from the shell cannot stand in for the
    // driver's real count.
    ScopedEnv plain("VESKWII_SIMULATED_COUNT", std::nullopt);
    Library wii;
    ASSERT_TRUE(wii.Bind()) << wii.library.error();
    EXPECT_EQ(wii.library.path(), fs::path(BRIMVALE_VESKWII));
    // A stop with no start before it has to be harmless and leave the count at 0.
    wii.stop();
    EXPECT_EQ(wii.count(), 0) << "before a start";
    wii.start();
    // Starts do not add up: after two of them the single stop below must already bring the count
    // back to 0.
    wii.start();
    EXPECT_EQ(wii.count(), DriverRemotes());
    // Asked twice to show that reading the count does not change it.
    EXPECT_EQ(wii.count(), DriverRemotes());
    wii.stop();
    EXPECT_EQ(wii.count(), 0) << "after a stop";
}

TEST(VeskWiiLibrary, TheSimulatedCountIsReturnedAsGivenAndIgnoredWhenNotAWholeNumber) {
    Library wii;
    ASSERT_TRUE(wii.Bind()) << wii.library.error();
    // Started once, before any case sets the variable, so the cases pass only if the library reads
    // it at each count and not at the start.
    wii.start();
    struct Case {
        const char* text;
        int count;
    };
    // "3x" expects the driver's count and not 3, so a number with trailing text is rejected as a
    // whole, while "-1" comes back unchanged.
    const Case cases[] = {{"-1", -1}, {"0", 0}, {"3", 3}, {"abc", DriverRemotes()}, {"3x", DriverRemotes()},
                          {"", DriverRemotes()}};
    for (const Case& c : cases) {
        ScopedEnv simulated("VESKWII_SIMULATED_COUNT", std::string(c.text));
        EXPECT_EQ(wii.count(), c.count) << "\"" << c.text << "\"";
    }
    wii.stop();
    // The variable is valid here and 0 is still expected: being stopped takes precedence over the
    // simulated count.
    ScopedEnv simulated("VESKWII_SIMULATED_COUNT", std::string("3"));
    EXPECT_EQ(wii.count(), 0) << "stopped";
}

TEST(VeskiWiiCheckText, OneLinePerRemoteOrTheInstruction) {
    struct Case {
        int count;
        const char* display;
    };
    // Remotes are numbered from 0 and every line ends with a newline, so a count of 3 ends at
    // "Wiimote 2". A negative count gives the same instruction as zero.
    const Case cases[] = {{-1, kInstruction},
                          {0, kInstruction},
                          {1, "Wiimote 0 found!\n"},
                          {3, "Wiimote 0 found!\nWiimote 1 found!\nWiimote 2 found!\n"}};
    for (const Case& c : cases) EXPECT_EQ(VeskiWiiCheck::DisplayFor(c.count), c.display) << c.count;
}

class VeskiWiiCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>();
        // The label test's expected rectangle depends on this height.
        engine::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        // The name is static and outlives each test, so the default is put back for whichever test
        // runs next.
        VeskiWiiCheck::libraryName = "VeskWii";
        harness.reset();
        engine::gui::ImmediateGui::Uninstall();
    }

    // The steps run inside this call, so the environment and libraryName must be set before it. On
    // return the component has had its chance to start and to draw its label, which the recorder
    // keeps although rendering is off.
    VeskiWiiCheck* Place() {
        auto* check = engine::GameObject::Create("WiiCheck")->AddComponent<VeskiWiiCheck>();
        engine::gui::ImmediateGui::Installed()->SetRenderEnabled(false);
        harness->Step(2);
        return check;
    }

    const engine::gui::WidgetRecord* Shown(const std::string& text) {
        return engine::gui::ImmediateGui::Installed()->recorder().Find(text, engine::gui::WidgetKind::Label);
    }

    std::unique_ptr<engine::TestHarness> harness;
    engine::LogCapture log;
};

TEST_F(VeskiWiiCheckTest, TheLabelShowsEachSimulatedCountAtTheBottomLeft) {
    // Set before Place so that the component's first count does not depend on the hardware.
    ScopedEnv simulated("VESKWII_SIMULATED_COUNT", std::string("-1"));
    VeskiWiiCheck* check = Place();
    ASSERT_TRUE(check->started());
    struct Case {
        const char* count;
        std::string display;
    };
    const Case cases[] = {{"-1", kInstruction},
                          {"0", kInstruction},
                          {"3", "Wiimote 0 found!\nWiimote 1 found!\nWiimote 2 found!\n"}};
    for (const Case& c : cases) {
        ScopedEnv count("VESKWII_SIMULATED_COUNT", std::string(c.count));
        // Gives the component frames in which to read the new count and redraw before the label is
        // looked up.
        harness->Step(2);
        EXPECT_EQ(check->display, c.display) << c.count;
        const engine::gui::WidgetRecord* label = Shown(c.display);
        ASSERT_NE(label, nullptr) << c.count;
        // 620 is the screen height of 720 less the label's height of 100, so the label ends at the
        // bottom edge.
        EXPECT_EQ(label->rect, (engine::Rect{10.0f, 620.0f, 500.0f, 100.0f})) << c.count;
    }
}

TEST_F(VeskiWiiCheckTest, WithoutRemotesHereTheLabelAsksToMakeOneDiscoverable) {
    ScopedEnv plain("VESKWII_SIMULATED_COUNT", std::nullopt);
    VeskiWiiCheck* check = Place();
    // No remote here: the instruction.
    EXPECT_EQ(check->display, VeskiWiiCheck::DisplayFor(DriverRemotes()));
    EXPECT_NE(Shown(check->display), nullptr);
    // Stopped at quit, and only then.
    engine::GameObject::Destroy(check->gameObject());
    // The step lets the destruction take effect before the library is asked.
    harness->Step(1);
    Library wii;
    ASSERT_TRUE(wii.Bind());
    // A simulated count is returned only while the library is started. Getting 2 through a fresh
    // binding therefore shows that destroying the component left it running, and that the started
    // state is shared between bindings.
    ScopedEnv simulated("VESKWII_SIMULATED_COUNT", std::string("2"));
    EXPECT_EQ(wii.count(), 2) << "the library was stopped with the component";
}

TEST_F(VeskiWiiCheckTest, QuittingStopsTheLibrary) {
    ScopedEnv simulated("VESKWII_SIMULATED_COUNT", std::string("2"));
    VeskiWiiCheck* check = Place();
    EXPECT_EQ(check->display, VeskiWiiCheck::DisplayFor(2));
    check->OnApplicationQuit();
    EXPECT_FALSE(check->started());
    Library wii;
    ASSERT_TRUE(wii.Bind());
    // The variable still says 2, so 0 can only mean that the quit handler stopped the library.
    EXPECT_EQ(wii.count(), 0);
}

TEST_F(VeskiWiiCheckTest, AMissingLibraryOrEntryPointDrawsNothingAndIsTriedAgain) {
    VeskiWiiCheck::libraryName = "VeskWiiAbsent";
    VeskiWiiCheck* check = Place();
    EXPECT_FALSE(check->started());
    EXPECT_TRUE(check->display.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "libVeskWiiAbsent.so")) << "no message";
    EXPECT_EQ(Shown(kInstruction), nullptr);
    // Further frames give the component room to try again; it must still not count as started.
    harness->Step(3);
    EXPECT_FALSE(check->started());

    // A library without the entry points.
    const fs::path folder = fs::path(BRIMVALE_TEST_DATA_DIR) / "no-entry-points";
    // Clears what an earlier run left, since copy_file without options fails when the target
    // exists.
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(BRIMVALE_FIXTURE_LIBRARY, folder / engine::NativeLibrary::FileName("VeskWiiNoEntries"));
    ScopedEnv native("BRIMVALE_NATIVE_DIR", folder.string());
    VeskiWiiCheck::libraryName = "VeskWiiNoEntries";
    // The first component is still in the scene, so from here both run under the new name.
    VeskiWiiCheck* fake = Place();
    EXPECT_FALSE(fake->started());
    // The text stops at the common prefix, so the check holds whichever of the three entry points
    // is reported.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no entry point wiimote_")) << "no message";
    EXPECT_TRUE(fake->display.empty());
}

}  // namespace
