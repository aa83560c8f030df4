/*
 * Gathers the tagged surface objects and paints their vertices from the nearest atom in an octree.
 * InitTree has to come first: it fills surfaceObjs and atomTree, which ColorVertices then walks,
 * mapping each vertex into the molecule's frame and turning the label found there into a colour.
 * Brightness and colour weight take a separate path: static values and flags are polled by Update,
 * which writes them to the materials and lowers the flags.
 */
#include "surfaces/SurfaceManager.hpp"

#include <cmath>
#include <unordered_map>

#include "cartoon/BFactorRep.hpp"
#include "cartoon/Ribbons.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "model/AtomModel.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "surfaces/HydrophobicScales.hpp"

namespace {

using engine::Color32;
using Molecule::Model::MoleculeModel;
using UI::UIData;

// Channel by channel, clamped, halves to the even neighbour.
Color32 ToBytes(const engine::Color& c) {
    const auto byte = [](float v) {
        // Clamping comes first so that the rounded value fits a byte: 0.5 becomes 127.5 and rounds
        // to 128, while 1.7 is held at 255.
        return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return Color32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

enum class Mode { Chain, KyteDoolittle, Engelman, Eisenberg, PhysChim, WimleyWhite, BFactor, Element };

Mode CurrentMode() {
    // The flags are tested in this order and the first one set wins; with none set, colouring is
    // by element.
    if (UIData::surfColChain) return Mode::Chain;
    if (UIData::surfColHydroKD) return Mode::KyteDoolittle;
    if (UIData::surfColHydroEng) return Mode::Engelman;
    if (UIData::surfColHydroEis) return Mode::Eisenberg;
    if (UIData::surfColPChim) return Mode::PhysChim;
    if (UIData::surfColHydroWO) return Mode::WimleyWhite;
    if (UIData::surfColBF) return Mode::BFactor;
    return Mode::Element;
}

engine::Matrix4x4 ToMoleculeFrame(engine::GameObject& object) {
    engine::Transform* t = object.transform();
    // Read right to left: surface space to world, then world to the parent's space, so moving or
    // turning the parent does not change which atom a vertex is matched with. Without a parent,
    // world space serves as the molecule's frame.
    if (engine::Transform* parent = t->parent()) return parent->worldToLocalMatrix() * t->localToWorldMatrix();
    return t->localToWorldMatrix();
}

}  // namespace

void SurfaceManager::Init() {
    surfaceObjs.clear();
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("SurfaceManager"))
        surfaceObjs.push_back(object->ref());
    init = true;
}

void SurfaceManager::InitTree() {
    surfaceObjs.clear();
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("SurfaceManager"))
        surfaceObjs.push_back(object->ref());
    engine::Log::Info("Init tree");
    // Taken before the build, so the time that ColorVertices logs includes building the tree.
    bTime = engine::Time::realtimeSinceStartup();
    if (auto tree = AtomTree::Build()) atomTree = std::move(tree);
}

void SurfaceManager::ColorVertices() {
    for (const auto& ref : surfaceObjs) {
        engine::GameObject* object = ref.get();
        if (!object) continue;  // destroyed since it was gathered
        auto* filter = object->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh()) {
            engine::Log::Warning("SurfaceManager: " + object->name() + " has no mesh to colour");
            continue;
        }
        ColorVertices(*filter->sharedMesh(), ToMoleculeFrame(*object));
    }
    engine::Log::Info("SurfaceManager::Update Atom Color total processing time: " +
                      engine::FormatFloat((engine::Time::realtimeSinceStartup() - bTime) * 100.0f));
}

