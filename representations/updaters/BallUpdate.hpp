// Per-atom updater: what the managers know about one atom (radius, radius factor, colour, index),
// and, as class-level fields, the global radius factor and the dirty flags of the next push.
#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace Molecule::View {

class BallUpdate : public engine::Component {
public:
    // Base radius: the type radius, twice it for spheres and particle-group cubes.
    float rayon = 1.0f;
    // Type scale / 100.
    float rayonFactor = 1.0f;
    // The factor last applied; 2 so that the first SetRayonFactor with any other value applies.
    float oldrayonFactor = 2.0f;
    // Index into the per-atom lists of MoleculeModel.
    std::int64_t number = 0;
    engine::Color atomcolor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color oldatomcolor = engine::Color::black();
    bool independant = false;
    bool isSplineNode = false;

    // Requests shared by every atom; raised by anyone, consumed by the current manager.
    static inline bool resetColors = true;
    static inline bool resetBondColors = true;
    static inline bool bondsReadyToBeReset = true;
    static inline bool resetRadii = true;
    static inline float radiusFactor = 1.0f;
    static inline float oldRadiusFactor = 1.0f;

    virtual engine::Color AtomColor() const { return atomcolor; }
    virtual void SetAtomColor(const engine::Color& color) { atomcolor = color; }
    virtual void SetRayonFactor(float rf) { rayonFactor = rf; }
    // The drawn radius in world units.
    virtual float GetRealRadius() const { return rayon * rayonFactor * radiusFactor; }

    // Every atom's colour back to its element colour of the type table; raises resetColors.
    static void UpdateColorsFromModel();

    // The class-level fields back to their start values (scene clear and tests).
    static void ResetStatics();
};

}  // namespace Molecule::View
