// The progress image of the bond computation.
#include "app/updateCalcBonds.hpp"

#include "engine/ui/Image.hpp"
#include "model/UIData.hpp"

// Start looks the Image up once and empties it; Update then polls the shared progress value.
void updateCalcBonds::Start() {
    ima = GetComponent<engine::ui::Image>();
    if (engine::ui::Image* image = ima.get()) image->SetFillAmount(0.0f);
}

void updateCalcBonds::Update() {
    // Does nothing while the reference is null.
    if (engine::ui::Image* image = ima.get()) image->SetFillAmount(UI::UIData::CalcProgress);
}
