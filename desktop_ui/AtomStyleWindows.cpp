// The atom appearance window (10) with its style choosers (11), the tarnel and bond-width windows
// (12, 13) and the metaphor presets (23). Every control writes the shared statics that the main
// controller and the representation managers consume in their next frame.
#include "model/LoadTypeGUI.hpp"

#include "app/Molecule3D.hpp"
#include "desktop_ui/LabelText.hpp"
#include "desktop_ui/Rectangles.hpp"
#include "desktop_ui/WindowTooltip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/atoms/AtomCubeStyle.hpp"
#include "representations/atoms/AtomSource.hpp"
#include "representations/atoms/ParticleArray.hpp"
#include "representations/managers/ShurikenParticleManager.hpp"
#include "representations/managers/TarnManager.hpp"
#include "representations/updaters/BondCubeUpdate.hpp"
#include "representations/updaters/LineUpdate.hpp"
#include "tools/ClickAtom.hpp"
#include "tools/MeasureDistance.hpp"

namespace UI {

using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;
using AtomType = UIData::AtomType;
using BondType = UIData::BondType;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Reads the three flags at the moment of the call, so callers store the new values first. The
// label texts are parameters because RenderingParameters and AtomStyle word their log lines
// differently.
void LogBuilderFlags(const char* resetDisplay, const char* cubeToSphere, const char* sphereToCube) {
    engine::Log::Info(std::string(resetDisplay) + TrueFalse(UIData::resetDisplay));
    engine::Log::Info(std::string(cubeToSphere) + TrueFalse(UIData::isCubeToSphere));
    engine::Log::Info(std::string(sphereToCube) + TrueFalse(UIData::isSphereToCube));
}

// Gives null when there is no main camera, so a window can be drawn before a camera exists.
// Callers test the pointer before using it.
template <class Component>
Component* OnMainCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->gameObject()->GetComponent<Component>() : nullptr;
}

// Gives the particle style something to draw when the molecule was built in another style. It
// returns without work as soon as one particle with a positive size is found, so existing
// particles are kept. An array holding only zero-sized entries counts as empty.
void FillParticlesWhenEmpty() {
    for (const engine::Particle& particle : Molecule::View::ParticleArray::p)
        if (particle.startSize > 0.0f) return;
    // With no source positions there is nothing to build from, and the particle array stays as it
    // is.
    const auto& positions = Molecule::View::SourcePositions();
    if (positions.empty()) return;
    Molecule::View::DisplayAtom::AtomCubeStyle builder;
    // The positions go through AtomListByAxisOrder first, and its result is what the particle
    // build receives.
    builder.DisplayAtomParticle(builder.AtomListByAxisOrder(positions));
}

}  // namespace

// The switch has no default, so a compiler with switch warnings on can point out an enumerator
// that was added without a name. The two styles without a label, noatom and ribbon, leave the
// switch and give an empty string.
std::string LoadTypeGUI::AtomStyleName(AtomType type) {
    switch (type) {
        case AtomType::cube: return "Cube";
        case AtomType::sphere: return "Sphere";
        case AtomType::tarnel: return "Tarnel";
        case AtomType::raycasting: return "Raycasting";
        case AtomType::billboard: return "Common Billboard";
        case AtomType::rcbillboard: return "RayCasting Billboard";
        case AtomType::tnbillboard: return "Tarnel Billboard";
        case AtomType::rcsprite: return "RayCasting Sprite";
        case AtomType::multitarnel: return "Multi-Tarnel";
        case AtomType::combinemeshball: return "CombineMesh Tarnel";
        case AtomType::particleball: return "Particle";
        case AtomType::particleballalphablend: return "ParticleBallAlpahBlend";
        case AtomType::noatom:
        case AtomType::ribbon: break;
    }
    return "";
}

