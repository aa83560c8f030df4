// Opening the project's native libraries by name: missing files and entry points, all-or-none
// binding, and a library that turns up while the program runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/NativeLibrary.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Points the binder at an empty folder of its own for the length of a test.
class NativeFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(BRIMVALE_TEST_DATA_DIR) / "native" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const char* old = std::getenv("BRIMVALE_NATIVE_DIR");
        hadOld_ = old != nullptr;
        if (hadOld_) old_ = old;
        setenv("BRIMVALE_NATIVE_DIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_) setenv("BRIMVALE_NATIVE_DIR", old_.c_str(), 1);
        else unsetenv("BRIMVALE_NATIVE_DIR");
    }
    void InstallFixture() {
        fs::copy_file(BRIMVALE_FIXTURE_LIBRARY, folder_ / NativeLibrary::FileName("BrimvaleFixture"),
                      fs::copy_options::overwrite_existing);
    }

    fs::path folder_;
    bool hadOld_ = false;
    std::string old_;
};

using Answer = int();
using Add = int(int, int);

int Placeholder() { return 0; }

int Warnings(const LogCapture& capture) {
    int count = 0;
    for (const auto& entry : capture.entries())
        if (entry.level == LogLevel::Warning) ++count;
    return count;
}

}  // namespace

TEST_F(NativeFolder, AMissingLibraryFailsEveryCallWithOneMessageAndIsFoundOnceItTurnsUp) {
    LogCapture capture;
    NativeLibrary library("BrimvaleFixture");
    Answer* answer = &Placeholder;  // anything but null
    for (int call = 0; call < 3; ++call) {
        EXPECT_FALSE(library.Bind({NativeLibrary::Entry("fixture_answer", answer)}));
        EXPECT_EQ(answer, nullptr);
        EXPECT_FALSE(library.IsOpen());
    }
    EXPECT_NE(library.error().find("libBrimvaleFixture.so"), std::string::npos) << library.error();
    EXPECT_EQ(Warnings(capture), 1);

    InstallFixture();
    ASSERT_TRUE(library.Bind({NativeLibrary::Entry("fixture_answer", answer)})) << library.error();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_TRUE(library.error().empty());
    EXPECT_EQ(library.path(), folder_ / "libBrimvaleFixture.so");
}

TEST_F(NativeFolder, AMissingEntryPointBindsNothingAndClosesTheLibraryForTheNextTry) {
    InstallFixture();
    LogCapture capture;
    NativeLibrary library("BrimvaleFixture");
    Answer* answer = nullptr;
    Add* add = nullptr;
    Answer* absent = nullptr;
    EXPECT_FALSE(library.Bind({NativeLibrary::Entry("fixture_answer", answer),
                               NativeLibrary::Entry("fixture_absent", absent),
                               NativeLibrary::Entry("fixture_add", add)}));
    EXPECT_EQ(answer, nullptr);  // found before the missing one, cleared with it
    EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(add, nullptr);
    EXPECT_FALSE(library.IsOpen());
    EXPECT_NE(library.error().find("fixture_absent"), std::string::npos) << library.error();
    EXPECT_EQ(Warnings(capture), 1);

    ASSERT_TRUE(library.Bind({NativeLibrary::Entry("fixture_answer", answer), NativeLibrary::Entry("fixture_add", add)}));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(40, 2), 42);
}

TEST_F(NativeFolder, OnlyPlainNamesAreLookedUp) {
    InstallFixture();
    for (const char* name : {"", "../native/BrimvaleFixture", "/tmp/BrimvaleFixture"}) {
        NativeLibrary library(name);
        Answer* answer = nullptr;
        EXPECT_FALSE(library.Bind({NativeLibrary::Entry("fixture_answer", answer)})) << name;
        EXPECT_EQ(answer, nullptr) << name;
    }
}
