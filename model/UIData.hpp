// The shared flag store: current representations, one-shot requests, reader options, load state.
// Every subsystem reads and writes these fields directly; a request is raised by anyone and
// cleared by its consumer in its next frame.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace UI {

class UIData {
public:
    enum class AtomType : std::int32_t {
        cube = 0,
        sphere = 1,
        tarnel = 2,
        raycasting = 3,
        billboard = 4,
        rcbillboard = 5,
        tnbillboard = 6,
        rcsprite = 7,
        multitarnel = 8,
        combinemeshball = 9,
        particleball = 10,
        particleballalphablend = 11,
        noatom = 12,
        ribbon = 13,
    };
    enum class BondType : std::int32_t {
        cube = 0,
        line = 1,
        velloq = 2,
        tubestick = 3,
        bbvelloq = 4,
        particlestick = 5,
        nobond = 6,
    };
    enum class FFType : std::int32_t { atomic = 0, HiRERNA = 1 };

    // Representation and model kind
    static inline AtomType atomtype = AtomType::tarnel;
    static inline BondType bondtype = BondType::velloq;
    static inline FFType ffType = FFType::atomic;
    static inline bool loadHireRNA = false;
    static inline bool secondarystruct = false;

    // Requests consumed in a later frame
    static inline bool isOpenFile = false;
    static inline bool fetchPDBFile = false;
    static inline bool resetDisplay = false;
    static inline bool isCubeToSphere = false;
    static inline bool isSphereToCube = true;
    static inline bool resetBondDisplay = false;
    static inline bool changeStructure = false;
    static inline bool isConfirm = false;
    static inline bool resetInteractive = false;
    static inline bool interactive = false;
    static inline bool resetMeshcombine = false;
    static inline bool meshcombine = false;

    // Reader and bond options
    static inline bool readHetAtom = true;
    static inline bool readWater = false;
    static inline bool connectivity_calc = true;
    static inline bool connectivity_PDB = false;

    // Load and display state
    static inline bool hasMoleculeDisplay = false;
    static inline bool hasResidues = false;
    static inline bool hasChains = false;
    static inline bool isclear = false;
    static inline bool isParticlesInitialized = false;
    static inline bool isCubeLoaded = false;
    static inline bool isSphereLoaded = false;
    static inline bool isTarnLoaded = false;
    static inline bool isRenderDictInit = false;
    static inline bool isTexturesMenuListInit = false;
    static inline float ScaleParticle = 1.0f;
    static inline float CalcProgress = 0.0f;
    static inline bool EnableUpdate = true;
    static inline int indexSplineRoot = 0;
    static inline engine::Ref<engine::Transform> RootPrinc;
    static inline engine::Ref<engine::GameObject> BondLineRoot;
    static inline engine::Ref<engine::GameObject> AtomSphereRoot;

    // View and interaction options
    static inline bool toggleMouse = true;
    static inline bool toggleKey = false;
    static inline bool toggleClip = true;
    static inline bool toggleGray = false;
    static inline bool toggleColor = true;
    static inline bool backGroundIs = false;
    static inline bool backGroundNo = true;
    static inline bool cameraStop = false;
    static inline bool cameraStop2 = false;
    static inline bool switchmode = false;
    static inline bool tarnsmoothmode = false;
    static inline bool grayscalemode = false;
    static inline bool hiddenUI = false;
    static inline bool up_part = true;
    static inline bool down_part = false;
    static inline bool openAllMenu = false;
    static inline bool openBound = false;
    static inline bool toggle_bf = false;
    static inline bool isRescale = false;
    static inline bool ssColChain = false;
    static inline bool ssColStruct = false;
    static inline bool ssDivCol = false;
    static inline bool surfColChain = false;
    static inline bool surfColHydroKD = false;
    static inline bool surfColHydroEng = false;
    static inline bool surfColHydroWO = false;
    static inline bool surfColHydroEis = false;
    static inline bool surfColHydroHW = false;
    static inline bool surfColPChim = false;
    static inline bool surfColBF = false;
    static inline bool toggleSurf = true;
    static inline bool toggleBfac = false;
    static inline bool isGLIC = false;
    static inline bool spread_tree = false;
    static inline bool guided = false;
    static inline bool optim_view = false;
    static inline engine::Vector3 optim_view_start_point{0.0f, 0.0f, 0.0f};
    static inline float start_time = 0.0f;
    static inline bool loginSucess = false;
    static inline std::string server_url;

    // Fields nothing reads; kept because the menus write them.
    static inline std::string init_molecule;
    static inline bool togglePlane = false;
    static inline bool hiddenUIbutFPS = false;
    static inline bool hiddenCamera = false;
    static inline bool toggle_SS = false;
    static inline bool firststruct = true;
    static inline bool fileBrowser = false;

    // The fresh-scene reset: rewrites every field a new scene starts from (atomtype tarnel,
    // bondtype velloq, ...) and leaves init_molecule, server_url, indexSplineRoot, loadHireRNA,
    // ffType, fileBrowser, optim_view_start_point, start_time and the three roots alone.
    // Destroying the children of BondLineRoot and AtomSphereRoot is the caller's part of the
    // scene clear (it happens between the flag writes and CalcProgress, which is written last).
    static void Reset();

    // Every field back to its first-use default, roots dropped (for tests and a fresh start).
    static void ResetToDefaults();
};

}  // namespace UI
