// Mesh data handling, normals, combining and the GPU upload.
#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/render/ShaderProgram.hpp"

namespace engine {

namespace {

// Keeps a mesh's vertex arrays and sub-mesh index lists on the CPU and mirrors them in one
// interleaved vertex buffer and one index buffer. The setters below replace an array and call
// Touch, which takes a new version and marks the GPU copy stale; nothing reaches OpenGL until
// BindForDraw, which has Upload pack and send the data. A large mesh left unedited over several
// binds is uploaded once more with equal vertices merged. Vertices go in before triangles, because
// SetTriangles checks indices against the current vertex count.
const std::vector<int> kNoTriangles;

struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};
// 12 + 12 + 8 + 4 bytes leave no padding, which the byte-wise hash and memcmp in WeldEqualVertices
// rely on.
static_assert(sizeof(PackedVertex) == 36);

// Maps 0..1 to 0..255 with rounding, so 0.5 gives 128. NaN and both infinities become 0; other
// values are clamped first.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
}

// Keeps one copy of vertices equal in every byte (meshes built face by face repeat most of
// theirs), so the driver fetches and shades each once; remap[i] is where vertex i went.
void WeldEqualVertices(std::vector<PackedVertex>& packed, std::vector<std::uint32_t>& remap) {
    constexpr std::uint32_t kEmpty = 0xffffffffu;
    const size_t n = packed.size();
    // A power of two lets the mask stand in for a modulo, and at least 2 * n slots keep the table
    // half empty, so every probe below ends. 300 vertices get 1024 slots.
    size_t capacity = 16;
    while (capacity < 2 * n) capacity <<= 1;
    std::vector<std::uint32_t> table(capacity, kEmpty);
    remap.resize(n);
    std::uint32_t unique = 0;
    for (size_t i = 0; i < n; ++i) {
        std::uint32_t words[sizeof(PackedVertex) / 4];
        std::memcpy(words, &packed[i], sizeof words);
        std::uint64_t h = 0x9e3779b97f4a7c15ull;
        for (std::uint32_t w : words) h = (h ^ w) * 0xff51afd7ed558ccdull;
        // The slot comes from the low bits, so the high bits are folded into them.
        h ^= h >> 29;
        for (size_t slot = h & (capacity - 1);; slot = (slot + 1) & (capacity - 1)) {
            const std::uint32_t at = table[slot];
            if (at == kEmpty) {
                table[slot] = unique;
                packed[unique] = packed[i];  // unique <= i: only vertices already read move
                remap[i] = unique++;
                break;
            }
            // A hash match alone is not enough: slots are shared by different vertices, so the
            // bytes decide. 0.0 and -0.0 therefore count as different.
            if (std::memcmp(&packed[at], &packed[i], sizeof(PackedVertex)) == 0) {
                remap[i] = at;
                break;
            }
        }
    }
    packed.resize(unique);
}

Vector3 SafeNormalize(const Vector3& v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negated comparison so that NaN also lands here, as do zero vectors and lengths
    // that overflow to infinity.
    if (!(length > 1e-20f) || !std::isfinite(length)) return Vector3(0.0f);
    return v / length;
}

}  // namespace

namespace {
std::uint64_t lastMeshVersion = 0;
}

// Every change to data that is drawn has to end here: without it BindForDraw would keep using the
// old buffers. Resetting the draw count also puts off welding for meshes edited often.
void Mesh::Touch() {
    version_ = ++lastMeshVersion;
    gpuDirty_ = true;
    unchangedDraws_ = 0;
}

Mesh::Mesh() : subMeshes_(1) { Touch(); }

// The GPU handles keep their defaults, so the two meshes never delete each other's buffers, and
// the copy gets a version of its own.
Mesh::Mesh(const Mesh& other)
    : name(other.name), vertices_(other.vertices_), normals_(other.normals_), tangents_(other.tangents_),
      uv_(other.uv_), colors_(other.colors_), subMeshes_(other.subMeshes_), boneWeights_(other.boneWeights_),
      bindposes_(other.bindposes_), bounds_(other.bounds_), levels_(other.levels_) {
    Touch();
}

// This mesh keeps its own GPU objects; Touch makes the next bind refill them. Self-assignment
// returns early and leaves the version alone.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    tangents_ = other.tangents_;
    uv_ = other.uv_;
    colors_ = other.colors_;
    subMeshes_ = other.subMeshes_;
    boneWeights_ = other.boneWeights_;
    bindposes_ = other.bindposes_;
    bounds_ = other.bounds_;
    Touch();
    return *this;
}

