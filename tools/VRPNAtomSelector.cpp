/*
 * Lets a tracked picker highlight the nearest atom, select atoms and pull on them. A short press
 * of button 0 toggles the highlighted atom in the selection; holding it for a second applies
 * forces, both to the hand device and to the simulation client. The button handler only sets
 * flags, which Update acts on in a fixed order: refresh the client, drop dead atoms, find the
 * nearest, treat the first two selected atoms as a pair, then either apply force or highlight. The
 * atom, number, halo and arrow lists run in parallel, so each change must touch all four.
 */
#include "tools/VRPNAtomSelector.hpp"

#include <algorithm>
#include <fstream>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "tools/Measuring.hpp"
#include "tools/VRPNForceFeedback.hpp"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kHighlightDistance = 8.0f;
// Strength of the pull that drives the first two selected atoms apart while the button isn't held.
constexpr float kPullApart = 5.0f;
constexpr auto kHold = std::chrono::seconds(1);
const Vector3 kRestingArrowScale{0.4f, 3.5f, 0.4f};

void Paint(GameObject* object, const Color& color) {
    if (object == nullptr) return;
    if (auto* renderer = object->GetComponent<engine::Renderer>()) renderer->material()->SetColor("_Color", color);
}

Color White(float alpha) { return {1.0f, 1.0f, 1.0f, alpha}; }
Color Blue(float alpha) { return {0.0f, 0.0f, 1.0f, alpha}; }
Color Yellow(float alpha) { return {1.0f, 0.92f, 0.016f, alpha}; }

// The arrow root has no renderer of its own; BuildArrow puts it on the first child, the shaft.
engine::Renderer* ArrowRenderer(GameObject* arrow) {
    if (arrow == nullptr || arrow->transform()->childCount() == 0) return nullptr;
    return arrow->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
}

// Scales the root, so the shaft's own scale and offset are multiplied by it.
void PointArrow(GameObject* arrow, const Vector3& up, const Vector3& scale) {
    if (arrow == nullptr) return;
    arrow->transform()->SetRotation(engine::FromToRotation(engine::kUp, up));
    arrow->transform()->SetLocalScale(scale);
}

GameObject* BuildArrow(GameObject* atom) {
    GameObject* arrow = GameObject::Create("Arrow");
    GameObject* shaft = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    // Without this, the shaft could be hit by rays meant for atoms.
    if (auto* collider = shaft->GetComponent<engine::Collider>()) engine::DestroyImmediate(collider);
    shaft->transform()->SetParent(arrow->transform(), false);
    shaft->transform()->SetLocalScale(kRestingArrowScale);
    // Raises the shaft off the atom's centre: a unit cube scaled to 3.5 and centred at 2 spans
    // 0.25 to 3.75.
    shaft->transform()->Translate(engine::kUp * 2.0f);
    // Hidden until a held button applies force; Update switches it on and off.
    if (auto* renderer = shaft->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    arrow->transform()->SetPosition(atom->transform()->position());
    // Attached after it is positioned, keeping its world placement, so the arrow follows the atom
    // from there.
    arrow->transform()->SetParent(atom->transform(), true);
    return arrow;
}

}  // namespace

void VRPNAtomSelector::ResetStatics() {
    FindMDClient = nullptr;
    // The clock is a replaceable function, so the timing of presses and holds can be driven from
    // outside.
    Now = [] { return Clock::now(); };
    recordPath = "qlmr_2K96_data.txt";
}

int VRPNAtomSelector::IndexOf(const GameObject* atom) const {
    for (std::size_t i = 0; i < atomList.size(); ++i)
        if (atom != nullptr && atomList[i].get() == atom) return static_cast<int>(i);
    // Also the answer for null: the test above keeps a null argument from matching an entry whose
    // atom is gone.
    return -1;
}

bool VRPNAtomSelector::isAtomSelected(const GameObject* atom) const { return IndexOf(atom) >= 0; }

void VRPNAtomSelector::PaintPicker(const Color& color) { Paint(gameObject(), color); }

