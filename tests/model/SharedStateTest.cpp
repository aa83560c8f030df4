// Shared state: flag store defaults and resets, display parameters, the load request, the atom
// type tables, element colours and the fixed collation.
#include <gtest/gtest.h>

#include "cartoon/Ribbons.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/Collation.hpp"
#include "model/GUIDisplay.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/LoadTypeGUI.hpp"
#include "model/RequestPDB.hpp"
#include "surfaces/ReadDX.hpp"
#include "ModelFixture.hpp"

using namespace model_test;
using Molecule::Model::AtomModel;
using Molecule::Model::MoleculeModel;
using UI::GUIDisplay;
using UI::GUIMoleculeController;
using UI::UIData;

namespace {

// These tests pin the static state that the viewer's parts share: flags, display parameters,
// colour holders, the atom type table and the panel dictionaries. Most follow one pattern: set or
// build something, call the function that changes it, then read the statics directly. Because the
// state outlives any single object, several tests check what survives a reset or a rebuilt table,
// and what only changes at the next repaint. Tests that create scene objects or a display hold a
// harness of their own.
class SharedStateTest : public ModelTest {};

// Stands in for the app's main controller, found by its type name.
class Molecule3D : public engine::Component {};

}  // namespace

TEST_F(SharedStateTest, FreshStartHoldsBallAndStick) {
    EXPECT_EQ(UIData::atomtype, UIData::AtomType::tarnel);
    EXPECT_EQ(UIData::bondtype, UIData::BondType::velloq);
    // The numbers are pinned as well as the names, so an enumerator inserted before these would be
    // noticed.
    EXPECT_EQ(static_cast<int>(UIData::AtomType::ribbon), 13);
    EXPECT_EQ(static_cast<int>(UIData::BondType::nobond), 6);
    EXPECT_TRUE(UIData::readHetAtom);
    EXPECT_FALSE(UIData::readWater);
    EXPECT_TRUE(UIData::connectivity_calc);
    EXPECT_TRUE(UIData::isSphereToCube);
    EXPECT_FLOAT_EQ(UIData::ScaleParticle, 1.0f);
}

TEST_F(SharedStateTest, ResetRewritesSceneFlagsAndKeepsTheRest) {
    // Every flag here gets a value other than its default; otherwise the checks after the reset
    // would pass even if nothing were rewritten.
    UIData::atomtype = UIData::AtomType::noatom;
    UIData::bondtype = UIData::BondType::nobond;
    UIData::readWater = true;
    UIData::hasChains = true;
    UIData::CalcProgress = 0.5f;
    UIData::ScaleParticle = 3.0f;
    UIData::optim_view = true;
    UIData::toggleSurf = false;
    // Not rewritten by the reset.
    UIData::server_url = "http://demo/";
    UIData::indexSplineRoot = 7;
    UIData::loadHireRNA = true;
    UIData::ffType = UIData::FFType::HiRERNA;
    UIData::fileBrowser = true;
    UIData::init_molecule = "x";
    UIData::start_time = 2.0f;

    // Reset covers the state of one scene. The server address, force field and spline root set
    // above belong to the second group, which it must leave alone.
    UIData::Reset();
    EXPECT_EQ(UIData::atomtype, UIData::AtomType::tarnel);
    EXPECT_EQ(UIData::bondtype, UIData::BondType::velloq);
    EXPECT_FALSE(UIData::readWater);
    EXPECT_FALSE(UIData::hasChains);
    EXPECT_FLOAT_EQ(UIData::CalcProgress, 0.0f);
    EXPECT_FLOAT_EQ(UIData::ScaleParticle, 1.0f);
    EXPECT_FALSE(UIData::optim_view);
    EXPECT_TRUE(UIData::toggleSurf);
    EXPECT_EQ(UIData::server_url, "http://demo/");
    EXPECT_EQ(UIData::indexSplineRoot, 7);
    EXPECT_TRUE(UIData::loadHireRNA);
    EXPECT_EQ(UIData::ffType, UIData::FFType::HiRERNA);
    EXPECT_TRUE(UIData::fileBrowser);
    EXPECT_EQ(UIData::init_molecule, "x");
    EXPECT_FLOAT_EQ(UIData::start_time, 2.0f);

    // The wider reset also clears values that the first one kept.
    UIData::ResetToDefaults();
    EXPECT_EQ(UIData::server_url, "");
    EXPECT_EQ(UIData::indexSplineRoot, 0);
    EXPECT_EQ(UIData::ffType, UIData::FFType::atomic);
}

