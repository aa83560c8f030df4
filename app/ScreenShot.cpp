// Screenshots of the app.
#include "app/ScreenShot.hpp"

#include <memory>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/GpuContext.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Text.hpp"

using engine::Log;

// Takes a photo in a coroutine spread over two frames: the pixels are read at the end of one, then
// encoded and written in a later one. After a successful write it records the path, shows the
// confirmation and schedules its hiding by message name, which is why that name is registered on
// construction.
ScreenShot::ScreenShot() {
    RegisterMessage("HideMsgSave", [this] { HideMsgSave(); });
}

void ScreenShot::TakePhoto() { StartCoroutine(ScreenshotEncode(), "ScreenshotEncode"); }

engine::Routine ScreenShot::ScreenshotEncode() {
    // The read waits for the end of the frame so that the picture holds everything drawn in it.
    co_await engine::EndOfFrame{};
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (!engine::GpuContext::alive() || width <= 0 || height <= 0) {
        Log::Error("ScreenShot::ScreenshotEncode > no screen to capture; no photo taken");
        co_return;
    }
    auto texture = engine::Texture2D::Create(width, height, engine::TextureFormat::ARGB32, false);
    texture->ReadPixels(engine::Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    texture->Apply();
    co_await engine::NextFrame{};
    const std::vector<std::uint8_t> bytes = texture->EncodeToJPG(100);

    // One reading of the clock for every part of the name, so a second that ticks over
    // meanwhile cannot mix two times.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path folder = PhotoFolder();
    engine::Files::CreateDirectories(folder);
    const std::filesystem::path path = FreePhotoPath(folder, PhotoName(local));
    // An empty encoding takes the error path before any file is written, and lastPhoto keeps its
    // earlier value.
    if (bytes.empty() || !engine::Files::WriteAllBytes(path, bytes)) {
        Log::Error("ScreenShot::ScreenshotEncode > cannot write " + path.string());
        co_return;
    }
    lastPhoto = path;
    Log::Info("ScreenShot: " + path.string());
    if (engine::GameObject* canvas = Canvas.get()) canvas->SetActive(true);
    if (engine::GameObject* message = CanvasSaveMsg.get()) {
        // Where it went, not only that it did.
        if (auto* line = message->GetComponentInChildren<engine::ui::Text>(true)) line->text = "Photo saved\n" + path.string();
        message->SetActive(true);
    }
    Invoke("HideMsgSave", 1.5f);
}

void ScreenShot::HideMsgSave() {
    if (engine::GameObject* message = CanvasSaveMsg.get()) message->SetActive(false);
}

// tm_mon counts from 0 and tm_year from 1900, hence the additions. 5 March 2024, 14:07:09 gives
// "53202479". The hour is not part of it and the digits run together, so different times can share
// a name; FreePhotoPath keeps their files apart.
std::string ScreenShot::PhotoName(const std::tm& local) {
    return std::to_string(local.tm_mday) + std::to_string(local.tm_mon + 1) + std::to_string(local.tm_year + 1900) +
           std::to_string(local.tm_min) + std::to_string(local.tm_sec);
}

std::filesystem::path ScreenShot::FreePhotoPath(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path path = folder / ("Dravik_" + name + ".jpg");
    // A photo never replaces an earlier one of the same name.
    for (int suffix = 2; engine::Files::Exists(path); ++suffix)
        path = folder / ("Dravik_" + name + "_" + std::to_string(suffix) + ".jpg");
    return path;
}

// Works on the text of the path alone: /srv/app/data becomes /srv/app/, with no look at the disk.
std::filesystem::path ScreenShot::PhotoFolder() { return (engine::Files::dataPath() / "..").lexically_normal(); }
