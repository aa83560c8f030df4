/*
 * Keeps the line bonds in step with the atoms at their two ends. Each operation collects the lines
 * afresh through Lines, so there is no cached list to go stale. Update recolours when
 * BallUpdate::bondsReadyToBeReset is raised and applies a width that differs from the last one,
 * and it switches the manager off once the bond type is no longer line.
 */
#include "representations/managers/LineManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "model/UIData.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/bonds/BondLineStyle.hpp"
#include "representations/RendererAccess.hpp"

namespace Molecule::View {

using UI::UIData;

std::vector<LineUpdate*> LineManager::Lines() const {
    std::vector<LineUpdate*> lines;
    engine::GameObject* root = DisplayBond::BondLineStyle::BondLineParent.get();
    // Without a line root the result is empty, and the loops of the callers do nothing.
    if (!root) return lines;
    for (engine::Transform* child : root->transform()->children())
        if (auto* line = child->gameObject()->GetComponent<LineUpdate>()) lines.push_back(line);
    return lines;
}

void LineManager::DisableRenderers() {
    for (LineUpdate* line : Lines()) SetRendererEnabled(line->gameObject(), false);
    SetEnabled(false);
}

void LineManager::EnableRenderers() {
    for (LineUpdate* line : Lines()) SetRendererEnabled(line->gameObject(), true);
    SetEnabled(true);
}

void LineManager::Init(float) {
    // The colours are not pushed here; the next Update sees the flag and calls ResetColors.
    BallUpdate::bondsReadyToBeReset = true;
    SetEnabled(true);
}

// The operations below do nothing for lines, and GetBall returns null. Line colours follow the
// atoms through ResetColors.
void LineManager::DestroyAll() {}
void LineManager::SetColor(engine::Color, const std::vector<std::string>&, const std::string&, const std::string&) {}
void LineManager::SetColor(engine::Color, int) {}
void LineManager::SetRadii(const std::vector<std::string>&, const std::string&, const std::string&) {}
void LineManager::SetRadii(int) {}
engine::GameObject* LineManager::GetBall(int) { return nullptr; }
void LineManager::ToggleDistanceCueing(bool) {}
void LineManager::ResetPelorinPositions() {}

void LineManager::ResetPositions() {
    for (LineUpdate* line : Lines()) {
        engine::GameObject* atom1 = line->atompointer1.get();
        engine::GameObject* atom2 = line->atompointer2.get();
        auto* renderer = line->GetComponent<engine::LineRenderer>();
        // A line missing an end atom or its renderer is skipped and keeps its old end points.
        if (!atom1 || !atom2 || !renderer) continue;
        lineRenderer = renderer;
        // Point 0 belongs to the first atom and point 1 to the second; ResetColors passes the
        // colours in the same order.
        renderer->SetPosition(0, atom1->transform()->position());
        renderer->SetPosition(1, atom2->transform()->position());
    }
}

void LineManager::ResetColors() {
    // The flag is shared with the other bond managers, so it must stay raised when another bond
    // type is active.
    if (UIData::bondtype != UIData::BondType::line) return;
    for (LineUpdate* line : Lines()) {
        engine::GameObject* atom1 = line->atompointer1.get();
        engine::GameObject* atom2 = line->atompointer2.get();
        auto* renderer = line->GetComponent<engine::LineRenderer>();
        if (!atom1 || !atom2 || !renderer) continue;
        lineRenderer = renderer;
        // The colours are read from the atoms' materials, not from the store, so the atoms must
        // have their new colours before this runs.
        renderer->SetColors(MaterialColor(atom1), MaterialColor(atom2));
    }
    BallUpdate::bondsReadyToBeReset = false;
}

void LineManager::AdjustWidths() {
    float width = LineUpdate::width;
    for (LineUpdate* line : Lines())
        if (auto* renderer = line->GetComponent<engine::LineRenderer>()) {
            lineRenderer = renderer;
            renderer->SetWidth(width, width);
        }
    // Records the applied width, so Update does not repeat the work on the next frame.
    LineUpdate::oldWidth = width;
}

void LineManager::Update() {
    if (UIData::bondtype != UIData::BondType::line) {
        SetEnabled(false);
        return;
    }
    if (BallUpdate::bondsReadyToBeReset) ResetColors();
    if (LineUpdate::width != LineUpdate::oldWidth) AdjustWidths();
}

}  // namespace Molecule::View
