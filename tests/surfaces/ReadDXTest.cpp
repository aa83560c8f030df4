// The OpenDX reader: the layout of the values, the frame of the grid, the real APBS potential of
// 1UBQ, broken files refused with the earlier grid kept, field vectors, mirroring and the
// electrostatic iso-surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "model/MoleculeModel.hpp"
#include "surfaces/MoleculeFixture.hpp"
#include "surfaces/ReadDX.hpp"
#include "surfaces/SurfaceResources.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

// BRIMVALE_PDB_DIR has to be a string supplied by the build. The grid file is expected in a dx
// directory beside that one.
const std::string kDxPath = std::string(BRIMVALE_PDB_DIR) + "/../dx/1ubq.dx";

// A header in the layout writers use; counts, origin, spacings and the values are the caller's.
std::string Dx(const std::string& counts, const std::string& values, const std::string& origin = "0 0 0",
               const std::string& d = "1", const std::string& comments = "# test grid\n") {
    return comments + "object 1 class gridpositions counts " + counts + "\n" + "origin " + origin + "\n" +
           "delta " + d + " 0 0\n" + "delta 0 " + d + " 0\n" + "delta 0 0 " + d + "\n" +
           "object 2 class gridconnections counts " + counts + "\n" +
           "object 3 class array type double rank 0 data follows\n" + values +
           "attribute \"dep\" string \"positions\"\nobject \"regular positions regular connections\" class field\n";
}

// googletest makes a new fixture for each test, so no grid passes from one test to the next. The
// harness is a member and therefore exists before SetUp creates the reader's object and until
// after TearDown.
class ReadDXTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        surfacetest::ResetSurfaceState();
        Molecule::View::RegisterSurfaceResources();
        // The component belongs to its GameObject. The fixture keeps a plain pointer and must not
        // delete it.
        reader = GameObject::Create("LoadBox")->AddComponent<ReadDX>();
    }
    void TearDown() override { surfacetest::ResetSurfaceState(); }

    // Returns a copy in storage order, with z running fastest, so a whole grid can be compared
    // with a list written in file order.
    std::vector<float> Values() const { return reader->_grid.values; }

    engine::TestHarness harness;
    ReadDX* reader = nullptr;
};

