// A sample feeder of the plot manager: the pointer's x and y as the charts "MouseX" and its
// child "MouseY".
#pragma once

#include "engine/core/Component.hpp"

class TestPlotter : public engine::Component {
public:
    void Start() override;
    void Update() override;
};
