// The sugar windows: ring blending and sugar ribbons with the atom hiding switches (454654), the
// ribbon geometry and oxygen spheres (4554), and the colours of spheres, rings and bonds (45154).
#include "model/LoadTypeGUI.hpp"

#include <algorithm>

#include "cartoon/RingBlending.hpp"
#include "cartoon/SugarRibbons.hpp"
#include "desktop_ui/DesktopWindows.hpp"
#include "desktop_ui/LabelText.hpp"
#include "desktop_ui/Rectangles.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/managers/TarnManager.hpp"
#include "representations/managers/VellqManager.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/updaters/BallUpdateTN.hpp"
#include "representations/updaters/StickUpdate.hpp"

namespace UI {

using engine::GameObject;
using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;
using Molecule::Model::MoleculeModel;

namespace {

using C = GUIMoleculeController;

// Draws three windows for sugars: switches for ring blending, ribbons and hidden atoms, then shape
// settings, then colours. A pass draws its controls, compares their values with those from before
// or with a stored check copy, and acts on a difference. The settings are static members that
// outlive the pass; BuildRibbons hands them to the SR object, while colours and sphere size are
// also applied to what is already on screen. SR has to exist before BuildRibbons runs, and the
// other uses test it for null. The tune and colour windows close together with the main sugar
// window.
void CopyTooltip() { MoleculeModel::newtooltip = GUI::tooltip(); }

void LogRefusal(const std::string& refused) {
    if (!refused.empty()) engine::Log::Warning("Sugar > " + refused);
}

// Exact comparison, alpha included, is enough because the check colours are plain copies of the
// picked ones. The smallest edit in a picker counts as a change.
bool SameColour(const ColorObject& a, const ColorObject& b) {
    return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

// Oxygen spheres have a tag of their own and survive this call; whoever rebuilds the ribbons must
// replace them separately.
void DestroyRibbons() {
    for (const char* tag : {"SugarRibbons_RING_BIG", "SugarRibbons_RING_little", "SugarRibbons_BOND"})
        DestroyTagged(tag);
}

// Dereferences SR and the colour objects without a test. SugarM creates SR just before the call,
// and ResetSugarRibbons returns early when there is none.
void BuildRibbons() {
    LogRefusal(LoadTypeGUI::SR->createSugarRibs(
        LoadTypeGUI::RibbonsThickness, C::toggle_SUGAR_ONLY, LoadTypeGUI::thickness_Little, LoadTypeGUI::thickness_BIG,
        LoadTypeGUI::thickness_bond_6_C1_C4, LoadTypeGUI::thickness_6_other, LoadTypeGUI::thickness_bond_5,
        LoadTypeGUI::lighter_color_factor_ring, LoadTypeGUI::lighter_color_factor_bond, LoadTypeGUI::ColorationModeRing,
        LoadTypeGUI::ColorationModeBond, *C::BondColor, *C::RingColor, LoadTypeGUI::OxySphereSize,
        *C::OxySphereColor));
}

// An atom counts as sugar when its residue name is in sugarResname. Indexes outside the name list
// give false: with 100 names, 0 to 99 are looked up, while 100 and the -1 from AtomOf are not.
bool InSugar(std::int64_t atom) {
    const auto& names = MoleculeModel::atomsResnamelist;
    if (atom < 0 || atom >= static_cast<std::int64_t>(names.size())) return false;
    const auto& sugars = MoleculeModel::sugarResname;
    return std::find(sugars.begin(), sugars.end(), names[static_cast<std::size_t>(atom)]) != sugars.end();
}

// Gives -1 for a null end and for an object without a BallUpdate, so callers can tell "no such
// atom" from atom 0.
std::int64_t AtomOf(const GameObject* end) {
    const auto* ball = end ? end->GetComponent<Molecule::View::BallUpdate>() : nullptr;
    return ball ? ball->number : -1;
}

// Shows or hides the balls the test selects and every stick with at least one such end.
template <typename BallTest, typename EndTest>
void SwitchRenderers(bool show, BallTest ballSelected, EndTest endSelected) {
    // Only the renderers are switched; the objects stay in the scene, so showing them again needs
    // no rebuild. Empty references and objects without a renderer are passed over.
    for (const auto& ref : Molecule::View::TarnManager::tarns)
        if (auto* ball = ref.get(); ball && ballSelected(*ball))
            if (engine::Renderer* renderer = Molecule::View::RendererOf(ball->gameObject())) renderer->SetEnabled(show);
    for (const auto& ref : Molecule::View::VellqManager::sticks) {
        auto* stick = ref.get();
        if (!stick) continue;
        // Either end may be null here, so the end tests passed in have to accept a null pointer.
        const GameObject* first = stick->atompointer1.get();
        const GameObject* second = stick->atompointer2.get();
        // One selected end is enough: when a sugar atom bonded to a non-sugar atom is hidden, the
        // stick between them goes too and does not end in empty space.
        if (!(endSelected(first) || endSelected(second))) continue;
        if (engine::Renderer* renderer = Molecule::View::RendererOf(stick->gameObject())) renderer->SetEnabled(show);
    }
}

// A toggle drawn only while a molecule is displayed; without one it reads false.
bool MoleculeToggle(bool value, const GUIContent& content) {
    // Because the result drops to false when the molecule goes, callers that compare old and new
    // values see a switch turned off and run their usual cleanup.
    return UIData::hasMoleculeDisplay ? GUILayout::Toggle(value, content) : false;
}

// The control's name is drawn by the caller, so the label here holds just the number. For a width
// of 200 the slider gets 146 and the number 40. The current enabled state is passed on, so a
// disabled section stays disabled.
float TuneSlider(float value, float min, float max, int w) {
    return GUIMoleculeController::LabelSlider(value, min, max, TwoDecimalLabel("", value), "", GUI::IsEnabled(),
                                              static_cast<int>(0.73f * static_cast<float>(w)),
                                              static_cast<int>(0.2f * static_cast<float>(w)), false);
}

// One colour section of the "ColorTune Menu" window: buttons by sugar type, by chain and for a
// custom colour, then the lighter-colour slider.
struct ColourSection {
    // The references point at LoadTypeGUI's static settings, so a section built as a temporary for
    // one call still changes the lasting values.
    const char* heading;
    const char* tag;
    // 0 colours by sugar type, 1 by chain, and 2 uses the custom colour.
    int& mode;
    std::shared_ptr<ColorObject>& colour;
    // The colour last applied. The picker edits the other object over later passes, and the
    // difference between the two reveals the edit.
    std::shared_ptr<ColorObject>& check;
    float& factor;
    float& factorCheck;
    // Names the SugarRibbons member that takes the factor, which lets the same code serve both
    // rings and bonds.
    float SugarRibbons::*lighter;
};

void DrawSection(const ColourSection& section, int w) {
    static const GUIContent sugar("Sugar", "Coloration by sugar Type");
    static const GUIContent chain("Chain", "Coloration by Chain");
    static const GUIContent custom("Custom Color", "Choose a custom Color");
    static const GUIContent lighter("Lighter Color Factor");
    // May be null while no ribbons have been built. The choices are then just stored, and a later
    // BuildRibbons passes them on.
    SugarRibbons* ribbons = LoadTypeGUI::SR.get();
    GUILayout::Label(GUIContent(section.heading));
    GUILayout::BeginHorizontal();
    for (int mode : {0, 1})
        if (GUILayout::Button(mode == 0 ? sugar : chain)) {
            section.mode = mode;
            if (ribbons) ribbons->updateColor(section.tag, mode);
        }
    if (GUILayout::Button(custom)) C::CreateColorPicker(section.colour, "Color Picket", std::nullopt, "All", "All");
    GUILayout::EndHorizontal();
    // Opening the picker does not change the mode; an edited colour does. After a custom colour,
    // pressing "Sugar" sets mode 0, and since check and colour are equal by then, the custom
    // colour stays away until it is edited again.
    if (!SameColour(*section.check, *section.colour)) {
        section.check->color = section.colour->color;
        section.mode = 2;
        if (ribbons) ribbons->updateColor(section.tag, *section.colour);
    }
    GUILayout::Label(lighter);
    section.factor = TuneSlider(section.factor, -1.0f, 1.0f, w);
    GUI::SetEnabled(true);
    if (section.factorCheck != section.factor) {
        section.factorCheck = section.factor;
        if (ribbons) {
            // The factor goes into the ribbons before updateColor, so that the recolouring can
            // work with the new value.
            ribbons->*section.lighter = section.factor;
            // Mode 2 has to go through the overload that takes a colour; the other one is called
            // here with 0 or 1 alone.
            if (section.mode == 2)
                ribbons->updateColor(section.tag, *section.colour);
            else
                ribbons->updateColor(section.tag, section.mode);
        }
    }
}

}  // namespace

// Hydrogens are recognised by the object tag "H", on the balls and on the ends of the sticks
// alike, so a bond to a hydrogen follows it.
void LoadTypeGUI::showHydrogens(bool show) {
    SwitchRenderers(
        show, [](const Molecule::View::BallUpdate& ball) { return ball.gameObject()->CompareTag("H"); },
        [](const GameObject* end) { return end && end->CompareTag("H"); });
}

void LoadTypeGUI::show_Tarnels_Sugar(bool show) {
    SwitchRenderers(
        show, [](const Molecule::View::BallUpdate& ball) { return InSugar(ball.number); },
        [](const GameObject* end) { return end && InSugar(AtomOf(end)); });
}

void LoadTypeGUI::Hide_No_Sugar_Tirnels(bool show) {
    // The index test matters here: InSugar answers false for -1, so without it a stick end that
    // has no ball would count as a non-sugar atom and its stick would be switched as well.
    SwitchRenderers(
        show, [](const Molecule::View::BallUpdate& ball) { return !InSugar(ball.number); },
        [](const GameObject* end) { return end && AtomOf(end) >= 0 && !InSugar(AtomOf(end)); });
}

// Rebuilds the ribbons from the current settings: the old objects go first, then SR is cleaned and
// filled again. Callers change the static parameters beforehand.
void LoadTypeGUI::ResetSugarRibbons() {
    // Without a built representation only the parameters are kept: hiding the atoms would
    // leave nothing on screen.
    if (!SR) return;
    toggle_NA_HIDE = !toggle_NA_HIDE;
    DestroyRibbons();
    SR->cleanup();
    BuildRibbons();
    toggle_NA_HIDE = true;
    // DestroyRibbons leaves the spheres alone, so the old ones are removed here; otherwise the new
    // set would be added on top of them.
    if (toggle_OXYGEN) {
        DestroyTagged("OxySphere");
        SR->ShowOxySphere(0);
    }
}

// Sets the values first and rebuilds last. The check copies are left alone on purpose of the
// comparison: if the sphere size was 1.5, the next SugarRibbonsTune pass finds 1.5 against 1.0 and
// rescales the spheres that exist.
void LoadTypeGUI::ResetDefaultParametersSugarRibbons() {
    RibbonsThickness = 0.15f;
    thickness_Little = 1.8f;
    thickness_BIG = 1.0f;
    thickness_bond_6_C1_C4 = 0.2f;
    thickness_6_other = 0.16f;
    thickness_bond_5 = 0.2f;
    lighter_color_factor_ring = lighter_color_factor_bond = 0.35f;
    ColorationModeRing = ColorationModeBond = 0;
    OxySphereSize = 1.0f;
    // Writes into the existing colour object instead of replacing it, so others that hold the same
    // object see the red too.
    OxySphereColor->color = engine::Color::red();
    ResetSugarRibbons();
}

void LoadTypeGUI::SugarM(int) {
    static const GUIContent blending("Enable RingBlending", "enable RingBlending visualisation");
    static const GUIContent ribbons("Enable SugarRibbons", "Switch between all-atoms and SugarRibbons representation");
    static const GUIContent hydrogens("Hide Hydrogens", "hide hydrogens atoms");
    static const GUIContent hiding(">> Hiding atoms");
    static const GUIContent sugar("Sugar", "Hide sugar atoms");
    static const GUIContent nonSugar("Non Sugar", "Hide Non sugar Atoms");
    static const GUIContent tune("Tune Menu");
    showSugarChainMenu = SetTitleExit("Sugar");

    const bool blendingWas = toggle_RING_BLENDING;
    toggle_RING_BLENDING = MoleculeToggle(toggle_RING_BLENDING, blending);
    if (blendingWas && !toggle_RING_BLENDING) {
        DestroyTagged("RingBlending");
    } else if (!blendingWas && toggle_RING_BLENDING) {
        // A new object is made each time the switch goes on; switching off removes the tagged
        // scene objects and leaves the old one in place.
        ringblending = std::make_shared<RingBlending>();
        LogRefusal(ringblending->CreateRingBlending());
    }

    const bool ribbonsWere = toggle_TWISTER;
    toggle_TWISTER = MoleculeToggle(toggle_TWISTER, ribbons);
    if (ribbonsWere && !toggle_TWISTER) {
        toggle_NA_HIDE = !toggle_NA_HIDE;
        DestroyRibbons();
    } else if (!ribbonsWere && toggle_TWISTER) {
        // SR must be set before BuildRibbons, which uses it at once. It also fixes the sugar-only
        // choice as it stands at this moment.
        SR = std::make_shared<SugarRibbons>(toggle_SUGAR_ONLY);
        BuildRibbons();
        toggle_NA_HIDE = !toggle_NA_HIDE;
        toggle_SHOW_TN_NOT_SUGAR = toggle_SHOW_TN_W_SR = toggle_HIDE_HYDROGEN = false;
        // Colour and check are set to the same white, so DrawSection sees no edit and does not
        // jump to mode 2.
        for (const auto& colour : {BondColorcheck, BondColor, RingColorcheck, RingColor})
            colour->color = engine::Color::white();
        OxySphereColorCheck->color = engine::Color::red();
    }

    const bool hydrogensWere = toggle_HIDE_HYDROGEN;
    toggle_HIDE_HYDROGEN = MoleculeToggle(toggle_HIDE_HYDROGEN, hydrogens);
    // The switch says "hide" while the function takes "show", hence the negation; the same holds
    // for the two sugar switches below.
    if (hydrogensWere != toggle_HIDE_HYDROGEN) showHydrogens(!toggle_HIDE_HYDROGEN);

    GUILayout::Label(hiding);
    // Both old values are read before the row is drawn, and the renderers are switched after it is
    // closed, so the two switches are handled independently in one pass.
    const bool sugarWas = toggle_SHOW_TN_W_SR, nonSugarWas = toggle_SHOW_TN_NOT_SUGAR;
    GUILayout::BeginHorizontal();
    toggle_SHOW_TN_W_SR = MoleculeToggle(toggle_SHOW_TN_W_SR, sugar);
    toggle_SHOW_TN_NOT_SUGAR = MoleculeToggle(toggle_SHOW_TN_NOT_SUGAR, nonSugar);
    GUILayout::EndHorizontal();
    if (sugarWas != toggle_SHOW_TN_W_SR) show_Tarnels_Sugar(!toggle_SHOW_TN_W_SR);
    if (nonSugarWas != toggle_SHOW_TN_NOT_SUGAR) Hide_No_Sugar_Tirnels(!toggle_SHOW_TN_NOT_SUGAR);

    if (GUILayout::Button(tune)) showSugarRibbonsTuneMenu = !showSugarRibbonsTuneMenu;
    GUI::SetEnabled(true);
    GUILayout::FlexibleSpace();
    CopyTooltip();
    GUI::DragWindow();
}

void LoadTypeGUI::SugarRibbonsTune(int) {
    static const GUIContent oxygens("Show Oxygens", "show ring oxygens with a red sphere");
    static const GUIContent sugarOnly("Sugar Only?", "use only sugar for RingBlending and SugarRibbons");
    static const GUIContent coloration("Change Coloration");
    static const GUIContent apply("Apply changes");
    static const GUIContent reset("Reset parameters");
    struct Setting {
        GUIContent name;
        float& value;
        float min, max;
    };
    // Built once, but the values are references, so the rows keep showing and changing the live
    // settings in later passes.
    static const Setting settings[] = {
        {GUIContent("Oxygen Sphere Size"), OxySphereSize, 0.01f, 2.0f},
        {GUIContent("Ribbons Thickness"), RibbonsThickness, 0.02f, 2.0f},
        {GUIContent("Inner Ring Thickness"), thickness_Little, 0.0f, 3.0f},
        {GUIContent("Outer Ring Thickness"), thickness_BIG, 0.0f, 3.0f},
        {GUIContent("Pyranose (6) : C1,C4 Bond Thickness"), thickness_bond_6_C1_C4, 0.0f, 1.0f},
        {GUIContent("Pyranose (6) : Other Bond Thickness"), thickness_6_other, 0.01f, 0.3f},
        {GUIContent("Furanose (5) : Bond Thickness"), thickness_bond_5, 0.01f, 0.3f},
    };
    const int w = Rectangles::SugarRibbonsTuneWidth;
    showSugarRibbonsTuneMenu = SetTitleExit("Tune Menu");
    // Follows the line that sets the flag from the title row, so a closed Sugar window wins over
    // this window's own state.
    if (!showSugarChainMenu) showSugarRibbonsTuneMenu = false;

    const bool oxygensWere = toggle_OXYGEN;
    GUILayout::BeginHorizontal();
    toggle_OXYGEN = MoleculeToggle(toggle_OXYGEN, oxygens);
    toggle_SUGAR_ONLY = MoleculeToggle(toggle_SUGAR_ONLY, sugarOnly);
    GUILayout::EndHorizontal();
    // When both representations are on, the ribbons supply the spheres and ring blending does not,
    // so one set is made. With neither on, the switch is just remembered.
    if (toggle_TWISTER && !oxygensWere && toggle_OXYGEN) {
        if (SR) SR->ShowOxySphere(0);
    } else if (toggle_RING_BLENDING && !oxygensWere && toggle_OXYGEN) {
        if (ringblending) ringblending->ShowOxySphere();
    } else if (oxygensWere && !toggle_OXYGEN) {
        DestroyTagged("OxySphere");
    }

    if (GUILayout::Button(coloration)) showColorTuneMenu = !showColorTuneMenu;
    GUI::SetEnabled(true);

    for (const Setting& setting : settings) {
        GUILayout::Label(setting.name);
        setting.value = TuneSlider(setting.value, setting.min, setting.max, w);
        GUI::SetEnabled(true);
        // The row is recognised by the address of its value. Sphere size takes effect at once, on
        // SR for later spheres and on those in the scene; the other rows wait for "Apply changes".
        if (&setting.value == &OxySphereSize && OxySphereSizeCheck != OxySphereSize) {
            OxySphereSizeCheck = OxySphereSize;
            if (SR) SR->OXYSPHERESIZE = OxySphereSize;
            for (GameObject* sphere : GameObject::FindGameObjectsWithTag("OxySphere"))
                sphere->transform()->SetLocalScale(engine::Vector3(OxySphereSize));
        }
    }

    // Without this, a press could bring ribbons back while their switch is off.
    GUI::SetEnabled(toggle_TWISTER);
    if (GUILayout::Button(apply)) ResetSugarRibbons();
    GUI::SetEnabled(true);
    if (GUILayout::Button(reset)) ResetDefaultParametersSugarRibbons();
    GUILayout::FlexibleSpace();
    CopyTooltip();
    GUI::DragWindow();
}

void LoadTypeGUI::ColorTuneMenu(int) {
    static const GUIContent heading("OXYGEN SPHERE");
    static const GUIContent sugar("Sugar", "Coloration by sugar Type");
    static const GUIContent chain("Chain", "Coloration by Chain");
    static const GUIContent custom("Custom", "Choose a custom Color");
    const int w = Rectangles::ColorTuneWidth;
    showColorTuneMenu = SetTitleExit("ColorTune Menu");
    if (!showSugarChainMenu) showColorTuneMenu = false;

    GUILayout::Label(heading);
    GUILayout::BeginHorizontal();
    // Sphere types are counted one higher than the ring and bond modes: sugar is 1 and chain is 2
    // here, while 0 is the type used for the spheres' own colour.
    for (int type : {1, 2})
        if (GUILayout::Button(type == 1 ? sugar : chain)) {
            oxyToggled = true;
            // The old spheres go before the new ones are made, or both sets would be drawn in the
            // same places.
            DestroyTagged("OxySphere");
            if (SR) SR->ShowOxySphere(type);
            toggle_OXYGEN = true;
        }
    if (GUILayout::Button(custom)) CreateColorPicker(OxySphereColor, "Color Picket", std::nullopt, "All", "All");
    GUILayout::EndHorizontal();
    if (!SameColour(*OxySphereColorCheck, *OxySphereColor)) {
        OxySphereColorCheck->color = OxySphereColor->color;
        const std::vector<GameObject*> spheres = GameObject::FindGameObjectsWithTag("OxySphere");
        // A new custom colour also brings the spheres up if there are none. Spheres already
        // present are recoloured through their materials, which keeps the objects and their size.
        if (spheres.empty()) {
            if (SR) SR->ShowOxySphere(0);
            toggle_OXYGEN = true;
        } else {
            for (GameObject* sphere : spheres)
                if (engine::Renderer* renderer = Molecule::View::RendererOf(sphere))
                    if (engine::Material* material = renderer->material())
                        material->SetColor("_Color", OxySphereColor->color);
        }
    }

    // Drawn after the sphere controls, with the ring settings bound to the section; the bonds
    // follow with the same layout but their own mode, colours and factor, so neither section
    // affects the other.
    DrawSection({"RINGS", "SugarRibbons_RING_BIG", ColorationModeRing, RingColor, RingColorcheck,
                 lighter_color_factor_ring, lighter_color_factor_ring_check, &SugarRibbons::LIGHTER_COLOR_FACTOR_RING},
                w);
    DrawSection({"BONDS", "SugarRibbons_BOND", ColorationModeBond, BondColor, BondColorcheck,
                 lighter_color_factor_bond, lighter_color_factor_bond_check, &SugarRibbons::LIGHTER_COLOR_FACTOR_BOND},
                w);
    GUILayout::FlexibleSpace();
    CopyTooltip();
    GUI::DragWindow();
}

}  // namespace UI
