/*
 * Turns the molecule's atoms into scene objects, particle slots, or both, depending on the
 * requested style. The constructor copies the element scales and sizes ParticleArray, and
 * DisplayAtoms then empties the model's atom list, stores the style and hands over to
 * DisplayAtomMethodByCube. Particle styles fill ParticleArray from records sorted along the axis
 * order, and particleball also builds hidden cubes grouped by element; the remaining styles build
 * one object per atom in source order. An element code from 0 to 6 ties everything together: it
 * indexes the scales, radii, tags, groups and counts, so all those tables must keep the same
 * order. Network files replace the element radius and colour with per-node values where they
 * exist.
 */
#include "representations/atoms/AtomCubeStyle.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "engine/system/SpriteBatcher.hpp"
#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/atoms/AtomSource.hpp"
#include "representations/updaters/BallUpdateCube.hpp"
#include "representations/updaters/BallUpdateRC.hpp"
#include "representations/updaters/BallUpdateTN.hpp"
#include "representations/managers/GenericManager.hpp"
#include "representations/bonds/Meshcombine.hpp"
#include "representations/atoms/ParticleArray.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/effects/CameraFacingBillboard.hpp"
#include "representations/effects/ClipQuad.hpp"

namespace Molecule::View::DisplayAtom {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Model::MoleculeModel;
using UI::UIData;

namespace {

// Shaders and materials are looked up by this text, so it has to match the registered shader name
// exactly.
constexpr const char* kBallShader = "Zorvex/Ball Tarnels OpenGL";

// Creates the parent whenever the class-level reference tests empty, so builders can call this at
// any point without checking first.
GameObject* CubeParent() {
    if (!AtomCubeStyle::AtomCubeParent) AtomCubeStyle::AtomCubeParent = GameObject::Create("AtomCubeParent");
    return AtomCubeStyle::AtomCubeParent.get();
}

// The comparison is exact and case-sensitive. It is read again on each call, so the file extension
// must be set before atoms are built.
bool NetworkMode() { return UI::GUIDisplay::file_extension == "xgmml"; }

// The ball shader draws the sphere from "_Rayon" on the shared proxy cube, without shadows.
void MakeShaderBall(GameObject* cube) {
    if (auto* filter = cube->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(View::BallUpdateTN::ProxyMesh());
    if (auto* renderer = cube->GetComponent<engine::MeshRenderer>()) {
        renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
        renderer->receiveShadows = false;
    }
    if (engine::Material* material = View::MaterialOf(cube)) material->SetShader(engine::Shader::Find(kBallShader));
}

// Does nothing when no object carries the tag or the tagged object has no GenericManager, so a
// scene without that manager still displays its atoms.
void InitManager(const char* tag) {
    if (GameObject* object = GameObject::FindWithTag(tag))
        if (auto* manager = object->GetComponent<GenericManager>()) manager->Init(1.0f);
}

// Takes a code from ElementCode; 6 and anything out of range give the unknown colour. The model's
// colour objects are dereferenced directly, so they must exist before atoms are displayed.
Color ElementColor(int code) {
    switch (code) {
        case 0: return MoleculeModel::carbonColor->color;
        case 1: return MoleculeModel::nitrogenColor->color;
        case 2: return MoleculeModel::oxygenColor->color;
        case 3: return MoleculeModel::sulphurColor->color;
        case 4: return MoleculeModel::phosphorusColor->color;
        case 5: return MoleculeModel::hydrogenColor->color;
        default: return MoleculeModel::unknownColor->color;
    }
}

// Clamping sends codes above 6 to "Molecule_Unknown" but negative ones to "Molecule_c", unlike
// ElementColor, where a negative code means unknown.
const char* GroupName(int code) {
    static const char* const names[] = {"Molecule_c", "Molecule_n", "Molecule_o", "Molecule_s",
                                        "Molecule_p", "Molecule_h", "Molecule_Unknown"};
    return names[std::clamp(code, 0, 6)];
}

// Network files give each node its own radius and colour.
bool NetworkRadius(std::size_t atom, float& radius) {
    // A node that is past the end of the list or has an empty entry leaves the output untouched.
    // Callers rely on this: they set a default first, or read the value only when true is
    // returned.
    if (atom >= MoleculeModel::CSRadiusList.size() || MoleculeModel::CSRadiusList[atom].empty()) return false;
    radius = MoleculeModel::CSRadiusList[atom][0];
    return true;
}

bool NetworkColor(std::size_t atom, Color& color) {
    if (atom >= MoleculeModel::CSColorList.size() || MoleculeModel::CSColorList[atom].empty()) return false;
    // Returns true even when the text cannot be parsed, in which case the node turns black instead
    // of keeping the caller's colour.
    color = AtomCubeStyle::HexToColor(MoleculeModel::CSColorList[atom][0]);
    return true;
}

void SetBoxSize(GameObject* cube, float size) {
    if (auto* box = cube->GetComponent<engine::BoxCollider>()) box->size = Vector3(size);
}

}  // namespace

// Drops every '#', then accepts three or six digits; any other length gives opaque black. "#fa0"
// becomes "ffaa00", which yields 255/255, 170/255 and 0/255, or about 1, 0.667 and 0.
Color AtomCubeStyle::HexToColor(std::string_view hexColor) {
    std::string digits;
    for (char c : hexColor)
        if (c != '#') digits += c;
    // Doubles each digit of the short form. The list is built from the old characters before the
    // assignment replaces them, so the string can be its own source.
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() != 6) return Color::black();
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        const char* first = digits.data() + 2 * i;
        auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // Parsing must consume both characters. For "1g" it stops after the 1 without an error,
        // and only the end check catches that.
        if (error != std::errc() || end != first + 2) return Color::black();
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], 1.0f};
}

