/*
 * Turns the current UIData::atomtype and bondtype into scene objects and keeps the two in step
 * when either changes. The switching methods hide or destroy what no longer fits, run the matching
 * atom and bond builders, and then refill MoleculeModel::atomsByChar and clubs from the scene's
 * tags. The destroy, physics and mesh-combining methods walk those caches, so a build has to be
 * followed by a refill. The class has no fields: its state lives in UIData, MoleculeModel and
 * ManagerRegistry.
 */
#include "representations/DisplayMolecule.hpp"

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SpringJoint.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "model/Collation.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/atoms/AtomCubeStyle.hpp"
#include "representations/atoms/AtomSphereStyle.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/bonds/BondCubeStyle.hpp"
#include "representations/bonds/BondLineStyle.hpp"
#include "representations/bonds/BondParticleStyle.hpp"
#include "representations/bonds/BondTubeStyle.hpp"
#include "representations/bonds/Meshcombine.hpp"
#include "representations/managers/ManagerRegistry.hpp"

namespace Molecule::View {

using engine::GameObject;
using Model::MoleculeModel;
using UI::UIData;
using AtomType = UIData::AtomType;
using BondType = UIData::BondType;

namespace {

GenericManager* AtomManagerOf(AtomType type) { return ManagerRegistry::ForAtomType(type); }

template <class T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void DestroyTagged(const char* tag) {
    for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) GameObject::Destroy(object);
}

// Wraps each object in a Ref because the lists outlive this call; later users ask get() whether
// the object is still there before touching it.
std::vector<engine::Ref<GameObject>> TaggedRefs(const char* tag) {
    std::vector<engine::Ref<GameObject>> refs;
    for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) refs.emplace_back(object);
    return refs;
}

// Only objects with one of these tags enter atomsByChar, so an atom object tagged otherwise is not
// reached by the methods that walk that cache.
constexpr const char* kElementTags[] = {"C", "N", "O", "S", "P", "H", "X"};

}  // namespace

// Names are looked up by the enum's integer value, so the array has to follow the enum's order. A
// value outside 0 to 13 comes back as digits: 14 gives "14".
std::string DisplayMolecule::AtomTypeName(AtomType type) {
    static const char* const names[] = {"cube",         "sphere",        "tarnel",          "raycasting",
                                        "billboard",    "rcbillboard",   "tnbillboard",     "rcsprite",
                                        "multitarnel",  "combinemeshball", "particleball", "particleballalphablend",
                                        "noatom",       "ribbon"};
    auto index = static_cast<int>(type);
    return index >= 0 && index < 14 ? names[index] : std::to_string(index);
}

std::string DisplayMolecule::BondTypeName(BondType type) {
    static const char* const names[] = {"cube", "line", "velloq", "tubestick", "bbvelloq", "particlestick", "nobond"};
    auto index = static_cast<int>(type);
    // The bound has to change together with the array above; a value of 7 or more, or a negative
    // one, is returned as its number.
    return index >= 0 && index < 7 ? names[index] : std::to_string(index);
}

// ---- Building and switching

void DisplayMolecule::DisplayBondsOfType() {
    // Each builder is a temporary that is gone after the call, so whatever it makes has to be held
    // by the scene or by static members such as BondCubeParent.
    switch (UIData::bondtype) {
        case BondType::cube:
        case BondType::velloq:
        case BondType::bbvelloq: DisplayBond::BondCubeStyle().DisplayBonds(); break;
        case BondType::line: DisplayBond::BondLineStyle().DisplayBonds(); break;
        case BondType::tubestick: DisplayBond::BondTubeStyle().DisplayBonds(); break;
        case BondType::particlestick: DisplayBond::BondParticleStyle().DisplayBonds(); break;
        case BondType::nobond: break;
    }
}

// The builders run before CreatObjectArray because that call finds atoms and sticks by their tags,
// and objects made later would be missing from the caches. hasMoleculeDisplay is raised last, once
// everything is in place.
void DisplayMolecule::Display() {
    if (UIData::isSphereToCube)
        DisplayAtom::AtomCubeStyle().DisplayAtoms(UIData::atomtype, false);
    else
        DisplayAtom::AtomSphereStyle().DisplayAtoms(UIData::atomtype, false);
    DisplayBondsOfType();
    CreatObjectArray();
    CheckResidues();
    if (UI::GUIMoleculeController::TARNELSDEFAULT) {
        // The toggle is inverted first and then copied, so both values end up equal: a toggle that
        // was false leaves both true.
        UI::GUIMoleculeController::toggle_NA_TARNSMOOTH = !UI::GUIMoleculeController::toggle_NA_TARNSMOOTH;
        UIData::tarnsmoothmode = UI::GUIMoleculeController::toggle_NA_TARNSMOOTH;
    }
    UIData::hasMoleculeDisplay = true;
}

