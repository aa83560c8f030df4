// The small utilities: AddMany, the 4 x 4 matrix toolkit, the path parts, the on-screen log, the
// stub atom record and the two small records.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/ui/Text.hpp"
#include "model/DMatrix.hpp"
#include "model/EpsList.hpp"
#include "model/GuiTextDebug.hpp"
#include "model/IPdbModel.hpp"
#include "model/ListExtensions.hpp"
#include "model/MpEditorUtil.hpp"

using DisplayControl::DMatrix;
using engine::Vector3;

namespace {

// Entries count up row by row: m[i][j] is start + 4 * i + j, so Counting(1) runs from 1 2 3 4 in
// row 0 to 13 14 15 16 in row 3. All sixteen differ, so a swapped index shows up, and small whole
// numbers are exact in float, so EXPECT_EQ can compare them.
DMatrix::Matrix Counting(float start) {
    DMatrix::Matrix m{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = start + static_cast<float>(4 * i + j);
    return m;
}

}  // namespace

TEST(ListExtensionsTest, AddManyAppendsInTheOrderGivenAfterTheEntries) {
    std::vector<int> ints = {7};
    // A call with no values has to compile and leave the list as it was.
    ListExtensions::AddMany(ints);
    EXPECT_EQ(ints, std::vector<int>{7});
    // 3, 1, 2 is neither rising nor falling, so sorting or reversing the arguments would fail
    // here.
    ListExtensions::AddMany(ints, 3, 1, 2);
    EXPECT_EQ(ints, (std::vector<int>{7, 3, 1, 2}));

    std::vector<Vector3> points = {Vector3(0, 0, 0)};
    ListExtensions::AddMany(points, Vector3(1, 2, 3), Vector3(4, 5, 6));
    EXPECT_EQ(points, (std::vector<Vector3>{Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(4, 5, 6)}));

    const engine::Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    std::vector<engine::Color32> colours;
    ListExtensions::AddMany(colours, blue, red, blue);
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[1].r, 255);
    EXPECT_EQ(colours[2].b, 255);

    int a = 0, b = 0;
    // Both ints hold 0, but the pointers compare by address, so the order &b, &a is still told
    // apart.
    std::vector<int*> references;
    ListExtensions::AddMany(references, &b, &a);
    EXPECT_EQ(references, (std::vector<int*>{&b, &a}));
}