// Unlike noatom in AtomStyleName, nobond has a label of its own, so the bond button still shows
// text when bonds are off. The empty string is left for a value that matches no case.
std::string LoadTypeGUI::BondStyleName(BondType type) {
    switch (type) {
        case BondType::cube: return "Cube";
        case BondType::line: return "Line";
        case BondType::velloq: return "Velloq";
        case BondType::tubestick: return "TubeStick";
        case BondType::bbvelloq: return "Billboard Velloq";
        case BondType::particlestick: return "Particle Stick";
        case BondType::nobond: return "No Stick";
    }
    return "";
}

// Names the style for the button even while atoms are switched off. With atomtype at noatom and a
// previous type of cube, the result is "Cube". If the component is null or is not a Molecule3D,
// the cast gives null and the name is empty.
std::string LoadTypeGUI::ShownAtomStyleName() {
    if (UIData::atomtype != AtomType::noatom) return AtomStyleName(UIData::atomtype);
    const auto* controller = dynamic_cast<const Molecule3D*>(Molecule3DComp.get());
    return controller ? AtomStyleName(controller->PreviousAtomType()) : std::string();
}

// ---- Window 10

void LoadTypeGUI::AtomMenu(int) {
    // The result of the title row is stored as the window's own visibility flag, so this
    // assignment is what lets the window close itself.
    showAtomMenu = SetTitleExit("Atom appearance");
    // This call has to come before RenderingParameters. It can raise toggle_NA_TARNSMOOTH, which
    // RenderingParameters consumes in the same pass, and it can leave the GUI disabled, which
    // RenderingParameters undoes.
    SetAtomStyle();
    RenderingParameters();

    // Contents are built once: their strings would otherwise be allocated in every pass.
    static const GUIContent selection("Atom selection",
                                      "Toggles mouse clicking to select/deselect atoms (left click/right click)");
    static const GUIContent camLock("Lock camera", "Enable/Disable camera movements");
    GUILayout::BeginHorizontal();
    toggle_NA_CLICK = GUILayout::Toggle(toggle_NA_CLICK, selection);
    GUILayout::EndHorizontal();
    // The picker is told only when its state differs from the toggle, not in every pass. This also
    // carries over changes made elsewhere, such as AtomStyle clearing toggle_NA_CLICK after a
    // style was chosen.
    if (ClickAtom* picker = ClickAtom::OnMainCamera(); picker && picker->enabled() != toggle_NA_CLICK)
        picker->SetEnabled(toggle_NA_CLICK);
    GUILayout::BeginHorizontal();
    toggle_NA_CAMLOCK = GUILayout::Toggle(toggle_NA_CAMLOCK, camLock);
    GUILayout::EndHorizontal();

    // The slider works on a copy and is active only for the tarnel style. The shared brightness
    // stays untouched until the comparison below.
    const float brightness = LabelSlider(
        Molecule::View::TarnManager::brightness, 0.33f, 2.0f,
        TwoDecimalLabel("Brightness: ", Molecule::View::TarnManager::brightness),
        "Adjusts the brightness of atoms and bonds represented with the MatCap shader",
        UIData::atomtype == AtomType::tarnel, static_cast<int>(Rectangles::atomMenuWidth * 0.5f),
        static_cast<int>(Rectangles::atomButtonWidth * 0.4f), false);
    // The enabled state is global to the GUI, so it is set back here and does not depend on what
    // the brightness slider left behind.
    GUI::SetEnabled(true);
    // The reset flag is raised only in a pass where the value moved, say from 1.0 to 1.2. Raising
    // it unconditionally would request a brightness update in every pass.
    if (brightness != Molecule::View::TarnManager::brightness) {
        Molecule::View::TarnManager::brightness = brightness;
        Molecule::View::TarnManager::resetBrightness = true;
    }
    CopyTooltip();
    GUI::DragWindow();
}

