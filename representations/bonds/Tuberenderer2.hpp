// Turns a short list of rings into a tube mesh, once, late in a frame: the capped two-colour
// tube of a bond. Tubes made by SetPoints are ray-cast by the bond-tube shader on one shared
// quad (one instanced draw for every bond); any other ring list gets its own mesh.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Material;
class Mesh;
class Shader;
}  // namespace engine

namespace Molecule::View {

class Tuberenderer2 : public engine::Component {
public:
    // One ring of the tube.
    struct TubeVertex {
        engine::Vector3 point{0.0f};
        float radius = 1.0f;
        engine::Color color = engine::Color::white();

        TubeVertex() = default;
        TubeVertex(const engine::Vector3& pt, float r, const engine::Color& c) : point(pt), radius(r), color(c) {}
        friend bool operator==(const TubeVertex&, const TubeVertex&) = default;
    };

    // The arrays of a ring mesh: n points per ring, six indices per quad, the first ring's
    // indices left zero.
    struct RingMesh {
        std::vector<engine::Vector3> positions;
        std::vector<engine::Vector2> uv;
        std::vector<engine::Color> colors;
        std::vector<int> triangles;
    };

    // The rings in order along the tube; absent until a profile is set.
    std::optional<std::vector<TubeVertex>> vertices;
    std::shared_ptr<engine::Material> material;
    int crossSegments = 16;
    std::vector<engine::Vector3> crossPoints;
    int lastCrossSegments = 0;
    float flatAtDistance = -1.0f;
    engine::Vector3 lastCameraPosition1{0.0f};
    engine::Vector3 lastCameraPosition2{0.0f};
    int movePixelsForRebuild = 6;
    float maxRebuildTime = 0.1f;
    float lastRebuildTime = 0.0f;
    // Set once the mesh is built; the component does no more work after that.
    bool oneloop = false;

    // The default profile: two white rings of radius 1 at (0, 0, 0) and (1, 0, 0).
    void Reset();
    // The ten-ring capped profile between the first two points (fewer points: nothing).
    void SetPoints(const std::vector<engine::Vector3>& points, float radius, const engine::Color& colIni,
                   const engine::Color& colFin);
    // Four rings without caps.
    void SetPointsTEMP(const std::vector<engine::Vector3>& points, float radius, const engine::Color& colIni,
                       const engine::Color& colFin);
    // The capped profile laid along the object's own forward axis; moves the object to the first point.
    void SetTube(const std::vector<engine::Vector3>& points, float radius, const engine::Color& colIni,
                 const engine::Color& colFin);

    static std::vector<TubeVertex> CappedProfile(const engine::Vector3& p0, const engine::Vector3& p1, float radius,
                                                 const engine::Color& colIni, const engine::Color& colFin);
    // The unit circle in the x-y plane sampled at n points.
    static std::vector<engine::Vector3> CrossPoints(int n);
    static RingMesh BuildRingMesh(const std::vector<TubeVertex>& rings, const std::vector<engine::Vector3>& crossPoints);
    // The quad every capped tube shares: the tube shader ray-casts the capsule on it.
    static std::shared_ptr<engine::Mesh> ImpostorQuad();
    // The program of the shared tubes; null when it cannot be read.
    static engine::Shader* TubeShader();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    struct Segment {
        engine::Vector3 p0{0.0f};
        engine::Vector3 p1{0.0f};
        float radius = 0.0f;
        engine::Color colIni, colFin;
    };

    bool ReadyToBuild();
    void BuildMesh();
    bool BuildFromTemplate();
    void BuildOwnMesh();

    // The segment the profile was made from by SetPoints or SetTube.
    std::optional<Segment> segment_;
};

}  // namespace Molecule::View
