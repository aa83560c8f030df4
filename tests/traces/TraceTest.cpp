// The C-alpha and B-factor traces on loaded entries and on small hand-made proteins: the trace
// lists and their bonds, the B-factor classes and ranges, and the inputs that must be refused.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cartoon/AlphaChainSmoother.hpp"
#include "cartoon/BFactorRep.hpp"
#include "cartoon/GenInterpolationArray.hpp"
#include "cartoon/GenInterpolationPoint.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/TestHarness.hpp"
#include "model/ControlMolecule.hpp"
#include "model/ModelFixture.hpp"
#include "model/RequestPDB.hpp"

using engine::Vector3;
using Molecule::Control::ControlMolecule;
using Molecule::Model::AtomModel;
using Molecule::Model::MoleculeModel;
using UI::UIData;

namespace {

// The trace settings and results are static, so they outlive a test. This runs both before and
// after each one, so that a changed smoothnessFactor or a typed range stays inside the test that
// set it. Clearing traceInterpolator means that a load interpolates the trace only where a test
// installs the function itself.
void ResetTraceState() {
    model_test::ResetModelState();
    GenInterpolationPoint::Reset();
    GenInterpolationPoint_BF::Reset();
    BFactorRep::Reset();
    ControlMolecule::traceInterpolator = nullptr;
}

// The harness is a member, so it is built before SetUp and destroyed after TearDown. Both resets
// therefore run while its world still exists.
class TraceTest : public ::testing::Test {
protected:
    // A fresh world whose persistent folder (the bond file's) is a temporary one.
    engine::TestHarness harness;

    void SetUp() override {
        engine::Log::SetEcho(false);
        ResetTraceState();
        // Set after the reset, so that the reset cannot overwrite it.
        UI::GUIDisplay::pdbID = "trace";
    }
    void TearDown() override { ResetTraceState(); }

