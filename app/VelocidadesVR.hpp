// The three flight-speed buttons: highlights the chosen one and sets the seconds per path node
// of the flight ("PonLento", "PonMedio", "PonRapido").
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class SplineController;
class SplineInterpolator;
namespace engine::ui {
class Image;
}

class VelocidadesVR : public engine::Component {
public:
    engine::Ref<engine::ui::Image> btnLento;
    engine::Ref<engine::ui::Image> btnMedio;
    engine::Ref<engine::ui::Image> btnRapido;
    engine::Color32 ColorNormal{255, 255, 255, 255};
    engine::Color32 ColorSeleccionado{255, 200, 0, 255};
    engine::Ref<SplineController> SplinCTRL;
    engine::Ref<SplineInterpolator> splinInter;

    static constexpr float kSlow = 0.9f;
    static constexpr float kMiddle = 0.5f;
    static constexpr float kFast = 0.1f;

    VelocidadesVR();

    void Start() override;

    void PonLento();
    void PonMedio();
    void PonRapido();

private:
    void Select(const engine::Ref<engine::ui::Image>& selected, float secondsPerNode);
};
