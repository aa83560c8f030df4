// Ring placer for the children of one object.
#include "app/posicionador.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"

void posicionador::Start() {
    engine::Transform* self = transform();
    hijos = self->childCount();
    mitad = hijos / 2;
    if (hijos == 0) return;
    center = engine::Vector3(0.0f);
    // A single child would make the ring step a division by zero; it then sits at angle 0.
    incAng = 6.2831855f / static_cast<float>(std::max(mitad, 1));
    for (int i = 0; i < hijos; ++i) {
        engine::Transform* child = self->GetChild(i);
        ang = incAng * static_cast<float>(i);
        child->SetPosition({center.x + radius * std::sin(ang), i < mitad ? posySup : posyInf,
                            center.z + radius * std::cos(ang)});
        child->LookAt(center);
        child->Rotate(engine::Vector3(0.0f, 180.0f, 0.0f), engine::Space::Self);
    }
}