// Matches one capital letter exactly, so "c" or "CA" falls into the unknown group 6. The numbers
// are array indices throughout, so a new element means extending every table and each loop or list
// sized for 7.
int AtomCubeStyle::ElementCode(std::string_view type) {
    if (type == "C") return 0;
    if (type == "N") return 1;
    if (type == "O") return 2;
    if (type == "S") return 3;
    if (type == "P") return 4;
    if (type == "H") return 5;
    return 6;
}

// Index 6 holds a neutral 1.0, so multiplying an unknown atom's scale by it changes nothing.
float AtomCubeStyle::VanDerWaalsRadius(int code) {
    static const float radii[] = {1.7f, 1.55f, 1.52f, 2.27f, 1.18f, 1.2f, 1.0f};
    return radii[std::clamp(code, 0, 6)];
}

const char* AtomCubeStyle::ElementTag(int code) {
    static const char* const tags[] = {"C", "N", "O", "S", "P", "H", "X"};
    return tags[std::clamp(code, 0, 6)];
}

// Code 6 and invalid codes return 1.0 here rather than scale[6]; the grouped and particle size
// calculations read scale[6] directly instead.
float AtomCubeStyle::ElementScale(int code) const { return code >= 0 && code < 6 ? scale[code] : 1.0f; }

// Gives the renderer a material shared by all cubes with the same base material and colour, so a
// thousand carbons of one colour need one coloured copy instead of a thousand. Changing that
// material later changes every cube that holds it.
void AtomCubeStyle::ShareColouredMaterial(GameObject* cube, const Color& colour) {
    engine::Renderer* renderer = View::RendererOf(cube);
    if (!renderer) return;
    const std::shared_ptr<engine::Material> base = renderer->sharedMaterial();
    if (!base) {
        // With no shared base there is nothing to copy or to key the cache on, so the colour goes
        // on the renderer's own material, if it has one.
        if (engine::Material* material = renderer->material()) material->SetColor("_Color", colour);
        return;
    }
    // The key is the base material's address followed by the bits of the four colour channels.
    // After a call the renderer holds the coloured copy, so a second call on the same cube uses
    // that copy as its base and gets a separate entry.
    MaterialKey key{reinterpret_cast<std::uintptr_t>(base.get()), 0, 0, 0, 0};
    const float channels[4] = {colour.r, colour.g, colour.b, colour.a};
    for (int i = 0; i < 4; ++i) {
        std::uint32_t bits = 0;
        // Copying the bits makes the match exact, with no tolerance: channels of 0.5 and 0.5001
        // give two materials.
        std::memcpy(&bits, &channels[i], sizeof bits);
        key[static_cast<std::size_t>(i) + 1] = bits;
    }
    auto& shared = colouredMaterials_[key];
    if (!shared) {
        // Works on a copy so that the base keeps its own colour for other renderers that use it.
        shared = std::make_shared<engine::Material>(*base);
        shared->SetColor("_Color", colour);
    }
    renderer->SetSharedMaterial(shared);
}

