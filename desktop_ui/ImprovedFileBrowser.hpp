// A file or directory chooser drawn in the GUI pass: the current directory as a row of path
// buttons, four lists (matching and other directories, matching and other files), three loading
// options, "Cancel" and "Select". The folder is read once per change of directory or pattern.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/imgui/GUIContent.hpp"
#include "engine/imgui/GUIStyle.hpp"

namespace engine {
class Texture;
}

enum class FileBrowserType { File = 0, Directory = 1 };

class ImprovedFileBrowser : public std::enable_shared_from_this<ImprovedFileBrowser> {
public:
    // The chosen full path, or none on "Cancel".
    using FinishedCallback = std::function<void(const std::optional<std::string>&)>;

    // Starts in the process's current directory.
    ImprovedFileBrowser(const engine::Rect& screenRect, const std::string& name, FinishedCallback callback);
    ImprovedFileBrowser(const engine::Rect& screenRect, const std::string& name, FinishedCallback callback,
                        const std::string& startingPath);

    const std::string& CurrentDirectory() const { return m_currentDirectory; }
    void SetCurrentDirectory(const std::string& directory);
    const std::optional<std::string>& SelectionPattern() const { return m_filePattern; }
    void SetSelectionPattern(std::optional<std::string> pattern);
    engine::Texture* DirectoryImage() const { return m_directoryImage; }
    void SetDirectoryImage(engine::Texture* image);
    engine::Texture* FileImage() const { return m_fileImage; }
    void SetFileImage(engine::Texture* image);
    FileBrowserType BrowserType() const { return m_browserType; }
    void SetBrowserType(FileBrowserType type);
    const engine::gui::GUIStyle& CentredText();

    void SetNewDirectory(const std::string& directory) { m_newDirectory = directory; }
    void SwitchDirectoryNow();
    void ReadDirectoryContents();
    void BuildContent();
    // Once in every GUI pass while the owner keeps the browser.
    void Draw();

    void FileDoubleClickCallback(int i);
    void DirectoryDoubleClickCallback(int i);
    void NonMatchingDirectoryDoubleClickCallback(int i);

    // Asterisk for any run of characters, question mark for one character.
    static bool Matches(const std::string& pattern, const std::string& name);
    // Why the current directory could not be listed, "" when it could.
    const std::string& listingError() const { return m_listingError; }
    // Times the directory was read (a folder is read once per change, never per pass).
    int readCount() const { return m_readCount; }

    int buttonWidth = 0;
    std::string m_currentDirectory;
    std::optional<std::string> m_filePattern;
    engine::Texture* m_directoryImage = nullptr;
    engine::Texture* m_fileImage = nullptr;
    FileBrowserType m_browserType = FileBrowserType::File;
    std::optional<std::string> m_newDirectory;
    std::vector<std::string> m_currentDirectoryParts;
    std::vector<std::string> m_files;
    std::vector<engine::gui::GUIContent> m_filesWithImages;
    int m_selectedFile = -1;
    std::vector<std::string> m_nonMatchingFiles;
    std::vector<engine::gui::GUIContent> m_nonMatchingFilesWithImages;
    int m_selectedNonMatchingDirectory = -1;
    std::vector<std::string> m_directories;
    std::vector<engine::gui::GUIContent> m_directoriesWithImages;
    int m_selectedDirectory = -1;
    std::vector<std::string> m_nonMatchingDirectories;
    std::vector<engine::gui::GUIContent> m_nonMatchingDirectoriesWithImages;
    bool m_currentDirectoryMatches = false;
    std::shared_ptr<engine::gui::GUIStyle> m_centredText;
    std::string m_name;
    engine::Rect m_screenRect;
    engine::Vector2 m_scrollPosition{0.0f, 0.0f};
    FinishedCallback m_callback;

private:
    std::string Joined(const std::string& name) const;
    bool SelectUsable() const;
    void Finish(const std::optional<std::string>& path);

    std::string m_listingError;
    int m_readCount = 0;
};
