// The cartoon component: the residue lists of the molecule, their builds over frames, chain
// colours and the flight-path nodes.
#include "cartoon/Ribbons.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>

#include "cartoon/PostProcessing.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

using engine::Color32;
using engine::GameObject;
using engine::Vector3;
using Molecule::Model::MoleculeModel;
using UI::UIData;

namespace {

Vector3 NegateX(const Vector3& v) { return Vector3(-v.x, v.y, v.z); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Look rotation of a node; a frame without a direction or a normal turns nothing.
engine::Quaternion NodeRotation(const Vector3& forward, const Vector3& up) {
    if (!Finite(forward) || !Finite(up) || engine::Normalize(forward) == Vector3(0.0f) || up == Vector3(0.0f))
        return engine::QuaternionIdentity();
    const engine::Quaternion rotation = engine::LookRotation(forward, up);
    const bool finite = std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
                        std::isfinite(rotation.w);
    return finite ? rotation : engine::QuaternionIdentity();
}

// Clears the component's build flag when its routine ends or is stopped.
struct BuildingFlag {
    engine::Ref<Ribbons> owner;
    bool* flag;
    ~BuildingFlag() {
        if (owner) *flag = false;
    }
};

// The pieces of a whole-molecule build stay undrawn until the last list has its meshes: the
// frames in between need not draw a half-built cartoon. However the build ends, they are drawn
// again (or handed to the component's hold) and the component's hook is cleared.
struct HiddenPieces {
    engine::Ref<Ribbons> owner;
    std::function<void()>* hook;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;

    void HideNew() {
        GameObject* root = GameObject::FindWithTag("RibbonObj");
        if (!root) return;
        for (engine::Transform* piece : root->transform()->children())
            if (auto* renderer = piece->gameObject()->GetComponent<engine::MeshRenderer>(); renderer && renderer->enabled()) {
                renderer->SetEnabled(false);
                renderers.emplace_back(renderer);
            }
    }
    void ShowAll() {
        for (const auto& renderer : renderers)
            if (engine::MeshRenderer* r = renderer.get()) r->SetEnabled(true);
        renderers.clear();
    }
    ~HiddenPieces() {
        if (Ribbons* component = owner.get()) {
            *hook = {};
            if (component->holdPieces) {
                component->HoldHidden(std::move(renderers));
                renderers.clear();
            }
        }
        ShowAll();
    }
};

}  // namespace

Ribbons::Ribbons() { firstresnb = MoleculeModel::firstresnb; }

void Ribbons::ResetSettings() {
    RibbonGeometry::ResetSettings();
    HELIX_COLOR->color = Color32(255, 0, 0, 255).ToColor();
    STRAND_COLOR->color = Color32(0, 0, 255, 255).ToColor();
    COIL_COLOR->color = Color32(255, 255, 255, 255).ToColor();
    ChainColorA->color = Color32(10, 3, 200, 50).ToColor();
    ChainColorB->color = Color32(10, 170, 34, 50).ToColor();
    ChainColorC->color = Color32(0, 150, 150, 50).ToColor();
    ChainColorD->color = Color32(0, 180, 0, 50).ToColor();
    ChainColorE->color = Color32(0, 170, 200, 50).ToColor();
    currentchain.clear();
    ribbontag = "RibbonObj";
    ss_chain_col.reset();
}

// ---- Chain colours

void Ribbons::InitCol() {
    ss_chain_col.emplace();
    auto& table = *ss_chain_col;
    table["A"] = ChainColorA->color.ToColor32();
    table["AL"] = Color32(50, 50, 100, 255);
    table["B"] = ChainColorB->color.ToColor32();
    table["BL"] = Color32(60, 120, 60, 255);
    table["C"] = ChainColorC->color.ToColor32();
    table["CL"] = Color32(50, 90, 90, 255);
    table["D"] = ChainColorD->color.ToColor32();
    table["DL"] = Color32(60, 150, 60, 255);
    table["E"] = ChainColorE->color.ToColor32();
    table["EL"] = Color32(60, 150, 150, 255);
}

Color32 Ribbons::GetColorChain(const std::string& type) {
    if (ss_chain_col) {
        const auto it = ss_chain_col->find(type);
        if (it != ss_chain_col->end()) return it->second;
    }
    return Color32(255, 255, 255, 255);
}

// ---- Residue lists

// Only amino-acid residues (N, C-alpha and C) carry the ribbon: hetero groups stored after a
// chain's TER line (sugars, ligands, water, a calcium ion whose atom name reads "CA") would
// otherwise join the list and pull the ribbon and the path off the chain.
std::vector<Ribbons::ListToBuild> Ribbons::ListsOfMolecule(bool byChain) {
    const std::vector<ResidueDictionary>& residues = MoleculeModel::residueDictionaries;
    const std::vector<std::string>& chains = MoleculeModel::resChainList2;
    const size_t n = residues.size();
    std::vector<ListToBuild> lists;
    const auto take = [&](size_t from, size_t to, bool chainOfFirst) {
        ListToBuild list;
        for (size_t i = from; i < to; ++i) {
            if (!residues[i].contains("N") || !residues[i].contains("CA") || !residues[i].contains("C")) continue;
            if (!chainOfFirst || list.residues.empty()) list.chain = i < chains.size() ? chains[i] : std::string();
            list.residues.push_back(residues[i]);
            list.indices.push_back(i);
        }
        if (!list.residues.empty()) lists.push_back(std::move(list));
    };
    if (!byChain) {
        take(0, n, true);
        return lists;
    }
    // Each TER line's split index is the first residue after it; what follows the last one is
    // built too when it holds residues of a chain.
    size_t start = 0;
    for (int split : MoleculeModel::splits) {
        const size_t end = std::clamp(static_cast<size_t>(std::max(split, 0)), start, n);
        take(start, end, false);
        start = end;
    }
    take(start, n, false);
    return lists;
}

// ---- Builds

void Ribbons::HoldHidden(std::vector<engine::Ref<engine::MeshRenderer>> renderers) {
    held_.insert(held_.end(), std::make_move_iterator(renderers.begin()), std::make_move_iterator(renderers.end()));
}

void Ribbons::ShowHeldPieces() {
    holdPieces = false;
    for (const auto& renderer : held_)
        if (engine::MeshRenderer* r = renderer.get()) r->SetEnabled(true);
    held_.clear();
}

bool Ribbons::StartBuilding() {
    if (!gameObject()) {
        engine::Log::Error("Ribbons::CreateRibbons: the component is not in the scene; nothing built");
        return false;
    }
    if (building_) {
        engine::Log::Error("Ribbons::CreateRibbons: a build of \"" + gameObject()->name() +
                           "\" is running; the new one is refused");
        return false;
    }
    building_ = true;
    return true;
}

engine::Routine Ribbons::CreateRibbons() {
    if (!StartBuilding()) co_return;
    const engine::Ref<Ribbons> self(this);
    const BuildingFlag flag{self, &building_};
    createss = false;
    const bool byChain = ParseData::ParsePDB::RequestPDB::mustSplitDictList;
    std::vector<ListToBuild> lists = ListsOfMolecule(byChain);
    HiddenPieces hidden{self, &afterMeshes_, {}};
    for (ListToBuild& list : lists) {
        const bool last = &list == &lists.back();
        afterMeshes_ = [&hidden, last, this] {
            if (last && !holdPieces)
                hidden.ShowAll();
            else
                hidden.HideNew();
        };
        currentchain = list.chain;
        ribbontag = "RibbonObj" + list.chain;
        const std::vector<int> placeholders(list.residues.size(), 0);
        const auto start = std::chrono::steady_clock::now();
        co_await BuildOneList(std::move(list.residues), placeholders, placeholders);
        if (!self) co_return;
        if (byChain) {
            const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
            engine::Log::Info("CreateRibbons : " + engine::FormatDouble(seconds.count()));
        }
    }
    co_await engine::NextFrame{};
}

engine::Routine Ribbons::CreateRibbons(std::vector<ResidueDictionary> residueDicts, std::vector<int> sslist,
                                       std::vector<int> handedlist) {
    if (!StartBuilding()) co_return;
    const BuildingFlag flag{engine::Ref<Ribbons>(this), &building_};
    co_await BuildOneList(std::move(residueDicts), std::move(sslist), std::move(handedlist));
}

engine::Routine Ribbons::CalculateSecondaryStructures(const std::vector<ResidueDictionary>& residueDicts,
                                                      std::vector<int>& ss, std::vector<int>& handedness) {
    RibbonGeometry::CalculateSecondaryStructures(residueDicts, ss, handedness);
    co_await engine::NextFrame{};
}

engine::Routine Ribbons::BuildOneList(std::vector<ResidueDictionary> residueDicts, std::vector<int> codes,
                                      std::vector<int> hands) {
    const engine::Ref<Ribbons> self(this);
    std::vector<int> ss, hand;
    if (!createss) {
        co_await CalculateSecondaryStructures(residueDicts, ss, hand);
        if (!self) co_return;
        FillSingleGaps(ss);
    } else {
        ss = std::move(codes);
        hand = std::move(hands);
    }

    // The shared settings as they are now: a menu change reaches the next list.
    const RibbonSettings settings = defaultSettings;
    InitCol();
    RibbonColoring coloring;
    coloring.helix = HELIX_COLOR->color.ToColor32();
    coloring.strand = STRAND_COLOR->color.ToColor32();
    coloring.coil = COIL_COLOR->color.ToColor32();
    coloring.byChain = UIData::ssColChain;
    coloring.chain = GetColorChain(currentchain);
    coloring.divide = UIData::ssDivCol;
    // The caps and the split of GenerateMeshes, with the chunks taken as the record grows.
    PostProcessing::CapAndSplitStream split(UIData::isGLIC);
    const std::function<void(MeshData&)> grown = [&split](MeshData& record) { split.Grown(record); };
    BuildList(residueDicts, ss, hand, coloring, build_, settings, &grown);

    MakePathNodes(build_);
    std::vector<std::shared_ptr<engine::Mesh>> made;
    if (settings.renderMode != 0 && !build_.mesh.vertices.empty()) {
        GameObject* root = GameObject::FindWithTag("RibbonObj");
        const int before = root ? root->transform()->childCount() : 0;
        PostProcessing::SubGenerateMeshes(split.Finish(build_.mesh), ribbontag, "Ribbons");
        for (int i = before, n = root ? root->transform()->childCount() : 0; i < n; ++i)
            if (auto* filter = root->transform()->GetChild(i)->gameObject()->GetComponent<engine::MeshFilter>())
                made.push_back(filter->sharedMesh());
    }
    if (afterMeshes_) afterMeshes_();
    co_await engine::NextFrame{};
    // The next frame has work to spare: the list's vertices go to the GPU there rather than
    // with all the others in the frame that first draws the cartoon.
    bool uploaded = false;
    for (const auto& mesh : made) uploaded = mesh->BindForDraw() || uploaded;
    if (uploaded) glBindVertexArray(0);
}

// ---- Path nodes

void Ribbons::MakePathNodes(const RibbonBuild& build) {
    const size_t count = std::min({build.centerSamples.size(), build.side1Samples.size(), build.side2Samples.size()});
    if (count == 0) return;
    GameObject* root = SplineRoot.get();
    if (root) {
        root->SetActive(true);
    } else {
        root = GameObject::FindWithTag("SplineRoot");
        SplineRoot = root;
    }
    if (!root) {
        engine::Log::Error("Ribbons: no object tagged \"SplineRoot\"; the " + std::to_string(count) +
                           " path nodes of this list are not made");
        return;
    }
    engine::Transform* parent = root->transform();
    for (size_t i = 0; i < count; ++i) {
        engine::Quaternion rotation = engine::QuaternionIdentity();
        // The last node keeps the normal of the one before it and turns nothing.
        if (i + 1 < count) {
            const Vector3 side1 = NegateX(build.side1Samples[i]);
            T1 = NegateX(build.side2Samples[i]) - side1;
            T2 = NegateX(build.side1Samples[i + 1]) - side1;
            Nor1 = engine::Normalize(engine::Cross(T1, T2));
            rotation = NodeRotation(T2, Nor1);
        }
        GameObject* node = GameObject::Create(engine::FormatInt(++UIData::indexSplineRoot), parent);
        node->transform()->SetPositionAndRotation(NegateX(build.centerSamples[i]) + Nor1, rotation);
    }
}