// The scale falls in steps as the screen widens, and a limit belongs to the lower step: 900 still
// gives 1.0 and 901 gives 0.9, 1200 gives 0.9 and 1201 gives 0.8.
TEST_F(SharedStateTest, GuiScaleFollowsTheScreenWidth) {
    struct Case {
        int width;
        float scale;
    };
    for (const Case& c : {Case{640, 1.0f}, Case{900, 1.0f}, Case{901, 0.9f}, Case{1200, 0.9f}, Case{1201, 0.8f},
                          Case{1501, 0.76f}, Case{1901, 0.74f}, Case{2500, 0.74f}, Case{2560, 0.66f}})
        EXPECT_FLOAT_EQ(GUIDisplay::GuiScaleForWidth(c.width), c.scale) << c.width;
}

TEST_F(SharedStateTest, DepthCutFromTheMoleculeBounds) {
    // The three axes have different extents, so a range taken from the wrong one would show. The z
    // bounds of -30 and 30 are widened by 5 on each side to -35 and 35.
    MoleculeModel::MinValue = engine::Vector3(-20, -15, -30);
    MoleculeModel::MaxValue = engine::Vector3(20, 15, 30);
    GUIMoleculeController::InitMoleculeParameters();
    EXPECT_FLOAT_EQ(GUIMoleculeController::depthCutMin, -35.0f);
    EXPECT_FLOAT_EQ(GUIMoleculeController::depthCutMax, 35.0f);
    // The cut starts at the upper end of the range.
    EXPECT_FLOAT_EQ(GUIMoleculeController::depthCut, 35.0f);
}

TEST_F(SharedStateTest, ControllerDefaults) {
    EXPECT_FLOAT_EQ(GUIMoleculeController::globalRadius, 1.0f);
    EXPECT_FLOAT_EQ(GUIMoleculeController::shrink, 0.1f);
    EXPECT_FLOAT_EQ(GUIMoleculeController::drag, 0.6f);
    EXPECT_FLOAT_EQ(GUIMoleculeController::spring, 5.0f);
    EXPECT_FLOAT_EQ(GUIMoleculeController::transDelta, 25.0f);
    EXPECT_TRUE(GUIMoleculeController::showOpenMenu);
    EXPECT_FALSE(GUIMoleculeController::showAtomMenu);
    EXPECT_TRUE(GUIMoleculeController::toggle_NA_MAXCAM);
    EXPECT_EQ(GUIMoleculeController::structType, "All atoms");
    // (x, y, z, w) = (-0.1, 0.1, 0, -1)
    EXPECT_FLOAT_EQ(GUIMoleculeController::NA_SCCROT.x, -0.1f);
    EXPECT_FLOAT_EQ(GUIMoleculeController::NA_SCCROT.y, 0.1f);
    EXPECT_FLOAT_EQ(GUIMoleculeController::NA_SCCROT.z, 0.0f);
    EXPECT_FLOAT_EQ(GUIMoleculeController::NA_SCCROT.w, -1.0f);
    EXPECT_EQ(GUIMoleculeController::SurfaceInsideColor->color, engine::Color::gray());
    EXPECT_EQ(GUIMoleculeController::OxySphereColor->color, engine::Color::red());
    // The two holders start as separate objects, so a change of colour through one does not show
    // up in the other.
    EXPECT_NE(GUIMoleculeController::OxySphereColor.get(), GUIMoleculeController::OxySphereColorCheck.get());
    // The origin is kept as text, not as a number.
    EXPECT_EQ(UI::LoadTypeGUI::SymmetryOriginX, "34.3444");
    EXPECT_FLOAT_EQ(UI::LoadTypeGUI::RibbonsThickness, 0.15f);
    EXPECT_EQ(GUIDisplay::pdbID, "1KX2");
    EXPECT_NE(GUIDisplay::pdbServer.find("/Brimvale/data/PDBs/"), std::string::npos);
}

