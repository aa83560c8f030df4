// Eased Catmull-Rom resampling of one run of key points, and its B-factor twin.
#include "cartoon/GenInterpolationPoint.hpp"

#include <algorithm>

#include "cartoon/MathUtils.hpp"

using engine::Vector3;

namespace {
// The easing of each segment: straight at first, a sine ease-out from a tenth of the way on.
constexpr float kEaseIn = 0.0f;
constexpr float kEaseOut = 0.1f;
}  // namespace

template <class SampleAt>
void GenInterpolationPoint::Sample(int factor, SampleAt&& sampleAt) {
    const int n = static_cast<int>(InputKeyNodes.size());
    lineCount = n * factor;
    SetupSplineInterpolator();
    OutputKeyNodes.clear();
    OutputTypeArray.clear();
    if (n == 0 || lineCount < 2) return;
    const std::string type = InputTypeArray.empty() ? std::string() : InputTypeArray.front();
    OutputKeyNodes.reserve(static_cast<std::size_t>(lineCount - 1));
    OutputTypeArray.reserve(static_cast<std::size_t>(lineCount - 1));
    for (int i = 1; i < lineCount; ++i) {
        const float tau = Duration * static_cast<float>(i) / static_cast<float>(lineCount);
        OutputKeyNodes.push_back(sampleAt(tau));
        OutputTypeArray.push_back(type);
    }
}

void GenInterpolationPoint::CalculateSpline() {
    Sample(smoothnessFactor, [this](float tau) { return GetHermiteAtTime(tau); });
}

void GenInterpolationPoint::SetupSplineInterpolator() {
    mNodes.clear();
    const std::size_t n = InputKeyNodes.size();
    if (n == 0) return;
    mNodes.reserve(n + 2);
    const float step = Duration / static_cast<float>(n);
    mNodes.emplace_back(InputKeyNodes.front(), 0.0f);
    for (std::size_t k = 0; k < n; ++k) mNodes.emplace_back(InputKeyNodes[k], step * static_cast<float>(k));
    const SplineNode last = mNodes.back();
    mNodes.push_back(last);
}

int GenInterpolationPoint::Locate(float timeParam, float& eased) const {
    eased = 0.0f;
    const int count = static_cast<int>(mNodes.size());
    if (count < 3) return -1;
    // Before the first key point (or not a number) reads as the first key point.
    if (!(timeParam >= mNodes[1].Time)) timeParam = mNodes[1].Time;
    if (timeParam >= mNodes[count - 2].Time) return -1;
    // The first node past timeParam among 1 ... count - 3, else count - 2; never node 1, whose
    // time is not past timeParam.
    const auto first = mNodes.begin() + 1, last = mNodes.begin() + (count - 2);
    const auto next = std::upper_bound(first, last, timeParam,
                                       [](float t, const SplineNode& node) { return t < node.Time; });
    const int c = static_cast<int>(next - mNodes.begin());
    const int i = c - 1;
    const float u = (timeParam - mNodes[i].Time) / (mNodes[c].Time - mNodes[i].Time);
    eased = MathUtils::Ease(u, kEaseIn, kEaseOut);
    return i;
}

Vector3 GenInterpolationPoint::GetHermiteAtTime(float timeParam) {
    float eased = 0.0f;
    const int i = Locate(timeParam, eased);
    if (i < 0) return mNodes.empty() ? Vector3(0.0f) : mNodes[mNodes.size() - 2].Point;
    return GetHermiteInternal(i, eased);
}

Vector3 GenInterpolationPoint::GetHermiteInternal(int idxFirstPoint, float t) const {
    const Vector3& p0 = mNodes[idxFirstPoint - 1].Point;
    const Vector3& p1 = mNodes[idxFirstPoint].Point;
    const Vector3& p2 = mNodes[idxFirstPoint + 1].Point;
    const Vector3& p3 = mNodes[idxFirstPoint + 2].Point;
    const Vector3 t1 = 0.5f * (p2 - p0);
    const Vector3 t2 = 0.5f * (p3 - p1);
    const float tt = t * t;
    const float ttt = tt * t;
    return (2.0f * ttt - 3.0f * tt + 1.0f) * p1 + (3.0f * tt - 2.0f * ttt) * p2 + (ttt - 2.0f * tt + t) * t1 +
           (ttt - tt) * t2;
}

// ---- B-factor twin

void GenInterpolationPoint_BF::CalculateSpline() {
    OutputBfactArray.clear();
    OutputBfactArray.reserve(InputKeyNodes.size() * static_cast<std::size_t>(std::max(smoothnessFactor, 0)));
    Sample(smoothnessFactor, [this](float tau) { return GetHermiteAtTime(tau); });
}

Vector3 GenInterpolationPoint_BF::GetHermiteAtTime(float timeParam) {
    // A key point without a value counts as 0.
    auto value = [this](int k) {
        return k >= 0 && static_cast<std::size_t>(k) < InputBfactArray.size() ? InputBfactArray[k] : 0.0f;
    };
    float eased = 0.0f;
    const int i = Locate(timeParam, eased);
    if (i < 0) {
        OutputBfactArray.push_back(value(static_cast<int>(InputKeyNodes.size()) - 1));
        return mNodes.empty() ? Vector3(0.0f) : mNodes[mNodes.size() - 2].Point;
    }
    // Nodes i and i + 1 are the key points i - 1 and i.
    const float from = value(i - 1), to = value(i);
    OutputBfactArray.push_back(from + (to - from) * eased);
    return GetHermiteInternal(i, eased);
}
