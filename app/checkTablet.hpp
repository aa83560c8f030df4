// Tablet detection of the app scene: it has no behaviour.
#pragma once

#include "engine/core/Component.hpp"

class checkTablet : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
