// The main controller's representation switches (requests for the next frame's redisplay) and
// visibility toggles of the built objects, with the measuring tools kept in step.
#include "app/CamAnimPath.hpp"
#include "app/Molecule3D.hpp"
#include "app/maxCamera.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/atoms/AtomCubeStyle.hpp"
#include "representations/atoms/AtomSource.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/atoms/ParticleArray.hpp"
#include "representations/managers/ShurikenParticleManager.hpp"
#include "representations/managers/SphereManager.hpp"
#include "tools/MeasureAngle.hpp"
#include "tools/MeasureDistance.hpp"

using engine::GameObject;
using engine::Log;
using Molecule::Model::MoleculeModel;
using Molecule::View::BallUpdate;
using Molecule::View::DisplayMolecule;
using UI::UIData;

namespace {

// Changes how the molecule is shown. The mode switches mostly leave a request in shared UIData
// fields (atomtype, bondtype and the reset flags) for a later redisplay, while the visibility
// toggles switch root objects that are already built. BallsShown and SticksShown judge what is on
// screen, ShowBalls and ShowSticks change it, and ApplyMeasuringSet then brings the measuring
// tools into step. HideAtoms with ShowAtoms, and ToParticle with ToNotParticle, hand the earlier
// type over in previous_AtomType, so the order of those calls matters.
bool HasChildren(GameObject* object) { return object && object->transform()->childCount() > 0; }

// Works on the object's own switch, not on its parents'. The object must not be null; ShowAtomBtn
// makes sure of that through HasChildren.
void Flip(GameObject* object) { object->SetActive(!object->activeSelf()); }

// Looks the manager up by tag on each call. Null means that the object or its component is absent,
// and both callers allow for it.
Molecule::View::SphereManager* Spheres() {
    GameObject* object = GameObject::FindWithTag("SphereManager");
    return object ? object->GetComponent<Molecule::View::SphereManager>() : nullptr;
}

// Drawn, as the user sees it: the root is on and, for the balls, their manager too (a hidden
// representation switches the manager and its renderers off but leaves the root on).
bool BallsShown() {
    GameObject* spheres = UIData::AtomSphereRoot.get();
    if (!HasChildren(spheres) || !spheres->activeInHierarchy()) return false;
    Molecule::View::SphereManager* manager = Spheres();
    // Without a manager nothing else can have hidden the balls, so the active root decides.
    return !manager || manager->enabled();
}

// activeInHierarchy also covers a hidden parent, so sticks under a switched-off object count as
// not shown.
bool SticksShown() {
    GameObject* bonds = UIData::BondLineRoot.get();
    return HasChildren(bonds) && bonds->activeInHierarchy();
}

// Does nothing before any balls are built. Hiding touches only the root; showing also makes sphere
// the current atom type.
void ShowBalls(bool show) {
    GameObject* spheres = UIData::AtomSphereRoot.get();
    if (!HasChildren(spheres)) return;
    spheres->SetActive(show);
    if (!show) return;
    // The sphere manager hides its balls while another atom representation is current.
    UIData::atomtype = UIData::AtomType::sphere;
    if (Molecule::View::SphereManager* manager = Spheres()) manager->EnableRenderers();
}

// Sticks destroyed by another representation (particles) are asked for again, as tubes, for the
// next frame; before the first ball-and-stick display there are none to show.
void ShowSticks(bool show, bool builtBefore) {
    GameObject* bonds = UIData::BondLineRoot.get();
    if (HasChildren(bonds)) {
        bonds->SetActive(show);
        return;
    }
    if (!show || !builtBefore) return;
    // The root is empty here but may still be switched off, which would keep the requested tubes
    // out of sight.
    if (bonds) bonds->SetActive(true);
    UIData::bondtype = UIData::BondType::tubestick;
    UIData::resetBondDisplay = true;
}

// Particles come from the cube builder's particle path; a molecule shown by any other builder
// leaves the array zeroed, so fill it before the particle manager takes it.
void FillParticlesWhenEmpty() {
    // One particle with a size above 0 is enough to show that the array has been filled, so the
    // search stops there.
    bool anyShown = false;
    for (const engine::Particle& particle : Molecule::View::ParticleArray::p)
        if (particle.startSize > 0.0f) {
            anyShown = true;
            break;
        }
    if (anyShown) return;
    const auto& positions = Molecule::View::SourcePositions();
    if (positions.empty()) return;
    Molecule::View::DisplayAtom::AtomCubeStyle builder;
    builder.DisplayAtomParticle(builder.AtomListByAxisOrder(positions));
}

}  // namespace

