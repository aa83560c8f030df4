/*
 * Describes a tube as a list of rings and turns it into something drawable once. The Set methods
 * fill vertices and either record or clear segment_; LateUpdate then waits for ReadyToBuild and
 * calls BuildMesh. If segment_ still describes the rings, BuildFromTemplate poses the object and
 * uses the shared quad with the tube shader; otherwise BuildOwnMesh makes real geometry from the
 * rings. Profile, material and crossSegments must be set before that build, as later changes are
 * not picked up while oneloop is true.
 */
#include "representations/bonds/Tuberenderer2.hpp"
#include "representations/RendererAccess.hpp"

#include <cmath>
#include <map>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"

namespace Molecule::View {

using engine::Color;
using engine::Vector3;

namespace {

// One ring of the capped profile: offset along the bond in cap lengths (alpha) and in bond
// lengths (beta), radius in tube radii (gamma), and whether it takes the second colour.
struct CappedRing {
    float alpha, beta, gamma;
    bool second;
};

// The cap rings lie on a half sphere, as alpha and gamma satisfy alpha² + gamma² = 1 (0.866² +
// 0.5² is about 1). The rings at 0.49 and 0.51 carry different colours, which confines the blend
// to the middle 2% of the bond. With radius 0.1, the second ring sits 0.0866 before the first
// point and has radius 0.05.
constexpr CappedRing kCappedRings[10] = {
    {-1.0f, 0.0f, 0.0f, false},   {-0.866f, 0.0f, 0.5f, false}, {-0.5f, 0.0f, 0.866f, false},
    {0.0f, 0.0f, 1.0f, false},    {0.0f, 0.49f, 1.0f, false},   {0.0f, 0.51f, 1.0f, true},
    {0.0f, 1.0f, 1.0f, true},     {0.5f, 1.0f, 0.866f, true},   {0.866f, 1.0f, 0.5f, true},
    {1.0f, 1.0f, 0.0f, true},
};

// Six indices per quad between consecutive rings; the first ring's slots stay zero.
std::vector<int> RingTriangles(int n, int rings) {
    // The zero slots form triangles with three equal corners, which draw nothing. With 16 points
    // and 10 rings there are 960 indices, the first 96 of them zero.
    std::vector<int> triangles(static_cast<size_t>(n) * rings * 6, 0);
    for (int p = 1; p < rings; ++p)
        for (int c = 0; c < n; ++c) {
            // Wraps the last point of a ring back to its first, closing the tube without a
            // duplicate seam vertex: for n = 16, c = 15 joins to 0.
            int next = (c + 1) % n;
            int last = (p - 1) * n + c, lastNext = (p - 1) * n + next;
            int these = p * n + c, theseNext = p * n + next;
            size_t at = static_cast<size_t>(p * n + c) * 6;
            triangles[at + 0] = last;
            triangles[at + 1] = lastNext;
            triangles[at + 2] = these;
            triangles[at + 3] = these;
            triangles[at + 4] = lastNext;
            triangles[at + 5] = theseNext;
        }
    return triangles;
}

// A shared mesh with the largest tube dimensions its bounds have had to cover so far.
struct TemplateEntry {
    std::shared_ptr<engine::Mesh> mesh;
    float radius = 0.0f;  // largest tube radius drawn from it
    float length = 0.0f;  // longest tube
};

std::map<int, TemplateEntry>& Templates() {
    static std::map<int, TemplateEntry> templates;
    return templates;
}

// Culling uses the mesh bounds: they must hold every tube drawn from the shared mesh.
void CoverTube(TemplateEntry& entry, float radius, float length) {
    // The extents only grow, so a smaller tube leaves the bounds alone and tubes drawn earlier
    // stay covered.
    if (radius <= entry.radius && length <= entry.length) return;
    entry.radius = std::max(entry.radius, radius);
    entry.length = std::max(entry.length, length);
    engine::Bounds bounds;
    bounds.min = Vector3(-entry.radius);
    // The tube runs along +z from the origin and each cap adds one radius: radius 0.1 and length
    // 1.5 span z from -0.1 to 1.6.
    bounds.max = Vector3(entry.radius, entry.radius, entry.length + entry.radius);
    entry.mesh->SetBounds(bounds);
}

}  // namespace

void Tuberenderer2::Reset() {
    vertices = std::vector<TubeVertex>{TubeVertex({0.0f, 0.0f, 0.0f}, 1.0f, Color::white()),
                                       TubeVertex({1.0f, 0.0f, 0.0f}, 1.0f, Color::white())};
    // No recorded segment matches this profile, so it is built as an own mesh.
    segment_.reset();
}

// Scales the ring table to one bond: u is one cap length along the bond, d the whole bond.
// BuildFromTemplate calls this again to check that vertices is unchanged, so the result must
// depend on the arguments alone.
std::vector<Tuberenderer2::TubeVertex> Tuberenderer2::CappedProfile(const Vector3& p0, const Vector3& p1,
                                                                    float radius, const Color& colIni,
                                                                    const Color& colFin) {
    Vector3 d = p1 - p0;
    Vector3 u = engine::Normalize(d) * radius;
    std::vector<TubeVertex> rings;
    rings.reserve(10);
    for (const CappedRing& ring : kCappedRings) {
        // The end rings use p0 and p1 themselves, which avoids rounding from p0 + d.
        Vector3 base = ring.beta == 0.0f ? p0 : (ring.beta == 1.0f ? p1 : p0 + ring.beta * d);
        rings.emplace_back(base + ring.alpha * u, ring.gamma * radius, ring.second ? colFin : colIni);
    }
    return rings;
}

void Tuberenderer2::SetPoints(const std::vector<Vector3>& points, float radius, const Color& colIni,
                              const Color& colFin) {
    if (points.size() < 2) return;
    vertices = CappedProfile(points[0], points[1], radius, colIni, colFin);
    // Recorded together with vertices, since the shared-quad path needs both to agree. With fewer
    // than two points neither is touched and the earlier profile stays.
    segment_ = Segment{points[0], points[1], radius, colIni, colFin};
}

void Tuberenderer2::SetPointsTEMP(const std::vector<Vector3>& points, float radius, const Color& colIni,
                                  const Color& colFin) {
    if (points.size() < 2) return;
    Vector3 p0 = points[0], d = points[1] - points[0];
    vertices = std::vector<TubeVertex>{TubeVertex(p0, radius, colIni), TubeVertex(p0 + 0.49f * d, radius, colIni),
                                       TubeVertex(p0 + 0.51f * d, radius, colFin),
                                       TubeVertex(points[1], radius, colFin)};
    // Clearing the segment sends these uncapped rings to BuildOwnMesh, because the shared quad
    // stands for a capped tube.
    segment_.reset();
}

void Tuberenderer2::SetTube(const std::vector<Vector3>& points, float radius, const Color& colIni,
                            const Color& colFin) {
    if (points.size() < 2) return;
    // Only the distance between the points is kept; the object's rotation decides where the tube
    // points. Points (1, 0, 0) and (1, 3, 4) give an end of (0, 0, 5) and a position of (1, 0, 0).
    Vector3 end(0.0f, 0.0f, engine::Distance(points[0], points[1]));
    vertices = CappedProfile(Vector3(0.0f), end, radius, colIni, colFin);
    segment_ = Segment{Vector3(0.0f), end, radius, colIni, colFin};
    transform()->SetPosition(points[0]);
}

std::vector<Vector3> Tuberenderer2::CrossPoints(int n) {
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int c = 0; c < n; ++c) {
        // The end angle is not repeated: for n = 16 the points are 22.5 degrees apart and c = 4
        // gives (0, 1, 0), up to rounding. For n of 0 or below the loop does not run, so nothing
        // is divided by zero.
        double theta = c * 2.0 * 3.14159265358979323846 / n;
        points.emplace_back(static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta)), 0.0f);
    }
    return points;
}