    // The ASSERT macros need a void function and return from this one only; a test body carries on
    // after a failed load. CreateMoleculeNow reports success as an empty string, so on failure its
    // message appears in the test output.
    static void Load(const std::string& entry) {
        const std::string text = model_test::ReadFile(model_test::EntryPath(entry));
        ASSERT_FALSE(text.empty()) << entry;
        ASSERT_EQ(ControlMolecule::CreateMoleculeNow(text, entry), "");
    }
};

// One residue of a hand-made protein: an N, a CA (unless it has none) and a C, all with the
// residue's B-factor.
struct Residue {
    char chain;
    int number;
    double bFactor;
    // The defaults let an ordinary residue be written as {chain, number, bFactor}. Without a CA, a
    // residue still has its N and C atoms but adds no trace point.
    bool hasCAlpha = true;
    const char* record = "ATOM";
};

// Writes the residues as PDB lines along a bent path: x grows by 3.8 per residue, y flips between
// -1.5 and 1.5, and z grows with the square of the index. Residue 0 has its CA at (0, -1.5, 0) and
// residue 1 at (3.8, 1.5, 0.2), about 4.8 apart, so no two trace points coincide. The position
// depends on the place in the list alone, not on chain or number.
std::string Protein(const std::vector<Residue>& residues) {
    std::ostringstream out;
    int serial = 1, k = 0;
    for (const Residue& r : residues) {
        const double x = 3.8 * k, y = (k % 2) ? 1.5 : -1.5, z = 0.2 * k * k;
        ++k;
        // Serial numbers run on through all residues and are taken only for atoms that are
        // written, so a left-out CA makes no gap. N and C sit one unit either side of the CA along
        // x and carry the same B-factor, which makes the residue's mean equal to bFactor.
        out << model_test::AtomLine(r.record, serial++, " N  ", "ALA", r.chain, r.number, x - 1.0, y, z, r.bFactor)
            << "\n";
        if (r.hasCAlpha)
            out << model_test::AtomLine(r.record, serial++, " CA ", "ALA", r.chain, r.number, x, y, z, r.bFactor)
                << "\n";
        out << model_test::AtomLine(r.record, serial++, " C  ", "ALA", r.chain, r.number, x + 1.0, y, z, r.bFactor)
            << "\n";
    }
    return out.str();
}

void Build(const std::string& text) { ASSERT_EQ(ControlMolecule::CreateMoleculeNow(text, "protein"), ""); }

// Lengths of the runs of equal neighbours.
std::vector<std::size_t> Runs(const std::vector<std::string>& chains) {
    // Counts stretches, not distinct names: A, A, B, A gives 2, 1, 1. An empty list gives no runs,
    // and the test for i == 0 comes first so that chains[i - 1] is never read before the start.
    std::vector<std::size_t> runs;
    for (std::size_t i = 0; i < chains.size(); ++i)
        if (i == 0 || chains[i] != chains[i - 1])
            runs.push_back(1);
        else
            ++runs.back();
    return runs;
}

// The expected number of trace samples: a chain of n points gives n * factor - 1. With factor 8,
// chains of 3 and 2 points give 23 + 15 = 38; with factor 1 a chain gives one sample fewer than it
// has points. The subtraction is per chain, so the runs have to be kept apart and not summed
// first.
std::size_t SamplesOf(const std::vector<std::size_t>& runs, int factor) {
    std::size_t n = 0;
    for (std::size_t run : runs) n += run * factor - 1;
    return n;
}

// An empty list passes, so the tests check the list's size separately.
bool AllFinite(const std::vector<Vector3>& points) {
    for (const auto& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

// The class names of the trace points, read back from their atom types.
std::vector<std::string> Classes() {
    // The lookup goes by object identity: it relies on GetModel giving the same object for a name
    // here as it gave when the trace was built. A type that is none of BF1 to BF10 comes out as
    // "?", which keeps the result as long as the type list.
    std::map<const AtomModel*, std::string> names;
    for (int k = 1; k <= 10; ++k) names[AtomModel::GetModel("BF" + std::to_string(k)).get()] = "BF" + std::to_string(k);
    std::vector<std::string> classes;
    for (const auto& type : MoleculeModel::CaSplineTypeList) {
        auto it = names.find(type.get());
        classes.push_back(it == names.end() ? "?" : it->second);
    }
    return classes;
}

// Requires each bond to join a sample to the very next one and both to lie in the same chain. The
// range check comes first because the chain list is indexed with the bond's ends afterwards; the
// cast turns a negative index into a huge one, which fails too.
void ExpectBondsWithinChains() {
    const auto& chains = MoleculeModel::CaSplineChainList;
    for (const auto& bond : MoleculeModel::bondCAList) {
        ASSERT_LT(static_cast<std::size_t>(bond[1]), chains.size());
        ASSERT_EQ(bond[1], bond[0] + 1);
        ASSERT_EQ(chains[bond[0]], chains[bond[1]]) << bond[0];
    }
}

}  // namespace

// ---- Class table

TEST_F(TraceTest, BFactorClassesAreHalfOpenAndComparedInDoublePrecision) {
    struct Case {
        float value;
        const char* style;
    };
    // A value equal to a boundary belongs to the class above it, as 0.5, which is exact in both
    // precisions, shows with BF6. The other tenths are rounded as floats, so each falls on the
    // side its rounded value lies on. NaN is below no boundary and ends in the last class.
    const Case cases[] = {
        {-3.0f, "BF1"},  {0.0f, "BF1"},  {0.0999f, "BF1"},
        {0.1f, "BF2"},  // 0.100000001 is not below the double 0.1
        {0.2f, "BF3"},  {0.3f, "BF4"},  {0.4f, "BF5"},  {0.5f, "BF6"},  {0.6f, "BF7"},
        {0.7f, "BF7"},  // 0.699999988 is below the double 0.7
        {0.8f, "BF9"},  // 0.800000012 is not below the double 0.8
        {0.9f, "BF9"},  // 0.899999976 is below the double 0.9
        {std::nextafter(0.9f, 1.0f), "BF10"}, {1.0f, "BF10"}, {250.0f, "BF10"},
        {std::nanf(""), "BF10"}, {INFINITY, "BF10"}, {-INFINITY, "BF1"},
    };
    for (const Case& c : cases) EXPECT_EQ(BFactorRep::GetBFStyle(c.value), c.style) << c.value;
}

TEST_F(TraceTest, MinAndMaxOfAList) {
    // The negative entry shows that the search does not start from zero; zero is the answer for an
    // empty list only.
    EXPECT_EQ(BFactorRep::GetMin({4.0f, -2.5f, 9.0f}), -2.5f);
    EXPECT_EQ(BFactorRep::GetMax({4.0f, -2.5f, 9.0f}), 9.0f);
    EXPECT_EQ(BFactorRep::GetMin({7.0f}), 7.0f);
    EXPECT_EQ(BFactorRep::GetMin({}), 0.0f);
    EXPECT_EQ(BFactorRep::GetMax({}), 0.0f);
}

// ---- Loads of real entries

TEST_F(TraceTest, TheLoadRoutineKeepsTheTraceBackupsAndInterpolatesTheTrace) {
    engine::GameObject* box = engine::GameObject::Create("LoadBox");
    auto* reader = box->AddComponent<ParseData::ParsePDB::RequestPDB>();
    auto* builder = box->AddComponent<ControlMolecule>();
    builder->request = reader->ref<ParseData::ParsePDB::RequestPDB>();
    // Has to be in place before the routine starts, since SetUp has cleared it and the load is
    // what calls it.
    ControlMolecule::traceInterpolator = GenInterpolationArray::InterpolateTrace;
    bool finished = false, built = false;
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // named local that lives until the test ends. A temporary would be gone by the time the
    // routine resumes.
    auto run = [&]() -> engine::Routine {
        built = co_await builder->CreateMolecule(model_test::ReadFile(model_test::EntryPath("6lu7.pdb")), "6lu7.pdb");
        // Set last, so that once the wait below ends, the value of built is final.
        finished = true;
    };
    builder->StartCoroutine(run());
    ASSERT_TRUE(harness.StepUntil([&] { return finished; }, 50));
    ASSERT_TRUE(built);

    const auto& trace = MoleculeModel::CatomsLocationlist;
    ASSERT_GT(trace.size(), 300u);
    EXPECT_EQ(MoleculeModel::backupCatomsLocationlist, trace);  // centred, as the trace
    ASSERT_EQ(MoleculeModel::backupCaSplineChainList.size(), trace.size());
    EXPECT_EQ(MoleculeModel::backupCaSplineChainList.front(), "A");
    const auto runs = Runs(MoleculeModel::backupCaSplineChainList);
    // The load has already interpolated here, before either trace is asked for, at 8 samples per
    // residue.
    EXPECT_EQ(MoleculeModel::CaSplineList.size(), SamplesOf(runs, 8));
    EXPECT_EQ(MoleculeModel::CaSplineTypeList.size(), MoleculeModel::CaSplineList.size());

    // Both traces build from the loaded entry.
    EXPECT_EQ(AlphaChainSmoother::ReSpline(), "");
    // The same count as after the load: a rebuild replaces the earlier samples and does not append
    // to them.
    EXPECT_EQ(MoleculeModel::CaSplineList.size(), SamplesOf(runs, 8));
    EXPECT_EQ(BFactorRep::CreateBFRep(), "");
    EXPECT_EQ(MoleculeModel::CaSplineList.size(), SamplesOf(runs, 8));
}

TEST_F(TraceTest, CAlphaTraceOfTheSpikeTrimerIsOneCurvePerChainInItsChainColour) {
    Load("6vxx.pdb");
    const auto runs = Runs(MoleculeModel::backupCaSplineChainList);
    // Three runs, not merely three names, so the C-alpha atoms of each chain stand together in the
    // list.
    ASSERT_EQ(runs.size(), 3u);
    ASSERT_EQ(MoleculeModel::backupCaSplineChainList.size(), MoleculeModel::CatomsLocationlist.size());
    // Loading alone makes no atom bonds; the first ReSpline below does. That is what gives the
    // later comparison its starting point.
    ASSERT_TRUE(MoleculeModel::bondEPList.empty());
    Molecule::Model::BondList atomBonds;
    auto PartnerCount = [] {
        std::size_t n = 0;
        for (const auto& partners : MoleculeModel::bondEPDict) n += partners.size();
        return n;
    };
    // The factor goes down and up again, so a build has to shrink as well as grow the lists. The 8
    // comes last because the check after the loop looks at its result.
    for (int factor : {15, 1, 8}) {
        SCOPED_TRACE(factor);
        GenInterpolationPoint::smoothnessFactor = factor;
        ASSERT_EQ(AlphaChainSmoother::ReSpline(), "");
        const std::size_t n = SamplesOf(runs, factor);
        ASSERT_EQ(MoleculeModel::CaSplineList.size(), n);
        ASSERT_EQ(MoleculeModel::CaSplineChainList.size(), n);
        ASSERT_EQ(MoleculeModel::CaSplineTypeList.size(), n);
        EXPECT_TRUE(AllFinite(MoleculeModel::CaSplineList));
        // Looks at every 97th sample only, enough to meet all three long chains without a lookup
        // for each sample.
        for (std::size_t i = 0; i < n; i += 97)
            ASSERT_EQ(MoleculeModel::CaSplineTypeList[i], AtomModel::GetModel("chain" + MoleculeModel::CaSplineChainList[i]));
        EXPECT_EQ(std::set<std::string>(MoleculeModel::CaSplineChainList.begin(), MoleculeModel::CaSplineChainList.end()),
                  (std::set<std::string>{"A", "B", "C"}));
        // A bond between every two neighbours of a chain and none from one chain to the next.
        EXPECT_EQ(MoleculeModel::bondCAList.size(), n - runs.size());
        ExpectBondsWithinChains();
        // The atoms' bonds are made once; later builds keep them and add no partner twice.
        ASSERT_FALSE(MoleculeModel::bondEPList.empty());
        // Filled on the first pass only; the passes after it compare against that copy.
        if (atomBonds.empty()) atomBonds = MoleculeModel::bondEPList;
        EXPECT_EQ(MoleculeModel::bondEPList, atomBonds);
        // One partner entry per bond in total. A second build that added the partners again would
        // raise this sum while the bond list stayed the same.
        EXPECT_EQ(PartnerCount(), atomBonds.size());
        EXPECT_EQ(MoleculeModel::bondsnumber, static_cast<std::int64_t>(MoleculeModel::bondEPList.size()));
        EXPECT_EQ(MoleculeModel::atomsnumber, static_cast<std::int64_t>(MoleculeModel::atomsLocationlist.size()));
    }
    // With factor 1 the samples are the trace points after the first of each chain.
    EXPECT_EQ(MoleculeModel::CaSplineList.size(), SamplesOf(runs, 8));
    GenInterpolationPoint::smoothnessFactor = 1;
    ASSERT_EQ(AlphaChainSmoother::ReSpline(), "");
    const auto& trace = MoleculeModel::CatomsLocationlist;
    // Sample k - 1 lies on trace point k because the first point of the chain gives no sample. The
    // loop stays in the first chain, since each further chain shifts the indices by one more.
    for (std::size_t k = 1; k < runs[0]; k += 50) {
        const Vector3 d = MoleculeModel::CaSplineList[k - 1] - trace[k];
        ASSERT_LT(glm::length(d), 1e-3f) << k;
    }
}

TEST_F(TraceTest, AlternateCAlphaPositionsLeaveOneTracePointPerResidue) {
    Load("6m0j.pdb");  // two residues with an alternate C-alpha, A228 and E493
    GenInterpolationPoint::smoothnessFactor = 1;
    engine::LogCapture log;
    ASSERT_EQ(AlphaChainSmoother::ReSpline(), "");
    // One message for each dropped C-alpha. The capture is opened before the build so that it sees
    // both.
    EXPECT_EQ(log.Count("Remove"), 2);
    const auto runs = Runs(MoleculeModel::backupCaSplineChainList);
    // The backup chain list still counts both alternates, so the two dropped points are subtracted
    // here. Each costs as many samples as the factor: 1 each in this build, 8 each in the B-factor
    // build below.
    EXPECT_EQ(MoleculeModel::CaSplineList.size(), SamplesOf(runs, 1) - 2);
    // No two neighbours of a chain are a few hundredths of an angstrom apart any more.
    for (const auto& bond : MoleculeModel::bondCAList)
        ASSERT_GT(glm::distance(MoleculeModel::CaSplineList[bond[0]], MoleculeModel::CaSplineList[bond[1]]), 1.0f)
            << bond[0];
    ASSERT_EQ(BFactorRep::CreateBFRep(), "");
    EXPECT_EQ(MoleculeModel::CaSplineList.size(), SamplesOf(runs, 8) - 2 * 8);
}

TEST_F(TraceTest, BFactorTraceOfTheMainProteaseSpansTheResidueMeans) {
    Load("6lu7.pdb");
    // The residue means from the file itself, for the residues that have a trace atom.
    std::istringstream file(model_test::ReadFile(model_test::EntryPath("6lu7.pdb")));
    std::vector<double> means;
    std::string line, lastKey;
    double sum = 0;
    int count = 0;
    bool hasTrace = false;
    // Ends the current residue: it stores the mean only if a trace atom was seen, then clears the
    // sums either way. With no atoms counted, as at the very first line, it stores nothing and
    // does not divide by zero.
    auto close = [&] {
        if (count && hasTrace) means.push_back(sum / count);
        sum = 0, count = 0, hasTrace = false;
    };
    while (std::getline(file, line)) {
        // Stops after the first model, so that further models do not add their residues again.
        if (line.rfind("ENDMDL", 0) == 0) break;
        if (line.rfind("ATOM", 0) != 0 && line.rfind("HETATM", 0) != 0) continue;
        if (line.substr(17, 3) == "HOH") continue;
        const std::string key = line.substr(22, 4);
        if (key != lastKey) close();
        lastKey = key;
        sum += *engine::ParseDouble(line.substr(60, 6));
        ++count;
        const std::string name(engine::Trim(line.substr(12, 4)));
        hasTrace = hasTrace || name.rfind("CA", 0) == 0;
    }
    // No change of residue number follows the last residue, so it has to be closed by hand.
    close();
    // The means are later indexed by trace point, which is only valid if there is exactly one for
    // each.
    ASSERT_EQ(means.size(), MoleculeModel::backupCatomsLocationlist.size());
    const double low = *std::min_element(means.begin(), means.end());
    const double high = *std::max_element(means.begin(), means.end());

    ASSERT_EQ(BFactorRep::CreateBFRep(), "");
    EXPECT_NEAR(*engine::ParseFloat(BFactorRep::minval), low, 1e-3);
    EXPECT_NEAR(*engine::ParseFloat(BFactorRep::maxval), high, 1e-3);
    EXPECT_NEAR(BFactorRep::minValue, low, 1e-3);
    // minValue is the lower end, but maxValue is the width of the range and not its upper end; the
    // upper end is in the string maxval.
    EXPECT_NEAR(BFactorRep::maxValue, high - low, 1e-3);
    const auto classes = Classes();
    ASSERT_EQ(classes.size(), MoleculeModel::CaSplineList.size());
    std::set<std::string> seen(classes.begin(), classes.end());
    EXPECT_EQ(seen.count("?"), 0u);
    EXPECT_GE(seen.size(), 6u);
    EXPECT_TRUE(seen.count("BF1") && seen.count("BF10"));
    ExpectBondsWithinChains();
    EXPECT_TRUE(AllFinite(MoleculeModel::CaSplineList));

    // With one sample per residue each point is classed by its own residue's mean.
    GenInterpolationPoint_BF::smoothnessFactor = 1;
    ASSERT_EQ(BFactorRep::CreateBFRep(), "");
    const auto runs = Runs(MoleculeModel::backupCaSplineChainList);
    ASSERT_EQ(Classes().size(), SamplesOf(runs, 1));
    // Sample k - 1 belongs to residue k. The quotient is formed in double and then narrowed to
    // float, because a value near a class boundary can change class with the rounding.
    for (std::size_t k = 1; k < runs[0]; ++k)
        ASSERT_EQ(Classes()[k - 1], BFactorRep::GetBFStyle(static_cast<float>((means[k] - low) / (high - low)))) << k;
}

// ---- Hand-made proteins

TEST_F(TraceTest, EachTracePointTakesTheMeanOfItsOwnResidue) {
    // A ligand without a C-alpha sits between residues 1 and 2; it is neither a trace point nor
    // part of the range.
    Build(Protein({{'A', 1, 10}, {'A', 500, 1000, false, "HETATM"}, {'A', 2, 20}, {'A', 3, 30}, {'A', 4, 40}}));
    GenInterpolationPoint_BF::smoothnessFactor = 1;
    ASSERT_EQ(BFactorRep::CreateBFRep(), "");
    EXPECT_EQ(Classes(), (std::vector<std::string>{"BF4", "BF7", "BF10"}));  // 1/3, 2/3, 1
    EXPECT_EQ(BFactorRep::minval, "10");
    // Had the ligand's 1000 counted, this would read "1000" and residue 4 would drop to 30 / 990,
    // about 0.03, in BF1.
    EXPECT_EQ(BFactorRep::maxval, "40");

    // A typed range: below its lower end BF1, at or above its upper end BF10.
    UIData::isRescale = true;
    BFactorRep::minval = "15";
    BFactorRep::maxval = "35";
    GenInterpolationPoint_BF::smoothnessFactor = 2;
    ASSERT_EQ(BFactorRep::CreateBFRep(), "");
    // Samples: halfway to residue 2 (from 10), residue 2 (0.25), ..., residue 4 (1.25), copies.
    const auto classes = Classes();
    ASSERT_EQ(classes.size(), 7u);
    // Odd indices fall on residues at two samples per residue. Residue 2 gives (20 - 15) / 20 =
    // 0.25, residue 3 gives 0.75 and residue 4 gives 1.25, which is beyond the range and stays in
    // the top class.
    EXPECT_EQ(classes[1], "BF3");
    EXPECT_EQ(classes[3], "BF8");
    EXPECT_EQ(classes[5], "BF10");
    EXPECT_EQ(classes[6], "BF10");
    EXPECT_EQ(BFactorRep::minval, "15");
    EXPECT_EQ(BFactorRep::maxval, "35");
    EXPECT_FLOAT_EQ(BFactorRep::minValue, 15.0f);
    // The width again: 35 - 15.
    EXPECT_FLOAT_EQ(BFactorRep::maxValue, 20.0f);
}

TEST_F(TraceTest, ATypedRangeThatIsNotTwoOrderedNumbersIsRefusedAndTheTraceKept) {
    Build(Protein({{'A', 1, 10}, {'A', 2, 20}, {'A', 3, 30}, {'A', 4, 40}}));
    ASSERT_EQ(BFactorRep::CreateBFRep(), "");
    // Copies, not references, since they must still hold the first trace after the refused builds.
    const auto points = MoleculeModel::CaSplineList;
    const auto types = MoleculeModel::CaSplineTypeList;
    const auto bonds = MoleculeModel::bondCAList;
    UIData::isRescale = true;
    struct Case {
        const char* low;
        const char* high;
    };
    // In turn: ends in the wrong order, text, an empty end, both empty, a NaN, an infinity, a
    // decimal comma and a number with text after it. A string has to be a finite number as a whole
    // to count.
    for (const Case& c : {Case{"30", "20"}, Case{"abc", "20"}, Case{"10", ""}, Case{"", ""}, Case{"nan", "20"},
                          Case{"10", "inf"}, Case{"1,5", "20"}, Case{"10", "20 degrees"}}) {
        SCOPED_TRACE(std::string(c.low) + " .. " + c.high);
        BFactorRep::minval = c.low;
        BFactorRep::maxval = c.high;
        // Opened anew for each case, so a warning from an earlier one cannot satisfy the check.
        engine::LogCapture log;
        const std::string message = BFactorRep::CreateBFRep();
        EXPECT_NE(message, "");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, message));
        EXPECT_EQ(MoleculeModel::CaSplineList, points);
        EXPECT_EQ(MoleculeModel::CaSplineTypeList, types);
        EXPECT_EQ(MoleculeModel::bondCAList, bonds);
        EXPECT_EQ(BFactorRep::minval, c.low);
        EXPECT_EQ(BFactorRep::maxval, c.high);
    }
    // Equal ends are a range: each mean is below or at/above it.
    BFactorRep::minval = "25";
    BFactorRep::maxval = "25";
    GenInterpolationPoint_BF::smoothnessFactor = 1;
    ASSERT_EQ(BFactorRep::CreateBFRep(), "");
    // Residue 1 has no sample at factor 1. Residue 2 with 20 lies below 25; residues 3 and 4 lie
    // above it. The zero width must not spoil this.
    EXPECT_EQ(Classes(), (std::vector<std::string>{"BF1", "BF10", "BF10"}));
}