GameObject* VRPNAtomSelector::CreateHaloWithParent(GameObject* atom) {
    Measuring::EnsureHaloTemplates();
    GameObject* halo = engine::Instantiate(Measuring::kHalo, atom->transform()->position(), engine::QuaternionIdentity());
    if (halo == nullptr) return nullptr;
    // The halo encloses the atom, so its collider would catch rays before the atom does.
    if (auto* collider = halo->GetComponent<engine::SphereCollider>()) engine::DestroyImmediate(collider);
    float r = 0.0f;
    if (auto* ball = atom->GetComponent<Molecule::View::BallUpdate>()) r = ball->GetRealRadius();
    // One unit wider than the ball's radius; an atom without a BallUpdate gets a scale of 1. Set
    // before parenting, which keeps the world size.
    halo->transform()->SetLocalScale(Vector3(r + 1.0f));
    halo->transform()->SetParent(atom->transform(), true);
    return halo;
}

void VRPNAtomSelector::Set(GameObject* atom) {
    // Update calls this each frame with the nearest atom, so the early return saves rebuilding the
    // halo while it stays the same.
    if (atom == nullptr || atom == currentAtom.get()) return;
    Reset();
    currentAtom = atom->ref();
    const int index = IndexOf(atom);
    if (index >= 0) {
        // A selected atom already has a halo, which is recoloured instead of being doubled.
        currentHalo = haloList[index];
        Paint(currentHalo.get(), Blue(HALO_SELECTED_ALPHA));
    } else {
        GameObject* halo = CreateHaloWithParent(atom);
        currentHalo = halo != nullptr ? halo->ref() : engine::Ref<GameObject>{};
        Paint(halo, White(HALO_UNSELECTED_ALPHA));
    }
    PaintPicker(Color(1.0f, 0.0f, 0.0f, 1.0f));
}

void VRPNAtomSelector::Reset() {
    if (GameObject* atom = currentAtom.get()) {
        // The halo of a selected atom belongs to the selection and stays, in yellow; any other
        // exists just for the highlight and goes with it.
        if (isAtomSelected(atom)) Paint(currentHalo.get(), Yellow(HALO_SELECTED_ALPHA));
        else if (GameObject* halo = currentHalo.get()) engine::DestroyImmediate(halo);
    }
    currentAtom = {};
    currentHalo = {};
    // A pending click is dropped with the highlight, so it can't toggle an atom reached later.
    selectCurrentAtom = false;
    PaintPicker(White(1.0f));
}

void VRPNAtomSelector::Select() {
    GameObject* atom = currentAtom.get();
    if (atom == nullptr) return;
    const int index = IndexOf(atom);
    if (index >= 0) {
        // The halo is recoloured, not destroyed, because it still marks the current atom. With the
        // atom off the list, the next Reset removes it.
        Paint(haloList[index].get(), White(HALO_UNSELECTED_ALPHA));
        // Taken before the erasures, after which this index would name another entry or none.
        GameObject* arrow = arrowList[index].get();
        atomList.erase(atomList.begin() + index);
        haloList.erase(haloList.begin() + index);
        atomNumberList.erase(atomNumberList.begin() + index);
        arrowList.erase(arrowList.begin() + index);
        engine::Log::Info("Removing the arrow of a deselected atom");
        if (arrow != nullptr) {
            engine::Log::Info(arrow->name());
            engine::DestroyImmediate(arrow);
        }
        return;
    }
    const auto* ball = atom->GetComponent<Molecule::View::BallUpdate>();
    atomList.push_back(currentAtom);
    // An atom without a BallUpdate is entered as -1, which keeps the lists the same length.
    atomNumberList.push_back(ball != nullptr ? static_cast<int>(ball->number) : -1);
    haloList.push_back(currentHalo);
    arrowList.push_back(BuildArrow(atom)->ref());
    Paint(currentHalo.get(), Blue(HALO_SELECTED_ALPHA));
}

void VRPNAtomSelector::ClearSelection() {
    for (auto& halo : haloList)
        if (GameObject* object = halo.get()) engine::Destroy(object);
    for (auto& arrow : arrowList)
        if (GameObject* object = arrow.get()) engine::Destroy(object);
    atomList.clear();
    haloList.clear();
    arrowList.clear();
    atomNumberList.clear();
}

// Found once the simulation is switched on, then asked again each time: the client may go.
VRPNAtomSelector::MDClient* VRPNAtomSelector::CurrentMDClient() {
    if (UI::GUIMoleculeController::toggle_PELORIN && !pelorinKnown_) pelorinKnown_ = FindMDClient && FindMDClient();
    return pelorinKnown_ && FindMDClient ? FindMDClient() : nullptr;
}

void VRPNAtomSelector::OnDisable() {
    ClearSelection();
    pelorinScript = CurrentMDClient();
    // Leaves the simulation without forces from a selector that no longer updates them.
    if (pelorinScript != nullptr) pelorinScript->resetForces();
}

