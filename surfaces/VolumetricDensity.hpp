// The atom-density cloud: blue particles where the density grid of the molecule exceeds 5 % of
// its range, in the atoms' own frame.
#pragma once

#include <limits>

#include "surfaces/Volumetric.hpp"

class PDBtoDEN;

class VolumetricDensity : public Volumetric {
public:
    engine::Ref<engine::GameObject> pdb2den;
    engine::Ref<PDBtoDEN> genDensity;
    float maxDensity = std::numeric_limits<float>::lowest();
    float minDensity = std::numeric_limits<float>::max();
    float densityAmplitude = 0.0f;
    static inline engine::Vector3 inverseDelta{0.0f};
    static inline engine::Vector3 fudgeFactor{0.0f};

    std::string Init() override;
    void CreatePoints() override;
};
