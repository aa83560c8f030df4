// Generation of the primitive meshes, wound clockwise seen from outside.
#include "engine/render/PrimitiveMeshes.hpp"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

namespace {

// Builds the six primitive meshes on the processor and keeps one of each. PrimitiveMesh looks in a
// static array and, on the first request for a type, runs its Make function. These add vertices
// and triangles to a Builder, whose Finish turns each triangle to agree with its normals and moves
// the lists into a new Mesh, so a Builder is spent afterwards. Because of that turn, the Make
// functions may list corners in either direction, but their normals must point outwards.
struct Builder {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int Add(const Vector3& p, const Vector3& n, const Vector2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int>(vertices.size()) - 1;
    }
    // A quad a-b-c-d around its edge; the winding is fixed afterwards.
    void Quad(int a, int b, int c, int d) {
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
    }
    // Front faces (cross(b - a, c - a)) point along each triangle's vertex normals.
    void OrientByNormals() {
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            auto a = static_cast<size_t>(triangles[i]), b = static_cast<size_t>(triangles[i + 1]),
                 c = static_cast<size_t>(triangles[i + 2]);
            Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            Vector3 n = normals[a] + normals[b] + normals[c];
            // Swapping two corners reverses the face normal; a triangle without area has a dot
            // product of 0 and stays as it is.
            if (glm::dot(face, n) < 0.0f) std::swap(triangles[i + 1], triangles[i + 2]);
        }
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        OrientByNormals();
        auto mesh = Mesh::Create();
        mesh->name = name;
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles), 0);
        return mesh;
    }
};

// Rows run from the pole at y = -0.5 up to the one at 0.5. The last column repeats the first
// position with u = 1 instead of 0, so the texture does not run backwards across the seam; the
// default 20 by 14 gives 21 * 15 = 315 vertices and 520 triangles.
std::shared_ptr<Mesh> MakeSphere(int longitudes = 20, int latitudes = 14) {
    Builder b;
    for (int lat = 0; lat <= latitudes; ++lat) {
        float v = static_cast<float>(lat) / latitudes;
        float theta = v * kPi;
        for (int lon = 0; lon <= longitudes; ++lon) {
            float u = static_cast<float>(lon) / longitudes;
            float phi = u * 2.0f * kPi;
            Vector3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
            b.Add(n * 0.5f, n, {u, v});
        }
    }
    int row = longitudes + 1;
    for (int lat = 0; lat < latitudes; ++lat)
        for (int lon = 0; lon < longitudes; ++lon) {
            int a = lat * row + lon, c = (lat + 1) * row + lon;
            // At a pole the vertices of the row coincide, so one triangle per column suffices; a
            // quad would add one without area.
            if (lat == 0) b.triangles.insert(b.triangles.end(), {a, c, c + 1});
            else if (lat == latitudes - 1) b.triangles.insert(b.triangles.end(), {a, c, a + 1});
            else b.Quad(a, a + 1, c + 1, c);
        }
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& n : axes) {
        // u must not be parallel to n, or the cross product would vanish: x serves for the top and
        // bottom, y for the rest. For n = (1, 0, 0), w is (0, 0, 1) and the first corner is (0.5,
        // -0.5, -0.5). Each face has its own four vertices, since the normals differ at the edges.
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 w = glm::cross(n, u);
        int first = static_cast<int>(b.vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners)
            b.Add(n * 0.5f + u * (0.5f * c[0]) + w * (0.5f * c[1]), n, {c[0] * 0.5f + 0.5f, c[1] * 0.5f + 0.5f});
        b.Quad(first, first + 1, first + 2, first + 3);
    }
    return b.Finish("Cube");
}

