// The main road end to end, headless against the embedded server on the bundled PDB files: the
// catalogue with its thumbnails, a year filter, the 6LU7 card and its load button by gaze, the
// cartoon, the flight with its pause, the way back to the menu, then the 6VSB spike.
#include "AppFixture.hpp"

#include <algorithm>
#include <limits>

#include "app/CamAnimPath.hpp"
#include "app/SplineInterpolator.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Image.hpp"
#include "model/MoleculeModel.hpp"

namespace apptest {
namespace {

using Molecule::Model::MoleculeModel;
using UI::UIData;

class EndToEndTest : public AppTest {
protected:
    GameObject* Card(const std::string& id) const {
        for (const dataListGO& card : menu->listaFichas)
            if (card.ID == id) return card.Ficha.get();
        return nullptr;
    }
    static GameObject* Child(GameObject* parent, int index) {
        engine::Transform* child = parent->transform()->GetChild(index);
        return child ? child->gameObject() : nullptr;
    }
    static bool HasPicture(GameObject* card) {
        auto* image = Child(card, 0)->GetComponent<engine::ui::Image>();
        if (!image || !image->sprite) return false;
        auto texture = std::dynamic_pointer_cast<engine::Texture2D>(image->sprite->texture);
        if (!texture) return false;
        const auto& pixels = texture->GetPixels32();
        return std::count_if(pixels.begin(), pixels.end(), [](const engine::Color32& c) { return c.a > 0; }) > 100;
    }
    // The path root the flight takes its nodes from (found also while it is switched off).
    engine::Transform* PathRoot() const { return scene.camera->GetComponent<CamAnimPath>()->RootSpline->transform(); }
    int PathNodes() const { return PathRoot()->childCount(); }
    float DistanceToPath(const engine::Vector3& p) const {
        float best = std::numeric_limits<float>::max();
        engine::Transform* root = PathRoot();
        for (int i = 0; i < root->childCount(); ++i)
            best = std::min(best, engine::Distance(p, root->GetChild(i)->position()));
        return best;
    }
    static int CartoonMeshes() {
        int meshes = 0;
        for (auto* renderer : GameObject::FindWithTag("RibbonObj")->GetComponentsInChildren<engine::MeshRenderer>()) {
            (void)renderer;
            ++meshes;
        }
        return meshes;
    }

    // Turns to the card and keeps the pointer on it while the menu camera travels to its height,
    // then rests on its load button.
    void GazeLoad(const std::string& id) {
        GameObject* card = Card(id);
        ASSERT_NE(card, nullptr) << id;
        ASSERT_TRUE(card->activeInHierarchy()) << id;
        LookAndPoint(card);
        EXPECT_EQ(UI::GUIDisplay::pdbID, id);
        EXPECT_EQ(menu->LastIDSelected, id);
        GameObject* load = Child(card, 2);
        ASSERT_TRUE(StepUntilReal([&] {
            harness->input().MoveMouse(ScreenOf(card));
            return !menu->isMoving && load->activeInHierarchy();
        }, 20.0));
        EXPECT_EQ(menu->LastIDSelected, id);
        harness->input().MoveMouse(ScreenOf(load));
        DwellFor("LoadPDB");
    }

