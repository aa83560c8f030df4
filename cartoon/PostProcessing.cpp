// End caps of the cartoon ribbon, the hand-over to the splitter and the mesh objects.
#include "cartoon/PostProcessing.hpp"

#include <array>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "meshing/Splitting.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "model/UIData.hpp"

namespace {

// Must equal the number of vertices RibbonGeometry::EmitStep writes per step, because the caps
// pick their corners by fixed slots inside such a block.
constexpr int kStepVertices = 32;

// Six vertices at the given corners and four triangles; indices count from indexBase for the
// lists' first vertex.
void AddCap(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
            std::vector<int>& triangles, std::vector<engine::Color32>& colors,
            const std::array<engine::Vector3, 6>& corners, const engine::Vector3& normal, engine::Color32 color,
            int indexBase = 0) {
    // The position of the first new vertex in the list, taken before anything is inserted. With
    // 3200 vertices held and an indexBase of 40000 the cap's indices start at 43200.
    const int local = static_cast<int>(vertices.size());
    const int s = indexBase + local;
    // Both size tests must come before the vertices grow. A normal or colour list that does not
    // run parallel to the vertices is left as it is, since adding six entries would attach them to
    // the wrong vertices.
    const bool withColors = colors.size() == vertices.size();
    const bool withNormals = normals.size() == vertices.size();
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    if (withNormals)
        for (int i = 0; i < 6; ++i) normals.push_back(normal);
    if (withColors)
        for (int i = 0; i < 6; ++i) colors.push_back(color);
    // Two quads, (a, c, c', a') and (c, b, b', c'), wound alike and the way the cap's normal
    // faces: the ribbon is lit by the normal its winding turns towards the eye.
    int caps[12] = {s, s + 1, s + 2, s + 1, s + 3, s + 2, s + 1, s + 4, s + 5, s + 1, s + 5, s + 3};
    // The corners come as a, c, a', c', b, b', so this is the facing of the first triangle (a, c,
    // a'). If it points against the wanted normal, swapping the last two indices of each triangle
    // turns all four round.
    const engine::Vector3 wound = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    if (glm::dot(wound, normal) < 0.0f)
        for (int t = 0; t < 12; t += 3) std::swap(caps[t + 1], caps[t + 2]);
    triangles.insert(triangles.end(), std::begin(caps), std::end(caps));
}

std::array<engine::Vector3, 6> Corners(const std::vector<engine::Vector3>& vertices, const std::array<int, 6>& at) {
    // The positions are copied out because AddCap appends to the same list, and a reallocation
    // would leave references into it dangling.
    std::array<engine::Vector3, 6> corners;
    for (size_t i = 0; i < 6; ++i) corners[i] = vertices[static_cast<size_t>(at[i])];
    return corners;
}

engine::Color32 ColorAt(const std::vector<engine::Color32>& colors, const std::vector<engine::Vector3>& vertices,
                        int index) {
    // Without a parallel colour list the default colour is only a placeholder: AddCap makes the
    // same size test and then adds no colours.
    return colors.size() == vertices.size() ? colors[static_cast<size_t>(index)] : engine::Color32{};
}

// Slots of the first step in the order AddCap expects: edge a, centre, their two copies displaced
// by the thickness with the centre's copy fourth, then edge b and its copy. All lie at the start
// of the step.
constexpr std::array<int, 6> kFirstCap = {0, 8, 3, 11, 12, 15};

engine::Vector3 FirstCapNormal(const std::vector<engine::Vector3>& vertices) {
    // Slot 8 is the centre at the start of the step and slot 7 the centre at its end, so the
    // difference points backwards, out of the ribbon.
    return engine::Normalize(vertices[8] - vertices[7]);
}

}  // namespace

void PostProcessing::AddFirstFrontalFace(std::vector<engine::Vector3>& vertices,
                                         std::vector<engine::Vector3>& normals,
                                         std::vector<int>& triangles,
                                         std::vector<engine::Color32>& colors) {
    // Slots up to 15 are read below, so a list without one full step is left untouched.
    if (vertices.size() < static_cast<size_t>(kStepVertices)) return;
    AddCap(vertices, normals, triangles, colors, Corners(vertices, kFirstCap), FirstCapNormal(vertices),
           ColorAt(colors, vertices, 0));
}

