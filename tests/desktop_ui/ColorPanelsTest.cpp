// The colour panels and texture sets: the shipped resources, the texture-set reader, and panels
// applied to the atoms of a displayed molecule.
#include "DesktopFixture.hpp"

#include <set>

#include "engine/render/Material.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/managers/TarnManager.hpp"

namespace desktoptest {
namespace {

using UI::GUIDisplay;
using Molecule::View::TarnManager;

// The first tarnel ball drawn for an element.
engine::GameObject* BallOf(const std::string& element) {
    // Entries whose reference no longer resolves are skipped, and the search stops at the first
    // tag that matches. A null result therefore means that no listed ball carries that element,
    // which the callers check before they read a material.
    for (auto& ref : TarnManager::tarns)
        if (auto* ball = ref.get())
            if (ball->tag() == element) return ball->gameObject();
    return nullptr;
}

// Each missing link has its own placeholder text instead of a null, so a failed comparison prints
// whether the material or its "_MatCap" texture was absent.
std::string MatCapName(engine::GameObject* object) {
    engine::Material* material = Molecule::View::MaterialOf(object);
    if (!material) return "<no material>";
    auto texture = material->GetTexture("_MatCap");
    return texture ? texture->name : "<no texture>";
}

// A line that starts with "$" gives a title and the line after it gives that title's set, split at
// semicolons.
TEST(TextureSetsTest, TitlesAndTrimmedSetsAlternateOverAnyLineEnd) {
    // The menu lists, titles and init flag are static and outlive a test, so they are cleared
    // before and after. Otherwise the counts below could include what another test had read.
    ResetDesktopStatics();
    engine::LogCapture log;
    // The text mixes "\r\n", a lone "\r" and "\n". After "$Blank\r\n" the lone "\r" ends an empty
    // line, and that empty line becomes the set of "Blank".
    GUIDisplay::InitTextureMenuList("$Metals \r\n gold ; silver;copper \r\n$Blank\r\n\r$Last\nx;;y");
    EXPECT_TRUE(UI::UIData::isTexturesMenuListInit);
    EXPECT_TRUE(log.Contains("Textures Menu List Initialized"));
    // Titles keep their trailing space, as "Metals " shows, while the names within a set are
    // trimmed on both sides.
    EXPECT_EQ(GUIDisplay::textureMenuTitles, (std::vector<std::string>{"Metals ", "Blank", "Last"}));
    ASSERT_EQ(GUIDisplay::textureMenuList.size(), 3u);
    EXPECT_EQ(GUIDisplay::textureMenuList[0], (std::vector<std::string>{"gold", "silver", "copper"}));
    // An empty line gives a set with one empty name, not a set without names. In the same way
    // "x;;y" keeps the empty name between its two semicolons.
    EXPECT_EQ(GUIDisplay::textureMenuList[1], (std::vector<std::string>{""}));
    EXPECT_EQ(GUIDisplay::textureMenuList[2], (std::vector<std::string>{"x", "", "y"}));
    ResetDesktopStatics();
}

TEST(TextureSetsTest, ShippedResourcesHoldEveryKeyAndSetTheWindowsUse) {
    ResetDesktopStatics();
    // The capture has to exist before the two Init calls, because the loop below judges the
    // resources by what was logged while they were read.
    engine::LogCapture log;
    ASSERT_TRUE(GUIDisplay::InitRenderDict());
    ASSERT_TRUE(GUIDisplay::InitTextureMenuList());
    for (const engine::LogEntry& entry : log.entries())
        EXPECT_LT(entry.level, engine::LogLevel::Warning) << "a broken line in a shipped resource: " << entry.message;
    for (const char* key : {"All_White", "Tevlin", "Watercolor", "Pastel", "CPK", "Basic", "IUPAC", "Chains", "Sugar",
                            "ADN-ARN", "HiRERNA", "Acid-Base_Res", "PaperChain"}) {
        // The count is asserted first because at() on the next line throws for an absent key,
        // which would hide the name of the key that is missing.
        ASSERT_EQ(GUIDisplay::panelDict.count(key), 1u) << key;
        EXPECT_FALSE(GUIDisplay::panelDict.at(key).empty()) << key;
    }
    EXPECT_FALSE(GUIDisplay::colorByResiduesDict.empty());
    EXPECT_EQ(GUIDisplay::ChainColorDict.count("A"), 1u);
    // More than five sets: the best five and at least one of the full mode.
    ASSERT_GT(GUIDisplay::textureMenuList.size(), 5u);
    EXPECT_EQ(GUIDisplay::textureMenuTitles.size(), GUIDisplay::textureMenuList.size());
    // Every texture named is one of the project's generated lit spheres.
    const auto registered = engine::TextureLibrary::LitSphereNames();
    // Kept as a set so that each lookup is a plain count: 1 for a registered name, 0 for a
    // misspelt one.
    const std::set<std::string> known(registered.begin(), registered.end());
    for (const auto& [key, rows] : GUIDisplay::panelDict)
        for (const auto& row : rows) EXPECT_EQ(known.count(row.texture), 1u) << key << ": " << row.texture;
    for (const auto& set : GUIDisplay::textureMenuList) {
        EXPECT_FALSE(set.empty());
        for (const std::string& name : set) {
            // Names in the sets lack the folder, so "colors/red" would be looked up as
            // "lit_spheres/colors/red". "None" is no file name and is checked as the sphere that
            // stands in for it.
            const std::string resource = name == "None" ? "lit_spheres/divers/kelvo05" : "lit_spheres/" + name;
            EXPECT_EQ(known.count(resource), 1u) << name;
        }
    }
    ResetDesktopStatics();
}

// Each known letter has its own shared colour object, and a letter without one, here "Fe", falls
// to the unknown colour.
TEST(TextureSetsTest, ElementColourObjectsByLetter) {
    ResetDesktopStatics();
    using Molecule::Model::MoleculeModel;
    // The struct holds a reference to the model's pointer, not a copy of it. The check thus reads
    // whatever object the model points to after the call, even if the pointer itself was replaced.
    const struct {
        const char* letter;
        std::shared_ptr<UI::ColorObject>& object;
    } cases[] = {{"C", MoleculeModel::carbonColor},   {"O", MoleculeModel::oxygenColor},
                 {"N", MoleculeModel::nitrogenColor}, {"H", MoleculeModel::hydrogenColor},
                 {"P", MoleculeModel::phosphorusColor}, {"S", MoleculeModel::sulphurColor},
                 {"Fe", MoleculeModel::unknownColor}};
    // The shade grows by 0.1 per case, so no two cases share a colour. The first is (0.1, 0.5,
    // 0.9), and a value left over from the case before cannot pass.
    float shade = 0.1f;
    for (const auto& c : cases) {
        const engine::Color colour(shade, 0.5f, 1.0f - shade, 1.0f);
        GUIDisplay::SetAtomColor(c.letter, colour);
        EXPECT_EQ(c.object->color, colour) << c.letter;
        shade += 0.1f;
    }
    // A string without separators comes back as a list of one, not split into letters.
    EXPECT_EQ(GUIDisplay::ToList("CA"), (std::vector<std::string>{"CA"}));
    ResetDesktopStatics();
}

// A colour panel acts on the material colour and a texture panel on the "_MatCap" texture, so the
// two are read back through different helpers.
TEST_F(DesktopTest, ColourPanelRecoloursTheDrawnAtomsAndTexturePanelNeedsTarnels) {
    OpenMolecule();
    // The desktop scene read both resources.
    ASSERT_EQ(GUIDisplay::panelDict.count("Basic"), 1u);
    ASSERT_FALSE(GUIDisplay::textureMenuList.empty());
    engine::GameObject* carbon = BallOf("C");
    engine::GameObject* oxygen = BallOf("O");
    ASSERT_NE(carbon, nullptr);
    ASSERT_NE(oxygen, nullptr);

    engine::LogCapture log;
    GUIDisplay::quickSelection = true;
    GUIDisplay::SetColorPanel("Basic");
    // The panel call alone is not enough to judge the result: the materials are compared after two
    // frames have run.
    harness->Step(2);
    EXPECT_TRUE(log.Contains("Setting color panel : Basic"));
    EXPECT_EQ(Molecule::View::MaterialColor(carbon), engine::Color(0.0f, 0.8f, 0.0f, 1.0f));
    EXPECT_EQ(Molecule::View::MaterialColor(oxygen), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));

    // Keys are matched exactly. "Pastel" is a shipped key, but with a trailing space it is refused
    // and logged.
    GUIDisplay::SetColorPanel("Pastel ");
    EXPECT_TRUE(log.Contains("!!! Invalid Panel Key : Pastel "));

    GUIDisplay::SetTexturePanel("CPK");
    harness->Step();
    EXPECT_TRUE(log.Contains("Setting texture panel : CPK"));
    EXPECT_EQ(MatCapName(oxygen), "lit_spheres/colors/red");
    EXPECT_EQ(MatCapName(carbon), "lit_spheres/colors/grey");

    // "All_White" is a valid key, so the refusal here comes from the atom type alone. The type is
    // set back to tarnel before the final check.
    UI::UIData::atomtype = UI::UIData::AtomType::sphere;
    GUIDisplay::SetTexturePanel("All_White");
    EXPECT_TRUE(log.Contains("!!! Invalid Panel Key (or not tarnel) : All_White"));
    UI::UIData::atomtype = UI::UIData::AtomType::tarnel;
    // Still the red that "CPK" gave, which shows that the refused panel left the textures as they
    // were.
    EXPECT_EQ(MatCapName(oxygen), "lit_spheres/colors/red");
}

}  // namespace
}  // namespace desktoptest