Mesh::~Mesh() { DeleteGpu(); }

// Index lists and the other arrays are not adjusted. After a change of vertex count, arrays of
// another length are replaced by defaults in PackVertices until they are set again.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    tangents_ = std::move(tangents);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Touch();
}

std::vector<Color32> Mesh::colors32() const {
    std::vector<Color32> out;
    out.reserve(colors_.size());
    for (const auto& c : colors_) out.emplace_back(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    return out;
}

void Mesh::SetColors32(const std::vector<Color32>& colors) {
    colors_.clear();
    colors_.reserve(colors.size());
    for (const auto& c : colors) colors_.push_back(c.ToColor());
    Touch();
}

// At least one sub-mesh remains, even for zero or a negative count. Growing adds empty lists;
// shrinking drops the last ones with their triangles.
void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(std::max(count, 1)));
    Touch();
}

std::vector<int> Mesh::triangles() const {
    if (subMeshes_.size() == 1) return subMeshes_[0];
    std::vector<int> all;
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

// All checks run before the list is moved in, so a refused call changes neither the mesh nor its
// version.
bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh::SetTriangles: sub-mesh " + std::to_string(subMesh) + " out of range (count " +
                   std::to_string(subMeshCount()) + ") in mesh \"" + name + "\"");
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh::SetTriangles: " + std::to_string(triangles.size()) +
                   " indices is not a whole number of triangles in mesh \"" + name + "\"");
        return false;
    }
    int count = vertexCount();
    for (int index : triangles)
        if (index < 0 || index >= count) {
            Log::Error("Mesh::SetTriangles: index " + std::to_string(index) + " out of range (" +
                       std::to_string(count) + " vertices) in mesh \"" + name + "\"");
            return false;
        }
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    if (calculateBounds) RecalculateBounds();
    Touch();
    return true;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // The shared empty list gives the returned reference something lasting to refer to.
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNoTriangles;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

int Mesh::triangleCount() const {
    size_t total = 0;
    for (const auto& s : subMeshes_) total += s.size();
    return static_cast<int>(total / 3);
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    boneWeights_ = std::move(weights);
    Touch();
}

void Mesh::SetBindposes(std::vector<Matrix4x4> bindposes) {
    bindposes_ = std::move(bindposes);
    Touch();
}

// Sub-meshes add into the same sums, so shading stays smooth across their borders where they share
// vertices.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3(0.0f));
    for (const auto& tris : subMeshes_) {
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            auto a = static_cast<size_t>(tris[i]), b = static_cast<size_t>(tris[i + 1]),
                 c = static_cast<size_t>(tris[i + 2]);
            // Indices were checked when set, but the vertex array may have been shortened since.
            if (a >= sums.size() || b >= sums.size() || c >= sums.size()) continue;
            // Normalising first gives each triangle equal weight whatever its area. Corners
            // (0,0,0), (1,0,0), (0,1,0) give (0,0,1); a vertex shared with a face of normal
            // (0,1,0) ends up at about (0, 0.71, 0.71).
            Vector3 face = SafeNormalize(glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]));
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (auto& n : sums) n = SafeNormalize(n);
    normals_ = std::move(sums);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 low(INFINITY), high(-INFINITY);
    bool any = false;
    for (const auto& v : vertices_) {
        // One NaN or infinite coordinate would spoil the whole box, so such vertices are left out;
        // if none remain, the bounds fall back to the default.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) continue;
        low = glm::min(low, v);
        high = glm::max(high, v);
        any = true;
    }
    if (!any) {
        bounds_ = Bounds();
        return;
    }
    bounds_ = Bounds{low, high};
}

// Half the box diagonal: extents of (3, 4, 0) give 5. It encloses the box, so it can be larger
// than the tightest sphere around the vertices.
float Mesh::boundingRadius() const { return glm::length(boundsExtents()); }

void Mesh::Clear(bool keepVertexLayout) {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    colors_.clear();
    boneWeights_.clear();
    size_t count = keepVertexLayout ? subMeshes_.size() : 1;
    subMeshes_.assign(count, {});
    bounds_ = Bounds();
    Touch();
}

