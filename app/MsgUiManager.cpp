// The message board of the app scene.
#include "app/MsgUiManager.hpp"

#include "engine/ui/Text.hpp"

// Senders reach the board by these names, as loadLoadFile does with "errorMSG", so a renamed
// string must change on both sides.
MsgUiManager::MsgUiManager() {
    RegisterMessage("errorMSG", [this](const engine::MessageArg& arg) { errorMSG(arg.AsString()); });
    RegisterMessage("normalMSG", [this](const engine::MessageArg& arg) { normalMSG(arg.AsString()); });
    RegisterMessage("hideMsgBox", [this] { hideMsgBox(); });
}

void MsgUiManager::errorMSG(const std::string& ErrorTxt) { Show("ERROR", engine::Color(1, 0, 0, 1), ErrorTxt); }

void MsgUiManager::normalMSG(const std::string& NormalTxt) {
    Show("MENSAJE", engine::Color(0, 0, 0, 1), NormalTxt);
}

// The board is activated before its texts are filled. An unset title or body reference is skipped,
// and the hide is scheduled all the same.
void MsgUiManager::Show(const char* title, const engine::Color& color, const std::string& body) {
    showMsgBox();
    if (engine::ui::Text* t = msgTitle.get()) {
        t->color = color;
        t->text = title;
    }
    if (engine::ui::Text* t = msgText.get()) {
        t->color = color;
        t->text = body;
    }
    // Each message schedules its own hide, so an earlier one may hide a later one early.
    Invoke("hideMsgBox", 2.0f);
}

void MsgUiManager::showMsgBox() {
    if (engine::GameObject* board = MsgBoard.get()) board->SetActive(true);
}

// Runs from the timer set in Show or at once on the "hideMsgBox" message. It also activates
// PanelCarga, whether or not the board was visible.
void MsgUiManager::hideMsgBox() {
    if (engine::GameObject* board = MsgBoard.get()) board->SetActive(false);
    if (engine::GameObject* panel = PanelCarga.get()) panel->SetActive(true);
}
