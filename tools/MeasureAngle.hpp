// The angle tool on the camera object: pick three atoms with "Fire1" to see, in `TextExit`, the
// angle at the second one; the right mouse button removes the halos.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Text;
}
namespace Molecule::View {
class BallUpdate;
}

class MeasureAngle : public engine::Component {
public:
    // The picked atoms by slot; slot 1 is the vertex of the angle.
    std::array<engine::Ref<engine::GameObject>, 3> objs;
    std::array<engine::Ref<engine::GameObject>, 3> halos;
    // The slot the next pick fills: 0, 1, 2, 0, ...
    int numSelect = 0;
    engine::Ref<engine::ui::Text> TextExit;  // set in the scene
    engine::Ref<Molecule::View::BallUpdate> BallUp;  // of the last atom hit

    ~MeasureAngle() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The angle at p1 between the arms to p0 and p2, in degrees; none when an arm has no length.
    static std::optional<float> AngleAt(const engine::Vector3& p0, const engine::Vector3& p1,
                                        const engine::Vector3& p2);

private:
    void Pick(engine::GameObject& atom);
    void DestroyHalos();
};
