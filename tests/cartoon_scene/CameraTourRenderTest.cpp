// Headless runs of the guided tour on real entries, with screenshots before and after in
// BRIMVALE_TEST_OUTPUT_DIR: 6VXX re-oriented along its symmetry axis and viewed from the best
// point of view on a target (tour_6vxx_before.png, tour_6vxx_after.png), and the chains of
// 6M17 spread apart and reset (spread_6m17_before.png, spread_6m17_after.png,
// spread_6m17_reset.png).
#include "CartoonScene.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Molecule3D.hpp"
#include "app/OptimalView.hpp"
#include "app/Reorient.hpp"
#include "app/maxCamera.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/GUIMoleculeController.hpp"

using namespace cartoon_scene_test;

namespace {

// Drives the guided tour on real entries and checks it through both scene positions and rendered
// pixels. On top of the base cartoon scene, the fixture opens a hidden window and wires an orbit
// camera to a controller that holds the ribbons. Each test loads an entry, builds its ribbons,
// places the camera, takes a picture, acts, and takes another to compare. Reorienting and
// resetting can leave the cartoon building over several frames, so WaitForTheCartoon follows them
// before the test goes on.
class CameraTourRenderTest : public CartoonSceneTest {
protected:
    void SetUp() override {
        // harness and ribbons, used below, come from the base scene, so its SetUp has to run
        // first.
        CartoonSceneTest::SetUp();
        engine::WindowSettings settings;
        settings.width = 400;
        settings.height = 300;
        settings.visible = false;
        window = engine::Window::Open(settings);
        ASSERT_NE(window, nullptr);
        engine::Graphics::EnsureInstalled(harness->world());
        UI::GUIMoleculeController::toggle_SEC_STRUCT = true;
        // The main controller (never started: it would clear the scene) and the orbit camera's rig.
        GameObject* controllerObject = GameObject::Create("Controller");
        // Has to precede AddComponent, so that the controller never joins an active object.
        controllerObject->SetActive(false);
        GameObject::Create("Camera", controllerObject);  // its first child, as in the scenes
        auto* controller = controllerObject->AddComponent<Molecule3D>();
        controller->ribbons = ribbons;
        GameObject* box = GameObject::Create("LoadBox");
        orbit = box->AddComponent<maxCamera>();
        orbit->Molecule3DComp = controller;
    }
    void TearDown() override {
        // toggle_SEC_STRUCT is static and would otherwise carry over into the next test.
        UI::GUIMoleculeController::Reset();
        CartoonSceneTest::TearDown();
        engine::Window::Close();
        engine::RenderSettings::Reset();
    }

    void LoadEntry(const std::string& id) {
        std::ifstream file(std::string(BRIMVALE_PDB_DIR) + "/" + id + ".pdb");
        ASSERT_TRUE(file) << id;
        std::stringstream text;
        text << file.rdbuf();
        Load(text.str(), id + ".pdb");
    }

    void WaitForTheCartoon() {
        // The cap of 200 frames turns a build that never ends into a failure instead of a hang.
        // With no build under way the loop ends at once, so the call belongs after the action that
        // starts one.
        for (int frame = 0; frame < 200 && ribbons->building(); ++frame) harness->Step();
        ASSERT_FALSE(ribbons->building());
    }