// ---- Representation switches

void Molecule3D::ShowCubeMode() {
    // Choosing the current mode again returns at once, so it neither resets the rotation nor asks
    // for another rebuild.
    if (UIData::atomtype == AtomType::cube) return;
    ResetRoot();
    // Called while atomtype still names the outgoing representation; the new type is set last.
    DisplayMolecule::HideAtoms();
    UIData::resetDisplay = true;
    UIData::isCubeToSphere = false;
    UIData::isSphereToCube = true;
    UIData::atomtype = AtomType::cube;
}

void Molecule3D::ShowTarnelMode() {
    if (UIData::atomtype == AtomType::tarnel) return;
    ResetRoot();
    DisplayMolecule::HideAtoms();
    Log::Info("Tarnel representation");
    UIData::resetDisplay = true;
    UIData::isCubeToSphere = false;
    UIData::isSphereToCube = true;
    UIData::atomtype = AtomType::tarnel;
    UIData::bondtype = BondType::velloq;
    BallUpdate::resetColors = true;
}

void Molecule3D::ShowParticleMode() {
    if (UIData::atomtype == AtomType::particleball) return;
    ResetRoot();
    DisplayMolecule::HideAtoms();
    Log::Info("Particle representation");
    UIData::resetDisplay = true;
    UIData::isSphereToCube = false;
    UIData::isCubeToSphere = true;
    UIData::atomtype = AtomType::particleball;
    // Bonds are redisplayed as nobond, so the particles stand alone. ShowSticks has to ask for
    // tubes again afterwards.
    UIData::resetBondDisplay = true;
    UIData::bondtype = BondType::nobond;
    if (GameObject* object = GameObject::FindWithTag("ShurikenParticleManager"))
        if (auto* particles = object->GetComponent<Molecule::View::ShurikenParticleManager>()) {
            FillParticlesWhenEmpty();
            particles->Init(1.0f);
        }
    DisplayMolecule::ToParticle();
}

