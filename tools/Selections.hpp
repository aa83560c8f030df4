// Highlights the atoms of one residue in magenta at three times their radius factor, and puts
// them back as they were.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace Molecule::View {
class BallUpdate;
}

class Selections : public engine::Component {
public:
    static constexpr float kRadiusFactor = 3.0f;

    std::vector<engine::Ref<Molecule::View::BallUpdate>> selections;

    // A residue number without an entry changes nothing; another one first restores the atoms
    // highlighted before.
    void selectResidue(int resid);
    // Each highlighted atom gets back the colour and radius it had when it was selected.
    void clearSelection();

private:
    struct Saved {
        engine::Color color;
        engine::Color materialColor;
        float rayon = 1.0f, rayonFactor = 1.0f, oldrayonFactor = 2.0f;
        bool hasMaterialRadius = false;
        float materialRadius = 0.0f;
    };
    std::vector<Saved> saved_;
};
