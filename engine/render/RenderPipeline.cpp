// Draw lists, instancing, sorting, shadows and the GL calls of a frame.
#include "engine/render/RenderPipeline.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/PrimitiveMeshes.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Skybox.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/VRSettings.hpp"

namespace engine {

// Draws every camera's view of the registered renderers. RenderFrame orders the cameras; for each,
// RenderCamera prepares the light, with the shadow map drawn at most once a frame, and RenderView
// runs BeginPass, the two Collect methods and ExecutePass, in that order. Collecting sorts
// submissions into batches, transparent instances, single geometry, line buckets and merged
// groups; executing orders these and issues the GL calls. The shadow map goes through the same
// steps and the same lists in Impl, so one pass must end before the next begins. Batches and
// groups outlive the pass so that unchanged buffers need no upload.
Color RenderSettings::ambientLight{0.25f, 0.25f, 0.25f, 1.0f};
std::shared_ptr<Material> RenderSettings::skybox;

void RenderSettings::Reset() {
    ambientLight = Color(0.25f, 0.25f, 0.25f, 1.0f);
    skybox.reset();
}

namespace {

constexpr int kShadowMapSize = 2048;
constexpr int kMatrixFloats = 16;

// Instances share a draw call only when all of these agree. In the shadow pass shader, state and
// receiveShadows keep their defaults, so objects of one mesh are drawn together whatever their
// materials; the null shader also keeps these batches apart from those of the cameras.
struct BatchKey {
    Shader* shader = nullptr;
    std::uint32_t state = 0;
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    bool receiveShadows = false;
    friend bool operator==(const BatchKey&, const BatchKey&) = default;
};

struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const noexcept {
        size_t h = std::hash<const void*>()(k.shader);
        h = h * 1000003u ^ std::hash<const void*>()(k.mesh);
        h = h * 1000003u ^ k.state;
        h = h * 1000003u ^ static_cast<size_t>(k.subMesh * 2 + (k.receiveShadows ? 1 : 0));
        return h;
    }
};

// One instanced draw call and what it needs between passes. data is refilled in every pass that
// uses the batch and may be reordered by PrepareBatch, while previous keeps the submitted order
// for comparison. A batch unused for 600 passes is dropped by BeginPass together with its buffers.
struct Batch {
    BatchKey key;
    const Material* material = nullptr;
    int queue = 0;
    int stride = kMatrixFloats;  // floats per instance
    std::vector<float> data;
    int count = 0;
    std::uint64_t lastPass = 0;
    // The batch's instances stay in a buffer of its own; a pass that submits the same instances
    // for the same eye (the order is front to back) draws what is there without packing again.
    std::vector<float> previous;  // the last uploaded pass's data as submitted, before the sort
    GpuHandle buffer;
    size_t bufferBytes = 0;
    bool uploaded = false;
    Vector3 sortPosition{0.0f}, sortForward{0.0f};
    // Many instances of a few vertices are drawn from one buffer holding a copy of the mesh per
    // instance, its data beside every vertex: the software driver runs its whole vertex stage
    // once per instance, which costs far more than the four vertices of a quad.
    bool expanded = false;
    GpuHandle expandedArray, expandedVertices, expandedIndices;
    size_t expandedVertexBytes = 0, expandedIndexBytes = 0;
    int expandedIndexCount = 0;
    std::uint64_t expandedMeshVersion = 0;
    std::vector<std::uint8_t> expandedScratch;
    std::vector<std::uint32_t> expandedIndexScratch;
};

// PrepareBatch expands only when both limits are met: the quad with its 4 vertices qualifies from
// 64 instances on, the cube with 24 does not at any number.
constexpr int kExpandVertexLimit = 8;
constexpr int kExpandMinInstances = 64;

// Kept one by one because blending depends on the distance order. The matrix and properties lie in
// transparentData, addressed by offset rather than pointer, since that vector moves its contents
// when it grows.
struct TransparentInstance {
    BatchKey key;
    const Material* material;
    int queue;
    float depth;
    std::uint32_t offset;  // into transparentData
    int stride;
};

struct GeometryDraw {
    Mesh* mesh;
    const Material* material;
    Matrix4x4 matrix;
    ShaderVariant variant;
    bool receiveShadows;
    int queue;
    float depth;
};

// Serves line buckets, merged meshes and the overlay alike, all through BindLineVertexLayout. For
// lines, normal is not a unit vector: its length is carried along as a width.
struct LineVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};
// 12 + 12 + 8 + 4 bytes, so the struct has no padding.
static_assert(sizeof(LineVertex) == 36);

// Collects the line meshes of equal shader, state, shadow flag and queue into one draw. A bucket
// belongs to no key between passes: the next pass may give it to another. centerSum over pieces is
// the mean centre, from which ExecutePass computes the depth of the whole bucket.
struct LineBucket {
    Shader* shader = nullptr;
    std::uint32_t state = 0;
    bool receiveShadows = false;
    const Material* material = nullptr;
    int queue = 0;
    std::vector<LineVertex> vertices;
    std::vector<std::uint32_t> indices;
    Vector3 centerSum{0.0f};
    int pieces = 0;
    std::uint64_t lastPass = 0;
};

// Small meshes drawn by one renderer each (tube bonds, for instance) are merged by material
// state into one buffer in world space, rebuilt only when a member or its place changes.
struct MergeKey {
    Shader* shader = nullptr;  // nullptr in the shadow pass
    std::uint32_t state = 0;
    bool receiveShadows = false;
    int layer = 0;
    int chunk = 0;  // registry slot / kMergeChunk, so that one change rebuilds one chunk
    // A merged draw has a single block of instanced properties for all its members, so only
    // materials with equal values may meet in a group; this is the hash of their bits.
    std::uint64_t instanceHash = 0;
    friend bool operator==(const MergeKey&, const MergeKey&) = default;
};

// Points at the mesh and the matrix it was given, so it is good only within the pass that added
// it; AddToMerge clears the list before using a group again.
struct MergeMember {
    const Mesh* mesh;
    int subMesh;
    const Matrix4x4* matrix;
};

struct MergeGroup {
    MergeKey key;
    const Material* material = nullptr;
    std::vector<MergeMember> members;
    std::uint64_t signature = 0;       // of this pass's members
    std::uint64_t builtSignature = 1;  // of what the buffers hold
    int indexCount = 0;
    int pieces = 0;
    GpuHandle vertexArray, vertexBuffer, indexBuffer;
    std::uint64_t lastPass = 0;
    bool shadow = false;
};

constexpr int kMergeVertexLimit = 1024;
constexpr int kMergeChunk = 512;
// Counts passes, not frames: the shadow pass and each camera's pass that looks at the renderer add
// one. After a change seen in pass 10, passes 11 to 13 bring the count to 3, and pass 13 already
// merges.
constexpr int kMergeStablePasses = 3;

struct MergeCandidate {
    MeshRenderer* renderer;
    const Mesh* mesh;
    const Matrix4x4* matrix;
};

// The result depends on the order of the values, so the same members submitted in another order
// count as a change.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

enum class DrawKind { Batch, Transparent, Geometry, Lines, Merged };

// index points into the list that kind names: batches, transparent, geometry, lineBuckets or
// mergeGroups. The indices hold only until the next BeginPass, which may empty or compact these
// lists.
struct DrawRef {
    int queue;
    float depth;  // opaque: of single objects, nearest first; 0 for the others
    DrawKind kind;
    int index;
    int shaderId;
    std::uint32_t state;
    bool ownDepth = false;  // the shader writes the fragment depth
};

bool WritesOwnDepth(const Shader* shader) {
    const ShaderProgram* program = shader ? shader->program() : nullptr;
    return program && program->writesDepth();
}

// What the pipeline last told GL; -1 means unknown, so the next Set call goes through. The cache
// is right only while changes go through the Set methods, hence ResetGlState where other code may
// have run.
struct GlState {
    int blend = -1;
    int zWrite = -1;
    int cull = -1;
    int frontFace = -1;
    int depthTest = -1;
};

Vector4 NormalizePlane(const Vector4& p) {
    // With a normal of length 1 the plane equation gives a distance in world units, which
    // SphereVisible compares with a radius. A plane without a normal is left alone instead of
    // being divided by 0.
    float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return length > 0.0f ? p / length : p;
}

// Each plane comes from one of the clip conditions -w <= x, y, z <= w: x + w >= 0, for example, is
// row3 + row0. glm stores columns, so row 0 is gathered from the first entry of each column. The
// normals point into the view.
std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& m) {
    Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    return {NormalizePlane(row3 + row0), NormalizePlane(row3 - row0), NormalizePlane(row3 + row1),
            NormalizePlane(row3 - row1), NormalizePlane(row3 + row2), NormalizePlane(row3 - row2)};
}

bool SphereVisible(const CameraView& view, const Vector3& center, float radius) {
    // A sphere is dropped only when it lies wholly behind one plane: with radius 1 and margin
    // 0.06, a distance of -1.05 is kept and -1.1 dropped. Large spheres near a corner may pass
    // without being in view, which costs a draw but loses nothing.
    float r = radius + view.cullMargin;
    for (const auto& p : view.planes)
        if (p.x * center.x + p.y * center.y + p.z * center.z + p.w < -r) return false;
    return true;
}

// Rows right, up, -forward: world (left-handed) to GL eye space.
Matrix4x4 ViewMatrix(const Vector3& position, const Vector3& right, const Vector3& up, const Vector3& forward) {
    Matrix4x4 m(1.0f);
    const Vector3 rows[3] = {right, up, -forward};
    for (int r = 0; r < 3; ++r) {
        m[0][r] = rows[r].x;
        m[1][r] = rows[r].y;
        m[2][r] = rows[r].z;
        // Moves the eye to the origin. Because the third row is -forward, a point 5 units ahead
        // gets z = -5, as GL looks down its negative z axis.
        m[3][r] = -glm::dot(rows[r], position);
    }
    return m;
}

