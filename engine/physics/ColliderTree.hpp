// Bounding-volume tree over the world boxes of the colliders: the broad phase of ray casts.
#pragma once

#include <vector>

#include "engine/physics/Collider.hpp"

namespace engine {

class ColliderTree {
public:
    // Items are indices into `boxes`.
    void Build(const std::vector<Bounds>& boxes);
    // Same items, new boxes: refreshes the node boxes without changing the tree's shape.
    void Refit(const std::vector<Bounds>& boxes);
    bool empty() const { return nodes_.empty(); }

    // Calls test(item, maxDistance) for every item whose box the ray meets before maxDistance,
    // nearest boxes first; test returns the new maxDistance (smaller after a hit).
    template <class Test>
    void Traverse(const Ray& ray, float maxDistance, Test&& test) const;

private:
    struct Node {
        Bounds box;
        int left = -1;  // inner nodes: children; leaves: left == -1
        int right = -1;
        int first = 0;  // leaves: range in items_
        int count = 0;
    };
    int BuildRange(const std::vector<Bounds>& boxes, int first, int count);
    static bool HitsBox(const Bounds& box, const Vector3& origin, const Vector3& inverse, float maxDistance,
                        float& entry);

    std::vector<Node> nodes_;
    std::vector<int> items_;
};

template <class Test>
void ColliderTree::Traverse(const Ray& ray, float maxDistance, Test&& test) const {
    if (nodes_.empty()) return;
    const float huge = std::numeric_limits<float>::infinity();
    Vector3 inverse(ray.direction.x != 0.0f ? 1.0f / ray.direction.x : huge,
                    ray.direction.y != 0.0f ? 1.0f / ray.direction.y : huge,
                    ray.direction.z != 0.0f ? 1.0f / ray.direction.z : huge);
    struct Pending {
        int node;
        float entry;
    };
    Pending stack[128];
    int depth = 0;
    float entry = 0.0f;
    if (!HitsBox(nodes_[0].box, ray.origin, inverse, maxDistance, entry)) return;
    stack[depth++] = {0, entry};
    while (depth > 0) {
        Pending top = stack[--depth];
        if (top.entry > maxDistance) continue;
        const Node& node = nodes_[static_cast<std::size_t>(top.node)];
        if (node.left < 0) {
            for (int i = 0; i < node.count; ++i)
                maxDistance = test(items_[static_cast<std::size_t>(node.first + i)], maxDistance);
            continue;
        }
        float entryLeft = 0.0f, entryRight = 0.0f;
        bool left = HitsBox(nodes_[static_cast<std::size_t>(node.left)].box, ray.origin, inverse, maxDistance, entryLeft);
        bool right =
            HitsBox(nodes_[static_cast<std::size_t>(node.right)].box, ray.origin, inverse, maxDistance, entryRight);
        // The nearer child is pushed last so it is visited first.
        if (left && right && depth + 2 <= 128) {
            if (entryLeft <= entryRight) {
                stack[depth++] = {node.right, entryRight};
                stack[depth++] = {node.left, entryLeft};
            } else {
                stack[depth++] = {node.left, entryLeft};
                stack[depth++] = {node.right, entryRight};
            }
        } else if (left && depth < 128) {
            stack[depth++] = {node.left, entryLeft};
        } else if (right && depth < 128) {
            stack[depth++] = {node.right, entryRight};
        }
    }
}

}  // namespace engine
