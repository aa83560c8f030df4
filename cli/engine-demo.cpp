// The engine on its own: a lit, coloured scene (balls and sticks, spheres, a line, particles,
// soft shadows) with a screen panel, a world card and an immediate-mode window, turning in a
// window, or offscreen without a display; can save a screenshot.
//   engine-demo [--frames N] [--screenshot file.png|file.jpg] [--stereo]
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Window.hpp"
#include "app/scenes/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "engine/render/VRSettings.hpp"
#include "engine/ui/DemoUI.hpp"

using namespace engine;

namespace {

// Turns the camera around the origin.
class Orbit final : public Component {
public:
    // The angle comes from the clock and not from a running sum, so the path is the same at any
    // frame rate: 20 degrees a second, one full turn in 18 seconds.
    void Update() override {
        float angle = Time::time() * 20.0f;
        // Rotating the fixed vector (0, 0, -14) keeps the camera 14 units from the origin at every
        // angle.
        transform()->SetPosition(Rotate(Euler(20.0f, angle, 0.0f), Vector3(0.0f, 0.0f, -14.0f)));
        // Must follow SetPosition, since the direction to the target depends on where the camera
        // now stands.
        transform()->LookAt(Vector3(0.0f, 0.5f, 0.0f));
    }
};

// The object must already carry a MeshRenderer, as those from CreatePrimitive do here. The
// material is handed back so that a caller can set further shader properties on it.
Material* Paint(GameObject* object, const char* shader, const Color& color) {
    Material* m = object->GetComponent<MeshRenderer>()->material();
    m->SetShader(Shader::Find(shader));
    m->SetColor("_Color", color);
    return m;
}

void BuildScene() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Skybox;
    cameraObject->AddComponent<Orbit>();
    RenderSettings::skybox = TextureLibrary::LoadMaterial("skybox/skyBoxmolecularMaterial");

    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Euler(50.0f, -30.0f, 0.0f));
    auto* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Soft;
    light->intensity = 0.9f;

    GameObject* floor = CreatePrimitive(PrimitiveType::Plane);
    floor->transform()->SetPosition({0.0f, -2.0f, 0.0f});
    Paint(floor, "Diffuse", Color(0.55f, 0.6f, 0.65f));

    // A ring of lit spheres, each with its own colour (one instanced draw).
    for (int i = 0; i < 24; ++i) {
        GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere);
        // Dividing by 24 and not 23 keeps the last sphere one step short of the first. The height
        // makes three waves per turn, between -1.6 and -0.8: sphere 6 has a = pi/2 and sits at (0,
        // -1.6, 6).
        float a = static_cast<float>(i) / 24.0f * 2.0f * kPi;
        sphere->transform()->SetPosition({6.0f * std::cos(a), -1.2f + 0.4f * std::sin(3.0f * a), 6.0f * std::sin(a)});
        sphere->transform()->SetLocalScale(Vector3(1.2f));
        // The hue uses the same fraction as the angle, so the colours run once round the wheel:
        // sphere 6 gets hue 0.25.
        Paint(sphere, "Standard (Specular setup)", Color::HSVToRGB(static_cast<float>(i) / 24.0f, 0.7f, 0.95f));
    }

    // Ray-cast balls and sticks in the middle.
    const Vector3 atoms[] = {{0, 0, 0}, {1.5f, 1.0f, 0.2f}, {-1.4f, 1.1f, -0.3f}, {0.2f, 2.4f, 0.8f}, {0.1f, -0.4f, 1.6f}};
    // Runs parallel to atoms, one colour per ball. Entry 0 is also the first colour of every stick
    // below, so the two arrays and both loop limits have to change together.
    const Color colours[] = {Color(0.3f, 0.3f, 0.3f), Color::red(), Color(0.2f, 0.4f, 1.0f), Color::white(), Color(1.0f, 0.9f, 0.2f)};
    // Loaded once and shared by all the balls and sticks.
    auto matcap = TextureLibrary::LoadTexture("lit_spheres/divers/kelvo05");
    for (int i = 0; i < 5; ++i) {
        // The mesh is only a cube that the ball shader is drawn on; the rounded shape comes from
        // the shader and the values set below.
        GameObject* ball = CreatePrimitive(PrimitiveType::Cube);
        ball->transform()->SetPosition(atoms[i]);
        Material* m = Paint(ball, "Zorvex/Ball Tarnels OpenGL", colours[i]);
        m->SetFloat("_Rayon", i == 0 ? 0.7f : 0.5f);
        m->SetTexture("_MatCap", matcap);
    }
    // Starts at 1 because each stick joins atom 0 to atom i: five atoms give four sticks.
    for (int i = 1; i < 5; ++i) {
        GameObject* stick = CreatePrimitive(PrimitiveType::Cube);
        Material* m = Paint(stick, "Zorvex/Stick Tarnels 2 OpenGL", colours[0]);
        m->SetColor("_Color2", colours[i]);
        // The stick's transform is left alone. Its two ends reach the shader as these vectors, so
        // moving an atom means changing them here and not the object.
        m->SetVector("_TexPos1", Vector4(atoms[0], 0.0f));
        m->SetVector("_TexPos2", Vector4(atoms[i], 0.0f));
        m->SetFloat("_Rayon1", 0.5f);
        m->SetFloat("_Rayon2", 0.5f);
        m->SetTexture("_MatCap", matcap);
        m->SetTexture("_MatCap2", matcap);
    }

    auto* lineObject = GameObject::Create("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    std::vector<Vector3> spiral;
    // The inclusive limit gives 121 points, so t reaches both 0 and 1. The line climbs from y =
    // -1.5 to 3.5 while turning 12 radians, a little under two turns.
    for (int i = 0; i <= 120; ++i) {
        float t = static_cast<float>(i) / 120.0f;
        spiral.emplace_back(3.5f * std::cos(t * 12.0f), -1.5f + 5.0f * t, 3.5f * std::sin(t * 12.0f));
    }
    line->SetPositions(std::move(spiral));
    line->SetWidth(0.08f, 0.08f);
    line->SetColors(Color(0.2f, 1.0f, 0.6f), Color(1.0f, 0.4f, 0.9f));

    auto* cloud = GameObject::Create("Cloud")->AddComponent<ParticleSystem>();
    std::vector<Particle> particles;
    for (int i = 0; i < 400; ++i) {
        Particle p;
        // Successive particles lie about 137.5 degrees apart while the radius grows slowly from 2
        // to just under 4, which spreads them over a ring instead of lining them up in spokes.
        float a = static_cast<float>(i) * 2.399963f;
        float r = 2.0f + 0.005f * static_cast<float>(i);
        p.position = {r * std::cos(a), 4.0f + 0.3f * std::sin(a * 3.0f), r * std::sin(a)};
        p.startSize = 0.25f;
        p.startColor = Color32(120, 190, 255, 160);
        particles.push_back(p);
    }
    cloud->SetParticles(particles);
}

}  // namespace