TEST_F(ReadDXTest, ValuesFillThePointsZInnermostWhateverTheLastLineHolds) {
    struct Case {
        const char* name;
        std::string counts, values;
        int x, y, z;
        bool crlf = false;
    };
    // The values count 1, 2, 3 and so on in file order, which lets one running counter check all
    // the layouts. The product of the counts decides how full the last line is: 2 * 2 * 2 = 8
    // leaves two values there, 7 * 1 * 1 = 7 leaves one.
    const Case cases[] = {
        {"8 values in lines of 3, 3, 2", "2 2 2", "1 2 3\n4 5 6\n7 8\n", 2, 2, 2},
        {"7 values in lines of 3, 3, 1", "7 1 1", "1 2 3\n4 5 6\n7\n", 7, 1, 1},
        {"trailing blanks as APBS writes", "1 2 4", "1 2 3 \n4 5 6 \n7 8 \n", 1, 2, 4},
        {"runs of blanks and tabs", "2 2 2", "1  2\t3\n\t4 5   6  \n7\t\t8\n", 2, 2, 2},
        {"exponents and signs", "2 1 4", "1.0e+00 2e0 +3\n4.000000E+00 0.5e1 6\n7 8\n", 2, 1, 4},
        {"CRLF line ends", "2 2 2", "1 2 3\n4 5 6\n7 8\n", 2, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        // The line ends are changed in the whole text, header included, so the CRLF case also
        // covers the parsing of counts, origin and deltas.
        for (char ch : Dx(c.counts, c.values))
            text += ch == '\n' && c.crlf ? std::string("\r\n") : std::string(1, ch);
        // An empty string means success; otherwise ReadText returns the reason for the refusal,
        // which googletest then prints. The same reader serves all the cases, so each read also
        // has to replace the grid of the one before.
        ASSERT_EQ(reader->ReadText(text, Vector3(0.0f)), "");
        EXPECT_TRUE(reader->Loaded());
        ASSERT_EQ(reader->X, c.x);
        ASSERT_EQ(reader->Y, c.y);
        ASSERT_EQ(reader->Z, c.z);
        EXPECT_EQ(reader->_dim[0], c.x);
        EXPECT_EQ(reader->_dim[2], c.z);
        // The counter is raised before each comparison, so point (0, 0, 0) expects 1. In a 2 x 2 x
        // 2 grid, point (1, 0, 1) is the sixth visited and expects 6. Small whole numbers are
        // exact in float, so plain equality is enough.
        int n = 0;
        for (int i = 0; i < c.x; ++i)
            for (int j = 0; j < c.y; ++j)
                for (int k = 0; k < c.z; ++k) EXPECT_EQ(reader->getVal(i, j, k), static_cast<float>(++n));
    }
}

TEST_F(ReadDXTest, HeadersWithoutCommentsWithDoubledBlanksAndOffDiagonalDeltasAreRead) {
    // No comment line, several blanks in the counts and origin lines, and off-diagonal spacings
    // that the reader does not use.
    const std::string text =
        "object 1 class gridpositions counts  2   1 1\n"
        "origin   1.5  -2 3e1\n"
        "delta 0.5 0.25 9\n"
        "delta 7 2 0.1\n"
        "delta -1 -1 4\n"
        "object 2 class gridconnections counts 2 1 1\n"
        "object 3 class array type double rank 0 items 2 data follows\n"
        "-1.5 2.5\n";
    ASSERT_EQ(reader->ReadText(text, Vector3(0.0f)), "");
    EXPECT_EQ(reader->X, 2);
    EXPECT_EQ(reader->Y, 1);
    EXPECT_EQ(reader->Z, 1);
    // Delta line n supplies only its nth number: 0.5 from the first, 2 from the second, 4 from the
    // third. The -1 entries of the third line lie off the diagonal and so do not fall under the
    // rule that spacings must be above 0.
    EXPECT_EQ(reader->GetDelta(), Vector3(0.5f, 2.0f, 4.0f));
    EXPECT_EQ(reader->GetOrigin(), Vector3(1.5f, -2.0f, 30.0f));
    EXPECT_EQ(Values(), (std::vector<float>{-1.5f, 2.5f}));
}

TEST_F(ReadDXTest, TheOriginTakesTheOffsetInTheGridFrameMirroredInX) {
    // The offset is given in scene axes, where x is the negated grid x. It is therefore subtracted
    // in x, 10 - 1 = 9, but added in y and z, 20 + 2 = 22 and 30 + 3 = 33.
    ASSERT_EQ(reader->ReadText(Dx("1 1 1", "0\n", "10 20 30", "2"), Vector3(1.0f, 2.0f, 3.0f)), "");
    EXPECT_EQ(reader->GetOrigin(), Vector3(9.0f, 22.0f, 33.0f));
    // Point (0, 0, 0) lies at scene x = -(origin.x): the file's x = 10 mirrored, plus the offset 1.
    EXPECT_EQ(-reader->_origin.x, -10.0f + 1.0f);
}

TEST_F(ReadDXTest, TheApbsPotentialOf1UBQIsReadWithItsHeaderAndEveryValue) {
    // The capture has to exist before the read, since the debug lines checked further down are
    // written while the file is parsed.
    engine::LogCapture log;
    ASSERT_EQ(reader->ReadFile(kDxPath), "");
    ASSERT_TRUE(reader->Loaded());
    EXPECT_EQ(reader->X, 65);
    EXPECT_EQ(reader->Y, 65);
    EXPECT_EQ(reader->Z, 65);
    EXPECT_FLOAT_EQ(reader->_origin.x, 3.3223f);
    EXPECT_FLOAT_EQ(reader->_origin.y, 1.3623f);
    EXPECT_FLOAT_EQ(reader->_origin.z, -13.6992f);
    EXPECT_FLOAT_EQ(reader->_delta.x, 0.8466781f);
    EXPECT_FLOAT_EQ(reader->_delta.y, 0.8920063f);
    EXPECT_FLOAT_EQ(reader->_delta.z, 0.9580844f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, " taille de la grille : 65 65 65"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "items 274625"));
    // 274,625 values in 91,542 lines of three: the counter says three times the lines.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "ReadDX :: test compteur - 274626"));

    // An independent reading of the same file: skip the 11 header lines, take every number.
    std::ifstream in(kDxPath);
    ASSERT_TRUE(in);
    std::string line;
    for (int i = 0; i < 11; ++i) std::getline(in, line);
    std::vector<float> expected;
    // Numbers are read as double and then narrowed to float. Extraction stops at the first token
    // that is not a number or at the end of the file, and the size check below shows whether it
    // stopped too early.
    double value = 0.0;
    while (in >> value) expected.push_back(static_cast<float>(value));
    ASSERT_EQ(expected.size(), 274625u);
    ASSERT_EQ(reader->_grid.Size(), expected.size());
    // Mismatches are added up, each comparison giving 0 or 1, so a wrong layout reports one total
    // instead of up to 274,625 separate failures.
    std::size_t differing = 0;
    for (std::size_t n = 0; n < expected.size(); ++n) differing += reader->_grid.values[n] != expected[n];
    EXPECT_EQ(differing, 0u);
    // These three points fix the order by hand: the first value, the second, which is one step in
    // z, and the last, at index 64 * 65 * 65 + 64 * 65 + 64 = 274,624.
    EXPECT_FLOAT_EQ(reader->getVal(0, 0, 0), -2.705285e-02f);
    EXPECT_FLOAT_EQ(reader->getVal(0, 0, 1), -2.672237e-02f);
    EXPECT_FLOAT_EQ(reader->getVal(64, 64, 64), -7.316674e-03f);
}

