// Display parameters and desktop-window toggles shared by the whole system (atom radius factor,
// stick shrink and scale, physics drag and spring, depth cut, show-flags); the main controller
// copies the renderer parameters into the updaters every frame.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "model/ColorObject.hpp"

// Components and windows of other subsystems that this class only keeps references to.
class ColorPicker;
class ImprovedFileBrowser;
class AmbientOcclusion;
class DepthCueing;
namespace engine {
class Texture2D;
}
namespace engine::gui {
struct GUIContent;
struct GUIStyle;
}  // namespace engine::gui

namespace UI {

class GUIMoleculeController {
public:
    // Finds the scene object "LoadBox" and keeps it, its Molecule3D and its ReadDX; a missing
    // object is logged and leaves the references absent.
    GUIMoleculeController();
    virtual ~GUIMoleculeController() = default;

    // depthCutMin/Max from the molecule's bounds (5 beyond the extreme components), depthCut
    // at the maximum.
    static void InitMoleculeParameters();

    // Every static back to its default (tests; the scene clear resets only a few of them).
    static void Reset();

    // ---- The desktop menu frame, drawn by the desktop GUI host in every pass (desktop_ui/)
    // Menu bar (window 1) and the open colour picker.
    void DisplayGUI();
    // Help box, information label, version strip and the "?" and "EXIT" buttons.
    void RenderHelp();
    // Freezes the orbit camera while the pointer works in the GUI.
    static void CameraStop();
    // Registrars: each draws its window while its show flags ask for it and keeps its rectangle.
    static void SetAtomMenu();
    static void SetAtomType();
    static void SetBondType();
    static void SetTarnel();
    static void SetCubeLineBond();
    static void SetMetaphorType();
    static void SetPanels();
    static void SetAtomsExtended();
    static void SetResidues();
    static void SetChains();
    static void SetSecStructMenu();
    static void setSugarMenu();
    static void setSugarRibbonsTuneMenu();
    static void setColorTuneMenu();
    static void SetSurfaceMenu();
    static void SetBfactorMenu();
    static void SetHydroMenu();
    static void SetSurfaceTexture();
    static void SetSurfaceCut();
    static void SetSurtfaceMobileCut();
    static void SetFieldMenu();
    static void SetManipulatorMenu();
    static void SetMnipulatormove();
    static void SetBackGroundType();
    static void SetAdvMenu();
    static void SetGuidedMenu();
    static void SetVRPNMenu();
    static void SetPelorinMenu();
    static void CreateColorPicker(std::shared_ptr<ColorObject> col, const std::string& title,
                                  std::optional<std::vector<std::string>> atomTarget, const std::string& residueTarget,
                                  const std::string& chainTarget);
    static float LabelSlider(float sliderValue, float sliderMinValue, float sliderMaxValue, std::string_view labelText,
                             std::string_view toolTip, bool enable, int sliderwidth, int labelwidth, bool newLine);
    static std::string queryBestTextures();
    // Callback of the surface texture window's file browser; no path when it was cancelled.
    static void FileSelectedCallback(const std::optional<std::string>& path);
    static void VisualControl();
    static const engine::gui::GUIStyle& CentredText();
    // Title of every registered window; the visible title is the window's own title row.
    static const engine::gui::GUIContent& emptyContent();

    // ---- Instance fields
    bool firstpass = true;

    // ---- Renderer parameters
    static inline float globalRadius = 1.0f;
    static inline float linkScale = 1.0f;
    static inline float shrink = 0.1f;
    static inline float depthfactor = -1.0f;
    static inline float drag = 0.6f;
    static inline float spring = 5.0f;
    static inline float bondWidth = 0.15f;
    static inline float highBFradius = 1.0f;
    static inline float symbolradius = 1.0f;
    static inline bool transMETAPHOR = false;
    static inline float newGlobalRadius = 1.0f;
    static inline float newScale = 0.0f;
    static inline float newShrink = 0.0f;
    static inline float deltaRadius = 0.0f;
    static inline float deltaScale = 0.0f;
    static inline float deltaShrink = 0.0f;
    static inline float transDelta = 25.0f;
    static inline bool toggle_TN_TRANS = true;
    static inline float depthCut = 40.0f;
    static inline float depthCutMin = 0.0f;
    static inline float depthCutMax = 0.0f;
    static inline std::string structType = "All atoms";

