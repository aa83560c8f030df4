// An image: a sprite (or plain colour, for panels) over the element's rectangle, optionally filled
// only in part, horizontally, vertically or radially.
#pragma once

#include <memory>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    std::shared_ptr<Sprite> sprite;  // none: the colour alone
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // 0..1 (clamped); only used by filled images.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    std::shared_ptr<Texture> mainTexture() const override;
    void PopulateMesh(VertexHelper& helper) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
