// The catalogue and its circular menu: cards on rings from the server's list, thumbnails with
// their device cache, year and month filters, broken catalogues, and the menu camera.
#include "MenuFixture.hpp"

#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/Files.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/render/Texture2D.hpp"
#include "app/server/DataServer.hpp"
#include "model/GUIDisplay.hpp"

using namespace loadtest;
using dataserver::DataServer;
using dataserver::DataServerOptions;

namespace {

// Tests the catalogue menu from the server's list to the camera move, in two ways: one test
// downloads over HTTP from a real data server, the others take canned replies from a fake
// transport. Replies have to be registered before the menu is made and stepped, since the
// catalogue is requested first and thumbnails follow from its ids. Tests then wait for the
// catalogue, and for the thumbnails where pictures matter, before they read the cards, the year
// and month buttons, the controller and the log. Filters and gaze both steer the same destination
// and moving flag, which the rig follows frame by frame.
constexpr const char* kHost = "http://catalogue.test";

std::string CatalogueUrl() { return std::string(kHost) + posicionadorJson::kCataloguePath; }
// Expects the id already in lower case, although the catalogue lists ids in upper case. The fake
// matches URLs exactly, so an upper-case id here would register a reply that is not found.
std::string ThumbnailUrl(const std::string& lowerId) {
    return std::string(kHost) + posicionadorJson::kThumbnailPath + lowerId + "_BU";
}

// The colour a thumbnail of the entry gets from the test's renderer.
Color32 ColourOf(const std::string& lowerId) {
    // Red and green are the hash's low byte and its complement, so a byte of 200 gives {200, 55,
    // 40, 255}. The colour depends on the exact spelling, so "6LU7" and "6lu7" will usually
    // differ. Two ids that share a low byte share a colour.
    const auto h = static_cast<std::uint8_t>(std::hash<std::string>()(lowerId) & 0xff);
    return {h, static_cast<std::uint8_t>(255 - h), 40, 255};
}

// Gives fully transparent black when the image, the sprite or a Texture2D is missing. ColourOf has
// alpha 255, so a missing picture cannot pass for an expected one. The sample at (100, 100) needs
// a texture larger than 100 pixels each way, which is why the 4-pixel pictures further down are
// read differently.
Color32 SpriteColour(GameObject* thumbnail) {
    auto* image = thumbnail->GetComponentInChildren<Image>(true);
    if (!image || !image->sprite) return {0, 0, 0, 0};
    auto texture = std::dynamic_pointer_cast<Texture2D>(image->sprite->texture);
    return texture ? texture->GetPixel32(100, 100) : Color32{0, 0, 0, 0};
}

bool SameColour(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The dates are deliberately out of order: entry 2 is later than entry 3, and the one 2019 entry
// is number 5. Seven entries fall in 2020 and two, 4 and 8, in 2021. Many expected indices and
// counts below are worked out from this list, so changing a date means changing them too.
std::vector<std::string> TenEntries() {
    std::vector<std::string> entries;
    const char* dates[] = {"2020-01-30", "2020-02-05", "2020-03-18", "2020-03-11", "2021-04-28",
                           "2019-12-01", "2020-03-25", "2020-05-13", "2021-01-02", "2020-12-24"};
    for (int i = 0; i < 10; ++i) entries.push_back(EntryJson("1AB" + std::to_string(i), "Entry " + std::to_string(i), dates[i]));
    return entries;
}

}  // namespace

// ---- Building the menu

class CatalogueOnDataServer : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        server = std::make_unique<DataServer>(DataServerOptions{BRIMVALE_PDB_DIR, 0, 1.0f, "", ""});
        // Set before Start, so that the first thumbnail request already finds this renderer. The
        // picture's colour is computed from the id the server passes in, which lets a test tell
        // whose thumbnail a card shows.
        server->SetThumbnailRenderer(
            [](const std::string& id) -> std::optional<std::string> { return PngBytes(256, ColourOf(id)); });
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        MenuTest::TearDown();  // closes the client's connections before the server goes
        server.reset();
    }
    std::unique_ptr<DataServer> server;
};