TEST_F(ReadDXTest, BrokenFilesAreRefusedWithAReasonAndTheEarlierGridStays) {
    std::string binary = Dx("2 2 2", "1 2 3\n4 5 6\n7 8\n");
    // After the 12 characters of the comment line, positions 40 and 41 fall inside the
    // gridpositions line. Overwriting them keeps the length, and std::string carries the zero
    // byte, so the reader gets the full text and not one cut short at that byte.
    binary[40] = '\0';
    binary[41] = '\x7f';
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // Each case names a fragment that only has to occur in the message. Two cases are short by one
    // value but differ in wording: with the attribute line present the values end, with the text
    // cut before it the file ends. 1e999 exceeds the range of double and is reported as not a
    // number, while nan and inf parse and are refused as not finite. The large counts give
    // 200,000,000 points, which the text cannot fill, and 10^15, which is past the limit itself.
    const Case cases[] = {
        {"empty file", "", "the file is empty"},
        {"binary file", binary, "not a text file"},
        {"empty first line", "\n" + Dx("2 2 2", "1 2 3\n4 5 6\n7 8\n", "0 0 0", "1", ""), "line 1 is empty"},
        {"only comments", "# one\n# two\n", "the file ends before the grid-positions line"},
        {"counts line too short", Dx("2 2", "1 2 3\n4\n"), "three counts"},
        {"count not a number", Dx("2 two 2", "1 2 3\n4 5 6\n7 8\n"), "is not a positive whole number"},
        {"zero count", Dx("2 0 2", "1 2 3\n"), "is not a positive whole number"},
        {"missing delta line",
         "object 1 class gridpositions counts 2 2 2\norigin 0 0 0\ndelta 1 0 0\ndelta 0 1 0\n"
         "object 2 class gridconnections counts 2 2 2\nobject 3 class array type double rank 0 data follows\n"
         "1 2 3\n4 5 6\n7 8\n",
         "expected the \"delta\" line"},
        {"file ends in the header", "object 1 class gridpositions counts 2 2 2\norigin 0 0 0\n",
         "the file ends before the delta line"},
        {"origin not finite", Dx("2 2 2", "1 2 3\n4 5 6\n7 8\n", "0 nan 0"), "the origin \"nan\" is not a finite number"},
        {"zero spacing", Dx("2 2 2", "1 2 3\n4 5 6\n7 8\n", "0 0 0", "0"), "it must be above 0"},
        {"negative spacing", Dx("2 2 2", "1 2 3\n4 5 6\n7 8\n", "0 0 0", "-0.5"), "it must be above 0"},
        {"fewer values than the counts", Dx("2 2 2", "1.25 2.25 3.25\n4.25 5.25 6.25\n7.25\n"),
         "the values end after 7 of the 8"},
        {"file ends in the values",
         Dx("2 2 2", "").substr(0, Dx("2 2 2", "").find("attribute")) + "1.25 2.25 3.25\n4.25 5.25 6.25\n7.25\n",
         "the file ends after 7 of the 8"},
        {"more values than the counts", Dx("2 2 2", "1 2 3\n4 5 6\n7 8 9\n"), "more values follow the 8"},
        {"items disagree with the counts",
         "object 1 class gridpositions counts 2 1 1\norigin 0 0 0\ndelta 1 0 0\ndelta 0 1 0\ndelta 0 0 1\n"
         "object 2 class gridconnections counts 2 1 1\nobject 3 class array type double rank 0 items 3 data follows\n"
         "1 2\n",
         "the array holds 3 items but the counts declare 2"},
        {"value not a number", Dx("2 2 2", "1 2 3\n4 5x 6\n7 8\n"), "line 10: value 5 \"5x\" is not a number"},
        {"NaN value", Dx("2 2 2", "1 2 3\n4 nan 6\n7 8\n"), "line 10: value 5 \"nan\" is not finite"},
        {"infinite value", Dx("2 2 2", "1 2 3\n4 5 6\n-inf 8\n"), "value 7 \"-inf\" is not finite"},
        {"value out of range", Dx("2 2 2", "1 2 3\n4 5 6\n1e999 8\n"), "value 7 \"1e999\" is not a number"},
        {"huge count with a short file", Dx("1000 1000 200", "1 2 3\n"),
         "the counts declare 200000000 values but only"},
        {"counts beyond any grid", Dx("100000 100000 100000", "1 2 3\n"), "the counts declare more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A known grid is loaded again before each broken text. It is read with a zero offset
        // while the broken one gets (1, 1, 1), so an origin changed before the refusal would show
        // up as a difference from (5, 6, 7).
        ASSERT_EQ(reader->ReadText(Dx("1 1 2", "-3 4\n", "5 6 7", "0.5"), Vector3(0.0f)), "");
        engine::LogCapture log;
        // The third argument is the name under which the text appears in messages.
        const std::string message = reader->ReadText(c.text, Vector3(1.0f, 1.0f, 1.0f), "broken.dx");
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_NE(message.find("broken.dx"), std::string::npos) << message;
        // The reason is both returned and logged as an error, in the same words.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, message));
        EXPECT_TRUE(reader->Loaded());
        EXPECT_EQ(reader->X, 1);
        EXPECT_EQ(reader->Y, 1);
        EXPECT_EQ(reader->Z, 2);
        // Counts, values, spacing and origin are all compared, because a read that failed halfway
        // could have replaced some of them and not the others.
        EXPECT_EQ(Values(), (std::vector<float>{-3.0f, 4.0f}));
        EXPECT_EQ(reader->_delta, Vector3(0.5f));
        EXPECT_EQ(reader->_origin, Vector3(5.0f, 6.0f, 7.0f));
    }
    // Still usable: the next good file is read.
    ASSERT_EQ(reader->ReadText(Dx("2 1 1", "8 9\n"), Vector3(0.0f)), "");
    EXPECT_EQ(Values(), (std::vector<float>{8.0f, 9.0f}));
}

TEST_F(ReadDXTest, AFileThatCannotBeOpenedIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    const std::string message = reader->ReadFile("/nonexistent/grid.dx", Vector3(1.0f));
    EXPECT_NE(message.find("cannot open /nonexistent/grid.dx"), std::string::npos) << message;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot open /nonexistent/grid.dx"));
    // No grid was read before this failure, so the reader has to stay in its unloaded state.
    EXPECT_FALSE(reader->Loaded());
    EXPECT_TRUE(reader->_grid.Empty());
}

TEST_F(ReadDXTest, FieldVectorsAreTheNegatedCentralDifferenceOnInnerPointsOnly) {
    // 3 x 3 x 3, values rising by 1 per point along x, spacing 0.5: one inner point, slope -4.
    std::string values;
    // Writes nine copies of each x index, three to a line. With z innermost, nine values make up
    // one x layer of the 3 x 3 grid in y and z, so the potential changes along x alone.
    for (int i = 0; i < 3; ++i)
        for (int n = 0; n < 9; ++n) values += std::to_string(i) + (n % 3 == 2 ? "\n" : " ");
    ASSERT_EQ(reader->ReadText(Dx("3 3 3", values, "0 0 0", "0.5"), Vector3(0.0f)), "");
    // Asking for a field vector before calGradient has run gives zero and does not read from the
    // still empty list.
    EXPECT_EQ(reader->getGradient(1, 1, 1), Vector3(0.0f)) << "before calGradient";
    reader->calGradient();
    // The list has an entry for each grid point, border included. Border points lack a neighbour
    // on one side and keep the zero vector.
    ASSERT_EQ(reader->gradient.size(), 27u);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) {
                // The component is the lower neighbour minus the upper one, divided by one
                // spacing: (0 - 2) / 0.5 = -4.
                const Vector3 expected = i == 1 && j == 1 && k == 1 ? Vector3(-4.0f, 0.0f, 0.0f) : Vector3(0.0f);
                EXPECT_EQ(reader->getGradient(i, j, k), expected) << i << j << k;
            }
    // Along y and z with their own spacings.
    const std::string text =
        "object 1 class gridpositions counts 3 3 3\norigin 0 0 0\ndelta 1 0 0\ndelta 0 2 0\ndelta 0 0 0.25\n"
        "object 2 class gridconnections counts 3 3 3\nobject 3 class array type double rank 0 data follows\n";
    std::string yz;
    // All 27 values go on a single line, so this read also shows that three values per line is not
    // required. A value is 3 * j + k: it rises by 3 per point in y, by 1 in z and not at all in x.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) yz += std::to_string(3 * j + k) + " ";
    ASSERT_EQ(reader->ReadText(text + yz + "\n", Vector3(0.0f)), "");
    // Field vectors belong to the grid they were computed from, so calGradient has to be called
    // again after each successful read.
    EXPECT_TRUE(reader->gradient.empty()) << "a new grid drops the old field vectors";
    reader->calGradient();
    // In y the neighbours differ by 6 over a spacing of 2, giving -3; in z they differ by 2 over a
    // spacing of 0.25, giving -8.
    EXPECT_EQ(reader->getGradient(1, 1, 1), Vector3(0.0f, -3.0f, -8.0f));
    // Index 3 is one past the last point of a three-point axis.
    EXPECT_EQ(reader->getGradient(3, 1, 1), Vector3(0.0f)) << "outside the grid";
}