AtomCubeStyle::AtomCubeStyle() {
    // The model stores scales as percentages, so 150 becomes 1.5. The order must follow
    // ElementCode: C, N, O, S, P, H, unknown.
    scale = {MoleculeModel::carbonScale / 100.0f,     MoleculeModel::nitrogenScale / 100.0f,
             MoleculeModel::oxygenScale / 100.0f,     MoleculeModel::sulphurScale / 100.0f,
             MoleculeModel::phosphorusScale / 100.0f, MoleculeModel::hydrogenScale / 100.0f,
             MoleculeModel::unknownScale / 100.0f};
    CubeParent();
    engine::Log::Debug("AtomCubeStyle");
    std::size_t count = SourcePositions().size();
    // One slot per source atom, sized here and not resized by the display methods, which skip
    // slots beyond the end. An atom entry of -1 marks a slot that no atom has claimed.
    ParticleArray::p.assign(count, engine::Particle{});
    ParticleArray::atom.assign(count, -1);
    for (engine::Particle& particle : ParticleArray::p) {
        // Zero size and zero alpha keep a slot invisible until CreateParticleBall fills it.
        particle.startSize = 0.0f;
        particle.startColor = engine::Color32(0, 0, 0, 0);
    }
    engine::Log::Debug(std::string(UIData::secondarystruct ? "secondarystruct->" : "NO secondarystruct->") +
                         std::to_string(count));
}

void AtomCubeStyle::DisplayAtoms(UIData::AtomType type_atom, bool force_display) {
    engine::Log::Debug("DisplayAtoms Cube");
    // Returns before the atom list is cleared, so the existing objects stay listed. The flag is
    // set after every style, so a first display as cubes also makes a later unforced particleball
    // request stop here.
    if (type_atom == UIData::AtomType::particleball && UIData::isParticlesInitialized && !force_display) return;
    CubeParent();
    MoleculeModel::atoms.clear();
    // Must be set before the next call, because the dispatcher and the atom builders all branch on
    // this member.
    atomtype = type_atom;
    DisplayAtomMethodByCube();
    UIData::isParticlesInitialized = true;
    // These flags follow the style selected in UIData, not the type_atom argument, so a caller
    // passing a different type gets the flag of the selected one.
    if (UIData::atomtype == UIData::AtomType::cube) UIData::isCubeLoaded = true;
    if (UIData::atomtype == UIData::AtomType::tarnel) UIData::isTarnLoaded = true;
}

void AtomCubeStyle::DisplayAtomMethodByCube() {
    engine::Log::Debug("DisplayAtomMethodByCube");
    const char* structMessage = UIData::secondarystruct ? "DisplayAtomMethodByCube secondarystruct"
                                                        : "DisplayAtomMethodByCube !secondarystruct";
    const auto& positions = SourcePositions();
    const auto& types = SourceTypes();
    bool particles = false;
    if (atomtype == UIData::AtomType::particleballalphablend) {
        engine::Log::Debug("DisplayAtomMethodByCube particleballalphablend");
        engine::Log::Debug(structMessage);
        // The returned groups are dropped; the call is made for what it stores, the order lists
        // and the element counts.
        AtomListByType(positions, types);
        DisplayAtomParticle(AtomListByAxisOrder(positions));
        particles = true;
    } else if (atomtype == UIData::AtomType::particleball) {
        engine::Log::Debug("DisplayAtomMethodByCube particleball");
        // Grouping has to come before the cubes, since DisplayAtomCube reads atomOrderListArray to
        // find each atom's original index. The cubes have their renderers switched off, leaving
        // the visible drawing to the particles.
        auto groups = AtomListByType(positions, types);
        for (int code = 0; code < 7; ++code) DisplayAtomCube(groups[static_cast<std::size_t>(code)], code);
        DisplayAtomParticle(AtomListByAxisOrder(positions));
        particles = true;
    } else {
        engine::Log::Debug(structMessage);
        // The element counts the desktop atom window shows on its element buttons.
        StoreElementCounts(types, positions.size());
        DisplayAtomCube(positions, types);
    }
    MoleculeModel::atomsnumber = static_cast<std::int64_t>(positions.size());
    if (particles) {
        engine::Log::Info("This is the particle system we actually use.");
        // Runs after the slots are filled, so the manager starts with the finished ParticleArray.
        InitManager("ShurikenParticleManager");
    }
    if (atomtype == UIData::AtomType::combinemeshball)
        if (GameObject* batch = GameObject::Find("SpriteBatch"))
            if (auto* combine = batch->GetComponent<View::Meshcombine>()) combine->GoOn();
}