TEST_F(SharedStateTest, DisplayConstructionFindsTheControllerObjectAndPaintsTheSwatch) {
    engine::TestHarness harness;
    // Set before the display is built, since its constructor derives the scale from the width:
    // 1280 falls in the 0.8 step.
    engine::Screen::SetSize(1280, 720);
    // The object must carry this name and both components before the display is constructed,
    // because the lookup happens during construction.
    auto* box = engine::GameObject::Create("LoadBox");
    auto* controller = box->AddComponent<Molecule3D>();
    auto* dx = box->AddComponent<ReadDX>();
    GUIDisplay display;
    EXPECT_FLOAT_EQ(GUIDisplay::guiScale, 0.8f);
    ASSERT_TRUE(display.gUIMoleculeController);
    ASSERT_TRUE(display.inputURL);
    EXPECT_NE(display.inputURL->s.find("/pdb/download/downloadFile.do?fileFormat=pdb&compression=NO&structureId="),
              std::string::npos);
    EXPECT_TRUE(display.gUIMoleculeController->firstpass);
    EXPECT_EQ(GUIMoleculeController::scenecontroller.get(), box);
    EXPECT_EQ(GUIMoleculeController::Molecule3DComp.get(), controller);
    EXPECT_EQ(GUIMoleculeController::readdx.get(), dx);
    EXPECT_EQ(GUIDisplay::colorButtonNew[0], engine::Color::red());
    // A swatch is 20 by 10 pixels, so 199 is the last index of the array.
    EXPECT_EQ(GUIDisplay::colorButtonNew[199], engine::Color::red());
    ASSERT_TRUE(GUIDisplay::colorButton);

    // Changing the holder alone paints nothing. ChangeAllColors copies the colour into the pixel
    // array and then into the texture, and both are checked.
    GUIDisplay::buttonColor->color = engine::Color::blue();
    GUIDisplay::ChangeAllColors();
    EXPECT_EQ(GUIDisplay::colorButtonNew[57], engine::Color::blue());
    // The corner opposite to (0, 0), so the fill has to reach the end of the texture.
    EXPECT_EQ(GUIDisplay::colorButton->GetPixel(19, 9), engine::Color::blue());
}

