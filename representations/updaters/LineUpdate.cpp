/*
 * Lays a two-point line between two atoms once, at the start, and gives it the shared width.
 * Nothing here moves it afterwards.
 */
#include "representations/updaters/LineUpdate.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace Molecule::View {

void LineUpdate::Start() {
    engine::GameObject* atom1 = atompointer1.get();
    engine::GameObject* atom2 = atompointer2.get();
    // With an atom missing, lineRenderer stays unset as well, so its users must allow for null.
    if (!atom1 || !atom2) return;
    lineRenderer = GetComponent<engine::LineRenderer>();
    engine::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    line->SetPosition(0, atom1->transform()->position());
    line->SetPosition(1, atom2->transform()->position());
    line->SetWidth(width, width);
}

void LineUpdate::ResetStatics() {
    scale = 1.0f;
    width = UI::GUIMoleculeController::bondWidth;
    oldWidth = UI::GUIMoleculeController::bondWidth;
}

}  // namespace Molecule::View