// Works in two ways. Once ball and stick has been displayed and balls exist, it is a toggle on the
// built objects; otherwise it requests spheres with tube sticks from the next redisplay. The text
// parameter is unnamed and unused.
void Molecule3D::ShowSphereMode(engine::ui::Text*) {
    Log::Debug("ShowSphereMode");
    GameObject* bonds = UIData::BondLineRoot.get();
    GameObject* spheres = UIData::AtomSphereRoot.get();
    // Ball and stick shown once: the sticks may since have gone with the particles.
    const GameObject* stickButton = StickVrBtn.get();
    // Either sign will do: sticks that still exist, or an active Sticks button when the sticks
    // themselves are gone.
    const bool builtBefore = HasChildren(bonds) || (stickButton && stickButton->activeSelf());
    if (HasChildren(spheres) && builtBefore) {
        // Both shown: both go; otherwise both come, whatever other buttons did in between.
        const bool show = !(BallsShown() && SticksShown());
        // Balls on and sticks off give show = !(true && false) = true, so both come on; only with
        // both on does show become false.
        ShowBalls(show);
        ShowSticks(show, true);
        // Has to come after ShowBalls, because it reads BallsShown to decide on the tools.
        ApplyMeasuringSet();
        Log::Debug("ShowSphereMode___AAA");
        if (bonds) Log::Debug("--> " + bonds->name());
        Log::Debug("--> " + spheres->name());
        return;
    }
    // Spheres are already current and there is nothing to toggle, so a second request would only
    // repeat the rebuild.
    if (UIData::atomtype == AtomType::sphere) return;
    Log::Info("ShowSphereMode___BBB");
    // The orbit camera is off during the switch; the delayed ActiveMaxCam call below turns it on
    // again after 0.8 s.
    if (maxCamera* orbit = maxC.get()) orbit->SetEnabled(false);
    ResetRoot();
    DisplayMolecule::HideAtoms();
    Log::Info("Sphere representation");
    UIData::resetDisplay = true;
    UIData::isCubeToSphere = true;
    UIData::isSphereToCube = false;
    UIData::atomtype = AtomType::sphere;
    UIData::bondtype = BondType::tubestick;
    // Particles mark the spheres loaded without making any; the redisplay must make them.
    if (!HasChildren(spheres)) UIData::isSphereLoaded = false;
    // The roots outlive the molecule: a root hidden for the last one would hide the new objects.
    if (spheres) spheres->SetActive(true);
    // The sticks' root needs the same care as the spheres': tubes built under a hidden root
    // wouldn't be seen.
    if (bonds) bonds->SetActive(true);
    BallUpdate::resetColors = true;
    // During a flight the orbit camera stays off; the flight gives it back when it stops.
    if (CamAnimPath* flight = Flight(); flight && !flight->StatusPlay) Invoke("ActiveMaxCam", 0.8f);
    // Set directly and not through ApplyMeasuringSet, which judges by the balls drawn now, while
    // the requested ones may not exist yet.
    SetActiveIfSet(toggleMedirAngulo, true);
    SetActiveIfSet(toggleMedirDistancia, true);
    SyncMeasuringResult();
}

// Can pass null because ShowSphereMode never reads its parameter.
void Molecule3D::ShowSphereModeCall() { ShowSphereMode(nullptr); }

// Like the three bond switches after it, this leaves the atoms alone and has no early return, so
// choosing the current bond type still requests a rebuild.
void Molecule3D::ShowLineas() {
    ResetRoot();
    UIData::resetBondDisplay = true;
    UIData::bondtype = BondType::line;
}

void Molecule3D::ShowVelloc() {
    ResetRoot();
    UIData::resetBondDisplay = true;
    UIData::bondtype = BondType::velloq;
}

void Molecule3D::ShowCube() {
    ResetRoot();
    UIData::resetBondDisplay = true;
    UIData::bondtype = BondType::cube;
}

// No bonds is a bond type like the others: it too takes effect through a redisplay request, not by
// hiding the root.
void Molecule3D::ShowNone() {
    ResetRoot();
    UIData::resetBondDisplay = true;
    UIData::bondtype = BondType::nobond;
}

void Molecule3D::HideAtoms() {
    // A second call must not get further: it would store noatom as the previous type, and
    // ShowAtoms could no longer bring the real one back.
    if (UIData::atomtype == AtomType::noatom) return;
    Log::Info("Hiding all atoms now.");
    DisplayMolecule::HideAtoms();
    previous_AtomType = UIData::atomtype;
    UIData::atomtype = AtomType::noatom;
}

// Undoes HideAtoms. From cube, HideAtoms leaves previous_AtomType at cube and atomtype at noatom;
// this call sets atomtype back to cube and previous_AtomType to noatom.
void Molecule3D::ShowAtoms() {
    if (UIData::atomtype != AtomType::noatom) return;
    ResetRoot();
    // Restored before DisplayMolecule::ShowAtoms runs, so that call finds the real type and not
    // noatom.
    UIData::atomtype = previous_AtomType;
    previous_AtomType = AtomType::noatom;
    DisplayMolecule::ShowAtoms();
}

void Molecule3D::ToParticle() {
    // Remembers the types only when coming from another representation; otherwise a repeated call
    // would store particleball as the type to return to.
    if (UIData::atomtype != AtomType::particleball) {
        previous_AtomType = UIData::atomtype;
        previous_BondType = UIData::bondtype;
    }
    DisplayMolecule::ToParticle();
}

