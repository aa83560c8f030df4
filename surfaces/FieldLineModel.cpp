// The field-line component's removal of the drawn lines.
#include "surfaces/FieldLineModel.hpp"

#include "engine/core/GameObject.hpp"
#include "surfaces/FieldLineStyle.hpp"

FieldLineModel::FieldLineModel() {
    // Drawing goes to a static function; only the removal below is bound to this instance.
    RegisterMessage("DisplayFieldLine", [] { Molecule::View::FieldLineStyle::DisplayFieldLine(); });
    RegisterMessage("killCurrentEffects", [this] { killCurrentEffects(); });
}

void FieldLineModel::killCurrentEffects() {
    // DisplayFieldLine puts this tag on each line; the manager itself is looked up by name.
    for (engine::GameObject* line : engine::GameObject::FindGameObjectsWithTag("FieldLineManager"))
        engine::GameObject::Destroy(line);
}
