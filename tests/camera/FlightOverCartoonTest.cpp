// The roller-coaster flight over a real cartoon: the main protease (6LU7) is read from its file,
// its cartoon lays the path nodes under the rig's "SplineRoot", and a double tap's start flies
// the camera through every node in hierarchy order to the last one. The view from the camera
// part-way along goes to BRIMVALE_TEST_OUTPUT_DIR as flight_6lu7.png.
#include "FlightRig.hpp"

#include "app/VelocidadesVR.hpp"
#include "cartoon/Ribbons.hpp"
#include "meshing/Splitting.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/MoleculeModel.hpp"
#include "model/RequestPDB.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using camera_test::FlightRig;
using engine::GameObject;
using engine::Vector3;

// The molecule store, the cartoon's settings and the node numbering are shared by every test
// of the process.
void ResetCartoonState() {
    UI::UIData::ResetToDefaults();
    UI::UIData::indexSplineRoot = 0;
    Molecule::Model::MoleculeModel::Reset();
    Molecule::Model::AtomModel::InitAtomic();
    Ribbons::ResetSettings();
    Splitting::ResetVertexLimit();
    ParseData::ParsePDB::RequestPDB::mustSplitDictList = false;
}

class FlightOverCartoon : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        ResetCartoonState();
    }
    void TearDown() override {
        engine::Window::Close();
        engine::RenderSettings::Reset();
        ResetCartoonState();
    }
};