// Reuses spheres that already exist: their renderers are turned on again, and atoms are built only
// while isSphereLoaded is false. UIData::atomtype must already hold the new type, since HideObject
// uses it to decide what stays visible. Bonds have no such shortcut and are rebuilt on each
// switch.
void DisplayMolecule::CubeToSphere() {
    engine::Log::Debug("CubeToSphere");
    UIData::resetDisplay = false;
    HideObject();
    if (UIData::atomtype == AtomType::sphere)
        if (GenericManager* spheres = AtomManagerOf(AtomType::sphere)) spheres->EnableRenderers();
    if (!UIData::isSphereLoaded) {
        engine::Log::Debug("UIData.atomtype :: " + AtomTypeName(UIData::atomtype));
        DisplayAtom::AtomSphereStyle().DisplayAtoms(UIData::atomtype, false);
    }
    DisplayBondsOfType();
    CreatObjectArray();
    BallUpdate::resetRadii = true;
    engine::Log::Info("Exiting :: CubeToSphere");
}

// Cube and tarnel each have their own loaded flag, so either one is built only if it is not loaded
// yet. For another atom type no atoms are shown or built here; only the hiding, the bonds and the
// caches are handled.
void DisplayMolecule::SphereToCube() {
    UIData::resetDisplay = false;
    HideObject();
    if (UIData::atomtype == AtomType::cube) {
        if (GenericManager* cubes = AtomManagerOf(AtomType::cube)) cubes->EnableRenderers();
        if (!UIData::isCubeLoaded) {
            engine::Log::Info("UIData.atomtype :: " + AtomTypeName(UIData::atomtype));
            DisplayAtom::AtomCubeStyle().DisplayAtoms(UIData::atomtype, false);
        }
    } else if (UIData::atomtype == AtomType::tarnel) {
        if (GenericManager* tarns = AtomManagerOf(AtomType::tarnel)) tarns->EnableRenderers();
        if (!UIData::isTarnLoaded) {
            engine::Log::Info("UIData.atomtype :: " + AtomTypeName(UIData::atomtype));
            DisplayAtom::AtomCubeStyle().DisplayAtoms(UIData::atomtype, false);
        }
    }
    DisplayBondsOfType();
    CreatObjectArray();
    BallUpdate::resetRadii = true;
    engine::Log::Info("Exiting :: SphereToCube");
}

// Destroying comes first because DestroyBondObject walks the cached clubs, which at this point
// still refer to the old sticks. The cache is refilled only after the new ones have been built.
// Atom objects are left alone.
void DisplayMolecule::ResetBondDisplay() {
    UIData::resetBondDisplay = false;
    DestroyBondObject();
    DisplayBondsOfType();
    CreatBondObjectArray();
    // Managers with a bondsRebuilt hook are told last, when the new bond objects exist and clubs
    // refers to them. Entries without the hook, or whose manager is not found, are passed over.
    for (const ManagerEntry& entry : ManagerRegistry::Entries())
        if (entry.bondsRebuilt)
            if (GenericManager* manager = ManagerRegistry::Find(entry.tag)) entry.bondsRebuilt(*manager, UIData::bondtype);
}

// Rebuilds from nothing, unlike the two switches above, which reuse loaded atoms. DestroyObject
// has to run while the caches still describe the old scene, and CreatObjectArray closes the
// sequence by pointing them at the new one.
void DisplayMolecule::ResetDisplay() {
    DestroyObject();
    engine::Log::Debug("ResetDisplay");
    if (UIData::isConfirm || UIData::changeStructure) DisplayAtom::AtomCubeStyle().DisplayAtoms(UIData::atomtype, true);
    DisplayAtom::AtomCubeStyle().DisplayAtoms(UIData::atomtype, false);
    engine::Log::Info(AtomTypeName(UIData::atomtype));
    // Only sphere and cube set this pair of flags; other types leave them as they were. Display
    // reads isSphereToCube to choose its atom builder, so the values outlast this call.
    if (UIData::atomtype == AtomType::sphere) {
        UIData::isCubeToSphere = true;
        UIData::isSphereToCube = false;
    } else if (UIData::atomtype == AtomType::cube) {
        UIData::isCubeToSphere = false;
        UIData::isSphereToCube = true;
    }
    DisplayBondsOfType();
    CreatObjectArray();
}

