// Screenshots of the app: the current screen as a JPG file beside the app's data folder, then a
// short confirmation.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class ScreenShot : public engine::Component {
public:
    engine::Ref<engine::GameObject> Canvas;         // made active after a photo
    engine::Ref<engine::GameObject> CanvasSaveMsg;  // the confirmation, shown for 1.5 s
    // Where the last photo went ("" before the first).
    std::filesystem::path lastPhoto;

    ScreenShot();

    void TakePhoto();
    engine::Routine ScreenshotEncode();
    void HideMsgSave();

    // Day, month, year, minute and second in decimal without leading zeros, joined.
    static std::string PhotoName(const std::tm& local);
    // folder / ("Dravik_" + name + ".jpg"), or with "_2", "_3", ... before ".jpg" when that
    // file exists already.
    static std::filesystem::path FreePhotoPath(const std::filesystem::path& folder, const std::string& name);
    // The folder that contains the app's data folder.
    static std::filesystem::path PhotoFolder();
};