// Results are built in local arrays and moved in at the end, so this mesh may itself be one of the
// sources.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes, bool useMatrices) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::vector<int>> subMeshes;
    bool anyNormals = false, anyUV = false, anyColors = false, anyTangents = false;
    for (const auto& instance : instances) {
        if (!instance.mesh) continue;
        const Mesh& m = *instance.mesh;
        size_t n = m.vertices_.size();
        // An attribute is written if at least one source has it in full. Sources lacking it then
        // get filler values, which keeps the array as long as the vertex array.
        anyNormals |= m.normals_.size() == n && n > 0;
        anyUV |= m.uv_.size() == n && n > 0;
        anyColors |= m.colors_.size() == n && n > 0;
        anyTangents |= m.tangents_.size() == n && n > 0;
    }
    for (const auto& instance : instances) {
        if (!instance.mesh) continue;
        const Mesh& m = *instance.mesh;
        size_t n = m.vertices_.size();
        // Indices of this source shift by the vertices already added: after a mesh of 4 vertices,
        // index 2 becomes 6.
        auto base = static_cast<int>(vertices.size());
        Matrix4x4 matrix = useMatrices ? instance.transform : Matrix4x4(1.0f);
        glm::mat3 linear(matrix);
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. A
        // matrix that flattens an axis has no inverse, hence the fallback to the plain matrix.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        if (!std::isfinite(normalMatrix[0][0])) normalMatrix = linear;
        for (size_t i = 0; i < n; ++i) {
            vertices.push_back(Vector3(matrix * Vector4(m.vertices_[i], 1.0f)));
            if (anyNormals)
                normals.push_back(m.normals_.size() == n ? SafeNormalize(normalMatrix * m.normals_[i]) : Vector3(0.0f));
            if (anyTangents) {
                Vector4 t = m.tangents_.size() == n ? m.tangents_[i] : Vector4(1, 0, 0, 1);
                // Tangents lie along the surface, so they take the plain matrix; w is carried over
                // unchanged.
                tangents.push_back(Vector4(SafeNormalize(linear * Vector3(t)), t.w));
            }
            if (anyUV) uv.push_back(m.uv_.size() == n ? m.uv_[i] : Vector2(0.0f));
            if (anyColors) colors.push_back(m.colors_.size() == n ? m.colors_[i] : Color::white());
        }
        // All vertices of the source were added, but only this sub-mesh's triangles are. An index
        // out of range yields an empty list.
        const std::vector<int>& source = m.GetTriangles(instance.subMeshIndex);
        if (mergeSubMeshes) {
            if (subMeshes.empty()) subMeshes.emplace_back();
        } else {
            subMeshes.emplace_back();
        }
        auto& target = subMeshes.back();
        for (int index : source) target.push_back(index + base);
    }
    if (subMeshes.empty()) subMeshes.emplace_back();
    vertices_ = std::move(vertices);
    normals_ = std::move(normals);
    tangents_ = std::move(tangents);
    uv_ = std::move(uv);
    colors_ = std::move(colors);
    subMeshes_ = std::move(subMeshes);
    // Weights and bind poses described the replaced vertices.
    boneWeights_.clear();
    bindposes_.clear();
    RecalculateBounds();
    Touch();
}

// Offsets come from the last Upload and count indices, not bytes, so call this after BindForDraw.
// Lists of 6 and 3 indices give (0, 6) and (6, 3); before any upload the result is (0, 0).
void Mesh::SubMeshRange(int subMesh, int& first, int& count) const {
    if (subMesh < 0 || subMesh >= static_cast<int>(subMeshFirst_.size()) || subMesh >= subMeshCount()) {
        first = count = 0;
        return;
    }
    first = subMeshFirst_[static_cast<size_t>(subMesh)];
    count = static_cast<int>(subMeshes_[static_cast<size_t>(subMesh)].size());
}

void Mesh::DeleteGpu() {
    if (vertexArray_.valid()) glDeleteVertexArrays(1, &vertexArray_.id);
    if (vertexBuffer_.valid()) glDeleteBuffers(1, &vertexBuffer_.id);
    if (indexBuffer_.valid()) glDeleteBuffers(1, &indexBuffer_.id);
    vertexArray_ = vertexBuffer_ = indexBuffer_ = {};
}