std::uint8_t ToByte(float v) {
    // Anything not finite, positive infinity included, becomes 0 before the clamp, since lround
    // has no defined result for NaN. 0.5 gives 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

struct RenderPipeline::Impl {
    // Draw lists of the current view.
    std::vector<Batch> batches;
    // Maps each key to its place in batches. BeginPass rebuilds it whenever it removes batches,
    // because the places shift.
    std::unordered_map<BatchKey, int, BatchKeyHash> batchIndex;
    std::vector<int> usedBatches;
    std::vector<TransparentInstance> transparent;
    std::vector<float> transparentData;
    std::vector<GeometryDraw> geometry;
    std::vector<LineBucket> lineBuckets;
    std::vector<int> usedLineBuckets;
    std::vector<std::unique_ptr<MergeGroup>> mergeGroups;
    std::vector<int> usedMergeGroups;
    std::vector<MergeCandidate> mergeCandidates;
    std::vector<DrawRef> order;
    std::vector<float> staging;
    std::vector<std::uint32_t> transparentOffsets;
    std::vector<std::pair<float, std::uint32_t>> sortKeys;
    std::vector<float> sortScratch;
    std::vector<LineVertex> overlayVertices;
    // Raised by BeginPass and compared with the lastPass fields. The first pass is 1, so a new
    // entry with lastPass 0 is not taken for one already in use.
    std::uint64_t pass = 0;

    // GL objects
    GpuHandle instanceBuffer;
    size_t instanceBufferBytes = 0;
    GpuHandle dynamicArray, dynamicVertices, dynamicIndices;
    size_t dynamicVertexBytes = 0, dynamicIndexBytes = 0;
    GpuHandle shadowFramebuffer, shadowTexture, dummyShadowTexture;
    GlState gl;

    // Lighting of the frame
    Vector3 lightDir{0.3f, -0.8f, 0.5f};
    Vector3 lightColor{0.0f};
    int shadowMode = 0;
    float shadowStrength = 1.0f;
    Matrix4x4 shadowMatrix{1.0f};
    // False while the map is missing or being drawn; then BindShadowMap binds the dummy texture
    // and SetBuiltins passes shadow mode 0.
    bool shadowsReady = false;
    // What the shadow map holds: a signature of its pass's draws and the counts they added.
    std::uint64_t shadowSignature = 0;
    RenderStats shadowStats;

    // Points at a view in the caller's frame, so it is good only while that pass runs; BeginPass,
    // ExecutePass, DrawSkybox and DrawOverlay each set it anew.
    const CameraView* view = nullptr;
    float time = 0.0f;

    void EnsureGpu();
    void ResetGlState() { gl = GlState{}; }
    void SetBlend(BlendMode mode);
    void SetDepth(bool test, bool write);
    void SetCull(CullMode mode);
    void SetFrontFace(bool clockwise);
    void ApplyState(const ShaderState& state, bool shadowPass);
    void BindShadowMap();
    void SetBuiltins(const LinkedVariant& linked, bool receiveShadows);
    void SetMaterial(const LinkedVariant& linked, ShaderProgram& program, const Material& material);
    void UploadInstances(const float* data, size_t floats, size_t byteOffset);
    void SetInstanceLayout(const ShaderProgram* program, int stride, size_t byteOffset, bool instanced,
                           const float* constantData, GLuint buffer = 0);
    // Packs and uploads a batch unless its buffer already holds the same instances in the order
    // this view would give them.
    void PrepareBatch(Batch& batch, const CameraView& view);
    // The per-instance copy of the batch's mesh, from the batch's (sorted) data.
    void UploadExpanded(Batch& batch);
    // Of everything the current pass would draw, with the view it draws from.
    std::uint64_t PassSignature(const CameraView& view) const;
    // The program to draw a material with (the error shader when its own does not build).
    const LinkedVariant* UseProgram(Shader*& shader, ShaderVariant variant);
    void UploadDynamic(const LineVertex* vertices, size_t vertexCount, const std::uint32_t* indices,
                       size_t indexCount);
    void AddToMerge(const MergeKey& key, const Material& material, const Mesh& mesh, int subMesh,
                    const Matrix4x4& matrix, bool shadow);
    void BuildMerged(MergeGroup& group);
};

// Recorded into the vertex array bound at the moment, for the buffer bound to GL_ARRAY_BUFFER, so
// both must be bound first. GL_TRUE scales the colour bytes from 0..255 to 0..1.
void BindLineVertexLayout() {
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, normal)));
    glEnableVertexAttribArray(kAttribUV);
    glVertexAttribPointer(kAttribUV, 2, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, uv)));
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, color)));
}

// Puts one mesh into the group of its key, looking first among the groups already used in this
// pass, then among idle ones, and creating one last. An idle group with the same key may still
// hold buffers built from the same members, which BuildMerged then keeps.
void RenderPipeline::Impl::AddToMerge(const MergeKey& key, const Material& material, const Mesh& mesh, int subMesh,
                                      const Matrix4x4& matrix, bool shadow) {
    MergeGroup* group = nullptr;
    for (int i : usedMergeGroups)
        if (mergeGroups[static_cast<size_t>(i)]->key == key) {
            group = mergeGroups[static_cast<size_t>(i)].get();
            break;
        }
    if (!group) {
        int index = -1;
        for (size_t i = 0; i < mergeGroups.size(); ++i)
            if (mergeGroups[i]->key == key && mergeGroups[i]->shadow == shadow && mergeGroups[i]->lastPass != pass) {
                index = static_cast<int>(i);
                break;
            }
        if (index < 0) {
            index = static_cast<int>(mergeGroups.size());
            mergeGroups.push_back(std::make_unique<MergeGroup>());
            mergeGroups.back()->key = key;
            mergeGroups.back()->shadow = shadow;
        }
        group = mergeGroups[static_cast<size_t>(index)].get();
        // Claimed for this pass: from here on the first loop finds it through usedMergeGroups, and
        // the old members and signature are discarded.
        group->lastPass = pass;
        group->members.clear();
        group->signature = 0;
        // The first member's material stands for all, as the key asks for the same shader, state
        // and property hash; in the shadow pass, where it does not, no material is set.
        group->material = &material;
        usedMergeGroups.push_back(index);
    }
    group->members.push_back({&mesh, subMesh, &matrix});
    std::uint64_t h = group->signature;
    // Everything that shapes the merged vertices goes into the signature: which mesh, its version,
    // the sub-mesh and the matrix. A member that joins, leaves, moves or changes thus alters it.
    h = Mix(h, reinterpret_cast<std::uintptr_t>(&mesh));
    h = Mix(h, mesh.version());
    h = Mix(h, static_cast<std::uint64_t>(subMesh));
    const float* m = &matrix[0][0];
    for (int k = 0; k < 16; ++k) {
        std::uint32_t bits;
        std::memcpy(&bits, m + k, sizeof bits);
        h = Mix(h, bits);
    }
    group->signature = h;
}

void RenderPipeline::Impl::BuildMerged(MergeGroup& group) {
    if (group.builtSignature == group.signature && group.vertexArray.valid()) return;
    std::vector<LineVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const MergeMember& member : group.members) {
        const Mesh& mesh = *member.mesh;
        const Matrix4x4& matrix = *member.matrix;
        glm::mat3 linear(matrix);
        // The cofactor matrix keeps normals perpendicular under uneven scale and needs no
        // division, so flat scales work too. For scale (2, 1, 1) it is diag(1, 2, 2) and turns the
        // normal (1, 1, 0) into (1, 2, 0) before Normalize.
        glm::mat3 cofactor(glm::cross(linear[1], linear[2]), glm::cross(linear[2], linear[0]),
                           glm::cross(linear[0], linear[1]));
        // This dot product is the determinant. A mirroring matrix makes it negative and would turn
        // the normals inwards, so the sign is taken back.
        if (glm::dot(linear[0], cofactor[0]) < 0.0f) cofactor = -cofactor;
        const auto& v = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& uv = mesh.uv();
        const auto& colors = mesh.colors();
        size_t count = v.size();
        // An attribute counts only when it has one entry per vertex; otherwise the normal is -z,
        // uv is 0 and the colour white.
        bool hasNormals = n.size() == count, hasUV = uv.size() == count, hasColors = colors.size() == count;
        auto base = static_cast<std::uint32_t>(vertices.size());
        for (size_t i = 0; i < count; ++i) {
            LineVertex out{};
            Vector3 p(matrix * Vector4(v[i], 1.0f));
            Vector3 normal = hasNormals ? Normalize(cofactor * n[i]) : Vector3(0.0f, 0.0f, -1.0f);
            std::memcpy(out.position, &p[0], sizeof out.position);
            std::memcpy(out.normal, &normal[0], sizeof out.normal);
            if (hasUV) std::memcpy(out.uv, &uv[i][0], sizeof out.uv);
            Color c = hasColors ? colors[i] : Color::white();
            out.color[0] = ToByte(c.r);
            out.color[1] = ToByte(c.g);
            out.color[2] = ToByte(c.b);
            out.color[3] = ToByte(c.a);
            vertices.push_back(out);
        }
        // Indices are shifted past the vertices already there: after a mesh of 24 vertices, index
        // 3 of the next becomes 27.
        for (int index : mesh.GetTriangles(member.subMesh)) indices.push_back(base + static_cast<std::uint32_t>(index));
    }
    if (!group.vertexArray.valid()) {
        std::uint32_t generation = GpuContext::generation();
        group.vertexArray = group.vertexBuffer = group.indexBuffer = {0, generation};
        glGenVertexArrays(1, &group.vertexArray.id);
        glGenBuffers(1, &group.vertexBuffer.id);
        glGenBuffers(1, &group.indexBuffer.id);
        // The index buffer binding and the attribute pointers are stored in the vertex array, so
        // it must be bound before both.
        glBindVertexArray(group.vertexArray.id);
        glBindBuffer(GL_ARRAY_BUFFER, group.vertexBuffer.id);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, group.indexBuffer.id);
        BindLineVertexLayout();
    }
    glBindVertexArray(group.vertexArray.id);
    glBindBuffer(GL_ARRAY_BUFFER, group.vertexBuffer.id);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, group.indexBuffer.id);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    group.indexCount = static_cast<int>(indices.size());
    group.pieces = static_cast<int>(group.members.size());
    group.builtSignature = group.signature;
}

RenderPipeline& RenderPipeline::instance() {
    // Never destroyed: renderers of a world that outlives main's statics still unregister safely.
    static RenderPipeline* pipeline = new RenderPipeline();
    return *pipeline;
}

RenderPipeline::RenderPipeline() : impl_(std::make_unique<Impl>()) {}
RenderPipeline::~RenderPipeline() = default;

// ---- Registries

namespace {

// The slot stored in the item is its index in the list, so removal needs no search. An item that
// already has a slot is left where it is, which makes a second Add have no effect.
template <class T>
void AddToRegistry(std::vector<T*>& list, T* item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(item);
}

}  // namespace

struct PipelineAccess {
    static int& slot(Renderer* r) { return r->registrySlot_; }
    static int& slot(Camera* c) { return c->registrySlot_; }
    static int& slot(Light* l) { return l->registrySlot_; }
};

namespace {

// Fills the gap with the last item: removing B from A, B, C, D leaves A, D, C, and D's slot
// becomes 1. The order of a list therefore changes with removals.
template <class T>
void RemoveFromRegistry(std::vector<T*>& list, T* item, int& slot) {
    if (slot < 0 || slot >= static_cast<int>(list.size()) || list[static_cast<size_t>(slot)] != item) {
        slot = -1;
        return;
    }
    T* last = list.back();
    list[static_cast<size_t>(slot)] = last;
    PipelineAccess::slot(last) = slot;
    list.pop_back();
    // After the write to last's slot, because the item removed may itself be the last one.
    slot = -1;
}

}  // namespace

// Mesh renderers and other renderers share one slot field, so a renderer can be in only one of the
// two lists.
void RenderPipeline::Add(MeshRenderer* r) { AddToRegistry(meshRenderers_, r, PipelineAccess::slot(r)); }
void RenderPipeline::Remove(MeshRenderer* r) { RemoveFromRegistry(meshRenderers_, r, PipelineAccess::slot(r)); }
void RenderPipeline::AddOther(Renderer* r) { AddToRegistry(others_, r, PipelineAccess::slot(r)); }
void RenderPipeline::RemoveOther(Renderer* r) { RemoveFromRegistry(others_, r, PipelineAccess::slot(r)); }
void RenderPipeline::Add(Camera* c) { AddToRegistry(cameras_, c, PipelineAccess::slot(c)); }
void RenderPipeline::Remove(Camera* c) { RemoveFromRegistry(cameras_, c, PipelineAccess::slot(c)); }
void RenderPipeline::Add(Light* l) { AddToRegistry(lights_, l, PipelineAccess::slot(l)); }
void RenderPipeline::Remove(Light* l) { RemoveFromRegistry(lights_, l, PipelineAccess::slot(l)); }

// ---- GL helpers

