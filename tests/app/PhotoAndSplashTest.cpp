// Screenshots beside the data folder, their names and confirmation; the splash layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/ScreenShot.hpp"
#include "app/SplashScreen.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Texture2D.hpp"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Checks photo taking and the splash layout by running the components in a test harness, stepping
// its frames and then looking at files, log messages and object states. The photo fixture opens a
// hidden window with a red camera, so a saved picture has a known content; the failure test
// without that fixture covers the case of no screen. Photos are requested first and examined a few
// frames later, and this helper collects the files that count as photos.
std::vector<fs::path> Photos(const fs::path& folder) {
    std::vector<fs::path> photos;
    // Searching backwards from position 0 can match only at the start of the name, which makes
    // this a prefix test; other JPEG files in the folder are left out.
    for (const std::string& name : engine::Files::ListFiles(folder, ".jpg"))
        if (name.rfind("Dravik_", 0) == 0) photos.push_back(folder / name);
    return photos;
}

class PhotoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Frames last 0.1 s, so the three steps after a photo request amount to 0.3 s, which
        // matters for the timing of the confirmation.
        harness = std::make_unique<engine::TestHarness>(0.1);
        engine::WindowSettings settings;
        settings.width = 160;
        settings.height = 120;
        settings.visible = false;
        window = engine::Window::Open(settings);
        ASSERT_NE(window, nullptr);
        engine::Graphics::EnsureInstalled(harness->world());
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        GameObject* box = GameObject::Create("LoadBox");
        photo = box->AddComponent<ScreenShot>();
        canvas = GameObject::Create("Canvas");
        // Both objects start inactive, so a test that finds one active knows that the photo run
        // switched it on.
        canvas->SetActive(false);
        note = GameObject::Create("CanvasSaveMsg");
        note->SetActive(false);
        photo->Canvas = canvas;
        photo->CanvasSaveMsg = note;
    }
    void TearDown() override {
        // The world goes before the window, so its objects are torn down while the window still
        // exists. The raw pointers of the fixture must not be used after this.
        harness.reset();
        engine::Window::Close();
    }
    std::unique_ptr<engine::TestHarness> harness;
    engine::Window* window = nullptr;
    ScreenShot* photo = nullptr;
    GameObject* canvas = nullptr;
    GameObject* note = nullptr;
};

TEST_F(PhotoTest, APhotoOfTheScreenLandsBesideTheDataFolderAndIsConfirmed) {
    const fs::path folder = ScreenShot::PhotoFolder();
    // Both paths are normalised first, so different spellings of one folder compare equal.
    EXPECT_EQ(fs::weakly_canonical(folder), fs::weakly_canonical(engine::Files::persistentDataPath()));
    harness->Step();
    photo->TakePhoto();
    harness->Step(3);
    const std::vector<fs::path> photos = Photos(folder);
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photo->lastPhoto, photos[0]);
    auto bytes = engine::Files::ReadAllBytes(photos[0]);
    ASSERT_TRUE(bytes);
    auto image = engine::DecodeImage(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, engine::Screen::width());
    EXPECT_EQ(image->height, engine::Screen::height());
    // The camera clears to red.
    const engine::Color32 middle = image->pixels[static_cast<std::size_t>(image->width * (image->height / 2) + image->width / 2)];
    // JPEG is lossy, so the colour is checked against bounds instead of exactly 255 and 0. In a
    // 160 by 120 picture the pixel index is 160 * 60 + 80 = 9680, the middle of row 60.
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 60);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(note->activeSelf());
    // About 1.3 s after the request the message still shows, and 0.7 s later, at about 2.0 s, it
    // is gone. A change to the display time has to stay between these two points or move them.
    harness->StepSeconds(1.0);
    EXPECT_TRUE(note->activeSelf());
    harness->StepSeconds(0.7);
    EXPECT_FALSE(note->activeSelf());
}

TEST_F(PhotoTest, APhotoNeverReplacesAnEarlierOneOfTheSameName) {
    const fs::path folder = harness->dataDir() / "photos";
    ASSERT_TRUE(engine::Files::CreateDirectories(folder));
    // The adjacent literals join to "73202059". The test writes each returned path itself, so the
    // next call finds it taken and moves on: the plain name, then _2, then _3.
    EXPECT_EQ(ScreenShot::FreePhotoPath(folder, "7320205" "9"), folder / "Dravik_73202059.jpg");
    ASSERT_TRUE(engine::Files::WriteAllText(folder / "Dravik_73202059.jpg", "first"));
    EXPECT_EQ(ScreenShot::FreePhotoPath(folder, "73202059"), folder / "Dravik_73202059_2.jpg");
    ASSERT_TRUE(engine::Files::WriteAllText(folder / "Dravik_73202059_2.jpg", "second"));
    EXPECT_EQ(ScreenShot::FreePhotoPath(folder, "73202059"), folder / "Dravik_73202059_3.jpg");

    // Two photos in a row keep both files.
    harness->Step();
    // Both requests come before the next frame, so they normally fall in the same second and
    // compete for one name. Two files must exist whether or not the second changes in between.
    photo->TakePhoto();
    photo->TakePhoto();
    harness->Step(3);
    EXPECT_EQ(Photos(ScreenShot::PhotoFolder()).size(), 2u);
}