TEST_F(CatalogueOnDataServer, SixteenEntriesBecomeSixteenCardsOnRingsWithIdsAndThumbnails) {
    // The address is read from the running server, so SetUp must have started it before the menu
    // is made.
    MakeMenu(server->baseUrl() + posicionadorJson::kCataloguePath, 6, server->baseUrl());
    ASSERT_TRUE(WaitForCatalogue());
    ASSERT_TRUE(WaitForThumbnails()) << menu->RunningCoroutineCount() << " routines left";

    const auto& entries = server->catalogue().entries();
    ASSERT_EQ(entries.size(), 16u);
    ASSERT_EQ(menu->Fichas.size(), 16u);
    EXPECT_EQ(menu->hijos, 16);
    EXPECT_EQ(menu->Filas.size(), 3u);  // 6 + 6 + 4
    EXPECT_FALSE(keyboard->activeSelf());

    // A full turn divided by six cards, 60 degrees. Card 7 is ring 1, place 1, so it is expected
    // at x = 10 sin 60 = 8.66, y = -4.5 + 3 = -1.5 and z = 10 cos 60 = 5. The last ring holds four
    // cards but keeps the same step.
    const float step = 6.2831855f / 6.0f;
    for (int k = 0; k < 16; ++k) {
        const std::string& id = entries[static_cast<std::size_t>(k)].header.id;
        const std::string what = "card " + std::to_string(k) + " " + id;
        EXPECT_EQ(CardId(k), id) << what;
        EXPECT_EQ(menu->listaFichas[static_cast<std::size_t>(k)].Fecha, entries[static_cast<std::size_t>(k)].header.releaseDate) << what;
        EXPECT_EQ(menu->listaFichas[static_cast<std::size_t>(k)].Desc, entries[static_cast<std::size_t>(k)].header.title) << what;
        EXPECT_TRUE(menu->isPDBonList(id)) << what;

        // Ring k / 6, angle growing from +z toward +x in the rings' frame (which the filter turns
        // toward its first card); the rings centred on the origin's height.
        const int r = k / 6, c = k % 6;
        GameObject* card = menu->Fichas[static_cast<std::size_t>(k)].get();
        EXPECT_EQ(card->transform()->parent(), menu->Filas[static_cast<std::size_t>(r)]->transform()) << what;
        // Measured in the container's frame, because the filter has turned the container and world
        // positions would no longer fit the plain sine and cosine.
        const Vector3 p = container->transform()->InverseTransformPoint(card->transform()->position());
        EXPECT_NEAR(p.x, 10.0f * std::sin(step * c), 1e-4f) << what;
        EXPECT_NEAR(p.y, -4.5f + 3.0f * r, 1e-4f) << what;
        EXPECT_NEAR(p.z, 10.0f * std::cos(step * c), 1e-4f) << what;

        // The load button waits hidden; the thumbnail is the service's picture, cached on the device.
        EXPECT_FALSE(CardChild(k, 2)->activeSelf()) << what;
        const std::string lower = engine::ToLower(id);
        // The renderer hashes the id it was given, so a match with the lower-case colour also
        // shows that the menu asked for the lower-case id.
        EXPECT_TRUE(SameColour(SpriteColour(CardChild(k, 0)), ColourOf(lower))) << what;
        // The cache is checked apart from the sprite: the file is read back and decoded, so a card
        // that shows its picture without storing it would fail here.
        auto cached = Files::ReadAllBytes(harness->dataDir() / (lower + ".png"));
        ASSERT_TRUE(cached.has_value()) << what;
        auto decoded = DecodeImage(*cached);
        ASSERT_TRUE(decoded.has_value()) << what;
        EXPECT_EQ(decoded->width, 256) << what;
        EXPECT_TRUE(SameColour(decoded->pixels[0], ColourOf(lower))) << what;
    }
    EXPECT_FALSE(menu->isPDBonList("6lu7"));  // exact, case-sensitive
    EXPECT_FALSE(menu->isPDBonList("9ZZZ"));

    // The data folder's dates widen the year range; the first year is shown.
    EXPECT_EQ(menu->YearMin, 1987);
    EXPECT_EQ(menu->YearMax, 2021);
    // One entry has the earliest year, 1987, and the build applies that year's filter by itself,
    // so a single card out of sixteen is active.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(menu->Fichas[static_cast<std::size_t>(k)]->activeSelf(), entries[static_cast<std::size_t>(k)].header.id == "1UBQ");
    EXPECT_EQ(controller->yearSelect, 1987);
}

// Serves the menu from canned replies. A URL without a registered reply ends as a network error,
// which several tests use on purpose for thumbnails they do not care about.
class CatalogueOnFake : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        transport = UseFakeTransport();
    }
    // Registers the catalogue before making the menu that requests it, and returns once the
    // catalogue is handled; thumbnails may still be loading then. It returns void because
    // ASSERT_TRUE leaves the enclosing function without a value.
    void Build(const std::string& body, int numOnRow = 4) {
        transport->SetResponse(CatalogueUrl(), Response(200, body));
        MakeMenu(CatalogueUrl(), numOnRow, kHost);
        ASSERT_TRUE(WaitForCatalogue());
    }
    // Counts exact URL matches in the transport's record of sent requests. Zero therefore means
    // the picture came from the device or was not asked for, and one that it was not fetched
    // twice.
    int ThumbnailRequests(const std::string& lowerId) const {
        int count = 0;
        for (const auto& sent : transport->sent())
            if (sent.url == ThumbnailUrl(lowerId)) ++count;
        return count;
    }
    // Not deleted here. SetUp assigns it anew, so a pointer kept from before a second SetUp must
    // not be used.
    FakeTransport* transport = nullptr;
};

TEST_F(CatalogueOnFake, EveryEntryGetsACardAlsoOnThePartialLastRing) {
    Build(ArrayJson(TenEntries()), 4);
    ASSERT_EQ(menu->Fichas.size(), 10u);
    ASSERT_EQ(menu->Filas.size(), 3u);
    EXPECT_EQ(menu->Filas[2]->transform()->childCount(), 2);
    // The rings are 3 apart and centred on height 0, so three of them start at -3 * 3 / 2 = -4.5.
    // Card 9 is on ring 9 / 4 = 2, at 1.5.
    const float heights[] = {-4.5f, -1.5f, 1.5f};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(CardId(k), "1AB" + std::to_string(k));
        EXPECT_NEAR(menu->Fichas[static_cast<std::size_t>(k)]->transform()->position().y, heights[k / 4], 1e-4f);
    }
    EXPECT_TRUE(menu->isPDBonList("1AB8"));
    EXPECT_TRUE(menu->isPDBonList("1AB9"));
}