TEST_F(ReadDXTest, MirroringNegatesXAndReversesEachTriangle) {
    engine::Mesh mesh;
    // The last z is 10 and not 9, because with 9 the three points would lie on one line and have
    // no normal. The edges (3, 3, 3) and (6, 6, 7) give the cross product (3, -3, 0).
    mesh.SetVertices({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}});
    mesh.SetTriangles({0, 1, 2});
    const Vector3 before = engine::Normalize(engine::Cross(Vector3(3, 3, 3), Vector3(6, 6, 7)));
    ReadDX::RightHandedToLeftHanded(mesh);
    EXPECT_EQ(mesh.vertices(), (std::vector<Vector3>{{-1, 2, 3}, {-4, 5, 6}, {-7, 8, 10}}));
    // Negating x alone would turn the winding round and make the normal point to the other side.
    // Swapping the first and last index of the triangle undoes that.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{2, 1, 0}));
    // The normal is the mirror image of the one before, not its opposite.
    ASSERT_EQ(mesh.normals().size(), 3u);
    EXPECT_NEAR(mesh.normals()[0].x, -before.x, 1e-5f);
    EXPECT_NEAR(mesh.normals()[0].y, before.y, 1e-5f);
    EXPECT_NEAR(mesh.normals()[0].z, before.z, 1e-5f);
}