namespace {

// The cap on the last step, behind the six vertices of the first cap; indices from indexBase.
void AddLastCap(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                std::vector<int>& triangles, std::vector<engine::Color32>& colors, int indexBase) {
    const int s = static_cast<int>(vertices.size());
    // 38 is one step of 32 vertices plus the six of the first cap. With two steps and that cap, s
    // is 70 and L is 32, the start of the second step.
    const int L = s - 38;  // first vertex of the last step, behind the six of the first cap
    if (L < 0) return;
    // The same two centre slots as for the first cap, subtracted the other way round, so this
    // normal points forwards out of the end.
    const engine::Vector3 normal =
        engine::Normalize(vertices[static_cast<size_t>(L + 7)] - vertices[static_cast<size_t>(L + 8)]);
    // These slots hold the far end of the step, in the corner order of kFirstCap. Index s - 7 is
    // the last vertex of that step, just in front of the first cap, so the cap takes the colour of
    // the last segment.
    AddCap(vertices, normals, triangles, colors, Corners(vertices, {L + 1, L + 2, L + 4, L + 5, L + 13, L + 16}),
           normal, ColorAt(colors, vertices, s - 7), indexBase);
}

}  // namespace

void PostProcessing::AddLastFrontalFace(std::vector<engine::Vector3>& vertices,
                                        std::vector<engine::Vector3>& normals,
                                        std::vector<int>& triangles,
                                        std::vector<engine::Color32>& colors) {
    AddLastCap(vertices, normals, triangles, colors, 0);
}

std::vector<MeshData> PostProcessing::CapAndSplit(MeshData& record, bool isGLIC) {
    // The order is fixed: AddLastFrontalFace counts back over the six vertices that this call
    // appends.
    AddFirstFrontalFace(record.vertices, record.normals, record.triangles, record.colors);
    AddLastFrontalFace(record.vertices, record.normals, record.triangles, record.colors);
    Splitting splitting;
    std::vector<MeshData> meshes = splitting.Split(static_cast<const MeshData&>(record), isGLIC);
    engine::Log::Info("Numero de meshes : " + std::to_string(meshes.size()));
    return meshes;
}

void PostProcessing::CapAndSplitStream::Grown(MeshData& record) {
    // The corners, normal and colour of the first cap are copied while the record still starts at
    // vertex 0, because the first step will no longer be there when Finish runs.
    if (!haveFirst_ && vertexBase_ == 0 && record.vertices.size() >= static_cast<size_t>(kStepVertices)) {
        firstCorners_ = Corners(record.vertices, kFirstCap);
        firstNormal_ = FirstCapNormal(record.vertices);
        if (!record.colors.empty()) firstColor_ = record.colors[0];
        haveFirst_ = true;
    }
    const int limit = isGLIC_ ? Splitting::GLIC_VERTEX_LIMIT : Splitting::vertexLimit;
    // A record under the limit stays one mesh; below a chunk and its last step, none would close.
    const size_t held = record.vertices.size();
    // Taking a limit of 100 just for the arithmetic, 163 held vertices return here and 164 go on,
    // since two steps of 32 are asked for on top of the limit.
    if (static_cast<size_t>(vertexBase_) + held < static_cast<size_t>(limit) ||
        held < static_cast<size_t>(limit) + 2 * kStepVertices)
        return;
    // Tells Finish that the record no longer holds the whole ribbon, so CapAndSplit cannot be used
    // on it.
    started_ = true;
    splitting_.SplitGrowing(record, vertexBase_, isGLIC_, false, kStepVertices);
}

std::vector<MeshData> PostProcessing::CapAndSplitStream::Finish(MeshData& record) {
    // Nothing has been split off yet, so the record is complete and takes the ordinary path with
    // both caps.
    if (!started_) return CapAndSplit(record, isGLIC_);
    // The first step left the record with the first chunk: its cap is made of the corners kept.
    AddCap(record.vertices, record.normals, record.triangles, record.colors, firstCorners_, firstNormal_,
           record.colors.size() == record.vertices.size() ? firstColor_ : engine::Color32{}, vertexBase_);
    // Follows the first cap for the same reason as in CapAndSplit. The last step is still read
    // from the record itself, and vertexBase_ turns list positions into indices that count from
    // the start of the whole ribbon.
    AddLastCap(record.vertices, record.normals, record.triangles, record.colors, vertexBase_);
    std::vector<MeshData> meshes;
    // The closing call, made once both caps are in the record. If it returns false the result is
    // an empty list and the count logged is 0.
    if (splitting_.SplitGrowing(record, vertexBase_, isGLIC_, true, 0)) meshes = std::move(splitting_.meshes);
    engine::Log::Info("Numero de meshes : " + std::to_string(meshes.size()));
    return meshes;
}

void PostProcessing::GenerateMeshes(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                                    std::vector<int>& triangles, std::vector<engine::Color32>& colors,
                                    const std::vector<int>& ss, const std::string& tag,
                                    const std::string& gameobj) {
    // The lists lend their storage to the record and get it back, caps included.
    MeshData record;
    // Swapping moves no elements; the caller's lists stay empty until they are swapped back below.
    record.vertices.swap(vertices);
    record.normals.swap(normals);
    record.triangles.swap(triangles);
    record.colors.swap(colors);
    GenerateMeshes(record, ss, tag, gameobj);
    vertices.swap(record.vertices);
    normals.swap(record.normals);
    triangles.swap(record.triangles);
    colors.swap(record.colors);
}

