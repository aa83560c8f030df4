// Collects the flight-path nodes under the path root, in hierarchy order, and feeds them to
// the spline interpolator on the same camera.
#pragma once

#include "app/SplineInterpolator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

#include <vector>

class SplineController : public engine::Component {
public:
    enum eOrientationMode { NODE = 0, TANGENT = 1 };

    engine::Ref<engine::GameObject> SplineRoot;
    float Duration = 0.0f;  // seconds per node step
    eOrientationMode OrientationMode = NODE;
    SplineInterpolator::eWrapMode WrapMode = SplineInterpolator::ONCE;
    bool AutoStart = true;
    bool AutoClose = true;
    bool HideOnExecute = true;
    engine::Ref<SplineInterpolator> mSplineInterp;
    std::vector<engine::Ref<engine::GameObject>> mTransforms;

    void OnEnable() override;
    void Start() override;

    void Inicializa();
    std::vector<engine::Ref<engine::GameObject>> GetTransforms() const;
    void DisableTransforms();
    void SetupSplineInterpolator(SplineInterpolator& interp,
                                 const std::vector<engine::Ref<engine::GameObject>>& trans);
    void FollowSpline();
};