// Splits positions by element and remembers where each came from. For types C, O, C, group 0 holds
// positions 0 and 2, group 2 holds position 1, and atomOrderList becomes 0, 2, 1. The order lists
// are rebuilt on each call, so they match the latest position list passed in.
std::vector<std::vector<Vector3>> AtomCubeStyle::AtomListByType(const std::vector<Vector3>& alist,
                                                                const TypeList& typelist) {
    std::vector<std::vector<Vector3>> groups(7);
    atomOrderListArray.assign(7, {});
    for (std::size_t i = 0; i < alist.size(); ++i) {
        int code = ElementCode(TypeOrDefault(typelist, i).type);
        groups[static_cast<std::size_t>(code)].push_back(alist[i]);
        atomOrderListArray[static_cast<std::size_t>(code)].push_back(static_cast<int>(i));
    }
    atomOrderList.clear();
    for (const auto& group : atomOrderListArray) atomOrderList.insert(atomOrderList.end(), group.begin(), group.end());
    StoreElementCounts(typelist, alist.size());
    return groups;
}

// Recounts from zero, so repeated calls do not add up. The pointer list follows the ElementCode
// order, and elements that do not occur are stored as "0".
void AtomCubeStyle::StoreElementCounts(const TypeList& typelist, std::size_t atomCount) {
    std::size_t perCode[7] = {};
    for (std::size_t i = 0; i < atomCount; ++i) ++perCode[ElementCode(TypeOrDefault(typelist, i).type)];
    std::string* counts[] = {&MoleculeModel::carbonNumber,     &MoleculeModel::nitrogenNumber,
                             &MoleculeModel::oxygenNumber,     &MoleculeModel::sulphurNumber,
                             &MoleculeModel::phosphorusNumber, &MoleculeModel::hydrogenNumber,
                             &MoleculeModel::unknownNumber};
    for (int code = 0; code < 7; ++code) *counts[code] = std::to_string(perCode[code]);
}

// Builds one element group under its own parent object. The objects join the model's atom list
// group by group, so a place in that list is not the atom's index here; each object's number
// carries the index instead.
void AtomCubeStyle::DisplayAtomCube(const std::vector<Vector3>& atomsLocation, int iType) {
    GameObject* group = GameObject::Create();
    Color color = Color::white();
    Vector3 size(1.0f);
    if (!NetworkMode()) {
        group->SetName(GroupName(iType));
        color = ElementColor(iType);
        // Carbon at scale 1.0 gives 1 × 1.7 = 1.7, while unknown atoms take scale[6] unchanged. In
        // network mode this is skipped, and size 1 and white remain as the defaults for nodes
        // without values.
        float radius = iType >= 0 && iType < 6 ? scale[static_cast<std::size_t>(iType)] * VanDerWaalsRadius(iType)
                                               : scale[6];
        size = Vector3(radius);
    }
    const std::vector<int>* order =
        iType >= 0 && iType < static_cast<int>(atomOrderListArray.size()) ? &atomOrderListArray[static_cast<std::size_t>(iType)]
                                                                          : nullptr;
    for (std::size_t k = 0; k < atomsLocation.size(); ++k) {
        // Translates a place within the group into the atom's index in the molecule: for types C,
        // O, C, the second carbon has k = 1 and atom = 2. Without an order entry, k itself is
        // used.
        int atom = order && k < order->size() ? (*order)[k] : static_cast<int>(k);
        Color atomColor = color;
        Vector3 atomSize = size;
        if (NetworkMode()) {
            float radius;
            if (NetworkRadius(static_cast<std::size_t>(atom), radius)) atomSize = Vector3(radius);
            NetworkColor(static_cast<std::size_t>(atom), atomColor);
        }
        // Two indices are passed on: iAtom finds the position inside this group, and atom names
        // and numbers the object. Swapping them would read the wrong position or run past the
        // group's end.
        int iAtom = static_cast<int>(k);
        switch (atomtype) {
            case UIData::AtomType::cube:
            case UIData::AtomType::tarnel:
            case UIData::AtomType::particleball:
                CreateAtomTN(iType, iAtom, atomsLocation, atomColor, atomSize, atom, group);
                break;
            case UIData::AtomType::raycasting:
                CreateAtomRC(iType, iAtom, iAtom, atomsLocation, atomColor, atomSize, atom, group);
                break;
            case UIData::AtomType::multitarnel:
                CreateAtomMtTarnel(iType, iAtom, iAtom, atomsLocation, atomColor, atomSize, atom, group);
                break;
            case UIData::AtomType::rcbillboard:
                CreateAtomRCBB(iType, iAtom, iAtom, atomsLocation, atomColor, atomSize, atom, group);
                break;
            case UIData::AtomType::tnbillboard:
                CreateAtomTNBB(iType, iAtom, iAtom, atomsLocation, atomColor, atomSize, atom, group);
                break;
            case UIData::AtomType::combinemeshball:
                CreateCombineMeshTarnel(iType, iAtom, iAtom, atomsLocation, atomColor, atomSize, atom, group);
                break;
            case UIData::AtomType::rcsprite:
                CreateAtomRCSprite(iType, iAtom, iAtom, atomsLocation, atomColor, atomSize, atom, group);
                break;
            default:
                break;
        }
    }
    group->transform()->SetParent(CubeParent()->transform(), true);
    CubeParent()->transform()->SetParent(UIData::RootPrinc.get(), true);
}

