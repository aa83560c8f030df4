// The gaze reticle's fill.
#include "app/UpdateTimeReticule.hpp"

#include "engine/core/Math.hpp"
#include "engine/ui/Image.hpp"

// Receives the dwell fraction as a named message and shows it as the image's fill, clamped to 0
// through 1.
UpdateTimeReticule::UpdateTimeReticule() {
    RegisterMessage("percenImageOpen", [this](const engine::MessageArg& arg) { percenImageOpen(arg.AsFloat()); });
}

void UpdateTimeReticule::percenImageOpen(float percen) {
    if (engine::ui::Image* image = Ima.get()) image->SetFillAmount(engine::Clamp01(percen));
}
