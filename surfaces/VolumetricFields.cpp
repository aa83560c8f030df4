// The two-colour potential cloud of the OpenDX grid, mirrored onto the molecule.
#include "surfaces/VolumetricFields.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "model/GUIMoleculeController.hpp"
#include "surfaces/ReadDX.hpp"

std::string VolumetricFields::Init() {
    readDx = dynamic_cast<ReadDX*>(UI::GUIMoleculeController::readdx.get());
    if (!readDx || readDx->_grid.Empty()) {
        engine::Log::Error("VolumetricFields > the OpenDX reader holds no grid");
        return "the OpenDX reader holds no grid";
    }
    // The grid stays the reader's property; it has to remain in place while CreatePoints runs,
    // which happens inside SetParticleSystem below.
    density = &readDx->_grid;
    delta = readDx->GetDelta();
    const engine::Vector3 o = readDx->GetOrigin();
    origin = engine::Vector3(-o.x, o.y, o.z);
    for (float v : density->values) {
        maxCharge = std::max(maxCharge, v);
        minCharge = std::min(minCharge, v);
    }
    // One scale serves both signs, so equal strengths look equally opaque: a grid from -2 to 8
    // gives 8, and its -2 cells get opacity 0.25. A grid entirely on one side of zero works too,
    // since the larger magnitude wins.
    chargeAmplitude = std::max(maxCharge, -minCharge);
    engine::Log::Info("Amplitude:");
    engine::Log::Info(engine::FormatFloat(chargeAmplitude));
    return SetParticleSystem();
}

void VolumetricFields::CreatePoints() {
    dynPoints.clear();
    if (!(chargeAmplitude > 0.0f)) return;
    const ScalarGrid& grid = *density;
    for (int i = 0; i < grid.X; ++i)
        for (int j = 0; j < grid.Y; ++j)
            for (int k = 0; k < grid.Z; ++k) {
                const float v = grid(i, j, k);
                float a = std::fabs(v) / chargeAmplitude;
                // Raising comes before the cutoff, so it also admits weaker cells: the limit drops
                // from 5 % to about 0.7 % of the amplitude.
                if (raise) a = std::min(a * ALPHA_FACTOR, 1.0f);
                if (!(a > ALPHA_THRESHOLD)) continue;
                const engine::Vector3 at = origin + engine::Vector3(-i * delta.x, j * delta.y, k * delta.z);
                // A value of exactly 0 has opacity 0 and was skipped above, so the red branch
                // receives negative values only.
                const engine::Color color = v > 0.0f ? engine::Color(0, 0, 1, a) : engine::Color(1, 0, 0, a);
                dynPoints.push_back(MakeParticle(at, color, particleScale * 0.8f / delta.x));
            }
}