// Creates exactly one object per coordinate in source order, so after DisplayAtoms has cleared the
// list, entry i of the model's atoms is atom i.
void AtomCubeStyle::DisplayAtomCube(const std::vector<Vector3>& coordinates, const TypeList& atomModels) {
    MoleculeModel::atoms.reserve(coordinates.size());
    for (std::size_t i = 0; i < coordinates.size(); ++i)
        CreateAtomTN(static_cast<int>(i), coordinates, atomModels);
    // The manager is initialised after all balls exist. It is chosen by the style in UIData,
    // whereas the balls themselves follow the atomtype member.
    InitManager(UIData::atomtype == UIData::AtomType::tarnel ? "TarnManager" : "CubeManager");
    CubeParent()->transform()->SetParent(UIData::RootPrinc.get(), true);
}

// Builds one atom from its own type record: tarnel style gets the shader ball with BallUpdateTN,
// and other styles get a plain cube with BallUpdateCube. The index must be valid in coordinates,
// as it is not checked.
GameObject* AtomCubeStyle::CreateAtomTN(int iAtom, const std::vector<Vector3>& coordinates,
                                        const TypeList& atomModels) {
    const Model::AtomModel& type = TypeOrDefault(atomModels, static_cast<std::size_t>(iAtom));
    const Vector3& position = coordinates[static_cast<std::size_t>(iAtom)];
    GameObject* cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    cube->transform()->SetPosition(position);
    cube->transform()->SetParent(CubeParent()->transform(), true);
    MoleculeModel::atoms.emplace_back(cube);

    View::BallUpdate* ball = nullptr;
    if (atomtype == UIData::AtomType::tarnel) {
        MakeShaderBall(cube);
        cube->SetName("CubeTN" + std::to_string(iAtom));
        auto* tarn = cube->AddComponent<View::BallUpdateTN>();
        if (NetworkMode()) tarn->z = position.z;
        ball = tarn;
    } else {
        cube->SetName("CubeBall" + std::to_string(iAtom));
        ball = cube->AddComponent<View::BallUpdateCube>();
        ball->SetRayonFactor(type.scale / 100.0f);
    }
    ball->rayon = type.radius;
    ball->atomcolor = type.baseColor;
    ball->number = iAtom;
    // The type's scale is a percentage, so 100 is stored as 1.0.
    ball->oldrayonFactor = type.scale / 100.0f;
    if (NetworkMode()) {
        // Comes after the type defaults, so a node without its own radius or colour keeps them,
        // and before the colour and collider steps below, which use the final values.
        NetworkRadius(static_cast<std::size_t>(iAtom), ball->rayon);
        NetworkColor(static_cast<std::size_t>(iAtom), ball->atomcolor);
    }
    if (atomtype == UIData::AtomType::tarnel) {
        if (engine::Material* material = View::MaterialOf(cube)) material->SetColor("_Color", ball->atomcolor);
    } else {
        // Cubes of equal colour share a material, whereas tarnel balls are coloured through
        // MaterialOf.
        ShareColouredMaterial(cube, ball->atomcolor);
    }
    ball->SetEnabled(true);
    ball->isSplineNode = UIData::secondarystruct;
    // Uses the type's full text as the tag, while the grouped overload maps its code to one of
    // seven letters, with "X" for unknown.
    cube->SetTag(type.type);
    if (atomtype == UIData::AtomType::particleball) View::SetRendererEnabled(cube, false);
    // Follows the final radius: 1.7 gives a box of 1.02 on each side.
    SetBoxSize(cube, 0.6f * ball->rayon);
    return cube;
}