// A 24 x 17 x 17 grid with a negative well around point (6, 8, 8) and a positive hill around
// (17, 8, 8), far enough apart that each iso-surface at -1 and 1 is nearly a sphere.
std::string TwoCharges() {
    std::string values;
    int n = 0;
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 17; ++j)
            for (int k = 0; k < 17; ++k) {
                // Distances are in grid points, not scene units. A level of 1 is reached where 6 *
                // exp(-d * d / 8) = 1, at d of about 3.8. Each centre is at least 6 points from
                // the border and the two are 11 apart, so both surfaces close inside the grid
                // without touching.
                const float neg = std::hypot(i - 6.0f, j - 8.0f, k - 8.0f), pos = std::hypot(i - 17.0f, j - 8.0f, k - 8.0f);
                const float v = -6.0f * std::exp(-neg * neg / 8.0f) + 6.0f * std::exp(-pos * pos / 8.0f);
                values += engine::FormatFloat(v, 6) + (++n % 3 == 0 ? "\n" : " ");
            }
    // 24 * 17 * 17 = 6936 is a multiple of three, so the loop has already ended the last line and
    // this newline adds an empty one, which the reader has to accept.
    return values + "\n";
}

TEST_F(ReadDXTest, IsoSurfacesAreBuiltUnderTheirManagerMirroredOntoTheMoleculeAndTinted) {
    // isoSurface finds this object by its name, so it must exist before the first call.
    GameObject* manager = GameObject::Create("ElectIsoManager");
    ASSERT_EQ(reader->ReadText(Dx("24 17 17", TwoCharges(), "10 20 30", "0.5"), Vector3(4.0f, 0.0f, 0.0f)), "");
    struct Case {
        float threshold;
        engine::Color color;
        const char* tag;
        bool transparency;
        Vector3 centre;  // in the scene: x = -(origin.x + i * 0.5)
        const char* shader;
        float alpha;
    };
    // The origin becomes (10 - 4, 20, 30). The well at point 6 lies 6 * 0.5 = 3 further along x
    // and the hill at point 17 lies 8.5 further; y and z add 8 * 0.5 = 4. The transparent surface
    // is expected with alpha 0.5 although the colour passed in has 0.9.
    const Case cases[] = {
        {-1.0f, engine::Color(1, 0, 0, 1), "Elect_iso_negative", false, {-(6.0f + 3.0f), 24.0f, 34.0f}, "Diffuse", 1.0f},
        {1.0f, engine::Color(0, 0, 1, 0.9f), "Elect_iso_positive", true, {-(6.0f + 8.5f), 24.0f, 34.0f},
         "Transparent/Zsorted", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_EQ(reader->isoSurface(c.threshold, c.color, c.tag, c.transparency), "");
        const auto objects = GameObject::FindGameObjectsWithTag(c.tag);
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0]->transform()->parent(), manager->transform());
        auto* renderer = objects[0]->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), c.shader);
        EXPECT_EQ(renderer->sharedMaterial()->color(), engine::Color(c.color.r, c.color.g, c.color.b, c.alpha));
        auto* filter = objects[0]->GetComponent<engine::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        const engine::Mesh& mesh = *filter->sharedMesh();
        // A minimum size keeps the averages and counts below from passing on an almost empty mesh.
        ASSERT_GT(mesh.vertexCount(), 20);
        // Round the charge, facing away from it after the mirroring.
        const auto& v = mesh.vertices();
        const auto& normals = mesh.normals();
        ASSERT_EQ(normals.size(), v.size());
        Vector3 mean(0.0f);
        // Counts the normals that point away from the centre. The potential rises outwards round
        // the well and falls outwards round the hill, so one fixed triangle order for both signs
        // of threshold would turn one of the surfaces inside out.
        int outward = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            mean += v[i];
            outward += engine::Dot(normals[i], v[i] - c.centre) > 0.0f;
        }
        mean = mean / static_cast<float>(v.size());
        EXPECT_NEAR(mean.x, c.centre.x, 0.1f);
        EXPECT_NEAR(mean.y, c.centre.y, 0.1f);
        EXPECT_NEAR(mean.z, c.centre.z, 0.1f);
        EXPECT_EQ(outward, static_cast<int>(v.size()));
        // The last surface's vertices, in the scene, seed the field lines.
        EXPECT_EQ(Molecule::Model::MoleculeModel::vertices, v);
    }
}

