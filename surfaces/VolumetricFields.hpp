// The potential cloud: blue particles where the OpenDX grid is positive, red where it is not,
// opacity the value over the larger of its two extremes.
#pragma once

#include <limits>

#include "surfaces/Volumetric.hpp"

class ReadDX;

class VolumetricFields : public Volumetric {
public:
    float maxCharge = std::numeric_limits<float>::lowest();
    float minCharge = std::numeric_limits<float>::max();
    float chargeAmplitude = 0.0f;
    ReadDX* readDx = nullptr;

    std::string Init() override;
    void CreatePoints() override;
};