// Builds one atom of an element group: iAtom indexes the group's positions, and order is the
// atom's index in the molecule. Only v.x is read as the radius.
GameObject* AtomCubeStyle::CreateAtomTN(int iType, int iAtom, const std::vector<Vector3>& atomLocationalist, Color c,
                                        Vector3 v, int order, GameObject* ParentDest) {
    const Vector3& position = atomLocationalist[static_cast<std::size_t>(iAtom)];
    GameObject* cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    cube->SetName("CubeTN" + std::to_string(order));
    cube->transform()->SetPosition(position);
    ShareColouredMaterial(cube, c);
    MoleculeModel::atoms.emplace_back(cube);

    View::BallUpdate* ball = nullptr;
    if (atomtype == UIData::AtomType::tarnel) {
        MakeShaderBall(cube);
        auto* tarn = cube->AddComponent<View::BallUpdateTN>();
        tarn->rayon = v.x;
        tarn->atomcolor = c;
        tarn->number = order;
        tarn->z = position.z;
        // Unknown elements get 2.0 here, although ElementScale would return 1.0 for them.
        tarn->oldrayonFactor = iType >= 0 && iType < 6 ? ElementScale(iType) : 2.0f;
        ball = tarn;
    } else {
        ball = cube->AddComponent<View::BallUpdateCube>();
        // The cube's radius is twice the group size, so 1.7 is stored as 3.4, and the collider
        // below becomes 0.6 × 3.4 = 2.04.
        ball->rayon = 2.0f * v.x;
        ball->SetRayonFactor(ElementScale(iType));
        ball->number = order;
    }
    ball->SetEnabled(true);
    cube->SetTag(ElementTag(iType));
    if (atomtype == UIData::AtomType::particleball) View::SetRendererEnabled(cube, false);
    SetBoxSize(cube, 0.6f * ball->rayon);
    cube->transform()->SetParent(ParentDest ? ParentDest->transform() : nullptr, true);
    return cube;
}

// The position comes from start, while order goes into the name and number. The unnamed integer is
// ignored; it keeps the argument list in line with the other grouped builders.
GameObject* AtomCubeStyle::CreateAtomRC(int type, int start, int, const std::vector<Vector3>& atomLocationalist,
                                        Color c, Vector3 v, int order, GameObject* ParentDest) {
    GameObject* cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    cube->SetName("CubeRC" + std::to_string(order));
    cube->transform()->SetPosition(atomLocationalist[static_cast<std::size_t>(start)]);
    engine::Material* material = View::MaterialOf(cube);
    if (material) {
        material->SetColor("_Color", c);
        material->SetShader(engine::Shader::Find(kBallShader));
    }
    MoleculeModel::atoms.emplace_back(cube);
    auto* ball = cube->AddComponent<View::BallUpdateRC>();
    ball->rayon = v.x;
    ball->atomcolor = c;
    ball->number = order;
    ball->SetEnabled(true);
    cube->SetTag(ElementTag(type));
    cube->transform()->SetParent(ParentDest ? ParentDest->transform() : nullptr, true);
    return cube;
}

namespace {

// The clip setting is read for each quad, so toggling it affects quads made afterwards and not
// those already in the scene.
GameObject* BillboardQuad() {
    return UIData::toggleClip ? View::Clip4RayCasting::CreateClip() : engine::CreatePrimitive(engine::PrimitiveType::Plane);
}

// The ball shader, its colour and a turner toward the camera "Camera".
void MakeBillboardBall(GameObject* quad, Color c) {
    if (engine::Material* material = View::MaterialOf(quad)) {
        material->SetShader(engine::Shader::Find(kBallShader));
        material->SetColor("_Color", c);
    }
    auto* billboard = quad->AddComponent<View::CameraFacingBillboard>();
    // Without an object named "Camera" the turner is still added, but its camera reference is left
    // unset.
    if (GameObject* camera = GameObject::Find("Camera"))
        billboard->cameraToLookAt = engine::Ref<engine::Camera>(camera->GetComponent<engine::Camera>());
}

// Shared body of the billboard styles. Updater must be a component with rayon, atomcolor and
// number; the tag is left to the caller, because the element code is not passed in.
template <class Updater>
GameObject* BillboardBall(int start, const std::vector<Vector3>& atomLocationalist, Color c, Vector3 v, int order,
                          engine::Transform* parent) {
    GameObject* quad = BillboardQuad();
    quad->transform()->SetPosition(atomLocationalist[static_cast<std::size_t>(start)]);
    MakeBillboardBall(quad, c);
    MoleculeModel::atoms.emplace_back(quad);
    auto* ball = quad->AddComponent<Updater>();
    ball->rayon = v.x;
    ball->atomcolor = c;
    ball->number = order;
    ball->SetEnabled(true);
    quad->transform()->SetParent(parent, true);
    return quad;
}

}  // namespace