void RenderPipeline::Impl::EnsureGpu() {
    // Makes what is missing and leaves the rest, so it may be called before any drawing. Each
    // handle records the generation of the context it was made in.
    std::uint32_t generation = GpuContext::generation();
    if (!instanceBuffer.valid()) {
        instanceBuffer = {0, generation};
        glGenBuffers(1, &instanceBuffer.id);
        instanceBufferBytes = 0;
    }
    if (!dynamicArray.valid()) {
        dynamicArray = dynamicVertices = dynamicIndices = {0, generation};
        glGenVertexArrays(1, &dynamicArray.id);
        glGenBuffers(1, &dynamicVertices.id);
        glGenBuffers(1, &dynamicIndices.id);
        dynamicVertexBytes = dynamicIndexBytes = 0;
        glBindVertexArray(dynamicArray.id);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices.id);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices.id);
        BindLineVertexLayout();
    }
    // One texel of depth 1 with comparison on: every reference depth up to 1 passes, so a shader
    // that samples it finds no shadow. It gives the shadow sampler something valid to read while
    // there is no map.
    if (!dummyShadowTexture.valid()) {
        dummyShadowTexture = {0, generation};
        glGenTextures(1, &dummyShadowTexture.id);
        glBindTexture(GL_TEXTURE_2D, dummyShadowTexture.id);
        float one = 1.0f;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &one);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
}

void RenderPipeline::Impl::SetBlend(BlendMode mode) {
    int m = static_cast<int>(mode);
    if (gl.blend == m) return;
    gl.blend = m;
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Colour is blended as usual, but alpha is added in full: 0.5 over 0.5 gives 0.75 instead
        // of the 0.5 that GL_SRC_ALPHA would give there.
        if (mode == BlendMode::Alpha) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
}

void RenderPipeline::Impl::SetDepth(bool test, bool write) {
    if (gl.depthTest != static_cast<int>(test)) {
        gl.depthTest = test;
        if (test) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        // Equal depth passes, so a surface drawn again at the same depth replaces the first.
        glDepthFunc(GL_LEQUAL);
    }
    if (gl.zWrite != static_cast<int>(write)) {
        gl.zWrite = write;
        glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

void RenderPipeline::Impl::SetCull(CullMode mode) {
    int m = static_cast<int>(mode);
    if (gl.cull == m) return;
    gl.cull = m;
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

void RenderPipeline::Impl::SetFrontFace(bool clockwise) {
    if (gl.frontFace == static_cast<int>(clockwise)) return;
    gl.frontFace = clockwise;
    glFrontFace(clockwise ? GL_CW : GL_CCW);
}

void RenderPipeline::Impl::ApplyState(const ShaderState& state, bool shadowPass) {
    if (shadowPass) {
        // Depth alone counts here, so the shader's own state is set aside; without culling, open
        // surfaces cast shadows from either side.
        SetBlend(BlendMode::Opaque);
        SetDepth(true, true);
        SetCull(CullMode::Off);
        return;
    }
    SetBlend(state.blend);
    SetDepth(state.zTest, state.zWrite && state.zTest);
    SetCull(state.cull);
}

void RenderPipeline::Impl::BindShadowMap() {
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    // The dummy also takes the map's place while the map is drawn, as sampling the current target
    // is undefined in GL.
    glBindTexture(GL_TEXTURE_2D, shadowsReady && shadowTexture.valid() ? shadowTexture.id : dummyShadowTexture.id);
}

void RenderPipeline::Impl::SetBuiltins(const LinkedVariant& linked, bool receiveShadows) {
    // A location of -1 means that the program has no such uniform. The glUniform calls act on the
    // program in use, so UseProgram must come first, and view must be set.
    const BuiltinUniforms& b = linked.builtins;
    const CameraView& v = *view;
    if (b.view >= 0) glUniformMatrix4fv(b.view, 1, GL_FALSE, &v.view[0][0]);
    if (b.proj >= 0) glUniformMatrix4fv(b.proj, 1, GL_FALSE, &v.projection[0][0]);
    if (b.viewProj >= 0) glUniformMatrix4fv(b.viewProj, 1, GL_FALSE, &v.viewProjection[0][0]);
    if (b.cameraPos >= 0) glUniform3fv(b.cameraPos, 1, &v.position[0]);
    if (b.cameraForward >= 0) glUniform3fv(b.cameraForward, 1, &v.forward[0]);
    if (b.screenSize >= 0)
        glUniform2f(b.screenSize, static_cast<float>(v.viewportWidth), static_cast<float>(v.viewportHeight));
    if (b.lightDir >= 0) glUniform3fv(b.lightDir, 1, &lightDir[0]);
    if (b.lightColor >= 0) glUniform3fv(b.lightColor, 1, &lightColor[0]);
    if (b.ambient >= 0) {
        const Color& a = RenderSettings::ambientLight;
        glUniform3f(b.ambient, a.r, a.g, a.b);
    }
    if (b.receiveShadows >= 0) glUniform1i(b.receiveShadows, receiveShadows ? 1 : 0);
    if (b.shadowMode >= 0) glUniform1i(b.shadowMode, shadowsReady ? shadowMode : 0);
    if (b.shadowStrength >= 0) glUniform1f(b.shadowStrength, shadowStrength);
    if (b.shadowMatrix >= 0) glUniformMatrix4fv(b.shadowMatrix, 1, GL_FALSE, &shadowMatrix[0][0]);
    if (b.time >= 0) glUniform1f(b.time, time);
}

// Sets every declared property that the variant uses, whether or not the material has a value for
// it; a skipped one would keep what the last material left in the program.
void RenderPipeline::Impl::SetMaterial(const LinkedVariant& linked, ShaderProgram& program, const Material& material) {
    const auto& properties = program.properties();
    for (size_t i = 0; i < properties.size(); ++i) {
        GLint location = linked.propertyLocations[i];
        if (location < 0) continue;
        const ShaderPropertyDecl& decl = properties[i];
        switch (decl.type) {
            case ShaderPropertyType::Float: {
                const Material::Value* v = material.FindValue(decl.id);
                glUniform1f(location, v ? v->vector.x : decl.defaultValue.x);
                break;
            }
            case ShaderPropertyType::Color:
            case ShaderPropertyType::Vector: {
                const Material::Value* v = material.FindValue(decl.id);
                Vector4 value = v ? v->vector : decl.defaultValue;
                glUniform4fv(location, 1, &value[0]);
                break;
            }
            case ShaderPropertyType::Matrix: {
                const Material::MatrixValue* m = material.FindMatrix(decl.id);
                Matrix4x4 value = m ? m->matrix : Matrix4x4(1.0f);
                glUniformMatrix4fv(location, 1, GL_FALSE, &value[0][0]);
                break;
            }
            case ShaderPropertyType::Texture2D:
            case ShaderPropertyType::TextureCube: {
                const Material::TextureValue* t = material.FindTexture(decl.id);
                Texture* texture = t ? t->texture.get() : nullptr;
                bool wantCube = decl.type == ShaderPropertyType::TextureCube;
                // A cube map in a 2D property, or the reverse, counts as missing, because the
                // sampler in the shader could not read it.
                if (texture && (texture->dimension() == TextureDimension::Cube) != wantCube) texture = nullptr;
                if (!texture) {
                    if (wantCube) {
                        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(decl.textureUnit));
                        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
                        break;
                    }
                    // Every other name, an unknown one included, ends at white, which leaves a
                    // product with the texture unchanged.
                    texture = decl.defaultTexture == "black" ? Texture2D::blackTexture().get()
                              : decl.defaultTexture == "gray" ? Texture2D::grayTexture().get()
                                                              : Texture2D::whiteTexture().get();
                }
                texture->Bind(decl.textureUnit);
                break;
            }
        }
    }
}

void RenderPipeline::Impl::UploadInstances(const float* data, size_t floats, size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.id);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(byteOffset), static_cast<GLsizeiptr>(floats * sizeof(float)),
                    data);
}

namespace {

// The model matrix's columns, then the program's instanced properties, strideBytes apart from
// byteOffset on, stepping by divisor.
void SetInstanceAttributes(const ShaderProgram* program, int properties, GLsizei strideBytes, size_t byteOffset,
                           GLuint divisor) {
    const auto at = [byteOffset](size_t offset) { return reinterpret_cast<void*>(byteOffset + offset); };
    for (int c = 0; c < 4; ++c) {
        const auto slot = static_cast<GLuint>(kAttribModel + c);
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, strideBytes, at(sizeof(float) * 4 * static_cast<size_t>(c)));
        glVertexAttribDivisor(slot, divisor);
    }
    for (int k = 0; k < properties; ++k) {
        // instancedProperties holds indices into properties(); instanceOffset counts floats from
        // the end of the matrix, where SubmitMeshInternal puts the material's InstanceData.
        const auto& decl = program->properties()[static_cast<size_t>(program->instancedProperties()[static_cast<size_t>(k)])];
        const auto slot = static_cast<GLuint>(kAttribFirstInstance + k);
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, decl.type == ShaderPropertyType::Float ? 1 : 4, GL_FLOAT, GL_FALSE, strideBytes,
                              at(sizeof(float) * static_cast<size_t>(kMatrixFloats + decl.instanceOffset)));
        glVertexAttribDivisor(slot, divisor);
    }
}

}  // namespace

// Feeds the model matrix and the instanced properties in one of two ways: from a buffer that
// advances per instance, or as constants that hold for the whole draw. It writes into the bound
// vertex array, so it must follow the binding of the mesh; without a buffer argument the shared
// one is read.
void RenderPipeline::Impl::SetInstanceLayout(const ShaderProgram* program, int stride, size_t byteOffset,
                                             bool instanced, const float* constantData, GLuint buffer) {
    int properties = program ? static_cast<int>(program->instancedProperties().size()) : 0;
    if (instanced) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer ? buffer : instanceBuffer.id);
        SetInstanceAttributes(program, properties, stride * static_cast<GLsizei>(sizeof(float)), byteOffset, 1);
        // Another program may have left arrays enabled in these slots of the same vertex array;
        // they would point into data that this draw does not have.
        for (int k = properties; k < kMaxInstanceProperties; ++k)
            glDisableVertexAttribArray(static_cast<GLuint>(kAttribFirstInstance + k));
    } else {
        for (int c = 0; c < 4; ++c) {
            GLuint slot = static_cast<GLuint>(kAttribModel + c);
            glDisableVertexAttribArray(slot);
            // With the array off, every vertex reads this constant. It belongs to the context and
            // not to the vertex array, so it is set for every draw.
            glVertexAttrib4fv(slot, constantData + 4 * c);
        }
        for (int k = 0; k < kMaxInstanceProperties; ++k) {
            GLuint slot = static_cast<GLuint>(kAttribFirstInstance + k);
            glDisableVertexAttribArray(slot);
            if (k < properties) {
                const auto& decl = program->properties()[static_cast<size_t>(program->instancedProperties()[static_cast<size_t>(k)])];
                const float* v = constantData + kMatrixFloats + decl.instanceOffset;
                if (decl.type == ShaderPropertyType::Float) glVertexAttrib1f(slot, v[0]);
                else glVertexAttrib4fv(slot, v);
            }
        }
    }
}

