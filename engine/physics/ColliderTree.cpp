// Bounding-volume tree over collider boxes, split at the median of the longest axis.
#include "engine/physics/ColliderTree.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

// Arranges box indices in a binary tree stored as a flat vector, with the root at index 0 and each
// leaf covering a contiguous range of items_. Build reorders items_ while BuildRange recurses,
// Refit keeps that arrangement and takes fresh boxes, and HitsBox is the ray test that Traverse
// applies to the nodes. Build has to run before Refit, and both need the boxes in the same order,
// since items are plain indices into the caller's vector.
constexpr int kLeafSize = 4;

Bounds Union(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

}  // namespace

void ColliderTree::Build(const std::vector<Bounds>& boxes) {
    nodes_.clear();
    items_.resize(boxes.size());
    std::iota(items_.begin(), items_.end(), 0);
    if (boxes.empty()) return;
    nodes_.reserve(2 * boxes.size() / kLeafSize + 2);
    BuildRange(boxes, 0, static_cast<int>(boxes.size()));
}

int ColliderTree::BuildRange(const std::vector<Bounds>& boxes, int first, int count) {
    // The node is reached by index throughout: the recursive calls append to nodes_ and may
    // reallocate it, which would leave a reference dangling.
    int index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    Bounds box = boxes[static_cast<std::size_t>(items_[static_cast<std::size_t>(first)])];
    for (int i = 1; i < count; ++i)
        box = Union(box, boxes[static_cast<std::size_t>(items_[static_cast<std::size_t>(first + i)])]);
    nodes_[static_cast<std::size_t>(index)].box = box;
    if (count <= kLeafSize) {
        nodes_[static_cast<std::size_t>(index)].first = first;
        nodes_[static_cast<std::size_t>(index)].count = count;
        return index;
    }
    Vector3 extent = box.max - box.min;
    int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    auto begin = items_.begin() + first;
    // Halving by count keeps the depth logarithmic even if all boxes coincide: 5 items split into
    // 2 and 3, both leaves.
    auto middle = begin + count / 2;
    std::nth_element(begin, middle, begin + count, [&](int a, int b) {
        const Bounds& x = boxes[static_cast<std::size_t>(a)];
        const Bounds& y = boxes[static_cast<std::size_t>(b)];
        // min + max is twice the centre, which is enough for ordering: a box from 1 to 3 gives 4
        // and sorts before one from 2 to 6, which gives 8.
        return x.min[axis] + x.max[axis] < y.min[axis] + y.max[axis];
    });
    int left = BuildRange(boxes, first, count / 2);
    int right = BuildRange(boxes, first + count / 2, count - count / 2);
    nodes_[static_cast<std::size_t>(index)].left = left;
    nodes_[static_cast<std::size_t>(index)].right = right;
    return index;
}

void ColliderTree::Refit(const std::vector<Bounds>& boxes) {
    // Children always come after their parent, so a backward pass sees children first.
    for (std::size_t n = nodes_.size(); n-- > 0;) {
        Node& node = nodes_[n];
        if (node.left < 0) {
            Bounds box = boxes[static_cast<std::size_t>(items_[static_cast<std::size_t>(node.first)])];
            for (int i = 1; i < node.count; ++i)
                box = Union(box, boxes[static_cast<std::size_t>(items_[static_cast<std::size_t>(node.first + i)])]);
            node.box = box;
        } else {
            node.box = Union(nodes_[static_cast<std::size_t>(node.left)].box,
                             nodes_[static_cast<std::size_t>(node.right)].box);
        }
    }
}

bool ColliderTree::HitsBox(const Bounds& box, const Vector3& origin, const Vector3& inverse, float maxDistance,
                           float& entry) {
    float near = 0.0f, far = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // Ray distances to the two planes of this axis. With origin 0, direction 0.5 and a box
        // from 2 to 4 they are 4 and 8, so a maxDistance of 3 misses.
        float a = (box.min[axis] - origin[axis]) * inverse[axis];
        float b = (box.max[axis] - origin[axis]) * inverse[axis];
        // 0 * inf: the ray runs along a face plane; count it as inside that slab.
        if (std::isnan(a)) a = -std::numeric_limits<float>::infinity();
        if (std::isnan(b)) b = std::numeric_limits<float>::infinity();
        if (a > b) std::swap(a, b);
        near = std::max(near, a);
        far = std::min(far, b);
        if (near > far) return false;
    }
    entry = near;
    return true;
}

}  // namespace engine
