// The density cloud over the process's density grid at the Surface window's resolution.
#include "surfaces/VolumetricDensity.hpp"

#include "engine/core/Log.hpp"
#include "model/MoleculeModel.hpp"
#include "surfaces/PDBtoDEN.hpp"

std::string VolumetricDensity::Init() {
    engine::GameObject* carrier = engine::GameObject::Create();
    pdb2den = carrier->ref();
    genDensity = engine::Ref<PDBtoDEN>(carrier->AddComponent<PDBtoDEN>());
    const std::string refused = PDBtoDEN::TranPDBtoDEN(2.0f, true);
    // The grid and its statics are read only after the conversion has succeeded; a refusal is
    // passed on as the reason.
    if (!refused.empty()) return refused;
    delta = PDBtoDEN::delta;
    fudgeFactor = PDBtoDEN::fudgeFactor;
    // Points at the converter's static grid, which this component does not own.
    density = &PDBtoDEN::gridS;
    inverseDelta = engine::Vector3(1.0f / delta.x, 1.0f / delta.y, 1.0f / delta.z);
    origin = Molecule::Model::MoleculeModel::MinValue;
    for (float v : density->values) {
        maxDensity = std::max(maxDensity, v);
        minDensity = std::min(minDensity, v);
    }
    densityAmplitude = maxDensity - minDensity;
    return SetParticleSystem();
}

void VolumetricDensity::CreatePoints() {
    dynPoints.clear();
    // The negated test covers a constant grid (range 0), an empty one (the starting extremes give
    // a negative range) and NaN, all of which produce no particles.
    if (!(densityAmplitude > 0.0f)) return;
    const ScalarGrid& grid = *density;
    for (int i = 0; i < grid.X; ++i)
        for (int j = 0; j < grid.Y; ++j)
            for (int k = 0; k < grid.Z; ++k) {
                // The value is divided by the range without subtracting the minimum: for a grid
                // from 0 to 4, a cell of 1 gets opacity 0.25, and one of 0.1 gets 0.025 and is
                // skipped.
                const float a = grid(i, j, k) / densityAmplitude;
                if (a <= ALPHA_THRESHOLD) continue;
                const engine::Vector3 cell(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k));
                dynPoints.push_back(MakeParticle(inverseDelta * (cell - fudgeFactor) + origin, engine::Color(0, 0, 1, a),
                                                 particleScale * inverseDelta.x));
            }
}