TEST(DMatrixTest, ProductTransposeAndTheConstructors) {
    const DMatrix::Matrix m = Counting(1.0f);
    // initMatrixZ(0, 1) is the identity.
    EXPECT_EQ(DMatrix::Multiply(m, DMatrix::initMatrixZ(0.0f, 1.0f)), m);
    // The identity is tried on both sides, because a matrix product depends on the order of its
    // factors.
    EXPECT_EQ(DMatrix::Multiply(DMatrix::initMatrixZ(0.0f, 1.0f), m), m);

    // Row by column, not column by row: written out for one product.
    const DMatrix::Matrix p = DMatrix::Multiply(m, Counting(0.0f));
    // Row 0 of m is 1 2 3 4; column 1 of Counting(0) is 1 5 9 13.
    EXPECT_EQ(p[0][1], 1 * 1 + 2 * 5 + 3 * 9 + 4 * 13);
    // Row 3 is 13 14 15 16; column 2 is 2 6 10 14.
    EXPECT_EQ(p[3][2], 13 * 2 + 14 * 6 + 15 * 10 + 16 * 14);

    const DMatrix::Matrix t = DMatrix::Transpose(m);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(t[i][j], m[j][i]);
    EXPECT_EQ(DMatrix::Transpose(t), m);

    // The vector becomes row 0 with a fourth entry of 1, and the other three rows stay zero.
    const DMatrix::Matrix v = DMatrix::CreateMatrix(Vector3(2, 3, 4));
    EXPECT_EQ(v[0], (std::array<float, 4>{2, 3, 4, 1}));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(v[i], (std::array<float, 4>{0, 0, 0, 0}));

    // The second argument lands on the diagonal and the first beside it. Two different values, 0.6
    // and 0.8, make a mix-up visible.
    EXPECT_EQ(DMatrix::initMatrixZ(0.6f, 0.8f),
              (DMatrix::Matrix{{{0.8f, 0.6f, 0, 0}, {-0.6f, 0.8f, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}));
    // Here the first argument lands on the diagonal, the reverse of initMatrixZ: 0.6 sits at
    // [1][1] and [2][2], 0.8 at [1][2]. Callers can't swap one function for the other with the
    // same argument order.
    EXPECT_EQ(DMatrix::initMatrixX(0.6f, 0.8f),
              (DMatrix::Matrix{{{1, 0, 0, 0}, {0, 0.6f, 0.8f, 0}, {0, -0.8f, 0.6f, 0}, {0, 0, 0, 1}}}));
}

TEST(MpEditorUtilTest, DirectoryAndFileNamePartsOrNothingForANonPath) {
    struct Case {
        std::string path;
        std::optional<std::string> directory, file;
    };
    // An empty string means the part is absent from a valid path, while nullopt means the text is
    // no path at all. The explicit length 8 keeps the zero byte inside the string (3 + 1 + 4
    // characters); without it the literal would end at "bad".
    const std::vector<Case> cases = {
        {"a/b/c.pdb", "a/b", "c.pdb"},
        {"c.pdb", "", "c.pdb"},
        {"/c.pdb", "/", "c.pdb"},
        {"a/b/", "a/b", ""},
        {"", "", ""},
        {std::string("bad\0name", 8), std::nullopt, std::nullopt},
        {"tab\tname", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MP::MpEditorUtil::GetDirectoryName(c.path), c.directory) << c.path;
        EXPECT_EQ(MP::MpEditorUtil::GetFileName(c.path), c.file) << c.path;
    }
}

TEST(GuiTextDebugTest, EveryMessageWithItsTraceIsAppendedWhileEnabled) {
    engine::TestHarness harness;
    engine::Log::SetEcho(false);
    auto* text = engine::GameObject::Create("LogText")->AddComponent<engine::ui::Text>();
    text->text = "start\n";
    auto* panel = engine::GameObject::Create("Debug")->AddComponent<GuiTextDebug>();
    panel->LogExit = text;
    // Enabled before its text element was linked: it registers on the next enable too.
    panel->SetEnabled(false);
    panel->SetEnabled(true);
    engine::Log::Warning("first");
    engine::Log::Error("second", "at Frame()");
    // Each entry is the message, a newline, the trace and another newline. "first" has no trace
    // and so leaves a blank line, while "second" is followed directly by its trace.
    EXPECT_EQ(text->text, "start\nfirst\n\nsecond\nat Frame()\n");
    panel->SetEnabled(false);
    engine::Log::Info("while off");
    EXPECT_EQ(text->text, "start\nfirst\n\nsecond\nat Frame()\n");
    panel->SetEnabled(true);
    engine::Log::Info("third");
    // "while off" is not caught up on: messages logged while the panel is disabled are lost to it.
    EXPECT_EQ(text->text, "start\nfirst\n\nsecond\nat Frame()\nthird\n\n");
    // The text element belongs to another object, so it outlives the panel and can still show that
    // nothing more is appended.
    engine::GameObject::DestroyImmediate(panel->gameObject());
    engine::Log::Info("after");
    EXPECT_EQ(text->text, "start\nfirst\n\nsecond\nat Frame()\nthird\n\n");
}

TEST(SmallRecordsTest, TheStubAtomAnswersItsFixedValuesThroughTheInterface) {
    const std::unique_ptr<ParseData::IParsePDB::IPdbModel> atom = std::make_unique<ParseData::ParsePDB::Atom>();
    EXPECT_EQ(atom->getserial(), 1);
    EXPECT_EQ(atom->getName(), "");
    EXPECT_EQ(atom->getResName(), "");
    EXPECT_EQ(atom->getAltLoc(), '\0');
    EXPECT_EQ(atom->getElement(), '\0');
    for (int value : {atom->getChainId(), atom->getResSeq(), atom->getICode(), atom->getX(), atom->getY(), atom->getZ()})
        EXPECT_EQ(value, 0);
    EpsList list;
    EXPECT_TRUE(list.Lista.empty());
    list.Lista.push_back(inneInt{});
    EXPECT_EQ(list.Lista[0].atomsIds, (std::array<int, 2>{0, 0}));
}
