/*
 * Spans a tube between two atoms, coloured at each end after its atom. The points and colours are
 * passed on when the atoms are set, so a later move or recolouring needs another call.
 */
#include "representations/updaters/TubeUpdate.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "model/UIData.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/bonds/Tuberenderer2.hpp"

namespace Molecule::View {

namespace {

// Asks the atom's updater, not its material, and falls back to white without one.
engine::Color AtomColorOf(engine::GameObject* atom) {
    auto* ball = atom->GetComponent<BallUpdate>();
    return ball ? ball->AtomColor() : engine::Color::white();
}

}  // namespace

void TubeUpdate::SetAtoms(engine::GameObject* atom1, engine::GameObject* atom2) {
    atompointer1 = atom1;
    atompointer2 = atom2;
    // The pointers are stored before this check, so passing null clears an end but leaves the
    // tube's points as they were.
    if (!atom1 || !atom2) return;
    auto* tube = GetComponent<Tuberenderer2>();
    if (!tube) return;
    // The size follows the particle scale: a ScaleParticle of 5 passes 0.5.
    tube->SetPoints({atom1->transform()->position(), atom2->transform()->position()},
                    UI::UIData::ScaleParticle * 0.1f, AtomColorOf(atom1), AtomColorOf(atom2));
}

void TubeUpdate::Start() {
    if (auto* tube = GetComponent<Tuberenderer2>()) tube->material = engine::Material::Create("Vertex Colored");
}

}  // namespace Molecule::View
