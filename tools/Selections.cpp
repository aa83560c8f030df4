// The residue highlight and its exact undo.
#include "tools/Selections.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/updaters/BallUpdate.hpp"

using Molecule::Model::MoleculeModel;
using Molecule::View::BallUpdate;

namespace {

// The ball's own colour and its material's "_Color" are separate arguments because they are saved
// separately and may differ when they are put back. A ball without a material still gets its own
// colour.
void Paint(BallUpdate& ball, const engine::Color& color, const engine::Color& materialColor) {
    ball.SetAtomColor(color);
    if (engine::Material* material = Molecule::View::MaterialOf(ball.gameObject()))
        material->SetColor("_Color", materialColor);
}

}  // namespace

void Selections::selectResidue(int resid) {
    const std::vector<int>* atoms = MoleculeModel::residues.find(resid);
    if (!atoms) return;
    // Must precede the saving below: selecting the same residue twice would otherwise record
    // magenta and the enlarged radius as the state to return to.
    clearSelection();
    for (int index : *atoms) {
        if (index < 0 || static_cast<std::size_t>(index) >= MoleculeModel::atoms.size()) continue;
        engine::GameObject* atom = MoleculeModel::atoms[static_cast<std::size_t>(index)].get();
        BallUpdate* ball = atom ? atom->GetComponent<BallUpdate>() : nullptr;
        if (!ball) continue;
        Saved before{ball->AtomColor(), Molecule::View::MaterialColor(atom), ball->rayon, ball->rayonFactor,
                     ball->oldrayonFactor};
        // A material without "_Rayon" leaves the flag false, so the undo doesn't write a radius it
        // never read.
        if (engine::Material* material = Molecule::View::MaterialOf(atom); material && material->HasProperty("_Rayon")) {
            before.hasMaterialRadius = true;
            before.materialRadius = material->GetFloat("_Rayon");
        }
        // Pushed together with the reference, and before any change to the ball: clearSelection
        // pairs the two lists by index.
        saved_.push_back(before);
        selections.push_back(ball->ref<BallUpdate>());
        Paint(*ball, engine::Color::magenta(), engine::Color::magenta());
        ball->SetRayonFactor(kRadiusFactor);
    }
}

void Selections::clearSelection() {
    for (std::size_t i = 0; i < selections.size(); ++i) {
        BallUpdate* ball = selections[i].get();
        // A ball destroyed since it was selected is passed over, while its saved entry still keeps
        // the later indexes aligned.
        if (!ball) continue;
        // The fields themselves: a factor undone through SetRayonFactor need not give back the
        // same radius (the ball rescales from the factor it applied last).
        const Saved& before = saved_[i];
        ball->rayon = before.rayon;
        ball->rayonFactor = before.rayonFactor;
        ball->oldrayonFactor = before.oldrayonFactor;
        if (before.hasMaterialRadius)
            if (engine::Material* material = Molecule::View::MaterialOf(ball->gameObject()))
                material->SetFloat("_Rayon", before.materialRadius);
        Paint(*ball, before.color, before.materialColor);
    }
    selections.clear();
    saved_.clear();
}
