// Depth cueing: one look-up of the depth map per atom.
#include "surfaces/DepthCueing.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "surfaces/ReadDX.hpp"

using Molecule::Model::MoleculeModel;
using Molecule::View::BallUpdate;

// Checks the reader before taking anything from it, then prepares what Darken needs: scale,
// origin, atom list and saved colours. The grid is held by pointer, so the reader must outlive
// this object.
DepthCueing::DepthCueing() {
    // The cast gives null both for an absent reader and for an object of another type.
    readDx = dynamic_cast<ReadDX*>(UI::GUIMoleculeController::readdx.get());
    if (!readDx || readDx->_grid.Empty()) throw std::runtime_error("DepthCueing: the OpenDX reader holds no grid");
    depth = &readDx->_grid;
    xDim = depth->X;
    yDim = depth->Y;
    zDim = depth->Z;
    engine::Log::Info("Dimensions:");
    engine::Log::Info(std::to_string(xDim));
    engine::Log::Info(std::to_string(yDim));
    engine::Log::Info(std::to_string(zDim));
    const engine::Vector3 d = readDx->GetDelta();
    invDelta = engine::Vector3(1.0f / d.x, 1.0f / d.y, 1.0f / d.z);
    const engine::Vector3 o = readDx->GetOrigin();
    // Mirrors x into the scene, and Darken negates the x index to match. With a reader origin of
    // 10 and a cell size of 1, an atom at scene x -13 lies at -13 + 10 = -3, which is cell 3.
    origin = engine::Vector3(-o.x, o.y, o.z);
    for (BallUpdate* ball : engine::GameObject::FindObjectsOfType<BallUpdate>())
        balls.push_back(engine::Ref<BallUpdate>(ball));
    // Must come before any Darken through this object, as Revert restores this copy.
    BuildColorList();
    reset = false;
}

// With the defaults, -1 gives the peak of 1.45, -6 gives 0.5 x 0.5 x 1.45 = 0.3625, and -11
// reaches the limit and gives 0.
float DepthCueing::Factor(float a) {
    if (a >= 0.0f) return 1.0f;
    const float shifted = a + OFFSET;
    if (shifted <= MAX_DEPTH) return 0.0f;
    const float falloff = 1.0f - std::fabs(shifted / MAX_DEPTH);
    return falloff * falloff * (POWER / 10.0f + 1.25f);
}

void DepthCueing::Darken() {
    skippedAtoms = 0;
    auto& colors = MoleculeModel::atomsColorList;
    for (const auto& ref : balls) {
        BallUpdate* ball = ref.get();
        if (!ball) continue;
        const engine::Vector3 v = invDelta * (ball->transform()->position() - origin);
        // The grid's x axis runs opposite to the scene's.
        const float ix = -std::trunc(v.x), iy = std::trunc(v.y), iz = std::trunc(v.z);
        // Checked against the grid as it is now: a later read may have replaced it.
        if (!(ix >= 0.0f && iy >= 0.0f && iz >= 0.0f && ix < depth->X && iy < depth->Y && iz < depth->Z) ||
            ball->number < 0 || static_cast<std::size_t>(ball->number) >= colors.size()) {
            ++skippedAtoms;
            continue;
        }
        // The conversion to int follows the range test, whose negated form also turns away NaN.
        const float a = (*depth)(static_cast<int>(ix), static_cast<int>(iy), static_cast<int>(iz));
        if (a >= 0.0f) continue;
        engine::Color& c = colors[static_cast<std::size_t>(ball->number)];
        // Handled apart from Factor, whose 0 would also wipe out alpha; this way the atom is black
        // but opaque.
        if (a + OFFSET <= MAX_DEPTH) {
            c = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
        } else {
            const float f = Factor(a);
            c = engine::Color(c.r * f, c.g * f, c.b * f, c.a * f);
        }
    }
    if (skippedAtoms > 0)
        engine::Log::Warning("DepthCueing: " + std::to_string(skippedAtoms) + " atoms outside the grid were left as they were");
    BallUpdate::resetColors = true;
    isEnabled = true;
}

// Restores the whole saved list, so other colour changes made since are lost too.
void DepthCueing::Revert() {
    engine::Log::Info("DepthCueing: Reverting to original colors");
    MoleculeModel::atomsColorList = originalColors;
    BallUpdate::resetColors = true;
    isEnabled = false;
}

void DepthCueing::BuildColorList() { originalColors = MoleculeModel::atomsColorList; }

// Restores the class-level settings and forgets the saved colours, so Revert has to come earlier.
// The atom list and grid pointer belong to each object and stay.
void DepthCueing::Reset() {
    invDelta = engine::Vector3(1.0f);
    origin = engine::Vector3(0.0f);
    OFFSET = 1.0f;
    MAX_DEPTH = -10.0f;
    POWER = 2.0f;
    originalColors.clear();
    isEnabled = reset = false;
    skippedAtoms = 0;
}
