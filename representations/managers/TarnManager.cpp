/*
 * Draws atoms as ball-shader objects, keeps their materials in step with the molecule data, and
 * runs their drag components, spring physics and the ellipsoids that can replace bases.
 * RefreshList follows the scene by a generation count, which also tells the physics when to
 * rebuild. Init and the setters mostly raise flags; Update compares flags and last-used values
 * each frame, calls the matching push and records what was applied. Atom numbers index the
 * MoleculeModel lists, and a failed look-up normally skips that atom. Ellipsoids depend on a fixed
 * order: gather the atoms, create the objects, then place them.
 */
#include "representations/managers/TarnManager.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SpringJoint.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "model/GUIDisplay.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/atoms/AtomCubeStyle.hpp"
#include "representations/managers/BallList.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/updaters/StickUpdate.hpp"
#include "representations/managers/VellqManager.hpp"

namespace Molecule::View {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Model::MoleculeModel;
using UI::GUIMoleculeController;
using UI::UIData;

namespace {

constexpr const char* kBallShader = "Zorvex/Ball Tarnels OpenGL";

struct Ids {
    int color = engine::Shader::PropertyToID("_Color");
    int rayon = engine::Shader::PropertyToID("_Rayon");
    int brightness = engine::Shader::PropertyToID("_Brightness");
    int attenuation = engine::Shader::PropertyToID("_Attenuation");
    int matCap = engine::Shader::PropertyToID("_MatCap");
    int equation = engine::Shader::PropertyToID("_Equation");
};

// Resolved on the first call and then kept, so the loops over all balls do not look the names up
// again.
const Ids& ids() {
    static const Ids value;
    return value;
}

// Compares by name, so the component's class need not be known here. For "MouseOverMolecule" it
// accepts that name itself or one with a namespace in front, such as "View::MouseOverMolecule". It
// rejects "MyMouseOverMolecule", because the text before the match must end in "::", and the
// length test demands at least one character before those colons.
bool HasTypeName(const engine::Component* component, std::string_view type) {
    const std::string name = component->typeName();
    return name == type || (name.size() > type.size() + 2 && name.ends_with(type) &&
                            name.substr(0, name.size() - type.size()).ends_with("::"));
}

// Does nothing when no callback is set or a component of that type is already there, so it can be
// repeated on the same object.
void AttachOnce(GameObject* object, const std::function<void(GameObject*)>& attach, std::string_view type) {
    if (!attach) return;
    for (engine::Component* component : object->components())
        if (HasTypeName(component, type)) return;
    attach(object);
}

void DestroyAllOf(GameObject* object, std::string_view type) {
    for (engine::Component* component : object->components())
        if (HasTypeName(component, type)) GameObject::Destroy(component);
}

bool Tarnel() { return UIData::atomtype == UIData::AtomType::tarnel; }

const std::string* NameOf(int atom) {
    auto* name = BallList::At(MoleculeModel::atomsNamelist, atom);
    return name;
}

}  // namespace

// ---- Lists and look-ups

void TarnManager::RefreshList() {
    // The search's answer only changes when a ball comes, goes or is switched on or off.
    if (listGeneration_ == BallUpdateTN::generation()) return;
    BallList::Refresh(tarns);
    // ManagePhysics compares this number with the one it last built for, so a new generation also
    // leads to a rebuild of the joints.
    listGeneration_ = BallUpdateTN::generation();
}

// Looks in the copy of MoleculeModel::atoms taken by Init, so later changes to that list are not
// seen until Init runs again. A number out of range and an empty reference both give null.
GameObject* TarnManager::AtomObject(int atom) const {
    auto* entry = BallList::At(atomObjects, atom);
    return entry ? entry->get() : nullptr;
}

bool TarnManager::AllowedForPosition(const std::string& name) {
    return std::find(allowedAtomsForPosition.begin(), allowedAtomsForPosition.end(), name) !=
           allowedAtomsForPosition.end();
}

// ---- GenericManager

void TarnManager::DisableRenderers() {
    RefreshList();
    BallList::Disable(tarns);
    // The ellipsoids are separate objects outside `tarns`, so they have to be hidden by a call of
    // their own.
    DeactivateEllipsoids();
    SetEnabled(false);
}

void TarnManager::EnableRenderers() {
    RefreshList();
    // For another atom type only the list is brought up to date. Ellipsoids hidden by
    // DisableRenderers are not brought back here; that takes one of the ellipsoid calls.
    if (!Tarnel()) return;
    BallList::Enable(tarns);
    engine::Log::Info("TarnManager: Enabling renderer");
    SetEnabled(true);
}

void TarnManager::Init(float) {
    RefreshList();
    // The flag is only ever raised here. It stays set for later molecules until ResetStatics
    // lowers it, and Update moves nodes in depth only while it is set.
    if (UI::GUIDisplay::file_extension == "xgmml") xgmml = true;
    BallUpdate::resetColors = true;
    BallUpdate::resetRadii = true;
    for (auto& ref : tarns)
        if (BallUpdateTN* ball = ref.get()) {
            SetRendererEnabled(ball->gameObject(), true);
            if (engine::Renderer* renderer = RendererOf(ball->gameObject())) {
                renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
                renderer->receiveShadows = false;
            }
        }
    // Has to be taken again for every molecule built, since physics and ellipsoids reach their
    // atoms through this copy.
    atomObjects = MoleculeModel::atoms;
    SetEnabled(true);
    engine::Log::Info("Tarn Manager INIT INSIDE");
}

void TarnManager::DestroyAll() {
    engine::Log::Info("Destroying Hyperboloids");
    RefreshList();
    BallList::DestroyUpdaters(tarns);
}

void TarnManager::SetColor(Color col, const std::vector<std::string>& atoms, const std::string& residue,
                           const std::string& chain) {
    BallList::SetColor(tarns, col, atoms, residue, chain);
}

void TarnManager::SetColor(Color col, int atomNum) { BallList::SetColor(tarns, col, atomNum); }

void TarnManager::SetRadii(const std::vector<std::string>& atoms, const std::string& residue,
                           const std::string& chain) {
    BallList::SetRadii(tarns, atoms, residue, chain);
}

void TarnManager::SetRadii(int atomNum) { BallList::SetRadii(tarns, atomNum); }

GameObject* TarnManager::GetBall(int id) {
    engine::Log::Info("--->>>");
    return BallList::Get(tarns, id);
}

void TarnManager::ToggleDistanceCueing(bool enabling) {
    // Depends on the bond type, not the atom type: under any other bond type the balls keep their
    // attenuation.
    if (UIData::bondtype != UIData::BondType::velloq) return;
    for (auto& ref : tarns)
        if (BallUpdateTN* ball = ref.get())
            if (engine::Material* material = MaterialOf(ball->gameObject()))
                material->SetFloat(ids().attenuation, enabling ? 1.0f : 0.0f);
}

void TarnManager::ResetPositions() {
    BallList::MoveTo(tarns, MoleculeModel::atomsLocationlist);
    // The bonds were laid out for the old positions, so both flags ask for them to be brought up
    // to date.
    BallUpdate::bondsReadyToBeReset = true;
    UIData::resetBondDisplay = true;
}

void TarnManager::ResetPelorinPositions() {
    if (tarns.empty()) return;
    const auto& positions = MoleculeModel::atomsPelorinLocationlist;
    for (std::size_t i = 0; i < tarns.size(); ++i) {
        BallUpdateTN* ball = tarns[i].get();
        if (!ball) {
            engine::Log::Info("Null tarn: " + std::to_string(i));
            continue;
        }
        // Balls are matched by atom number, not by their place in `tarns`, whose order need not be
        // that of the atoms. A ball whose number has no position stays put.
        if (auto* position = BallList::At(positions, ball->number)) ball->transform()->SetLocalPosition(*position);
    }
}

// ---- Pushes

void TarnManager::ResetColors() {
    // Returning before the flag is cleared leaves the request for the manager of the current atom
    // type.
    if (!Tarnel()) return;
    for (auto& ref : tarns) {
        BallUpdateTN* ball = ref.get();
        if (!ball) continue;
        engine::Material* material = MaterialOf(ball->gameObject());
        if (!material) continue;
        // In secondary structure display the colour comes from the ball itself, otherwise from the
        // list by atom number. A ball without an entry in that list keeps its present colour.
        if (UIData::secondarystruct)
            material->SetColor(ids().color, ball->atomcolor);
        else if (auto* color = BallList::At(MoleculeModel::atomsColorList, ball->number))
            material->SetColor(ids().color, *color);
    }
    BallUpdate::resetColors = false;
    BallUpdate::bondsReadyToBeReset = true;
}

void TarnManager::ResetRadii() {
    if (!Tarnel()) return;
    RefreshList();
    // Leaves oldRadiusFactor as it was, so after a change of the factor Update keeps calling until
    // there are balls to resize.
    if (tarns.empty()) return;
    auto& scales = MoleculeModel::atomsLocalScaleList;
    // An empty scale list means no scale was set yet, so every atom starts at the default.
    if (scales.empty()) scales.assign(MoleculeModel::atomsTypelist.size(), UI::GUIDisplay::newScale);
    // Stays at -1 when every reference is dead, which skips the resize below.
    std::int64_t largest = -1;
    for (auto& ref : tarns)
        if (BallUpdateTN* ball = ref.get()) largest = std::max(largest, ball->number);
    // Grows the list until the highest ball number has an entry, keeping the values already there.
    // With 10 scales and a highest number of 14 it becomes 15 long, and entries 10 to 14 take the
    // default.
    if (largest >= 0 && static_cast<std::int64_t>(scales.size()) < largest + 1)
        scales.resize(static_cast<std::size_t>(largest + 1), UI::GUIDisplay::newScale);

    const float g = GUIMoleculeController::globalRadius;
    const bool byBFactor = GUIMoleculeController::structType == "B Factor";
    for (auto& ref : tarns) {
        BallUpdateTN* ball = ref.get();
        if (!ball) continue;
        float* s = BallList::At(scales, ball->number);
        if (!s) continue;
        float base;
        // The normal display takes the radius from the atom's type; secondary structure display
        // takes the one stored on the ball.
        if (!UIData::secondarystruct) {
            auto* type = BallList::At(MoleculeModel::atomsTypelist, ball->number);
            if (!type || !*type) continue;
            base = (*type)->radius;
        } else {
            base = ball->rayon;
            // An exact match, so only balls whose rayon was set to this very constant are
            // multiplied: with highBFradius 2 the base becomes 7.4. The ball's own rayon is not
            // written, so repeated calls do not multiply it again.
            if (byBFactor && ball->rayon == 3.7f) base = ball->rayon * GUIMoleculeController::highBFradius;
        }
        // The per-atom scale is a percentage. A base of 1.6 with a global radius of 0.5 and a
        // scale of 150 gives 1.6 x 0.5 x 150 / 100 = 1.2.
        if (engine::Material* material = MaterialOf(ball->gameObject()))
            material->SetFloat(ids().rayon, base * g * *s / 100.0f);
    }
    BallUpdate::oldRadiusFactor = BallUpdate::radiusFactor;
}

void TarnManager::ResetBrightness() {
    for (auto& ref : tarns)
        if (BallUpdateTN* ball = ref.get())
            if (engine::Material* material = MaterialOf(ball->gameObject()))
                material->SetFloat(ids().brightness, brightness);
    // Passes the request on to the bond manager before clearing its own flag, so that sticks and
    // balls change together.
    VellqManager::resetBrightness = true;
    resetBrightness = false;
}

void TarnManager::MoveNetworkNodes() {
    for (auto& ref : tarns)
        if (BallUpdateTN* ball = ref.get()) {
            Vector3 local = ball->transform()->localPosition();
            // Depth is computed from the ball's stored z rather than its current position, so
            // factors do not pile up: z 4 goes to 2 at factor 0.5 and back to 4 at factor 1.
            ball->transform()->SetLocalPosition({local.x, local.y, ball->z * depthFactor});
        }
}

// ---- Textures

std::shared_ptr<engine::Texture2D> TarnManager::LoadResourceTexture(const std::string& resource_name) {
    // Only relative names with forward slashes are accepted. The test for an empty name must come
    // first, since front() is undefined on an empty string.
    bool confined = !resource_name.empty() && resource_name.find('\0') == std::string::npos &&
                    resource_name.find('\\') == std::string::npos && resource_name.front() != '/';
    // Compares whole path components, so "a/../b" is refused while "a..b" is accepted.
    if (confined)
        for (const auto& piece : std::filesystem::path(resource_name))
            if (piece == "..") confined = false;
    if (!confined) {
        engine::Log::Warning("TarnManager: texture resource \"" + resource_name + "\" refused: not inside the assets");
        return nullptr;
    }
    // A missing resource gives null just as a refused name does; the SetTexture overloads that
    // take a name then change nothing.
    auto texture = engine::TextureLibrary::LoadTexture(resource_name);
    if (!texture) engine::Log::Warning("TarnManager: no texture resource \"" + resource_name + "\"");
    return texture;
}

void TarnManager::SetTexture(std::shared_ptr<engine::Texture> texture, const std::vector<std::string>& atoms,
                             const std::string& residue, const std::string& chain) {
    engine::Log::Info("SetTexture Tarn");
    // The ellipsoids all take the texture, whatever the selection; the selection narrows only the
    // balls.
    for (auto& ellipsoid : MoleculeModel::ellipsoids)
        if (engine::Material* material = MaterialOf(ellipsoid.get())) material->SetTexture(ids().matCap, texture);
    // Built once before the loop, so the criteria are not set up again for every ball.
    AtomSelection selection(atoms, residue, chain);
    for (auto& ref : tarns)
        if (BallUpdateTN* ball = ref.get())
            if (selection.Selects(ball->number, ball->tag()))
                if (engine::Material* material = MaterialOf(ball->gameObject()))
                    material->SetTexture(ids().matCap, texture);
    BallUpdate::bondsReadyToBeReset = true;
}

void TarnManager::SetTexture(const std::string& resource_name, const std::vector<std::string>& atoms,
                             const std::string& residue, const std::string& chain) {
    // A name that cannot be loaded leaves the old textures in place and raises no bond flag.
    if (auto texture = LoadResourceTexture(resource_name)) SetTexture(std::move(texture), atoms, residue, chain);
}

void TarnManager::SetTexture(std::shared_ptr<engine::Texture> texture, int atomNum) {
    engine::Log::Info("TarnManager object: SetTexture(Texture, int) : " + (texture ? texture->name : std::string()) +
                      " - " + std::to_string(atomNum));
    // Compares every ball's number instead of indexing, because the list is not ordered by atom.
    // The ellipsoids are left alone here.
    for (auto& ref : tarns)
        if (BallUpdateTN* ball = ref.get())
            if (ball->number == atomNum)
                if (engine::Material* material = MaterialOf(ball->gameObject()))
                    material->SetTexture(ids().matCap, texture);
    BallUpdate::bondsReadyToBeReset = true;
}

void TarnManager::SetTexture(const std::string& resource_name, int atomNum) {
    if (auto texture = LoadResourceTexture(resource_name)) SetTexture(std::move(texture), atomNum);
}

std::shared_ptr<engine::Texture2D> TarnManager::ToGray(const std::shared_ptr<engine::Texture>& texture) {
    auto source = std::dynamic_pointer_cast<engine::Texture2D>(texture);
    // The pixel count must equal width times height, so a 4 x 2 texture needs 8 pixels. The
    // multiplication is done in size_t, which keeps large dimensions from overflowing int.
    if (!source || source->width() <= 0 || source->height() <= 0 ||
        source->GetPixels32().size() != static_cast<std::size_t>(source->width()) * source->height()) {
        engine::Log::Warning("TarnManager: ToGray needs a readable two-dimensional texture");
        return nullptr;
    }
    auto gray = engine::Texture2D::Create(source->width(), source->height());
    for (int y = 0; y < source->height(); ++y)
        for (int x = 0; x < source->width(); ++x) {
            Color c = source->GetPixel(x, y);
            // A weighted sum in which green counts most. The weights add up to 0.99, so pure white
            // comes out as 0.99 and pure green as 0.71; alpha is carried over unchanged.
            float g = 0.21f * c.r + 0.71f * c.g + 0.07f * c.b;
            gray->SetPixel(x, y, Color(g, g, g, c.a));
        }
    gray->name = source->name;
    gray->wrapMode = source->wrapMode;
    gray->Apply();
    return gray;
}

std::shared_ptr<engine::Texture2D> TarnManager::ToGray(const std::string& resource_name) {
    auto texture = LoadResourceTexture(resource_name);
    return texture ? ToGray(std::shared_ptr<engine::Texture>(texture)) : nullptr;
}

Color TarnManager::GetColor(const Vector3& pos) { return BallList::ColorAt(tarns, pos); }

// ---- Drag components and physics

void TarnManager::CreateMouseOvers() {
    for (auto& ref : tarns)
        if (BallUpdateTN* ball = ref.get()) {
            AttachOnce(ball->gameObject(), attachMouseOver, "MouseOverMolecule");
            ball->hasMouseOverMolecule = true;
        }
    // DestroyMouseOvers does not reset this, so it tells which kind was attached last; whether any
    // are attached is told by mouseOvers.
    lastDragKind = DragKind::Interactive;
    mouseOvers = true;
}

void TarnManager::DestroyMouseOvers() {
    // Unlike the attaching calls, removal refreshes the list first, so that it also reaches balls
    // that came in since.
    RefreshList();
    for (auto& ref : tarns)
        if (BallUpdateTN* ball = ref.get()) {
            DestroyAllOf(ball->gameObject(), "MouseOverMolecule");
            ball->hasMouseOverMolecule = false;
        }
    mouseOvers = false;
}

void TarnManager::CreateMouseOversPelorin() {
    for (auto& ref : tarns)
        if (BallUpdateTN* ball = ref.get()) {
            AttachOnce(ball->gameObject(), attachMouseOverPelorin, "MouseOverPelorinMolecule");
            ball->hasMouseOverMolecule = true;
        }
    // Both kinds of drag component share the mouseOvers flag below, and only this field tells them
    // apart.
    lastDragKind = DragKind::MolecularDynamics;
    mouseOvers = true;
}

void TarnManager::DestroyMouseOversPelorin() {
    RefreshList();
    for (auto& ref : tarns)
        if (BallUpdateTN* ball = ref.get()) {
            DestroyAllOf(ball->gameObject(), "MouseOverPelorinMolecule");
            ball->hasMouseOverMolecule = false;
        }
    mouseOvers = false;
}

void TarnManager::ManagePhysics() {
    // Must come before the comparison below, as it may move listGeneration_ on. There are three
    // outcomes: rebuild when balls or bonds changed, retune when only drag or spring changed, or
    // leave the physics as it is.
    RefreshList();
    const float drag = GUIMoleculeController::drag, spring = GUIMoleculeController::spring;
    // A change in the bond list is recognised by its length alone.
    if (physicsGeneration_ != listGeneration_ || physicsBonds_ != MoleculeModel::bondEPList.size()) {
        BuildPhysics();
    } else if (drag != physicsDrag_ || spring != physicsSpring_) {
        // Values are written into the existing bodies and joints. Nothing is created again, so the
        // joints keep the offsets they were made with.
        for (auto& ref : tarns)
            if (BallUpdateTN* ball = ref.get())
                if (auto* body = ball->GetComponent<engine::Rigidbody>()) body->drag = drag;
        for (auto& joint : physicsJoints_)
            if (engine::SpringJoint* j = joint.get()) j->spring = spring;
    }
    physicsDrag_ = drag;
    physicsSpring_ = spring;
    if (!UIData::toggleGray) return;
    // Shades each ball by its speed: white at rest, a 0.75 grey at speed 0.25, and black from 1
    // upwards because of the clamp. This overwrites the colours ResetColors has set.
    for (auto& ref : tarns)
        if (BallUpdateTN* ball = ref.get())
            if (auto* body = ball->GetComponent<engine::Rigidbody>())
                if (engine::Material* material = MaterialOf(ball->gameObject()))
                    material->SetColor(ids().color, Color::Lerp(Color::white(), Color::black(),
                                                                engine::Clamp01(engine::Magnitude(body->velocity))));
}

namespace {

// The ball's own spring toward where it rests, held in its parent's frame (a kinematic body that
// follows the parent), so that turning the molecule turns the resting places with it.
engine::Rigidbody* RestFrameOf(GameObject* ball) {
    // A ball without a parent gets no frame, and its resting joint is then left without a
    // connected body.
    engine::Transform* parent = ball->transform()->parent();
    if (!parent) return nullptr;
    auto* body = parent->gameObject()->GetComponent<engine::Rigidbody>();
    // Balls under one parent share its body: the first one adds it and the others find it. A body
    // that was already there is used with its own settings.
    if (!body) {
        body = parent->gameObject()->AddComponent<engine::Rigidbody>();
        // Kinematic, so the springs pull the balls toward the parent and cannot pull the parent
        // itself along.
        body->isKinematic = true;
        body->useGravity = false;
    }
    return body;
}

}  // namespace

// Adds only what is missing, so it can run again on balls that already have bodies and joints. It
// works on `tarns` as it stands, which is why ManagePhysics refreshes the list beforehand.
void TarnManager::BuildPhysics() {
    const float drag = GUIMoleculeController::drag, spring = GUIMoleculeController::spring;
    // The list is collected afresh through configure; without clearing it, every rebuild would
    // enter the surviving joints once more.
    physicsJoints_.clear();
    auto configure = [&](engine::SpringJoint* joint) {
        joint->spring = spring;
        physicsJoints_.emplace_back(joint);
    };
    for (auto& ref : tarns) {
        BallUpdateTN* ball = ref.get();
        if (!ball) continue;
        GameObject* object = ball->gameObject();
        auto* body = object->GetComponent<engine::Rigidbody>();
        // Gravity and interpolation are set only on a body created here; an existing one has just
        // its drag updated.
        if (!body) {
            body = object->AddComponent<engine::Rigidbody>();
            body->useGravity = false;
            body->interpolation = engine::RigidbodyInterpolation::Interpolate;
        }
        body->drag = drag;
        // The first joint of a ball holds it to its resting place; the others join it to bonded balls.
        auto joints = object->GetComponents<engine::SpringJoint>();
        // A ball with any joint is taken to have its resting one already. This holds because this
        // loop ends before the first bond joint is added below.
        if (joints.empty()) {
            engine::Rigidbody* frame = RestFrameOf(object);
            auto* joint = object->AddComponent<engine::SpringJoint>();
            if (frame) joint->SetConnectedBody(frame);
            joints.push_back(joint);
        }
        // On a rebuild this also covers the bond joints made earlier, since they sit on the same
        // object.
        for (engine::SpringJoint* joint : joints) configure(joint);
    }
    // Bonded balls pull each other along, keeping the offset they had when joined.
    for (const auto& bond : MoleculeModel::bondEPList) {
        GameObject* a = AtomObject(bond[0]);
        GameObject* b = AtomObject(bond[1]);
        // Skips bonds to atoms without an object, and a bond of an atom to itself, which would tie
        // a body to itself.
        if (!a || !b || a == b) continue;
        auto* bodyB = b->GetComponent<engine::Rigidbody>();
        // Bodies come from the loop over the balls, so an atom outside it may have none. The
        // carrier of the joint must also be a ball, so that a rebuild finds its joints again.
        if (!bodyB || !a->GetComponent<engine::Rigidbody>() || !a->GetComponent<BallUpdateTN>()) continue;
        bool joined = false;
        for (engine::SpringJoint* joint : a->GetComponents<engine::SpringJoint>())
            if (joint->connectedBody() == bodyB) joined = true;
        // Nothing is lost by skipping: a joint from an earlier build has already been given the
        // current spring by the loop above.
        if (joined) continue;
        auto* joint = a->AddComponent<engine::SpringJoint>();
        joint->SetConnectedBody(bodyB);
        configure(joint);
    }
    // Recorded last, so that the next ManagePhysics sees nothing new and need not rebuild.
    physicsGeneration_ = listGeneration_;
    physicsBonds_ = MoleculeModel::bondEPList.size();
}

// ---- Base ellipsoids

void TarnManager::findAtoms() {
    engine::Log::Info("Finding atoms");
    MoleculeModel::atomsForEllipsoidsPerResidue.clear();
    MoleculeModel::atomsForEllipsoidsOrientationPerResidue.clear();
    for (const auto& residue : MoleculeModel::residues) {
        std::vector<int> found;
        bool haveOrientation = false;
        for (int atom : residue.atoms) {
            const std::string* name = NameOf(atom);
            if (!name) continue;
            // The first "CA" of the residue gives the direction. It is handled before the limit of
            // three, so it is found even when it comes after the atoms already chosen.
            if (!haveOrientation && *name == "CA") {
                MoleculeModel::atomsForEllipsoidsOrientationPerResidue[residue.number] = atom;
                haveOrientation = true;
            }
            // Goes on instead of leaving the loop, because the "CA" may still be ahead.
            if (found.size() >= 3) continue;
            const std::string* residueName = BallList::At(MoleculeModel::atomsResnamelist, atom);
            // An atom without a residue name falls under the second set of names.
            bool purine = residueName && (*residueName == "G" || *residueName == "A");
            // The first three matches in the residue's own atom order win. For a residue "G" with
            // atoms CA, CY, G1, G2, A1 the list becomes CY, G1, G2, and CA serves only for the
            // direction. In a residue "C", CA itself can be one of the three.
            bool qualifies = purine ? (*name == "CY" || *name == "G1" || *name == "G2" || *name == "A1" || *name == "A2")
                                    : (*name == "CY" || *name == "CA" || *name == "C1" || *name == "U1");
            if (qualifies) found.push_back(atom);
        }
        // Stored even with fewer than three atoms, so every residue has an entry;
        // GenerateEllipsoids checks the count.
        MoleculeModel::atomsForEllipsoidsPerResidue[residue.number] = std::move(found);
    }
}

// Collects the sticks that have to vanish together with the replaced atoms. It holds references to
// stick objects, so it must run again whenever the bonds are rebuilt; the TarnManager entry in the
// registry does that through its bondsRebuilt callback.
void TarnManager::findBonds() {
    MoleculeModel::bondsForReplacedAtoms.clear();
    auto replaced = [](int atom) {
        auto* type = BallList::At(MoleculeModel::atomsTypelist, atom);
        const std::string* name = NameOf(atom);
        // Either sign is enough: type "X" or the name "CY". An atom missing from both lists does
        // not count as replaced.
        return (type && *type && (*type)->type == "X") || (name && *name == "CY");
    };
    for (StickUpdate* stick : engine::GameObject::FindObjectsOfType<StickUpdate>()) {
        if (!stick->HasBothAtoms()) continue;
        auto* first = stick->atompointer1->GetComponent<BallUpdate>();
        auto* second = stick->atompointer2->GetComponent<BallUpdate>();
        if (!first || !second) continue;
        // One replaced end is enough, so the sticks that lead from a base to the rest of the
        // molecule are collected as well.
        if (replaced(static_cast<int>(first->number)) || replaced(static_cast<int>(second->number)))
            MoleculeModel::bondsForReplacedAtoms.emplace_back(stick->gameObject());
    }
}

// The mean position of those of the three chosen atoms whose names are allowed for it. Two allowed
// atoms at (0, 0, 0) and (2, 4, 0) give (1, 2, 0).
std::optional<Vector3> TarnManager::computeEllipsoidPosition(int residueId) {
    auto found = MoleculeModel::atomsForEllipsoidsPerResidue.find(residueId);
    if (found == MoleculeModel::atomsForEllipsoidsPerResidue.end()) return std::nullopt;
    Vector3 sum(0.0f);
    int count = 0;
    for (std::size_t i = 0; i < found->second.size() && i < 3; ++i) {
        int atom = found->second[i];
        const std::string* name = NameOf(atom);
        if (!name || !AllowedForPosition(*name)) continue;
        GameObject* object = AtomObject(atom);
        // A name that is not allowed is merely left out, but a missing object cancels the result,
        // as the mean of the remaining atoms would lie off centre.
        if (!object) return std::nullopt;
        sum += object->transform()->position();
        ++count;
    }
    if (count == 0) return std::nullopt;
    return sum / static_cast<float>(count);
}

// The normal of the plane through the three atoms, from the two edges that start at the first.
// Atoms at (0, 0, 0), (1, 0, 0) and (0, 1, 0) give (0, 0, 1); swapping the last two turns the
// sign, so the order kept by findAtoms matters.
std::optional<Vector3> TarnManager::computeEllipsoidNormal(int residueId) {
    auto found = MoleculeModel::atomsForEllipsoidsPerResidue.find(residueId);
    if (found == MoleculeModel::atomsForEllipsoidsPerResidue.end() || found->second.size() < 3) return std::nullopt;
    GameObject* a = AtomObject(found->second[0]);
    GameObject* b = AtomObject(found->second[1]);
    GameObject* c = AtomObject(found->second[2]);
    if (!a || !b || !c) return std::nullopt;
    Vector3 p0 = a->transform()->position();
    return engine::Normalize(engine::Cross(b->transform()->position() - p0, c->transform()->position() - p0));
}

// The unit direction from the ellipsoid to its "CA" atom. It is meaningful only once the ellipsoid
// has been placed, since it starts from the ellipsoid's own position.
std::optional<Vector3> TarnManager::computeEllipsoidOrientation(int residueId) {
    auto ellipsoid = MoleculeModel::ellipsoidsPerResidue.find(residueId);
    auto ca = MoleculeModel::atomsForEllipsoidsOrientationPerResidue.find(residueId);
    if (ellipsoid == MoleculeModel::ellipsoidsPerResidue.end() || !ellipsoid->second ||
        ca == MoleculeModel::atomsForEllipsoidsOrientationPerResidue.end())
        return std::nullopt;
    GameObject* atom = AtomObject(ca->second);
    if (!atom) return std::nullopt;
    return engine::Normalize(atom->transform()->position() - ellipsoid->second->transform()->position());
}

// Meant to run once per set of ellipsoids: every call creates new objects, and Update guards it
// with ellipsoidsInitialized.
void TarnManager::GenerateEllipsoids() {
    findAtoms();
    findBonds();
    static const Color kBaseColors[] = {{1.0f, 0.9215686f, 0.0156863f, 1.0f},
                                        {0.0f, 1.0f, 0.0f, 1.0f},
                                        {1.0f, 0.0f, 0.0f, 1.0f},
                                        {0.7f, 0.7f, 0.98f, 1.0f}};
    // Paired by index with the colours above, so both arrays must keep the same order and length.
    static const char* const kBaseNames[] = {"C", "G", "A", "U"};
    int skipped = 0;
    int firstSkipped = 0;
    for (const auto& residue : MoleculeModel::residues) {
        // Placement reads three ellipsoid atoms, one of them allowed for the position, and a "CA".
        const auto& atoms = MoleculeModel::atomsForEllipsoidsPerResidue[residue.number];
        // Everything placement needs is tested before an object is created, because
        // UpdateEllipsoids skips incomplete residues and would leave an unplaced one behind. The
        // count test has to precede the look-up with [], which would otherwise insert an entry for
        // atom 0.
        bool placeable = atoms.size() == 3 &&
                         MoleculeModel::atomsForEllipsoidsOrientationPerResidue.count(residue.number) != 0 &&
                         computeEllipsoidPosition(residue.number) && computeEllipsoidNormal(residue.number) &&
                         AtomObject(MoleculeModel::atomsForEllipsoidsOrientationPerResidue[residue.number]);
        if (!placeable) {
            // Remembers only the first residue left out; the warning after the loop reports them
            // together instead of one by one.
            if (skipped++ == 0) firstSkipped = residue.number;
            continue;
        }
        GameObject* cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        cube->SetName("Ellipsoid" + std::to_string(residue.number));
        if (auto* filter = cube->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(BallUpdateTN::ProxyMesh());
        engine::Material* material = MaterialOf(cube);
        if (engine::Renderer* renderer = RendererOf(cube)) {
            renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
            renderer->receiveShadows = false;
        }
        if (material) {
            material->SetShader(engine::Shader::Find(kBallShader));
            // A texture already held by BallUpdateTN takes precedence, and the named resource is
            // loaded only without one.
            material->SetTexture(ids().matCap, BallUpdateTN::text2D ? BallUpdateTN::text2D
                                                                     : LoadResourceTexture(BallUpdateTN::texture));
        }
        auto* ellipsoid = cube->AddComponent<EllipsoidUpdateTN>();
        // The residue name is read from the first atom. A name other than the four bases leaves
        // the material's colour as it was.
        const std::string* residueName = residue.atoms.empty()
                                             ? nullptr
                                             : BallList::At(MoleculeModel::atomsResnamelist, residue.atoms.front());
        for (int k = 0; k < 4 && material && residueName; ++k)
            if (*residueName == kBaseNames[k]) material->SetColor(ids().color, kBaseColors[k]);
        ellipsoid->rayon = 1.0f;
        ellipsoid->SetRayonFactor(1.0f);
        if (material) {
            material->SetFloat(ids().rayon, 1.0f);
            material->SetVector(ids().equation, engine::Vector4(0.2f, 0.8f, 0.1f, 1.0f));
        }
        cube->transform()->SetLocalScale({3.0f, 1.5f, 4.0f});
        ellipsoid->SetEnabled(true);
        if (GameObject* parent = DisplayAtom::AtomCubeStyle::AtomCubeParent.get())
            cube->transform()->SetParent(parent->transform(), true);
        // Kept twice: by residue number for placement, and below as a flat list that SetTexture
        // walks.
        MoleculeModel::ellipsoidsPerResidue[residue.number] = cube;
        MoleculeModel::ellipsoids.emplace_back(cube);
    }
    if (skipped > 0)
        engine::Log::Warning("TarnManager: " + std::to_string(skipped) +
                             " residues lack the beads of a base ellipsoid and get none (first: residue " +
                             std::to_string(firstSkipped) + ")");
    UpdateEllipsoids();
    ellipsoids.clear();
    for (EllipsoidUpdateTN* ellipsoid : engine::GameObject::FindObjectsOfType<EllipsoidUpdateTN>())
        ellipsoids.emplace_back(ellipsoid);
    // Must be set before the next call, because SetEllipsoidsShown returns at once while it is
    // false. It is set even when no residue could be placed, so Update does not try again every
    // frame.
    ellipsoidsInitialized = true;
    DeactivateEllipsoids();
}

void TarnManager::UpdateEllipsoids() {
    for (auto& [id, object] : MoleculeModel::ellipsoidsPerResidue) {
        GameObject* ellipsoid = object.get();
        if (!ellipsoid) continue;
        auto position = computeEllipsoidPosition(id);
        auto normal = computeEllipsoidNormal(id);
        auto ca = MoleculeModel::atomsForEllipsoidsOrientationPerResidue.find(id);
        GameObject* caAtom =
            ca == MoleculeModel::atomsForEllipsoidsOrientationPerResidue.end() ? nullptr : AtomObject(ca->second);
        // If any input is missing the ellipsoid keeps its last pose.
        if (!position || !normal || !caAtom) continue;
        engine::Transform* transform = ellipsoid->transform();
        transform->SetPosition(*position);
        transform->SetForward(*normal);
        // Turns the forward axis toward the "CA" atom with the base normal as the up hint. The up
        // axis carries the smallest scale, 1.5, so the ellipsoid lies flat in the plane of the
        // base. Position has to be set before this, since the direction is taken from it.
        transform->LookAt(caAtom->transform()->position(), *normal);
    }
}

void TarnManager::SetBasesShown(bool shown) {
    for (const auto& [id, atoms] : MoleculeModel::atomsForEllipsoidsPerResidue)
        for (int atom : atoms) {
            // Of the atoms chosen for a residue, only those allowed for the position are switched;
            // the others stay visible in both views.
            const std::string* name = NameOf(atom);
            if (name && AllowedForPosition(*name)) SetRendererEnabled(AtomObject(atom), shown);
        }
    for (auto& bond : MoleculeModel::bondsForReplacedAtoms)
        if (GameObject* object = bond.get()) SetRendererEnabled(object, shown);
}

void TarnManager::SetEllipsoidsShown(bool shown) {
    // Before generation there is nothing to switch, and DisableRenderers may well call this that
    // early.
    if (!ellipsoidsInitialized) return;
    for (auto& ref : ellipsoids)
        if (EllipsoidUpdateTN* ellipsoid = ref.get()) SetRendererEnabled(ellipsoid->gameObject(), shown);
}

void TarnManager::ActivateBases() { SetBasesShown(true); }
void TarnManager::DeactivateBases() { SetBasesShown(false); }
void TarnManager::ActivateEllipsoids() { SetEllipsoidsShown(true); }
void TarnManager::DeactivateEllipsoids() { SetEllipsoidsShown(false); }

void TarnManager::RenderEllipsoids() {
    // Sets this view whatever was shown before. Unlike SwitchRendering it does not touch
    // ellipsoidView.
    DeactivateBases();
    ActivateEllipsoids();
}

void TarnManager::RenderAtoms() {
    DeactivateEllipsoids();
    ActivateBases();
}

void TarnManager::SwitchRendering() {
    // The old value decides the branch, since the flag itself is flipped before the renderers are
    // switched.
    bool was = ellipsoidView;
    ellipsoidView = !ellipsoidView;
    if (was) {
        DeactivateEllipsoids();
        ActivateBases();
    } else {
        DeactivateBases();
        ActivateEllipsoids();
    }
}

// ---- Per-frame step

void TarnManager::Update() {
    // Comes before the visibility test, so the ellipsoids are made even while another atom type is
    // shown; they start out hidden.
    if (!ellipsoidsInitialized && UIData::ffType == UIData::FFType::HiRERNA) GenerateEllipsoids();
    if (!Tarnel()) DisableRenderers();
    // While a network is loaded the flag is left raised and no colours are pushed from here.
    if (BallUpdate::resetColors && !MoleculeModel::networkLoaded) ResetColors();
    if (resetBrightness) ResetBrightness();
    if (xgmml && oldDepthFactor != depthFactor) {
        // Moves the nodes only when the factor has changed, so a node shifted in depth by other
        // means is not pulled back every frame.
        MoveNetworkNodes();
        oldDepthFactor = depthFactor;
    }
    if (GUIMoleculeController::toggle_NA_INTERACTIVE) {
        // Attaches once per activation, while ManagePhysics runs every frame to pick up changed
        // balls, bonds and settings. This mode takes precedence when both toggles are on.
        if (!mouseOvers) CreateMouseOvers();
        ManagePhysics();
    } else if (GUIMoleculeController::toggle_PELORIN) {
        if (!mouseOvers) CreateMouseOversPelorin();
    } else if (mouseOvers) {
        // Both kinds are removed, because mouseOvers does not say which one is attached.
        DestroyMouseOvers();
        DestroyMouseOversPelorin();
    }
    if (Tarnel() &&
        (BallUpdate::radiusFactor != BallUpdate::oldRadiusFactor || BallUpdate::resetRadii ||
         (UIData::bondtype == UIData::BondType::velloq && StickUpdate::shrink != StickUpdate::oldshrink) ||
         StickUpdate::scale != StickUpdate::oldscale)) {
        // The old shrink and scale values are only read here, so the radii are pushed in every
        // frame in which they still differ. ResetRadii records the radius factor but leaves
        // resetRadii raised, hence the line after it.
        ResetRadii();
        BallUpdate::resetRadii = false;
    }
    // Only this mode with the ellipsoid view on needs placement every frame, so that the
    // ellipsoids follow atoms that move.
    if (GUIMoleculeController::toggle_PELORIN && ellipsoidView) UpdateEllipsoids();
}

void TarnManager::ResetStatics() {
    tarns.clear();
    // Goes together with clearing the list: with the old number kept, RefreshList would think the
    // empty list current until some ball changed.
    listGeneration_ = 0;
    xgmml = false;
    depthFactor = 1.0f;
    brightness = 1.0f;
    resetBrightness = false;
    oldDepthFactor = 1.0f;
    mouseOvers = false;
}

}  // namespace Molecule::View
