// The file browser on a temporary folder: the path row, patterns, exclusive selections, entering
// a folder by a double click, the two outcomes, and folders that cannot be listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "desktop_ui/ImprovedFileBrowser.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "engine/imgui/WidgetRecorder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::gui::WidgetKind;

// Builds a small known folder tree, draws the browser in ImmediateGui passes and compares its
// lists with the recorded widgets. A click is queued in the recorder and played by the passes that
// follow, so a widget can be found or clicked only after a pass has drawn it. The outcome arrives
// through the callback in results, as a path or, for a cancel, as nullopt. The wildcard matcher is
// tested at the end by itself, without folder or GUI.
void Touch(const fs::path& path) { std::ofstream(path) << "x\n"; }

class FileBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<engine::TestHarness>();
        root = harness->dataDir() / "browse";
        // Removes what an earlier run may have left, since the tests compare exact lists of names.
        fs::remove_all(root);
        fs::create_directories(root / "sub" / "deeper");
        // A folder whose name fits "*.png": it shows whether the pattern is applied to files or to
        // folders.
        fs::create_directories(root / "pictures.png");
        Touch(root / "x.png");
        Touch(root / "y.txt");
        Touch(root / "a.png");
        Touch(root / "sub" / "inner.png");
    }
    void TearDown() override {
        browser.reset();
        fs::remove_all(root);
    }

    void Make(FileBrowserType type = FileBrowserType::File, std::optional<std::string> pattern = "*.png") {
        // The callback appends, so two outcomes of one browser show up as two entries.
        browser = std::make_shared<ImprovedFileBrowser>(engine::Rect{0, 0, 600, 500}, "Choose", [this](const auto& path) {
            results.push_back(path);
        }, root.string());
        browser->SetBrowserType(type);
        browser->SetSelectionPattern(std::move(pattern));
    }
    void Pass() { gui.RunPass({800.0f, 600.0f}, 0.016f, [&] { browser->Draw(); }); }
    // Plays a scripted click to its end.
    void Play() {
        // At most ten passes for the click itself; the one after it draws the state that the click
        // left behind.
        for (int i = 0; i < 10 && gui.recorder().busy(); ++i) Pass();
        Pass();
    }
    // Two passes: flexible space settles on the widths measured in the pass before.
    void Click(const std::string& label) {
        Pass();
        Pass();
        ASSERT_TRUE(gui.recorder().Click(label)) << label;
        Play();
    }

    std::unique_ptr<engine::TestHarness> harness;
    engine::gui::ImmediateGui gui;
    fs::path root;
    std::shared_ptr<ImprovedFileBrowser> browser;
    std::vector<std::optional<std::string>> results;
};

TEST_F(FileBrowserTest, PathRowPartsForRootAndADeepFolder) {
    Make();
    // The root gives a single empty part, and "/a/b/c" gives four, the first being the empty one
    // for the root. The parts come from the text of the path, so these folders need not exist.
    browser->SetCurrentDirectory("/");
    EXPECT_EQ(browser->m_currentDirectoryParts, (std::vector<std::string>{""}));
    EXPECT_FALSE(browser->m_currentDirectoryMatches);
    browser->SetCurrentDirectory("/a/b/c");
    EXPECT_EQ(browser->m_currentDirectoryParts, (std::vector<std::string>{"", "a", "b", "c"}));
    Pass();
    // An empty button, buttons a and b, and the label c.
    EXPECT_NE(gui.recorder().Find("", WidgetKind::Button), nullptr);
    EXPECT_NE(gui.recorder().Find("a", WidgetKind::Button), nullptr);
    EXPECT_NE(gui.recorder().Find("b", WidgetKind::Button), nullptr);
    // The last part is the folder the browser is already in, so it is a label and cannot be
    // pressed.
    EXPECT_EQ(gui.recorder().Find("c", WidgetKind::Button), nullptr);
    EXPECT_NE(gui.recorder().Find("c", WidgetKind::Label), nullptr);
    Click("a");
    EXPECT_EQ(browser->CurrentDirectory(), "/a");
    browser->SetCurrentDirectory("/a/b/c");
    Pass();
    Pass();
    // Asks for a button explicitly, because an empty label could fit other widgets too; the Click
    // helper takes no kind, hence the two passes by hand.
    ASSERT_TRUE(gui.recorder().Click("", WidgetKind::Button));
    Play();
    EXPECT_EQ(browser->CurrentDirectory(), "/");
}