// Places a copy of the cross-section at each ring, turned to face the next ring and scaled by the
// ring's radius. Point c of ring p gets index p * n + c, the layout RingTriangles relies on.
Tuberenderer2::RingMesh Tuberenderer2::BuildRingMesh(const std::vector<TubeVertex>& rings,
                                                     const std::vector<Vector3>& crossPoints) {
    RingMesh mesh;
    int n = static_cast<int>(crossPoints.size());
    int count = static_cast<int>(rings.size());
    size_t total = static_cast<size_t>(n) * count;
    mesh.positions.resize(total, Vector3(0.0f));
    mesh.uv.resize(total, engine::Vector2(0.0f));
    mesh.colors.resize(total);
    engine::Quaternion rotation = engine::QuaternionIdentity();
    for (int p = 0; p < count; ++p) {
        // The last ring keeps the turn of the one before it.
        if (p < count - 1) rotation = engine::FromToRotation(engine::kForward, rings[p + 1].point - rings[p].point);
        for (int c = 0; c < n; ++c) {
            size_t i = static_cast<size_t>(p * n + c);
            mesh.positions[i] = rings[p].point + engine::Rotate(rotation, crossPoints[c]) * rings[p].radius;
            // Neither coordinate reaches 1: with 16 points and 10 rings the largest values are
            // 15/16 and 0.9.
            mesh.uv[i] = {static_cast<float>(c) / n, static_cast<float>(p) / count};
            mesh.colors[i] = rings[p].color;
        }
    }
    mesh.triangles = RingTriangles(n, count);
    return mesh;
}