void RenderPipeline::Impl::PrepareBatch(Batch& b, const CameraView& view) {
    const bool sorted = !view.shadowPass && b.count >= 64;
    const bool expand = b.count >= kExpandMinInstances && b.key.mesh->vertexCount() <= kExpandVertexLimit;
    // Nothing to do if the buffer already holds these instances, packed in the same way and from
    // the same mesh version. The comparison is with the order of submission, and the eye counts
    // only for sorted batches, so a small batch survives a camera move if the same instances stay
    // in view.
    if (b.uploaded && b.buffer.valid() && b.previous.size() == b.data.size() && b.expanded == expand &&
        (!expand || (b.expandedArray.valid() && b.expandedMeshVersion == b.key.mesh->version())) &&
        (!sorted || (b.sortPosition == view.position && b.sortForward == view.forward)) &&
        std::memcmp(b.previous.data(), b.data.data(), b.data.size() * sizeof(float)) == 0)
        return;
    // Copied before the sort: the next pass submits in the original order again, and a sorted copy
    // would not match it.
    b.previous.assign(b.data.begin(), b.data.end());
    b.sortPosition = view.position;
    b.sortForward = view.forward;
    // Opaque instances front to back, so that hidden ones fail the depth test early.
    if (sorted) {
        auto stride = static_cast<size_t>(b.stride);
        sortKeys.resize(static_cast<size_t>(b.count));
        for (size_t k = 0; k < sortKeys.size(); ++k) {
            const float* m = b.data.data() + k * stride;
            Vector3 p(m[12], m[13], m[14]);
            sortKeys[k] = {glm::dot(p - view.position, view.forward), static_cast<std::uint32_t>(k)};
        }
        auto less = [](const auto& a, const auto& c) { return a.first < c.first; };
        if (!std::is_sorted(sortKeys.begin(), sortKeys.end(), less)) {
            std::sort(sortKeys.begin(), sortKeys.end(), less);
            sortScratch.resize(b.data.size());
            for (size_t k = 0; k < sortKeys.size(); ++k)
                std::memcpy(sortScratch.data() + k * stride, b.data.data() + sortKeys[k].second * stride,
                            stride * sizeof(float));
            b.data.swap(sortScratch);
        }
    }
    if (!b.buffer.valid()) {
        b.buffer = {0, GpuContext::generation()};
        glGenBuffers(1, &b.buffer.id);
        b.bufferBytes = 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, b.buffer.id);
    size_t bytes = b.data.size() * sizeof(float);
    // Reallocating costs page faults in software drivers; grow only.
    if (bytes > b.bufferBytes) {
        // Grows by at least half: a store of 1000 bytes that needs 1100 becomes 1500, one that
        // needs 4000 becomes 4000.
        b.bufferBytes = std::max(bytes, b.bufferBytes + b.bufferBytes / 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.bufferBytes), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), b.data.data());
    b.uploaded = true;
    b.expanded = expand;
    // After the sort, since the copies take over the order of b.data. The instance buffer above is
    // filled as well, because drawExpanded may fall back to drawInstanced.
    if (expand) UploadExpanded(b);
}

// Writes count copies of the mesh, each vertex followed by the matrix and properties of its
// instance, so that one plain draw shows them all. 100 quads become 400 vertices and 200
// triangles.
void RenderPipeline::Impl::UploadExpanded(Batch& b) {
    const Mesh& mesh = *b.key.mesh;
    const auto vertices = static_cast<size_t>(mesh.vertexCount());
    const std::vector<int>& triangles = mesh.GetTriangles(b.key.subMesh);
    const size_t instanceBytes = static_cast<size_t>(b.stride) * sizeof(float);
    const size_t vertexBytes = Mesh::kPackedVertexBytes + instanceBytes;
    const auto count = static_cast<size_t>(b.count);
    b.expandedScratch.resize(count * vertices * vertexBytes);
    std::uint8_t* out = b.expandedScratch.data();
    // The mesh once, then copied to every instance with the instance's data after each vertex.
    mesh.PackVertices(out, vertexBytes);
    // The first copy gets its instance data here; the loop below reads the packed part of it as
    // its pattern, and therefore starts at 1.
    for (size_t v = 0; v < vertices; ++v)
        std::memcpy(out + v * vertexBytes + Mesh::kPackedVertexBytes, b.data.data(), instanceBytes);
    for (size_t i = 1; i < count; ++i) {
        std::uint8_t* instance = out + i * vertices * vertexBytes;
        const float* data = b.data.data() + i * static_cast<size_t>(b.stride);
        for (size_t v = 0; v < vertices; ++v) {
            std::memcpy(instance + v * vertexBytes, out + v * vertexBytes, Mesh::kPackedVertexBytes);
            std::memcpy(instance + v * vertexBytes + Mesh::kPackedVertexBytes, data, instanceBytes);
        }
    }
    // The indices depend on the mesh and the number of instances, not on where these are, so a
    // mere move keeps them. Decided before the array below is created anew and before
    // expandedMeshVersion is overwritten.
    const bool indicesKept = b.expandedArray.valid() && b.expandedMeshVersion == mesh.version() &&
                             b.expandedIndexCount == static_cast<int>(count * triangles.size());
    if (!b.expandedArray.valid()) {
        const std::uint32_t generation = GpuContext::generation();
        b.expandedArray = b.expandedVertices = b.expandedIndices = {0, generation};
        glGenVertexArrays(1, &b.expandedArray.id);
        glGenBuffers(1, &b.expandedVertices.id);
        glGenBuffers(1, &b.expandedIndices.id);
        b.expandedVertexBytes = b.expandedIndexBytes = 0;
    }
    glBindVertexArray(b.expandedArray.id);
    glBindBuffer(GL_ARRAY_BUFFER, b.expandedVertices.id);
    const size_t bytes = b.expandedScratch.size();
    if (bytes > b.expandedVertexBytes) {
        b.expandedVertexBytes = std::max(bytes, b.expandedVertexBytes + b.expandedVertexBytes / 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.expandedVertexBytes), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), out);
    Mesh::SetPackedVertexLayout(vertexBytes);
    const ShaderProgram* program = b.key.shader ? b.key.shader->program() : nullptr;
    const int properties = program && b.stride > kMatrixFloats ? static_cast<int>(program->instancedProperties().size()) : 0;
    // Every vertex carries its instance's data, so the attributes step per vertex.
    SetInstanceAttributes(program, properties, static_cast<GLsizei>(vertexBytes), Mesh::kPackedVertexBytes, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.expandedIndices.id);
    if (!indicesKept) {
        b.expandedIndexScratch.clear();
        b.expandedIndexScratch.reserve(count * triangles.size());
        // Each copy points at its own vertices: with a quad, copy 2 adds 8 to the mesh's indices.
        for (size_t i = 0; i < count; ++i)
            for (int index : triangles) b.expandedIndexScratch.push_back(static_cast<std::uint32_t>(i * vertices) + static_cast<std::uint32_t>(index));
        const size_t indexBytes = b.expandedIndexScratch.size() * sizeof(std::uint32_t);
        if (indexBytes > b.expandedIndexBytes) {
            b.expandedIndexBytes = std::max(indexBytes, b.expandedIndexBytes + b.expandedIndexBytes / 2);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.expandedIndexBytes), nullptr, GL_STATIC_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), b.expandedIndexScratch.data());
        b.expandedIndexCount = static_cast<int>(b.expandedIndexScratch.size());
    }
    b.expandedMeshVersion = mesh.version();
    glBindVertexArray(0);
}

// A fingerprint of the collected shadow pass, by which RenderShadowMap decides to keep the map. It
// must be taken after the Collect methods and covers what shapes the depth: the light's matrix,
// the meshes with their versions, and the instance matrices.
std::uint64_t RenderPipeline::Impl::PassSignature(const CameraView& v) const {
    std::uint64_t h = 0x51ed27u;
    auto mixFloats = [&h](const float* f, size_t n) {
        for (size_t k = 0; k < n; ++k) {
            std::uint32_t bits;
            std::memcpy(&bits, f + k, sizeof bits);
            h = Mix(h, bits);
        }
    };
    mixFloats(&v.viewProjection[0][0], 16);
    for (int i : usedBatches) {
        const Batch& b = batches[static_cast<size_t>(i)];
        h = Mix(h, reinterpret_cast<std::uintptr_t>(b.key.mesh));
        h = Mix(h, b.key.mesh->version());
        h = Mix(h, static_cast<std::uint64_t>(b.key.subMesh));
        h = Mix(h, static_cast<std::uint64_t>(b.count));
        mixFloats(b.data.data(), b.data.size());
    }
    for (int i : usedMergeGroups) {
        const MergeGroup& g = *mergeGroups[static_cast<size_t>(i)];
        h = Mix(h, static_cast<std::uint64_t>(i));
        h = Mix(h, g.signature);
    }
    // Only the counts of these lists go in. In a shadow pass they are 0, as SubmitMeshInternal and
    // SubmitGeometry put nothing there.
    h = Mix(h, transparent.size());
    h = Mix(h, geometry.size());
    h = Mix(h, usedLineBuckets.size());
    return h;
}

// ---- Collection

void RenderPipeline::SubmitMesh(const Mesh& mesh, int subMesh, const Material& material, const Matrix4x4& matrix,
                                bool receiveShadows, const Renderer* owner) {
    (void)owner;
    SubmitMeshInternal(mesh, subMesh, material, matrix, receiveShadows, nullptr);
}

// Adds one instance to the current pass: to the transparent list when its queue is 2500 or more,
// else to the batch of its key. Needs the view that BeginPass set. The hint, when given, is the
// caller's memory of the batch index and spares the hash lookup.
void RenderPipeline::SubmitMeshInternal(const Mesh& mesh, int subMesh, const Material& material,
                                        const Matrix4x4& matrix, bool receiveShadows, int* hint) {
    Impl& d = *impl_;
    const CameraView& view = *d.view;
    Shader* shader = material.shader();
    ShaderProgram* program = shader->program();
    if (view.shadowPass && !shader->state().castsShadows) return;
    BatchKey key;
    key.mesh = &mesh;
    key.subMesh = subMesh;
    int queue = material.renderQueue();
    if (view.shadowPass) {
        queue = kQueueGeometry;
    } else {
        key.shader = shader;
        key.state = material.UniformStateId();
        key.receiveShadows = receiveShadows;
    }
    int propertyFloats = view.shadowPass || !program ? 0 : program->instanceFloats();
    int stride = kMatrixFloats + propertyFloats;
    const float* properties = propertyFloats ? material.InstanceData() : nullptr;

    if (queue >= 2500 && !view.shadowPass) {
        Vector3 center(matrix[3]);
        float depth = glm::dot(center - view.position, view.forward);
        auto offset = static_cast<std::uint32_t>(d.transparentData.size());
        d.transparentData.insert(d.transparentData.end(), &matrix[0][0], &matrix[0][0] + kMatrixFloats);
        if (propertyFloats) d.transparentData.insert(d.transparentData.end(), properties, properties + propertyFloats);
        d.transparent.push_back({key, &material, queue, depth, offset, stride});
        return;
    }
    // The hint may be out of date: BeginPass moves batches when it drops old ones, and one
    // renderer uses the same hint in shadow and camera passes. Hence the range check and the
    // comparison of keys before it is used.
    int index = hint ? *hint : -1;
    if (index < 0 || index >= static_cast<int>(d.batches.size()) || !(d.batches[static_cast<size_t>(index)].key == key)) {
        auto it = d.batchIndex.find(key);
        if (it == d.batchIndex.end()) {
            index = static_cast<int>(d.batches.size());
            d.batches.emplace_back();
            d.batches.back().key = key;
            d.batchIndex.emplace(key, index);
        } else {
            index = it->second;
        }
        if (hint) *hint = index;
    }
    Batch& batch = d.batches[static_cast<size_t>(index)];
    // First instance of this pass: what is left from an earlier pass goes, but the capacity of
    // data and the uploaded buffer stay. The material is taken anew each time, as the pointer of
    // an earlier pass may no longer be good.
    if (batch.lastPass != d.pass) {
        batch.lastPass = d.pass;
        batch.count = 0;
        batch.data.clear();
        batch.material = &material;
        batch.queue = queue;
        batch.stride = stride;
        d.usedBatches.push_back(index);
    }
    size_t at = batch.data.size();
    batch.data.resize(at + static_cast<size_t>(stride));
    float* out = batch.data.data() + at;
    std::memcpy(out, &matrix[0][0], sizeof(float) * kMatrixFloats);
    if (propertyFloats) std::memcpy(out + kMatrixFloats, properties, sizeof(float) * static_cast<size_t>(propertyFloats));
    ++batch.count;
}