// Picks the type to return to. With particles current it is the remembered one, so particleball
// with cube remembered passes cube. With another type current, that type is passed and, if it
// differs from the remembered one, is stored together with its bond type.
void Molecule3D::ToNotParticle() {
    AtomType type = UIData::atomtype;
    if (type == AtomType::particleball) {
        type = previous_AtomType;
    } else if (type != previous_AtomType) {
        previous_AtomType = type;
        previous_BondType = UIData::bondtype;
    }
    DisplayMolecule::ToNotParticle(type, previous_BondType);
}

// ---- Visibility toggles

void Molecule3D::ResetRoot() {
    // Only the rotation is reset; the root's position and scale stay as they are.
    if (engine::Transform* root = UIData::RootPrinc.get()) root->SetRotation(engine::QuaternionIdentity());
}

// Unlike Molecule3D::HideAtoms, this doesn't itself store the previous type or set noatom.
void Molecule3D::hideAll() { DisplayMolecule::HideAtoms(); }

void Molecule3D::ShowCartoon() {
    GameObject* cartoon = GameObject::FindWithTag("RibbonObj");
    if (!cartoon) return;
    // Each direct child is flipped by itself, so pieces in different states swap instead of
    // becoming alike. The tagged object's own switch isn't changed.
    for (engine::Transform* piece : cartoon->transform()->children()) Flip(piece->gameObject());
}

void Molecule3D::ShowSpheres() {
    if (!HasChildren(UIData::AtomSphereRoot.get())) return;
    // Decides by what is drawn, not by the root's switch alone: balls hidden through their manager
    // come back on the first call.
    ShowBalls(!BallsShown());
    ApplyMeasuringSet();
}

void Molecule3D::ShowBondLines() {
    // The Sticks button shows from the first ball-and-stick display on.
    const GameObject* button = StickVrBtn.get();
    ShowSticks(!SticksShown(), button && button->activeSelf());
}

// Flips just the root's switch; the atom type, the sphere manager and the measuring tools aren't
// touched, unlike in ShowSpheres.
void Molecule3D::ShowAtomBtn() {
    GameObject* spheres = UIData::AtomSphereRoot.get();
    if (HasChildren(spheres)) Flip(spheres);
}

void Molecule3D::ShowAtomStickeBtn() {
    GameObject* bonds = UIData::BondLineRoot.get();
    GameObject* spheres = UIData::AtomSphereRoot.get();
    if (!HasChildren(bonds) || !HasChildren(spheres)) return;
    // If either is off, both come on: bonds on and spheres off give true. Both go off only when
    // both were on.
    const bool show = !(bonds->activeSelf() && spheres->activeSelf());
    bonds->SetActive(show);
    spheres->SetActive(show);
}

// ShowSphereMode starts this by its name in a string passed to Invoke, so renaming the method
// means changing that string too.
void Molecule3D::ActiveMaxCam() {
    if (maxCamera* orbit = maxC.get()) orbit->SetEnabled(true);
}

void Molecule3D::ApplyMeasuringSet() {
    const bool shown = BallsShown();
    SetActiveIfSet(toggleMedirAngulo, shown);
    SetActiveIfSet(toggleMedirDistancia, shown);
    // Hidden balls switch both tools off. When the balls return only the toggles do; the tools
    // aren't enabled here.
    if (!shown) {
        if (MeasureDistance* tool = DistanceMeasure.get()) tool->SetEnabled(false);
        if (MeasureAngle* tool = AngleMeasure.get()) tool->SetEnabled(false);
    }
    // Last, so that the result is matched to the tools' new state.
    SyncMeasuringResult();
}

// ---- Desktop operations

void Molecule3D::OpenMenuOperate() {
    // Acts once per press. Opening and closing the menu both request particles without bonds.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Delete)) return;
    UIData::openAllMenu = !UIData::openAllMenu;
    UIData::resetDisplay = true;
    UIData::isSphereToCube = true;
    UIData::isCubeToSphere = false;
    UIData::atomtype = AtomType::particleball;
    UIData::resetBondDisplay = true;
    UIData::bondtype = BondType::nobond;
}