TEST_F(CatalogueOnFake, BrokenCataloguesLogServerErrorAndBuildNothing) {
    struct Case {
        std::string name;
        FakeResponse response;
        // True where the reply as a whole is unusable: a bad status, no connection, no valid JSON
        // or no array at the top. False where the array itself is sound and its elements are left
        // out one by one, which logs no server error.
        bool serverError;
    };
    // The 500 reply carries a perfectly good catalogue, so it shows that the status alone is
    // enough to reject it.
    const std::vector<Case> cases = {
        {"empty body", Response(200, ""), true},
        {"not found", Response(404, "<html>no such file</html>"), true},
        {"server failure", Response(500, ArrayJson(TenEntries())), true},
        {"network error", Failure("Connection refused"), true},
        {"cut-off JSON", Response(200, "[{\"ID\": \"6LU7\", \"Desc\": \"Main prot"), true},
        {"an object, not an array", Response(200, EntryJson("6LU7", "Main protease", "2020-02-05")), true},
        {"array of numbers", Response(200, "[1, 2, 3]"), false},
        {"entry without ID", Response(200, "[{\"Desc\": \"Main protease\\nRelease date\\t2020-02-05\"}]"), false},
        {"entry without release date", Response(200, "[{\"ID\": \"6LU7\", \"Desc\": \"Main protease\"}]"), false},
        {"unparsable year", Response(200, ArrayJson({EntryJson("6LU7", "Main protease", "twenty-02-05")})), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The framework has already run SetUp before the test body, so each case first takes that
        // fixture down and then builds a fresh one; the framework's own TearDown ends the last.
        // The cases that expect no error follow ones that log it, so the log has to start empty
        // each time.
        TearDown();
        SetUp();
        transport->SetResponse(CatalogueUrl(), test.response);
        MakeMenu(CatalogueUrl(), 4, kHost);
        ASSERT_TRUE(WaitForCatalogue());
        EXPECT_EQ(Logged("Server error"), test.serverError);
        EXPECT_TRUE(menu->Fichas.empty());
        EXPECT_TRUE(menu->listaFichas.empty());
        EXPECT_FALSE(menu->isPDBonList("6LU7"));
        EXPECT_EQ(container->transform()->childCount(), 0);
        harness->Step(5);  // the app goes on
    }
}

TEST_F(CatalogueOnFake, EntriesWithoutReleaseDateAreLeftOutAndTheOthersBuilt) {
    std::vector<std::string> entries = TenEntries();
    // Put before 1AB3 so that the places shift if left-out entries are counted: CardId(3) is still
    // 1AB3 only when cards are numbered by the entries that were kept.
    entries.insert(entries.begin() + 3, "{\"ID\": \"7XXX\", \"Desc\": \"No date here\"}");
    entries.push_back("{\"ID\": \"7YYY\"}");
    // A bare string where an object is expected; it must be skipped without costing the other
    // entries.
    entries.push_back("\"just text\"");
    Build(ArrayJson(entries), 4);
    EXPECT_EQ(menu->Fichas.size(), 10u);
    EXPECT_FALSE(menu->isPDBonList("7XXX"));
    EXPECT_FALSE(menu->isPDBonList("7YYY"));
    EXPECT_EQ(CardId(3), "1AB3");
    EXPECT_FALSE(Logged("Server error"));
}

TEST_F(CatalogueOnFake, DescriptionLinesGiveTheCardTextAndTheLastReleaseDate) {
    // The doubled backslashes leave \n and \t as JSON escapes, which the parser turns into real
    // line breaks and tabs. The first line becomes the card's text, the second release date
    // replaces the first and loses its trailing blank, and the deposit date and the extra field
    // change nothing.
    const std::string desc = "Main protease\\nDeposited\\t2019-01-01\\nRelease date\\t2020-01-01\\n"
                             "Release date\\t2020-02-05 \\nResolution 2.1";
    Build("[{\"ID\": \"6LU7\", \"Desc\": \"" + desc + "\", \"Extra\": 5}]", 4);
    ASSERT_EQ(menu->listaFichas.size(), 1u);
    EXPECT_EQ(menu->listaFichas[0].Desc, "Main protease");
    EXPECT_EQ(menu->listaFichas[0].Fecha, "2020-02-05");
}

// ---- Thumbnails

TEST_F(CatalogueOnFake, CachedThumbnailMakesNoRequestAndFailedDownloadIsNotCached) {
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
    // Written before the menu exists, under the lower-case id, so that it is found when the
    // thumbnails load. No reply is registered for 1ab0, so a red card can only come from this
    // file.
    ASSERT_TRUE(Files::WriteAllText(harness->dataDir() / "1ab0.png", PngBytes(256, red)));
    transport->SetResponse(ThumbnailUrl("1ab1"), Response(200, PngBytes(300, green)));
    transport->SetResponse(ThumbnailUrl("1ab2"), Response(404, "missing"));
    transport->SetResponse(ThumbnailUrl("1ab3"), Response(200, "not a picture"));
    Build(ArrayJson(TenEntries()), 4);
    ASSERT_TRUE(WaitForThumbnails());

    EXPECT_EQ(ThumbnailRequests("1ab0"), 0);
    EXPECT_TRUE(SameColour(SpriteColour(CardChild(0, 0)), red));

    EXPECT_EQ(ThumbnailRequests("1ab1"), 1);
    EXPECT_TRUE(SameColour(SpriteColour(CardChild(1, 0)), green));
    auto cached = Files::ReadAllBytes(harness->dataDir() / "1ab1.png");
    ASSERT_TRUE(cached.has_value());
    auto decoded = DecodeImage(*cached);
    ASSERT_TRUE(decoded.has_value());
    // The file keeps the full 300 pixels although the sprite uses 256 of them: cutting happens for
    // display, not before storing.
    EXPECT_EQ(decoded->width, 300);
    auto* image = CardChild(1, 0)->GetComponentInChildren<Image>(true);
    EXPECT_EQ(image->sprite->rect.width, 256.0f);  // cut from the picture's lower left
    EXPECT_EQ(image->sprite->pivot, Vector2(0.5f, 0.5f));

    for (const char* failed : {"1ab2", "1ab3", "1ab4"}) {  // HTTP error, undecodable, network error
        // A file left by a failed download would be taken for a cached picture the next time, so
        // errors and undecodable bodies must leave nothing behind.
        EXPECT_FALSE(Files::Exists(harness->dataDir() / (std::string(failed) + ".png"))) << failed;
    }
    // After a failure the card still has a sprite, a blank one 256 wide, so code that reads the
    // sprite need not expect null here.
    auto* blank = CardChild(2, 0)->GetComponentInChildren<Image>(true);
    ASSERT_TRUE(blank->sprite);
    EXPECT_EQ(blank->sprite->texture->width(), 256);
    EXPECT_TRUE(Logged("HTTP/1.1 404 Not Found"));
}

TEST_F(CatalogueOnFake, ThumbnailIdsAreCheckedBeforeTheyBecomeFileNames) {
    std::vector<std::string> entries = {EntryJson("../../evil", "Climbs", "2020-02-05"),
                                        EntryJson("6LU7?x=1", "Query", "2020-02-05"),
                                        EntryJson("6LU7", "Plain", "2020-02-05")};
    transport->SetResponse(ThumbnailUrl("6lu7"), Response(200, PngBytes(256, {1, 2, 3, 255})));
    Build(ArrayJson(entries), 4);
    ASSERT_TRUE(WaitForThumbnails());
    ASSERT_EQ(menu->Fichas.size(), 3u);
    // The exact count matters: the two odd ids must not reach the network at all, neither as a
    // path nor as a query.
    ASSERT_EQ(transport->sent().size(), 2u);  // the catalogue and the plain id's thumbnail
    EXPECT_EQ(transport->sent()[1].url, ThumbnailUrl("6lu7"));
    EXPECT_EQ(Files::ListDirectory(harness->dataDir()), (std::vector<std::string>{"6lu7.png"}));
    // From the data folder, "../../evil" leads two levels up, so that is where a file would appear
    // if the id were joined to the path as it is.
    EXPECT_FALSE(Files::Exists(harness->dataDir().parent_path().parent_path() / "evil.png"));
    EXPECT_EQ(CardId(0), "../../evil");  // the card is there; only its thumbnail is refused
}

// ---- Filters

TEST_F(CatalogueOnFake, YearFilterShowsTheCardsOfAYearAndMonthButtonsCountEveryYear) {
    Build(ArrayJson(TenEntries()), 4);
    EXPECT_EQ(menu->YearMin, 2019);
    EXPECT_EQ(menu->YearMax, 2021);
    // Three of the six year buttons are in range, each labelled with its year.
    for (int i = 0; i < 6; ++i) {
        GameObject* button = years->transform()->GetChild(i)->gameObject();
        EXPECT_EQ(button->activeSelf(), i < 3) << i;
        // The label is checked on the hidden buttons too: the six run from 2019 to 2024 whether or
        // not their year is in range.
        EXPECT_EQ(button->GetComponentInChildren<Text>(true)->text, std::to_string(2019 + i)) << i;
    }
    EXPECT_EQ(controller->yearSelect, 2019);  // the first year, applied by the build

    menu->FilterByYear(2020);
    EXPECT_EQ(controller->yearSelect, 2020);
    // Entries 4 and 8 are from 2021 and entry 5 is from 2019; the other seven stay visible.
    const bool in2020[] = {true, true, true, true, false, false, true, true, false, true};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(menu->Fichas[static_cast<std::size_t>(k)]->activeSelf(), in2020[k]) << k;

    // Counts over all years: Jan 2, Feb 1, Mar 3, Apr 1, May 1, Dec 2; the rest empty and inert.
    const std::map<int, int> counts = {{1, 2}, {2, 1}, {3, 3}, {4, 1}, {5, 1}, {12, 2}};
    for (int m = 1; m <= 12; ++m) {
        GameObject* child = months->transform()->GetChild(m - 1)->gameObject();
        auto* button = child->GetComponent<Button>();
        auto* label = child->transform()->GetChild(1)->GetComponent<Text>();
        // The 2020 filter is active at this point, yet January still counts 2, entry 0 from 2020
        // and entry 8 from 2021. Counts taken from the visible cards would give 1.
        const auto found = counts.find(m);
        EXPECT_EQ(button->interactable(), found != counts.end()) << m;
        EXPECT_EQ(label->text, found != counts.end() ? std::to_string(found->second) : "") << m;
    }
}

TEST_F(CatalogueOnFake, MonthFilterShowsTheMonthsCardsAndCentresTheMenuCameraOnThem) {
    Build(ArrayJson(TenEntries()), 4);
    // The gaze up and away: the filter turns its first card to the front, where a resting gaze
    // would select it and take the camera to it.
    camera->transform()->SetLocalRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
    // Keyboard and rings start in the opposite state to the one the month filter must leave, so
    // the checks below see a real change.
    keyboard->SetActive(true);
    circular->SetActive(false);
    capture->Clear();
    menu->FilterByMonth(2020, 3);
    // March 2020: entries 2, 3 (ring 0, at -4.5) and 6 (ring 1, at -1.5).
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(menu->Fichas[static_cast<std::size_t>(k)]->activeSelf(), k == 2 || k == 3 || k == 6) << k;
    EXPECT_FALSE(keyboard->activeSelf());
    EXPECT_TRUE(circular->activeSelf());
    EXPECT_TRUE(menu->isMoving);
    // Midway between the lowest and the highest ring that holds a match: (-4.5 + -1.5) / 2 = -3.
    // It is not the mean over cards, which would be (-4.5 - 4.5 - 1.5) / 3 = -3.5.
    EXPECT_FLOAT_EQ(menu->destCamera.y, -3.0f);
    EXPECT_FLOAT_EQ(menu->MenuCircularCenter.y, -3.0f);
    EXPECT_TRUE(Logged("Filter by month : 2020-3"));
    EXPECT_TRUE(Logged("cambio destcamera: -4.5 : -1.5"));

    harness->StepUntil([&] { return !menu->isMoving; }, 600);
    EXPECT_FLOAT_EQ(rig->transform()->position().y, -3.0f);

    // A month without cards hides every card and leaves the camera where it is.
    menu->FilterByMonth(2020, 7);
    for (int k = 0; k < 10; ++k) EXPECT_FALSE(menu->Fichas[static_cast<std::size_t>(k)]->activeSelf()) << k;
    EXPECT_FALSE(menu->isMoving);
    EXPECT_FLOAT_EQ(menu->destCamera.y, -3.0f);
    EXPECT_FLOAT_EQ(menu->MenuCircularCenter.y, -3.0f);
    // A few more frames show that no travel starts late after the empty month.
    harness->Step(3);
    EXPECT_FLOAT_EQ(rig->transform()->position().y, -3.0f);
}

// ---- Gaze and the menu camera

TEST_F(CatalogueOnFake, GazingAtACardSelectsItAndBringsTheCameraToItsLoadButton) {
    Build(ArrayJson(TenEntries()), 4);
    // The build shows 2019 alone, which hides card 1; without this filter there would be nothing
    // to gaze at.
    menu->FilterByYear(2020);
    // Card 1 (2020-02-05) sits on ring 0 at +x.
    GameObject* card = menu->Fichas[1].get();
    GameObject* load = CardChild(1, 2);
    const float buttonHeight = load->transform()->position().y;
    GazeAt(card->transform()->position());
    EXPECT_EQ(menu->LastIDSelected, "1AB1");
    EXPECT_EQ(controller->ActPDBid, "1AB1");
    EXPECT_EQ(UI::GUIDisplay::pdbID, "1AB1");
    EXPECT_EQ(controller->msgtxt, "Entry 1");
    EXPECT_TRUE(menu->isMoving);
    EXPECT_FLOAT_EQ(menu->destCamera.y, buttonHeight);
    EXPECT_FALSE(load->activeSelf());

    // The button shows once the rig is within 1 of its height; the rig then snaps to it.
    int frames = 0;
    // The gaze is aimed again on every pass because the rig is moving, and a fixed direction would
    // slide off the card. GazeAt also advances the frames, so the cap of 600 keeps a rig that
    // never arrives from hanging the test.
    while (menu->isMoving && frames < 600) {
        GazeAt(card->transform()->position());
        ++frames;
        // In the frame of arrival the flag drops and the button shows together, so the button may
        // be required hidden only while the flag is still set.
        if (menu->isMoving) {
            EXPECT_FALSE(load->activeSelf());
        }
    }
    ASSERT_FALSE(menu->isMoving);
    EXPECT_TRUE(load->activeSelf());
    EXPECT_FLOAT_EQ(rig->transform()->position().y, buttonHeight);

    // Looking on at the same card starts no new travel.
    menu->destCamera = Vector3(0.0f, 99.0f, 0.0f);
    // A different spot on the same card. The destination of 99 set just before is far off, so a
    // restarted move could not finish within this frame and would be seen in isMoving.
    GazeAt(card->transform()->position() + Vector3(0.3f, 0.6f, 0.0f));
    EXPECT_FALSE(menu->isMoving);

    // Gazing at the load button starts the load dwell; leaving it cancels.
    GazeAt(load->transform()->position());
    EXPECT_EQ(controller->Order, "LoadPDB");
    EXPECT_TRUE(controller->InitSeekey);
    GazeAt(card->transform()->position() + Vector3(0.0f, 0.6f, 0.0f));
    EXPECT_EQ(controller->Order, "");
    EXPECT_FALSE(controller->InitSeekey);

    // Leaving the card hides its button and forgets it; the id stays selected.
    GazeAt(Vector3(0.0f, 50.0f, 1.0f));
    EXPECT_FALSE(load->activeSelf());
    EXPECT_EQ(menu->LastIDSelected, "");
    EXPECT_EQ(controller->msgtxt, "");
    EXPECT_EQ(controller->ActPDBid, "1AB1");

    // Coming back sends the camera to the button again (the card now faces the rig, so the
    // button sits a little lower; that is within 1, so the rig jumps there at once).
    menu->destCamera = Vector3(0.0f, 99.0f, 0.0f);
    // Read again rather than reusing buttonHeight, since the card has turned and its button has
    // moved down.
    const float buttonNow = load->transform()->position().y;
    GazeAt(card->transform()->position());
    EXPECT_FLOAT_EQ(menu->destCamera.y, buttonNow);
    EXPECT_FLOAT_EQ(rig->transform()->position().y, buttonNow);
    EXPECT_EQ(menu->LastIDSelected, "1AB1");
}

TEST_F(CatalogueOnFake, CardsIgnoreTheGazeWhileTheContainerIsInactive) {
    Build(ArrayJson(TenEntries()), 4);
    menu->FilterByYear(2020);
    GameObject* load = CardChild(1, 2);
    container->SetActive(false);
    BaseEventData data;
    capture->Clear();
    // The handlers are called directly, because an inactive container offers the gaze no card to
    // hit. This tests the check inside both handlers, and the message is expected twice, once from
    // enter and once from exit.
    menu->OnPointerEnterDelegate(data, "1AB1", "Entry 1", load);
    menu->OnPointerExitDelegate(data, load);
    EXPECT_EQ(capture->Count("El contenedor esta desactivado"), 2);
    EXPECT_EQ(menu->LastIDSelected, "");
    EXPECT_FALSE(menu->isMoving);
    EXPECT_NE(controller->ActPDBid, "1AB1");
}

TEST_F(CatalogueOnFake, TheMenuCameraArrivesOnHeightAloneAndJumpsToItsDestination) {
    Build(ArrayJson(TenEntries()), 4);
    // The rig is about 7 units off sideways but only 0.9 below its destination. Height alone
    // decides arrival, at a distance under 1, so a single step ends the move and puts all three
    // coordinates in place.
    rig->transform()->SetPosition({5.0f, 0.0f, -5.0f});
    menu->destCamera = Vector3(0.0f, 0.9f, 0.0f);
    menu->isMoving = true;
    harness->Step();
    EXPECT_FALSE(menu->isMoving);
    EXPECT_EQ(rig->transform()->position(), Vector3(0.0f, 0.9f, 0.0f));
}

TEST_F(CatalogueOnFake, KeyboardAndRingsAreReachedWithEveryLoadButtonHidden) {
    Build(ArrayJson(TenEntries()), 4);
    camera->transform()->SetLocalRotation(engine::Euler(-90.0f, 0.0f, 0.0f));  // no card under the gaze
    // Shown on all ten cards, including those the year filter hides, so that a sweep over visible
    // cards alone would leave some buttons on.
    for (int k = 0; k < 10; ++k) CardChild(k, 2)->SetActive(true);
    capture->Clear();
    menu->GoToMenuKeyboard();
    for (int k = 0; k < 10; ++k) EXPECT_FALSE(CardChild(k, 2)->activeSelf()) << k;
    EXPECT_EQ(menu->destCamera, Vector3(0.0f, 12.0f, 0.0f));
    EXPECT_EQ(menu->MenuKeyboardCenter, Vector3(0.0f, 12.0f, 0.0f));
    EXPECT_TRUE(menu->isMoving);
    EXPECT_TRUE(Logged("y_>keyboard12"));
    harness->StepUntil([&] { return !menu->isMoving; }, 600);
    EXPECT_EQ(rig->transform()->position(), Vector3(0.0f, 12.0f, 0.0f));

    // Set by hand to a value unlike the keyboard's 12, to show that the way back goes to the
    // stored centre of the rings.
    menu->MenuCircularCenter = Vector3(0.0f, -3.0f, 0.0f);
    CardChild(4, 2)->SetActive(true);
    menu->GoToMenuCircular();
    EXPECT_FALSE(CardChild(4, 2)->activeSelf());
    EXPECT_EQ(menu->destCamera, Vector3(0.0f, -3.0f, 0.0f));
    EXPECT_TRUE(Logged("cambio destcamera(0.0, -3.0, 0.0)"));
    harness->StepUntil([&] { return !menu->isMoving; }, 600);
    EXPECT_EQ(rig->transform()->position(), Vector3(0.0f, -3.0f, 0.0f));
}

TEST_F(CatalogueOnFake, YearAndMonthButtonsSetTheFilterCommandsOnTheController) {
    Build(ArrayJson(TenEntries()), 4);
    BaseEventData data;
    // Child 1 stands for the first year plus one, 2019 + 1 = 2020. Month children are likewise
    // counted from zero below, so March is child 2 and July child 6.
    EventTrigger* year2020 = years->transform()->GetChild(1)->GetComponent<EventTrigger>();
    ASSERT_NE(year2020, nullptr);
    PointerEventData pointer;
    year2020->OnPointerEnter(pointer);
    EXPECT_EQ(controller->Order, "FilterYear");
    EXPECT_EQ(controller->yearSelect, 2020);
    year2020->OnPointerExit(pointer);
    EXPECT_EQ(controller->Order, "");

    // March has cards, July has none: only an interactable month button starts its command.
    EventTrigger* march = months->transform()->GetChild(2)->GetComponent<EventTrigger>();
    EventTrigger* july = months->transform()->GetChild(6)->GetComponent<EventTrigger>();
    july->OnPointerEnter(pointer);
    EXPECT_EQ(controller->Order, "");
    march->OnPointerEnter(pointer);
    EXPECT_EQ(controller->Order, "FilterMonth");
    EXPECT_EQ(controller->monthSelect, 3);
    EXPECT_TRUE(Logged("Enter-Btn-Month 3MenuCircular"));
    march->OnPointerExit(pointer);
    EXPECT_EQ(controller->Order, "");
    // Leaving a month button clears the chosen month as well as the command, so 0 here means no
    // month is selected.
    EXPECT_EQ(controller->monthSelect, 0);
    EXPECT_TRUE(Logged("Exit-Btn-Month"));
}

// ---- Device files

TEST_F(CatalogueOnFake, ReadingAMissingDeviceFileWarnsAndGivesEmptyText) {
    // An empty array is a valid catalogue: the menu is ready without cards, which is enough for
    // reading files.
    Build("[]", 4);
    ASSERT_TRUE(Files::WriteAllText(harness->dataDir() / "1234.pdb", "HEADER"));
    // Both reads share the name "read", so one count by that name tells when both are finished.
    // The id is passed without its extension; ".pdb" is added on the way to the path.
    menu->StartCoroutine(menu->LeeDelDispositivo("1234"), "read");
    menu->StartCoroutine(menu->LeeDelDispositivo("4321"), "read");
    ASSERT_TRUE(harness->StepUntil([&] { return menu->RunningCoroutineCount("read") == 0; }));
    const std::string missing = (harness->dataDir() / "4321.pdb").string();
    EXPECT_EQ(capture->Count("This file path is invalid tho: '" + missing + "'"), 1);
    EXPECT_EQ(capture->Count("This file path is invalid tho: '" + (harness->dataDir() / "1234.pdb").string() + "'"), 0);
}

// ---- Large catalogues

TEST_F(CatalogueOnFake, CardsAreBuiltOverFramesAndFollowTheFilterChosenMeanwhile) {
    // Build is not used here because it waits until the whole catalogue is handled, and this test
    // needs the frames in between.
    transport->SetResponse(CatalogueUrl(), Response(200, ArrayJson(TenEntries())));
    MakeMenu(CatalogueUrl(), 4, kHost);
    // Has to be set before the first step. A budget of zero is used up by the first card, which
    // makes the number of cards per frame predictable.
    menu->cardBuildMillisecondsPerFrame = 0.0f;  // one card a frame
    harness->Step();
    ASSERT_TRUE(harness->StepUntil([&] { return !menu->listaFichas.empty(); }, 100));

    // The frame the catalogue arrived in: every entry filed, the filters set, one card built.
    EXPECT_EQ(menu->listaFichas.size(), 10u);
    EXPECT_EQ(menu->Fichas.size(), 1u);
    EXPECT_EQ(menu->RunningCoroutineCount("CheckServer"), 1);
    EXPECT_TRUE(menu->isPDBonList("1AB9"));
    EXPECT_EQ(menu->YearMin, 2019);
    EXPECT_EQ(menu->YearMax, 2021);
    // March already counts 3 with one card built, so the counts come from the filed entries and
    // not from the card objects.
    EXPECT_EQ(months->transform()->GetChild(2)->GetChild(1)->GetComponent<Text>()->text, "3");

    // March 2020 holds entries 2, 3 (ring 0, at -4.5) and 6 (ring 1, at -1.5, not built yet).
    harness->Step();
    ASSERT_EQ(menu->Fichas.size(), 2u);
    menu->FilterByMonth(2020, 3);
    // None of the three March cards exists yet, only cards 0 and 1, and still the destination is
    // the same -3 as with a full menu. The heights must therefore follow from an entry's place in
    // the list.
    EXPECT_FLOAT_EQ(menu->destCamera.y, -3.0f);
    for (int built = 3; built <= 10; ++built) {
        harness->Step();
        ASSERT_EQ(menu->Fichas.size(), static_cast<std::size_t>(built));
    }
    // The tenth card uses up its frame, so the routine needs one more to notice that nothing is
    // left and end.
    harness->Step();
    EXPECT_EQ(menu->RunningCoroutineCount("CheckServer"), 0);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(menu->listaFichas[static_cast<std::size_t>(k)].Ficha.get(), menu->Fichas[static_cast<std::size_t>(k)].get());
        // Cards 2 to 9 were built after the filter was chosen and must come up already shown or
        // hidden to match it.
        EXPECT_EQ(menu->Fichas[static_cast<std::size_t>(k)]->activeSelf(), k == 2 || k == 3 || k == 6) << k;
    }
    EXPECT_NEAR(menu->Fichas[6]->transform()->position().y, -1.5f, 1e-4f);
}