// Everything but lines is listed singly with its matrix; lines are turned into world space and
// appended to a bucket, so that many of them need one draw. Nothing submitted here casts a shadow.
void RenderPipeline::SubmitGeometry(Mesh& mesh, const Material& material, const Matrix4x4& matrix,
                                    ShaderVariant variant, bool receiveShadows, const Vector3& sortCenter) {
    Impl& d = *impl_;
    const CameraView& view = *d.view;
    if (view.shadowPass || mesh.vertexCount() == 0) return;
    Shader* shader = material.shader();
    int queue = material.renderQueue();
    float depth = glm::dot(sortCenter - view.position, view.forward);
    if (variant != ShaderVariant::Line) {
        d.geometry.push_back({&mesh, &material, matrix, variant, receiveShadows, queue, depth});
        return;
    }
    std::uint32_t state = material.UniformStateId();
    int index = -1;
    for (int i : d.usedLineBuckets) {
        const LineBucket& b = d.lineBuckets[static_cast<size_t>(i)];
        if (b.shader == shader && b.state == state && b.receiveShadows == receiveShadows && b.queue == queue) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        for (size_t i = 0; i < d.lineBuckets.size(); ++i)
            if (d.lineBuckets[i].lastPass != d.pass) {
                index = static_cast<int>(i);
                break;
            }
        if (index < 0) {
            index = static_cast<int>(d.lineBuckets.size());
            d.lineBuckets.emplace_back();
        }
        LineBucket& b = d.lineBuckets[static_cast<size_t>(index)];
        b.shader = shader;
        b.state = state;
        b.receiveShadows = receiveShadows;
        b.material = &material;
        b.queue = queue;
        b.vertices.clear();
        b.indices.clear();
        b.centerSum = Vector3(0.0f);
        b.pieces = 0;
        b.lastPass = d.pass;
        d.usedLineBuckets.push_back(index);
    }
    LineBucket& b = d.lineBuckets[static_cast<size_t>(index)];
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    size_t n = vertices.size();
    bool identity = matrix == Matrix4x4(1.0f);
    glm::mat3 linear(matrix);
    auto base = static_cast<std::uint32_t>(b.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        LineVertex v{};
        Vector3 p = identity ? vertices[i] : Vector3(matrix * Vector4(vertices[i], 1.0f));
        Vector3 t = i < normals.size() ? normals[i] : Vector3(0.0f);
        if (!identity) {
            // The length of this vector is a width and must survive the transform; only its
            // direction turns. With a scale of 5, (0, 0, 0.1) becomes (0, 0, 0.5) and is brought
            // back to (0, 0, 0.1). A vector that the matrix flattens to nothing becomes 0 instead
            // of a division by 0.
            float width = glm::length(t);
            Vector3 dir = linear * t;
            float dl = glm::length(dir);
            t = dl > 0.0f ? dir / dl * width : Vector3(0.0f);
        }
        std::memcpy(v.position, &p[0], sizeof v.position);
        std::memcpy(v.normal, &t[0], sizeof v.normal);
        if (i < uv.size()) std::memcpy(v.uv, &uv[i][0], sizeof v.uv);
        Color c = i < colors.size() ? colors[i] : Color::white();
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
        b.vertices.push_back(v);
    }
    for (int index2 : mesh.GetTriangles(0)) b.indices.push_back(base + static_cast<std::uint32_t>(index2));
    b.centerSum += sortCenter;
    ++b.pieces;
}

// ---- Passes

void RenderPipeline::BeginPass(const CameraView& view) {
    Impl& d = *impl_;
    // A new number makes the lastPass of all batches, buckets and groups stale at once, so none
    // has to be visited.
    ++d.pass;
    d.view = &view;
    d.usedBatches.clear();
    d.transparent.clear();
    d.transparentData.clear();
    d.geometry.clear();
    d.usedLineBuckets.clear();
    d.usedMergeGroups.clear();
    // Forget batches nobody drew for a while, so meshes that are gone do not pile up.
    if (d.pass % 600 == 0) {
        std::vector<Batch> kept;
        for (auto& b : d.batches) {
            if (d.pass - b.lastPass < 600) {
                kept.push_back(std::move(b));
                continue;
            }
            if (b.buffer.valid()) glDeleteBuffers(1, &b.buffer.id);
            if (b.expandedArray.valid()) glDeleteVertexArrays(1, &b.expandedArray.id);
            if (b.expandedVertices.valid()) glDeleteBuffers(1, &b.expandedVertices.id);
            if (b.expandedIndices.valid()) glDeleteBuffers(1, &b.expandedIndices.id);
        }
        d.batches = std::move(kept);
        d.batchIndex.clear();
        // The places have shifted, so the map is made anew; hints kept in renderers are caught by
        // the key comparison in SubmitMeshInternal.
        for (size_t i = 0; i < d.batches.size(); ++i) d.batchIndex.emplace(d.batches[i].key, static_cast<int>(i));
        if (d.lineBuckets.size() > 64) d.lineBuckets.clear();
        std::erase_if(d.mergeGroups, [&](const std::unique_ptr<MergeGroup>& g) {
            bool stale = d.pass - g->lastPass >= 600;
            if (stale) {
                if (g->vertexArray.valid()) glDeleteVertexArrays(1, &g->vertexArray.id);
                if (g->vertexBuffer.valid()) glDeleteBuffers(1, &g->vertexBuffer.id);
                if (g->indexBuffer.valid()) glDeleteBuffers(1, &g->indexBuffer.id);
            }
            return stale;
        });
    }
}

// Works in two rounds. The first decides for each mesh renderer whether it is drawn now, through
// SubmitMeshInternal, or set aside as a candidate for merging; the second handles the candidates,
// when it is known how many of them use each mesh.
void RenderPipeline::CollectMeshRenderers(const CameraView& view) {
    Impl& d = *impl_;
    static const std::shared_ptr<Material> errorMaterial = std::make_shared<Material>(Shader::ErrorShader());
    const int mask = view.cullingMask;
    const bool shadowPass = view.shadowPass;
    for (MeshRenderer* r : meshRenderers_) {
        GameObject* object = r->gameObject();
        if (!(mask & (1 << (object->layer() & 31)))) continue;
        // Off hides an object from the shadow pass only, ShadowsOnly from the cameras only.
        if (shadowPass ? r->shadowCastingMode == ShadowCastingMode::Off
                       : r->shadowCastingMode == ShadowCastingMode::ShadowsOnly)
            continue;
        Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        Transform* transform = object->transform();
        const Matrix4x4& matrix = transform->localToWorldMatrix();
        std::uint64_t version = transform->version();
        // The bounding sphere is computed again only when the transform, the mesh or its version
        // has changed; for an object at rest three comparisons are enough.
        if (version != r->cachedTransformVersion_ || mesh != r->cachedMesh_ ||
            mesh->version() != r->cachedMeshVersion_) {
            r->stablePasses_ = 0;
            r->cachedTransformVersion_ = version;
            r->cachedMesh_ = mesh;
            r->cachedMeshVersion_ = mesh->version();
            r->sphereCenter_ = Vector3(matrix * Vector4(mesh->boundsCenter(), 1.0f));
            // The longest axis of the matrix, so the sphere still encloses an unevenly scaled
            // mesh: scale (1, 3, 1) and radius 0.5 give 1.5.
            float scale = std::max({glm::length(Vector3(matrix[0])), glm::length(Vector3(matrix[1])),
                                    glm::length(Vector3(matrix[2]))});
            r->sphereRadius_ = mesh->boundingRadius() * scale;
        } else if (r->stablePasses_ < kMergeStablePasses) {
            ++r->stablePasses_;
        }
        // Small meshes of their own that stay put are merged (decided once all users are counted).
        if (r->stablePasses_ >= kMergeStablePasses && mesh->vertexCount() <= kMergeVertexLimit &&
            mesh->levelsOfDetail().empty()) {
            // The counter lives in the mesh and is reset by the first candidate that meets it in a
            // pass, so no loop over all meshes is needed.
            if (mesh->passStamp_ != d.pass) {
                mesh->passStamp_ = d.pass;
                mesh->passUsers_ = 0;
            }
            ++mesh->passUsers_;
            // Not culled here: if members came and went with the view, the groups would have to be
            // rebuilt whenever the camera turned.
            d.mergeCandidates.push_back({r, mesh, &matrix});
            continue;
        }
        if (!SphereVisible(view, r->sphereCenter_, r->sphereRadius_)) continue;
        const Mesh* drawn = mesh;
        if (!mesh->levelsOfDetail().empty()) {
            // The next line gets the radius in pixels, sphere radius times pixelScale over
            // distance: 0.5 at distance 50 with a pixelScale of 935 gives about 9. In an
            // orthographic view the distance plays no part; the lower limit serves centres beside
            // or behind the eye.
            float distance = view.orthographic ? 1.0f
                                               : std::max(glm::dot(r->sphereCenter_ - view.position, view.forward), 1e-3f);
            drawn = &mesh->ForPixelRadius(r->sphereRadius_ * view.pixelScale / distance);
        }
        const auto& materials = r->materials_;
        if (r->batchHints_.size() < std::max<size_t>(materials.size(), 1)) {
            r->batchHints_.resize(std::max<size_t>(materials.size(), 1), -1);
        }
        if (materials.empty()) {
            SubmitMeshInternal(*drawn, 0, *errorMaterial, matrix, r->receiveShadows, &r->batchHints_[0]);
            continue;
        }
        int subMeshes = drawn->subMeshCount();
        for (size_t i = 0; i < materials.size(); ++i) {
            const Material* material = materials[i].get();
            if (!material) continue;
            // Surplus materials draw the last sub-mesh again: three materials on two sub-meshes
            // draw 0, 1, 1.
            int subMesh = std::min(static_cast<int>(i), subMeshes - 1);
            SubmitMeshInternal(*drawn, subMesh, *material, matrix, r->receiveShadows, &r->batchHints_[i]);
        }
    }
    for (const MergeCandidate& c : d.mergeCandidates) {
        MeshRenderer* r = c.renderer;
        const auto& materials = r->materials_;
        if (r->batchHints_.size() < std::max<size_t>(materials.size(), 1))
            r->batchHints_.resize(std::max<size_t>(materials.size(), 1), -1);
        if (materials.empty()) {
            if (SphereVisible(view, r->sphereCenter_, r->sphereRadius_))
                SubmitMeshInternal(*c.mesh, 0, *errorMaterial, *c.matrix, r->receiveShadows, &r->batchHints_[0]);
            continue;
        }
        int subMeshes = c.mesh->subMeshCount();
        // The count covers the renderers set aside in this pass. A mesh with a single one can be
        // merged; a mesh with several goes to a common instanced batch instead.
        bool alone = c.mesh->passUsers_ == 1;
        for (size_t i = 0; i < materials.size(); ++i) {
            const Material* material = materials[i].get();
            if (!material) continue;
            int subMesh = std::min(static_cast<int>(i), subMeshes - 1);
            if (!alone || material->renderQueue() >= 2500 || !material->shader()->state().mergeable) {
                // Shared meshes are submitted even when out of view, so while they rest, their
                // part of the batch does not change with the camera and PrepareBatch can leave the
                // buffer alone.
                if (!alone || SphereVisible(view, r->sphereCenter_, r->sphereRadius_))
                    SubmitMeshInternal(*c.mesh, subMesh, *material, *c.matrix, r->receiveShadows, &r->batchHints_[i]);
                continue;
            }
            if (shadowPass && !material->shader()->state().castsShadows) continue;
            MergeKey key;
            // The layer is in the key so that cameras with different masks take or leave whole
            // groups instead of changing their members.
            key.layer = r->gameObject()->layer();
            // Slots 0 to 511 are chunk 0, and slot 1300 is chunk 2.
            key.chunk = PipelineAccess::slot(r) / kMergeChunk;
            // Without these, casters of different materials merge, as only their depth is drawn.
            if (!shadowPass) {
                key.shader = material->shader();
                key.state = material->UniformStateId();
                key.receiveShadows = r->receiveShadows;
                ShaderProgram* program = key.shader->program();
                int floats = program ? program->instanceFloats() : 0;
                const float* data = floats ? material->InstanceData() : nullptr;
                for (int k = 0; k < floats; ++k) {
                    std::uint32_t bits;
                    std::memcpy(&bits, data + k, sizeof bits);
                    key.instanceHash = Mix(key.instanceHash, bits);
                }
            }
            d.AddToMerge(key, *material, *c.mesh, subMesh, *c.matrix, shadowPass);
        }
    }
    d.mergeCandidates.clear();
}

