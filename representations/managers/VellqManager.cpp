/*
 * Keeps the shader sticks in step with the two atoms each one joins, by writing into the sticks'
 * own materials. The stick list and most change markers are static, so they are shared by all
 * managers of this type, and RefreshList rebuilds the list when the stick generation has moved on.
 * Init fills the list and raises a flag; Update then pushes colours and textures, followed by
 * brightness, positions, shrink, scale and radii, mostly when a flag or a remembered old value
 * shows a change. Update disables the manager under another bond type, and Init or EnableRenderers
 * enables it again.
 */
#include "representations/managers/VellqManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Shader.hpp"
#include "model/GUIDisplay.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/UIData.hpp"
#include "representations/managers/BallList.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/managers/TarnManager.hpp"

namespace Molecule::View {

using UI::UIData;

namespace {

struct Ids {
    int rayon = engine::Shader::PropertyToID("_Rayon");
    int rayon1 = engine::Shader::PropertyToID("_Rayon1");
    int rayon2 = engine::Shader::PropertyToID("_Rayon2");
    int shrink = engine::Shader::PropertyToID("_Shrink");
    int scale = engine::Shader::PropertyToID("_Scale");
    int brightness = engine::Shader::PropertyToID("_Brightness");
    int attenuation = engine::Shader::PropertyToID("_Attenuation");
};

// The function-local static delays the property lookups until the first call, so they do not run
// during static initialisation, and later calls reuse the same ids.
const Ids& ids() {
    static const Ids value;
    return value;
}

bool Velloq() { return UIData::bondtype == UIData::BondType::velloq; }

}  // namespace

// Returns at once while the generation is unchanged, which lets methods call it freely before
// walking the list. After a new search each live stick drops its remembered materials.
void VellqManager::RefreshList() {
    if (listGeneration_ == StickUpdate::generation()) return;
    BallList::Refresh(sticks);
    listGeneration_ = StickUpdate::generation();
    for (auto& ref : sticks)
        if (StickUpdate* stick = ref.get()) stick->ForgetMaterials();
}

void VellqManager::DisableRenderers() {
    RefreshList();
    for (auto& ref : sticks)
        if (StickUpdate* stick = ref.get()) SetRendererEnabled(stick->gameObject(), false);
    SetEnabled(false);
}

void VellqManager::EnableRenderers() {
    for (auto& ref : sticks)
        if (StickUpdate* stick = ref.get()) SetRendererEnabled(stick->gameObject(), true);
    SetEnabled(true);
}

void VellqManager::Init(float) {
    // Init never sets this back to false; ResetStatics does.
    if (UI::GUIDisplay::file_extension == "xgmml") xgmml = true;
    listGeneration_ = 0;  // search again, and look the materials up afresh
    RefreshList();
    // Init pushes no colours or textures itself: this flag makes the next Update do it.
    BallUpdate::bondsReadyToBeReset = true;
    SetEnabled(true);
    for (auto& ref : sticks)
        if (StickUpdate* stick = ref.get()) {
            SetRendererEnabled(stick->gameObject(), true);
            if (engine::Renderer* renderer = RendererOf(stick->gameObject())) {
                renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
                renderer->receiveShadows = false;
            }
        }
}

void VellqManager::DestroyAll() {}
void VellqManager::SetColor(engine::Color, const std::vector<std::string>&, const std::string&, const std::string&) {}
void VellqManager::SetColor(engine::Color, int) {}
void VellqManager::SetRadii(const std::vector<std::string>&, const std::string&, const std::string&) {}
void VellqManager::SetRadii(int) {}

// There are no balls here, so callers must expect null for any id.
engine::GameObject* VellqManager::GetBall(int) {
    engine::Log::Info("VellqManager");
    return nullptr;
}

void VellqManager::ToggleDistanceCueing(bool enabling) {
    if (!Velloq()) return;
    for (auto& ref : sticks)
        if (StickUpdate* stick = ref.get())
            if (engine::Material* material = stick->OwnMaterial())
                material->SetFloat(ids().attenuation, enabling ? 1.0f : 0.0f);
}

void VellqManager::ResetPositions() {
    RefreshList();
    for (auto& ref : sticks)
        if (StickUpdate* stick = ref.get()) stick->PushPositions();
}

void VellqManager::ResetPelorinPositions() {}

void VellqManager::ResetColors() {
    if (!Velloq()) return;
    RefreshList();
    for (auto& ref : sticks)
        if (StickUpdate* stick = ref.get()) stick->PushColors();
    BallUpdate::bondsReadyToBeReset = false;
}

void VellqManager::ResetTextures() {
    if (!Velloq()) return;
    RefreshList();
    // Tells the sticks whether the atoms are currently drawn as tarnel balls, the case in which
    // AdjustStickRadii also reads the ball materials.
    bool fromAtoms = UIData::atomtype == UIData::AtomType::tarnel;
    for (auto& ref : sticks)
        if (StickUpdate* stick = ref.get()) stick->PushTextures(fromAtoms);
    BallUpdate::bondsReadyToBeReset = false;
}

// Runs on every Update under velloq, so each stick keeps a record of what its radii were last
// computed from and is skipped while that record still matches.
void VellqManager::AdjustStickRadii() {
    RefreshList();
    bool balls = UIData::atomtype == UIData::AtomType::tarnel;
    for (auto& ref : sticks) {
        StickUpdate* stick = ref.get();
        // Both atoms must exist, because their transforms are dereferenced below without a further
        // check.
        if (!stick || !stick->HasBothAtoms()) continue;
        engine::Material* material = stick->OwnMaterial();
        if (!material) continue;
        engine::Material* first = balls ? stick->AtomMaterial(1) : nullptr;
        engine::Material* second = balls ? stick->AtomMaterial(2) : nullptr;
        engine::Transform* t1 = balls ? nullptr : stick->atompointer1->transform();
        engine::Transform* t2 = balls ? nullptr : stick->atompointer2->transform();
        // Radii come from the ball materials under balls, from the atoms' scales otherwise.
        StickUpdate::RadiusInputs inputs;
        // The source's address is recorded beside its version, since a replacement object could
        // happen to carry the same version number.
        inputs.firstSource = balls ? static_cast<const void*>(first) : t1;
        inputs.secondSource = balls ? static_cast<const void*>(second) : t2;
        inputs.first = balls ? (first ? first->version() : 0) : t1->version();
        inputs.second = balls ? (second ? second->version() : 0) : t2->version();
        inputs.own = material->version();
        // The mode is part of the record so that a switch of atom type or of xgmml forces a
        // rewrite even if nothing else changed.
        inputs.mode = balls ? (xgmml ? 2 : 1) : 3;
        if (inputs == stick->radiusInputs) continue;
        float r1, r2;
        if (balls) {
            // A ball without a material counts as radius 0. Under xgmml the shader gets half the
            // ball radius: 2.0 is written as 1.0, while oldrayon1 keeps the full 2.0.
            r1 = first ? first->GetFloat(ids().rayon) : 0.0f;
            r2 = second ? second->GetFloat(ids().rayon) : 0.0f;
            float shown = xgmml ? 0.5f : 1.0f;
            material->SetFloat(ids().rayon1, r1 * shown);
            material->SetFloat(ids().rayon2, r2 * shown);
        } else {
            // The scale is a diameter, so a world scale of 3.0 gives a radius of 1.5; only the x
            // axis is read.
            r1 = t1->lossyScale().x * 0.5f;
            r2 = t2->lossyScale().x * 0.5f;
            material->SetFloat(ids().rayon1, r1);
            material->SetFloat(ids().rayon2, r2);
        }
        stick->oldrayon1 = r1;
        stick->oldrayon2 = r2;
        // Read again after the writes, so that a version change caused by them is not taken for a
        // new input on the next call.
        inputs.own = material->version();
        stick->radiusInputs = inputs;
    }
}

// The value comes from TarnManager, so sticks and balls share one brightness; the flag cleared
// here is this class's own.
void VellqManager::ResetBrightness() {
    for (auto& ref : sticks)
        if (StickUpdate* stick = ref.get())
            if (engine::Material* material = stick->OwnMaterial())
                material->SetFloat(ids().brightness, TarnManager::brightness);
    resetBrightness = false;
}

// Stops at the first stick without a material, leaving the earlier ones already changed. An empty
// list counts as success.
bool VellqManager::PushToAll(int property, float value) {
    for (auto& ref : sticks) {
        StickUpdate* stick = ref.get();
        engine::Material* material = stick ? stick->OwnMaterial() : nullptr;
        if (!material) {
            engine::Log::Error("error");
            return false;
        }
        material->SetFloat(property, value);
    }
    return true;
}

void VellqManager::Update() {
    if (!Velloq()) {
        SetEnabled(false);
        return;
    }
    // The flag is tested once for both calls because each of them clears it; testing it again
    // before ResetTextures would skip the textures.
    if (BallUpdate::bondsReadyToBeReset) {
        ResetColors();
        ResetTextures();
    }
    if (resetBrightness) ResetBrightness();
    bool interactive = UI::GUIMoleculeController::toggle_NA_INTERACTIVE;
    // In this mode the colours are pushed again on every Update, without waiting for the flag.
    if (interactive && UIData::toggleGray) ResetColors();
    if (xgmml && oldDepthFactor != depthFactor) {
        ResetPositions();
        oldDepthFactor = depthFactor;
    }
    // The stick ends are world points: when the molecule root turns or moves, they follow it.
    engine::Transform* root = UIData::RootPrinc.get();
    // A missing root reads as version 0, so having no root causes no repeated resets; gaining or
    // losing one with a nonzero version causes a single reset.
    std::uint64_t rootVersion = root ? root->version() : 0;
    bool rootMoved = rootVersion != followedRootVersion_;
    followedRootVersion_ = rootVersion;
    if (interactive || rootMoved) ResetPositions();
    // The old value is updated only after a complete push, so a failed one is tried again on the
    // next Update. resetRadii forces the push even when shrink is unchanged.
    if (BallUpdate::resetRadii || StickUpdate::shrink != StickUpdate::oldshrink)
        if (PushToAll(ids().shrink, StickUpdate::shrink)) StickUpdate::oldshrink = StickUpdate::shrink;
    if (BallUpdate::resetRadii || StickUpdate::scale != StickUpdate::oldscale)
        if (PushToAll(ids().scale, StickUpdate::scale)) StickUpdate::oldscale = StickUpdate::scale;
    AdjustStickRadii();
}

void VellqManager::ResetStatics() {
    sticks.clear();
    listGeneration_ = 0;
    xgmml = false;
    depthFactor = 1.0f;
    resetBrightness = false;
    oldDepthFactor = 1.0f;
}

}  // namespace Molecule::View
