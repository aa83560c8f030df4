// Run splitting of the backbone resamplers.
#include "cartoon/GenInterpolationArray.hpp"

#include <algorithm>

#include "cartoon/GenInterpolationPoint.hpp"
#include "engine/core/Log.hpp"

using engine::Vector3;

namespace {

// Moves the elements out, so the strings in from are left unspecified; it is used on the outputs
// of a run that is about to be destroyed.
template <class T>
void Append(std::vector<T>& to, std::vector<T>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// Calls run(first, end) for each run [first, end) of neighbours whose types are equal.
template <class Run>
void ForEachRun(const std::vector<std::string>& types, std::size_t n, Run&& run) {
    // The loop goes one step past the end so that i == n closes the last run. Types A, A, B give
    // [0, 2) and [2, 3); n = 0 gives no run. A type that comes back after another one starts a new
    // run.
    std::size_t first = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        if (i < n && types[i] == types[i - 1]) continue;
        if (first < i) run(first, i);
        first = i;
    }
}

// A length mismatch is logged but not fatal: the callers go on with the first min(points, types)
// entries.
std::size_t CommonLength(std::size_t points, std::size_t types, const char* who) {
    if (points != types)
        engine::Log::Warning(std::string(who) + " > " + std::to_string(points) + " key points but " +
                             std::to_string(types) + " types; only the common part is resampled");
    return std::min(points, types);
}

}  // namespace

void GenInterpolationArray::CalculateSplineArray() {
    OutputKeyNodes = {};
    OutputTypeArray = {};
    const std::size_t n =
        CommonLength(InputKeyNodes.size(), InputTypeArray.size(), "GenInterpolationArray::CalculateSplineArray");
    // A negative factor would turn into a huge size_t in the reserve, hence the clamp to 0. The
    // figure is a slight overestimate, as each run yields one sample less than its points times
    // the factor.
    const std::size_t expected = n * static_cast<std::size_t>(std::max(GenInterpolationPoint::smoothnessFactor, 0));
    OutputKeyNodes.reserve(expected);
    OutputTypeArray.reserve(expected);
    // Each run has its own resampler with its own time span, so the end tangents of a chain use no
    // point of the next one.
    ForEachRun(InputTypeArray, n, [&](std::size_t first, std::size_t end) {
        GenInterpolationPoint run;
        run.Duration = 1.0f;
        run.InputKeyNodes.assign(InputKeyNodes.begin() + first, InputKeyNodes.begin() + end);
        run.InputTypeArray.assign(InputTypeArray.begin() + first, InputTypeArray.begin() + end);
        run.CalculateSpline();
        Append(OutputKeyNodes, run.OutputKeyNodes);
        Append(OutputTypeArray, run.OutputTypeArray);
    });
}

// The lists are moved in and replaced by the results, so both come back equally long. Two chains
// of 50 points at factor 8 give 2 * (50 * 8 - 1) = 798 samples.
void GenInterpolationArray::InterpolateTrace(std::vector<Vector3>& points, std::vector<std::string>& chains) {
    GenInterpolationArray spline;
    spline.InputKeyNodes = std::move(points);
    spline.InputTypeArray = std::move(chains);
    spline.CalculateSplineArray();
    points = std::move(spline.OutputKeyNodes);
    chains = std::move(spline.OutputTypeArray);
}

// The B-factor list does not limit the length: only key points and types are compared, and missing
// values are filled in per run.
void GenInterpolationArray_BF::CalculateSplineArray() {
    engine::Log::Info("Entering :: CalculateSplineArray()");
    OutputKeyNodes = {};
    OutputTypeArray = {};
    OutputBfactArray = {};
    const std::size_t n =
        CommonLength(InputKeyNodes.size(), InputTypeArray.size(), "GenInterpolationArray_BF::CalculateSplineArray");
    const std::size_t expected = n * static_cast<std::size_t>(std::max(GenInterpolationPoint_BF::smoothnessFactor, 0));
    OutputKeyNodes.reserve(expected);
    OutputTypeArray.reserve(expected);
    OutputBfactArray.reserve(expected);
    // The run must be declared as the _BF type: CalculateSpline and smoothnessFactor are hidden in
    // the derived class, not virtual, so a base object would use the other factor and produce no
    // B-factors.
    ForEachRun(InputTypeArray, n, [&](std::size_t first, std::size_t end) {
        GenInterpolationPoint_BF run;
        run.Duration = 1.0f;
        run.InputKeyNodes.assign(InputKeyNodes.begin() + first, InputKeyNodes.begin() + end);
        run.InputTypeArray.assign(InputTypeArray.begin() + first, InputTypeArray.begin() + end);
        // Padding with 0 keeps the values aligned with the run's key points, as k is an index into
        // the whole trace.
        for (std::size_t k = first; k < end; ++k)
            run.InputBfactArray.push_back(k < InputBfactArray.size() ? InputBfactArray[k] : 0.0f);
        // Adds one B-factor per sample, which keeps the three outputs equally long.
        run.CalculateSpline();
        Append(OutputKeyNodes, run.OutputKeyNodes);
        Append(OutputTypeArray, run.OutputTypeArray);
        Append(OutputBfactArray, run.OutputBfactArray);
        engine::Log::Info("(string)(InputTypeArray[i-1])!=(string)(InputTypeArray[i])");
    });
}