std::string ReadEntry(const std::string& file) {
    std::ifstream in(std::string(BRIMVALE_PDB_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The flight's curve at time t: Catmull-Rom through the points with doubled ends, `step`
// seconds per segment, the ends held.
Vector3 CatmullRomAt(const std::vector<Vector3>& p, float t, float step) {
    const int last = static_cast<int>(p.size()) - 1;
    const float s = std::clamp(t / step, 0.0f, static_cast<float>(last));
    const int c = std::min(static_cast<int>(s), last - 1);
    const float u = s - static_cast<float>(c);
    const Vector3& p0 = p[std::max(c - 1, 0)];
    const Vector3& p1 = p[c];
    const Vector3& p2 = p[c + 1];
    const Vector3& p3 = p[std::min(c + 2, last)];
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u * u +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u * u * u);
}

// Renders one frame from the camera (switched on for that frame only, so the flight's other
// frames render nothing) and writes it; the number of pixels that are not background.
int SaveView(engine::Camera* camera, const std::string& name) {
    camera->SetEnabled(true);
    engine::Graphics::RenderFrame();
    const auto image = engine::ScreenCapture::CaptureScreenshotAsTexture();
    camera->SetEnabled(false);
    if (!image) return -1;
    std::filesystem::create_directories(BRIMVALE_TEST_OUTPUT_DIR);
    const auto bytes = image->EncodeToPNG();
    std::ofstream out(std::string(BRIMVALE_TEST_OUTPUT_DIR) + "/" + name + ".png", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    int lit = 0;
    for (const engine::Color32& pixel : image->GetPixels32())
        if (pixel.r + pixel.g + pixel.b > 30) ++lit;
    return lit;
}

TEST_F(FlightOverCartoon, CameraPassesEveryNodeOfTheMainProteaseInHierarchyOrder) {
    constexpr float kFast = VelocidadesVR::kFast;
    engine::TestHarness harness;
    engine::WindowSettings settings;
    settings.width = 320;
    settings.height = 240;
    settings.visible = false;
    ASSERT_NE(engine::Window::Open(settings), nullptr);
    engine::Graphics::EnsureInstalled(harness.world());

    FlightRig rig(harness);
    auto* view = rig.camera->AddComponent<engine::Camera>();
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    view->nearClipPlane = 0.05f;
    view->SetEnabled(false);
    auto* speeds = rig.loadBox->AddComponent<VelocidadesVR>();
    speeds->SplinCTRL = rig.controller;
    speeds->splinInter = rig.interp;
    GameObject::Create("RibbonObj")->SetTag("RibbonObj");
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(engine::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;

    ASSERT_EQ("", Molecule::Control::ControlMolecule::CreateMoleculeNow(ReadEntry("6lu7.pdb"), "6lu7.pdb"));
    auto* ribbons = GameObject::Create("RibbonBuilder")->AddComponent<Ribbons>();
    ribbons->SplineRoot = rig.splineRoot;
    engine::Coroutine build = ribbons->StartCoroutine(ribbons->CreateRibbons());
    ASSERT_TRUE(harness.StepUntil([&] { return build.finished(); }, 40));

    // The nodes in hierarchy order are the cartoon's numbering 1, 2, 3 ...: chain A (306
    // residues) and the inhibitor's three amino acids, ten nodes per inner residue.
    const auto found = rig.controller->GetTransforms();
    ASSERT_EQ(found.size(), 10u * (306 - 2) + 10u * (3 - 2));
    std::vector<Vector3> points;
    std::vector<engine::Quaternion> turns;
    for (std::size_t k = 0; k < found.size(); ++k) {
        ASSERT_EQ(std::to_string(k + 1), found[k]->name());
        points.push_back(found[k]->transform()->position());
        turns.push_back(found[k]->transform()->rotation());
    }
    const int last = static_cast<int>(points.size()) - 1;

    // The double tap once a molecule is shown.
    rig.camera->transform()->SetPosition({0.0f, 0.0f, -60.0f});
    rig.loadBox->SendMessage("SetAutoMove", false, engine::SendMessageOptions::DontRequireReceiver);
    rig.loadBox->SendMessage("PonRapido");
    rig.flight->PlayPathAnim();
    EXPECT_FLOAT_EQ(kFast, rig.controller->Duration);
    EXPECT_FLOAT_EQ(kFast, rig.interp->Duracion);
    EXPECT_TRUE(rig.flight->playMode);
    EXPECT_FALSE(rig.controller->AutoClose);
    EXPECT_FALSE(rig.head->enabled());
    EXPECT_FALSE(rig.orbit->automove);

    // Two frames a node: every second frame is a node's time, and the frame between checks
    // the curve from one node to the next. Frames as long as a node step would not do: the
    // flight moves on by at most one node a frame, so once its clock falls a hair short of a
    // node's time it stays a node behind, running past the end of each segment.
    constexpr float kFrame = kFast / 2.0f;
    harness.SetDeltaTime(kFrame);
    int shot = -1;
    for (int frame = 1; frame <= 2 * last; ++frame) {
        harness.Step();
        // The flight's clock sums float frame times, so over minutes it drifts a little from
        // the frame count; it must stay well within a node step.
        const float t = rig.interp->mCurrentTime;
        const float lag = std::fabs(t - static_cast<float>(frame) * kFrame) / kFast;
        ASSERT_LT(lag, 0.25f) << "frame " << frame;
        const Vector3 at = rig.camera->transform()->position();
        const float curve = engine::Distance(CatmullRomAt(points, t, kFast), at);
        ASSERT_LT(curve, 5e-3f) << "frame " << frame << " at " << t << " s";
        if (frame % 2 != 0) continue;

        // At node k's time the camera is on node k, nearer to it than to either neighbour.
        const int k = frame / 2;
        const float off = engine::Distance(points[k], at);
        ASSERT_LT(off, engine::Distance(points[k - 1], at)) << "node " << k + 1;
        if (k < last) {
            ASSERT_LT(off, engine::Distance(points[k + 1], at)) << "node " << k + 1;
        }
        // And faces the way the node does, up to the clock's drift times the node's turn.
        ASSERT_LT(camera_test::TurnDegrees(turns[k], rig.camera->transform()->rotation()), 5.0) << "node " << k + 1;
        // Part-way along chain A, looking down the ribbon.
        if (k == 1000) shot = SaveView(view, "flight_6lu7");
    }
    EXPECT_GT(shot, 320 * 240 / 50) << "the view from the flight shows no cartoon";

    // The float clock may reach the last node's time a frame late; then the flight ends there.
    harness.Step();
    EXPECT_EQ("Stopped", rig.interp->mState);
    EXPECT_EQ(points[last], rig.camera->transform()->position());
    harness.Step(10);
    EXPECT_EQ(points[last], rig.camera->transform()->position());
    EXPECT_TRUE(rig.flight->playMode);

    rig.StopFlight();
    EXPECT_TRUE(rig.head->enabled());
    EXPECT_TRUE(rig.orbit->enabled());
    EXPECT_TRUE(rig.splineRoot->activeSelf());
}

}  // namespace