// The caller provides room for every vertex at a stride of at least 36 bytes; bytes between
// vertices are left untouched. Missing arrays become normal (0, 0, -1), uv (0, 0) and white.
void Mesh::PackVertices(void* out, size_t strideBytes) const {
    static_assert(kPackedVertexBytes == sizeof(PackedVertex));
    size_t n = vertices_.size();
    bool hasNormals = normals_.size() == n, hasUV = uv_.size() == n, hasColors = colors_.size() == n;
    auto* bytes = static_cast<std::uint8_t*>(out);
    for (size_t i = 0; i < n; ++i) {
        PackedVertex p{};
        std::memcpy(p.position, &vertices_[i][0], sizeof p.position);
        if (hasNormals) std::memcpy(p.normal, &normals_[i][0], sizeof p.normal);
        else p.normal[0] = p.normal[1] = 0.0f, p.normal[2] = -1.0f;
        if (hasUV) std::memcpy(p.uv, &uv_[i][0], sizeof p.uv);
        else p.uv[0] = p.uv[1] = 0.0f;
        if (hasColors) {
            p.color[0] = ToByte(colors_[i].r);
            p.color[1] = ToByte(colors_[i].g);
            p.color[2] = ToByte(colors_[i].b);
            p.color[3] = ToByte(colors_[i].a);
        } else {
            p.color[0] = p.color[1] = p.color[2] = p.color[3] = 255;
        }
        std::memcpy(bytes + i * strideBytes, &p, sizeof p);
    }
}

// Offsets are relative to the buffer bound to GL_ARRAY_BUFFER, so that buffer and the vertex array
// must be bound first. GL_TRUE turns colour bytes into 0..1 floats.
void Mesh::SetPackedVertexLayout(size_t strideBytes) {
    const auto stride = static_cast<GLsizei>(strideBytes);
    const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(kAttribUV);
    glVertexAttribPointer(kAttribUV, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(PackedVertex, color)));
}

void Mesh::Upload(bool weld) {
    size_t n = vertices_.size();
    std::vector<PackedVertex> packed(n);
    PackVertices(packed.data(), sizeof(PackedVertex));
    std::vector<std::uint32_t> indices;
    subMeshFirst_.clear();
    for (const auto& tris : subMeshes_) {
        subMeshFirst_.push_back(static_cast<int>(indices.size()));
        for (int index : tris) indices.push_back(static_cast<std::uint32_t>(index));
    }
    // (Indices out of range stay as they are, and so do the vertices.)
    if (weld && std::all_of(indices.begin(), indices.end(), [n](std::uint32_t index) { return index < n; })) {
        std::vector<std::uint32_t> remap;
        WeldEqualVertices(packed, remap);
        // Only the index values change, not their number or order, so the sub-mesh offsets stay
        // right.
        for (std::uint32_t& index : indices) index = remap[index];
    }
    // Records the attempt even if the index check ruled welding out, so BindForDraw does not retry
    // on every draw.
    gpuWelded_ = weld;
    gpuVertexCount_ = static_cast<int>(packed.size());
    // The vertex array comes first because it records the index buffer binding and the attribute
    // layout made below.
    glBindVertexArray(vertexArray_.id);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id);
    size_t vertexBytes = packed.size() * sizeof(PackedVertex);
    // An unchanged size refills the existing storage instead of allocating anew.
    if (vertexBytes == gpuVertexBytes_ && vertexBytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), packed.data());
    else
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), packed.data(), GL_STATIC_DRAW);
    gpuVertexBytes_ = vertexBytes;
    SetPackedVertexLayout(sizeof(PackedVertex));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id);
    size_t indexBytes = indices.size() * sizeof(std::uint32_t);
    if (indexBytes == gpuIndexBytes_ && indexBytes > 0)
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());
    else
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices.data(), GL_STATIC_DRAW);
    gpuIndexBytes_ = indexBytes;
    gpuDirty_ = false;
}

bool Mesh::BindForDraw() {
    if (!GpuContext::alive() || vertices_.empty()) return false;
    if (!vertexArray_.valid()) {
        uint32_t generation = GpuContext::generation();
        vertexArray_ = vertexBuffer_ = indexBuffer_ = {0, generation};
        glGenVertexArrays(1, &vertexArray_.id);
        glGenBuffers(1, &vertexBuffer_.id);
        glGenBuffers(1, &indexBuffer_.id);
        // New buffers have no storage yet, so the remembered sizes must not lead Upload to
        // glBufferSubData, and unedited data must be sent again too.
        gpuVertexBytes_ = gpuIndexBytes_ = 0;
        gpuDirty_ = true;
    }
    if (gpuDirty_) {
        // Upload leaves the vertex array bound. The upload after an edit skips welding; with 256
        // or more vertices, the eighth unchanged bind after it welds.
        Upload(false);
    } else if (!gpuWelded_ && vertices_.size() >= kWeldMinVertices && ++unchangedDraws_ >= kWeldAfterDraws) {
        // Meshes that stay as they are are worth the search for equal vertices; those edited
        // every frame are not.
        Upload(true);
    } else {
        glBindVertexArray(vertexArray_.id);
    }
    return true;
}

}  // namespace engine