void LoadTypeGUI::SetAtomStyle() {
    const float button = static_cast<float>(Rectangles::atomButtonWidth);
    // The style names are short; the contents keep the tooltips between passes.
    static GUIContent atomStyle("", "Change the atom appearance style or rendering method");
    static GUIContent bondStyle("", "Change the bond appearance style or rendering method");
    static const GUIContent smoothTarnels("Smooth Tarnels",
                                          "Set a parameter combo for Tarnels and Sticks with SmoothLinks once");
    // The contents are static but the styles change, so both texts are refreshed in every pass
    // before the buttons are drawn.
    atomStyle.text = ShownAtomStyleName();
    bondStyle.text = BondStyleName(UIData::bondtype);
    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    GUILayout::Label(GUIContent("Atom Style"), {GUILayout::Width(button)});
    GUILayout::Label(GUIContent("Bond Style"), {GUILayout::Width(button)});
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    // The two choosers exclude each other: opening one closes the other. The atom button also
    // drops an open colour picker, which the bond button leaves alone.
    if (GUILayout::Button(atomStyle, {GUILayout::Width(button)})) {
        showAtomType = !showAtomType;
        showBondType = false;
        m_colorPicker.reset();
    }
    if (GUILayout::Button(bondStyle, {GUILayout::Width(button)})) {
        showBondType = !showBondType;
        showAtomType = false;
    }
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    // The disabled state is deliberately not bounded by this row. It lasts past the end of this
    // method and also covers the Renderer and Panels buttons, until RenderingParameters enables
    // the GUI again ahead of the Hide toggle.
    if (toggle_NA_HIDE) GUI::SetEnabled(false);
    if (GUILayout::Button(smoothTarnels)) {
        // The button only raises a request. The settings themselves are written by the
        // toggle_NA_TARNSMOOTH block in RenderingParameters, which clears both flags again.
        toggle_NA_TARNSMOOTH = !toggle_NA_TARNSMOOTH;
        UIData::tarnsmoothmode = toggle_NA_TARNSMOOTH;
    }
    GUILayout::EndHorizontal();
    CopyTooltip();
}

void LoadTypeGUI::RenderingParameters() {
    const float button = static_cast<float>(Rectangles::atomButtonWidth);
    static const GUIContent heading("Color/Texture/Scale");
    static const GUIContent renderer("Renderer", "Choose the color, texture and scale of each atom");
    static const GUIContent panels("Panels", "Open colors and textures panels menu");
    static const GUIContent hide("Hide", "Hide/Display atoms");
    static const GUIContent lod("LOD mode", "Toggle LOD.  When this is enabled and the molecule is moving, hyperboloids are "
                                            "replaced by particle balls for smoother framerates.");
    static const GUIContent automove("Automove", "Camera auto rotation");
    GUILayout::BeginHorizontal();
    GUILayout::Label(heading);
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    if (GUILayout::Button(renderer,
                          {GUILayout::Width(button)})) {
        showSetAtomScales = !showSetAtomScales;
        // The three submenus are closed on each press, whether the scale window is being opened or
        // closed.
        showAtomsExtendedMenu = showResiduesMenu = showChainsMenu = false;
        GUIDisplay::applyToAtoms.push_back("All");
    }
    if (GUILayout::Button(panels, {GUILayout::Width(button)}))
        showPanelsMenu = !showPanelsMenu;
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();

    // Hide must stay clickable while atoms are hidden. Without this line the state set in
    // SetAtomStyle would still apply, and the user could not bring the atoms back from here.
    GUI::SetEnabled(true);
    GUILayout::BeginHorizontal();
    toggle_NA_HIDE = GUILayout::Toggle(toggle_NA_HIDE, hide);
    GUILayout::EndHorizontal();

    // The lower end is a small positive number, so the slider cannot bring the radius down to
    // zero.
    globalRadius = LabelSlider(globalRadius, 0.00001f, 2.0f, TwoDecimalLabel("Radius ", globalRadius),
                               "Determines radius value", true, static_cast<int>(Rectangles::atomMenuWidth * 0.9f), 1,
                               true);

    // Applies the whole tarnel and velloq combination at once. The values 0.4, 0.5 and 1.0 equal
    // those of the "SmoothLink" preset, but here they are assigned directly, while StartMetaphor
    // prepares a stepwise change and leaves the atom and bond styles alone.
    if (toggle_NA_TARNSMOOTH) {
        m_colorPicker.reset();
        UIData::resetDisplay = true;
        // The same pair of builder flags as in the Tarnel row of the AtomStyle table. The two
        // places have to agree, or the same style would be requested in two different ways.
        UIData::isCubeToSphere = false;
        UIData::isSphereToCube = true;
        UIData::atomtype = AtomType::tarnel;
        LogBuilderFlags("UIData.resetDisplay :: ", "UIData.isCubeToSphere :: ", "UIData.isSphereToCube :: ");
        showAtomType = false;
        // Radii are reset along with the colours because this block also changes globalRadius.
        // AtomStyle, which keeps the radius, asks only for the colours.
        Molecule::View::BallUpdate::resetColors = true;
        Molecule::View::BallUpdate::resetRadii = true;
        UIData::resetBondDisplay = true;
        UIData::bondtype = BondType::velloq;
        showBondType = false;
        globalRadius = 0.4f;
        shrink = 0.5f;
        linkScale = 1.0f;
        // Clearing the request makes the block run once for each press. If it stayed set, every
        // pass would force the styles and slider values back and request another rebuild.
        toggle_NA_TARNSMOOTH = false;
        UIData::tarnsmoothmode = false;
    }

    GUILayout::BeginHorizontal();
    // The level-of-detail toggle is unavailable when atoms are hidden or already drawn as particle
    // balls, the form it would switch to.
    GUI::SetEnabled(!toggle_NA_HIDE && UIData::atomtype != AtomType::particleball);
    toggle_NA_SWITCH = GUILayout::Toggle(toggle_NA_SWITCH, lod);
    // Copied in every pass, clicked or not. When AtomStyle clears toggle_NA_SWITCH for the
    // particle style, that change reaches switchmode through this line the next time the window is
    // drawn.
    UIData::switchmode = toggle_NA_SWITCH;
    GUI::SetEnabled(!toggle_NA_HIDE);
    toggle_NA_AUTOMOVE = GUILayout::Toggle(toggle_NA_AUTOMOVE, automove);
    GUI::SetEnabled(true);
    GUILayout::EndHorizontal();
    CopyTooltip();
}

