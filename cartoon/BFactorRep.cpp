// The B-factor trace and its class table.
#include "cartoon/BFactorRep.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "cartoon/GenInterpolationArray.hpp"
#include "cartoon/TraceAtoms.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "model/AtomModel.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

using engine::Vector3;
using Molecule::Model::AtomModel;
using Molecule::Model::AtomTypeRef;
using Molecule::Model::MoleculeModel;

namespace {

// 1 ... 10.
int ClassOf(float value) {
    static constexpr std::array<double, 9> kUpperBounds = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    // Compared as double, which decides values at a bound: 0.1f is slightly above 0.1 and gets
    // class 2, while 0.7f is slightly below 0.7 and gets class 7.
    const double v = value;
    for (std::size_t k = 0; k < kUpperBounds.size(); ++k)
        if (v < kUpperBounds[k]) return static_cast<int>(k) + 1;
    // Reached from 0.9 upwards, and also by NaN, for which each comparison is false.
    return 10;
}

std::string Refuse(std::string message) {
    engine::Log::Warning(message);
    return message;
}

std::optional<float> FiniteNumber(const std::string& text) {
    const std::optional<float> value = engine::ParseFloat(text);
    // Infinities and NaN are refused too; a NaN end would pass the later test for a lower end
    // above the upper one.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// The mean B-factor of the residue of each given atom, a residue being a run of neighbouring
// atoms with one residue number and, where every atom has its chain, one chain.
std::vector<float> ResidueMeans(const std::vector<std::size_t>& atoms) {
    const auto& ids = MoleculeModel::residueIds;
    const auto& bFactors = MoleculeModel::BFactorList;
    const auto& chains = MoleculeModel::atomsChainList;
    // Only atoms that have both a residue number and a B-factor are averaged.
    const std::size_t n = std::min(ids.size(), bFactors.size());
    const bool byChain = chains.size() == n;
    auto sameResidue = [&](std::size_t a, std::size_t b) {
        return ids[a] == ids[b] && (!byChain || chains[a] == chains[b]);
    };
    std::vector<float> meanOfAtom(n);
    // Each pass handles one run and continues at its end. Residue numbers 5 5 5 6 with B-factors
    // 10 20 30 40 give 20 20 20 40; a number that returns later in the list starts a new run.
    for (std::size_t first = 0; first < n;) {
        std::size_t end = first + 1;
        while (end < n && sameResidue(end, first)) ++end;
        double sum = 0.0;
        for (std::size_t a = first; a < end; ++a) sum += bFactors[a];
        std::fill(meanOfAtom.begin() + first, meanOfAtom.begin() + end, static_cast<float>(sum / (end - first)));
        first = end;
    }
    std::vector<float> means;
    means.reserve(atoms.size());
    for (std::size_t a : atoms) means.push_back(a < n ? meanOfAtom[a] : 0.0f);
    return means;
}

}  // namespace

// Each point gets its residue's mean B-factor, scaled to the range from 0 to 1, and the scaled
// values are interpolated along with the points. Each sample's value then picks one of ten types.
// The refusals all come before StoreTrace, and only the one for too few points clears the existing
// trace.
std::string BFactorRep::CreateBFRep() {
    using M = MoleculeModel;
    std::vector<Vector3> points = M::backupCatomsLocationlist;
    std::vector<std::string> chains = M::backupCaSplineChainList;
    if (points.size() != chains.size())
        return Refuse("B-factor trace: the molecule has " + std::to_string(points.size()) + " trace atoms but " +
                      std::to_string(chains.size()) + " chain ids; load it again");
    if (points.size() <= 2) {
        TraceAtoms::ClearTrace();
        return Refuse("B-factor trace: the molecule has " + std::to_string(points.size()) +
                      " C-alpha atoms; a trace needs at least 3");
    }
    // A typed range is checked before anything changes, so a refused one keeps the last trace.
    std::optional<float> typedMin, typedMax;
    // Without rescaling both ends stay empty and the range is taken from the means themselves.
    if (UI::UIData::isRescale) {
        typedMin = FiniteNumber(minval);
        typedMax = FiniteNumber(maxval);
        if (!typedMin) return Refuse("B-factor range: the lower end \"" + minval + "\" is not a number");
        if (!typedMax) return Refuse("B-factor range: the upper end \"" + maxval + "\" is not a number");
        if (*typedMin > *typedMax)
            return Refuse("B-factor range: the lower end " + minval + " is above the upper end " + maxval);
    }
    // Means are looked up by atom index, so each atom needs its B-factor.
    if (M::BFactorList.size() != M::atomsNamelist.size())
        return Refuse("B-factor trace: only " + std::to_string(M::BFactorList.size()) + " of " +
                      std::to_string(M::atomsNamelist.size()) + " atom lines have a B-factor column");
    auto atoms = TraceAtoms::AtomOfEachEntry(points.size());
    if (!atoms) return Refuse("B-factor trace: the trace does not match the atom names; load the molecule again");
    // Has to precede the means, so that there is one value for each point that remains.
    TraceAtoms::RemoveAlternatePositions(points, chains, *atoms, false);

    std::vector<float> values = ResidueMeans(*atoms);
    // With typed ends 10 and 60 the width is 50, so a mean of 35 becomes 0.5 and class 6. Means
    // outside typed ends fall below 0 or above 1 and get class 1 or 10.
    const float lower = typedMin ? *typedMin : GetMin(values);
    const float width = typedMin ? *typedMax - *typedMin : GetMax(values) - lower;
    // A zero width (every mean equal, or equal typed ends) puts each point below or above the end.
    for (float& v : values) v = width > 0.0f ? (v - lower) / width : (v > lower ? 1.0f : 0.0f);
    minValue = lower;
    // Holds the width of the range, not its upper end; the text below adds the lower end back.
    maxValue = width;

    GenInterpolationArray_BF spline;
    spline.InputKeyNodes = std::move(points);
    spline.InputTypeArray = std::move(chains);
    spline.InputBfactArray = std::move(values);
    spline.CalculateSplineArray();

    // The ten types are looked up once, not per sample. ClassOf returns 1 to 10 for whatever value
    // the spline yields, so the index stays within the array.
    std::array<AtomTypeRef, 10> classTypes;
    for (int k = 1; k <= 10; ++k) classTypes[k - 1] = AtomModel::GetModel("BF" + std::to_string(k));
    std::vector<AtomTypeRef> types;
    types.reserve(spline.OutputBfactArray.size());
    for (float v : spline.OutputBfactArray) types.push_back(classTypes[ClassOf(v) - 1]);
    TraceAtoms::StoreTrace(std::move(spline.OutputKeyNodes), std::move(spline.OutputTypeArray), std::move(types));

    // Writes the range in use back to the text fields, which are the ones parsed as typed ends
    // when rescaling is on.
    minval = engine::FormatFloat(minValue);
    maxval = engine::FormatFloat(maxValue + minValue);
    return {};
}

float BFactorRep::GetMin(const std::vector<float>& ListValues) {
    // An empty list gives 0, as min_element would return the end iterator, which must not be
    // dereferenced.
    return ListValues.empty() ? 0.0f : *std::min_element(ListValues.begin(), ListValues.end());
}

float BFactorRep::GetMax(const std::vector<float>& ListValues) {
    return ListValues.empty() ? 0.0f : *std::max_element(ListValues.begin(), ListValues.end());
}

// Uses the same classes and names as the trace, so 0.35 gives BF4.
std::string BFactorRep::GetBFStyle(float BFValue) { return "BF" + std::to_string(ClassOf(BFValue)); }

void BFactorRep::Reset() {
    minValue = 0.0f;
    maxValue = 0.0f;
    minval.clear();
    maxval.clear();
}