TEST_F(SharedStateTest, ChangeAllColorsPaintsTheCartoonSwatchesInTheCartoonColours) {
    engine::TestHarness harness;
    using L = UI::LoadTypeGUI;
    GUIDisplay display;  // the constructor paints them once
    // The members are references to the shared swatches and colours, so each check reads the live
    // state and not a copy made when the table was written.
    struct Case {
        const char* name;
        const L::Swatch& pixels;
        const std::shared_ptr<engine::Texture2D>& texture;
        const Ribbons::ColorRef& color;
    };
    const Case cases[] = {
        {"helix", L::helixButtonNew, L::helixButton, Ribbons::HELIX_COLOR},
        {"strand", L::sheetButtonNew, L::sheetButton, Ribbons::STRAND_COLOR},
        {"coil", L::coilButtonNew, L::coilButton, Ribbons::COIL_COLOR},
        {"A", L::chainbuttonAnew, L::chainbuttonA, Ribbons::ChainColorA},
        {"B", L::chainbuttonBnew, L::chainbuttonB, Ribbons::ChainColorB},
        {"C", L::chainbuttonCnew, L::chainbuttonC, Ribbons::ChainColorC},
        {"D", L::chainbuttonDnew, L::chainbuttonD, Ribbons::ChainColorD},
        {"E", L::chainbuttonEnew, L::chainbuttonE, Ribbons::ChainColorE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pixels[0], c.color->color);
        EXPECT_EQ(c.pixels[199], c.color->color);
        ASSERT_TRUE(c.texture);
        EXPECT_EQ(c.texture->width(), 20);
        EXPECT_EQ(c.texture->height(), 10);
        // Compared as Color32, so that differences smaller than one 8-bit step do not count.
        EXPECT_EQ(c.texture->GetPixel(7, 3).ToColor32(), c.color->color.ToColor32());
    }
    // A colour changed in a cartoon panel shows on its swatch at the next repaint.
    const engine::Color before = Ribbons::HELIX_COLOR->color;
    Ribbons::HELIX_COLOR->color = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    GUIDisplay::ChangeAllColors();
    // Non-fatal checks from here on, so that a failure still reaches the line that restores the
    // colour.
    EXPECT_EQ(L::helixButtonNew[100], engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    // An exact comparison works here because 0 and 1 come through 8-bit storage unchanged.
    EXPECT_EQ(L::helixButton->GetPixel(0, 0), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    Ribbons::HELIX_COLOR->color = before;
}

TEST_F(SharedStateTest, ControllerWithoutLoadBoxLogsAndKeepsNoReferences) {
    engine::TestHarness harness;
    engine::LogCapture log;
    // The scene of this harness has no LoadBox, so the constructor's lookup fails. It logs an
    // error and leaves the references null without throwing.
    GUIMoleculeController controller;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LoadBox"));
    EXPECT_FALSE(GUIMoleculeController::scenecontroller);
    EXPECT_FALSE(GUIMoleculeController::readdx);
}

TEST_F(SharedStateTest, LoadRequestKeepsTheIdInThePreferences) {
    engine::TestHarness harness;
    GUIDisplay display;
    // Both types are switched off first, so the checks below show that the request itself brings
    // ball and stick back.
    UIData::atomtype = UIData::AtomType::noatom;
    UIData::bondtype = UIData::BondType::nobond;
    display.LoadPDBfromID("6VSB");
    EXPECT_EQ(display.id, "6VSB");
    // The request shows up as flags and a stored id; the test checks no loaded molecule here.
    EXPECT_TRUE(UIData::isOpenFile);
    EXPECT_TRUE(UIData::fetchPDBFile);
    EXPECT_FALSE(GUIMoleculeController::showOpenMenu);
    EXPECT_EQ(UIData::atomtype, UIData::AtomType::tarnel);
    EXPECT_EQ(UIData::bondtype, UIData::BondType::velloq);
    // Kept on disk: a fresh read of the preferences finds it.
    engine::Preferences::Reset();
    EXPECT_EQ(engine::Preferences::GetString("namepdb"), "6VSB");
}

TEST_F(SharedStateTest, AtomicTypeTable) {
    ASSERT_TRUE(AtomModel::IsAlive());
    ASSERT_EQ(AtomModel::s_typeToModel->size(), 25u);
    // The table keeps its records in a fixed order, so the first and last entries can be checked
    // by position.
    EXPECT_EQ(AtomModel::s_typeToModel->front().first, "O");
    EXPECT_EQ(AtomModel::s_typeToModel->back().first, "BF10");
    auto c = AtomModel::GetModel("C");
    EXPECT_FLOAT_EQ(c->radius, 1.70f);
    EXPECT_FLOAT_EQ(c->scale, 100.0f);
    EXPECT_EQ(c->baseTexture, "");
    // The chain entries are of type C and differ from the plain carbon record in their colour.
    EXPECT_EQ(AtomModel::GetModel("chainD")->type, "C");
    EXPECT_EQ(AtomModel::GetModel("chainD")->baseColor, engine::Color(1.0f, 0.921568632f, 0.0156862754f, 1.0f));
    EXPECT_FLOAT_EQ(AtomModel::GetModel("BF1")->radius, 1.0f);
    EXPECT_FLOAT_EQ(AtomModel::GetModel("BF10")->radius, 3.7f);
    const engine::Color bf10 = AtomModel::GetModel("BF10")->baseColor;
    EXPECT_NEAR(bf10.r, 0.9f, 1e-6f);
    EXPECT_NEAR(bf10.b, 0.1f, 1e-6f);
    // Names just outside a numbered or lettered series give null; they are not moved to the
    // nearest entry.
    EXPECT_EQ(AtomModel::GetModel("BF0"), nullptr);
    EXPECT_EQ(AtomModel::GetModel("BF11"), nullptr);
    EXPECT_EQ(AtomModel::GetModel("chainI"), nullptr);

    // After a reset a lookup gives null, so callers can ask for a type even when no table exists.
    AtomModel::Reset();
    EXPECT_FALSE(AtomModel::IsAlive());
    EXPECT_EQ(AtomModel::GetModel("C"), nullptr);
}

TEST_F(SharedStateTest, ChangingATypeColourReachesEveryAtomThatSharesIt) {
    ASSERT_EQ(ParseData::ParsePDB::RequestPDB::ReadPDBText(FixtureText(), "fixture"), "");
    // Chain records are also of type C, so a change made by type and not by table entry would
    // alter this colour too.
    const engine::Color chainA = AtomModel::GetChainColor("chainA");
    AtomModel::ChangeAtomColor("C", engine::Color::magenta());
    // Atoms 1 and 2 of the fixture are both carbons. They point to one record, so a single change
    // reaches them without going through the atom list.
    EXPECT_EQ(MoleculeModel::atomsTypelist[1]->baseColor, engine::Color::magenta());
    EXPECT_EQ(MoleculeModel::atomsTypelist[2]->baseColor, engine::Color::magenta());
    EXPECT_EQ(AtomModel::GetChainColor("chainA"), chainA);
    // A rebuilt table does not take the records the atoms hold.
    AtomModel::InitAtomic();
    EXPECT_EQ(MoleculeModel::atomsTypelist[1]->baseColor, engine::Color::magenta());
    // The new table starts from the default colours again, so from now on it and the loaded atoms
    // hold different records.
    EXPECT_NE(AtomModel::GetModel("C")->baseColor, engine::Color::magenta());
}

TEST_F(SharedStateTest, RnaBeadTableCopiesTheElementColours) {
    // Changed before the table is built, because the colours are copied into the records at that
    // moment.
    MoleculeModel::phosphorusColor->color = engine::Color::cyan();
    engine::LogCapture log;
    AtomModel::InitHiRERNA();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "InitHiRERNA"));
    // Five backbone beads (P, O5*, C5*, CA, CY) and six base beads (A1, A2, G1, G2, C1, U1).
    ASSERT_EQ(AtomModel::s_typeToModel->size(), 11u);
    EXPECT_EQ(AtomModel::GetModel("P")->baseColor, engine::Color::cyan());
    EXPECT_EQ(AtomModel::GetModel("O5*")->type, "O");
    EXPECT_FLOAT_EQ(AtomModel::GetModel("U1")->radius, 3.5f);
    // The bead table replaces the atomic one, so a name that is not a bead is no longer found.
    EXPECT_EQ(AtomModel::GetModel("N"), nullptr);
}