// Records the switch without building: it raises both reset flags and runs no builder. The bond
// type is overwritten with nobond and the old types are not saved here, so a caller that wants to
// go back must keep both and pass them to ToNotParticle. When particles are already current,
// nothing changes.
void DisplayMolecule::ToParticle() {
    if (UIData::atomtype == AtomType::particleball) return;
    UIData::atomtype = AtomType::particleball;
    UIData::bondtype = BondType::nobond;
    UIData::resetBondDisplay = true;
    UIData::resetDisplay = true;
    UIData::isCubeToSphere = false;
    UIData::isSphereToCube = true;
    // The hooks run after atomtype has been changed and before the particle renderers are enabled,
    // so a hook already sees particleball as the current type.
    for (const ManagerEntry& entry : ManagerRegistry::Entries())
        if (entry.switchedTo && Contains(entry.atomTypes, AtomType::particleball)) entry.switchedTo();
    if (GenericManager* particles = AtomManagerOf(AtomType::particleball)) particles->EnableRenderers();
    engine::Log::Info("ToParticle()");
}

// The way back from ToParticle, with the types the caller saved. A previousType of noatom, or one
// equal to the current type, leaves everything as it is, including the bond type.
void DisplayMolecule::ToNotParticle(AtomType previousType, BondType previousBondType) {
    if (previousType == AtomType::noatom || previousType == UIData::atomtype) return;
    if (GenericManager* particles = AtomManagerOf(AtomType::particleball)) particles->DisableRenderers();
    UIData::atomtype = previousType;
    UIData::bondtype = previousBondType;
    UIData::resetBondDisplay = true;
    UIData::resetDisplay = true;
    // The two flags are kept opposite: returning to sphere gives true and false, returning to
    // tarnel gives false and true.
    UIData::isCubeToSphere = UIData::atomtype == AtomType::sphere;
    UIData::isSphereToCube = !UIData::isCubeToSphere;
    if (UIData::atomtype == AtomType::tarnel) {
        BallUpdate::resetRadii = true;
        if (GenericManager* tarns = AtomManagerOf(AtomType::tarnel)) {
            tarns->EnableRenderers();
            tarns->SetEnabled(true);
        }
    }
    engine::Log::Info("ToTarnel()");
    engine::Log::Info(AtomTypeName(UIData::atomtype));
    engine::Log::Info(BondTypeName(UIData::bondtype));
}

void DisplayMolecule::CheckResidues() {
    if (!UIData::hasResidues) return;
    auto& names = MoleculeModel::atomsResnamelist;
    const auto& ids = MoleculeModel::residueIds;
    // Both lists are read by the same atom index, so the loop ends with the shorter one.
    for (std::size_t i = 0; i < names.size() && i < ids.size(); ++i) {
        if (names[i] != "HIS") continue;
        const std::vector<int>* residue = MoleculeModel::residues.find(ids[i]);
        // The size test is exact and the change is made atom by atom: a "HIS" residue with 18
        // entries has each of its atoms renamed, while one with 17 keeps its name.
        if (residue && residue->size() == 18) names[i] = "HIP";
    }
    auto& existing = MoleculeModel::existingRes;
    // Starting from what existingRes already holds keeps a repeated call from adding a name twice.
    // This part has to follow the renaming above, or a new "HIP" would be missing from the list.
    std::unordered_set<std::string> seen(existing.begin(), existing.end());
    for (const std::string& name : names)
        if (seen.insert(name).second) existing.push_back(name);
    Model::CultureSort(existing);
}

// The field lines belong to the surfaces: their component on "FieldLineManager" draws them.
void DisplayMolecule::DisplayFieldLine() {
    // If there is no manager object, an error is logged only when a field-line file exists;
    // otherwise there was nothing to draw and the call ends silently.
    if (GameObject* manager = GameObject::Find("FieldLineManager"))
        manager->SendMessage("DisplayFieldLine", {}, engine::SendMessageOptions::DontRequireReceiver);
    else if (MoleculeModel::fieldLineFileExists) {
        engine::Log::Info("Entering :: DisplayFieldLine");
        engine::Log::Error("FieldLineStyle::DisplayFieldLine > no scene object \"FieldLineManager\"");
    }
}

// ---- Managers

std::vector<GenericManager*> DisplayMolecule::GetManagers() { return ManagerRegistry::Current(); }

std::vector<GenericManager*> DisplayMolecule::GetAllManagers() { return ManagerRegistry::All(); }

// Hiding covers the managers of GetAllManagers, while ShowAtoms covers only those of the current
// atom and bond types. A hide followed by a show therefore turns only the current representation
// on again.
void DisplayMolecule::HideAtoms() {
    for (GenericManager* manager : GetAllManagers()) manager->DisableRenderers();
}