void SurfaceManager::ColorVertices(engine::Mesh& mesh, const engine::Matrix4x4& toMolecule) {
    const std::vector<engine::Vector3>& vertices = mesh.vertices();
    std::vector<Color32> colours(vertices.size(), Color32(255, 255, 255, 255));
    // Without a tree the mesh still gets a colour for each vertex, all white, so no colours of an
    // earlier pass remain on it.
    if (!atomTree) {
        engine::Log::Warning("SurfaceManager: no atom tree; InitTree first");
        mesh.SetColors32(colours);
        return;
    }
    const Mode mode = CurrentMode();
    switch (mode) {
        case Mode::Chain: Ribbons::InitCol(); break;
        case Mode::KyteDoolittle: HydrophobicScales::InitKyteDoo(); break;
        case Mode::Engelman: HydrophobicScales::InitEngleman(); break;
        case Mode::Eisenberg: HydrophobicScales::InitEisenberg(); break;
        case Mode::PhysChim: HydrophobicScales::InitPhysChim(); break;
        case Mode::WimleyWhite: HydrophobicScales::InitWhiteOct(); break;
        case Mode::BFactor:
            // Each pass takes the range of the molecule loaded now.
            valmin = BFactorRep::GetMin(MoleculeModel::BFactorList);
            valmax = BFactorRep::GetMax(MoleculeModel::BFactorList);
            break;
        case Mode::Element: break;
    }
    const auto colourOf = [&](const std::string& label) -> Color32 {
        switch (mode) {
            case Mode::Chain: return Ribbons::GetColorChain(label);
            case Mode::Element: return ToBytes(MoleculeModel::GetAtomColor(label));
            case Mode::BFactor: {
                const auto b = engine::ParseFloat(label);
                // In this mode the label is the B-factor written as text; one that does not parse
                // is painted white, as is a class without a model.
                if (!b) return Color32(255, 255, 255, 255);
                // With a range of 10 to 50, the label "30" gives (30 - 10) / 40 = 0.5. The class
                // goes into the member bftype, which therefore keeps the last one looked up after
                // the pass.
                const float range = valmax - valmin;
                // All B-factors equal: every atom is in the lowest class.
                bftype = BFactorRep::GetBFStyle(range > 0.0f ? (*b - valmin) / range : 0.0f);
                const auto model = Molecule::Model::AtomModel::GetModel(bftype);
                return model ? ToBytes(model->baseColor) : Color32(255, 255, 255, 255);
            }
            default: return HydrophobicScales::GetColorHydro(label);
        }
    };
    // Neighbouring vertices mostly share their atom, and a molecule has few distinct labels.
    std::unordered_map<std::string, Color32> known;
    // Both caches live for one call only, because the mode and the B-factor range may differ in
    // the next.
    const std::string* lastLabel = nullptr;
    Color32 lastColour;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // The fourth component of 1 makes the matrix's translation apply to the point.
        const engine::Vector3 p(toMolecule * engine::Vector4(vertices[i], 1.0f));
        const std::string& label = atomTree->GetClosestAtomType(p);
        // This compares addresses, not text, so it relies on GetClosestAtomType returning a
        // reference to a string that outlives the iteration; a reused temporary could keep its
        // address while its text changed. Equal labels stored at different addresses only cost a
        // lookup in known.
        if (&label != lastLabel) {
            auto it = known.find(label);
            if (it == known.end()) it = known.emplace(label, colourOf(label)).first;
            lastLabel = &label;
            lastColour = it->second;
        }
        colours[i] = lastColour;
    }
    mesh.SetColors32(colours);
}

void SurfaceManager::SetOnEverySurface(const char* property, float value) {
    // The surfaces are gathered on first use. InitTree leaves init untouched, so the first push
    // after it gathers once more; later pushes reuse the list, and a surface tagged since then is
    // reached only after Init or InitTree runs again.
    if (!init) Init();
    for (const auto& ref : surfaceObjs) {
        engine::GameObject* object = ref.get();
        if (!object) continue;
        auto* renderer = object->GetComponent<engine::MeshRenderer>();
        if (engine::Material* material = renderer ? renderer->material() : nullptr) material->SetFloat(property, value);
    }
}

void SurfaceManager::ResetBrightness() {
    SetOnEverySurface("_Brightness", brightness);
    resetBrightness = false;
}

void SurfaceManager::ResetColorWeight() {
    SetOnEverySurface("_ColorWeight", colorWeight);
    resetColorWeight = false;
}

void SurfaceManager::Update() {
    // Values are written only when a flag is up, so changing brightness or colorWeight alone has
    // no effect on the materials until its flag is raised. The called method lowers the flag
    // again, giving one push per request.
    if (resetBrightness) ResetBrightness();
    if (resetColorWeight) ResetColorWeight();
}

void SurfaceManager::ResetStatics() {
    brightness = 1.0f;
    colorWeight = 0.5f;
    // With both flags down, the restored defaults are not written to existing materials by the
    // next Update.
    resetBrightness = resetColorWeight = false;
}
