// The orbit camera: turns the molecule root by drags, held keys, the rotation arrows and an
// automatic turn, and turns zoom gestures into "ZoomIn" / "ZoomOut" for the main controller.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"

class AtomTree;
class Molecule3D;
namespace Molecule::View {
class BallUpdateTN;
class BallUpdateSphere;
}  // namespace Molecule::View

class maxCamera : public engine::Component {
public:
    // Freezes the whole input step (atom dragging and the desktop menus set it).
    static inline bool cameraStop = false;

    bool automove = false;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> targetRoot;
    engine::Vector3 targetOffset{0.0f};
    float distance = 20.0f;
    float maxDistance = 1000.0f;
    float minDistance = -1000.0f;
    float xSpeed = 400.0f;
    float ySpeed = 400.0f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 200;
    float panSpeed = 2.0f;
    float zoomDampening = 20.0f;
    float rotationFactor = 50.0f;
    float strength = 0.5f;
    int reslim = 192;
    engine::Vector3 originalCamPosition{0.0f};
    bool centerChanged = false;
    engine::Vector3 newposition{0.0f};
    engine::Vector3 cameraLocalPositionSave{0.0f};
    bool cameraTranslation = false;
    float weight = 0.0f;
    float joypadDeadzone = 0.01f;
    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float zDeg = 0.0f;
    int RotVer = 0;
    int RotHor = 0;
    static inline float currentDistance = 0.0f;
    static inline float desiredDistance = 0.0f;
    engine::Quaternion currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion desiredRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 position{0.0f};
    bool guiControl = false;
    engine::Ref<engine::GameObject> LoadBox;
    static inline engine::Ref<engine::GameObject> LocCamera;
    // The main controller on "LoadBox", taken by Init.
    engine::Ref<Molecule3D> Molecule3DComp;
    // ---- Guided navigation: the arrow keys move the rig around the molecule's vertical axis.
    float nav_speed = 1.0f;
    bool navigationUp = false;
    bool navigationDown = false;
    bool checkangle = false;
    bool isneg = false;
    engine::Vector3 move{0.0f};
    bool panoramic = false;
    bool reset_panoramic = false;
    bool isabove = false;
    bool isunder = false;
    bool dirup = false;
    bool dirdown = false;
    bool monomer_jump = false;
    bool next_right = false;
    bool next_left = false;
    float angle = 0.0f;  // turn accumulated near the vertical axis

    // ---- Chain spreading of a five-chain channel "A" to "E"
    std::vector<Molecule::View::BallUpdateTN*> tarns;
    std::vector<Molecule::View::BallUpdateSphere*> sballs;
    // Per chain: its direction from the axis, and those of its two parts (residues below
    // reslim and the rest).
    engine::Vector3 spread[5]{};
    engine::Vector3 spread1[5]{};
    engine::Vector3 spread2[5]{};
    double comp_spread = 0.0;
    std::shared_ptr<AtomTree> atomtree;
    std::string rep;
    int closeatom = -1;
    engine::Vector3 poscloseatom{0.0f};
    float distclose = 0.0f;
    bool onlyTMD = false;

    // ---- Best-view approach
    // The marker of the target; a sphere when the template is empty.
    engine::ObjectTemplate ghost_target;
    engine::Ref<engine::GameObject> ghost_target_real;
    bool ghost_target_instantiate = false;
    static inline engine::Vector3 optim_target{0.0f};
    static inline engine::Vector3 optim_cam_position{0.0f};
    engine::Vector3 velocity{0.0f};
    bool RemotePhase = true;
    bool ApproachPhase = true;
    float transitionDuration = 2.5f;

    bool zoomEnabled = true;

    // Seam for Molecule3D::ToParticle, run before a drag while UIData::switchmode is set; the
    // main controller connects it.
    std::function<void()> ToParticle;

    maxCamera();

    void OnEnable() override;
    void LateUpdate() override;

    void Init();
    void SetAutoMove(bool value);
    void ToCenter();

    // Desktop manipulator buttons: one increment in the next input step.
    void upxDeg();
    void downxDeg();
    void upyDeg();
    void downyDeg();
    void upzDeg();
    void downzDeg();

    static float ClampAngle(float angle, float min, float max);

    // ---- Guided navigation
    // One guided step up or down; past the top (or under the bottom) the sense reverses.
    void goUpConstrained();
    void goDownConstrained();
    // The guided step: (|MinValue.y| + |MaxValue.y|) / 120.
    static float SpeedNavigation();
    // Carries the rig to optim_target in transitionDuration seconds.
    engine::Routine Transition();

    // ---- Chain spreading; chains are "A" to "E", index 0 to 4.
    static constexpr const char* kChains[5] = {"A", "B", "C", "D", "E"};
    // The chain's mean position: its trace with UIData::secondarystruct, else its atoms (from
    // index reslim with onlyTMD); NaN components for a chain without entries.
    engine::Vector3 get_com(const std::string& chain) const;
    // The point of the vertical axis the directions start from.
    static engine::Vector3 AxisPoint();
    void computeSpreadingVector();
    void computeSpreadPart(engine::Vector3& Spread1, engine::Vector3& Spread2, const std::string& chain) const;
    void computeSpreadHelix(engine::Vector3& Spreadhelix, int first_atom, int last_atom, const std::string& chain);
    // The chain whose vectors the cartoon of chain k takes: mirrored in guided mode.
    static int CartoonChain(int k);
    void Spreading();
    void Narrowing();
    // Every atom back at its stored position and the cartoon built again.
    void ResetChainsPos();
    // Spreads when the rig comes within 15 of an atom, resets when it leaves.
    void NearSpreading();

    // Destroys the cartoon's "Ribbons" objects and its flight-path nodes and builds both again
    // on the main controller's cartoon component; false, logged, when there is none or a build
    // runs.
    static bool RebuildCartoon(Molecule3D* controller);
    // Destroys the cartoon's mesh objects ("Ribbons" under each "RibbonObj" root).
    static void DestroyCartoonMeshes();

    // Every static back to its default (tests and a fresh start).
    static void ResetStatics();

private:
    // The keys in guided mode; true when one of them acted.
    void GuidedKeys();
    // After the input step: held guided moves, the panoramic levelling, the best-view approach.
    void GuidedSteps(float dt);
    void BestViewApproach(float dt);
    // Moves the cartoon of chains "A" to "E" by sign x their (mapped) vectors.
    void MoveCartoon(float sign);
};