void DisplayMolecule::ShowAtoms() {
    for (GenericManager* manager : GetManagers()) manager->EnableRenderers();
}

void DisplayMolecule::InitManagers() {
    for (GenericManager* manager : GetManagers()) manager->Init(1.0f);
}

void DisplayMolecule::DestroyAtomsAndBonds() {
    for (GenericManager* manager : GetManagers()) manager->DestroyAll();
}

void DisplayMolecule::ToggleDistanceCueing(bool enabling) {
    for (GenericManager* manager : GetManagers()) manager->ToggleDistanceCueing(enabling);
}

// One entry can serve several atom types, so its renderers are turned off only when none of them
// is the current type. Bond objects are destroyed instead of hidden, which is why CubeToSphere and
// SphereToCube build them again afterwards.
void DisplayMolecule::HideObject() {
    for (const ManagerEntry& entry : ManagerRegistry::Entries())
        if (entry.hiddenOnAtomSwitch && !Contains(entry.atomTypes, UIData::atomtype))
            if (GenericManager* manager = ManagerRegistry::Find(entry.tag)) manager->DisableRenderers();
    DestroyBondObject();
}

// ---- Scene objects and memory

void DisplayMolecule::CreatObjectArray() {
    // Each listed tag gets an entry, empty when the scene has no such atoms. After this call a
    // lookup of "C" succeeds even for a molecule without carbon.
    MoleculeModel::atomsByChar.clear();
    for (const char* tag : kElementTags) MoleculeModel::atomsByChar[tag] = TaggedRefs(tag);
    CreatBondObjectArray();
}

void DisplayMolecule::CreatBondObjectArray() { MoleculeModel::clubs = TaggedRefs("Club"); }

// Removes the tagged atoms and the sticks, and on a clear or a structure change the objects in
// MoleculeModel::atoms too. atomsByChar and clubs keep their old entries, so a rebuild must refill
// them, as ResetDisplay does with CreatObjectArray.
void DisplayMolecule::DestroyObject() {
    for (auto& [tag, objects] : MoleculeModel::atomsByChar)
        for (auto& object : objects)
            if (GameObject* alive = object.get()) GameObject::DestroyImmediate(alive);
    DestroyBondObject();

    GameObject* batch = GameObject::Find("SpriteBatch");
    if (!batch) batch = GameObject::Create("SpriteBatch");
    if (auto* renderer = batch->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);

    // The transparent cubes survive only while openBound is set and the type is particleball. With
    // openBound set and the type sphere, they are destroyed and the flag is cleared.
    if (!(UIData::openBound && UIData::atomtype == AtomType::particleball)) {
        DestroyTagged("TransparentCube");
        UIData::openBound = false;
    }
    // A plain rebuild skips this block and keeps MoleculeModel::atoms.
    if (UIData::isclear || UIData::changeStructure) {
        HideAtoms();
        for (auto& object : MoleculeModel::atoms)
            if (GameObject* alive = object.get()) GameObject::DestroyImmediate(alive);
        MoleculeModel::atoms.clear();
        DestroyBondObject();
    }
}

void DisplayMolecule::DestroyBondObject() {
    // clubs is not emptied here; the get() test passes over entries whose object is already gone.
    for (auto& club : MoleculeModel::clubs)
        if (GameObject* alive = club.get()) GameObject::DestroyImmediate(alive);
}

void DisplayMolecule::DestroyFieldLine() {
    if (GameObject* manager = GameObject::Find("FieldLineManager"))
        manager->SendMessage("killCurrentEffects", {}, engine::SendMessageOptions::DontRequireReceiver);
    // Cleared even without a manager object, so a later DisplayFieldLine has no file to report as
    // undrawable.
    MoleculeModel::fieldLineFileExists = false;
}

void DisplayMolecule::DestroySurfaces() { DestroyTagged("SurfaceManager"); }

void DisplayMolecule::DestroyRingBlending() { DestroyTagged("RingBlending"); }

void DisplayMolecule::DestroySugarRibbons() {
    DestroyTagged("SugarRibbons_RING_BIG");
    DestroyTagged("SugarRibbons_RING_little");
    DestroyTagged("SugarRibbons_BOND");
}

void DisplayMolecule::DestroyOxySpheres() { DestroyTagged("OxySphere"); }

void DisplayMolecule::DestroyElectIso() {
    DestroyTagged("Elect_iso_positive");
    DestroyTagged("Elect_iso_negative");
}

void DisplayMolecule::DestroyRibbons() {
    if (GenericManager* ribbons = AtomManagerOf(AtomType::ribbon)) ribbons->DestroyAll();
}

