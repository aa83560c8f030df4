// The secondary-structure window (587): the cartoon switch and its widths and colours, and the
// C-alpha and B-factor traces that replace the all-atom representation.
#include "model/LoadTypeGUI.hpp"

#include "app/Molecule3D.hpp"
#include "app/maxCamera.hpp"
#include "cartoon/AlphaChainSmoother.hpp"
#include "cartoon/BFactorRep.hpp"
#include "cartoon/GenInterpolationPoint.hpp"
#include "cartoon/Ribbons.hpp"
#include "desktop_ui/LabelText.hpp"
#include "desktop_ui/Rectangles.hpp"
#include "desktop_ui/WindowTooltip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/updaters/BallUpdate.hpp"

namespace UI {

using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;
using Molecule::View::DisplayMolecule;

namespace {

// Draws the window that switches the cartoon on and off, edits its widths and colours, and swaps
// the atoms for a C-alpha or B-factor trace. SecStructMenu runs the whole pass: it compares the
// cartoon switch before and after drawing, and starts or destroys the cartoon on a change. The
// trace controls change shared static settings, renew the trace data where needed, clear the atoms
// and bonds, and end with RebuildTraceDisplay. The cartoon is built by a coroutine started under
// the name below, so a build may still be running in later passes and has to be checked for before
// another starts.
constexpr const char* kCartoonRoutine = "SecStructCartoon";

// Why the last "Rescaling" was refused; shown under the bound fields until the next press.
std::string rescaleHint;

// Null when there is no controller, when it is not a Molecule3D, or when it has no ribbons;
// callers have to test the result.
Ribbons* Cartoon() {
    auto* controller = dynamic_cast<Molecule3D*>(LoadTypeGUI::Molecule3DComp.get());
    return controller ? controller->ribbons.get() : nullptr;
}

// After DestroyAtomsAndBonds: the next frame builds the current representation again from the
// trace (or the atoms), so it must not count as loaded and its builder family must be chosen.
// The managers' DestroyAll leaves the atom objects in the scene; they go here, or the old atoms
// would stay drawn beside the new trace.
void RebuildTraceDisplay() {
    UIData::changeStructure = true;
    DisplayMolecule::DestroyObject();
    UIData::isTarnLoaded = UIData::isCubeLoaded = UIData::isSphereLoaded = false;
    // The two direction flags are kept opposite: with atomtype sphere the first is true, with
    // another type the second is, so one builder family is chosen in either case.
    UIData::isCubeToSphere = UIData::atomtype == UIData::AtomType::sphere;
    UIData::isSphereToCube = !UIData::isCubeToSphere;
    UIData::resetDisplay = true;
}

// The builders report failure as text, and an empty string means success. A refusal is logged and
// the caller carries on.
void LogRefusal(const std::string& refusal) {
    if (!refusal.empty()) engine::Log::Warning(refusal);
}

// The bounds of the B-factor trace on screen, as its last build wrote them into the fields.
std::string shownMin, shownMax;

// The bounds are copied after the build, not before, because the build writes the fields.
// MinMaxChoice puts these copies back when typed bounds are refused.
void BuildBFactorTrace() {
    LogRefusal(BFactorRep::CreateBFRep());
    shownMin = BFactorRep::minval;
    shownMax = BFactorRep::maxval;
}

}  // namespace

// Counts the coroutines running under the name StartCartoonBuild gives them. Starting the build
// under another name would make this answer false during a build and let a second one start.
bool LoadTypeGUI::CartoonBuildRunning() {
    Ribbons* cartoon = Cartoon();
    return cartoon && cartoon->RunningCoroutineCount(kCartoonRoutine) > 0;
}

// Returns true only if the coroutine was started, not when the cartoon is finished. SecStructMenu
// relies on the false result to put its switch back to off.
bool LoadTypeGUI::StartCartoonBuild() {
    Ribbons* cartoon = Cartoon();
    if (!cartoon) {
        engine::Log::Error("LoadTypeGUI > no cartoon component on the controller; no cartoon");
        return false;
    }
    if (CartoonBuildRunning()) {
        engine::Log::Warning("LoadTypeGUI > a cartoon is still being built; this build is not started");
        return false;
    }
    cartoon->StartCoroutine(cartoon->CreateRibbons(), kCartoonRoutine);
    return true;
}

void LoadTypeGUI::DestroyCartoon() { maxCamera::DestroyCartoonMeshes(); }

// The label names the state a press leads to, not the present one. With "B Factor" on screen this
// button also reads "All atoms", since anything but "All atoms" leads back there.
std::string LoadTypeGUI::structTypeButtonLabel(const std::string& st) {
    return st == "All atoms" ? "C-alpha trace" : "All atoms";
}

std::string LoadTypeGUI::structTypeButtonLabel_BF(const std::string& st) {
    return st == "All atoms" ? "B Factor" : "All atoms";
}

// Handles one GUI pass. Changes of the cartoon switch are acted on before the early return for a
// missing molecule, so the cartoon is removed even in the pass that closes the window.
void LoadTypeGUI::SecStructMenu(int) {
    // Contents are built once: their strings would otherwise be allocated in every pass.
    static const GUIContent heading("Secondary structures");
    static const GUIContent enable("Enable Secondary structures",
                                   "Switch between all-atoms and secondary structures representation");
    static const GUIContent bfactorHeading("Bfactor Representation");
    showSecStructMenu = SetTitleExit("Secondary Structures");
    GUILayout::Box(heading);

    const bool wasOn = toggle_SEC_STRUCT;
    if (UIData::hasMoleculeDisplay) {
        GUILayout::BeginHorizontal();
        toggle_SEC_STRUCT = GUILayout::Toggle(toggle_SEC_STRUCT, enable);
        GUILayout::EndHorizontal();
    } else {
        // Forcing the switch off when the molecule is gone makes the comparison below see on
        // turning to off, which destroys a cartoon left from that molecule.
        toggle_SEC_STRUCT = false;
    }
    if (wasOn && !toggle_SEC_STRUCT) {
        toggle_NA_HIDE = !toggle_NA_HIDE;
        DestroyCartoon();
    } else if (!wasOn && toggle_SEC_STRUCT) {
        // toggle_NA_HIDE flips only when a build really began. A refused start resets the switch,
        // so the next pass does not take a cartoon for granted and the user can try again.
        if (StartCartoonBuild())
            toggle_NA_HIDE = !toggle_NA_HIDE;
        else
            toggle_SEC_STRUCT = false;
    }

    if (!UIData::hasMoleculeDisplay) {
        showSecStructMenu = false;
        return;
    }

    const int w = Rectangles::secStructMenuWidth;
    // The two parts take 95 percent of the row. For a width of 200 the slider gets 100 and the
    // label 90.
    const int sliderWidth = static_cast<int>(0.5f * static_cast<float>(w));
    const int labelWidth = static_cast<int>(0.45f * static_cast<float>(w));
    // The value is a reference, so the loop below writes straight into the static Ribbons
    // parameters although the array itself is const.
    struct Setting {
        const char* label;
        float& value;
        float min, max;
    };
    // The ranges span a factor of eight, such as 0.375 to 3.0 for the helix, except for the arrow
    // width, which may go down to 0.
    const Setting settings[] = {
        {"Helix Width: ", Ribbons::ribbonWidth[0], 0.375f, 3.0f},
        {"Sheet Width: ", Ribbons::ribbonWidth[1], 0.425f, 3.4f},
        {"Coil Width: ", Ribbons::ribbonWidth[2], 0.075f, 0.6f},
        {"Thickness: ", Ribbons::THICKNESS, 0.075f, 0.6f},
        {"Helix diameter: ", Ribbons::HELIX_DIAM, 0.45f, 3.6f},
        {"Arrow width: ", Ribbons::ARROW_WIDTH, 0.0f, 3.6f},
    };
    // The label is formatted from the value before the slider is drawn, so its number follows a
    // drag one pass later. Moving a slider starts no build here; "Apply changes" does that.
    for (const Setting& setting : settings)
        setting.value = LabelSlider(setting.value, setting.min, setting.max, TwoDecimalLabel(setting.label, setting.value), "",
                                    true, sliderWidth, labelWidth, false);

    // The title serves as the swatch's tooltip and as the picker's title. The button has no text,
    // so scripted presses find it by this tooltip, and renaming a title breaks scripts that use
    // it.
    auto swatchRow = [](const char* label, const std::shared_ptr<engine::Texture2D>& swatch,
                        const std::shared_ptr<ColorObject>& colour, const char* title) {
        GUILayout::BeginHorizontal();
        GUILayout::Label(GUIContent(label));
        GUILayout::FlexibleSpace();
        if (GUILayout::ImageButton(GUIContent(engine::gui::GUIImage(swatch.get(), 100.0f, 20.0f), title),
                                   {GUILayout::MinWidth(100), GUILayout::MinHeight(20)}))
            CreateColorPicker(colour, title, std::nullopt, "All", "All");
        GUILayout::EndHorizontal();
    };

    // This flag and the chain flag below flip independently, so both colour lists can be open
    // together.
    if (GUILayout::Button(GUIContent("Color by ss"))) UIData::ssColStruct = !UIData::ssColStruct;
    if (UIData::ssColStruct) {
        swatchRow("Helix Color :", helixButton, Ribbons::HELIX_COLOR, "Helix color");
        swatchRow("Sheet Color :", sheetButton, Ribbons::STRAND_COLOR, "Sheet color");
        swatchRow("Coil Color :", coilButton, Ribbons::COIL_COLOR, "Coil color");
    }
    if (GUILayout::Button(GUIContent("Color by chain"))) UIData::ssColChain = !UIData::ssColChain;
    if (UIData::ssColChain) {
        if (UIData::isGLIC) {
            GUILayout::BeginHorizontal();
            UIData::ssDivCol = GUILayout::Toggle(UIData::ssDivCol, GUIContent("Show domains", "Color by domains"));
            GUILayout::EndHorizontal();
        }
        swatchRow("Chain A :", chainbuttonA, Ribbons::ChainColorA, "Chain A color");
        swatchRow("Chain B :", chainbuttonB, Ribbons::ChainColorB, "Chain B color");
        swatchRow("Chain C :", chainbuttonC, Ribbons::ChainColorC, "Chain C color");
        swatchRow("Chain D :", chainbuttonD, Ribbons::ChainColorD, "Chain D color");
        swatchRow("Chain E :", chainbuttonE, Ribbons::ChainColorE, "Chain E color");
    }

    // The button is off during a build because its press destroys the meshes first;
    // StartCartoonBuild would then refuse, and nothing would replace them.
    GUI::SetEnabled(toggle_SEC_STRUCT && !CartoonBuildRunning());
    if (GUILayout::Button(GUIContent("Apply changes"))) {
        // Flipped again after the restart, so the flag leaves this block with the value it came in
        // with.
        toggle_NA_HIDE = !toggle_NA_HIDE;
        DestroyCartoon();
        StartCartoonBuild();
        toggle_NA_HIDE = !toggle_NA_HIDE;
    }
    GUI::SetEnabled(true);

    GUILayout::Box(GUIContent("C-alpha trace"));
    GUILayout::BeginHorizontal();
    ChooseStructure();
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    ChooseSmoothness();
    GUILayout::EndHorizontal();

    GUILayout::Box(bfactorHeading);
    GUILayout::BeginHorizontal();
    ChooseStructure_BF();
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    ChooseSmoothness_BF();
    GUILayout::EndHorizontal();
    GUILayout::BeginVertical();
    MinMaxChoice();
    GUILayout::EndVertical();
    GUILayout::BeginHorizontal();
    SetHighBFSlider();
    GUILayout::EndHorizontal();
    GUI::DragWindow();
}

namespace {

// The press of either trace button; the branch follows UIData::secondarystruct, not the label.
void PressTraceButton(bool bfactor) {
    using C = GUIMoleculeController;
    // Leaving a trace does not touch toggle_bf, which records that the B-factor trace was built
    // last. After B Factor, All atoms, C-alpha trace, it is still true at the third press, so the
    // C-alpha spline is computed again; after C-alpha trace, All atoms, C-alpha trace that step is
    // skipped.
    if (UIData::secondarystruct) {
        UIData::secondarystruct = false;
        C::structType = "All atoms";
        C::globalRadius = 0.4f;
        C::shrink = 0.5f;
    } else if (!bfactor) {
        UIData::secondarystruct = true;
        C::structType = "C-alpha trace";
        if (UIData::toggle_bf) {
            LogRefusal(AlphaChainSmoother::ReSpline());
            DisplayMolecule::InitManagers();
            UIData::toggle_bf = false;
        }
        C::globalRadius = 0.25f;
        C::shrink = 0.0001f;
    } else {
        UIData::secondarystruct = true;
        C::structType = "B Factor";
        UIData::toggle_bf = true;
        BuildBFactorTrace();
        DisplayMolecule::InitManagers();
        C::globalRadius = 0.15f;
        C::shrink = 0.0001f;
    }
    // RebuildTraceDisplay comes last because it raises the flags that make the next frame build
    // from the settings chosen above.
    DisplayMolecule::DestroyAtomsAndBonds();
    RebuildTraceDisplay();
}

// `content` is the button's own, kept between passes and rebuilt when its label changes.
void TraceButton(GUIContent& content, const std::string& label, bool bfactor) {
    // The content starts empty, so the first pass fills it. Later passes allocate nothing until
    // the label changes.
    if (content.text != label) {
        content.text = label;
        content.tooltip = "Switch to " + label;
    }
    // A trace needs at least three C-alpha positions: with two the button is disabled, with three
    // it works.
    GUI::SetEnabled(Molecule::Model::MoleculeModel::CatomsLocationlist.size() > 2);
    if (GUILayout::Button(content)) PressTraceButton(bfactor);
    GUI::SetEnabled(true);
    CopyTooltip();
}

// Rebuilds the trace when the slider crosses to another integer.
void SmoothnessSlider(int& factor, const char* tooltip, bool enabled, bool bfactor) {
    const int w = Rectangles::secStructMenuWidth;
    const float value = GUIMoleculeController::LabelSlider(
        static_cast<float>(factor), 1.0f, 15.0f, "Smoothness", tooltip, enabled,
        static_cast<int>(0.55f * static_cast<float>(w)), static_cast<int>(0.35f * static_cast<float>(w)), false);
    GUI::SetEnabled(true);
    // The fraction is dropped, and the next pass starts from the integer again. From 7, a drag to
    // 7.9 rebuilds nothing and 8.0 gives 8, but 6.9 already gives 6. The value 15 is reached only
    // at the end of the slider.
    const int truncated = static_cast<int>(value);
    if (truncated != factor) {
        // The factor is stored before the rebuild so that the spline uses the new value and the
        // next pass does not rebuild again.
        factor = truncated;
        DisplayMolecule::DestroyAtomsAndBonds();
        if (bfactor)
            BuildBFactorTrace();
        else
            LogRefusal(AlphaChainSmoother::ReSpline());
        DisplayMolecule::InitManagers();
        RebuildTraceDisplay();
    }
    CopyTooltip();
}

// Callers set UIData::isRescale first: true to rescale to the typed bounds, false to return to the
// original values.
void RebuildBFactorTrace() {
    DisplayMolecule::DestroyAtomsAndBonds();
    BuildBFactorTrace();
    DisplayMolecule::InitManagers();
    RebuildTraceDisplay();
}

// Why the typed bounds cannot rescale the trace, or empty.
std::string BoundsRefusal() {
    const auto low = engine::ParseFloat(engine::Trim(BFactorRep::minval));
    const auto high = engine::ParseFloat(engine::Trim(BFactorRep::maxval));
    // Infinity and NaN are refused here as well as unreadable text. A NaN would otherwise slip
    // through the order test below, since a comparison with NaN is false.
    if (!low || !std::isfinite(*low)) return "Min \"" + BFactorRep::minval + "\" is not a number";
    if (!high || !std::isfinite(*high)) return "Max \"" + BFactorRep::maxval + "\" is not a number";
    // Min "30" with Max "12" is refused, while equal bounds pass. The numbers are compared, so "9"
    // counts as below "10", which a text comparison would reverse.
    if (*low > *high) return "Min " + BFactorRep::minval + " is above Max " + BFactorRep::maxval;
    return {};
}

}  // namespace

void LoadTypeGUI::ChooseStructure() {
    // Kept apart from the content in ChooseStructure_BF: the labels often differ, and sharing one
    // would rewrite the strings in every pass.
    static GUIContent content;
    TraceButton(content, structTypeButtonLabel(structType), false);
}
void LoadTypeGUI::ChooseStructure_BF() {
    static GUIContent content;
    TraceButton(content, structTypeButtonLabel_BF(structType), true);
}

// The slider works only while its own trace is shown. The B-factor slider has a separate factor,
// so changing one smoothness leaves the other as it was.
void LoadTypeGUI::ChooseSmoothness() {
    SmoothnessSlider(GenInterpolationPoint::smoothnessFactor, "Smoothness of the carbon alpha chain spline",
                     structType == "C-alpha trace", false);
}

void LoadTypeGUI::ChooseSmoothness_BF() {
    SmoothnessSlider(GenInterpolationPoint_BF::smoothnessFactor,
                     "Smoothness of the Bfactor color/radius Representation", structType == "B Factor", true);
}

void LoadTypeGUI::MinMaxChoice() {
    const int w = Rectangles::secStructMenuWidth;
    const float field = static_cast<float>(static_cast<int>(0.18f * static_cast<float>(w)));
    const float button = static_cast<float>(static_cast<int>(0.47f * static_cast<float>(w)));
    static const GUIContent rescaling("Rescaling", "Rescale Bfactor values");
    static const GUIContent reset("Reset", "Reset to original Bfactor values");
    GUI::SetEnabled(structType == "B Factor");
    GUILayout::BeginHorizontal();
    GUILayout::Label(GUIContent("Choose scale"));
    GUILayout::Label(GUIContent("Min"));
    // Typing goes straight into the builder's bounds, at most 6 characters, before anything is
    // checked. That is why the bounds on screen need copies of their own.
    BFactorRep::minval = GUILayout::TextField(BFactorRep::minval, 6, {GUILayout::Width(field)});
    GUILayout::Label(GUIContent("Max"));
    BFactorRep::maxval = GUILayout::TextField(BFactorRep::maxval, 6, {GUILayout::Width(field)});
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(rescaling, {GUILayout::Width(button)})) {
        // Refused before anything is destroyed, so the trace on screen stays.
        rescaleHint = BoundsRefusal();
        if (rescaleHint.empty()) {
            UIData::isRescale = true;
            RebuildBFactorTrace();
        } else {
            // The fields show the bounds of the trace on screen again.
            engine::Log::Warning("B-factor rescaling refused: " + rescaleHint);
            // If the trace shows 10 to 80 and Min is typed as "abc", the hint names "abc" while
            // the fields return to 10 and 80.
            BFactorRep::minval = shownMin;
            BFactorRep::maxval = shownMax;
        }
    }
    if (GUILayout::Button(reset, {GUILayout::Width(button)})) {
        rescaleHint.clear();
        // Cleared before the rebuild, which then writes the bounds into the fields again and
        // renews the copies kept for a refusal.
        UIData::isRescale = false;
        RebuildBFactorTrace();
    }
    GUILayout::EndHorizontal();
    if (!rescaleHint.empty()) {
        // A copy of the skin's label style, so the orange text stays with this hint and other
        // labels keep their colour.
        engine::gui::GUIStyle warning = GUI::skin().label;
        warning.normal.textColor = engine::Color(1.0f, 0.5f, 0.3f, 1.0f);
        GUILayout::Label(GUIContent(rescaleHint), warning);
    }
    GUI::SetEnabled(true);
    CopyTooltip();
}

void LoadTypeGUI::SetHighBFSlider() {
    GUI::SetEnabled(true);
    const int w = Rectangles::secStructMenuWidth;
    const float value = LabelSlider(highBFradius, 1.0f, 2.0f, "High value radius", "Set highest Bfactor radius value",
                                    structType == "B Factor", static_cast<int>(0.55f * static_cast<float>(w)),
                                    static_cast<int>(0.35f * static_cast<float>(w)), false);
    GUI::SetEnabled(true);
    // No trace is rebuilt for this setting: the flag asks the balls to set their radii again,
    // which spares the destroy and build steps the smoothness slider needs.
    if (value != highBFradius) {
        highBFradius = value;
        Molecule::View::BallUpdate::resetRadii = true;
    }
    CopyTooltip();
}

}  // namespace UI