GameObject* VRPNAtomSelector::CastRayFromPicker(float maxDistance) const {
    const Vector3 forward = transform()->forward();
    engine::RaycastHit hit;
    // The ray starts one unit behind the picker so that an atom touching it is still hit.
    // Distances count from there: a maxDistance of 5 reaches just under 4 units ahead.
    if (engine::Physics::Raycast(engine::Ray(transform()->position() - forward, forward), hit) &&
        hit.distance < maxDistance)
        return hit.gameObject();
    return nullptr;
}

void VRPNAtomSelector::OnVRPNButtonEvent(const VRPNButtonController::VRPNButtonReport& report) {
    if (report.button != 0) return;
    if (report.state == 1) {
        // Arms the hold timer; Update turns it into a force after one second.
        lastPressedTime = Now();
        checkTime = true;
    } else if (report.state == 0) {
        // Released after 0.4 s, the press is a click and asks for a selection; at 1 s or more it
        // was a hold, and the release just ends the force.
        if (Now() - lastPressedTime < kHold) selectCurrentAtom = true;
        checkTime = false;
        applyForce = false;
    }
}

void VRPNAtomSelector::SendZeroForce() { VRPN_CALL(VRPNForceFeedbackSetForce)(0.0f, 0.0f, 0.0f); }

void AFMLikeExp::SendZeroForce() {
    // Does nothing until Update has found a force feedback component.
    if (ffScript != nullptr) ffScript->resetForce();
}

// The same vector for each selected atom, flattened in list order: the atom at index 1 fills
// places 3 to 5.
std::vector<float> VRPNAtomSelector::AtomForces(const Vector3& each) const {
    std::vector<float> forces(3 * atomList.size());
    for (std::size_t k = 0; k < atomList.size(); ++k) {
        forces[3 * k] = each.x;
        forces[3 * k + 1] = each.y;
        forces[3 * k + 2] = each.z;
    }
    return forces;
}

void VRPNAtomSelector::Start() {
    const auto& atoms = Molecule::Model::MoleculeModel::atoms;
    if (atoms.empty()) return;
    Set(atoms[0].get());
    Select();
    // The second preselected atom has index 296, so the list needs at least 297 atoms; a smaller
    // molecule starts with one selected.
    if (atoms.size() < 297) return;
    Set(atoms[296].get());
    Select();
}