TEST(PhotoName, DayMonthYearMinuteSecondWithoutLeadingZeros) {
    std::tm t{};
    t.tm_mday = 7;
    t.tm_mon = 2;  // March
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is written as 3. The parts 7, 3,
    // 2020, 5 and 9 join to "73202059"; the hour, 14, does not appear, so times exactly one hour
    // apart share a name and depend on the numbering in FreePhotoPath.
    t.tm_year = 2020 - 1900;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(ScreenShot::PhotoName(t), "73202059");
    t.tm_mday = 31;
    t.tm_mon = 11;
    t.tm_min = 59;
    t.tm_sec = 0;
    // The literals join to "31122020590": 31, 12, 2020, 59 and a single 0 for the second.
    EXPECT_EQ(ScreenShot::PhotoName(t), "311220205" "90");
}

TEST(PhotoFailure, WithoutAScreenNothingIsWrittenOrConfirmed) {
    engine::Log::SetEcho(false);
    // This harness has neither window nor camera, and Canvas stays unset, so the request has to
    // end in a logged error with the message object still inactive.
    engine::TestHarness harness;
    engine::LogCapture capture;
    GameObject* box = GameObject::Create("LoadBox");
    auto* photo = box->AddComponent<ScreenShot>();
    GameObject* note = GameObject::Create("CanvasSaveMsg");
    note->SetActive(false);
    photo->CanvasSaveMsg = note;
    harness.Step();
    photo->TakePhoto();
    harness.Step(3);
    EXPECT_TRUE(Photos(ScreenShot::PhotoFolder()).empty());
    EXPECT_FALSE(note->activeSelf());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no photo taken"));
}

TEST_F(PhotoTest, AFileThatCannotBeWrittenEndsBeforeTheConfirmation) {
    // The folder that should hold the photo is a file.
    const fs::path blocked = harness->dataDir() / "blocked";
    ASSERT_TRUE(engine::Files::WriteAllText(blocked, "x"));
    // A folder cannot be created beneath a regular file, so writing the photo is bound to fail.
    // The override is put back at the end, and the assertion that could leave the test early
    // stands before it is set.
    engine::Files::SetPersistentDataPathOverride(blocked / "inner");
    engine::LogCapture capture;
    harness->Step();
    photo->TakePhoto();
    harness->Step(3);
    EXPECT_FALSE(note->activeSelf());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot write"));
    engine::Files::SetPersistentDataPathOverride(harness->dataDir());
}

TEST(Splash, TheLogoIsCentredOrStretchedAndTheObjectsCanOutliveTheScene) {
    engine::TestHarness harness;
    engine::Screen::SetSize(800, 600);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();

    GameObject* centred = GameObject::Create("Splash");
    auto* splash = centred->AddComponent<SplashScreen>();
    // The fields are set before the first step, since the layout is read after that single frame.
    // Centring a 200 by 100 logo on 800 by 600 gives x = (800 - 200) / 2 = 300 and y = (600 - 100)
    // / 2 = 250.
    splash->splashLogo = engine::Texture2D::Create(200, 100);
    splash->splashType = SplashScreen::SplashType::FadeOutThenLoadNextLevel;
    GameObject* stretched = GameObject::Create("Splash2");
    auto* full = stretched->AddComponent<SplashScreen>();
    full->logoPositioning = SplashScreen::LogoPositioning::Stretched;
    harness.Step();

    EXPECT_FLOAT_EQ(splash->splashLogoPos.x, 300.0f);
    EXPECT_FLOAT_EQ(splash->splashLogoPos.y, 250.0f);
    EXPECT_FLOAT_EQ(splash->splashLogoPos.width, 200.0f);
    EXPECT_FLOAT_EQ(splash->splashLogoPos.height, 100.0f);
    EXPECT_FALSE(centred->dontDestroyOnLoad());
    // No logo was assigned here, yet the stretched layout still takes the full screen size.
    EXPECT_FLOAT_EQ(full->splashLogoPos.width, 800.0f);
    EXPECT_FLOAT_EQ(full->splashLogoPos.height, 600.0f);
    // The default splash type keeps its object and the main camera across scene loads.
    EXPECT_TRUE(stretched->dontDestroyOnLoad());
    EXPECT_TRUE(eye->dontDestroyOnLoad());
    EXPECT_EQ(full->oldCam.get(), eye->GetComponent<engine::Camera>());
}

}  // namespace