// ---- Window 11

void LoadTypeGUI::AtomStyle(int) {
    SetTitle("Choose Atom Style");
    // One button of the chooser with all that a click on it writes. A style is described by its
    // row, and only the particle style needs extra code below.
    struct Choice {
        const char* label;
        const char* tooltip;
        const char* logLine;
        // Copied into isCubeToSphere and isSphereToCube. At most one is true in a row: Sphere sets
        // the first, Cube and Tarnel the second, and Particle neither.
        bool cubeToSphere, sphereToCube;
        AtomType type;
    };
    static const Choice choices[] = {
        {"Cube", "Use cubes to represent atoms", "Cube representation", false, true, AtomType::cube},
        {"Sphere", "Use triangulated spheres to represent atoms", "Sphere representation", true, false,
         AtomType::sphere},
        {"Tarnel", "Use the Tarnels shader to render atoms", "Tarnel representation", false, true, AtomType::tarnel},
        {"Particle", "Use the ParticleBall shader to represent atoms", "Particle representation", false, false,
         AtomType::particleball},
    };
    for (int row = 0; row < 2; ++row) {
        GUILayout::BeginHorizontal();
        for (int column = 0; column < 2; ++column) {
            // The flat table is read row by row, so row 1, column 0 gives index 2, the Tarnel
            // entry. The loops cover exactly four entries; a fifth would need a larger grid to be
            // shown.
            const Choice& choice = choices[row * 2 + column];
            if (!GUILayout::Button(GUIContent(choice.label, choice.tooltip))) continue;
            engine::Log::Info(choice.logLine);
            // Requested on each click, even when the chosen style is the current one, so choosing
            // it again starts a fresh build.
            UIData::resetDisplay = true;
            UIData::isCubeToSphere = choice.cubeToSphere;
            UIData::isSphereToCube = choice.sphereToCube;
            UIData::atomtype = choice.type;
            LogBuilderFlags("UIData.resetDisplay:", "UIData.isCubeToSphere:", "UIData.isSphereToCube:");
            // Particles are shown without bonds and without the level-of-detail switch. The bond
            // display is therefore reset to nobond here, and the user has to choose a bond style
            // again after leaving this style.
            if (choice.type == AtomType::particleball) {
                UIData::resetBondDisplay = true;
                UIData::bondtype = BondType::nobond;
                toggle_NA_SWITCH = false;
                if (engine::GameObject* holder = engine::GameObject::FindWithTag("ShurikenParticleManager"))
                    if (auto* particles = holder->GetComponent<Molecule::View::ShurikenParticleManager>()) {
                        // The particle atoms are made by the particle builds only; a molecule
                        // shown in another style has none, and nothing would be drawn.
                        FillParticlesWhenEmpty();
                        // Runs after the fill, so the manager is initialised with the particles
                        // already in the array. The renderers are enabled last.
                        particles->Init(1.0f);
                        particles->EnableRenderers();
                    }
            } else {
                Molecule::View::BallUpdate::resetColors = true;
            }
            // A choice closes the chooser, shows hidden atoms again and ends click selection.
            // AtomMenu passes the cleared selection toggle on to the picker in its next pass.
            showAtomType = false;
            toggle_NA_HIDE = false;
            toggle_NA_CLICK = false;
        }
        GUILayout::EndHorizontal();
    }
    CopyTooltip();
    GUI::DragWindow();
}

