// The file browser: reading a folder into the four lists, the path row, the selections and the
// two outcomes. Listing errors (a missing or unreadable folder) are shown in place of the lists.
#include "desktop_ui/ImprovedFileBrowser.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "desktop_ui/GUILayoutx.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "model/UIData.hpp"

namespace fs = std::filesystem;
using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;

namespace {

// Title, path row, option row and button row with their spacing.
constexpr float kRowsBesideLists = 120.0f;

std::string StartFolder() {
    std::error_code ec;
    fs::path path = fs::current_path(ec);
    return ec ? std::string("/") : path.string();
}

// Without a trailing separator (except the root itself), so the path row has no empty last part.
std::string Normalised(const std::string& directory) {
    if (directory.empty()) return directory;
    std::string path = fs::path(directory).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string LastPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ImprovedFileBrowser::ImprovedFileBrowser(const engine::Rect& screenRect, const std::string& name,
                                         FinishedCallback callback)
    : ImprovedFileBrowser(screenRect, name, std::move(callback), StartFolder()) {}

ImprovedFileBrowser::ImprovedFileBrowser(const engine::Rect& screenRect, const std::string& name,
                                         FinishedCallback callback, const std::string& startingPath)
    : m_name(name), m_screenRect(screenRect), m_callback(std::move(callback)) {
    buttonWidth = static_cast<int>(m_screenRect.width) / 3;
    m_browserType = FileBrowserType::File;
    m_newDirectory = startingPath.empty() ? StartFolder() : startingPath;
    SwitchDirectoryNow();
}

void ImprovedFileBrowser::SetCurrentDirectory(const std::string& directory) {
    m_newDirectory = directory;
    SwitchDirectoryNow();
}

void ImprovedFileBrowser::SetSelectionPattern(std::optional<std::string> pattern) {
    m_filePattern = std::move(pattern);
    ReadDirectoryContents();
}

void ImprovedFileBrowser::SetDirectoryImage(engine::Texture* image) {
    m_directoryImage = image;
    BuildContent();
}

void ImprovedFileBrowser::SetFileImage(engine::Texture* image) {
    m_fileImage = image;
    BuildContent();
}

void ImprovedFileBrowser::SetBrowserType(FileBrowserType type) {
    m_browserType = type;
    ReadDirectoryContents();
}

const engine::gui::GUIStyle& ImprovedFileBrowser::CentredText() {
    if (!m_centredText) {
        m_centredText = std::make_shared<engine::gui::GUIStyle>(GUI::skin().label);
        m_centredText->alignment = engine::gui::TextAnchor::MiddleLeft;
        m_centredText->fixedHeight = GUI::skin().button.fixedHeight;
    }
    return *m_centredText;
}

bool ImprovedFileBrowser::Matches(const std::string& pattern, const std::string& name) {
    // Iterative wildcard match: remember the last asterisk and how much of the name it took.
    std::size_t p = 0, n = 0, star = std::string::npos, taken = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            taken = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++taken;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

void ImprovedFileBrowser::SwitchDirectoryNow() {
    if (!m_newDirectory) return;
    const std::string next = Normalised(*m_newDirectory);
    if (next == m_currentDirectory) {
        m_newDirectory.reset();
        return;
    }
    m_currentDirectory = next;
    m_scrollPosition = {0.0f, 0.0f};
    m_selectedDirectory = m_selectedNonMatchingDirectory = m_selectedFile = -1;
    ReadDirectoryContents();
}

void ImprovedFileBrowser::ReadDirectoryContents() {
    ++m_readCount;
    const bool pattern = m_filePattern.has_value();
    std::error_code ec;
    if (m_currentDirectory == "/") {
        m_currentDirectoryParts = {""};
        m_currentDirectoryMatches = false;
    } else {
        m_currentDirectoryParts.clear();
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = m_currentDirectory.find('/', start);
            m_currentDirectoryParts.push_back(m_currentDirectory.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        m_currentDirectoryMatches =
            pattern && fs::is_directory(m_currentDirectory, ec) && Matches(*m_filePattern, LastPart(m_currentDirectory));
    }

    std::vector<std::string> directories, files;
    m_listingError.clear();
    fs::directory_iterator it(m_currentDirectory, ec);
    if (ec) {
        m_listingError = "Cannot read the folder " + m_currentDirectory + ": " + ec.message();
    } else {
        for (const fs::directory_iterator end; it != end; it.increment(ec)) {
            // A link that loops or points nowhere is not a directory: it is listed as a file.
            std::error_code kind;
            if (it->is_directory(kind))
                directories.push_back(it->path().filename().string());
            else
                files.push_back(it->path().filename().string());
        }
        if (ec) m_listingError = "Cannot read all of the folder " + m_currentDirectory + ": " + ec.message();
    }

    m_directories.clear();
    m_nonMatchingDirectories.clear();
    if (m_browserType == FileBrowserType::Directory && pattern) {
        for (std::string& name : directories)
            (Matches(*m_filePattern, name) ? m_directories : m_nonMatchingDirectories).push_back(std::move(name));
        std::sort(m_nonMatchingDirectories.begin(), m_nonMatchingDirectories.end());
    } else {
        m_directories = std::move(directories);
    }

    m_files.clear();
    m_nonMatchingFiles.clear();
    if (m_browserType != FileBrowserType::Directory && pattern) {
        for (std::string& name : files)
            (Matches(*m_filePattern, name) ? m_files : m_nonMatchingFiles).push_back(std::move(name));
        std::sort(m_nonMatchingFiles.begin(), m_nonMatchingFiles.end());
    } else {
        m_files = std::move(files);
    }
    std::sort(m_files.begin(), m_files.end());

    BuildContent();
    m_newDirectory.reset();
}

void ImprovedFileBrowser::BuildContent() {
    auto build = [](const std::vector<std::string>& names, engine::Texture* image) {
        std::vector<GUIContent> entries;
        entries.reserve(names.size());
        for (const std::string& name : names) entries.emplace_back(name, engine::gui::GUIImage(image));
        return entries;
    };
    m_directoriesWithImages = build(m_directories, m_directoryImage);
    m_nonMatchingDirectoriesWithImages = build(m_nonMatchingDirectories, m_directoryImage);
    m_filesWithImages = build(m_files, m_fileImage);
    m_nonMatchingFilesWithImages = build(m_nonMatchingFiles, m_fileImage);
}

std::string ImprovedFileBrowser::Joined(const std::string& name) const {
    return (fs::path(m_currentDirectory) / name).string();
}

bool ImprovedFileBrowser::SelectUsable() const {
    if (m_browserType == FileBrowserType::File) return m_selectedFile >= 0;
    if (m_filePattern)
        return m_selectedDirectory >= 0 ||
               (m_currentDirectoryMatches && m_selectedNonMatchingDirectory < 0 && m_selectedFile < 0);
    return m_selectedDirectory >= 0;
}

void ImprovedFileBrowser::Finish(const std::optional<std::string>& path) {
    if (m_callback) m_callback(path);
}

void ImprovedFileBrowser::Draw() {
    // The owner usually drops the browser in its callback: stay alive until this pass is done.
    const std::shared_ptr<ImprovedFileBrowser> keep = weak_from_this().lock();
    const engine::gui::GUISkin& skin = GUI::skin();
    static const GUIContent cancel("Cancel"), select("Select");
    const engine::gui::GUIStyle* item = skin.FindStyle("List Item");

    GUILayout::BeginArea(m_screenRect, GUIContent(m_name), skin.window);

    GUILayout::BeginHorizontal();
    const int parts = static_cast<int>(m_currentDirectoryParts.size());
    for (int i = 0; i < parts; ++i) {
        const std::string& part = m_currentDirectoryParts[i];
        if (i == parts - 1) {
            GUILayout::Label(GUIContent(part), CentredText(), {GUILayout::ExpandWidth(false)});
        } else if (GUILayout::Button(GUIContent(part), {GUILayout::ExpandWidth(false)})) {
            fs::path target(m_currentDirectory);
            for (int up = 0; up < parts - 1 - i; ++up) target = target.parent_path();
            m_newDirectory = target.empty() ? std::string("/") : target.string();
        }
    }
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();

    // The lists take what the path row, the options and the buttons leave of the browser's height.
    const float listHeight = std::max(m_screenRect.height - kRowsBesideLists, 40.0f);
    m_scrollPosition =
        GUILayout::BeginScrollView(m_scrollPosition, false, true, &skin.box, {GUILayout::Height(listHeight)});
    if (!m_listingError.empty()) GUILayout::Label(GUIContent(m_listingError));
    auto list = [&](int selected, const std::vector<GUIContent>& entries, void (ImprovedFileBrowser::*handler)(int)) {
        GUILayoutx::DoubleClickCallback callback;
        if (handler) callback = [this, handler](int i) { (this->*handler)(i); };
        return item ? GUILayoutx::SelectionList(selected, entries, *item, callback)
                    : GUILayoutx::SelectionList(selected, entries, callback);
    };
    m_selectedDirectory =
        list(m_selectedDirectory, m_directoriesWithImages, &ImprovedFileBrowser::DirectoryDoubleClickCallback);
    if (m_selectedDirectory >= 0) m_selectedNonMatchingDirectory = m_selectedFile = -1;
    m_selectedNonMatchingDirectory = list(m_selectedNonMatchingDirectory, m_nonMatchingDirectoriesWithImages,
                                          &ImprovedFileBrowser::NonMatchingDirectoryDoubleClickCallback);
    if (m_selectedNonMatchingDirectory >= 0) m_selectedDirectory = m_selectedFile = -1;
    GUI::SetEnabled(m_browserType == FileBrowserType::File);
    m_selectedFile = list(m_selectedFile, m_filesWithImages, &ImprovedFileBrowser::FileDoubleClickCallback);
    if (m_selectedFile >= 0) m_selectedDirectory = m_selectedNonMatchingDirectory = -1;
    GUI::SetEnabled(false);
    list(-1, m_nonMatchingFilesWithImages, nullptr);
    GUI::SetEnabled(true);
    GUILayout::EndScrollView();

    GUILayout::BeginHorizontal();
    UI::UIData::loadHireRNA = GUILayout::Toggle(UI::UIData::loadHireRNA, GUIContent("HiRERNA model"));
    UI::UIData::readHetAtom = GUILayout::Toggle(UI::UIData::readHetAtom, GUIContent("Read HetAtm?"));
    UI::UIData::readWater = GUILayout::Toggle(UI::UIData::readWater, GUIContent("Read Water?"));
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    const float width = static_cast<float>(buttonWidth);
    if (GUILayout::Button(cancel, {GUILayout::Width(width)})) Finish(std::nullopt);
    const bool usable = SelectUsable();
    GUI::SetEnabled(usable);
    if (GUILayout::Button(select, {GUILayout::Width(width)}) && usable) {
        if (m_browserType == FileBrowserType::Directory)
            Finish(m_selectedDirectory >= 0 ? Joined(m_directories[m_selectedDirectory]) : m_currentDirectory);
        else
            Finish(Joined(m_files[m_selectedFile]));
    }
    GUI::SetEnabled(true);
    GUILayout::EndHorizontal();

    GUILayout::EndArea();
    SwitchDirectoryNow();
}

void ImprovedFileBrowser::FileDoubleClickCallback(int i) {
    if (m_browserType == FileBrowserType::File && i >= 0 && i < static_cast<int>(m_files.size()))
        Finish(Joined(m_files[i]));
}

void ImprovedFileBrowser::DirectoryDoubleClickCallback(int i) {
    if (i >= 0 && i < static_cast<int>(m_directories.size())) m_newDirectory = Joined(m_directories[i]);
}

void ImprovedFileBrowser::NonMatchingDirectoryDoubleClickCallback(int i) {
    if (i >= 0 && i < static_cast<int>(m_nonMatchingDirectories.size()))
        m_newDirectory = Joined(m_nonMatchingDirectories[i]);
}