    // The step comes first so that the frame shows what the test has just moved. A failed capture
    // returns null and writes no file, so callers check the result before comparing.
    std::shared_ptr<engine::Texture2D> Shot(const std::string& name) {
        harness->Step();
        engine::Graphics::RenderFrame();
        auto image = engine::ScreenCapture::CaptureScreenshotAsTexture();
        if (!image) return image;
        std::vector<engine::Color32> pixels = image->GetPixels32();
        // Makes the saved PNG opaque; Changed ignores alpha, so the comparison is unaffected.
        for (engine::Color32& pixel : pixels) pixel.a = 255;
        image->SetPixels32(std::move(pixels));
        std::filesystem::create_directories(BRIMVALE_TEST_OUTPUT_DIR);
        const auto bytes = image->EncodeToPNG();
        std::ofstream out(std::string(BRIMVALE_TEST_OUTPUT_DIR) + "/" + name + ".png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return image;
    }

    // Share of pixels that differ between two images of the same size.
    static double Changed(const engine::Texture2D& a, const engine::Texture2D& b) {
        const auto pa = a.GetPixels32(), pb = b.GetPixels32();
        std::size_t changed = 0;
        // A pixel counts when its red, green and blue differences add up to more than 24: 10 + 10
        // + 4 does not count, 10 + 10 + 5 does.
        for (std::size_t i = 0; i < pa.size() && i < pb.size(); ++i)
            changed += std::abs(pa[i].r - pb[i].r) + std::abs(pa[i].g - pb[i].g) + std::abs(pa[i].b - pb[i].b) > 24;
        return static_cast<double>(changed) / static_cast<double>(pa.size());
    }

    engine::Window* window = nullptr;
    maxCamera* orbit = nullptr;
};

TEST_F(CameraTourRenderTest, TheSpikeIsReorientedAndViewedFromTheBestPointOfView) {
    LoadEntry("6vxx");
    Run(ribbons->CreateRibbons(), 200);
    fixture.camera->transform()->SetPosition({0.0f, 0.0f, -180.0f});
    const auto before = Shot("tour_6vxx_before");
    ASSERT_NE(before, nullptr);

    // The guided-navigation window's default axis, then its target: residue 194 of chain B.
    ASSERT_TRUE(Reorient::LoadSymmetry(34.3444f, 4.29016f, 69.0832f, 0.446105f, 0.00135695f, -0.894949f));
    EXPECT_TRUE(UIData::guided);
    WaitForTheCartoon();
    glm::dvec3 sum(0.0);
    int count = 0;
    for (size_t i = 0; i < MoleculeModel::atomsLocationlist.size(); ++i)
        if (MoleculeModel::atomsChainList[i] == "B" && MoleculeModel::residueIds[i] == 194) {
            sum += glm::dvec3(MoleculeModel::atomsLocationlist[i]);
            ++count;
        }
    // Without a match the average below would divide by zero.
    ASSERT_GT(count, 0);
    const Vector3 target(sum / static_cast<double>(count));
    ASSERT_TRUE(OptimalView::GetOptimalPosition(target, 60.0f));
    const Vector3 goal = maxCamera::optim_cam_position;
    EXPECT_NEAR(engine::Distance(goal, target), 60.0f, 1e-3f);
    // Thirty seconds of the approach in quarter-second frames (each frame renders the spike).
    harness->SetDeltaTime(0.25);
    // 120 frames of 0.25 s make the 30 s; the 1/60 s frame is set again before the picture.
    harness->Step(120);
    harness->SetDeltaTime(1.0 / 60.0);
    engine::Transform* camera = fixture.camera->transform();
    EXPECT_LT(engine::Distance(camera->position(), goal), 0.5f);
    // A cosine above 0.999 puts the target within about 2.6 degrees of the view direction.
    EXPECT_GT(engine::Dot(camera->forward(), engine::Normalize(target - camera->position())), 0.999f);
    const auto after = Shot("tour_6vxx_after");
    ASSERT_NE(after, nullptr);
    EXPECT_GT(Changed(*before, *after), 0.2);
}

TEST_F(CameraTourRenderTest, TheSixChainsOf6M17SpreadApartAndComeBack) {
    LoadEntry("6m17");
    Run(ribbons->CreateRibbons(), 200);
    ASSERT_EQ(GameObject::FindGameObjectsWithTag("RibbonObjF").empty(), false);
    fixture.camera->transform()->SetPosition({0.0f, 0.0f, -200.0f});
    const auto before = Shot("spread_6m17_before");
    ASSERT_NE(before, nullptr);
    const Vector3 pieceA = GameObject::FindGameObjectsWithTag("RibbonObjA").front()->transform()->position();
    for (int step = 0; step < 30; ++step) orbit->Spreading();
    // Thirty calls bring the spread to 3, or 0.1 a call, and move the piece 30 units, or 1 a call.
    // The comparison allows for rounding, as 0.1 has no exact binary form.
    EXPECT_DOUBLE_EQ(orbit->comp_spread, 3.0);
    EXPECT_NEAR(engine::Distance(GameObject::FindGameObjectsWithTag("RibbonObjA").front()->transform()->position(), pieceA),
                30.0f, 1e-3f);
    const auto after = Shot("spread_6m17_after");
    ASSERT_NE(after, nullptr);
    EXPECT_GT(Changed(*before, *after), 0.02);

    orbit->ResetChainsPos();
    WaitForTheCartoon();
    const auto reset = Shot("spread_6m17_reset");
    ASSERT_NE(reset, nullptr);
    // The reference is the picture from before the spread, so the reset has to bring back the
    // starting state and not just part of it.
    EXPECT_LT(Changed(*before, *reset), 0.01);
}

}  // namespace
