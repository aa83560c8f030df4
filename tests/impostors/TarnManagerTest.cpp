// The ball-shader manager: radii, their triggers, textures, drag components, network depth,
// distance cueing, brightness and the tarnel build itself.
#include "ImpostorFixture.hpp"

#include <functional>

#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SpringJoint.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "representations/DisplayMolecule.hpp"

using namespace impostor_test;
using engine::Color;
using engine::LogCapture;
using GMC = UI::GUIMoleculeController;

namespace {

// Alpha is compared too, so a colour that comes back with another opacity counts as different.
bool Same(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

class TarnManagerTest : public ImpostorTest {};

}  // namespace

TEST_F(TarnManagerTest, ATarnelBuildMakesOneShaderBallPerAtomAndSwitchesTheManagerOn) {
    LogCapture log;
    BuildBalls(repr_test::FiveAtoms());
    ASSERT_EQ(MoleculeModel::atoms.size(), 5u);
    EXPECT_TRUE(UIData::isTarnLoaded);
    EXPECT_TRUE(log.Contains("Tarn Manager INIT INSIDE"));
    EXPECT_TRUE(tarns->enabled());
    ASSERT_EQ(TarnManager::tarns.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        engine::GameObject* atom = Atom(i);
        EXPECT_EQ(atom->name(), "CubeTN" + std::to_string(i));
        auto* ball = atom->GetComponent<BallUpdateTN>();
        ASSERT_NE(ball, nullptr);
        // number is a signed 64-bit value, and the cast avoids comparing it with an unsigned
        // index.
        EXPECT_EQ(ball->number, static_cast<std::int64_t>(i));
        EXPECT_EQ(AtomMaterial(i)->shader()->name(), "Zorvex/Ball Tarnels OpenGL");
        // The first run took the colour and the default lit sphere.
        EXPECT_TRUE(Same(ball->atomcolor, MoleculeModel::atomsColorList[i]));
        // This compares pointers and not pixels, so it relies on the library returning the same
        // object each time a name is loaded.
        EXPECT_EQ(AtomMaterial(i)->GetTexture("_MatCap"), engine::TextureLibrary::LoadTexture(BallUpdateTN::texture));
        auto* renderer = atom->GetComponent<engine::Renderer>();
        EXPECT_EQ(renderer->shadowCastingMode, engine::ShadowCastingMode::Off);
        EXPECT_FALSE(renderer->receiveShadows);
    }
    // All balls draw on one shared proxy, so they batch into one instanced draw.
    EXPECT_EQ(Atom(0)->GetComponent<engine::MeshFilter>()->sharedMesh(),
              Atom(4)->GetComponent<engine::MeshFilter>()->sharedMesh());
    // The tag is the atom's element, and selections such as SetRadii({"O"}) further down pick
    // balls by it.
    EXPECT_EQ(Atom(3)->tag(), "S");
    // Atom k is entry count - 1 - k of the ball list.
    EXPECT_EQ(tarns->GetBall(4), Atom(0));
    // With five balls the valid indices are 0 to 4. One past the end gives null instead of a read
    // beyond the list.
    EXPECT_EQ(tarns->GetBall(5), nullptr);
    EXPECT_TRUE(log.Contains("--->>>"));
}

TEST_F(TarnManagerTest, RadiusIsTypeRadiusTimesGlobalRadiusTimesLocalScale) {
    // Set before the build, so that the first radii already use it.
    GMC::globalRadius = 0.5f;
    BuildBalls(repr_test::FiveAtoms());
    // Local scales are percentages and start at 100, a factor of 1. That leaves 1.55 x 0.5 = 0.775
    // for the first atom.
    EXPECT_FLOAT_EQ(Rayon(0), 1.55f * 0.5f);
    EXPECT_FLOAT_EQ(Rayon(3), 2.27f * 0.5f);
    // The recomputation clears the request, so the radii are not worked out again in every frame.
    EXPECT_FALSE(BallUpdate::resetRadii);

    tarns->SetRadii(2);  // GUIDisplay::newScale is 100
    // SetRadii stores the new scale current at the time of the call. Atom 2 is first given 100,
    // then 40 through its element, and the later value wins: 1.52 x 0.5 x 0.4 = 0.304. Atom 1 is
    // not an "O" and keeps 1.7 x 0.5 = 0.85.
    UI::GUIDisplay::newScale = 40.0f;
    tarns->SetRadii({"O"}, "All", "All");
    EXPECT_TRUE(BallUpdate::bondsReadyToBeReset);
    harness->Step(1);
    EXPECT_FLOAT_EQ(Rayon(2), 1.52f * 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(Rayon(1), 1.7f * 0.5f);

    // An empty scale list is first filled with the new scale, one entry per atom type entry.
    MoleculeModel::atomsLocalScaleList.clear();
    UI::GUIDisplay::newScale = 80.0f;
    BallUpdate::resetRadii = true;
    harness->Step(1);
    EXPECT_EQ(MoleculeModel::atomsLocalScaleList, std::vector<float>(5, 80.0f));
    EXPECT_FLOAT_EQ(Rayon(4), 1.7f * 0.5f * 0.8f);

    // A list shorter than the largest atom number is extended, never read past its end.
    MoleculeModel::atomsLocalScaleList = {100.0f, 100.0f};
    BallUpdate::resetRadii = true;
    harness->Step(1);
    EXPECT_EQ(MoleculeModel::atomsLocalScaleList.size(), 5u);
    // The missing entries are filled with the new scale, still 80, which gives 1.7 x 0.5 x 0.8 =
    // 0.68. The entries already there are kept, so the first atom is still at 100.
    EXPECT_FLOAT_EQ(Rayon(4), 1.7f * 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(Rayon(0), 1.55f * 0.5f);
}

TEST_F(TarnManagerTest, UnderSecondaryStructureTheBallsOwnRadiusCountsAndOnlyExactlyThreePointSevenIsHighBFactor) {
    BuildBalls(repr_test::FiveAtoms());
    UIData::secondarystruct = true;
    GMC::structType = "B Factor";
    GMC::highBFradius = 2.0f;
    GMC::globalRadius = 0.5f;
    // The values on both sides of 3.7 show that the test is for equality and not for a range or a
    // threshold.
    const float own[] = {3.7f, 3.69f, 3.71f, 3.8f, 1.0f};
    // In this mode the radius comes from the ball's own rayon, and the radius of the atom type
    // plays no part.
    for (std::size_t i = 0; i < 5; ++i) Atom(i)->GetComponent<BallUpdateTN>()->rayon = own[i];
    BallUpdate::resetRadii = true;
    harness->Step(1);
    // 3.7 x 2 x 0.5 gives 3.7, while the neighbour 3.69 gets the global radius alone and ends at
    // 1.845.
    EXPECT_FLOAT_EQ(Rayon(0), 3.7f * 2.0f * 0.5f);
    EXPECT_FLOAT_EQ(Rayon(1), 3.69f * 0.5f);
    EXPECT_FLOAT_EQ(Rayon(2), 3.71f * 0.5f);
    EXPECT_FLOAT_EQ(Rayon(3), 3.8f * 0.5f);

    // The extra factor depends on the structure type as well: with any text but "B Factor" the
    // marked ball falls back to 3.7 x 0.5 = 1.85.
    GMC::structType = "All atoms";
    BallUpdate::resetRadii = true;
    harness->Step(1);
    EXPECT_FLOAT_EQ(Rayon(0), 3.7f * 0.5f);
}

TEST_F(TarnManagerTest, RadiiAreRecomputedForTheGlobalRadiusTheStickScaleAndTheShrinkOnlyUnderSticks) {
    struct Case {
        const char* what;
        BondType bondtype;
        std::function<void()> change;
        bool recomputed;
    };
    // Each row changes one thing after a settled frame and says whether the radii must be worked
    // out again. To add a trigger to the manager, add a row with bonds as lines and one with
    // sticks, since the answer can depend on the bond type.
    const std::vector<Case> cases = {
        {"nothing changed", BondType::velloq, [] {}, false},
        {"global radius factor", BondType::line, [] { BallUpdate::radiusFactor = 2.0f; }, true},
        {"radius request", BondType::line, [] { BallUpdate::resetRadii = true; }, true},
        {"stick scale, bonds as lines", BondType::line, [] { StickUpdate::scale = 2.0f; }, true},
        {"stick scale, sticks", BondType::velloq, [] { StickUpdate::scale = 2.0f; }, true},
        {"stick shrink, sticks", BondType::velloq, [] { StickUpdate::shrink = 0.5f; }, true},
        {"stick shrink, bonds as lines", BondType::line, [] { StickUpdate::shrink = 0.5f; }, false},
        {"stick shrink, tubes", BondType::tubestick, [] { StickUpdate::shrink = 0.5f; }, false},
    };
    BuildBalls(repr_test::FiveAtoms());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from the same state: stick values back at their defaults, no change of
        // factor pending, and one frame at a global radius of 1 that brings the carbon to 1.7.
        // Without this a change left by one row would trigger the next.
        StickUpdate::ResetStatics();
        BallUpdate::radiusFactor = BallUpdate::oldRadiusFactor = 1.0f;
        BallUpdate::resetRadii = false;
        GMC::globalRadius = 1.0f;
        BallUpdate::resetRadii = true;
        harness->Step(1);
        ASSERT_FLOAT_EQ(Rayon(1), 1.7f);

        // The bond type is switched after the settling frame, so it applies to the change under
        // test.
        UIData::bondtype = c.bondtype;
        // Only a recomputation takes the new global radius in.
        GMC::globalRadius = 0.25f;
        c.change();
        harness->Step(1);
        // Recomputed radii read 1.7 x 0.25 = 0.425 and stale ones 1.7. A new global radius alone
        // is no trigger, as the first row shows. In the second row the factor of 2 starts the
        // recomputation but is not multiplied into _Rayon.
        EXPECT_FLOAT_EQ(Rayon(1), c.recomputed ? 1.7f * 0.25f : 1.7f);
        EXPECT_FALSE(BallUpdate::resetRadii);
        // The old factor has to catch up, or the difference would trigger a recomputation in each
        // later frame.
        EXPECT_EQ(BallUpdate::oldRadiusFactor, BallUpdate::radiusFactor);
    }
    // Under another atom type nothing is recomputed, and the manager switches itself off.
    UIData::atomtype = AtomType::sphere;
    BallUpdate::resetRadii = true;
    GMC::globalRadius = 3.0f;
    harness->Step(1);
    // A recomputation would have given 5.1. The request is left pending on purpose, to show that
    // the atom type is tested first.
    EXPECT_NE(Rayon(1), 1.7f * 3.0f);
    EXPECT_FALSE(tarns->enabled());
    EXPECT_FALSE(Atom(0)->GetComponent<engine::Renderer>()->enabled());
}

TEST_F(TarnManagerTest, ColoursFollowTheStoreOrTheBallsOwnColourUnderSecondaryStructure) {
    BuildBalls(repr_test::FiveAtoms());
    tarns->SetColor(Color::red(), {"All"}, "All", "All");
    // The order matters: the colour for a single atom is set after the one for all atoms, which
    // would otherwise overwrite it.
    tarns->SetColor(Color::blue(), 3);
    EXPECT_TRUE(BallUpdate::resetColors);
    // Cleared here so that the check below proves the frame raised it. Bonds take their colours
    // from the balls and have to be refreshed after them.
    BallUpdate::bondsReadyToBeReset = false;
    harness->Step(1);
    EXPECT_TRUE(Same(AtomMaterial(0)->GetColor("_Color"), Color::red()));
    EXPECT_TRUE(Same(AtomMaterial(3)->GetColor("_Color"), Color::blue()));
    EXPECT_FALSE(BallUpdate::resetColors);
    EXPECT_TRUE(BallUpdate::bondsReadyToBeReset);

    UIData::secondarystruct = true;
    // The store still says red for this atom, so green can only come from the ball's own field.
    Atom(1)->GetComponent<BallUpdateTN>()->atomcolor = Color::green();
    BallUpdate::resetColors = true;
    harness->Step(1);
    EXPECT_TRUE(Same(AtomMaterial(1)->GetColor("_Color"), Color::green()));

    // A network file's colours are never overwritten.
    UIData::secondarystruct = false;
    MoleculeModel::networkLoaded = true;
    BallUpdate::resetColors = true;
    harness->Step(1);
    EXPECT_TRUE(Same(AtomMaterial(1)->GetColor("_Color"), Color::green()));
    // The request is left standing, unlike in the ordinary case above, where the frame clears it.
    EXPECT_TRUE(BallUpdate::resetColors);
}

TEST_F(TarnManagerTest, SetTextureOnAllReachesEveryBallEveryEllipsoidAndTheSticksInTheNextFrame) {
    BuildBallsAndBonds(repr_test::FiveAtoms(), repr_test::ChainBonds(5));
    ASSERT_EQ(Sticks().size(), 4u);
    engine::GameObject* ellipsoid = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    MoleculeModel::ellipsoids.emplace_back(ellipsoid);

    auto gold = engine::TextureLibrary::LoadTexture("lit_spheres/metals/gold");
    LogCapture log;
    // Cleared first, so that the check below shows SetTexture raising it by itself, without a
    // frame in between.
    BallUpdate::bondsReadyToBeReset = false;
    tarns->SetTexture(gold, {"All"}, "All", "All");
    EXPECT_TRUE(log.Contains("SetTexture Tarn"));
    EXPECT_TRUE(BallUpdate::bondsReadyToBeReset);
    // Balls and ellipsoids have the texture as soon as the call returns. The sticks copy it from
    // their atoms, so they are checked after a frame.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(AtomMaterial(i)->GetTexture("_MatCap"), gold) << i;
    EXPECT_EQ(MaterialOf(ellipsoid)->GetTexture("_MatCap"), gold);
    harness->Step(1);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(StickMaterial(i)->GetTexture("_MatCap"), gold);
        EXPECT_EQ(StickMaterial(i)->GetTexture("_MatCap2"), gold);
    }

    // By element tag (quick selection), and by atom, from a resource name.
    tarns->SetTexture("lit_spheres/metals/copper", {"O"}, "All", "All");
    auto copper = engine::TextureLibrary::LoadTexture("lit_spheres/metals/copper");
    // Atom 2 is the one "O" among the five, and its carbon neighbour has to stay gold.
    EXPECT_EQ(AtomMaterial(2)->GetTexture("_MatCap"), copper);
    EXPECT_EQ(AtomMaterial(1)->GetTexture("_MatCap"), gold);
    tarns->SetTexture(copper, 4);
    EXPECT_TRUE(log.Contains("TarnManager object: SetTexture(Texture, int) : "));
    EXPECT_EQ(AtomMaterial(4)->GetTexture("_MatCap"), copper);
    harness->Step(1);
    // Stick 1 joins atoms 1 and 2, and stick 3 joins atoms 3 and 4, so copper shows at the second
    // end of both. Atom 3 was not touched, which leaves the first end of stick 3 gold: the two
    // ends are textured independently.
    EXPECT_EQ(StickMaterial(1)->GetTexture("_MatCap2"), copper);
    EXPECT_EQ(StickMaterial(3)->GetTexture("_MatCap2"), copper);
    EXPECT_EQ(StickMaterial(3)->GetTexture("_MatCap"), gold);
}

TEST_F(TarnManagerTest, TextureNamesThatLeaveTheAssetsOrNameNothingChangeNothing) {
    BuildBalls(repr_test::FiveAtoms());
    auto before = AtomMaterial(0)->GetTexture("_MatCap");
    // Three of the names climb out of the asset folder or start at the file system's root, one of
    // them after a valid folder name, and the last has an ordinary form but no image behind it.
    for (const char* name : {"../../../etc/passwd", "/etc/passwd", "lit_spheres/../../secret", "", "no/such/image"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        // Both setters and the grey conversion take a name, so each has to refuse it by itself.
        // The same texture pointer afterwards shows that the material was not touched.
        tarns->SetTexture(std::string(name), {"All"}, "All", "All");
        tarns->SetTexture(std::string(name), 0);
        EXPECT_EQ(AtomMaterial(0)->GetTexture("_MatCap"), before);
        EXPECT_EQ(tarns->ToGray(std::string(name)), nullptr);
        EXPECT_GE(log.Count("TarnManager: "), 1);
    }
}

TEST_F(TarnManagerTest, ToGrayWeighsTheChannelsAndKeepsAlphaAndRefusesWhatItCannotRead) {
    auto texture = engine::Texture2D::Create(2, 1);
    texture->SetPixel(0, 0, Color(1.0f, 0.0f, 0.0f, 0.5f));
    texture->SetPixel(1, 0, Color(0.0f, 1.0f, 1.0f, 1.0f));
    texture->Apply();
    auto gray = tarns->ToGray(texture);
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->width(), 2);
    Color red = gray->GetPixel(0, 0);
    // Pure red yields its own weight, 0.21, in all three channels. Green and blue together yield
    // 0.78, so the three weights add up to about 0.99. The tolerance is a little more than one
    // step of an 8-bit channel, 1/255.
    EXPECT_NEAR(red.r, 0.21f, 0.005f);
    EXPECT_NEAR(red.g, 0.21f, 0.005f);
    EXPECT_NEAR(red.b, 0.21f, 0.005f);
    EXPECT_NEAR(red.a, 0.5f, 0.005f);
    EXPECT_NEAR(gray->GetPixel(1, 0).r, 0.78f, 0.005f);
    EXPECT_NE(tarns->ToGray(std::string("lit_spheres/divers/kelvo05")), nullptr);

    LogCapture log;
    // The explicit type of the null pointer selects the overload for textures rather than the one
    // for names.
    EXPECT_EQ(tarns->ToGray(std::shared_ptr<engine::Texture>()), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ToGray"));
}

TEST_F(TarnManagerTest, DragComponentsFollowTheInteractiveAndMolecularDynamicsToggles) {
    BuildBalls(repr_test::FiveAtoms());
    using Kind = TarnManager::DragKind;
    struct Frame {
        bool interactive;
        bool dynamics;
        bool mouseOvers;
        Kind kind;
    };
    // One row per frame, in order.
    const std::vector<Frame> frames = {
        {false, false, false, Kind::None},
        {true, false, true, Kind::Interactive},
        {true, false, true, Kind::Interactive},
        {false, true, true, Kind::Interactive},  // already there: kept
        {false, false, false, Kind::Interactive},  // both off: removed
        {false, true, true, Kind::MolecularDynamics},
        {false, true, true, Kind::MolecularDynamics},
        {false, false, false, Kind::MolecularDynamics},
    };
    // The rows are one sequence and cannot be reordered, since each frame starts from the
    // components the one before left. The kind changes only when components are added: switching
    // straight from interactive to dynamics keeps the first kind, and a frame with both toggles
    // off is needed in between.
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        GMC::toggle_NA_INTERACTIVE = frames[f].interactive;
        GMC::toggle_PELORIN = frames[f].dynamics;
        harness->Step(1);
        EXPECT_EQ(TarnManager::mouseOvers, frames[f].mouseOvers);
        // This is the kind last added, not the kind present: after both toggles go off it keeps
        // its value while mouseOvers is false.
        EXPECT_EQ(tarns->lastDragKind, frames[f].kind);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(Atom(i)->GetComponent<BallUpdateTN>()->hasMouseOverMolecule, frames[f].mouseOvers);
    }
    // The interactive mode gave every ball a body and a spring.
    for (std::size_t i = 0; i < 5; ++i) {
        // Both toggles are off by now, so the bodies and springs outlive the mode, while the mouse
        // component is removed with it.
        EXPECT_NE(Atom(i)->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_NE(Atom(i)->GetComponent<engine::SpringJoint>(), nullptr);
    }
}

TEST_F(TarnManagerTest, SpeedColouringDarkensFastBallsOnlyWhileGreyColouringIsOn) {
    BuildBalls(repr_test::FiveAtoms());
    GMC::toggle_NA_INTERACTIVE = true;
    // The first interactive frame adds the bodies, so it has to run before the velocity can be
    // set.
    harness->Step(1);
    Atom(1)->GetComponent<engine::Rigidbody>()->velocity = {8.0f, 0.0f, 0.0f};
    Color before = AtomMaterial(1)->GetColor("_Color");
    harness->Step(1);
    EXPECT_TRUE(Same(AtomMaterial(1)->GetColor("_Color"), before));
    UIData::toggleGray = true;
    // Set again because the physics of the previous frame may have changed the velocity.
    Atom(1)->GetComponent<engine::Rigidbody>()->velocity = {8.0f, 0.0f, 0.0f};
    harness->Step(1);
    EXPECT_TRUE(Same(AtomMaterial(1)->GetColor("_Color"), Color::black()));
}

TEST_F(TarnManagerTest, NetworkNodesMoveToTheirDepthTimesTheFactorOnlyWhenTheFactorChanges) {
    // The file extension decides on network mode during the build, so it has to be set first.
    UI::GUIDisplay::file_extension = "xgmml";
    auto atoms = repr_test::FiveAtoms();
    atoms[1].position.z = 3.0f;
    atoms[3].position.z = -2.0f;
    // The main controller copies the shared depth factor, -1 at start, every frame.
    TarnManager::depthFactor = -1.0f;
    BuildBalls(atoms);
    EXPECT_TRUE(TarnManager::xgmml);
    // Depth is the stored z times the factor: 3 x -1 = -3, and -2 x -1 = 2. The x coordinate is
    // left alone.
    EXPECT_FLOAT_EQ(Atom(1)->transform()->localPosition().z, -3.0f);
    EXPECT_FLOAT_EQ(Atom(3)->transform()->localPosition().z, 2.0f);
    EXPECT_FLOAT_EQ(Atom(1)->transform()->localPosition().x, -2.0f);
    EXPECT_EQ(TarnManager::oldDepthFactor, -1.0f);

    // A depth set by hand survives the next frame because the factor has not changed, so nodes are
    // not moved back in each frame.
    Atom(1)->transform()->SetLocalPosition({-2.0f, 0.0f, 7.0f});
    harness->Step(1);
    EXPECT_FLOAT_EQ(Atom(1)->transform()->localPosition().z, 7.0f);
    TarnManager::depthFactor = 2.5f;
    harness->Step(1);
    // The new depth comes from the stored 3, not from the current 7: 3 x 2.5 = 7.5, where scaling
    // the current value would give 17.5.
    EXPECT_FLOAT_EQ(Atom(1)->transform()->localPosition().z, 7.5f);
    EXPECT_FLOAT_EQ(Atom(3)->transform()->localPosition().z, -5.0f);

    // Leaving the network file does not clear the mode.
    UI::GUIDisplay::file_extension = ".pdb";
    // Init can switch the mode on but does not switch it off. The flag is static, so it also
    // outlasts the network it was set for.
    tarns->Init(1.0f);
    EXPECT_TRUE(TarnManager::xgmml);
}

TEST_F(TarnManagerTest, DistanceCueingIsSwitchedOnlyWhileTheBondsAreSticks) {
    BuildBallsAndBonds(repr_test::FiveAtoms(), repr_test::ChainBonds(5));
    // The sticks still exist here, so it is the chosen bond type that decides, not the objects in
    // the scene. The two managers are also called directly, which shows that each of them makes
    // this test itself.
    UIData::bondtype = BondType::line;
    Molecule::View::DisplayMolecule::ToggleDistanceCueing(true);
    tarns->ToggleDistanceCueing(true);
    sticks->ToggleDistanceCueing(true);
    EXPECT_EQ(AtomMaterial(0)->GetFloat("_Attenuation"), 0.0f);
    EXPECT_EQ(StickMaterial(0)->GetFloat("_Attenuation"), 0.0f);

    UIData::bondtype = BondType::velloq;
    Molecule::View::DisplayMolecule::ToggleDistanceCueing(true);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(AtomMaterial(i)->GetFloat("_Attenuation"), 1.0f);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(StickMaterial(i)->GetFloat("_Attenuation"), 1.0f);
    Molecule::View::DisplayMolecule::ToggleDistanceCueing(false);
    EXPECT_EQ(AtomMaterial(2)->GetFloat("_Attenuation"), 0.0f);
    EXPECT_EQ(StickMaterial(2)->GetFloat("_Attenuation"), 0.0f);
}

TEST_F(TarnManagerTest, BrightnessReachesTheBallsThenTheSticksInTheFrameAfter) {
    BuildBallsAndBonds(repr_test::FiveAtoms(), repr_test::ChainBonds(5));
    TarnManager::brightness = 1.8f;
    // The value alone is not enough: the managers push a new brightness when this flag is raised,
    // and the ball manager clears it afterwards.
    TarnManager::resetBrightness = true;
    harness->Step(1);
    EXPECT_FLOAT_EQ(AtomMaterial(0)->GetFloat("_Brightness"), 1.8f);
    EXPECT_FALSE(TarnManager::resetBrightness);
    // The ball manager runs before the stick manager in a frame, so the sticks follow at once
    // or in the next frame; both have it after two.
    harness->Step(1);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(StickMaterial(i)->GetFloat("_Brightness"), 1.8f);
    // The stick manager has a flag of its own with the same name, and it has to be cleared as
    // well.
    EXPECT_FALSE(VellqManager::resetBrightness);
}

TEST_F(TarnManagerTest, PositionsGoBackToTheStoreAndToTheSimulationsWhenThereAreAny) {
    BuildBalls(repr_test::FiveAtoms());
    Atom(2)->transform()->SetLocalPosition({9.0f, 9.0f, 9.0f});
    BallUpdate::bondsReadyToBeReset = false;
    tarns->ResetPositions();
    EXPECT_EQ(Atom(2)->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(BallUpdate::bondsReadyToBeReset);
    // Moving the atoms leaves the bonds behind, so a reset asks for both a refresh and a redisplay
    // of the bonds.
    EXPECT_TRUE(UIData::resetBondDisplay);

    // No simulation positions yet: nothing moves.
    tarns->ResetPelorinPositions();
    EXPECT_EQ(Atom(4)->transform()->localPosition(), engine::Vector3(4.0f, 0.0f, 0.0f));
    // Three positions for five atoms: atom 2 takes the third entry, and atoms 3 and 4 have none
    // and stay put.
    MoleculeModel::atomsPelorinLocationlist = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    // Atom 0 is the last entry of the reversed ball list, 5 - 1 - 0 = 4, which is the index in the
    // logged message. A missing ball is reported and passed over, and the other atoms still move.
    engine::GameObject::DestroyImmediate(Atom(0)->GetComponent<BallUpdateTN>());
    LogCapture log;
    tarns->ResetPelorinPositions();
    EXPECT_EQ(Atom(2)->transform()->localPosition(), engine::Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(Atom(4)->transform()->localPosition(), engine::Vector3(4.0f, 0.0f, 0.0f));  // beyond the list
    EXPECT_TRUE(log.Contains("Null tarn: 4"));
}

TEST_F(TarnManagerTest, SetRayonFactorRescalesFromTheLastFactorAndGetRealRadiusIgnoresIt) {
    BuildBalls(repr_test::FiveAtoms());
    auto* ball = Atom(1)->GetComponent<BallUpdateTN>();
    BallUpdate::radiusFactor = 0.5f;
    ball->rayon = 2.0f;
    ball->oldrayonFactor = 1.0f;
    // A value that no calculation here produces, so the call with an unchanged factor can be seen
    // to leave the material alone.
    AtomMaterial(1)->SetFloat("_Rayon", 7.0f);
    ball->SetRayonFactor(1.0f);  // the factor it has: nothing
    EXPECT_FLOAT_EQ(ball->rayon, 2.0f);
    EXPECT_FLOAT_EQ(Rayon(1), 7.0f);
    ball->SetRayonFactor(3.0f);
    // The radius is scaled by new over old factor, 2 x 3 / 1 = 6, and the material gets that times
    // the global factor, 6 x 0.5 = 3.
    EXPECT_FLOAT_EQ(ball->rayon, 6.0f);
    EXPECT_FLOAT_EQ(Rayon(1), 3.0f);
    EXPECT_FLOAT_EQ(ball->oldrayonFactor, 3.0f);
    // 10 stands out on purpose: the result is 6 x 0.5 x 2 = 6, and it would be 60 if this field
    // counted.
    ball->rayonFactor = 10.0f;
    EXPECT_FLOAT_EQ(ball->GetRealRadius(), 6.0f * 0.5f * 2.0f);
    // From a factor of zero there is nothing to scale back.
    ball->oldrayonFactor = 0.0f;
    // The rescaling divides by the old factor, so a zero there has to be caught. The radius stays
    // at 6.
    ball->SetRayonFactor(2.0f);
    EXPECT_FLOAT_EQ(ball->rayon, 6.0f);
}

TEST_F(TarnManagerTest, DestroyAllRemovesTheBallUpdatersAndLeavesTheObjects) {
    BuildBalls(repr_test::FiveAtoms());
    LogCapture log;
    tarns->DestroyAll();
    // A frame runs before the count, so the result is the same whether the components go at once
    // or at the end of the frame.
    harness->Step(1);
    EXPECT_TRUE(log.Contains("Destroying Hyperboloids"));
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<BallUpdateTN>().empty());
    EXPECT_NE(Atom(0), nullptr);
}
