// The empty-menu message.
#include "app/scenes/CatalogueWatch.hpp"

#include "app/Molecule3D.hpp"
#include "app/posicionadorJson.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

void CatalogueWatch::Update() {
    posicionadorJson* catalogue = menu.get();
    if (reported || !catalogue || !catalogue->started()) return;
    // The list may still fill while a CheckServer coroutine runs, so the verdict waits until none
    // is left. From then on reported stays true, with or without cards, so the message is given at
    // most once per component.
    if (catalogue->RunningCoroutineCount("CheckServer") > 0) return;
    reported = true;
    if (!catalogue->listaFichas.empty()) return;
    const std::string text = reason.empty() ? std::string("No catalogue: the menu has no entries") : reason;
    engine::Log::Warning("CatalogueWatch: " + text);
    if (Molecule3D* c = controller.get()) {
        gameObject()->SendMessage("errorMSG", text, engine::SendMessageOptions::DontRequireReceiver);
        c->setTextMsg(text);
    }
}
