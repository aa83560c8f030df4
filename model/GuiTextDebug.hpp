// An on-screen log: while enabled, every log message and its stack trace are appended to a text
// element; the text is never cleared while the component lives.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

class GuiTextDebug : public engine::Component {
public:
    engine::Ref<engine::ui::Text> LogExit;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    int subscription_ = 0;
};
