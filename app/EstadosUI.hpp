// The UI states of the app scene (start, normal, play): each state shows one list of objects
// and hides another; "InicioApp", "modoNormal" and "modoPlay" switch them.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class Molecule3D;

class EstadosUI : public engine::Component {
public:
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    ObjectList ObjetosActivosInicio;
    ObjectList ObjetosNoActivosInicio;
    ObjectList ObjetosActivosNormal;
    ObjectList ObjetosNoActivosNormal;
    ObjectList ObjetosActivosPlay;
    ObjectList ObjetosNoActivosPlay;
    engine::Ref<Molecule3D> Mole3D;

    EstadosUI();

    void Start() override;

    // The start state, or the normal one when a molecule is already shown.
    void InicioApp();
    void modoNormal();
    void modoPlay();

private:
    // Shown first, then hidden: an object in both lists ends hidden.
    static void Apply(const ObjectList& shown, const ObjectList& hidden);
};
