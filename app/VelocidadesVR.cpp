// The flight-speed buttons.
#include "app/VelocidadesVR.hpp"

#include "app/SplineController.hpp"
#include "app/SplineInterpolator.hpp"
#include "engine/ui/Image.hpp"

// Maps three named messages to the flight speeds and starts on the middle one. All go through
// Select, which recolours the buttons and passes the value on to the controller and interpolator.
VelocidadesVR::VelocidadesVR() {
    RegisterMessage("PonLento", [this] { PonLento(); });
    RegisterMessage("PonMedio", [this] { PonMedio(); });
    RegisterMessage("PonRapido", [this] { PonRapido(); });
}

void VelocidadesVR::Start() { PonMedio(); }

void VelocidadesVR::PonLento() { Select(btnLento, kSlow); }

void VelocidadesVR::PonMedio() { Select(btnMedio, kMiddle); }

void VelocidadesVR::PonRapido() { Select(btnRapido, kFast); }

void VelocidadesVR::Select(const engine::Ref<engine::ui::Image>& selected, float secondsPerNode) {
    // Buttons are compared by address, so selected must be one of these three members; a copy of
    // the reference would highlight none.
    for (const auto* button : {&btnLento, &btnMedio, &btnRapido}) {
        if (engine::ui::Image* image = button->get())
            image->color = (button == &selected ? ColorSeleccionado : ColorNormal).ToColor();
    }
    if (SplineController* controller = SplinCTRL.get()) controller->Duration = secondsPerNode;
    if (SplineInterpolator* interpolator = splinInter.get()) interpolator->Duracion = secondsPerNode;
}