    // The state after a load of the entry: cartoon, path nodes, panels, camera.
    void ExpectLoaded(const std::string& id, int minimumNodes) {
        ASSERT_TRUE(LoadEnded()) << id;
        ASSERT_TRUE(StepUntilReal([&] { return !controller->ribbons->building(); }, 60.0));
        EXPECT_TRUE(controller->MoleculaCargada) << id;
        EXPECT_FALSE(controller->Animado);
        EXPECT_EQ(UIData::atomtype, UIData::AtomType::ribbon);
        EXPECT_GT(CartoonMeshes(), 0);
        EXPECT_GE(PathNodes(), minimumNodes);
        EXPECT_EQ(PathNodes(), UIData::indexSplineRoot);
        EXPECT_FALSE(controller->PanelMenuCircular->activeSelf());
        EXPECT_TRUE(controller->PanelInterface->activeSelf());
        EXPECT_FALSE(controller->PanelCargaMSG->activeSelf());
        EXPECT_FALSE(Board()->activeSelf());
        // On the x axis of the centre, with every corner of the molecule's box in view.
        const engine::Vector3 eye = scene.camera->transform()->position();
        const engine::Vector3& centre = MoleculeModel::Center;
        EXPECT_GT(eye.x, centre.x);
        EXPECT_NEAR(eye.y, centre.y, 1e-3f);
        EXPECT_NEAR(eye.z, centre.z, 1e-3f);
        const engine::Vector3& lo = MoleculeModel::MinValue;
        const engine::Vector3& hi = MoleculeModel::MaxValue;
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
            const engine::Vector3 seen = engine::Camera::main()->WorldToViewportPoint(p);
            EXPECT_TRUE(seen.z > 0.0f && seen.x > 0.0f && seen.x < 1.0f && seen.y > 0.0f && seen.y < 1.0f)
                << id << " corner " << corner << " at " << seen.x << ", " << seen.y;
        }
    }
};

TEST_F(EndToEndTest, TheMainRoadFromTheCatalogueThroughTheFlightToTheSpike) {
    OpenWindow();
    StartServer(BRIMVALE_PDB_DIR);
    OpenScene();

    // The catalogue: 16 cards, each with its thumbnail, cached on the device.
    ASSERT_TRUE(CatalogueEnded());
    ASSERT_EQ(menu->listaFichas.size(), 16u);
    ASSERT_TRUE(StepUntilReal([&] { return menu->RunningCoroutineCount() == 0; }, 240.0));
    for (const dataListGO& card : menu->listaFichas) {
        EXPECT_TRUE(HasPicture(card.Ficha.get())) << card.ID;
        EXPECT_TRUE(engine::Files::Exists(engine::Files::persistentDataPath() / (engine::ToLower(card.ID) + ".png")))
            << card.ID;
    }
    EXPECT_EQ(thumbnails->renderedCount(), 16);
    EXPECT_TRUE(controller->PanelMenuCircular->activeSelf());
    EXPECT_FALSE(controller->PanelKeyboard->activeSelf());
    Shot("menu");

    // The year filter: the first year (1987) is shown; the gaze picks 2020.
    EXPECT_FALSE(Card("6LU7")->activeSelf());
    EXPECT_TRUE(Card("1UBQ")->activeSelf());
    GameObject* year = Child(menu->PanelYears.get(), 2020 - menu->YearMin);
    ASSERT_EQ(year->GetComponentInChildren<engine::ui::Text>()->text, "2020");
    LookAndPoint(year);
    DwellFor("FilterYear");
    EXPECT_TRUE(Card("6LU7")->activeSelf());
    EXPECT_TRUE(Card("6VSB")->activeSelf());
    EXPECT_FALSE(Card("1UBQ")->activeSelf());

    // The 6LU7 card and its load button, by gaze.
    GazeLoad("6LU7");
    EXPECT_TRUE(controller->PanelInterface->activeSelf());
    EXPECT_FALSE(controller->PanelMenuCircular->activeSelf());
    ExpectLoaded("6LU7", 100);
    Shot("6lu7_cartoon");

    // A double tap starts the flight at the fast speed.
    const int nodes = PathNodes();
    DoubleTap();
    EXPECT_TRUE(controller->Animado);
    EXPECT_TRUE(controller->SplineAniPlay);
    EXPECT_FLOAT_EQ(controller->velpost, 0.1f);
    EXPECT_FALSE(controller->PanelInterface->activeSelf());
    harness->StepSeconds(3.0);
    auto* flight = scene.camera->GetComponent<CamAnimPath>();
    auto* mover = scene.camera->GetComponent<SplineInterpolator>();
    EXPECT_TRUE(flight->StatusPlay);
    EXPECT_GT(mover->mCurrentIdx, 5);
    const engine::Vector3 flying = scene.camera->transform()->position();
    EXPECT_LT(DistanceToPath(flying), 4.0f);
    Shot("6lu7_flight");

    // A tap pauses: the camera stays where it is.
    Tap();
    harness->StepSeconds(0.6);
    EXPECT_TRUE(mover->paused);
    const engine::Vector3 paused = scene.camera->transform()->position();
    harness->StepSeconds(1.0);
    EXPECT_LT(engine::Distance(scene.camera->transform()->position(), paused), 1e-4f);
    Shot("6lu7_paused");

    // A double tap during the flight goes back to the circular menu with the scene cleared.
    DoubleTap();
    EXPECT_FALSE(controller->Animado);
    EXPECT_FALSE(controller->SplineAniPlay);
    EXPECT_FALSE(controller->MoleculaCargada);
    EXPECT_TRUE(controller->PanelMenuCircular->activeSelf());
    EXPECT_EQ(UIData::indexSplineRoot, 0);
    EXPECT_EQ(controller->InstruccionesMsg->text,
              "Instructions:\nDouble Click: change between circular menu and search filter");
    harness->StepSeconds(0.5);
    EXPECT_EQ(PathNodes(), 0);
    EXPECT_GT(nodes, 0);
    Shot("menu_after_flight");

    // Then the spike.
    EXPECT_TRUE(Card("6VSB")->activeInHierarchy());
    GazeLoad("6VSB");
    ExpectLoaded("6VSB", 1000);
    EXPECT_GT(PathNodes(), nodes);
    Shot("6vsb_cartoon");
}

}  // namespace
}  // namespace apptest