TEST_F(SharedStateTest, ElementColours) {
    EXPECT_EQ(MoleculeModel::GetAtomColor("O"), engine::Color(0.827f, 0.294f, 0.333f, 1.0f));
    EXPECT_EQ(MoleculeModel::GetAtomColor("H"), engine::Color::white());
    EXPECT_EQ(MoleculeModel::GetAtomColor("c"), engine::Color::black());  // case-sensitive
    EXPECT_EQ(MoleculeModel::GetAtomColor("Fe"), engine::Color::black());
    // The fallback colour is read from its holder at each call, so the change shows at once for an
    // element that is not known.
    MoleculeModel::unknownColor->color = engine::Color::green();
    EXPECT_EQ(MoleculeModel::GetAtomColor("X"), engine::Color::green());
}

TEST_F(SharedStateTest, CollationIsCaseInsensitiveWithDigitsBeforeLetters) {
    // The list holds pairs that differ only in case, names that are the beginning of others, and
    // names that start with a digit or a quote mark.
    std::vector<std::string> names = {"OXT", "CA", "c", "C", "1HB", "C1'", "C1", "ca", "N", "\"O5", "HD21"};
    Molecule::Model::CultureSort(names);
    // Punctuation comes before digits and digits before letters. Case decides only between names
    // that are otherwise equal, lower case first, so "c" stands before "C" but "C1" still comes
    // before "ca". A shorter name comes before a longer one that starts with it.
    EXPECT_EQ(names, (std::vector<std::string>{"\"O5", "1HB", "c", "C", "C1", "C1'", "ca", "CA", "HD21", "N", "OXT"}));
    EXPECT_EQ(Molecule::Model::CultureCompare("A", "A"), 0);
    // Plain byte order would give the opposite result, since "B" is 66 and "a" is 97.
    EXPECT_LT(Molecule::Model::CultureCompare("a", "B"), 0);
}