void RenderPipeline::CollectOthers(const CameraView& view) {
    const int mask = view.cullingMask;
    for (Renderer* r : others_) {
        if (!(mask & (1 << (r->gameObject()->layer() & 31)))) continue;
        if (view.shadowPass && r->shadowCastingMode == ShadowCastingMode::Off) continue;
        // The renderer answers by submitting its geometry back to this pipeline, as ParticleSystem
        // does with SubmitGeometry; BeginPass must have set the view by then.
        r->Submit(*this, view);
    }
}

// Lists all collected work as DrawRefs, sorts these, uploads the instance data and then draws in
// sorted order. Merged groups and lines are the exception: they fill their buffers when their turn
// to be drawn comes.
void RenderPipeline::ExecutePass(const CameraView& view) {
    auto start = std::chrono::steady_clock::now();
    Impl& d = *impl_;
    d.EnsureGpu();
    d.view = &view;
    d.order.clear();
    for (int i : d.usedBatches) {
        const Batch& b = d.batches[static_cast<size_t>(i)];
        float depth = 0.0f;
        // One object has a place and can be sorted by it; the instances of a larger batch are
        // spread out, so its depth stays 0. The centre of the bounds is taken through the matrix
        // by hand, as the instance holds it as 16 floats, column after column.
        if (b.count == 1 && b.queue < 2500) {
            const float* m = b.data.data();
            const Vector3 c = b.key.mesh->boundsCenter();
            Vector3 center(m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12], m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13],
                           m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14]);
            depth = glm::dot(center - view.position, view.forward);
        }
        d.order.push_back({b.queue, depth, DrawKind::Batch, i, b.key.shader ? b.key.shader->id() : 0, b.key.state,
                           WritesOwnDepth(b.key.shader)});
    }
    for (size_t i = 0; i < d.transparent.size(); ++i) {
        const auto& t = d.transparent[i];
        d.order.push_back({t.queue, t.depth, DrawKind::Transparent, static_cast<int>(i), t.key.shader->id(), t.key.state});
    }
    for (size_t i = 0; i < d.geometry.size(); ++i) {
        const auto& g = d.geometry[i];
        d.order.push_back({g.queue, g.depth, DrawKind::Geometry, static_cast<int>(i), g.material->shader()->id(),
                           g.material->UniformStateId(), WritesOwnDepth(g.material->shader())});
    }
    for (int i : d.usedMergeGroups) {
        const MergeGroup& g = *d.mergeGroups[static_cast<size_t>(i)];
        // Merged groups hold opaque meshes only and are spread over the scene, so they take the
        // geometry queue and depth 0.
        d.order.push_back({kQueueGeometry, 0.0f, DrawKind::Merged, i, g.key.shader ? g.key.shader->id() : 0, g.key.state});
    }
    for (int i : d.usedLineBuckets) {
        const LineBucket& b = d.lineBuckets[static_cast<size_t>(i)];
        Vector3 center = b.centerSum / static_cast<float>(std::max(b.pieces, 1));
        d.order.push_back({b.queue, glm::dot(center - view.position, view.forward), DrawKind::Lines, i, b.shader->id(),
                           b.state});
    }
    // By queue first. From 2500 on, far comes before near, so depths 3, 9, 5 are drawn as 9, 5, 3
    // and blend over what lies behind. Below that, draws with the same shader and state stand
    // together and then go near to far. Equal entries keep the order in which they were listed.
    std::stable_sort(d.order.begin(), d.order.end(), [](const DrawRef& a, const DrawRef& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue < 2500) {
            // Shaders that write their own depth first: their fragments are shaded whatever the depth
            // buffer holds, while the others, drawn after them nearest first, skip hidden ones.
            if (a.ownDepth != b.ownDepth) return a.ownDepth;
            if (a.shaderId != b.shaderId) return a.shaderId < b.shaderId;
            if (a.state != b.state) return a.state < b.state;
            return a.depth < b.depth;
        }
        return a.depth > b.depth;
    });

    // Each batch in its own buffer; transparent instances gathered in draw order in the shared one.
    for (int i : d.usedBatches) d.PrepareBatch(d.batches[static_cast<size_t>(i)], view);
    // Transparent instances are laid out in sorted order, so that a run of neighbours with one key
    // is a continuous piece of the buffer and needs one draw call.
    d.staging.clear();
    d.transparentOffsets.assign(d.transparent.size(), 0);
    for (const DrawRef& ref : d.order) {
        if (ref.kind != DrawKind::Transparent) continue;
        const auto& t = d.transparent[static_cast<size_t>(ref.index)];
        d.transparentOffsets[static_cast<size_t>(ref.index)] = static_cast<std::uint32_t>(d.staging.size());
        d.staging.insert(d.staging.end(), d.transparentData.begin() + t.offset,
                         d.transparentData.begin() + t.offset + t.stride);
    }
    stats_.packingMilliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!d.staging.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, d.instanceBuffer.id);
        size_t bytes = d.staging.size() * sizeof(float);
        if (bytes > d.instanceBufferBytes) {
            d.instanceBufferBytes = std::max(bytes, d.instanceBufferBytes + d.instanceBufferBytes / 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.instanceBufferBytes), nullptr, GL_DYNAMIC_DRAW);
        }
        d.UploadInstances(d.staging.data(), d.staging.size(), 0);
    }

    d.SetFrontFace(view.clockwise);
    d.BindShadowMap();
    Shader* shadowShader = view.shadowPass ? Shader::FindIfExists("Hidden/ShadowCaster") : nullptr;

    auto drawInstanced = [&](const BatchKey& key, const Material& material, int stride, size_t floatOffset, int count,
                             GLuint buffer) {
        Shader* shader = view.shadowPass ? shadowShader : key.shader;
        if (!shader) return;
        // May put the error shader in place of the local shader, so the lines below use that
        // variable and not key.shader.
        const LinkedVariant* linked = d.UseProgram(shader, ShaderVariant::Mesh);
        if (!linked) return;
        Mesh& mesh = const_cast<Mesh&>(*key.mesh);
        int first = 0, indexCount = 0;
        if (!mesh.BindForDraw()) return;
        mesh.SubMeshRange(key.subMesh, first, indexCount);
        if (indexCount == 0) return;
        d.ApplyState(shader->state(), view.shadowPass);
        d.SetBuiltins(*linked, key.receiveShadows);
        if (!view.shadowPass) d.SetMaterial(*linked, *shader->program(), material);
        // After BindForDraw, because the pointers are stored in the bound vertex array, and again
        // for every draw, because other batches of the same mesh point to their own buffers.
        d.SetInstanceLayout(shader->program(), stride, floatOffset * sizeof(float), true, nullptr, buffer);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(std::uint32_t)), count);
        ++stats_.drawCalls;
        stats_.instances += count;
        stats_.triangles += count * (indexCount / 3);
        if (count > 1) ++stats_.batches;
        if (view.shadowPass) stats_.shadowCasters += count;
    };

    auto drawExpanded = [&](const Batch& b) {
        Shader* shader = view.shadowPass ? shadowShader : b.key.shader;
        if (!shader) return;
        const LinkedVariant* linked = d.UseProgram(shader, ShaderVariant::Mesh);
        if (!linked || b.expandedIndexCount == 0) return;
        // Another program than the batch's (the error shader) reads another layout.
        if (!view.shadowPass && shader != b.key.shader) {
            drawInstanced(b.key, *b.material, b.stride, 0, b.count, b.buffer.id);
            return;
        }
        glBindVertexArray(b.expandedArray.id);
        d.ApplyState(shader->state(), view.shadowPass);
        d.SetBuiltins(*linked, b.key.receiveShadows);
        if (!view.shadowPass) d.SetMaterial(*linked, *shader->program(), *b.material);
        glDrawElements(GL_TRIANGLES, b.expandedIndexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.instances += b.count;
        stats_.triangles += b.expandedIndexCount / 3;
        if (b.count > 1) ++stats_.batches;
        if (view.shadowPass) stats_.shadowCasters += b.count;
    };

    auto constantBlock = [&](const Matrix4x4& matrix, const Material& material, Shader* shader) {
        // Reused by every call, so the returned pointer is good only until the next one;
        // SetInstanceLayout reads it at once.
        static thread_local std::vector<float> block;
        ShaderProgram* program = shader->program();
        int floats = program ? program->instanceFloats() : 0;
        block.assign(static_cast<size_t>(kMatrixFloats + floats), 0.0f);
        std::memcpy(block.data(), &matrix[0][0], sizeof(float) * kMatrixFloats);
        // The material's values are laid out for its own shader. When the error shader has taken
        // its place, that shader's properties stay 0.
        if (floats && material.shader() == shader)
            std::memcpy(block.data() + kMatrixFloats, material.InstanceData(), sizeof(float) * static_cast<size_t>(floats));
        return block.data();
    };

    for (size_t n = 0; n < d.order.size(); ++n) {
        const DrawRef& ref = d.order[n];
        switch (ref.kind) {
            case DrawKind::Batch: {
                const Batch& b = d.batches[static_cast<size_t>(ref.index)];
                if (b.expanded) drawExpanded(b);
                else drawInstanced(b.key, *b.material, b.stride, 0, b.count, b.buffer.id);
                break;
            }
            case DrawKind::Transparent: {
                const auto& t = d.transparent[static_cast<size_t>(ref.index)];
                int count = 1;
                // Neighbours in the sorted order with the same key draw in the same call.
                while (n + 1 < d.order.size() && d.order[n + 1].kind == DrawKind::Transparent &&
                       d.transparent[static_cast<size_t>(d.order[n + 1].index)].key == t.key) {
                    ++count;
                    ++n;
                }
                // Sorted keys A, A, B, A give three calls: equal ones are joined only when nothing
                // lies between them, which keeps the blending order. n has already moved past the
                // joined ones.
                drawInstanced(t.key, *t.material, t.stride, d.transparentOffsets[static_cast<size_t>(ref.index)], count,
                              d.instanceBuffer.id);
                break;
            }
            case DrawKind::Geometry: {
                const auto& g = d.geometry[static_cast<size_t>(ref.index)];
                Shader* shader = g.material->shader();
                const LinkedVariant* linked = d.UseProgram(shader, g.variant);
                if (!linked || !g.mesh->BindForDraw()) break;
                int first = 0, indexCount = 0;
                g.mesh->SubMeshRange(0, first, indexCount);
                if (indexCount == 0) break;
                d.ApplyState(shader->state(), false);
                d.SetCull(CullMode::Off);  // sprites face the camera whatever their winding
                d.SetBuiltins(*linked, g.receiveShadows);
                d.SetMaterial(*linked, *shader->program(), *g.material);
                d.SetInstanceLayout(shader->program(), 0, 0, false, constantBlock(g.matrix, *g.material, shader));
                glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(std::uint32_t)));
                ++stats_.drawCalls;
                ++stats_.instances;
                stats_.triangles += indexCount / 3;
                break;
            }
            case DrawKind::Merged: {
                MergeGroup& g = *d.mergeGroups[static_cast<size_t>(ref.index)];
                Shader* shader = view.shadowPass ? shadowShader : g.key.shader;
                if (!shader) break;
                const LinkedVariant* linked = d.UseProgram(shader, ShaderVariant::Mesh);
                if (!linked) break;
                d.BuildMerged(g);
                if (g.indexCount == 0) break;
                glBindVertexArray(g.vertexArray.id);
                d.ApplyState(shader->state(), view.shadowPass);
                d.SetBuiltins(*linked, g.key.receiveShadows);
                if (!view.shadowPass) d.SetMaterial(*linked, *shader->program(), *g.material);
                // The vertices are already in world space, so the model matrix is the identity;
                // the properties of the first member's material hold for all.
                d.SetInstanceLayout(shader->program(), 0, 0, false,
                                    constantBlock(Matrix4x4(1.0f), *g.material, shader));
                glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
                ++stats_.drawCalls;
                stats_.instances += g.pieces;
                stats_.triangles += g.indexCount / 3;
                if (view.shadowPass) stats_.shadowCasters += g.pieces;
                break;
            }
            case DrawKind::Lines: {
                const LineBucket& b = d.lineBuckets[static_cast<size_t>(ref.index)];
                if (b.indices.empty()) break;
                Shader* shader = b.shader;
                const LinkedVariant* linked = d.UseProgram(shader, ShaderVariant::Line);
                if (!linked) break;
                d.UploadDynamic(b.vertices.data(), b.vertices.size(), b.indices.data(), b.indices.size());
                d.ApplyState(shader->state(), false);
                d.SetCull(CullMode::Off);  // ribbons turn to the camera; either side may face it
                d.SetBuiltins(*linked, b.receiveShadows);
                d.SetMaterial(*linked, *shader->program(), *b.material);
                d.SetInstanceLayout(shader->program(), 0, 0, false, constantBlock(Matrix4x4(1.0f), *b.material, shader));
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT, nullptr);
                ++stats_.drawCalls;
                stats_.instances += b.pieces;
                stats_.triangles += static_cast<int>(b.indices.size() / 3);
                break;
            }
        }
    }
    glBindVertexArray(0);
}

