// The window "Pelorin Client" (420): the server to connect to, the connection's state, the
// hydrogen-bond chart and billboard, and the coarse-grained RNA switch.
#include "desktop_ui/Pelorin.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Transform.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/render/Camera.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/LoadTypeGUI.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/managers/TarnManager.hpp"
#include "tools/PlotManager.hpp"

namespace {

using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;
using UI::GUIMoleculeController;
using UI::UIData;

void Row(const GUIContent& content) {
    GUILayout::BeginHorizontal();
    GUILayout::Label(content);
    GUILayout::EndHorizontal();
}

// The press is held in a local because the row has to be closed before returning; returning
// straight from Button would leave BeginHorizontal without its EndHorizontal.
bool ButtonRow(const GUIContent& content) {
    GUILayout::BeginHorizontal();
    const bool pressed = GUILayout::Button(content);
    GUILayout::EndHorizontal();
    return pressed;
}

void HydrogenBonds() {
    // Tested before the flip below, so the chart is requested only by a press that turns hb on;
    // without a PlotManager the flag still flips.
    if (!Pelorin::hb)
        if (PlotManager* plots = PlotManager::Instance())
            plots->PlotCreate("NHBonds", -1, 40, engine::Color(0, 0, 0, 1), 500, 500);
    Pelorin::hb = !Pelorin::hb;
    engine::GameObject* billboard = engine::Instantiate("VARNABillboard");
    // By now hb has already changed; with no billboard there is simply nothing to attach to the
    // camera.
    if (!billboard) return;
    // The viewer's camera object; scenes without one named "Camera" hold it as the main camera.
    engine::GameObject* camera = engine::GameObject::Find("Camera");
    if (!camera && engine::Camera::main()) camera = engine::Camera::main()->gameObject();
    if (camera) billboard->transform()->SetParent(camera->transform(), true);
}

}  // namespace

// Each call looks the client up afresh, so the body changes between the connected controls and the
// server form as the connection comes and goes. The edited settings live in static fields, since
// the form is also shown while no client object exists.
void Pelorin::PelorinM(int) {
    static const GUIContent connected("Connected");
    static const GUIContent notConnected("Not connected");
    static const GUIContent server("Server");
    static const GUIContent portLabel("Port");
    static const GUIContent hydrogenBonds("Hydrogen bonds", "Render or no hydrogen bonds");
    static const GUIContent connect("Connect", "Connect to simulation server");
    static const GUIContent cgRna("CG RNA", "Switch to RNA Coarse-Grained representation");
    static const GUIContent ellipsoidRna("Ellipsoid RNA", "Switch to RNA ellipsoid representation");

    GUIMoleculeController::showPelorinMenu = UI::LoadTypeGUI::SetTitleExit("Pelorin Client");

    engine::GameObject* client = engine::GameObject::FindWithTag("Pelorin");
    // The library is asked only once a tagged client exists; without one the form below appears
    // with no status rows.
    if (client && LibraryConnected()) {
        Row(connected);
        if (ButtonRow(hydrogenBonds)) HydrogenBonds();
    } else {
        if (client) {
            Row(notConnected);
            // Why, in the library's words (waiting for the server, refused, broken stream).
            Row(GUIContent(LibraryStatus()));
        }
        Row(server);
        GUILayout::BeginHorizontal();
        host = GUILayout::TextField(host, 30);
        GUILayout::EndHorizontal();
        Row(portLabel);
        GUILayout::BeginHorizontal();
        portString = GUILayout::TextField(portString, 30);
        GUILayout::EndHorizontal();
        // Placed between the field and the button, so a Connect press in this same call starts
        // after the text on screen has been parsed.
        ParsePort();
        if (ButtonRow(connect)) instantiateClient();
    }
    GUILayout::Space(20);

    if (UIData::atomtype == UIData::AtomType::tarnel) {
        engine::GameObject* tarnObject = engine::GameObject::FindWithTag("TarnManager");
        auto* tarns = tarnObject ? tarnObject->GetComponent<Molecule::View::TarnManager>() : nullptr;
        const bool ellipsoids = tarns && tarns->ellipsoidViewEnabled();
        // The label names the view to switch to, not the current one. ButtonRow stands first in
        // the condition so the row is laid out even when no manager was found; a press then does
        // nothing.
        if (ButtonRow(ellipsoids ? cgRna : ellipsoidRna) && tarns && UIData::atomtype == UIData::AtomType::tarnel)
            tarns->SwitchRendering();
    }

    GUI::SetEnabled(true);
    Molecule::Model::MoleculeModel::newtooltip = GUI::tooltip();
    GUI::DragWindow();
}
