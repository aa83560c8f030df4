// Rows of keys.
#include "app/scenes/KeyGrid.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

void KeyGrid::LateUpdate() {
    engine::Transform* t = transform();
    const int count = t->childCount();
    // Only a changed number of children triggers a new layout; swapping one child for another or
    // altering columns, cell or size does not. The initial -1 differs from every count, and
    // columns must be positive because it divides below.
    if (count == laidOut_ || columns <= 0) return;
    laidOut_ = count;
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        engine::Transform* child = t->GetChild(i);
        // Made at the world origin with a world pose, the keys come with the parent's scale undone.
        child->SetLocalScale(engine::kOne);
        child->SetLocalRotation(engine::QuaternionIdentity());
        const int row = i / columns, column = i % columns;
        const int inRow = std::min(columns, count - row * columns);
        // Each row is centred by its own length: 23 keys in 10 columns make 3 rows, and the last
        // row's 3 keys stand at x -64, 0 and 64, y -64.
        const engine::Vector2 at{(static_cast<float>(column) - (static_cast<float>(inRow) - 1.0f) * 0.5f) * cell.x,
                                 ((static_cast<float>(rows) - 1.0f) * 0.5f - static_cast<float>(row)) * cell.y};
        if (auto* rect = child->gameObject()->GetComponent<engine::ui::RectTransform>())
            rect->Place({0.5f, 0.5f}, at, size);
        else
            child->SetLocalPosition({at.x, at.y, 0.0f});
    }
}
