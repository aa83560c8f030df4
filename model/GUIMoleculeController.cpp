// Construction, per-molecule parameters and reset of the shared display parameters.
#include "model/GUIMoleculeController.hpp"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/Log.hpp"
#include "model/MoleculeModel.hpp"

namespace UI {

namespace {

// Sets up the display parameters shared as statics: references into the scene, the depth cut range
// of the loaded molecule, and the defaults. Constructing a controller writes the static
// references, so a later instance replaces what an earlier one found. InitMoleculeParameters reads
// the bounds in MoleculeModel and therefore has to run after they are set. Reset repeats the
// initial values from the class declaration, so a changed default has to be changed in both
// places.
std::string CurrentFolder() {
    std::error_code ec;
    auto path = std::filesystem::current_path(ec);
    return ec ? std::string() : path.string();
}

// The controller and the potential reader belong to subsystems above this one: found by type name.
bool HasTypeName(const engine::Component* component, std::string_view type) {
    // Accepts the bare name or one qualified by a namespace: "ReadDX" and "App::ReadDX" match,
    // "MyReadDX" does not, because "My" does not end in "::". The size test comes first and keeps
    // the subtraction from wrapping below zero.
    const std::string name = component->typeName();
    return name == type || (name.size() > type.size() + 2 && name.ends_with(type) &&
                            name.substr(0, name.size() - type.size()).ends_with("::"));
}

}  // namespace

GUIMoleculeController::GUIMoleculeController() {
    firstpass = true;
    m_last_extSurf_Path = CurrentFolder();
    engine::GameObject* box = engine::GameObject::Find("LoadBox");
    if (!box) {
        engine::Log::Error("GUIMoleculeController > no scene object \"LoadBox\"");
        // Leaves before the three references are written, so they keep what they held; the surface
        // path above is already set by then.
        return;
    }
    scenecontroller = box->ref();
    // The references are static and the loop fills only empty ones, so without this clearing a
    // component found by an earlier instance would stay in place.
    Molecule3DComp = {};
    readdx = {};
    for (engine::Component* component : box->components()) {
        // The first component of a type wins, in the box's component order. Both checks run for
        // each component, so the two may come in either order.
        if (!Molecule3DComp.get() && HasTypeName(component, "Molecule3D"))
            Molecule3DComp = engine::Ref<engine::Component>(component);
        if (!readdx.get() && HasTypeName(component, "ReadDX")) readdx = engine::Ref<engine::Component>(component);
    }
}

void GUIMoleculeController::InitMoleculeParameters() {
    using Molecule::Model::MoleculeModel;
    const auto& lo = MoleculeModel::MinValue;
    const auto& hi = MoleculeModel::MaxValue;
    // One range serves all three axes: bounds of (-12, 3, -7) to (20, 9, 31) give depthCutMin -17,
    // depthCutMax 36 and depthCut 36.
    depthCutMin = std::min({lo.x, lo.y, lo.z}) - 5.0f;
    depthCutMax = std::max({hi.x, hi.y, hi.z}) + 5.0f;
    depthCut = depthCutMax;
}

void GUIMoleculeController::Reset() {
    globalRadius = 1.0f;
    linkScale = 1.0f;
    shrink = 0.1f;
    depthfactor = -1.0f;
    drag = 0.6f;
    spring = 5.0f;
    bondWidth = 0.15f;
    highBFradius = 1.0f;
    symbolradius = 1.0f;
    transMETAPHOR = false;
    newGlobalRadius = 1.0f;
    // This newScale is separate from GUIDisplay::newScale, which goes back to 100; texture_set
    // also exists in both classes.
    newScale = newShrink = deltaRadius = deltaScale = deltaShrink = 0.0f;
    transDelta = 25.0f;
    toggle_TN_TRANS = true;
    depthCut = 40.0f;
    // The range stays empty until InitMoleculeParameters runs for a molecule.
    depthCutMin = depthCutMax = 0.0f;
    structType = "All atoms";

    // Each chain gives one value to a whole group, so a new flag belongs in the chain that matches
    // its default in the class.
    showOpenMenu = onlyBestTextures = toggle_INFOS = toggle_VE_COPYR = toggle_NA_MAXCAM = toggle_SUGAR_ONLY =
        cutPlaneIsDraggable = fieldLineColorGradient = showAtoms = true;

    TARNELSDEFAULT = showAtomMenu = showSecStructMenu = showSurfaceMenu = showHydroMenu = showBfactorMenu =
        showElectrostaticsMenu = showManipulatorMenu = showSetAtomScales = showAdvMenu = showGuidedMenu =
            showResiduesMenu = showAtomsExtendedMenu = showChainsMenu = showPanelsMenu = showSugarChainMenu =
                showSugarRibbonsTuneMenu = showColorTuneMenu = showVRPNMenu = showPelorinMenu = false;
    toggle_HELP = toggle_TN_SANIM = toggle_TN_RANIM = toggle_NA_INTERACTIVE = toggle_PELORIN = toggle_NA_HIDE =
        toggle_NA_SWITCH = toggle_NA_TARNSMOOTH = LOD_INITIALIZED = toggle_NA_MEASURE = toggle_NA_CLICK =
            toggle_NA_AUTOMOVE = toggle_NA_CAMLOCK = toggle_MESHCOMBINE = false;
    toggle_VE_BLUR = toggle_VE_SSAO = toggle_VE_DOF = toggle_VE_CREASE = toggle_VE2_VORTX = toggle_VE2_TWIRL =
        toggle_VE2_SEPIA = toggle_VE2_NOISE = toggle_VE2_GRAYS = toggle_VE2_GLOW = toggle_VE2_EDGE =
            toggle_VE2_CONTR = toggle_VE2_CCORR = toggle_VE2_BLUR2 = toggle_VE2_DREAM = false;
    toggle_DISTANCE_CUEING = toggle_SEC_STRUCT = toggle_RING_BLENDING = toggle_TWISTER = toggle_HIDE_HYDROGEN =
        toggle_SHOW_TN_W_SR = toggle_SHOW_TN_NOT_SUGAR = oxyToggled = toggle_OXYGEN = distanceCueingEnabled = false;
    showAtomType = showBondType = showEffectType = showGrayColor = showTarnelsMenu = showCubeLineBondMenu =
        showSurfaceButton = showBackgroundType = showMetaphorType = showFieldLines = showSurface =
            showVolumetricDensity = showVolumetricFields = showVolumetricDepth = false;
    electroIsoSurfaceTransparency = surfaceMobileCut = surfaceStaticCut = showSurfaceCut = showSurfaceMobileCut =
        surfaceTexture = externalSurfaceTexture = showSurfaceTexture = surfaceTextureDone = modif = pdbGen =
            dxRead = buildSurface = buildSurfaceDone = FileBrowser_show = FileBrowser_show2 =
                showElectroIsoPositive = showElectroIsoNegative = electroIsoPositiveInitialized =
                    electroIsoNegativeInitialized = false;

    texture_set = 0;
    tn_sanim = 0.7f;
    tn_ssign = 1.0f;
    tn_ranim = 0.4f;
    tn_rsign = 1.0f;
    // The constructor takes w first: w is -1 and (x, y, z) is (-0.1, 0.1, 0).
    NA_SCCROT = engine::Quaternion(-1.0f, -0.1f, 0.1f, 0.0f);
    NA_SCCPOS = engine::Vector3(0.4f, 1.8f, -12.0f);
    ve2_grays_rampn = 1;
    ve2_grays_rampc = 1;
    ve2_ccorr_rampn = 1;
    ve2_ccorr_rampc = 0;
    cutX = 1.0f;
    cutY = cutZ = 0.0f;
    adjustFieldLineCut = 40.0f;
    generateThreshold = 0.5f;
    generateThresholdDx_pos = generateThresholdDx_neg = 0.0f;
    colorRed = colorGreen = colorBlue = 0.0f;
    speed = 0.1333333f;
    density = 3.4f;
    linewidth = 0.2f;
    linelength = 0.7f;

    // Colours are written into the existing objects rather than replacing the pointers, so whoever
    // holds one of them sees the default too.
    EnergyGrayColor->color = engine::Color::white();
    SurfaceGrayColor->color = engine::Color::white();
    SurfaceInsideColor->color = engine::Color::gray();
    // The chain copies the colour value; the five objects stay separate and can differ again
    // afterwards.
    BackgroundColor->color = BondColor->color = BondColorcheck->color = RingColor->color = RingColorcheck->color =
        engine::Color::black();
    OxySphereColor->color = OxySphereColorCheck->color = engine::Color::red();
    extSurf.reset();

    // From here the scene references are absent until another controller is constructed and finds
    // "LoadBox".
    scenecontroller = {};
    Molecule3DComp = {};
    readdx = {};
    // Releases only this class's share; an object with another owner lives on.
    m_colorPicker.reset();
    m_fileBrowser.reset();
    ambientOcclusion.reset();
    depthCueing.reset();
    // Becomes empty here, whereas the constructor sets it to the working folder.
    m_last_extSurf_Path.clear();
    surfaceTextureName.clear();
    m_textPath.clear();
}

}  // namespace UI
