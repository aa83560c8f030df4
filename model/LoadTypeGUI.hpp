// The desktop menu's loading and style windows; here only the statics the cartoon,
// carbohydrate and navigation code share (ribbon and ring parameters, swatches, symmetry defaults).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "model/ColorObject.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/UIData.hpp"

class SugarRibbons;
class RingBlending;
namespace engine {
class Texture2D;
}

namespace UI {

class LoadTypeGUI : public GUIMoleculeController {
public:
    using Swatch = std::array<engine::Color, 200>;

    static inline float minOrthoSize = 1.0f, maxOrthoSize = 60.0f, orthoSize = 10.0f;
    static inline float RibbonsThickness = 0.15f;
    static inline float OxySphereSize = 1.0f, OxySphereSizeCheck = 1.0f;
    static inline float thickness_Little = 1.8f, thickness_BIG = 1.0f;
    static inline float thickness_bond_6_C1_C4 = 0.2f, thickness_6_other = 0.16f, thickness_bond_5 = 0.2f;
    static inline float lighter_color_factor_bond = 0.35f, lighter_color_factor_bond_check = 0.35f,
                        lighter_color_factor_ring = 0.35f, lighter_color_factor_ring_check = 0.35f;
    static inline int ColorationModeRing = 0, ColorationModeBond = 0;
    static inline std::shared_ptr<SugarRibbons> SR;
    static inline std::shared_ptr<RingBlending> ringblending;

    // The cartoon's colours, held here so that the swatches can show them; the cartoon's colour
    // statics (Ribbons::HELIX_COLOR ...) are these same objects.
    using ColorRef = std::shared_ptr<ColorObject>;
    static inline const ColorRef helixColor = std::make_shared<ColorObject>(engine::Color32(255, 0, 0, 255).ToColor());
    static inline const ColorRef strandColor = std::make_shared<ColorObject>(engine::Color32(0, 0, 255, 255).ToColor());
    static inline const ColorRef coilColor = std::make_shared<ColorObject>(engine::Color32(255, 255, 255, 255).ToColor());
    static inline const std::array<ColorRef, 5> chainColors = {
        std::make_shared<ColorObject>(engine::Color32(10, 3, 200, 50).ToColor()),
        std::make_shared<ColorObject>(engine::Color32(10, 170, 34, 50).ToColor()),
        std::make_shared<ColorObject>(engine::Color32(0, 150, 150, 50).ToColor()),
        std::make_shared<ColorObject>(engine::Color32(0, 180, 0, 50).ToColor()),
        std::make_shared<ColorObject>(engine::Color32(0, 170, 200, 50).ToColor())};

    // Swatch pixels of the cartoon panels and their 20 x 10 textures (absent until painted).
    static inline Swatch helixButtonNew{}, sheetButtonNew{}, coilButtonNew{}, chainbuttonAnew{}, chainbuttonBnew{},
        chainbuttonCnew{}, chainbuttonDnew{}, chainbuttonEnew{};
    static inline std::shared_ptr<engine::Texture2D> helixButton, sheetButton, coilButton, chainbuttonA, chainbuttonB,
        chainbuttonC, chainbuttonD, chainbuttonE;

    static inline std::string SymmetryOriginX = "34.3444", SymmetryOriginY = "4.29016", SymmetryOriginZ = "69.0832";
    static inline std::string SymmetryDirectionX = "0.446105", SymmetryDirectionY = "0.00135695",
                              SymmetryDirectionZ = "-0.894949";
    static inline std::string TargetX = "16.32", TargetY = "-1.42", TargetZ = "-18.17";
    static inline std::string CameraDistance = "20.0";
    static inline bool showOriginAxe = true, originThere = true;

    // Every static of this class back to its default (the base class has its own Reset).
    static void Reset();

    // ---- Desktop window functions (desktop_ui/); the window id argument is ignored.
    static void MainFun(int id);
    static void SetTitle(std::string_view s);
    // False when its "X" was pressed in this pass.
    static bool SetTitleExit(std::string_view s);
    // Names the style buttons show; empty for noatom and ribbon.
    static std::string AtomStyleName(UIData::AtomType type);
    static std::string BondStyleName(UIData::BondType type);
    // The atom style button's text: with the atoms hidden, the style they had before.
    static std::string ShownAtomStyleName();
    struct MetaphorPreset {
        const char* label;
        const char* tooltip;
        float radius, shrink, scale;
    };
    static const std::vector<MetaphorPreset>& MetaphorPresets();
    // Sets the transition targets and their increments over transDelta steps.
    static void StartMetaphor(const MetaphorPreset& preset);
    static void SetAtomStyle();
    static void RenderingParameters();
    static void MetaphorControl();
    static void PhysicalChoice();
    static std::shared_ptr<engine::Texture2D> MakeButtonTex(std::shared_ptr<engine::Texture2D> tex);
    static void AtomMenu(int id);
    static void AtomStyle(int id);
    static void Bond(int id);
    static void TarnelStyle(int id);
    static void CubeLineBond(int id);
    static void Metaphor(int id);
    static void SecStructMenu(int id);
    static void ChooseStructure();
    static void ChooseSmoothness();
    static void ChooseStructure_BF();
    static void ChooseSmoothness_BF();
    static void MinMaxChoice();
    static void SetHighBFSlider();
    static std::string structTypeButtonLabel(const std::string& st);
    static std::string structTypeButtonLabel_BF(const std::string& st);
    // The cartoon build on the controller's cartoon component, resumed on later frames; false
    // (logged) without that component or while a build it started still runs.
    static bool StartCartoonBuild();
    static bool CartoonBuildRunning();
    // Destroys the cartoon's mesh objects (the objects named "Ribbons").
    static void DestroyCartoon();
    static void SugarM(int id);
    // Switch the renderers of the hydrogens, the sugar atoms or the other atoms of the
    // ball-and-stick display (balls and every stick with at least one such end).
    static void showHydrogens(bool show);
    static void show_Tarnels_Sugar(bool show);
    static void Hide_No_Sugar_Tirnels(bool show);
    // Rebuilds the sugar ribbons with the current parameters (the atoms end hidden); without a
    // built representation it changes nothing in the scene.
    static void ResetSugarRibbons();
    static void ResetDefaultParametersSugarRibbons();
    static void SugarRibbonsTune(int id);
    static void ColorTuneMenu(int id);
    static void Surface(int id);
    static void SurfaceParams(int id);
    static void HydroMenu(int id);
    static void SurfaceTexture(int id);
    // The surface texture window's content: title, grey-scale toggle, set steps and texture grid.
    static void textureMenu(const std::string& texDir, const std::vector<std::string>& texList,
                            const std::string& texDescr);
    static void SurfaceCut(int id);
    // Whether the pointer (y from the top) is in the top strip of the cut-plane pad, where a drag
    // moves the window; also stored in cutPlaneIsDraggable.
    static bool InDeadZone(const engine::Rect& rect, const engine::Vector3& mpos);
    static void MoveCutPlane(int id);
    static void SurfaceMobileCut(int id);
    static void Electrostatics(int id);
    static void FieldLines(int id);
    static void Display(int id);
    static void Manipulator(int id);
    static void Background(int id);
    static void AdvOptions(int id);
    static void GuidedOptions(int id);
};

}  // namespace UI
