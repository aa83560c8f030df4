// Best view on a target: Voronoi vertices of the neighbour directions, the widest empty circle.
#include "app/OptimalView.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/MsgUiManager.hpp"
#include "app/maxCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

namespace OptimalView {

namespace {

// Finds the camera position around a target from which the surrounding atoms leave the widest
// angular gap. NeighbourDirections turns nearby atoms into points in the (theta, phi) plane with a
// box around them, ComputeVoronoi builds their diagram, SelectBestVertex picks the inside vertex
// with the largest empty circle, and CameraPosition turns its angles back into a point in space.
// FindBestView chains these steps on its arguments alone. GetOptimalPosition feeds it the loaded
// model's atoms and writes the shared camera state only once its checks have passed.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

std::string Text(double value) { return engine::FormatFloat(static_cast<float>(value)); }

// Logs the reason, and shows it on the message board too when LoadBox exists and carries one.
void Refuse(const std::string& why) {
    engine::Log::Warning("OptimalView: " + why);
    if (engine::GameObject* box = engine::GameObject::Find("LoadBox"))
        if (auto* board = box->GetComponent<MsgUiManager>()) board->errorMSG(why);
}

}  // namespace

double Distance2f(const glm::dvec2& pointA, const glm::dvec2& pointB) {
    const double dx = pointA.x - pointB.x;
    const double dy = pointA.y - pointB.y;
    return std::sqrt(dx * dx + dy * dy);
}

double Distance3f(const engine::Vector3& pointA, const engine::Vector3& pointB) {
    const double dx = pointA.x - pointB.x;
    const double dy = pointA.y - pointB.y;
    const double dz = pointA.z - pointB.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void NeighbourDirections(std::span<const engine::Vector3> atoms, const engine::Vector3& target, float radius,
                         std::vector<glm::dvec2>& points, AngleBox& box, int& neighbours) {
    points.clear();
    // A fresh box is inverted, with minima of 1000 above maxima of 0, so without neighbours it
    // contains nothing.
    box = AngleBox{};
    neighbours = 0;
    for (const engine::Vector3& p : atoms) {
        // Written as !(d < radius), the test below also skips an atom whose distance is NaN, and
        // one lying exactly at the radius.
        const double d = Distance3f(p, target);
        // An atom on the target has no direction.
        if (!(d < radius) || d == 0.0) continue;
        const engine::Vector3 v = p - target;
        const float theta = static_cast<float>(std::acos(static_cast<double>(v.z) / d));
        const float phi = static_cast<float>(std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)));
        // An atom straight along +x gives theta 1.5708 and phi 0, hence the points (1.5708, 0),
        // (3.1416, 3.1416), (3.1416, 0) and (1.5708, 3.1416), and a box from 1.5708 to 3.1416 by 0
        // to 3.1416.
        points.emplace_back(theta, phi);
        points.emplace_back(theta + kHalfPi, phi + kPi);
        points.emplace_back(theta + kHalfPi, phi);
        points.emplace_back(theta, phi + kPi);
        box.thetaMin = std::min(box.thetaMin, static_cast<double>(theta));
        box.thetaMax = std::max(box.thetaMax, static_cast<double>(theta + kHalfPi));
        box.phiMin = std::min(box.phiMin, static_cast<double>(phi));
        box.phiMax = std::max(box.phiMax, static_cast<double>(phi + kPi));
        ++neighbours;
    }
}