void Molecule3D::OpenBoundOperate() {
    // The keys are read and, as on the desktop viewer, change nothing.
    (void)engine::Input::GetKey(engine::KeyCode::Minus);
    (void)engine::Input::GetKey(engine::KeyCode::Equals);
}

void Molecule3D::HiddenOperate() {
    // True only in the frame of the press, so holding the key doesn't switch the interface back
    // and forth.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Backspace)) return;
    if (UIData::hiddenUI) {
        UIData::hiddenUI = false;
        Log::Info("Show all the UI and Camera.");
    } else {
        UIData::hiddenUI = true;
        Log::Info("Hide all the UI.");
    }
}

void Molecule3D::MouseOperate() {
    if (engine::Input::GetMouseButton(0)) {
        const float mouseX = engine::Input::GetAxis("Mouse X");
        const float mouseY = engine::Input::GetAxis("Mouse Y");
        // The angles are running totals, and the rotation is rebuilt from them in each dragged
        // frame, so rounding errors don't build up in the quaternion. With a sensitivity of 2,
        // mouse steps of 0.5 and 1 add 1 and 2 degrees.
        rotationXX += mouseX * sensitivityX;
        rotationYY += mouseY * sensitivityY;
        transform()->SetLocalRotation(engine::AngleAxis(rotationXX, engine::kUp) *
                                      engine::AngleAxis(rotationYY, engine::kLeft));
        Log::Info(engine::FormatFloat(mouseX) + " " + engine::FormatFloat(mouseY));
        Log::Info(engine::FormatFloat(rotationXX) + " " + engine::FormatFloat(rotationYY));
        if (UIData::switchmode) ToNotParticle();
    }
    if (engine::Input::GetMouseButtonUp(1) && UIData::switchmode) ToNotParticle();
    // Used only for the log; 0 stands in when no camera is set.
    const float cameraZ = LocCamera ? LocCamera->transform()->localPosition().z : 0.0f;
    Log::Info("get mouse: " + engine::FormatFloat(cameraZ));
}

// Mode 1 moves the camera target object to the model's target, mode 0 recentres the view, and
// other values do nothing.
void Molecule3D::SetCenter(int mode) {
    if (mode == 1) {
        const engine::Vector3& target = MoleculeModel::target;
        Log::Info("target : (" + engine::FormatFloat(target.x, 2) + ", " + engine::FormatFloat(target.y, 2) + ", " +
                  engine::FormatFloat(target.z, 2) + ")");
        if (GameObject* camTarget = GameObject::Find("Cam Target")) {
            // The target object also takes over this object's rotation, so it faces the same way
            // as the molecule controller.
            camTarget->transform()->SetRotation(transform()->rotation());
            camTarget->transform()->SetPosition(target);
        }
        return;
    }
    if (mode != 0) return;
    Log::Info("Entering :: SetCenter for cam target to" + engine::FormatFloat(MoleculeModel::cameraLocation.z));
    // An orbit camera that is switched off isn't recentred.
    if (GameObject* box = scenecontroller.get())
        if (auto* orbit = box->GetComponent<maxCamera>(); orbit && orbit->enabled()) orbit->ToCenter();
    if (UIData::atomtype == AtomType::tarnel)
        if (GameObject* object = GameObject::FindWithTag("TarnManager"))
            if (auto* tarns = object->GetComponent<Molecule::View::GenericManager>()) tarns->ResetPositions();
}

void Molecule3D::SetVolumetricDensity() {
    using C = UI::GUIMoleculeController;
    // Acts only while density or fields are shown and no molecule is displayed.
    if (!(C::showVolumetricDensity || C::showVolumetricFields) || UIData::hasMoleculeDisplay) return;
    // The volumetric density and fields components on that object each handle "Clear".
    if (GameObject* object = GameObject::FindWithTag("Volumetric"))
        object->SendMessage("Clear", {}, engine::SendMessageOptions::DontRequireReceiver);
    // Both flags are cleared even when no tagged object was found, so the next call returns at the
    // check above.
    C::showVolumetricDensity = false;
    C::showVolumetricFields = false;
}
