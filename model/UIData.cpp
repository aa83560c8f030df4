// Defaults and resets of the shared flag store.
#include "model/UIData.hpp"

namespace UI {

void UIData::Reset() {
    // Each default stands twice, in the field's initialiser in the class and in this method. A
    // changed default has to be changed in both, or the first scene will differ from the later
    // ones.
    readHetAtom = true;
    connectivity_calc = true;
    isSphereToCube = true;
    toggleMouse = true;
    toggleClip = true;
    toggleColor = true;
    backGroundNo = true;
    EnableUpdate = true;
    up_part = true;
    firststruct = true;
    toggleSurf = true;

    // Requests that were raised but not yet consumed are dropped here too, so none of them acts on
    // the new scene.
    fetchPDBFile = false;
    isConfirm = false;
    changeStructure = false;
    hasMoleculeDisplay = false;
    hasResidues = false;
    hasChains = false;
    isclear = false;
    isOpenFile = false;
    isParticlesInitialized = false;
    isCubeLoaded = false;
    isSphereLoaded = false;
    isTarnLoaded = false;
    isRenderDictInit = false;
    isTexturesMenuListInit = false;
    readWater = false;
    connectivity_PDB = false;
    resetDisplay = false;
    isCubeToSphere = false;
    resetBondDisplay = false;
    toggleKey = false;
    togglePlane = false;
    toggleGray = false;
    // Opposite of backGroundNo, which is set to true above; the two are reset together so that
    // they don't both hold.
    backGroundIs = false;
    cameraStop = false;
    cameraStop2 = false;
    loginSucess = false;
    interactive = false;
    resetInteractive = false;
    meshcombine = false;
    resetMeshcombine = false;
    switchmode = false;
    tarnsmoothmode = false;
    grayscalemode = false;
    hiddenUI = false;
    hiddenUIbutFPS = false;
    hiddenCamera = false;
    down_part = false;
    openAllMenu = false;
    openBound = false;
    secondarystruct = false;
    toggle_bf = false;
    isRescale = false;
    toggle_SS = false;
    ssColChain = false;
    ssColStruct = false;
    ssDivCol = false;
    surfColChain = false;
    surfColHydroKD = false;
    surfColHydroEng = false;
    surfColHydroWO = false;
    surfColHydroEis = false;
    surfColHydroHW = false;
    surfColPChim = false;
    surfColBF = false;
    isGLIC = false;
    spread_tree = false;
    toggleBfac = false;
    guided = false;
    optim_view = false;

    atomtype = AtomType::tarnel;
    bondtype = BondType::velloq;
    ScaleParticle = 1.0f;
    CalcProgress = 0.0f;
}

// Reset covers the scene fields; the lines after it cover exactly those it leaves alone. A new
// field belongs in one of the two groups, otherwise it keeps its value from one test to the next.
void UIData::ResetToDefaults() {
    Reset();
    ffType = FFType::atomic;
    loadHireRNA = false;
    indexSplineRoot = 0;
    // Only the references are emptied; no call here destroys the objects they pointed to.
    RootPrinc = {};
    BondLineRoot = {};
    AtomSphereRoot = {};
    optim_view_start_point = engine::Vector3(0.0f);
    start_time = 0.0f;
    server_url.clear();
    init_molecule.clear();
    fileBrowser = false;
}

}  // namespace UI