BestVertex SelectBestVertex(const engine::VoronoiGraph& graph, const AngleBox& box) {
    BestVertex best;
    // The widest few, ascending; kept by insertion, since sorting every vertex of a large
    // diagram would cost more than the rest of the choice.
    std::vector<std::pair<double, glm::dvec2>>& widest = best.candidates;
    // One more than is kept: an insertion briefly makes eight entries before the narrowest is
    // erased.
    widest.reserve(kCandidates + 1);
    const auto consider = [&](const glm::dvec2& vertex, const glm::dvec2& site) {
        // The comparisons are strict, so an edge end with an infinite or NaN coordinate is dropped
        // here and can't win.
        if (!box.Contains(vertex)) return;
        const double r = Distance2f(vertex, site);
        // Strictly greater, so the first of several equally wide vertices stays the best, and a
        // radius of 0 never counts as found.
        if (r > best.radius) {
            best.radius = r;
            best.angles = vertex;
            best.found = true;
        }
        // An equal radius must pass this test, since it may still replace the vertex of the
        // narrowest entry.
        if (widest.size() == kCandidates && r < widest.front().first) return;
        // Finds the first entry not narrower than r: with radii 0.2, 0.5 and 0.9, an r of 0.6 goes
        // in before 0.9 and the order holds.
        auto at = std::lower_bound(widest.begin(), widest.end(), r,
                                   [](const auto& entry, double value) { return entry.first < value; });
        if (at != widest.end() && at->first == r) {
            at->second = vertex;  // a later equal radius replaces the vertex
            return;
        }
        widest.insert(at, {r, vertex});
        if (widest.size() > kCandidates) widest.erase(widest.begin());
    };
    for (const engine::VoronoiEdge& edge : graph.edges) {
        // A Voronoi vertex is equally far from the sites of all cells meeting there, so the left
        // site alone gives the radius of its empty circle.
        consider(edge.vertexA, edge.leftData);
        consider(edge.vertexB, edge.leftData);
    }
    return best;
}

// The inverse of the acos and atan2 in NeighbourDirections: theta pi/2, phi 0 and radius 10 give
// target + (10, 0, 0).
engine::Vector3 CameraPosition(const engine::Vector3& target, float radius, const glm::dvec2& angles) {
    const double theta = angles.x, phi = angles.y;
    const glm::dvec3 direction(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    return target + engine::Vector3(static_cast<double>(radius) * direction);
}

BestView FindBestView(std::span<const engine::Vector3> atoms, const engine::Vector3& target, float radius) {
    BestView view;
    view.cameraPosition = target;
    NeighbourDirections(atoms, target, radius, view.points, view.box, view.neighbours);
    // With no points the vertex stays not found, and ComputeVoronoi isn't called on empty input.
    if (view.points.empty()) return view;
    const engine::VoronoiGraph graph = engine::ComputeVoronoi(view.points);
    view.vertex = SelectBestVertex(graph, view.box);
    if (view.vertex.found) view.cameraPosition = CameraPosition(target, radius, view.vertex.angles);
    return view;
}

bool GetOptimalPosition(const float target[3], float radius) {
    return GetOptimalPosition(engine::Vector3(target[0], target[1], target[2]), radius);
}

bool GetOptimalPosition(const engine::Vector3& target, float radius) {
    using engine::Log;
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z) || !std::isfinite(radius)) {
        Refuse("the target and the distance must be numbers; no best view");
        return false;
    }
    const BestView view = FindBestView(Molecule::Model::MoleculeModel::atomsLocationlist, target, radius);
    Log::Info("Nb of neighbors: " + std::to_string(view.points.size()));
    // Refused before the box is logged, because its limits would still be the starting 1000 and 0.
    if (view.neighbours == 0) {
        Refuse("No best view: no atom within " + Text(radius) + " of the target");
        return false;
    }
    Log::Info("Min/max theta/phi: " + Text(view.box.thetaMin) + " " + Text(view.box.thetaMax) + " " +
              Text(view.box.phiMin) + " " + Text(view.box.phiMax));
    const auto& candidates = view.vertex.candidates;
    // The candidates are ascending, so the widest is logged last.
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const engine::Vector3 c = CameraPosition(target, radius, candidates[k].second);
        Log::Info(Text(candidates[k].first) + ": " + Text(c.x) + " " + Text(c.y) + " " + Text(c.z));
    }
    if (!view.vertex.found) {
        Refuse("No best view: the atoms around the target leave no gap");
        return false;
    }
    Log::Info("Maximum distance: " + Text(view.vertex.radius));
    Log::Info("Theta and phi: " + Text(view.vertex.angles.x) + " " + Text(view.vertex.angles.y));
    const engine::Vector3 c = view.cameraPosition;
    Log::Info("Best position: " + Text(c.x) + " " + Text(c.y) + " " + Text(c.z));

    UI::UIData::optim_view = true;
    maxCamera::optim_target = target;
    maxCamera::optim_cam_position = c;
    if (engine::GameObject* box = engine::GameObject::Find("LoadBox"))
        UI::UIData::optim_view_start_point = box->transform()->position();
    UI::UIData::start_time = engine::Time::time();
    return true;
}

}  // namespace OptimalView
