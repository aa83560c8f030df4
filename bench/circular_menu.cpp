// The circular menu on a generated catalogue of N entries served in memory: the frames from
// the catalogue's arrival until every card is built. Counters: the first of those frames and the
// longest one (ms), the frames taken, the resident memory the built menu added (MB), and a frame
// once every card is built (ms), which is what the scene costs with that many cards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/posicionadorJson.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/net/FakeTransport.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DefaultControls.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr const char* kCatalogue = "http://menu.bench/data.json";
constexpr const char* kThumbnails = "http://thumbnails.bench";

// An entry code for each index: a digit and three letters or digits.
std::string EntryId(int index) {
    // The last three characters are the index in base 36 and the first counts the blocks of 46656
    // (36 cubed). Index 1999 gives 1, then 1999/1296 = 1, 55 % 36 = 19 (j) and 1999 % 36 = 19 (j),
    // so "11jj". Codes are distinct below 9 * 46656 = 419904 entries, and repeat from there.
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string id(1, static_cast<char>('1' + index / (36 * 36 * 36) % 9));
    for (int place : {36 * 36, 36, 1}) id += kDigits[index / place % 36];
    return id;
}

// The JSON array the fake transport serves as the catalogue. Its codes come from EntryId, which
// also forms the thumbnail addresses, so the two lists match entry by entry.
std::string Catalogue(int entries) {
    std::string text = "[";
    for (int i = 0; i < entries; ++i) {
        // The year changes with each entry and the month with every fourth, so 48 entries in a row
        // cover each of the 48 year and month pairs once. Entry 5 gets 2021 and month 1 + 1 = 2,
        // written 2021-02-15.
        const int year = 2020 + i % 4;
        const int month = 1 + i / 4 % 12;
        // The doubled backslashes put the two-character escapes for newline and tab into the text,
        // since JSON does not allow raw control characters inside a string.
        text += (i ? ", " : "") + std::string("{\"ID\": \"") + EntryId(i) + "\", \"Desc\": \"Entry " +
                std::to_string(i) + "\\nRelease date\\t" + std::to_string(year) + (month < 10 ? "-0" : "-") +
                std::to_string(month) + "-15\"}";
    }
    return text + "]";
}

// The builder whose address goes into the menu's cardTemplate. The canvas object is itself the
// card, and the thumbnail, the text and the button are created on it.
GameObject* BuildCard() {
    Canvas* canvas = DefaultControls::CreateCanvas("Ficha", RenderMode::WorldSpace);
    GameObject* card = canvas->gameObject();
    card->GetComponent<RectTransform>()->sizeDelta = {3.0f, 2.0f};
    card->AddComponent<Image>();
    DefaultControls::CreateImage(card, "Thumbnail", {1.2f, 1.2f});
    DefaultControls::CreateText(card, "ID", "", {3.0f, 0.3f});
    DefaultControls::CreateButton(card, "Load", "Load", {1.4f, 0.4f});
    return card;
}

// The second number in statm is the resident size in pages, so it is multiplied by the page size:
// 2560 pages of 4096 bytes give 10 MB. If the file cannot be opened the result is 0.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_CircularMenuBuild(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    Log::SetEcho(false);
    const std::string catalogue = Catalogue(entries);
    // One picture of 8 x 8 = 64 equal pixels, encoded once and served for every entry, so the
    // thumbnails differ in address but not in content.
    std::vector<std::uint8_t> png = EncodePNG(8, 8, std::vector<Color32>(64, Color32{40, 90, 200, 255}));
    const std::string thumbnail(png.begin(), png.end());

    constexpr int kSteadyFrames = 5;
    // Declared outside the loop because the counters are set after it; they hold the values of the
    // last iteration.
    double first = 0.0, longest = 0.0, megabytes = 0.0, steady = 0.0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<TestHarness>();
        Screen::SetSize(640, 480);
        auto transport = std::make_unique<FakeTransport>();
        FakeResponse list;
        list.body = catalogue;
        transport->SetResponse(kCatalogue, list);
        FakeResponse picture;
        picture.body = thumbnail;
        // One answer per card address. The transport must be filled here, because the move into
        // Http::SetTransport leaves this pointer empty.
        for (int i = 0; i < entries; ++i)
            transport->SetResponse(std::string(kThumbnails) + posicionadorJson::kThumbnailPath + EntryId(i) + "_BU",
                                   picture);
        Http::SetTransport(std::move(transport));
        posicionadorJson::thumbnailServer = kThumbnails;
        GameObject* container = GameObject::Create("Contenedor");
        GameObject* months = GameObject::Create("PanelMonth");
        for (int i = 0; i < 12; ++i) {
            Button* button = DefaultControls::CreateButton(months, "Month" + std::to_string(i + 1), "", {1.0f, 0.4f});
            DefaultControls::CreateText(button->gameObject(), "Count", "", {1.0f, 0.4f});
        }
        auto* menu = GameObject::Create("MenuCircular")->AddComponent<posicionadorJson>();
        menu->URL = kCatalogue;
        menu->cardTemplate = ObjectTemplate{"Ficha", &BuildCard};
        menu->Contenedor = container->transform();
        menu->PanelMonth = months->ref();
        menu->numOnRow = 8;
        harness->Step();  // the catalogue is requested
        // Taken after the catalogue is requested but before the timed frames, so the harness, the
        // canned answers and the month buttons are not counted in menu_MB.
        const double before = ResidentMegabytes();
        state.ResumeTiming();

        first = longest = 0.0;
        frames = 0;
        // Frames that pass before the first card appears are stepped, and fall within the
        // benchmark's own time, but are left out of the three frame counters.
        bool building = false;
        while (frames < 100000) {
            const auto start = std::chrono::steady_clock::now();
            harness->Step();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // The step that put the first card in the list counts as the first building frame, so
            // at this point first and longest become the same value.
            if (!building && !menu->listaFichas.empty()) {
                building = true;
                first = ms;
            }
            if (building) {
                ++frames;
                longest = std::max(longest, ms);
            }
            // Tested after the counting, so the frame in which the coroutine ends is still
            // included in frames and longest.
            if (menu->RunningCoroutineCount("CheckServer") == 0) break;
        }

        state.PauseTiming();
        megabytes = ResidentMegabytes() - before;
        // The frame with every card built and none being built, for comparison.
        const auto steadyStart = std::chrono::steady_clock::now();
        harness->Step(kSteadyFrames);
        steady = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - steadyStart).count() /
                 kSteadyFrames;
        // Guards the numbers: a build that ended early would look fast, so a card count other than
        // the number of entries marks the run as an error.
        if (static_cast<int>(menu->Fichas.size()) != entries) state.SkipWithError("not every card was built");
        // The harness goes first, so the transport is still installed while the scene is torn
        // down. Both happen with the timer paused.
        harness.reset();
        Http::Reset();
        state.ResumeTiming();
    }
    state.counters["first_frame_ms"] = first;
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["menu_MB"] = megabytes;
    state.counters["steady_frame_ms"] = steady;
}

// An iteration sets up and builds a whole scene, so one is run per size, and the counters describe
// that single build.
BENCHMARK(BM_CircularMenuBuild)->Arg(2000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
