// 2-D Voronoi diagrams through Boost.Polygon's sweep on integer coordinates.
#include "engine/system/Voronoi.hpp"

#include <algorithm>
#include <boost/polygon/voronoi.hpp>
#include <cmath>
#include <limits>
#include <glm/common.hpp>

namespace engine {

// Scales the finite input points onto an integer grid, merges those that land on the same grid
// point, runs the sweep and converts the result back to input coordinates. Two index mappings
// carry the data through: siteToInput leads from a sweep site to its input point, and an edge's
// vertex index is its place in both the diagram's and the graph's vertex list. Non-finite points
// are skipped but still count in the input numbering.
VoronoiGraph ComputeVoronoi(std::span<const glm::dvec2> points) {
    VoronoiGraph graph;
    if (points.size() < 2) return graph;

    glm::dvec2 low(std::numeric_limits<double>::max()), high(std::numeric_limits<double>::lowest());
    for (auto& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Still the starting values, so no point was finite.
    if (low.x > high.x) return graph;
    glm::dvec2 center = (low + high) * 0.5;
    double extent = std::max(high.x - low.x, high.y - low.y);
    // All finite points coincide; the scale below would divide by zero.
    if (extent <= 0.0) return graph;
    // One scale for both axes, since stretching them differently would change which site is
    // nearest. The longer side runs from -(2^30 - 1) to 2^30 - 1, which fits an int: for x from 0
    // to 10 the centre is 5, and 0 lands on -1073741823.
    const double scale = static_cast<double>((1 << 30) - 1) / (extent * 0.5);

    using Site = boost::polygon::point_data<int>;
    // Snapped points with their input index; of points that fall together the first is kept
    // (sorting finds them, then the input order is restored).
    struct Snapped {
        int x, y, index;
    };
    std::vector<Snapped> snapped;
    snapped.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        snapped.push_back({static_cast<int>(std::lround((p.x - center.x) * scale)),
                           static_cast<int>(std::lround((p.y - center.y) * scale)), static_cast<int>(i)});
    }
    // The index breaks ties, so the first of several equal points leads its run and is the one
    // that unique keeps. If inputs 0 and 2 coincide, 2 appears in no edge.
    std::sort(snapped.begin(), snapped.end(), [](const Snapped& a, const Snapped& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.index < b.index;
    });
    snapped.erase(std::unique(snapped.begin(), snapped.end(),
                              [](const Snapped& a, const Snapped& b) { return a.x == b.x && a.y == b.y; }),
                  snapped.end());
    std::sort(snapped.begin(), snapped.end(), [](const Snapped& a, const Snapped& b) { return a.index < b.index; });
    std::vector<Site> sites;
    std::vector<int> siteToInput;
    sites.reserve(snapped.size());
    siteToInput.reserve(snapped.size());
    for (const Snapped& s : snapped) {
        sites.emplace_back(s.x, s.y);
        siteToInput.push_back(s.index);
    }
    if (sites.size() < 2) return graph;

    boost::polygon::voronoi_diagram<double> diagram;
    boost::polygon::construct_voronoi(sites.begin(), sites.end(), &diagram);

    auto unscale = [&](double x, double y) { return glm::dvec2(x / scale + center.x, y / scale + center.y); };
    // The vertices lie in one array, so subtracting this address from a vertex pointer gives its
    // index.
    const auto* firstVertex = diagram.vertices().empty() ? nullptr : &diagram.vertices()[0];
    graph.vertices.reserve(diagram.vertices().size());
    for (auto& vertex : diagram.vertices()) graph.vertices.push_back(unscale(vertex.x(), vertex.y()));

    const glm::dvec2 infinity(std::numeric_limits<double>::infinity());
    graph.edges.reserve(diagram.edges().size() / 2);
    for (auto& edge : diagram.edges()) {
        // Both halves lie in the same array, so exactly one of each pair has the lower address and
        // is kept.
        if (edge.twin() < &edge) continue;  // each pair of half-edges once
        VoronoiEdge out;
        // A null vertex means the edge runs to infinity at that end. Two sites alone give a single
        // edge with both ends infinite and both indexes -1.
        if (const auto* a = edge.vertex0()) {
            out.vertexAIndex = static_cast<int>(a - firstVertex);
            out.vertexA = graph.vertices[static_cast<std::size_t>(out.vertexAIndex)];
        } else {
            out.vertexA = infinity;
        }
        if (const auto* b = edge.vertex1()) {
            out.vertexBIndex = static_cast<int>(b - firstVertex);
            out.vertexB = graph.vertices[static_cast<std::size_t>(out.vertexBIndex)];
        } else {
            out.vertexB = infinity;
        }
        // A half-edge runs counter-clockwise around its own cell, which is on its left.
        out.leftSite = siteToInput[edge.cell()->source_index()];
        out.rightSite = siteToInput[edge.twin()->cell()->source_index()];
        // Taken from the input, so these are the exact points and not their snapped positions.
        out.leftData = points[static_cast<std::size_t>(out.leftSite)];
        out.rightData = points[static_cast<std::size_t>(out.rightSite)];
        graph.edges.push_back(out);
    }
    return graph;
}

}  // namespace engine