// Works like AtomStyle but touches only the bond state: a click stores the type, requests a bond
// rebuild and closes the chooser. Atom style, colours and radii stay as they are.
void LoadTypeGUI::Bond(int) {
    SetTitle("Bond Style");
    struct Choice {
        const char* label;
        const char* tooltip;
        BondType type;
    };
    static const Choice choices[] = {
        {"Cube", "Use Cubes to represent bonds", BondType::cube},
        {"Line", "Use the Line renderer to represent bonds", BondType::line},
        {"Velloq", "Use the Velloq shader to represent bonds", BondType::velloq},
        {"No Stick", "Do not render any bonds", BondType::nobond},
    };
    const float button = static_cast<float>(Rectangles::atomButtonWidth);
    for (int row = 0; row < 2; ++row) {
        GUILayout::BeginHorizontal();
        GUILayout::FlexibleSpace();
        for (int column = 0; column < 2; ++column) {
            // Same row-by-row lookup as for the atom styles: row 1, column 1 gives index 3, "No
            // Stick". The table and the two loop limits must change together.
            const Choice& choice = choices[row * 2 + column];
            if (!GUILayout::Button(GUIContent(choice.label, choice.tooltip), {GUILayout::Width(button)})) continue;
            UIData::resetBondDisplay = true;
            UIData::bondtype = choice.type;
            showBondType = false;
        }
        GUILayout::FlexibleSpace();
        GUILayout::EndHorizontal();
    }
    GUI::SetEnabled(true);
    CopyTooltip();
    GUI::DragWindow();
}

// ---- Window 12

