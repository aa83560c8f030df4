// The field-line component on the scene object "FieldLineManager". Only what the scene clear
// needs exists so far (killCurrentEffects); the drawing of the field lines belongs to the surfaces.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

class FieldLineModel : public engine::Component {
public:
    // Destroys, at the end of the frame, every drawn field line (objects tagged "FieldLineManager").
    void killCurrentEffects() {
        for (engine::GameObject* line : engine::GameObject::FindGameObjectsWithTag("FieldLineManager"))
            engine::GameObject::Destroy(line);
    }
};
