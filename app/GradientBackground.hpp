// A vertical two-colour gradient behind everything a camera draws: a second camera one step
// earlier in depth sees only a coloured plane on a layer of its own.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class GradientBackground : public engine::Component {
public:
    engine::Color topColor{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color bottomColor{1.0f, 1.0f, 1.0f, 1.0f};
    int gradientLayer = 7;
    engine::Ref<engine::GameObject> gradientCamera;  // "Gradient Cam", once built
    engine::Ref<engine::GameObject> gradientPlane;   // "Gradient Plane"

    // Builds the gradient for the camera on this object; without one it logs the error and
    // builds nothing. Run before the first frame, once the scene has set the colours.
    bool Build();
    void Start() override { Build(); }
};