int main(int argc, char** argv) {
    app_scenes::RegisterResources();
    // A negative count means no limit: the loop below then runs until the application is asked to
    // quit.
    int frames = -1;
    std::string screenshot;
    bool stereo = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The i + 1 < argc test keeps argv[++i] in range. An option given last without its value
        // falls through to the usage text, and a value that does not parse counts as no limit.
        if (arg == "--frames" && i + 1 < argc) frames = ParseInt(argv[++i]).value_or(-1);
        else if (arg == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (arg == "--stereo") stereo = true;
        else {
            std::printf("usage: engine-demo [--frames N] [--screenshot file.png|file.jpg] [--stereo]\n");
            // Asking for help is a success; any other unknown argument exits with 2.
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    Window* window = Window::Open(WindowSettings{"Brimvale engine demo", 1280, 720, true, true, true});
    if (!window) return 1;
    // Offscreen nobody sees the window: a short run that leaves a picture behind.
    if (window->offscreen()) {
        // Only what the user left open is filled in, so --frames and --screenshot still hold
        // offscreen.
        if (frames < 0) frames = 90;
        if (screenshot.empty()) screenshot = (Files::persistentDataPath() / "engine-demo.png").string();
    }
    World& world = World::Current();
    Graphics::EnsureInstalled(world);
    BuildScene();
    ui::BuildDemoUI();
    if (stereo) {
        VRSettings::LoadDeviceByName("cardboard");
        VRSettings::SetEnabled(true);
    }
    // With frames = 0 the body never runs; with a negative value only the quit request ends it.
    for (int frame = 0; !Application::quitRequested() && (frames < 0 || frame < frames); ++frame) {
        // True for one frame of a limited run: with frames = 90 that is frame 89.
        bool last = frames >= 0 && frame == frames - 1;
        // The hook is added before Step so that it fires inside this same frame. It captures
        // screenshot by reference, which works because main's locals outlive the world's last
        // step.
        if (last && !screenshot.empty()) {
            // After rendering and before the swap, so the file holds the finished frame.
            world.AddFrameHook(FramePhase::EndOfFrame, [&] {
                if (ScreenCapture::CaptureScreenshot(screenshot)) std::printf("Screenshot: %s\n", screenshot.c_str());
            });
        }
        world.Step();
    }
    // Read while the world is still up, before Shutdown.
    RenderStats stats = Graphics::lastFrameStats();
    std::printf("Last frame: %d draw calls, %d instances, %d triangles\n", stats.drawCalls, stats.instances,
                stats.triangles);
    // The world is taken down before the window it was drawn in.
    world.Shutdown();
    Window::Close();
    return 0;
}
