// 2-D Voronoi diagrams of point sets (Fortune's sweep, through Boost.Polygon).
#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct VoronoiEdge {
    // Ends of the edge; an end at infinity is (+inf, +inf) with index -1.
    glm::dvec2 vertexA{0.0};
    glm::dvec2 vertexB{0.0};
    int vertexAIndex = -1;
    int vertexBIndex = -1;
    // The input points on either side (walking from A to B, left is on the left), and their
    // indices in the input.
    glm::dvec2 leftData{0.0};
    glm::dvec2 rightData{0.0};
    int leftSite = -1;
    int rightSite = -1;
};

struct VoronoiGraph {
    std::vector<glm::dvec2> vertices;
    std::vector<VoronoiEdge> edges;  // each edge once
};

// Points are snapped to a grid of about 2^31 steps across their bounding box before the sweep
// (Boost.Polygon works on integers); points that fall together count once, under the first
// index. Fewer than two distinct points give an empty graph.
VoronoiGraph ComputeVoronoi(std::span<const glm::dvec2> points);

}  // namespace engine
