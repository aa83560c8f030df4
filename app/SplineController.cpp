// Collects the flight-path nodes and feeds them to the spline interpolator.
#include "app/SplineController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace {

// Depth first, each child before its own descendants; an inactive object hides its subtree.
void CollectActive(engine::Transform* parent, std::vector<engine::Ref<engine::GameObject>>& out) {
    // Children A (with a child A1) and B come out as A, A1, B, and this order becomes the order
    // along the path.
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        // Looks at the object's own flag. The root's flag is not tested, but once
        // DisableTransforms has run the nodes below are inactive and nothing is collected.
        if (!child || !child->gameObject()->activeSelf()) continue;
        out.emplace_back(child->gameObject());
        CollectActive(child, out);
    }
}

void DeactivateAll(engine::Transform* parent) {
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        if (!child) continue;
        DeactivateAll(child);
        child->gameObject()->SetActive(false);
    }
}

}  // namespace

void SplineController::OnEnable() {
    SplineInterpolator* interp = mSplineInterp.get();
    if (!interp) return;
    interp->Duracion = Duration;
    mTransforms = GetTransforms();
    // Retimes nodes the interpolator already holds, which matters when AutoStart is off; otherwise
    // FollowSpline resets and refills it next.
    interp->FixDuration(Duration);
    if (AutoStart) FollowSpline();
}

void SplineController::Start() {
    SplineInterpolator* interp = mSplineInterp.get();
    if (!interp) return;
    interp->Duracion = Duration;
    mTransforms = GetTransforms();
    // Must follow GetTransforms, which skips inactive nodes and would return an empty list.
    if (HideOnExecute) DisableTransforms();
    if (AutoStart) FollowSpline();
}

void SplineController::Inicializa() {
    if (SplineInterpolator* interp = mSplineInterp.get()) interp->Duracion = Duration;
    mTransforms = GetTransforms();
    // Starts the path whatever AutoStart says.
    FollowSpline();
}

std::vector<engine::Ref<engine::GameObject>> SplineController::GetTransforms() const {
    std::vector<engine::Ref<engine::GameObject>> nodes;
    if (engine::GameObject* root = SplineRoot.get()) CollectActive(root->transform(), nodes);
    return nodes;
}

void SplineController::DisableTransforms() {
    engine::GameObject* root = SplineRoot.get();
    if (!root) return;
    DeactivateAll(root->transform());
    root->SetActive(false);
}

void SplineController::SetupSplineInterpolator(
    SplineInterpolator& interp, const std::vector<engine::Ref<engine::GameObject>>& trans) {
    // Comes first because AddPoint and SetAutoCloseMode throw in any state but "Reset".
    interp.Reset();
    const std::size_t count = trans.size();
    for (std::size_t c = 0; c < count; ++c) {
        engine::GameObject* node = trans[c].get();
        // A destroyed node is skipped but still uses up its time step: with Duration 2 and the
        // second of four gone, the rest sit at 0, 4 and 6 seconds.
        if (!node) continue;
        engine::Transform* t = node->transform();
        engine::Quaternion rotation = t->rotation();
        if (OrientationMode == TANGENT) {
            // Each node faces the next one, and the last faces the first on a closed path. Where
            // there is no such target, the node's own rotation is kept.
            if (c + 1 < count && trans[c + 1]) {
                rotation = engine::LookRotation(trans[c + 1]->transform()->position() - t->position(),
                                                t->up());
            } else if (c + 1 == count && AutoClose && trans[0]) {
                rotation = engine::LookRotation(trans[0]->transform()->position() - t->position(),
                                                t->up());
            }
        } else if (OrientationMode != NODE) {
            continue;
        }
        interp.AddPoint(t->position(), rotation, Duration * static_cast<float>(c),
                        engine::Vector2(0.0f, 1.0f));
    }
    // The way back to the start takes one more step: four nodes with Duration 2 sit at 0, 2, 4 and
    // 6, and the path closes at 8.
    if (AutoClose) interp.SetAutoCloseMode(Duration * static_cast<float>(count));
}

void SplineController::FollowSpline() {
    SplineInterpolator* interp = mSplineInterp.get();
    // With no nodes the interpolator is left exactly as it was, not reset.
    if (!interp || mTransforms.empty()) return;
    // Misuse errors end this start only; the caller's sequence goes on.
    try {
        SetupSplineInterpolator(*interp, mTransforms);
        interp->StartInterpolation(nullptr, true, WrapMode);
    } catch (const SplineInterpolator::Error& error) {
        engine::Log::Error(error.what());
    }
}