// Puts the program in use and returns its linked variant. When the shader's own program is missing
// or gives none, the caller's shader variable is changed to the error shader, and callers must go
// on with that one. Null means that not even this works, and the draw is left out.
const LinkedVariant* RenderPipeline::Impl::UseProgram(Shader*& shader, ShaderVariant variant) {
    ShaderProgram* program = shader->program();
    const LinkedVariant* linked = program ? program->Use(variant) : nullptr;
    if (!linked && shader != Shader::ErrorShader()) {
        shader = Shader::ErrorShader();
        program = shader->program();
        linked = program ? program->Use(variant) : nullptr;
    }
    return linked;
}

void RenderPipeline::Impl::UploadDynamic(const LineVertex* vertices, size_t vertexCount, const std::uint32_t* indices,
                                         size_t indexCount) {
    glBindVertexArray(dynamicArray.id);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices.id);
    size_t vertexBytes = vertexCount * sizeof(LineVertex);
    if (vertexBytes > dynamicVertexBytes) dynamicVertexBytes = std::max(vertexBytes, dynamicVertexBytes * 2);
    // A fresh store for every upload, so that GL need not wait for earlier draws that still read
    // the old one. The size at least doubles when it is exceeded and does not shrink.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicVertexBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices.id);
    size_t indexBytes = indexCount * sizeof(std::uint32_t);
    if (indexBytes > dynamicIndexBytes) dynamicIndexBytes = std::max(indexBytes, dynamicIndexBytes * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicIndexBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices);
}

// ---- Lighting and shadows

void RenderPipeline::PrepareLighting() {
    Impl& d = *impl_;
    Light* main = Light::mainLight();
    d.time = Time::time();
    // Without a main light the colour is 0 and shadows are off; the direction still has length 1.
    if (!main) {
        d.lightColor = Vector3(0.0f);
        d.lightDir = Vector3(0.0f, -1.0f, 0.0f);
        d.shadowMode = 0;
        d.shadowsReady = false;
        return;
    }
    d.lightDir = main->transform()->forward();
    d.lightColor = Vector3(main->color.r, main->color.g, main->color.b) * main->intensity;
    d.shadowMode = main->shadows == LightShadows::None ? 0 : main->shadows == LightShadows::Hard ? 1 : 2;
    d.shadowStrength = std::clamp(main->shadowStrength, 0.0f, 1.0f);
    if (d.shadowMode == 0) {
        d.shadowsReady = false;
        return;
    }
    // All cameras of a frame share one map. RenderFrame raises frameStamp_ once, and RenderCamera
    // raises it itself when called outside a frame, so such a call looks at the casters anew.
    if (shadowStamp_ != frameStamp_) {
        shadowStamp_ = frameStamp_;
        RenderShadowMap(*main);
    }
}

// Fits an orthographic view around the casters, collects them as a pass of its own and draws their
// depth, unless the signature says that the map already shows the same. It uses the shared draw
// lists and changes the viewport, so it must run before the camera's own pass is set up.
void RenderPipeline::RenderShadowMap(const Light& light) {
    Impl& d = *impl_;
    d.EnsureGpu();
    d.shadowsReady = false;
    // Fit the light's box around every caster.
    Vector3 forward = light.transform()->forward();
    Vector3 up = light.transform()->up();
    Vector3 right = light.transform()->right();
    Vector3 low(INFINITY), high(-INFINITY);
    bool any = false;
    for (MeshRenderer* r : meshRenderers_) {
        if (r->shadowCastingMode == ShadowCastingMode::Off) continue;
        Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        bool casts = false;
        for (const auto& m : r->materials_)
            if (m && m->shader()->state().castsShadows && m->renderQueue() < 2500) casts = true;
        if (!casts) continue;
        const Matrix4x4& matrix = r->transform()->localToWorldMatrix();
        Vector3 c(matrix * Vector4(mesh->boundsCenter(), 1.0f));
        float scale = std::max({glm::length(Vector3(matrix[0])), glm::length(Vector3(matrix[1])),
                                glm::length(Vector3(matrix[2]))});
        float radius = mesh->boundingRadius() * scale;
        // Coordinates along the light's own axes, so that the box is aligned with the map and its
        // z is the depth seen by the light.
        Vector3 p(glm::dot(c, right), glm::dot(c, up), glm::dot(c, forward));
        low = glm::min(low, p - Vector3(radius));
        high = glm::max(high, p + Vector3(radius));
        any = true;
    }
    if (!any || !std::isfinite(low.x) || !std::isfinite(high.x)) return;
    // The eye stands one unit before the nearest caster and depthRange reaches one unit past the
    // farthest: casters from 3 to 13 put it at 2 with a range of 12, up to 14. The 0.01 keeps the
    // width from becoming 0, by which glm::ortho would divide.
    Vector3 center = right * (0.5f * (low.x + high.x)) + up * (0.5f * (low.y + high.y)) + forward * (low.z - 1.0f);
    float halfX = 0.5f * (high.x - low.x) + 0.01f, halfY = 0.5f * (high.y - low.y) + 0.01f;
    float depthRange = high.z - low.z + 2.0f;

    CameraView view;
    view.shadowPass = true;
    view.position = center;
    view.forward = forward;
    view.view = ViewMatrix(center, right, up, forward);
    view.projection = glm::ortho(-halfX, halfX, -halfY, halfY, 0.0f, depthRange);
    view.viewProjection = view.projection * view.view;
    view.planes = FrustumPlanes(view.viewProjection);
    // right, up and -forward as rows make a mirroring matrix in a left-handed world: the plain
    // axes give a determinant of -1. Mirroring swaps the winding on screen, and this tells GL
    // which one is the front.
    view.clockwise = glm::determinant(glm::mat3(view.view)) < 0.0f;
    view.orthographic = true;
    view.viewportWidth = view.viewportHeight = view.targetWidth = view.targetHeight = kShadowMapSize;
    // Pixels per world unit: a halfY of 10 makes projection[1][1] 0.1 and the scale 102.4.
    // CollectMeshRenderers picks the level of detail by it.
    view.pixelScale = 0.5f * kShadowMapSize * view.projection[1][1];

    // Noted before the texture is created, since a new one holds nothing yet and must be drawn
    // whatever the signature says.
    const bool mapKept = d.shadowTexture.valid();
    if (!mapKept) {
        std::uint32_t generation = GpuContext::generation();
        d.shadowTexture = d.shadowFramebuffer = {0, generation};
        glGenTextures(1, &d.shadowTexture.id);
        glBindTexture(GL_TEXTURE_2D, d.shadowTexture.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &d.shadowFramebuffer.id);
        glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFramebuffer.id);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, d.shadowTexture.id, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFramebuffer.id);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // The scissor of an earlier view would also cut the clear.
    glDisable(GL_SCISSOR_TEST);
    d.ResetGlState();
    // The map texture must not be bound for sampling while it is drawn into.
    bool wasReady = d.shadowsReady;
    d.shadowsReady = false;
    BeginPass(view);
    CollectMeshRenderers(view);
    CollectOthers(view);
    // The same casters seen from the same light make the same map: keep the one there (its
    // counts still go into the frame's statistics).
    const std::uint64_t signature = d.PassSignature(view);
    if (mapKept && signature == d.shadowSignature) {
        stats_.drawCalls += d.shadowStats.drawCalls;
        stats_.instances += d.shadowStats.instances;
        stats_.triangles += d.shadowStats.triangles;
        stats_.batches += d.shadowStats.batches;
        stats_.shadowCasters += d.shadowStats.shadowCasters;
    } else {
        // Remembers the counts so far; the differences after the pass are what a kept map adds in
        // later frames.
        const RenderStats before = stats_;
        d.SetDepth(true, true);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths a little away from the light, so that a lit surface is less
        // prone to shadow itself through rounding.
        glPolygonOffset(1.5f, 2.0f);
        ExecutePass(view);
        glDisable(GL_POLYGON_OFFSET_FILL);
        d.shadowStats.drawCalls = stats_.drawCalls - before.drawCalls;
        d.shadowStats.instances = stats_.instances - before.instances;
        d.shadowStats.triangles = stats_.triangles - before.triangles;
        d.shadowStats.batches = stats_.batches - before.batches;
        d.shadowStats.shadowCasters = stats_.shadowCasters - before.shadowCasters;
        d.shadowSignature = signature;
    }
    d.shadowsReady = wasReady;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Takes clip coordinates from -1..1 to the 0..1 of the texture: x = -1 becomes 0 and x = 1
    // becomes 1. The last four numbers are the column that adds 0.5.
    const Matrix4x4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    d.shadowMatrix = bias * view.viewProjection;
    d.shadowsReady = true;
}

// ---- Cameras