void LoadTypeGUI::TarnelStyle(int) {
    SetTitle("Tarnel Style");
    static const GUIContent interactive("Interactive mode", "Toggle interactive mode, the physics engine will be used");
    static const GUIContent measure("Measure dist.", "Toggle mouse clicking to measure the distance between two atoms");
    static const GUIContent cueing("Dist. cueing", "Toggle distance cueing, which darkens distant objects");
    const int w12 = static_cast<int>(Rectangles::tarnelWidth * 0.4f);
    shrink = LabelSlider(shrink, 0.00001f, 0.99f, TwoDecimalLabel("Shrink ", shrink),
                         "Determines shrink factor parameter for Tarnels", true, w12, 1, false);
    linkScale = LabelSlider(linkScale, 0.00001f, 1.0f, TwoDecimalLabel("Scale ", linkScale),
                            "Determines scale parameter", true, w12, 1, false);
    // Active only while a network is loaded. The enabled state is set back right after it, because
    // the Metaphor button must work without a network too.
    depthfactor = LabelSlider(depthfactor, -3.0f, 3.0f, TwoDecimalLabel("DFactor ", depthfactor),
                              "Determines depth factor for network visualization",
                              Molecule::Model::MoleculeModel::networkLoaded, w12, 1, false);
    GUI::SetEnabled(true);
    MetaphorControl();

    const bool tarnel = UIData::atomtype == AtomType::tarnel;
    // Interactive mode exists only for tarnels. The flag is cleared before the toggle is drawn,
    // and the disabled toggle cannot be clicked, so it stays false for every other style.
    if (!tarnel) {
        GUI::SetEnabled(false);
        toggle_NA_INTERACTIVE = false;
    }
    GUILayout::BeginHorizontal();
    toggle_NA_INTERACTIVE = GUILayout::Toggle(toggle_NA_INTERACTIVE, interactive);
    GUILayout::EndHorizontal();
    GUI::SetEnabled(true);

    // Drag and spring follow UIData::interactive, which is written at the end of this method.
    // After the user turns interactive mode on, the two sliders therefore become active one pass
    // later.
    drag = LabelSlider(drag, 0.00001f, 5.0f, TwoDecimalLabel("Drag ", drag),
                       "Determines PhysX engine drag value", UIData::interactive, w12, 1, false);
    spring = LabelSlider(spring, 0.00001f, 20.0f, TwoDecimalLabel("Spring ", spring),
                         "Determines PhysX engine spring constant", UIData::interactive, w12, 1, false);
    PhysicalChoice();

    GUILayout::BeginHorizontal();
    toggle_NA_MEASURE = GUILayout::Toggle(toggle_NA_MEASURE, measure);
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    toggle_DISTANCE_CUEING = GUILayout::Toggle(toggle_DISTANCE_CUEING, cueing);
    GUILayout::EndHorizontal();
    // distanceCueingEnabled remembers what was last applied. Comparing it with the toggle means
    // ToggleDistanceCueing is called only on a change: with both true, or both false, neither
    // branch runs.
    if (toggle_DISTANCE_CUEING && !distanceCueingEnabled) {
        Molecule::View::DisplayMolecule::ToggleDistanceCueing(true);
        distanceCueingEnabled = true;
    } else if (!toggle_DISTANCE_CUEING && distanceCueingEnabled) {
        Molecule::View::DisplayMolecule::ToggleDistanceCueing(false);
        distanceCueingEnabled = false;
    }
    GUI::SetEnabled(true);

    // The toggle is handed over in every pass, so the tool follows it without a stored state.
    // Without a main camera or the component, nothing happens.
    if (auto* measure = OnMainCamera<MeasureDistance>()) measure->SetEnabled(toggle_NA_MEASURE);

    if (toggle_NA_INTERACTIVE && tarnel) {
        UIData::interactive = true;
        // Raised again in every pass while interactive mode is on, not only when it is switched
        // on.
        UIData::resetInteractive = true;
    } else {
        // Runs in every pass outside interactive mode and puts the velocity colours back to
        // normal. A "Gray" chosen in PhysicalChoice just above therefore lasts only while
        // interactive mode is on.
        UIData::toggleGray = false;
        UIData::toggleColor = true;
        UIData::interactive = false;
        // These two display flags are cleared only when the matching file is absent, so a field
        // line or surface display that has its data survives this branch.
        if (!Molecule::Model::MoleculeModel::fieldLineFileExists) showGrayColor = false;
        if (!Molecule::Model::MoleculeModel::surfaceFileExists) showSurfaceButton = false;
    }
    CopyTooltip();
    GUI::DragWindow();
}

void LoadTypeGUI::MetaphorControl() {
    static const GUIContent metaphor("Metaphor", "Change Tarnels parameters to values for standard representations");
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(metaphor))
        showMetaphorType = !showMetaphorType;
    GUILayout::EndHorizontal();
    CopyTooltip();
}

