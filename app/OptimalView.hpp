// The best point of view on a target point: the direction from the target in which the atoms
// around it leave the widest gap, found on the Voronoi diagram of their directions in the
// (polar angle, azimuth) plane.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Math.hpp"
#include "engine/system/Voronoi.hpp"

namespace OptimalView {

// The box of the neighbour directions: the unshifted points' minima and the shifted points'
// maxima. Only vertices strictly inside it count.
struct AngleBox {
    double thetaMin = 1000.0, thetaMax = 0.0, phiMin = 1000.0, phiMax = 0.0;
    bool Contains(const glm::dvec2& v) const {
        return v.x > thetaMin && v.x < thetaMax && v.y > phiMin && v.y < phiMax;
    }
};

inline constexpr std::size_t kCandidates = 7;

// The best vertex of a diagram: the inside vertex farthest from the data point of its edge.
struct BestVertex {
    bool found = false;
    glm::dvec2 angles{0.0};  // (theta, phi)
    double radius = 0.0;     // of the empty circle around it
    // The seven widest inside vertices by their radius, ascending (a later equal radius
    // replaces the vertex).
    std::vector<std::pair<double, glm::dvec2>> candidates;
};

struct BestView {
    int neighbours = 0;  // atoms strictly within the radius, the target's own position left out
    std::vector<glm::dvec2> points;  // four per neighbour
    AngleBox box;
    BestVertex vertex;
    // target + radius x the direction of the best vertex; the target itself when none is found,
    // so the position is always finite.
    engine::Vector3 cameraPosition{0.0f};
};

double Distance2f(const glm::dvec2& pointA, const glm::dvec2& pointB);
double Distance3f(const engine::Vector3& pointA, const engine::Vector3& pointB);

// The four data points of each atom within radius of target and their box.
void NeighbourDirections(std::span<const engine::Vector3> atoms, const engine::Vector3& target, float radius,
                         std::vector<glm::dvec2>& points, AngleBox& box, int& neighbours);
BestVertex SelectBestVertex(const engine::VoronoiGraph& graph, const AngleBox& box);
engine::Vector3 CameraPosition(const engine::Vector3& target, float radius, const glm::dvec2& angles);

// The whole search over the given atoms, with no shared state touched.
BestView FindBestView(std::span<const engine::Vector3> atoms, const engine::Vector3& target, float radius);

// The search over MoleculeModel::atomsLocationlist. When a best vertex exists it sets
// UIData::optim_view, maxCamera::optim_target and optim_cam_position, the start point and the
// start time, and returns true; otherwise (no neighbour, no vertex inside the box, a target or
// radius that is not finite) it logs why, leaves the camera as it is and returns false.
bool GetOptimalPosition(const float target[3], float radius);
bool GetOptimalPosition(const engine::Vector3& target, float radius);

}  // namespace OptimalView