void PostProcessing::GenerateMeshes(MeshData& record, const std::vector<int>& ss, const std::string& tag,
                                    const std::string& gameobj) {
    (void)ss;
    SubGenerateMeshes(CapAndSplit(record, UI::UIData::isGLIC), tag, gameobj);
}

void PostProcessing::SubGenerateMeshes(std::vector<MeshData> meshes, const std::string& tag,
                                       const std::string& gameobj) {
    engine::GameObject* root = engine::GameObject::FindWithTag("RibbonObj");
    if (!root) {
        engine::Log::Error("PostProcessing::SubGenerateMeshes: no object tagged \"RibbonObj\"; " +
                           std::to_string(meshes.size()) + " cartoon meshes not made");
        return;
    }
    const std::shared_ptr<engine::Material> material = engine::Material::Create("Custom/Ribbons");
    for (MeshData& data : meshes) {
        // The meshes came by value, so their vertex, normal and triangle lists can be moved out
        // instead of copied.
        auto mesh = engine::Mesh::Create();
        mesh->name = gameobj;
        mesh->SetVertices(std::move(data.vertices));
        mesh->SetNormals(std::move(data.normals));
        if (!data.colors.empty()) mesh->SetColors32(data.colors);
        mesh->SetTriangles(std::move(data.triangles), 0, false);

        engine::GameObject* object = engine::GameObject::Create(gameobj);
        // A chain's pieces carry "RibbonObj" + its chain id, so the chain spreading finds them; the
        // bare "RibbonObj" stays the root's alone.
        if (!tag.empty() && tag != "RibbonObj") object->SetTag(tag);
        object->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        engine::Transform* transform = object->transform();
        transform->SetPosition(CENTER);
        transform->SetLocalPosition(CENTER);
        transform->SetParent(root->transform(), true);
        // Set after the parenting, so the local scale ends as 1 whatever SetParent did to it.
        transform->SetLocalScale(engine::Vector3(1.0f));
    }
    root->transform()->SetLocalRotation(engine::QuaternionIdentity());
}

void PostProcessing::DuplicateVertices(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                                       std::vector<int>& triangles, std::vector<engine::Color32>& colors) {
    constexpr int kBlock = 16;
    // The original count is fixed before the lists grow: the loop reads only entries below s, and
    // every copy lands at s or later.
    const int s = static_cast<int>(vertices.size());
    const bool withColors = !colors.empty();
    // The loop reads normals and colours at vertex positions, so shorter lists would be read past
    // their end. An empty colour list is allowed and stays empty.
    if (static_cast<int>(normals.size()) < s || (withColors && static_cast<int>(colors.size()) < s)) {
        engine::Log::Error("PostProcessing::DuplicateVertices: " + std::to_string(s) + " vertices but " +
                           std::to_string(normals.size()) + " normals and " + std::to_string(colors.size()) +
                           " colours; nothing duplicated");
        return;
    }
    vertices.reserve(vertices.size() + s);
    normals.reserve(normals.size() + s);
    colors.reserve(colors.size() + s);
    triangles.reserve(triangles.size() + static_cast<std::size_t>(s / kBlock) * 24);
    for (int i = 0; i + kBlock <= s; i += kBlock) {
        // The last four copies are pushed along the normals of the block's first and centre points.
        const int normalOf[kBlock] = {i,     i + 1, i + 2, i + 3, i + 4,  i + 5,  i + 6, i + 7,
                                      i + 8, i + 9, i + 10, i + 11, i,     i + 1, i + 6, i + 7};
        // Here normals still refers to the originals, since the copies of this block are added to
        // that list only further down.
        for (int j = 0; j < kBlock; ++j) vertices.push_back(vertices[i + j] - 0.6f * normals[normalOf[j]]);
        if (withColors)
            for (int j = 0; j < kBlock; ++j) colors.push_back(colors[i + j]);
        // The first twelve copies form the back face and get reversed normals; the last four
        // belong to the side walls and keep theirs.
        for (int j = 0; j < kBlock; ++j) normals.push_back(j < 12 ? -normals[i + j] : normals[i + j]);
        // Copies are appended in the order of the originals, so vertex i has its copy at s + i.
        // With 40 vertices, block 16 is copied to 56, and vertices 32 to 39 form no block.
        const int d = s + i;
        // The first four triangles use copies only. The other four join the original vertices 12
        // to 15 of the block to their copies and so close the gap along the two edges.
        const int block[24] = {d,      d + 1,  d + 2,  d + 3,  d + 4,  d + 5,  d + 6,  d + 7,
                               d + 8,  d + 9,  d + 10, d + 11, i + 12, i + 13, d + 12, d + 12,
                               d + 13, i + 13, d + 14, i + 15, i + 14, d + 14, d + 15, i + 15};
        triangles.insert(triangles.end(), block, block + 24);
    }
}
