// The negative-potential cloud of the OpenDX grid, mirrored onto the molecule.
#include "surfaces/VolumetricDepth.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "model/GUIMoleculeController.hpp"
#include "surfaces/ReadDX.hpp"

std::string VolumetricDepth::Init() {
    // The cast gives null both when there is no reader and when the object is of another type, so
    // one test covers both.
    readDx = dynamic_cast<ReadDX*>(UI::GUIMoleculeController::readdx.get());
    if (!readDx || readDx->_grid.Empty()) {
        engine::Log::Error("VolumetricDepth > the OpenDX reader holds no grid");
        return "the OpenDX reader holds no grid";
    }
    density = &readDx->_grid;
    delta = readDx->GetDelta();
    const engine::Vector3 o = readDx->GetOrigin();
    // Negating x here and stepping by -i below mirrors the grid: with o.x = -10 and a step of 0.5,
    // cell 4 lies at 10 - 2 = 8, the negative of its unmirrored -8.
    origin = engine::Vector3(-o.x, o.y, o.z);
    for (float v : density->values) minDepth = std::min(minDepth, v);
    depthAmplitude = std::fabs(minDepth);
    engine::Log::Info("Amplitude:");
    engine::Log::Info(engine::FormatFloat(depthAmplitude));
    return SetParticleSystem();
}

void VolumetricDepth::CreatePoints() {
    dynPoints.clear();
    if (!(depthAmplitude > 0.0f)) return;
    const ScalarGrid& grid = *density;
    for (int i = 0; i < grid.X; ++i)
        for (int j = 0; j < grid.Y; ++j)
            for (int k = 0; k < grid.Z; ++k) {
                const float v = grid(i, j, k);
                // With a minimum of -4, a value of -1 gives 0.25 * 2.5 = 0.625, and raise lifts
                // that to 4.375, capped at 1. Without raise the cutoff of 0.05 falls at 2 % of the
                // amplitude, and values beyond 40 % of it end up fully opaque.
                float a = std::fabs(v / depthAmplitude) * 2.5f;
                if (raise) a = std::min(a * ALPHA_FACTOR, 1.0f);
                if (!(a > ALPHA_THRESHOLD && v < 0.0f)) continue;
                const engine::Vector3 at = origin + engine::Vector3(-i * delta.x, j * delta.y, k * delta.z);
                dynPoints.push_back(MakeParticle(at, engine::Color(0, 0, 0, a), delta.x * 2.8f));
            }
}