TEST_F(TraceTest, MissingBFactorsPutEveryResidueInOneClassWithoutDividingByZero) {
    Build(Protein({{'A', 1, 0}, {'A', 2, 0}, {'A', 3, 0}, {'B', 1, 0}, {'B', 2, 0}}));
    ASSERT_EQ(BFactorRep::CreateBFRep(), "");
    const auto classes = Classes();
    ASSERT_EQ(classes.size(), 23u + 15u);
    // A plain 0 / 0 would be NaN, which GetBFStyle puts in BF10, so BF1 shows that the empty width
    // is handled apart. It also differs from a typed range with equal ends, where a mean at that
    // value goes to BF10.
    EXPECT_EQ(std::set<std::string>(classes.begin(), classes.end()), std::set<std::string>{"BF1"});
    EXPECT_TRUE(AllFinite(MoleculeModel::CaSplineList));
    EXPECT_EQ(BFactorRep::minval, "0");
    EXPECT_EQ(BFactorRep::maxval, "0");

    // Lines without the B-factor column: nothing to class them by.
    std::string text = Protein({{'A', 1, 10}, {'A', 2, 20}, {'A', 3, 30}});
    // The first 54 columns of a PDB atom line end with the z coordinate, so the cut removes
    // occupancy and B-factor but leaves a valid position. One such atom among good ones is enough
    // for the refusal.
    text += model_test::AtomLine("ATOM", 99, " CA ", "ALA", 'A', 4, 20, 0, 0).substr(0, 54) + "\n";
    Build(text);
    const std::string message = BFactorRep::CreateBFRep();
    EXPECT_NE(message.find("B-factor"), std::string::npos) << message;
}

