// The three UI states of the app scene.
#include "app/EstadosUI.hpp"

#include "app/Molecule3D.hpp"

EstadosUI::EstadosUI() {
    // These strings are the contract with senders: CamAnimPath sends "modoPlay" and "modoNormal"
    // by name, so renaming a method here is harmless but renaming a string is not.
    RegisterMessage("InicioApp", [this] { InicioApp(); });
    RegisterMessage("modoNormal", [this] { modoNormal(); });
    RegisterMessage("modoPlay", [this] { modoPlay(); });
}

void EstadosUI::Start() {
    // Must be set before InicioApp, which reads it to choose the state; with no Molecule3D on this
    // object the start lists apply.
    Mole3D = GetComponent<Molecule3D>();
    InicioApp();
}

void EstadosUI::InicioApp() {
    if (Molecule3D* controller = Mole3D.get(); controller && controller->MoleculaCargada) {
        modoNormal();
        return;
    }
    Apply(ObjetosActivosInicio, ObjetosNoActivosInicio);
}

void EstadosUI::modoNormal() { Apply(ObjetosActivosNormal, ObjetosNoActivosNormal); }

void EstadosUI::modoPlay() { Apply(ObjetosActivosPlay, ObjetosNoActivosPlay); }

void EstadosUI::Apply(const ObjectList& shown, const ObjectList& hidden) {
    for (const auto& object : shown)
        if (engine::GameObject* o = object.get()) o->SetActive(true);
    for (const auto& object : hidden)
        if (engine::GameObject* o = object.get()) o->SetActive(false);
}