TEST_F(FileBrowserTest, FilePatternSplitsFilesAndKeepsEveryFolderNavigable) {
    Make();
    // x.png was created before a.png, yet the list has to come out sorted.
    EXPECT_EQ(browser->m_files, (std::vector<std::string>{"a.png", "x.png"}));
    EXPECT_EQ(browser->m_nonMatchingFiles, (std::vector<std::string>{"y.txt"}));
    std::vector<std::string> folders = browser->m_directories;
    // Sorted here so that the check does not depend on the order of the folders.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"pictures.png", "sub"}));
    EXPECT_TRUE(browser->m_nonMatchingDirectories.empty());
    Pass();
    const auto* disabled = gui.recorder().Find("y.txt", WidgetKind::ListItem);
    ASSERT_NE(disabled, nullptr);
    EXPECT_FALSE(disabled->enabled);
    EXPECT_TRUE(gui.recorder().Find("x.png", WidgetKind::ListItem)->enabled);
}

TEST_F(FileBrowserTest, DirectoryPatternSortsTheOthersAndTheMatchingFolderCanBeSelectedItself) {
    Make(FileBrowserType::Directory, "*.png");
    // In directory mode the pattern sorts the folders instead of the files: pictures.png fits, sub
    // does not.
    EXPECT_EQ(browser->m_directories, (std::vector<std::string>{"pictures.png"}));
    EXPECT_EQ(browser->m_nonMatchingDirectories, (std::vector<std::string>{"sub"}));
    browser->SetCurrentDirectory((root / "pictures.png").string());
    EXPECT_TRUE(browser->m_currentDirectoryMatches);
    Pass();
    // Nothing is selected in the list; the button is enabled because the current folder itself
    // fits, and pressing it reports that folder.
    EXPECT_TRUE(gui.recorder().Find("Select", WidgetKind::Button)->enabled);
    Click("Select");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (root / "pictures.png").string());
}

TEST_F(FileBrowserTest, SelectionsExcludeEachOther) {
    Make();
    Click("sub");
    EXPECT_GE(browser->m_selectedDirectory, 0);
    // A file is wanted, so a selected folder cannot be confirmed.
    EXPECT_FALSE(gui.recorder().Find("Select", WidgetKind::Button)->enabled);
    Click("x.png");
    // The index counts within the matching files, a.png and x.png, so x.png is 1. For the folder
    // only "not -1" is checked.
    EXPECT_EQ(browser->m_selectedFile, 1);
    EXPECT_EQ(browser->m_selectedDirectory, -1);
    Pass();
    EXPECT_TRUE(gui.recorder().Find("Select", WidgetKind::Button)->enabled);
    Click("sub");
    EXPECT_EQ(browser->m_selectedFile, -1);
    // A click on a disabled, non-matching file only consumes the press.
    Click("y.txt");
    EXPECT_GE(browser->m_selectedDirectory, 0);
    EXPECT_EQ(browser->m_selectedFile, -1);
}

TEST_F(FileBrowserTest, DoubleClickEntersAFolderAndPicksAFile) {
    Make();
    Pass();
    ASSERT_TRUE(gui.recorder().DoubleClick("sub"));
    Play();
    EXPECT_EQ(browser->CurrentDirectory(), (root / "sub").string());
    // An index into the old folder's list would mean nothing in the new one, so entering a folder
    // clears it.
    EXPECT_EQ(browser->m_selectedDirectory, -1);
    EXPECT_TRUE(results.empty());
    // The last pass of Play has already drawn the entered folder, so inner.png can be clicked at
    // once.
    ASSERT_TRUE(gui.recorder().DoubleClick("inner.png"));
    Play();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (root / "sub" / "inner.png").string());
}

TEST_F(FileBrowserTest, SelectAndCancelReportThroughTheCallback) {
    Make();
    Pass();
    Click("x.png");
    Click("Select");
    // The browser stays usable after Select, so the same one reports a path first and nullopt
    // second.
    Click("Cancel");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], (root / "x.png").string());
    EXPECT_EQ(results[1], std::nullopt);
}

