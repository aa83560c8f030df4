// One line bond: puts its line's two points on its atoms' centres and its width when it first runs.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/LineRenderer.hpp"
#include "model/GUIMoleculeController.hpp"

namespace engine {
class GameObject;
}

namespace Molecule::View {

class LineUpdate : public engine::Component {
public:
    engine::Ref<engine::GameObject> atompointer1;
    engine::Ref<engine::GameObject> atompointer2;
    engine::Color oldatomcolor1 = engine::Color::black();
    float oldscale = 2.0f;
    float oldradius1 = 1.0f;
    float oldradius2 = 1.0f;
    engine::Ref<engine::LineRenderer> lineRenderer;

    static inline float scale = 1.0f;
    // The width of every line; the width last applied to all of them.
    static inline float width = UI::GUIMoleculeController::bondWidth;
    static inline float oldWidth = UI::GUIMoleculeController::bondWidth;

    void Start() override;

    // The statics back to their start values (tests).
    static void ResetStatics();
};

}  // namespace Molecule::View