TEST_F(TraceTest, TwoCAlphaAtomsOrFewerGiveNoTraceAndAMessage) {
    struct Case {
        const char* what;
        std::vector<Residue> residues;
    };
    // The limit counts C-alpha atoms in the whole molecule, not residues: the last case has three
    // residues but two trace points.
    const std::vector<Case> cases = {
        {"none", {{'A', 1, 10, false}, {'A', 2, 20, false}, {'B', 1, 30, false}}},
        {"one", {{'A', 1, 10}, {'A', 2, 20, false}}},
        {"two", {{'A', 1, 10}, {'A', 2, 20}, {'A', 3, 30, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A trace left from another molecule does not survive.
        MoleculeModel::CaSplineList.assign(5, Vector3(1.0f));
        MoleculeModel::bondCAList = {{0, 1}};
        Build(Protein(c.residues));
        // A find result of 0 means that the message begins with this text; the rest of it is left
        // open.
        ASSERT_EQ(AlphaChainSmoother::ReSpline().find("C-alpha trace: the molecule has"), 0u);
        EXPECT_TRUE(MoleculeModel::CaSplineList.empty());
        EXPECT_TRUE(MoleculeModel::CaSplineTypeList.empty());
        EXPECT_TRUE(MoleculeModel::CaSplineChainList.empty());
        EXPECT_TRUE(MoleculeModel::bondCAList.empty());
        // Planted again because the refused C-alpha build has just emptied the list; the B-factor
        // build has to clear it by itself. A refused typed range, in contrast, keeps the old
        // trace.
        MoleculeModel::CaSplineList.assign(5, Vector3(1.0f));
        ASSERT_EQ(BFactorRep::CreateBFRep().find("B-factor trace: the molecule has"), 0u);
        EXPECT_TRUE(MoleculeModel::CaSplineList.empty());
        EXPECT_TRUE(MoleculeModel::bondCAList.empty());
    }
}

TEST_F(TraceTest, OneCAlphaPerChainGivesPointsWithoutBondsAcrossChains) {
    // Three residues numbered 1 side by side: three residues for the means, one per chain.
    Build(Protein({{'A', 1, 10}, {'B', 1, 20}, {'C', 1, 30}}));
    ASSERT_EQ(AlphaChainSmoother::ReSpline(), "");
    // Each one-point chain gives 1 * 8 - 1 = 7 samples: 0 to 6 for A, 7 to 13 for B and 14 to 20
    // for C. Index 7 below is thus the first sample of B.
    ASSERT_EQ(MoleculeModel::CaSplineList.size(), 21u);
    EXPECT_TRUE(AllFinite(MoleculeModel::CaSplineList));
    EXPECT_EQ(MoleculeModel::CaSplineList[0], MoleculeModel::CatomsLocationlist[0]);
    EXPECT_EQ(MoleculeModel::CaSplineList[20], MoleculeModel::CatomsLocationlist[2]);
    EXPECT_EQ(MoleculeModel::CaSplineTypeList[7], AtomModel::GetModel("chainB"));
    ExpectBondsWithinChains();
    ASSERT_EQ(BFactorRep::CreateBFRep(), "");
    // The range is 10 to 30, so chain A is at 0 and chain C at 1. If the three residues numbered 1
    // were merged, all would share the mean 20 and fall into one class.
    EXPECT_EQ(Classes().front(), "BF1");
    EXPECT_EQ(Classes().back(), "BF10");
    EXPECT_TRUE(AllFinite(MoleculeModel::CaSplineList));
    ExpectBondsWithinChains();
}