void VRPNAtomSelector::Update() {
    using UI::GUIMoleculeController;
    pelorinScript = CurrentMDClient();
    // Subscribes once, and not before the object has a button controller.
    if (!listen && GetComponent<VRPNButtonController>() != nullptr) {
        // The handler holds a reference instead of `this`, so an event that comes after the
        // selector is gone finds null and is ignored.
        engine::Ref<VRPNAtomSelector> self = ref<VRPNAtomSelector>();
        VRPNButtonController::OnButton.Subscribe([self](VRPNButtonController::VRPNButtonReport report) {
            if (VRPNAtomSelector* selector = self.get()) selector->OnVRPNButtonEvent(report);
        });
        listen = true;
    }
    ffScript = GetComponent<VRPNForceFeedback>();
    if (checkTime && Now() - lastPressedTime >= kHold) {
        applyForce = true;
        // Disarmed so that one press starts the force once; the release clears applyForce.
        checkTime = false;
    }
    // Atoms of a molecule that went away leave the selection, the lists staying in step.
    for (std::size_t i = atomList.size(); i-- > 0;)
        if (atomList[i].get() == nullptr) {
            if (GameObject* arrow = arrowList[i].get()) engine::DestroyImmediate(arrow);
            // Running from the back, an erasure shifts only entries already visited.
            atomList.erase(atomList.begin() + static_cast<std::ptrdiff_t>(i));
            haloList.erase(haloList.begin() + static_cast<std::ptrdiff_t>(i));
            arrowList.erase(arrowList.begin() + static_cast<std::ptrdiff_t>(i));
            atomNumberList.erase(atomNumberList.begin() + static_cast<std::ptrdiff_t>(i));
        }

    const Vector3 here = transform()->position();
    GameObject* nearest = nullptr;
    float dmin = 0.0f;
    for (const auto& entry : Molecule::Model::MoleculeModel::atoms) {
        GameObject* atom = entry.get();
        if (atom == nullptr) continue;
        const float d = glm::distance(atom->transform()->position(), here);
        if (nearest == nullptr || d < dmin) {
            nearest = atom;
            dmin = d;
        }
    }
    if (nearest == nullptr) return;

    const std::size_t N = atomList.size();
    const bool pair = N >= 2;
    Vector3 p0{0.0f}, p1{0.0f}, e{0.0f}, u{0.0f};
    if (pair) {
        // The pruning above leaves only live atoms, so these two can be used without a null test.
        p0 = atomList[0].get()->transform()->position();
        p1 = atomList[1].get()->transform()->position();
        e = p0 - p1;
        u = engine::Normalize(e);
        // Sized for the whole selection to match atomNumberList; atoms after the first two get
        // zero.
        std::vector<float> apart(3 * N, 0.0f);
        for (int c = 0; c < 3; ++c) {
            // Opposite pulls along the line between them: with p0 at (4, 0, 0) and p1 at the
            // origin, the list starts 5, 0, 0, -5, 0, 0.
            apart[c] = kPullApart * u[c];
            apart[3 + c] = -kPullApart * u[c];
        }
        std::ofstream record(recordPath, std::ios::app);
        if (!record) {
            if (!warnedRecord_) engine::Log::Warning("VRPNAtomSelector > cannot open " + recordPath.string());
            // Warns once, since the file is opened again in each frame that has a pair.
            warnedRecord_ = true;
            return;
        }
        const Vector3 f = kPullApart * u;
        // One line per frame: the force on the first atom as x, y and z, then the distance of the
        // pair, separated by tabs.
        record << Measuring::FormatGeneral(f.x) << '\t' << Measuring::FormatGeneral(f.y) << '\t'
               << Measuring::FormatGeneral(f.z) << '\t' << Measuring::FormatGeneral(glm::length(e)) << '\n';
        record.close();
        if (pelorinScript != nullptr) {
            pelorinScript->applyForces(atomNumberList, apart);
            for (auto& arrow : arrowList) PointArrow(arrow.get(), e, {1.0f, 10.0f, 1.0f});
        }
    }

    if (applyForce && pair) {
        const Vector3 mid = (p0 + p1) * 0.5f;
        const Vector3 w = here - mid;
        const float m = glm::length(w);
        if (ffScript == nullptr) return;
        // -w points from the picker to the midpoint of the pair, so the hand is drawn towards it.
        ffScript->setLinearForceForVector(-w);
        if (GUIMoleculeController::toggle_PELORIN && pelorinScript != nullptr) {
            const float logistic = 1.0f + 0.5f * std::exp(-3.0f * m);
            // The force grows with the picker's distance m: about 4.4 at the midpoint, where the
            // divisor is 1.5 squared, and close to 10 far away.
            const Vector3 h = u * 10.0f / (logistic * logistic);
            if (!forceApplied) {
                for (auto& arrow : arrowList)
                    if (engine::Renderer* renderer = ArrowRenderer(arrow.get())) renderer->SetEnabled(true);
                forceApplied = true;
            }
            // The arrows show the distance by their size: m = 10 gives a scale of (0.5, 1, 0.5).
            for (auto& arrow : arrowList) PointArrow(arrow.get(), e, {m / 20.0f, m / 10.0f, m / 20.0f});
            // Sent after the pull-apart forces of this frame, with one common vector for all
            // selected atoms.
            pelorinScript->applyForces(atomNumberList, AtomForces(h));
        }
        // Highlight and selection stay frozen while the force is held.
        return;
    }

    // Runs once after a hold ends, or when fewer than two atoms are left: hides the arrows and
    // clears the forces in the simulation.
    if (forceApplied) {
        for (auto& arrow : arrowList) {
            if (engine::Renderer* renderer = ArrowRenderer(arrow.get())) renderer->SetEnabled(false);
            if (GameObject* object = arrow.get()) object->transform()->SetLocalScale(kRestingArrowScale);
        }
        if (pelorinScript != nullptr) {
            pelorinScript->applyForces(atomNumberList, std::vector<float>(3 * N, 0.0f));
            pelorinScript->resetForces();
        }
        forceApplied = false;
    }
    if (dmin > kHighlightDistance) {
        Reset();
        if (ffScript != nullptr && ffScript->initialized) SendZeroForce();
    } else {
        // Handled before Set, so the click applies to the atom highlighted when it was made; Set
        // may switch atoms, and its Reset would discard the request.
        if (selectCurrentAtom) {
            Select();
            selectCurrentAtom = false;
        }
        Set(nearest);
    }
    if (ffScript != nullptr) ffScript->setForceForAtomPosition(nearest->transform()->position());
}