// Makes two toggles behave like a radio pair: after each one, the other flag is set to its
// opposite, so exactly one is true at the end. Starting from gray, a click on "Normal" draws Gray
// as true, sets toggleColor to false, gets true back from the second toggle and so ends with
// toggleGray false. Clicking the active one switches to the other.
void LoadTypeGUI::PhysicalChoice() {
    GUILayout::BeginHorizontal();
    static const GUIContent heading("Velocity Colors:");
    GUILayout::Label(heading);
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    UIData::toggleGray = GUILayout::Toggle(UIData::toggleGray, GUIContent("Gray"));
    UIData::toggleColor = !UIData::toggleGray;
    UIData::toggleColor = GUILayout::Toggle(UIData::toggleColor, GUIContent("Normal"));
    UIData::toggleGray = !UIData::toggleColor;
    GUILayout::EndHorizontal();
    GUI::SetEnabled(true);
    CopyTooltip();
}

// ---- Window 13

void LoadTypeGUI::CubeLineBond(int) {
    SetTitle("Bond Width");
    bondWidth = LabelSlider(bondWidth, 0.00001f, 0.5f, TwoDecimalLabel("Width: ", bondWidth),
                            "Determines width of bonds for Cubes and Lines", true,
                            static_cast<int>(Rectangles::cubeLineBondTypeWidth * 0.9f), 1, true);
    // One width serves both kinds of bond. It is written to both updaters in every pass, whatever
    // the current bond type, so switching between cubes and lines keeps the width.
    Molecule::View::BondCubeUpdate::width = bondWidth;
    Molecule::View::LineUpdate::width = bondWidth;
    GUI::SetEnabled(true);
    CopyTooltip();
    GUI::DragWindow();
}

// ---- Window 23

void LoadTypeGUI::Metaphor(int) {
    showMetaphorType = SetTitleExit("Metaphor");
    // The buttons come straight from the table, so a new preset needs only a new row there. The
    // window stays open after a click, which lets the user try several presets in turn.
    for (const MetaphorPreset& preset : MetaphorPresets()) {
        GUILayout::BeginHorizontal();
        if (GUILayout::Button(GUIContent(preset.label, preset.tooltip))) StartMetaphor(preset);
        GUILayout::EndHorizontal();
    }
    CopyTooltip();
    GUI::DragWindow();
}

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid between passes. The preset numbers all lie inside the ranges of the radius, shrink and
// scale sliders.
const std::vector<LoadTypeGUI::MetaphorPreset>& LoadTypeGUI::MetaphorPresets() {
    static const std::vector<MetaphorPreset> presets = {
        {"CPK", "CPK representation as balls and sticks", 0.2f, 0.0001f, 0.3f},
        {"Licorice", "Licorice representation of the molecule", 0.1f, 0.0001f, 1.0f},
        {"VdW", "van der Waals representation as spacefilling spheres", 1.0f, 0.8f, 1.0f},
        {"Smooth", "Smooth Tarnels metaphor representation", 0.35f, 0.4f, 1.0f},
        {"SmoothLink", "SmoothLink Tarnels representation", 0.4f, 0.5f, 1.0f},
    };
    return presets;
}

// Prepares a gradual change and moves nothing itself. Each delta is the signed distance from the
// current value to the target, divided by transDelta, which must not be zero. With a transDelta of
// 20, a radius going from 1.0 to 0.2 would get a delta of -0.04. Since the distance is taken from
// the current values, a preset chosen during a running change starts from where that change
// stands.
void LoadTypeGUI::StartMetaphor(const MetaphorPreset& preset) {
    newGlobalRadius = preset.radius;
    deltaRadius = (newGlobalRadius - globalRadius) / transDelta;
    newShrink = preset.shrink;
    deltaShrink = (newShrink - shrink) / transDelta;
    newScale = preset.scale;
    deltaScale = (newScale - linkScale) / transDelta;
    // Raised last, when all targets and deltas belong to the same preset.
    transMETAPHOR = true;
}

// Hands an existing texture back unchanged and creates a 20 by 10 one only for null, so it can be
// called repeatedly with its own result. The pixels of a new texture are not filled here.
std::shared_ptr<engine::Texture2D> LoadTypeGUI::MakeButtonTex(std::shared_ptr<engine::Texture2D> tex) {
    if (tex) return tex;
    return engine::Texture2D::Create(20, 10, engine::TextureFormat::ARGB32, false);
}

}  // namespace UI
