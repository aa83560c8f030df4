// Resampling of one run of key points (one chain of a backbone trace) into a denser polyline: a
// uniform Catmull-Rom spline (cardinal, tension 0.5) whose parameter is eased within each
// segment. The B-factor twin also carries one value per key point along the curve.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"

class GenInterpolationPoint {
public:
    struct SplineNode {
        engine::Vector3 Point;
        float Time;
        SplineNode(const engine::Vector3& point, float time) : Point(point), Time(time) {}
        SplineNode(const SplineNode& other) = default;
    };

    float Duration = 1.0f;
    int lineCount = 1000;
    std::vector<engine::Vector3> InputKeyNodes;
    std::vector<std::string> InputTypeArray;
    std::vector<engine::Vector3> OutputKeyNodes;
    std::vector<std::string> OutputTypeArray;
    // The key points with the first and the last one doubled: n + 2 entries for n key points.
    std::vector<SplineNode> mNodes;

    // Samples per key point; the desktop "Smoothness" slider sets it from 1 to 15.
    static inline int smoothnessFactor = 8;
    static void Reset() { smoothnessFactor = 8; }

    // n key points give n * smoothnessFactor - 1 samples, from just after the first key point
    // to about smoothnessFactor copies of the last one.
    void CalculateSpline();
    void SetupSplineInterpolator();
    engine::Vector3 GetHermiteAtTime(float timeParam);
    engine::Vector3 GetHermiteInternal(int idxFirstPoint, float t) const;

protected:
    // The segment from node i to node i + 1 that holds timeParam, with its eased parameter;
    // -1 at or past the last key point (and for an empty table).
    int Locate(float timeParam, float& eased) const;
    // Fills OutputKeyNodes and OutputTypeArray with `factor` samples per key point, each taken
    // by sampleAt(τ).
    template <class SampleAt>
    void Sample(int factor, SampleAt&& sampleAt);
};

// The same resampling with one B-factor per key point, interpolated for every sample.
class GenInterpolationPoint_BF : public GenInterpolationPoint {
public:
    std::vector<float> InputBfactArray;
    std::vector<float> OutputBfactArray;

    // Set by the B-factor menu's own "Smoothness" slider, apart from the C-alpha trace's.
    static inline int smoothnessFactor = 8;
    static void Reset() { smoothnessFactor = 8; }

    void CalculateSpline();
    // Also appends the value at timeParam to OutputBfactArray.
    engine::Vector3 GetHermiteAtTime(float timeParam);
};
