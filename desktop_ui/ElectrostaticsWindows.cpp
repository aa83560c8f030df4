// The electrostatics window (30): the negative and positive iso-surfaces of the molecule's OpenDX
// potential, the potential cloud and the field lines; and the field-line settings (31).
#include "model/LoadTypeGUI.hpp"

#include "desktop_ui/DesktopWindows.hpp"
#include "desktop_ui/LabelText.hpp"
#include "desktop_ui/Rectangles.hpp"
#include "desktop_ui/WindowTooltip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"
#include "surfaces/FieldLineModel.hpp"
#include "surfaces/FieldLineStyle.hpp"
#include "surfaces/ReadDX.hpp"
#include "surfaces/VolumetricFields.hpp"

namespace UI {

using engine::GameObject;
using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;
using Molecule::Model::MoleculeModel;

// Turns the molecule's potential grid into iso-surfaces and a cloud, and switches the field lines
// on and off. Loading a surface or pressing the cloud button first reads the grid into the
// controller's reader, and the outcome in dxRead decides whether the two surface toggles can be
// used. Both signs share the same load and toggle code, which works on the controller's flags
// through references. Scene objects are found again by tag or name at each press, so no pointers
// to them are kept here.
bool ReadMoleculeGrid() {
    auto* reader = dynamic_cast<ReadDX*>(GUIMoleculeController::readdx.get());
    if (!reader) {
        engine::Log::Error("Electrostatics > no OpenDX reader on the controller");
        return false;
    }
    // The reader answers with an empty string on success and with the reason for refusal
    // otherwise. A base name of "mol" asks for "mol.dx".
    const std::string refused = reader->ReadFile(GUIDisplay::file_base_name + ".dx", MoleculeModel::Offset);
    // A refused file leaves the reader's earlier grid, which may be another molecule's.
    GUIMoleculeController::dxRead = refused.empty();
    return GUIMoleculeController::dxRead;
}

namespace {

using C = GUIMoleculeController;

// What differs between the two signs. The last three members refer to the controller's own
// variables, so writing to them through a const IsoSide still changes the window's state.
struct IsoSide {
    const char* tag;
    engine::Color colour;
    float& threshold;
    bool& initialized;
    bool& shown;
};

void LoadIso(const IsoSide& side) {
    MoleculeModel::surfaceFileExists = true;
    // A failed read leaves here before anything is destroyed, so a surface loaded earlier stays in
    // the scene with its flags unchanged.
    if (!ReadMoleculeGrid()) return;
    side.initialized = side.shown = true;
    // The old surface has to be marked before the new one is built: both use the same tag, and a
    // later call would take the new surface as well.
    DestroyTagged(side.tag);
    auto* reader = dynamic_cast<ReadDX*>(C::readdx.get());
    if (const std::string refused = reader->isoSurface(side.threshold, side.colour, side.tag,
                                                       C::electroIsoSurfaceTransparency);
        !refused.empty())
        engine::Log::Error("Electrostatics > " + refused);
}

// Only the renderers are switched, so showing a surface again needs no new read. Hiding also
// clears the three flags of the general surface and its cuts; showing sets nothing but the side's
// own flag.
void ToggleIso(const IsoSide& side) {
    if (side.shown) {
        C::showSurface = C::showSurfaceCut = C::showSurfaceMobileCut = side.shown = false;
        ShowTagged(side.tag, false);
    } else {
        side.shown = true;
        ShowTagged(side.tag, true);
    }
}

}  // namespace

void LoadTypeGUI::Electrostatics(int) {
    static const GUIContent transparency("Transparency", "Toggle transparent isosurfaces.");
    static const GUIContent loadNeg("Load Neg.", "Read an OpenDx format electrostatic field and generate a surface");
    static const GUIContent loadPos("Load Pos.", "Read an OpenDx format electrostatic field and generate a surface");
    static const GUIContent toggleNeg("Toggle Neg.", "Toggles negative iso-surface  from visible to hidden and vice versa");
    static const GUIContent togglePos("Toggle Pos.", "Toggles positive iso-surface from visible to hidden and vice versa");
    static const GUIContent fields("Volumetric Fields", "Toggles volumetric rendering of electrostatic fields");
    static const GUIContent lines("Field Lines", "Toggles animated field lines from visible to hidden and vice versa");
    const IsoSide negative{"Elect_iso_negative", engine::Color::red(), generateThresholdDx_neg,
                           electroIsoNegativeInitialized, showElectroIsoNegative};
    const IsoSide positive{"Elect_iso_positive", engine::Color::blue(), generateThresholdDx_pos,
                           electroIsoPositiveInitialized, showElectroIsoPositive};
    // Sliders take 60 percent of the window width, cut to whole pixels: a width of 200 gives 120.
    const int slider = static_cast<int>(0.6f * static_cast<float>(Rectangles::electroMenuWidth));

    showElectrostaticsMenu = SetTitleExit("Electrostatics");
    electroIsoSurfaceTransparency = GUILayout::Toggle(electroIsoSurfaceTransparency, transparency);

    // The range ends at zero, and the positive one starts there, so the two thresholds cannot
    // change sides. Moving the slider builds nothing; the value is used at the next load. The
    // label is made before the slider returns, so it shows a change one pass later.
    generateThresholdDx_neg =
        LabelSlider(generateThresholdDx_neg, -10.0f, 0.0f, ShortLabel("T: ", OneDecimal(generateThresholdDx_neg)),
                    "Ramp value used for surface generation", GUI::IsEnabled(), slider, 1, false);
    GUI::SetEnabled(MoleculeModel::dxFileExists);
    if (GUILayout::Button(loadNeg)) LoadIso(negative);
    GUI::SetEnabled(true);

    generateThresholdDx_pos =
        LabelSlider(generateThresholdDx_pos, 0.0f, 10.0f, ShortLabel("T: ", OneDecimal(generateThresholdDx_pos)),
                    "Ramp value used for surface generation", GUI::IsEnabled(), slider, 1, false);
    GUI::SetEnabled(MoleculeModel::dxFileExists);
    if (GUILayout::Button(loadPos)) LoadIso(positive);
    GUI::SetEnabled(true);

    // A toggle needs a surface that was loaded before and a last read that succeeded; a refused
    // read from any of the buttons disables both toggles.
    GUI::SetEnabled(dxRead && electroIsoNegativeInitialized);
    if (GUILayout::Button(toggleNeg)) ToggleIso(negative);
    GUI::SetEnabled(dxRead && electroIsoPositiveInitialized);
    if (GUILayout::Button(togglePos)) ToggleIso(positive);
    GUI::SetEnabled(true);

    if (GUILayout::Button(fields)) {
        // The flag flips before the read, and the grid is read when switching off too. If the read
        // fails while switching on, the branch below clears an existing cloud and the flag falls
        // back to false.
        showVolumetricFields = !showVolumetricFields;
        const bool read = ReadMoleculeGrid();
        if (GameObject* cloud = GameObject::FindWithTag("Volumetric")) {
            if (showVolumetricFields && read) {
                auto* shown = cloud->AddComponent<VolumetricFields>();
                // Init works from the reader, so the reader has to be set first.
                shown->readDx = dynamic_cast<ReadDX*>(readdx.get());
                if (const std::string refused = shown->Init(); !refused.empty())
                    engine::Log::Error("Electrostatics > " + refused);
            } else if (auto* shown = cloud->GetComponent<VolumetricFields>()) {
                shown->Clear();
            }
        }
        // Without a grid of this molecule there is no cloud to show.
        if (!read) showVolumetricFields = false;
    }

    GUI::SetEnabled(MoleculeModel::fieldLineFileExists);
    if (GUILayout::Button(lines)) {
        if (showFieldLines) {
            showFieldLines = false;
            // Hiding the lines also closes whichever colour picker is open.
            m_colorPicker.reset();
            if (GameObject* manager = GameObject::Find("FieldLineManager"))
                if (auto* model = manager->GetComponent<FieldLineModel>()) model->killCurrentEffects();
        } else {
            showFieldLines = true;
            // The lines are built only when no manager object carries the tag yet.
            if (!GameObject::FindWithTag("FieldLineManager")) Molecule::View::FieldLineStyle::DisplayFieldLine();
        }
    }
    GUI::SetEnabled(true);
    CopyTooltip();
    GUI::DragWindow();
}

void LoadTypeGUI::FieldLines(int) {
    static const GUIContent colour("Energy/Field Color", "Choose color to represent potential energy or field lines");
    static const GUIContent gradient("Color Gradient", "Display field lines with a color gradient");
    const int slider = static_cast<int>(0.8f * static_cast<float>(Rectangles::fieldLinesWidth));

    if (GUILayout::Button(colour)) CreateColorPicker(EnergyGrayColor, "Field Lines Color", std::nullopt, "All", "All");
    if (GUILayout::Button(gradient)) fieldLineColorGradient = true;
    // Taken once, so that the four sliders share the same enabled state.
    const bool enabled = GUI::IsEnabled();
    speed = LabelSlider(speed, 0.001f, 1.0f, ShortLabel("Speed  ", speed), "Determines field lines animation speed",
                        enabled, slider, 1, true);
    density = LabelSlider(density, 1.0f, 8.0f, ShortLabel("Density  ", density), "Determines field lines density",
                          enabled, slider, 1, true);
    linewidth = LabelSlider(linewidth, 0.01f, 5.0f, ShortLabel("Width  ", linewidth), "Determines field lines width",
                            enabled, slider, 1, true);
    // Reversed: the left end keeps the longest tail parameter, shown as the shortest length.
    linelength = LabelSlider(linelength, 0.8f, 0.1f, ShortLabel("Length ", 1.0f - linelength),
                             "Determines field lines length", enabled, slider, 1, true);
    CopyTooltip();
    GUI::DragWindow();
}

}  // namespace UI