TEST_F(FileBrowserTest, OwnerMayDropTheBrowserInItsCallback) {
    // Built without Make, because this callback has to drop the owner's pointer while the browser
    // is still drawing.
    browser = std::make_shared<ImprovedFileBrowser>(engine::Rect{0, 0, 600, 500}, "Choose",
                                                    [this](const auto&) { browser.reset(); }, root.string());
    std::shared_ptr<ImprovedFileBrowser> drawn = browser;
    for (int i = 0; i < 2; ++i) gui.RunPass({800.0f, 600.0f}, 0.016f, [&] { drawn->Draw(); });
    ASSERT_TRUE(gui.recorder().Click("Cancel"));
    // Gives up the second reference before the click is played. The local pointer in the pass
    // below is then the last owner and keeps the browser alive until Draw returns.
    drawn.reset();
    for (int i = 0; i < 5; ++i)
        gui.RunPass({800.0f, 600.0f}, 0.016f, [&] {
            if (std::shared_ptr<ImprovedFileBrowser> open = browser) open->Draw();
        });
    EXPECT_EQ(browser, nullptr);
}

TEST_F(FileBrowserTest, FoldersThatCannotBeListedShowAMessage) {
    Make();
    const fs::path gone = root / "gone";
    fs::create_directories(gone);
    // Entered while it still exists, so the browser has already listed it once when it vanishes.
    browser->SetCurrentDirectory(gone.string());
    fs::remove_all(gone);
    // A vanished folder, and a file given as a folder.
    for (const fs::path& bad : {gone, root / "x.png"}) {
        // Back to a folder that can be listed, so each bad path is a real change of folder and no
        // old message is taken for the new one.
        browser->SetCurrentDirectory(root.string());
        browser->SetCurrentDirectory(bad.string());
        EXPECT_NE(browser->listingError().find(bad.string()), std::string::npos) << bad;
        EXPECT_TRUE(browser->m_files.empty());
        Pass();
        EXPECT_NE(gui.recorder().Find(browser->listingError(), WidgetKind::Label), nullptr);
        EXPECT_NE(gui.recorder().Find("Cancel", WidgetKind::Button), nullptr);
    }
}

TEST_F(FileBrowserTest, SymbolicLinkLoopIsListedAsAFile) {
    // The link points to itself and can never be resolved; the listing must still succeed and show
    // it.
    fs::create_symlink(root / "loop", root / "loop");
    fs::create_directory_symlink(root, root / "sub" / "up");
    // Without a pattern each file counts as matching, so the loop is expected in m_files.
    Make(FileBrowserType::File, std::nullopt);
    EXPECT_TRUE(browser->listingError().empty());
    EXPECT_NE(std::find(browser->m_files.begin(), browser->m_files.end(), "loop"), browser->m_files.end());
    // The link "up" leads back to the root, so this long path names the root again and shows its
    // files.
    browser->SetCurrentDirectory((root / "sub" / "up" / "sub" / "up").string());
    EXPECT_TRUE(browser->listingError().empty());
    EXPECT_FALSE(browser->m_files.empty());
}

TEST_F(FileBrowserTest, ALargeFolderIsReadOncePerChangeNotEveryPass) {
    const fs::path many = root / "many";
    fs::create_directories(many);
    for (int i = 0; i < 10000; ++i) std::ofstream(many / ("f" + std::to_string(i) + ".png"));
    Make();
    browser->SetCurrentDirectory(many.string());
    EXPECT_EQ(browser->m_files.size(), 10000u);
    // Taken after the folder was read; drawing alone must not raise it.
    const int reads = browser->readCount();
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_EQ(browser->readCount(), reads);
}

TEST(WildcardTest, AsteriskAndQuestionMark) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // The pattern has to cover the whole name, so x.pngx fails. A question mark takes exactly one
    // character, so ab.png fails. In aXXbYc the first asterisk takes XX and the second Y. An
    // asterisk also fits nothing at all, and case counts.
    const Case cases[] = {{"*.png", "x.png", true},  {"*.png", "x.pngx", false}, {"?.png", "ab.png", false},
                          {"a*b*c", "aXXbYc", true}, {"*", "", true},           {"", "a", false},
                          {"*.pdb", "1UBQ.PDB", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ImprovedFileBrowser::Matches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

}  // namespace
