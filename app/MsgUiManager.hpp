// The message board: shows an error or a plain message with its title and hides itself 2 s
// later ("errorMSG", "normalMSG").
#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Text;
}

class MsgUiManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> MsgBoard;
    engine::Ref<engine::GameObject> PanelCarga;  // optional: shown again when the board hides
    engine::Ref<engine::ui::Text> msgTitle;
    engine::Ref<engine::ui::Text> msgText;

    MsgUiManager();

    void errorMSG(const std::string& ErrorTxt);
    void normalMSG(const std::string& NormalTxt);
    void showMsgBox();
    void hideMsgBox();

private:
    void Show(const char* title, const engine::Color& color, const std::string& body);
};