GameObject* AtomCubeStyle::CreateAtomRCBB(int type, int start, int, const std::vector<Vector3>& atomLocationalist,
                                          Color c, Vector3 v, int order, GameObject* ParentDest) {
    GameObject* quad = BillboardBall<View::BallUpdateRC>(start, atomLocationalist, c, v, order,
                                                         ParentDest ? ParentDest->transform() : nullptr);
    quad->SetTag(ElementTag(type));
    return quad;
}

GameObject* AtomCubeStyle::CreateAtomTNBB(int type, int start, int, const std::vector<Vector3>& atomLocationalist,
                                          Color c, Vector3 v, int order, GameObject* ParentDest) {
    GameObject* quad = BillboardBall<View::BallUpdateTN>(start, atomLocationalist, c, v, order,
                                                         ParentDest ? ParentDest->transform() : nullptr);
    quad->SetTag(ElementTag(type));
    return quad;
}

// Makes a ball from the "TNspriteplane" template and adds it to the batch found by the name
// "SpriteBatch". If the template yields nothing, it returns null before touching the batch or the
// atom list.
GameObject* AtomCubeStyle::CreateAtomRCSprite(int type, int start, int, const std::vector<Vector3>& atomLocationalist,
                                              Color c, Vector3 v, int order, GameObject* ParentDest) {
    GameObject* ball = engine::Instantiate("TNspriteplane", atomLocationalist[static_cast<std::size_t>(start)]);
    if (!ball) return nullptr;
    GameObject* batch = GameObject::Find("SpriteBatch");
    if (!batch) batch = GameObject::Create("SpriteBatch");
    auto* renderer = batch->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = batch->AddComponent<engine::MeshRenderer>();
    renderer->SetEnabled(true);
    // The block size is the number of atoms in the current group, so it is set again on each call
    // and the last group's count remains.
    int block = static_cast<int>(atomLocationalist.size());
    auto* batcher = batch->GetComponent<engine::SpriteBatcher>();
    if (!batcher) {
        batcher = batch->AddComponent<engine::SpriteBatcher>();
        // The batch material is loaded once, together with the batcher; later sprites reuse it.
        if (auto material = engine::TextureLibrary::LoadMaterial("Materials/tarnelshader"))
            renderer->SetSharedMaterial(material);
    } else {
        batcher->SetEnabled(true);
    }
    batcher->allocationBlockSize = block;
    MoleculeModel::atoms.emplace_back(ball);
    if (engine::Material* material = View::MaterialOf(ball)) material->SetColor("_Color", c);
    // Reuses the template's updater if it has one, so that a ball does not end up with two.
    auto* tarn = ball->GetComponent<View::BallUpdateTN>();
    if (!tarn) tarn = ball->AddComponent<View::BallUpdateTN>();
    tarn->rayon = v.x;
    tarn->atomcolor = c;
    tarn->number = order;
    tarn->SetEnabled(true);
    batcher->AddSprite(ball, 1.0f, 1.0f, {0.0f, 0.0f}, {256.0f, 256.0f}, true);
    ball->SetTag(ElementTag(type));
    ball->transform()->SetParent(ParentDest ? ParentDest->transform() : nullptr, true);
    return ball;
}

// Ignores the parent argument and hangs each quad under "SpriteBatch", the object on which
// DisplayAtomMethodByCube looks for Meshcombine once all atoms are made.
GameObject* AtomCubeStyle::CreateCombineMeshTarnel(int type, int start, int,
                                                   const std::vector<Vector3>& atomLocationalist, Color c, Vector3 v,
                                                   int order, GameObject*) {
    GameObject* batch = GameObject::Find("SpriteBatch");
    if (!batch) {
        batch = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        batch->SetName("SpriteBatch");
    }
    GameObject* quad = BillboardBall<View::BallUpdateTN>(start, atomLocationalist, c, v, order, batch->transform());
    quad->SetTag(ElementTag(type));
    return quad;
}