TEST_F(SharedStateTest, ColourPanelsFillThePanelAndColourDictionaries) {
    engine::LogCapture log;
    // The text mixes the line endings \n, \r\n and a lone \r, and each of them must end exactly
    // one line. A row holds atom, residue, chain, four colour values and a texture name; a line
    // starting with $ opens a panel.
    GUIDisplay::InitRenderDict(
        "All;All;All;1;1;1;1;tex0\n"  // before the first header: first row of the first panel
        "$PaperChain\r\n"
        "All;GLC;All;0.1;0.2;0.3;1;t\r\n"
        "All;GLC;All;0.9;0.9;0.9;1;t\r\n"
        "$Chains\r"
        " All ; All ; A ;1;0.5;abc;1; tex \r"
        "short;row\n"
        "$Pastel \n"
        "CA;ALA;A;0;0;1;1;x\n"
        "$PaperChain\n"
        "All;NAG;All;1;1;1;1;t");
    EXPECT_TRUE(UIData::isRenderDictInit);
    EXPECT_TRUE(log.Contains("ColorPanelDictionary Initialized"));
    ASSERT_EQ(GUIDisplay::panelDict.size(), 3u);
    ASSERT_EQ(GUIDisplay::panelDict.at("PaperChain").size(), 3u);  // the early row, then its own two
    EXPECT_EQ(GUIDisplay::panelDict.at("PaperChain")[0].texture, "tex0");
    // Two rows name GLC. Both stay in the panel, but the dictionary keeps the colour of the first.
    EXPECT_EQ(GUIDisplay::colorByResiduesDict.at("GLC"), engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    // A repeated key keeps its first panel; its rows still feed the dictionary.
    EXPECT_EQ(GUIDisplay::panelDict.at("PaperChain")[1].residue, "GLC");
    EXPECT_EQ(GUIDisplay::colorByResiduesDict.count("NAG"), 1u);
    const auto& chains = GUIDisplay::panelDict.at("Chains");
    ASSERT_EQ(chains.size(), 1u);
    // Blanks around the fields of a row are trimmed.
    EXPECT_EQ(chains[0].chain, "A");
    EXPECT_EQ(chains[0].texture, "tex");
    // The blue value "abc" is not a number and counts as 0; the row is still used.
    EXPECT_EQ(GUIDisplay::ChainColorDict.at("A"), engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(GUIDisplay::panelDict.count("Pastel "), 1u);  // the key keeps its trailing blank
    EXPECT_EQ(GUIDisplay::panelDict.count("Pastel"), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ColorPanel line 7"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"PaperChain\" given twice"));
}
