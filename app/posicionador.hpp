// Ring placer for the children of one object: the first half form an upper ring, the second half
// repeats the same angles on a lower ring, every child facing away from the centre.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class posicionador : public engine::Component {
public:
    float radius = 1.0f;
    float posySup = 0.5f;  // height of the upper ring
    float posyInf = -0.5f;  // height of the lower ring

    engine::Vector3 center{0.0f};
    float ang = 0.0f;
    float incAng = 0.0f;
    int hijos = 0;
    int mitad = 0;

    void Start() override;
};