TEST_F(ReadDXTest, IsoSurfacesNeedAGridAndTheirManager) {
    engine::LogCapture log;
    // Neither a grid nor the manager exists here, so this message also shows that the grid is
    // checked first.
    EXPECT_EQ(reader->isoSurface(1.0f, engine::Color::blue(), "Elect_iso_positive", false), "no OpenDX grid has been read");
    ASSERT_EQ(reader->ReadText(Dx("24 17 17", TwoCharges()), Vector3(0.0f)), "");
    EXPECT_EQ(reader->isoSurface(1.0f, engine::Color::blue(), "Elect_iso_positive", false),
              "no scene object \"ElectIsoManager\"");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no scene object \"ElectIsoManager\""));
    // A refused call must not leave a tagged object behind in the scene.
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Elect_iso_positive").empty());
}

TEST_F(ReadDXTest, TheIsoSurfacesOf1UBQLieInsideTheGridOnTheMolecule) {
    GameObject::Create("ElectIsoManager");
    ASSERT_EQ(reader->ReadFile(kDxPath), "");
    // The negative and positive levels use separate tags, so the second search does not pick up
    // objects of the first surface.
    for (auto [threshold, tag] : {std::pair{-1.0f, "Elect_iso_negative"}, std::pair{1.0f, "Elect_iso_positive"}}) {
        SCOPED_TRACE(tag);
        ASSERT_EQ(reader->isoSurface(threshold, engine::Color::white(), tag, true), "");
        const auto objects = GameObject::FindGameObjectsWithTag(tag);
        ASSERT_FALSE(objects.empty());
        std::size_t vertices = 0;
        for (GameObject* object : objects) {
            auto* filter = object->GetComponent<engine::MeshFilter>();
            ASSERT_NE(filter, nullptr);
            for (const Vector3& v : filter->sharedMesh()->vertices()) {
                ++vertices;
                // Mirroring swaps the ends of the x range: the grid's lowest x becomes the largest
                // scene x. 65 points span 64 spacings, so x runs from -(3.3223 + 64 * 0.8466781),
                // about -57.51, to -3.3223. The 1e-3 leaves room for float rounding.
                ASSERT_LE(v.x, -reader->_origin.x + 1e-3f);
                ASSERT_GE(v.x, -(reader->_origin.x + 64 * reader->_delta.x) - 1e-3f);
                ASSERT_GE(v.y, reader->_origin.y - 1e-3f);
                ASSERT_LE(v.z, reader->_origin.z + 64 * reader->_delta.z + 1e-3f);
            }
        }
        // Without this total the bounds above would hold trivially for meshes that have no
        // vertices.
        EXPECT_GT(vertices, 1000u);
    }
}

}  // namespace