namespace {

CameraView MakeView(const Vector3& position, const Vector3& right, const Vector3& up, const Vector3& forward,
                    const Matrix4x4& projection) {
    CameraView view;
    view.position = position;
    view.forward = forward;
    view.view = ViewMatrix(position, right, up, forward);
    view.projection = projection;
    view.viewProjection = projection * view.view;
    view.planes = FrustumPlanes(view.viewProjection);
    view.clockwise = glm::determinant(glm::mat3(view.view)) < 0.0f;
    // glm's perspective matrices have 0 in this place, orthographic ones 1.
    view.orthographic = projection[3][3] == 1.0f;
    return view;
}

// Needs the projection that MakeView stored, for pixelScale. Viewport sizes below 1 become 1. At
// height 1080 and a vertical field of view of 60 degrees, projection[1][1] is 1.732 and pixelScale
// 935: the pixels that one unit covers at distance 1.
void SetViewport(CameraView& view, int x, int y, int width, int height, int targetWidth, int targetHeight) {
    view.viewportX = x;
    view.viewportY = y;
    view.viewportWidth = std::max(1, width);
    view.viewportHeight = std::max(1, height);
    view.targetWidth = targetWidth;
    view.targetHeight = targetHeight;
    view.pixelScale = 0.5f * static_cast<float>(view.viewportHeight) * view.projection[1][1];
}

}  // namespace

void RenderPipeline::DrawSkybox(Camera& camera, const CameraView& view) {
    std::shared_ptr<Material> material;
    // An enabled Skybox component on the camera wins if it has a material; otherwise the common
    // one serves.
    if (auto* box = camera.GetComponent<Skybox>(); box && box->isActiveAndEnabled()) material = box->material;
    if (!material) material = RenderSettings::skybox;
    if (!material) return;
    Impl& d = *impl_;
    Shader* shader = material->shader();
    const LinkedVariant* linked = d.UseProgram(shader, ShaderVariant::Mesh);
    auto cube = PrimitiveMesh(PrimitiveType::Cube);
    if (!linked || !cube->BindForDraw()) return;
    d.EnsureGpu();
    d.SetBlend(BlendMode::Opaque);
    // Neither tested nor written, so what is drawn afterwards covers the sky. Culling is off
    // because the cube is seen from inside.
    d.SetDepth(false, false);
    d.SetCull(CullMode::Off);
    d.view = &view;
    d.SetBuiltins(*linked, false);
    d.SetMaterial(*linked, *shader->program(), *material);
    const Matrix4x4 identity(1.0f);
    std::vector<float> block(static_cast<size_t>(kMatrixFloats + (shader->program() ? shader->program()->instanceFloats() : 0)), 0.0f);
    std::memcpy(block.data(), &identity[0][0], sizeof(float) * kMatrixFloats);
    d.SetInstanceLayout(shader->program(), 0, 0, false, block.data());
    int first = 0, count = 0;
    cube->SubMeshRange(0, first, count);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<size_t>(first) * 4));
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

// Draws one view into the bound target: clear, sky, then the collected objects. The cached GL
// state is forgotten at both ends, since other code may change it between views.
void RenderPipeline::RenderView(Camera& camera, const CameraView& view, bool clearTarget) {
    Impl& d = *impl_;
    d.EnsureGpu();
    d.ResetGlState();
    glViewport(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    // glClear ignores the viewport and obeys the scissor, so without it a camera on part of the
    // screen would wipe the rest.
    glScissor(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    glEnable(GL_SCISSOR_TEST);
    if (clearTarget) {
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const Color& c = camera.backgroundColor;
        switch (camera.clearFlags) {
            // The sky mode clears the colour as well, for there may be no sky material to draw.
            case CameraClearFlags::Skybox:
            case CameraClearFlags::SolidColor:
                glClearColor(c.r, c.g, c.b, c.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
            case CameraClearFlags::Nothing: break;
        }
    }
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSkybox(camera, view);
    ++stats_.cameras;
    auto start = std::chrono::steady_clock::now();
    BeginPass(view);
    CollectMeshRenderers(view);
    CollectOthers(view);
    stats_.packingMilliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ExecutePass(view);
    glDisable(GL_SCISSOR_TEST);
    d.ResetGlState();
}

void RenderPipeline::RenderCamera(Camera& camera) {
    if (!GpuContext::alive()) return;
    if (!inFrame_) ++frameStamp_;
    // Before the target is bound, as drawing the shadow map binds another framebuffer.
    PrepareLighting();
    RenderTexture* target = camera.targetTexture.get();
    if (target) {
        if (!target->BindAsTarget(0)) return;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    int targetWidth = camera.targetWidth(), targetHeight = camera.targetHeight();
    Rect pixels = camera.pixelRect();
    Transform* t = camera.transform();
    Vector3 position = t->position(), right = t->right(), up = t->up(), forward = t->forward();
    bool stereo = !target && camera.allowStereo && VRSettings::enabled();
    if (!stereo) {
        CameraView view = MakeView(position, right, up, forward, camera.projectionMatrix());
        view.cullingMask = camera.cullingMask;
        SetViewport(view, static_cast<int>(pixels.x), static_cast<int>(pixels.y), static_cast<int>(pixels.width),
                    static_cast<int>(pixels.height), targetWidth, targetHeight);
        RenderView(camera, view, true);
    } else {
        float halfWidth = pixels.width * 0.5f;
        Matrix4x4 projection = camera.ProjectionMatrixForAspect(halfWidth / std::max(pixels.height, 1.0f));
        // The left eye takes the left half. With a separation of 0.06 the eyes stand 0.03 to
        // either side; both look straight ahead with the same projection, made for the half width.
        for (int eye = 0; eye < 2; ++eye) {
            float side = eye == 0 ? -0.5f : 0.5f;
            CameraView view = MakeView(position + right * (side * camera.stereoSeparation), right, up, forward, projection);
            view.cullingMask = camera.cullingMask;
            // An object that one eye sees is at most this far outside the planes of the other, so
            // it is submitted for both.
            view.cullMargin = camera.stereoSeparation;
            SetViewport(view, static_cast<int>(pixels.x + (eye == 0 ? 0.0f : halfWidth)), static_cast<int>(pixels.y),
                        static_cast<int>(halfWidth), static_cast<int>(pixels.height), targetWidth, targetHeight);
            // Each eye clears, but the scissor limits the clear to its own half.
            RenderView(camera, view, true);
        }
    }
    if (target) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool RenderPipeline::RenderCameraToCubeFace(Camera& camera, RenderTexture& cube, int face) {
    if (!GpuContext::alive() || !cube.isCubemap()) return false;
    if (!inFrame_) ++frameStamp_;
    PrepareLighting();
    if (!cube.BindAsTarget(face)) return false;
    // Axes of the GL cube faces: screen right, screen up and the face direction.
    static const Vector3 axes[6][3] = {
        {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},  {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},   {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    };
    // Faces come in the order +x, -x, +y, -y, +z, -z; here a number outside 0..5 is taken to the
    // nearest.
    const Vector3* a = axes[std::clamp(face, 0, 5)];
    // 90 degrees at aspect 1 lets the six faces meet without gap or overlap. Only the position and
    // the clip planes shape this view; the camera's rotation is not used.
    Matrix4x4 projection = glm::perspective(glm::radians(90.0f), 1.0f, camera.nearClipPlane, camera.farClipPlane);
    // These axes do not mirror: each set has a determinant of 1, so MakeView finds
    // counter-clockwise fronts here.
    CameraView view = MakeView(camera.transform()->position(), a[0], a[1], a[2], projection);
    view.cullingMask = camera.cullingMask;
    SetViewport(view, 0, 0, cube.width(), cube.height(), cube.width(), cube.height());
    RenderView(camera, view, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void RenderPipeline::RenderFrame() {
    // lastFrame_ gets the finished counts. What is drawn after this frame, such as the overlay, is
    // added to the new counts until the next call moves them over.
    lastFrame_ = stats_;
    stats_ = {};
    if (!GpuContext::alive()) return;
    ++frameStamp_;
    inFrame_ = true;
    // A copy, because the place of a camera in cameras_ is its registry slot, and sorting the list
    // itself would break removal.
    std::vector<Camera*> order = cameras_;
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
        // Cameras that fill a texture go first, so that cameras drawing to the window can show it
        // in the same frame; within both groups the lower depth comes first.
        bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        if (at != bt) return at;
        return a->depth < b->depth;
    });
    for (Camera* camera : order) RenderCamera(*camera);
    inFrame_ = false;
}

// Draws two-dimensional triangles over what is there, in the order given and without depth. It
// takes no part in the passes, but shares the dynamic buffers, the GL state cache and the view
// pointer with them, so it must not be called in the middle of one.
void RenderPipeline::DrawOverlay(const OverlayVertex* vertices, int vertexCount, const std::uint32_t* indices,
                                 int indexCount, Texture* texture, const Rect* scissor) {
    if (!GpuContext::alive() || vertexCount <= 0 || indexCount <= 0) return;
    Impl& d = *impl_;
    d.EnsureGpu();
    static std::shared_ptr<Material> material = std::make_shared<Material>(Shader::Find("UI/Default"));
    Shader* shader = material->shader();
    const LinkedVariant* linked = d.UseProgram(shader, ShaderVariant::Screen);
    if (!linked) return;
    int width = 1, height = 1;
    if (RenderTexture* active = RenderTexture::active()) {
        width = active->width();
        height = active->height();
    } else if (Window* window = Window::Current()) {
        width = window->width();
        height = window->height();
    }
    CameraView view;
    view.viewportWidth = view.targetWidth = width;
    view.viewportHeight = view.targetHeight = height;
    d.view = &view;
    d.ResetGlState();
    glViewport(0, 0, width, height);
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(scissor->x), static_cast<GLint>(scissor->y),
                  std::max(0, static_cast<GLsizei>(scissor->width)), std::max(0, static_cast<GLsizei>(scissor->height)));
    }
    d.SetBlend(BlendMode::Alpha);
    d.SetDepth(false, false);
    d.SetCull(CullMode::Off);
    // The texture is bound to unit 0 by hand after SetMaterial, which binds the defaults and could
    // otherwise overwrite it.
    material->SetTexture("_MainTex", nullptr);
    d.SetBuiltins(*linked, false);
    d.SetMaterial(*linked, *shader->program(), *material);
    (texture ? texture : Texture2D::whiteTexture().get())->Bind(0);
    d.overlayVertices.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        LineVertex& v = d.overlayVertices[static_cast<size_t>(i)];
        v = LineVertex{};
        v.position[0] = vertices[i].position.x;
        v.position[1] = vertices[i].position.y;
        v.uv[0] = vertices[i].uv.x;
        v.uv[1] = vertices[i].uv.y;
        v.color[0] = vertices[i].color.r;
        v.color[1] = vertices[i].color.g;
        v.color[2] = vertices[i].color.b;
        v.color[3] = vertices[i].color.a;
    }
    // One index past the vertices would make GL read outside the buffer, so all are checked before
    // anything is uploaded, and a single bad one drops the whole draw. The scissor is switched off
    // on this way out as well.
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] >= static_cast<std::uint32_t>(vertexCount)) {
            Log::Error("Graphics::DrawScreenGeometry: index " + std::to_string(indices[i]) + " out of range");
            glDisable(GL_SCISSOR_TEST);
            return;
        }
    d.UploadDynamic(d.overlayVertices.data(), d.overlayVertices.size(), indices, static_cast<size_t>(indexCount));
    const Matrix4x4 identity(1.0f);
    d.SetInstanceLayout(shader->program(), 0, 0, false, &identity[0][0]);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += indexCount / 3;
    glBindVertexArray(0);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    d.ResetGlState();
}

}  // namespace engine