// Side wall and flat caps (cylinder) or hemispherical caps (capsule), along y.
std::shared_ptr<Mesh> MakeRound(bool capsule) {
    const int segments = 20, capRings = 6;
    const float radius = 0.5f, halfHeight = capsule ? 0.5f : 1.0f;
    Builder b;
    auto ring = [&](float y, float r, float ny, float v) {
        // ring returns the index of its first vertex, and connect relies on the segments + 1
        // vertices that start there.
        int first = static_cast<int>(b.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments;
            float phi = u * 2.0f * kPi;
            Vector3 dir(std::cos(phi), 0.0f, std::sin(phi));
            Vector3 n = capsule ? Normalize(dir * r + Vector3(0, ny, 0)) : dir;
            b.Add(dir * r + Vector3(0, y, 0), n, {u, v});
        }
        return first;
    };
    auto connect = [&](int lower, int upper) {
        for (int s = 0; s < segments; ++s) b.Quad(lower + s, lower + s + 1, upper + s + 1, upper + s);
    };
    if (capsule) {
        std::vector<int> rings;
        for (int i = 0; i <= capRings; ++i) {
            // The angle goes from -90 degrees to 0 here and from 0 to 90 in the next loop: i = 3
            // gives -45 degrees, y = -0.854 and a ring radius of 0.354. The last ring here and the
            // first one there are the ends of the straight wall, with v from 0.25 to 0.75.
            float a = -0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / capRings;
            rings.push_back(ring(-halfHeight + radius * std::sin(a), radius * std::cos(a), radius * std::sin(a),
                                 0.25f * static_cast<float>(i) / capRings));
        }
        for (int i = 0; i <= capRings; ++i) {
            float a = 0.5f * kPi * static_cast<float>(i) / capRings;
            rings.push_back(ring(halfHeight + radius * std::sin(a), radius * std::cos(a), radius * std::sin(a),
                                 0.75f + 0.25f * static_cast<float>(i) / capRings));
        }
        for (size_t i = 0; i + 1 < rings.size(); ++i) connect(rings[i], rings[i + 1]);
    } else {
        // C++ leaves open which ring call runs first; each returns its own start, so the wall
        // comes out the same.
        connect(ring(-halfHeight, radius, 0.0f, 0.0f), ring(halfHeight, radius, 0.0f, 1.0f));
        for (int side = -1; side <= 1; side += 2) {
            Vector3 n(0.0f, static_cast<float>(side), 0.0f);
            int center = b.Add(Vector3(0.0f, halfHeight * side, 0.0f), n, {0.5f, 0.5f});
            int first = static_cast<int>(b.vertices.size());
            for (int s = 0; s <= segments; ++s) {
                float phi = 2.0f * kPi * static_cast<float>(s) / segments;
                b.Add(Vector3(std::cos(phi) * radius, halfHeight * side, std::sin(phi) * radius), n,
                      {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
            }
            for (int s = 0; s < segments; ++s) b.triangles.insert(b.triangles.end(), {center, first + s, first + s + 1});
        }
    }
    return b.Finish(capsule ? "Capsule" : "Cylinder");
}

std::shared_ptr<Mesh> MakePlane() {
    const int cells = 10;
    Builder b;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Add(Vector3(5.0f - static_cast<float>(x), 0.0f, 5.0f - static_cast<float>(z)), Vector3(0, 1, 0),
                  {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            int a = z * (cells + 1) + x;
            // x falls from 5 to -5 as the column index grows. The next row starts cells + 1
            // vertices later, so the first cell is 0, 1, 12, 11.
            b.Quad(a, a + 1, a + cells + 2, a + cells + 1);
        }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    Vector3 n(0, 0, -1);
    b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    // Listed this way the face looks along +z, against n; OrientByNormals turns the triangles into
    // 0, 2, 1 and 0, 3, 2.
    b.Quad(0, 1, 2, 3);
    return b.Finish("Quad");
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type) {
    static std::shared_ptr<Mesh> meshes[6];
    // The enumerator's value is the slot, so meshes needs a place for every PrimitiveType.
    auto& mesh = meshes[static_cast<int>(type)];
    if (!mesh) {
        switch (type) {
            case PrimitiveType::Sphere:
                // Each level is a mesh of its own and batches apart from the others; the coarsest
                // has 64 triangles instead of 520.
                mesh = MakeSphere();
                // Atoms seen from afar cover a few pixels; fewer triangles look the same there.
                mesh->SetLevelsOfDetail({{6.0f, MakeSphere(8, 5)}, {14.0f, MakeSphere(12, 8)}, {32.0f, MakeSphere(16, 11)}});
                break;
            case PrimitiveType::Capsule: mesh = MakeRound(true); break;
            case PrimitiveType::Cylinder: mesh = MakeRound(false); break;
            case PrimitiveType::Cube: mesh = MakeCube(); break;
            case PrimitiveType::Plane: mesh = MakePlane(); break;
            case PrimitiveType::Quad: mesh = MakeQuad(); break;
        }
    }
    return mesh;
}

const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Quad: return "Quad";
    }
    // Reached only by a value that is no enumerator.
    return "Primitive";
}

}  // namespace engine
