// The progress image of the bond computation: its fill follows UIData::CalcProgress.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Image;
}

class updateCalcBonds : public engine::Component {
public:
    engine::Ref<engine::ui::Image> ima;

    void Start() override;
    void Update() override;
};