// Empties molecule data, not scene objects: atomsByChar, clubs and atoms are untouched, and
// DestroyObject deals with what they refer to. With atomsResnamelist empty, an AtomSelection that
// filters by residue selects nothing until the list is filled again.
void DisplayMolecule::ClearMemory() {
    using M = MoleculeModel;
    // Lists the store keeps as absent (here: empty) until the next read.
    M::atomsLocationlist.clear();
    M::atomsTypelist.clear();
    M::atomsResnamelist.clear();
    M::CSidList.clear();
    M::CSLabelList.clear();
    M::CSRadiusList.clear();
    M::CSColorList.clear();
    M::CSSGDList.clear();
    M::bondEPList.clear();
    M::bondCAList.clear();
    M::bondList.clear();
    M::CaSplineList.clear();
    M::CaSplineTypeList.clear();
    M::CaSplineChainList.clear();
    M::CatomsLocationlist.clear();
    M::FieldLineList.clear();
    // Containers renewed empty.
    M::resChainList.clear();
    M::resChainList2.clear();
    M::residues.clear();
    M::atomsSugarTypelist.clear();
    M::bondEPDict.clear();
    M::BondListFromPDB.clear();
    M::bondEPSugarList.clear();
    M::atomsSugarNamelist.clear();
    M::atomsNumberList.clear();
    M::atomHetTypeList.clear();
    M::atomsSugarResnamelist.clear();
    M::atomsSugarLocationlist.clear();
    M::resSugarChainList.clear();
    M::backupCaSplineChainList.clear();
    M::backupCatomsLocationlist.clear();
    M::BFactorList.clear();
    M::ssHelixList.clear();
    M::ssStrandList.clear();
    M::helixChainList.clear();
    M::strandChainList.clear();
    M::atomsForEllipsoidsOrientationPerResidue.clear();
    M::atomsForEllipsoidsPerResidue.clear();
    M::ellipsoidsPerResidue.clear();
    M::bondsForReplacedAtoms.clear();
    M::baseIdx.clear();
}

// Body and joint are tested separately, so a repeated call adds no second one and an atom that has
// just one of them gets the other.
void DisplayMolecule::AddAllPhysics() {
    UIData::resetInteractive = false;
    for (auto& [tag, objects] : MoleculeModel::atomsByChar)
        for (auto& ref : objects) {
            GameObject* atom = ref.get();
            if (!atom) continue;
            if (!atom->GetComponent<engine::Rigidbody>()) {
                auto* body = atom->AddComponent<engine::Rigidbody>();
                // Gravity is off so that atoms do not fall. These settings go only to a body made
                // here; one already present keeps its own.
                body->useGravity = false;
                body->interpolation = engine::RigidbodyInterpolation::Interpolate;
                body->drag = 0.6f;
            }
            if (!atom->GetComponent<engine::SpringJoint>()) atom->AddComponent<engine::SpringJoint>()->spring = 5.0f;
        }
}

void DisplayMolecule::DeleteAllPhysics() {
    UIData::resetInteractive = false;
    for (auto& [tag, objects] : MoleculeModel::atomsByChar)
        for (auto& ref : objects) {
            GameObject* atom = ref.get();
            if (!atom) continue;
            // The joint goes before the body, the reverse of the order in which AddAllPhysics adds
            // them.
            if (auto* joint = atom->GetComponent<engine::SpringJoint>()) GameObject::Destroy(joint);
            if (auto* body = atom->GetComponent<engine::Rigidbody>()) GameObject::Destroy(body);
        }
}

void DisplayMolecule::AddCombineMesh() {
    UIData::resetMeshcombine = false;
    GameObject* combiner = GameObject::Find("MeshCombineManager");
    if (!combiner) {
        combiner = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        // The name is what lets the next call find this object instead of making another.
        combiner->SetName("MeshCombineManager");
    }
    auto oxygens = MoleculeModel::atomsByChar.find("O");
    // This tests for the key, not for atoms: CreatObjectArray enters "C" even when its list is
    // empty, so the return is taken only while the map has no such entry.
    if (MoleculeModel::atomsByChar.find("C") == MoleculeModel::atomsByChar.end()) return;
    if (oxygens != MoleculeModel::atomsByChar.end())
        for (auto& ref : oxygens->second)
            if (GameObject* atom = ref.get()) atom->transform()->SetParent(combiner->transform(), true);
    if (auto* combine = combiner->GetComponent<Meshcombine>()) combine->GoOn();
}

void DisplayMolecule::DeleteCombineMesh() {}

}  // namespace Molecule::View
