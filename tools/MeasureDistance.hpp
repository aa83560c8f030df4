// The distance tool on the camera object: pick two atoms with "Fire1" to see a red line between
// them and their distance in `Result`; the right mouse button hides the result.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class LineRenderer;
}
namespace engine::ui {
class Text;
}
namespace Molecule::View {
class BallUpdate;
}

class MeasureDistance : public engine::Component {
public:
    engine::Ref<engine::GameObject> obj1;
    engine::Ref<engine::GameObject> obj2;
    // True while the first atom is picked and the second is awaited.
    bool isChange = false;
    // The last measured distance (world units); -1 when there is none to show.
    float objDistance = -1.0f;
    engine::Ref<engine::GameObject> lineObject;  // "measureline"
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::ui::Text> Result;  // set in the scene
    engine::Ref<engine::GameObject> halo1;
    engine::Ref<engine::GameObject> halo2;
    engine::Ref<Molecule::View::BallUpdate> BallUpd;  // of the last atom hit

    ~MeasureDistance() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A new hidden "measureline" object with a red line renderer 0.3 wide.
    void initLine();

private:
    void PickFirst(engine::GameObject& atom);
    void PickSecond(engine::GameObject& atom);
    void HideResult();
};