// All atoms of this style share the single object "MultiTNCube", with one material per atom
// carrying its position, radius and colour. Nothing is returned or added to the model's atom list.
void AtomCubeStyle::CreateAtomMtTarnel(int type, int start, int, const std::vector<Vector3>& atomLocationalist,
                                       Color c, Vector3 v, int, GameObject* ParentDest) {
    GameObject* cube = GameObject::Find("MultiTNCube");
    if (!cube) {
        cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        cube->SetName("MultiTNCube");
    }
    auto* renderer = cube->GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    const Vector3& position = atomLocationalist[static_cast<std::size_t>(start)];
    auto material = engine::Material::Create(kBallShader);
    material->SetVector("_TexPos", engine::Vector4(position, 0.0f));
    // The radius is passed at a tenth of its size, so 1.7 becomes 0.17.
    material->SetFloat("_Rayon", v.x * 0.1f);
    material->SetColor("_Color", c);
    // This is a local copy of the list, so the longer list has to be handed back to the renderer
    // to take effect.
    auto materials = renderer->sharedMaterials();
    materials.push_back(material);
    renderer->SetMaterials(std::move(materials));
    // The object is shared, so its tag and parent are overwritten by each atom and end up as those
    // of the last one.
    cube->SetTag(ElementTag(type));
    cube->transform()->SetParent(ParentDest ? ParentDest->transform() : nullptr, true);
}

// Packs position, element code and original index into one record, because sorting would otherwise
// lose the link to the atom. The index travels as a float, which is exact up to 16,777,216. The
// order of records that compare equal is unspecified.
std::vector<AxisRecord> AtomCubeStyle::AtomListByAxisOrder(const std::vector<Vector3>& alist) {
    engine::Log::Info("Entering :: AtomListByAxisOrder");
    const auto& types = SourceTypes();
    std::vector<AxisRecord> records;
    records.reserve(alist.size());
    for (std::size_t i = 0; i < alist.size(); ++i)
        records.push_back({alist[i].x, alist[i].y, alist[i].z,
                           static_cast<float>(ElementCode(TypeOrDefault(types, i).type)), static_cast<float>(i)});
    std::sort(records.begin(), records.end(), View::StructComparer());
    return records;
}

// Slot k is the place in the sorted order, while the colour is looked up by the atom index in the
// record. An oxygen atom 5 sorted first fills slot 0 with colour entry 5 and, at scale 1.0, size
// 1.52. Atoms without a colour entry are white.
void AtomCubeStyle::DisplayAtomParticle(const std::vector<AxisRecord>& atomsLocation) {
    engine::Log::Debug("DisplayAtomParticle");
    for (std::size_t k = 0; k < atomsLocation.size(); ++k) {
        const AxisRecord& record = atomsLocation[k];
        int code = std::clamp(static_cast<int>(record[3]), 0, 6);
        auto atom = static_cast<std::size_t>(record[4]);
        Color color = atom < MoleculeModel::atomsColorList.size() ? MoleculeModel::atomsColorList[atom] : Color::white();
        float size = code < 6 ? scale[static_cast<std::size_t>(code)] * VanDerWaalsRadius(code) : scale[6];
        CreateParticleBall(code, static_cast<int>(k), atomsLocation, color, Vector3(size), static_cast<int>(atom));
    }
}

void AtomCubeStyle::CreateParticleBall(int, int start, const std::vector<AxisRecord>& atomLocationalist, Color c,
                                       Vector3 v, int atomIndex) {
    engine::Log::Debug("CreateParticleBall" + std::to_string(start));
    auto slot = static_cast<std::size_t>(start);
    // Slots beyond the size set in the constructor are dropped, so an atom added since then gets
    // no particle until the array is sized again.
    if (slot >= ParticleArray::p.size() || slot >= atomLocationalist.size()) return;
    const AxisRecord& record = atomLocationalist[slot];
    engine::Particle& particle = ParticleArray::p[slot];
    particle.position = Vector3(record[0], record[1], record[2]);
    particle.startSize = v.x;
    particle.startColor = c.ToColor32();
    // Records which atom occupies the sorted slot, so a particle can be traced back to its atom.
    if (slot < ParticleArray::atom.size()) ParticleArray::atom[slot] = atomIndex;
}

}  // namespace Molecule::View::DisplayAtom
