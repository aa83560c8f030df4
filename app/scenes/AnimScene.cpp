// The animation scene "Anim": the representation objects, the controller ManagerPDBAnim on the
// object its atoms hang from, and a message board on the screen.
#include "app/ManagerPDBAnim.hpp"
#include "app/MsgUiManager.hpp"
#include "app/scenes/AppScenes.hpp"
#include "app/scenes/SceneFixture.hpp"
#include "app/server/DataServer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DefaultControls.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace app_scenes {

// Builds the widgets first and the controller last, because the wiring runs one way: the panel and
// its two texts go into the board component, and the board goes into the animation component
// beside it. The panel starts hidden, and the data folder is settled once, at build time.
void BuildAnimScene() {
    using namespace engine::ui;
    using engine::GameObject;
    // The returned fixture is dropped, since nothing here needs to re-parent its camera or
    // molecule root.
    Molecule::View::BuildRepresentationFixture();

    Canvas* screen = DefaultControls::CreateCanvas("AnimHUD", RenderMode::ScreenSpaceOverlay);
    Image* panel = DefaultControls::CreateImage(screen->gameObject(), "MsgBoard", {520.0f, 120.0f});
    panel->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 120.0f});
    panel->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    panel->raycastTarget = false;
    const auto label = [&](const char* name, engine::Vector2 at, engine::Vector2 size, int fontSize) {
        Text* text = DefaultControls::CreateText(panel->gameObject(), name, "", size);
        text->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
        text->fontSize = fontSize;
        text->alignment = TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        return text;
    };
    // Offsets are from the panel's centre: the title spans y 21 to 51 and the body -49 to 21, so
    // they meet without overlapping inside the panel's ±60.
    Text* title = label("msgTitle", {0.0f, 36.0f}, {500.0f, 30.0f}, 20);
    Text* body = label("msgText", {0.0f, -14.0f}, {500.0f, 70.0f}, 14);
    panel->gameObject()->SetActive(false);

    GameObject* controller = GameObject::Create("PDBAnim");
    auto* board = controller->AddComponent<MsgUiManager>();
    board->MsgBoard = panel->gameObject();
    board->msgTitle = title;
    board->msgText = body;
    auto* anim = controller->AddComponent<ManagerPDBAnim>();
    anim->board = board;
    // A folder from the settings wins; an empty one falls back to the data server's default.
    anim->folder = Settings().dataFolder.empty() ? dataserver::DataServer::DefaultFolder() : Settings().dataFolder;
}

}  // namespace app_scenes
