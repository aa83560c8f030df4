// The log subscription of the on-screen log.
#include "model/GuiTextDebug.hpp"

#include "engine/core/Log.hpp"

// Subscribes a log callback on enable and drops it on disable; a nonzero subscription_ marks the
// live subscription, so repeating either call neither doubles the output nor unsubscribes twice.
void GuiTextDebug::OnEnable() {
    if (subscription_) return;
    subscription_ = engine::Log::Subscribe([this](const engine::LogEntry& entry) {
        if (engine::ui::Text* text = LogExit.get()) {
            text->text += entry.message;
            text->text += "\n";
            text->text += entry.stackTrace;
            text->text += "\n";
        }
    });
}

void GuiTextDebug::OnDisable() {
    if (!subscription_) return;
    engine::Log::Unsubscribe(subscription_);
    subscription_ = 0;
}