TEST_F(CatalogueOnFake, TwentyThousandEntriesKeepEveryCardReachableAndTheThumbnailsComing) {
    constexpr int kEntries = 20000;
    // Writes k in base 36 with four places, the first one starting at '1', so each k below 20000
    // has its own id. For k = 4321: 4321 / 1296 = 3, then 120 % 36 = 12 or 'c', then 1, which
    // gives "13c1".
    auto lowerId = [](int k) {
        static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        return std::string(1, static_cast<char>('1' + k / (36 * 36 * 36))) + kDigits[k / (36 * 36) % 36] +
               kDigits[k / 36 % 36] + kDigits[k % 36];
    };
    // Twenty years, as the archive holds: the year filter shows a twentieth of the cards.
    auto year = [](int k) { return 2001 + k % 20; };
    // The month moves on after every 20 entries, so year and month together repeat every 240 and a
    // single month holds some 83 cards. The last entry, 19999, has 999 % 12 = 3, which is April,
    // in 2001 + 19 = 2020.
    auto month = [](int k) { return 1 + k / 20 % 12; };
    // 2,500 rings of eight, 3 apart, centred on the viewer.
    auto height = [](int k) { return -2500.0f * 3.0f * 0.5f + 3.0f * static_cast<float>(k / 8); };
    std::vector<std::string> entries;
    for (int k = 0; k < kEntries; ++k) {
        const std::string date =
            std::to_string(year(k)) + (month(k) < 10 ? "-0" : "-") + std::to_string(month(k)) + "-15";
        entries.push_back(EntryJson(engine::ToUpper(lowerId(k)), "Entry " + std::to_string(k), date));
    }
    // Thumbnails: the first two and the last two are downloaded, two get none, the rest are cached.
    const Color32 cachedColour{10, 200, 30, 255};
    const std::string cachedPng = PngBytes(4, cachedColour);
    // The two missing ones get neither a file nor a reply, so their download fails. The downloads
    // sit at both ends of the list, so the last ones show that loading gets through all the
    // entries between.
    const std::set<int> downloaded{0, 1, kEntries - 2, kEntries - 1}, missing{kEntries / 2, kEntries - 3};
    for (int k = 0; k < kEntries; ++k) {
        if (downloaded.count(k)) {
            transport->SetResponse(ThumbnailUrl(lowerId(k)), Response(200, PngBytes(256, ColourOf(lowerId(k)))));
        } else if (!missing.count(k)) {
            // Plain writes: the engine's synced ones would make this setup take minutes.
            std::ofstream file(harness->dataDir() / (lowerId(k) + ".png"), std::ios::binary);
            file << cachedPng;
            ASSERT_TRUE(file.good()) << k;
        }
    }
    transport->SetResponse(CatalogueUrl(), Response(200, ArrayJson(entries)));
    MakeMenu(CatalogueUrl(), 8, kHost);
    menu->cardBuildMillisecondsPerFrame = 50.0f;  // fewer frames under the sanitizers
    harness->Step();
    ASSERT_TRUE(harness->StepUntil([&] { return !menu->listaFichas.empty(); }, 100));
    // Even with the larger budget the first frame must stop before the end, or building would no
    // longer be spread over frames.
    EXPECT_LT(menu->Fichas.size(), static_cast<std::size_t>(kEntries));  // not all in one frame
    ASSERT_TRUE(StepUntilReal([&] { return menu->RunningCoroutineCount("CheckServer") == 0; }, 300.0));
    ASSERT_EQ(menu->Fichas.size(), static_cast<std::size_t>(kEntries));
    EXPECT_EQ(menu->Filas.size(), static_cast<std::size_t>(kEntries / 8));

    // Both ends, the first card of the second ring, the middle and the two without thumbnails;
    // checking all 20000 in this detail is not needed.
    for (int k : {0, 1, 8, 4321, kEntries / 2, kEntries - 3, kEntries - 1}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(CardId(k), engine::ToUpper(lowerId(k)));
        EXPECT_EQ(menu->listaFichas[static_cast<std::size_t>(k)].Ficha.get(), menu->Fichas[static_cast<std::size_t>(k)].get());
        // The tolerance is wider than in the small tests because heights reach 3750, where
        // neighbouring float values are already about 0.00024 apart.
        EXPECT_NEAR(menu->Fichas[static_cast<std::size_t>(k)]->transform()->position().y, height(k), 1e-2f);
    }
    // The month filter reaches the last card: shown, with the menu camera sent between its rings.
    EXPECT_EQ(menu->YearMin, 2001);
    EXPECT_EQ(menu->YearMax, 2020);
    menu->FilterByMonth(year(kEntries - 1), month(kEntries - 1));
    EXPECT_TRUE(menu->Fichas.back()->activeSelf());
    // The neighbour shares the last card's month but is from 2019, so it shows that the year is
    // compared as well.
    EXPECT_FALSE(menu->Fichas[static_cast<std::size_t>(kEntries - 2)]->activeSelf());
    // Both start beyond any possible height, so the first match replaces them. For April 2020 the
    // lowest card is 79, on ring 9 at -3723, and the highest is 19999 at 3747, so the camera is
    // expected at 12.
    float lowest = 1e9f, highest = -1e9f;
    for (int k = 0; k < kEntries; ++k) {
        if (year(k) == year(kEntries - 1) && month(k) == month(kEntries - 1)) {
            lowest = std::min(lowest, height(k));
            highest = std::max(highest, height(k));
        }
    }
    EXPECT_NEAR(menu->destCamera.y, (lowest + highest) * 0.5f, 1e-2f);

    ASSERT_TRUE(WaitForThumbnails());
    for (int k : downloaded) {
        EXPECT_EQ(ThumbnailRequests(lowerId(k)), 1) << k;
        EXPECT_TRUE(SameColour(SpriteColour(CardChild(k, 0)), ColourOf(lowerId(k)))) << k;
    }
    for (int k : {2, 4321, kEntries - 4}) {
        auto* image = CardChild(k, 0)->GetComponentInChildren<Image>(true);
        ASSERT_TRUE(image->sprite) << k;
        auto texture = std::dynamic_pointer_cast<Texture2D>(image->sprite->texture);
        ASSERT_TRUE(texture) << k;
        // Read at (1, 1) because the cached picture is 4 pixels wide and SpriteColour's (100, 100)
        // lies outside it.
        EXPECT_TRUE(SameColour(texture->GetPixel32(1, 1), cachedColour)) << k;
        EXPECT_EQ(ThumbnailRequests(lowerId(k)), 0) << k;
    }
    // Cards without a thumbnail share one placeholder.
    auto* first = CardChild(kEntries / 2, 0)->GetComponentInChildren<Image>(true);
    auto* second = CardChild(kEntries - 3, 0)->GetComponentInChildren<Image>(true);
    ASSERT_TRUE(first->sprite);
    ASSERT_TRUE(second->sprite);
    // Compares the texture objects, not their pixels: two equal blanks made separately would fail.
    EXPECT_EQ(first->sprite->texture, second->sprite->texture);
    EXPECT_EQ(first->sprite->texture->width(), 256);
}
