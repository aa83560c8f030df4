// The program itself, headless, driven by --press: the presses reach the real window's controls,
// and a press that can never be made ends the run with a message and exit code 3.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 unless the child exits by itself, so a viewer killed by a signal can't be
// mistaken for one that ended with 0 or 3.
struct ViewerRun {
    int exitCode = -1;
    std::string output;
};

// Runs the viewer with the arguments (no shell), its output and errors into one file.
ViewerRun RunViewer(const std::vector<std::string>& arguments, const fs::path& log) {
    // The viewer is looked up in a sibling of the test output directory: with /b/tests as output
    // directory the path becomes /b/cli/brimvale.
    const fs::path program = fs::path(BRIMVALE_TEST_OUTPUT_DIR).parent_path() / "cli" / "brimvale";
    std::vector<std::string> args = {program.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // argv points into the strings of args, so args must be complete before this loop and must
    // live until execv. The closing null pointer is how execv finds the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ViewerRun run;
    const pid_t pid = fork();
    if (pid == 0) {
        // O_TRUNC drops the log of an earlier run. Both streams are copies of one descriptor and
        // share its file offset, so output and errors follow each other instead of overwriting.
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the test process, and 127 then shows up as the exit code.
        _exit(127);
    }
    int status = 0;
    // Waiting comes before reading, so the log is complete when it is loaded.
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

class PressRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        out = fs::path(BRIMVALE_TEST_OUTPUT_DIR) / "desktop_press";
        fs::create_directories(out);
    }
    fs::path out;
};

TEST_F(PressRunTest, PressesOpenTheMenusOfALoadedMolecule) {
    const fs::path shot = out / "pressed.png";
    // A screenshot left by an earlier run would satisfy the existence check below.
    fs::remove(shot);
    const ViewerRun run = RunViewer({"--scene", "Molecule", "--headless", "--file",
                               (fs::path(BRIMVALE_PDB_DIR) / "1ubq.pdb").string(), "--press", "File", "--press",
                               "Open/Open a local file", "--press", "Sec. Structures", "--frames", "400",
                               "--screenshot", shot.string()},
                              out / "pressed.log");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(PressRunTest, APressThatNeverAppearsEndsTheRun) {
    // The 600 frames asked for exceed the 300 after which a press is given up, so the run ends
    // through the failed press and not by running out of frames.
    const ViewerRun run = RunViewer({"--scene", "Molecule", "--headless", "--press", "No Such Button", "--frames", "600"},
                              out / "missing.log");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("no control \"No Such Button\" appeared within 300 frames"), std::string::npos)
        << run.output;
}

}  // namespace
