// CPU skinning of small meshes.
#include "engine/render/SkinnedMeshRenderer.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderPipeline.hpp"

namespace engine {

// Deforms a source mesh on the CPU into a second mesh owned by this object, with vertices already
// in world space. Submit and skinnedMesh both go through Skin, which compares the stored versions
// of the mesh, the bones and the object's own transform and returns early when nothing differs.
// The setters do no skinning themselves. bounds does not skin either, so it reports the last
// result.
SkinnedMeshRenderer::SkinnedMeshRenderer() : skinned_(Mesh::Create()) {}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    meshVersion_ = 0;
}

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
    std::vector<Transform*> result;
    for (const auto& bone : bones_) result.push_back(bone.get());
    return result;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    bones_.clear();
    for (Transform* bone : bones) bones_.emplace_back(bone);
    boneVersions_.clear();
}

void SkinnedMeshRenderer::Skin() {
    if (!mesh_) return;
    // Only when the mesh, a bone or the object moved.
    bool changed = mesh_->version() != meshVersion_ || boneVersions_.size() != bones_.size() ||
                   transform()->version() != ownVersion_;
    // A null bone counts as version 0, the value also stored for it below, so a bone that stays
    // null does not force a new skinning on each call.
    for (size_t i = 0; i < bones_.size() && !changed; ++i) {
        Transform* bone = bones_[i].get();
        changed = (bone ? bone->version() : 0) != boneVersions_[i];
    }
    if (!changed) return;
    meshVersion_ = mesh_->version();
    ownVersion_ = transform()->version();
    boneVersions_.resize(bones_.size());
    // Each entry starts as the object's own matrix, so vertices tied to a null bone simply follow
    // the object.
    std::vector<Matrix4x4> skinning(bones_.size(), transform()->localToWorldMatrix());
    const auto& bindposes = mesh_->bindposes();
    for (size_t i = 0; i < bones_.size(); ++i) {
        Transform* bone = bones_[i].get();
        boneVersions_[i] = bone ? bone->version() : 0;
        // The bind pose sits on the right and so acts first, before the bone's matrix carries the
        // vertex to world space. A bone without a bind pose gets the identity.
        if (bone) skinning[i] = bone->localToWorldMatrix() * (i < bindposes.size() ? bindposes[i] : Matrix4x4(1.0f));
    }
    const auto& vertices = mesh_->vertices();
    const auto& normals = mesh_->normals();
    const auto& weights = mesh_->boneWeights();
    const Matrix4x4& own = transform()->localToWorldMatrix();
    // Weights count only when there is exactly one entry per vertex and at least one bone;
    // otherwise the whole mesh moves rigidly with the object.
    bool weighted = weights.size() == vertices.size() && !bones_.empty();
    std::vector<Vector3> outVertices(vertices.size()), outNormals;
    if (normals.size() == vertices.size()) outNormals.resize(vertices.size());
    auto boneMatrix = [&](int index) -> const Matrix4x4& {
        return index >= 0 && static_cast<size_t>(index) < skinning.size() ? skinning[static_cast<size_t>(index)] : own;
    };
    for (size_t v = 0; v < vertices.size(); ++v) {
        Matrix4x4 m = own;
        if (weighted) {
            const BoneWeight& w = weights[v];
            float total = w.weight0 + w.weight1 + w.weight2 + w.weight3;
            // Dividing by the total makes the shares add up to 1: weights 2, 1, 1, 0 become 0.5,
            // 0.25, 0.25, 0. A total of zero keeps the object's own matrix and avoids the
            // division.
            if (total > 0.0f) {
                m = boneMatrix(w.boneIndex0) * (w.weight0 / total) + boneMatrix(w.boneIndex1) * (w.weight1 / total) +
                    boneMatrix(w.boneIndex2) * (w.weight2 / total) + boneMatrix(w.boneIndex3) * (w.weight3 / total);
            }
        }
        outVertices[v] = Vector3(m * Vector4(vertices[v], 1.0f));
        // The w of 0 keeps the matrix's translation out of the normal.
        if (!outNormals.empty()) outNormals[v] = Normalize(Vector3(m * Vector4(normals[v], 0.0f)));
    }
    skinned_->Clear();
    skinned_->SetVertices(std::move(outVertices));
    skinned_->SetNormals(std::move(outNormals));
    skinned_->SetUV(mesh_->uv());
    skinned_->SetColors(mesh_->colors());
    skinned_->SetSubMeshCount(mesh_->subMeshCount());
    for (int s = 0; s < mesh_->subMeshCount(); ++s) skinned_->SetTriangles(mesh_->GetTriangles(s), s);
}

const Mesh& SkinnedMeshRenderer::skinnedMesh() {
    Skin();
    return *skinned_;
}

// Until something has been skinned the result is empty, and the base class answers instead.
Bounds SkinnedMeshRenderer::bounds() const { return skinned_->vertexCount() ? skinned_->bounds() : Renderer::bounds(); }

void SkinnedMeshRenderer::Submit(RenderPipeline& pipeline, const CameraView& view) {
    (void)view;
    Skin();
    if (skinned_->vertexCount() == 0) return;
    const auto& materials = sharedMaterials();
    int subMeshes = skinned_->subMeshCount();
    // Materials beyond the last submesh draw that submesh again: with 2 submeshes, materials 1 and
    // 2 both use submesh 1. The model matrix is the identity because the vertices are already in
    // world space.
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i])
            pipeline.SubmitMesh(*skinned_, std::min(static_cast<int>(i), subMeshes - 1), *materials[i],
                                Matrix4x4(1.0f), receiveShadows, this);
}

}  // namespace engine