std::shared_ptr<engine::Mesh> Tuberenderer2::ImpostorQuad() {
    TemplateEntry& entry = Templates()[0];
    if (entry.mesh) return entry.mesh;
    // The shader places the four corners on the screen around the tube.
    auto mesh = engine::Mesh::Create();
    mesh->name = "Bond tube";
    mesh->SetVertices({{-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    mesh->SetNormals(std::vector<Vector3>(4, engine::kForward));
    mesh->SetUV({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
    mesh->SetTriangles({0, 1, 2, 2, 1, 3});
    // The entry needs its mesh before CoverTube, which writes the bounds through it. The bounds
    // are set by hand because the quad's corners say nothing about the size of the tubes drawn on
    // it.
    entry.mesh = mesh;
    CoverTube(entry, 0.1f, 1.0f);
    return mesh;
}

engine::Shader* Tuberenderer2::TubeShader() {
    // Not one of the names scenes ask for, so it is made here rather than found by name; its vertex
    // stage makes the quad's corners from "_Tube" and the object's pose.
    static const std::unique_ptr<engine::Shader> shader = MakeQuadImpostorShader("bondtube.glsl", "Hidden/Bond Tube");
    // The static keeps the result of the first call, even a null one; BuildFromTemplate then
    // declines and the tubes get their own meshes.
    return shader.get();
}

// Both build paths write to the filter and BuildMesh hands the material to the renderer, so the
// two are added if absent.
void Tuberenderer2::Awake() {
    if (!GetComponent<engine::MeshFilter>()) gameObject()->AddComponent<engine::MeshFilter>();
    if (!GetComponent<engine::MeshRenderer>()) gameObject()->AddComponent<engine::MeshRenderer>();
}

void Tuberenderer2::Start() {
    if (material)
        if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(material);
}

void Tuberenderer2::LateUpdate() {
    if (oneloop || !vertices || vertices->size() < 2) return;
    if (!ReadyToBuild()) return;
    BuildMesh();
}

// Passes when the tube's ends have moved far enough on the screen or when enough time has gone by,
// and stores the new screen positions only then. Without a main camera both points stay zero,
// leaving the time test to decide once the stored positions are zero too.
bool Tuberenderer2::ReadyToBuild() {
    Vector3 first(0.0f), last(0.0f);
    if (engine::Camera* camera = engine::Camera::main()) {
        first = camera->WorldToScreenPoint(transform()->TransformPoint(vertices->front().point));
        last = camera->WorldToScreenPoint(transform()->TransformPoint(vertices->back().point));
        // Depth is dropped so that the distances below are in pixels alone.
        first.z = 0.0f;
        last.z = 0.0f;
    }
    // The movements of both ends are added: 4 and 3 pixels make 7, which exceeds the default 6.
    bool moved = engine::Distance(first, lastCameraPosition1) + engine::Distance(last, lastCameraPosition2) >
                 static_cast<float>(movePixelsForRebuild);
    bool late = engine::Time::realtimeSinceStartup() - lastRebuildTime > maxRebuildTime;
    if (!moved && !late) return false;
    lastCameraPosition1 = first;
    lastCameraPosition2 = last;
    return true;
}

void Tuberenderer2::BuildMesh() {
    // lastCrossSegments starts at 0, so the default of 16 segments is computed on the first build.
    if (crossSegments != lastCrossSegments) {
        crossPoints = CrossPoints(crossSegments);
        lastCrossSegments = crossSegments;
    }
    if (!BuildFromTemplate()) BuildOwnMesh();
    // Repeats the assignment made in Start so that a material set after Start still reaches the
    // renderer.
    if (auto* renderer = GetComponent<engine::MeshRenderer>())
        if (material) renderer->SetMaterial(material);
    oneloop = true;
}

// Tries the shared quad. Each check that can return false comes before the first change to pose,
// mesh or material, so BuildOwnMesh can take over from an untouched object.
bool Tuberenderer2::BuildFromTemplate() {
    if (!segment_ || !material || crossPoints.size() < 3) return false;
    const Segment& s = *segment_;
    // vertices is public and may have been edited since the segment was recorded; the exact
    // comparison detects that, as equal inputs reproduce equal rings.
    if (*vertices != CappedProfile(s.p0, s.p1, s.radius, s.colIni, s.colFin)) return false;
    engine::Shader* shader = TubeShader();
    auto* filter = GetComponent<engine::MeshFilter>();
    engine::Transform* t = transform();
    const Vector3& scale = t->localScale();
    // The ring mesh is placed by this object's pose, which takes an exact turn only under a
    // uniform scale.
    if (!shader || !filter || scale.x != scale.y || scale.y != scale.z) return false;

    Vector3 d = s.p1 - s.p0;
    float length = engine::Magnitude(d);
    // Measured on the same vector CappedProfile uses for its caps, so the shader's cap length
    // agrees with the rings.
    float cap = engine::Magnitude(engine::Normalize(d) * s.radius);
    engine::Quaternion turn = engine::FromToRotation(engine::kForward, d);
    // The rings were given in this object's frame: move the frame onto the first atom, +z
    // towards the second.
    t->SetLocalPositionAndRotation(t->localPosition() + engine::Rotate(t->localRotation(), scale * s.p0),
                                   t->localRotation() * turn);

    std::shared_ptr<engine::Mesh> mesh = ImpostorQuad();
    // Must run for each tube, or one larger than those before it could be culled while still in
    // view.
    CoverTube(Templates()[0], s.radius, length);
    filter->SetSharedMesh(mesh);
    material->SetShader(shader);
    material->SetColor("_Color", s.colIni);
    material->SetColor("_Color2", s.colFin);
    material->SetVector("_Tube", engine::Vector4(s.radius, length, cap, 0.0f));
    return true;
}

void Tuberenderer2::BuildOwnMesh() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) return;
    RingMesh rings = BuildRingMesh(*vertices, crossPoints);
    engine::Mesh* mesh = filter->mesh();
    mesh->Clear();
    mesh->SetVertices(std::move(rings.positions));
    mesh->SetTriangles(std::move(rings.triangles));
    mesh->SetColors(std::move(rings.colors));
    // Normals are derived from the triangles, so vertices and indices have to be in place first.
    mesh->RecalculateNormals();
    mesh->SetUV(std::move(rings.uv));
    mesh->Optimize();
}

}  // namespace Molecule::View
