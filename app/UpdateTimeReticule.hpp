// The gaze reticle's fill: how far the current dwell has run ("percenImageOpen", 0 to 1).
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Image;
}

class UpdateTimeReticule : public engine::Component {
public:
    engine::Ref<engine::ui::Image> Ima;

    UpdateTimeReticule();

    void percenImageOpen(float percen);
};