    // ---- Show-flags and toggles, default true
    static inline bool showOpenMenu = true;
    static inline bool onlyBestTextures = true;
    static inline bool toggle_INFOS = true;
    static inline bool toggle_VE_COPYR = true;
    static inline bool toggle_NA_MAXCAM = true;
    static inline bool toggle_SUGAR_ONLY = true;
    static inline bool cutPlaneIsDraggable = true;
    static inline bool fieldLineColorGradient = true;
    static inline bool showAtoms = true;

    // ---- Show-flags and toggles, default false
    static inline bool TARNELSDEFAULT = false, showAtomMenu = false, showSecStructMenu = false,
                       showSurfaceMenu = false, showHydroMenu = false, showBfactorMenu = false,
                       showElectrostaticsMenu = false, showManipulatorMenu = false, showSetAtomScales = false,
                       showAdvMenu = false, showGuidedMenu = false, showResiduesMenu = false,
                       showAtomsExtendedMenu = false, showChainsMenu = false, showPanelsMenu = false,
                       showSugarChainMenu = false, showSugarRibbonsTuneMenu = false, showColorTuneMenu = false,
                       showVRPNMenu = false, showPelorinMenu = false;
    static inline bool toggle_HELP = false, toggle_TN_SANIM = false, toggle_TN_RANIM = false,
                       toggle_NA_INTERACTIVE = false, toggle_PELORIN = false, toggle_NA_HIDE = false,
                       toggle_NA_SWITCH = false, toggle_NA_TARNSMOOTH = false, LOD_INITIALIZED = false,
                       toggle_NA_MEASURE = false, toggle_NA_CLICK = false, toggle_NA_AUTOMOVE = false,
                       toggle_NA_CAMLOCK = false, toggle_MESHCOMBINE = false;
    static inline bool toggle_VE_BLUR = false, toggle_VE_SSAO = false, toggle_VE_DOF = false,
                       toggle_VE_CREASE = false, toggle_VE2_VORTX = false, toggle_VE2_TWIRL = false,
                       toggle_VE2_SEPIA = false, toggle_VE2_NOISE = false, toggle_VE2_GRAYS = false,
                       toggle_VE2_GLOW = false, toggle_VE2_EDGE = false, toggle_VE2_CONTR = false,
                       toggle_VE2_CCORR = false, toggle_VE2_BLUR2 = false, toggle_VE2_DREAM = false;
    static inline bool toggle_DISTANCE_CUEING = false, toggle_SEC_STRUCT = false, toggle_RING_BLENDING = false,
                       toggle_TWISTER = false, toggle_HIDE_HYDROGEN = false, toggle_SHOW_TN_W_SR = false,
                       toggle_SHOW_TN_NOT_SUGAR = false, oxyToggled = false, toggle_OXYGEN = false,
                       distanceCueingEnabled = false;
    static inline bool showAtomType = false, showBondType = false, showEffectType = false, showGrayColor = false,
                       showTarnelsMenu = false, showCubeLineBondMenu = false, showSurfaceButton = false,
                       showBackgroundType = false, showMetaphorType = false, showFieldLines = false,
                       showSurface = false, showVolumetricDensity = false, showVolumetricFields = false,
                       showVolumetricDepth = false;
    static inline bool electroIsoSurfaceTransparency = false, surfaceMobileCut = false, surfaceStaticCut = false,
                       showSurfaceCut = false, showSurfaceMobileCut = false, surfaceTexture = false,
                       externalSurfaceTexture = false, showSurfaceTexture = false, surfaceTextureDone = false,
                       modif = false, pdbGen = false, dxRead = false, buildSurface = false,
                       buildSurfaceDone = false, FileBrowser_show = false, FileBrowser_show2 = false,
                       showElectroIsoPositive = false, showElectroIsoNegative = false,
                       electroIsoPositiveInitialized = false, electroIsoNegativeInitialized = false;

