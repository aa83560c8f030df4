// The negative-potential cloud: black particles where the OpenDX grid is below 0, more opaque
// the deeper the value.
#pragma once

#include <limits>

#include "surfaces/Volumetric.hpp"

class ReadDX;

class VolumetricDepth : public Volumetric {
public:
    float minDepth = std::numeric_limits<float>::max();
    float depthAmplitude = 0.0f;
    ReadDX* readDx = nullptr;

    std::string Init() override;
    void CreatePoints() override;
};
