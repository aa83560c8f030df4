// The field-line component's removal of the drawn lines.
#include "surfaces/FieldLineModel.hpp"

#include "engine/core/GameObject.hpp"

void FieldLineModel::killCurrentEffects() {
    for (engine::GameObject* line : engine::GameObject::FindGameObjectsWithTag("FieldLineManager"))
        engine::GameObject::Destroy(line);
}