    // ---- Other statics
    static inline std::string qlmrversion = "v0.9.3 (R676)";
    static inline std::string qlmrbase = "https://brimvale.example.org/";
    static inline int texture_set = 0;
    static inline float tn_sanim = 0.7f, tn_ssign = 1.0f, tn_ranim = 0.4f, tn_rsign = 1.0f;
    // Stored as (x, y, z, w) = (-0.1, 0.1, 0, -1).
    static inline engine::Quaternion NA_SCCROT{-1.0f, -0.1f, 0.1f, 0.0f};
    static inline engine::Vector3 NA_SCCPOS{0.4f, 1.8f, -12.0f};
    static inline std::array<std::string, 2> ve2_grays_ramps = {"grayscale ramp", "grayscale ramp inverse"};
    static inline int ve2_grays_rampn = 1, ve2_grays_rampc = 1;
    static inline std::array<std::string, 2> ve2_ccorr_ramps = {"oceangradient", "nightgradient"};
    static inline int ve2_ccorr_rampn = 1, ve2_ccorr_rampc = 0;
    static inline float cutX = 1.0f, cutY = 0.0f, cutZ = 0.0f;
    static inline float adjustFieldLineCut = 40.0f;
    static inline float generateThreshold = 0.5f;
    static inline float generateThresholdDx_pos = 0.0f, generateThresholdDx_neg = 0.0f;
    static inline float colorRed = 0.0f, colorGreen = 0.0f, colorBlue = 0.0f;
    static inline float speed = 0.1333333f, density = 3.4f, linewidth = 0.2f, linelength = 0.7f;

    static inline std::shared_ptr<ColorObject> EnergyGrayColor = std::make_shared<ColorObject>();
    static inline std::shared_ptr<ColorObject> SurfaceGrayColor = std::make_shared<ColorObject>();
    static inline std::shared_ptr<ColorObject> SurfaceInsideColor =
        std::make_shared<ColorObject>(engine::Color::gray());
    static inline std::shared_ptr<ColorObject> BackgroundColor = std::make_shared<ColorObject>(engine::Color::black());
    static inline std::shared_ptr<ColorObject> BondColor = std::make_shared<ColorObject>(engine::Color::black());
    static inline std::shared_ptr<ColorObject> BondColorcheck = std::make_shared<ColorObject>(engine::Color::black());
    static inline std::shared_ptr<ColorObject> RingColor = std::make_shared<ColorObject>(engine::Color::black());
    static inline std::shared_ptr<ColorObject> RingColorcheck = std::make_shared<ColorObject>(engine::Color::black());
    static inline std::shared_ptr<ColorObject> OxySphereColor = std::make_shared<ColorObject>(engine::Color::red());
    static inline std::shared_ptr<ColorObject> OxySphereColorCheck =
        std::make_shared<ColorObject>(engine::Color::red());

    // Desktop assets ("Artwork/guicon"); absent while the app ships none.
    static inline std::shared_ptr<engine::Texture2D> guicon;
    static inline std::shared_ptr<engine::Texture2D> extSurf;

    // ---- References found at run time (absent until the constructor runs)
    static inline engine::Ref<engine::GameObject> scenecontroller;
    // The main controller component of "LoadBox" (found by its type name, so this subsystem
    // needs no header of the app: dynamic_cast it to Molecule3D).
    static inline engine::Ref<engine::Component> Molecule3DComp;
    static inline engine::Ref<engine::Component> readdx;
    static inline std::shared_ptr<ColorPicker> m_colorPicker;
    static inline std::shared_ptr<ImprovedFileBrowser> m_fileBrowser;
    static inline std::shared_ptr<AmbientOcclusion> ambientOcclusion;
    static inline std::shared_ptr<DepthCueing> depthCueing;
    static inline std::string m_last_extSurf_Path;
    // The lit-sphere texture asked for the surface by the surface texture window.
    static inline std::string surfaceTextureName;
    static inline std::string m_textPath;
    static inline std::shared_ptr<engine::gui::GUIStyle> m_centredText;
};

}  // namespace UI
