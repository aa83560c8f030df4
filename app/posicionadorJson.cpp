// The catalogue and its circular gaze menu.
#include "app/posicionadorJson.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "app/Molecule3D.hpp"
#include "app/scenes/GazeEntry.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/Http.hpp"
#include "engine/net/UrlEncoding.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "model/RequestPDB.hpp"

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using engine::ui::BaseEventData;
using engine::ui::EventTrigger;
using engine::ui::EventTriggerType;

namespace {

// A full circle in radians, as std::sin and std::cos take it; it is converted to degrees where the
// container is turned.
constexpr float kTwoPi = 6.2831855f;
// Edge of the placeholder and the largest part of a picture that is shown, in pixels.
constexpr int kThumbnailSize = 256;
// Larger answers end their request with an error instead of filling the memory.
constexpr std::size_t kCatalogueMaxBytes = 32u << 20;
// Shifting by 20 counts in MiB: 8 for a thumbnail and 256 for a device file.
constexpr std::size_t kThumbnailMaxBytes = 8u << 20;
constexpr std::size_t kDeviceFileMaxBytes = 256u << 20;
// Smaller catalogues (a few thousand entries) are parsed in the frame they arrive in.
constexpr std::size_t kCatalogueParsedAtOnce = 256u << 10;
// Thumbnails downloading at the same time, over every menu; the others wait their turn.
constexpr int kThumbnailsAtOnce = 4;
// Changed by routines alone and not by the background workers, so it needs no lock.
int thumbnailDownloads = 0;

// Holds one of the download slots for as long as it lives (a stopped routine frees it too).
class ThumbnailSlot {
public:
    ThumbnailSlot() { ++thumbnailDownloads; }
    ~ThumbnailSlot() { --thumbnailDownloads; }
    // A copy would give back a slot it never took, and the count would fall too low.
    ThumbnailSlot(const ThumbnailSlot&) = delete;
    ThumbnailSlot& operator=(const ThumbnailSlot&) = delete;
};

// Each request made here goes through this, so each one has a size limit.
engine::HttpOptions Capped(std::size_t maxBytes) {
    engine::HttpOptions options;
    options.maxBodyBytes = maxBytes;
    return options;
}

// Null for a null parent or an absent child, so calls can be chained and the caller tests once.
GameObject* ChildObject(GameObject* parent, int index) {
    if (!parent) return nullptr;
    Transform* child = parent->transform()->GetChild(index);
    return child ? child->gameObject() : nullptr;
}

// Reuses a trigger the object already has, so the listeners on it stay. The object must not be
// null.
EventTrigger* TriggerOf(GameObject* object) {
    if (auto* trigger = object->GetComponent<EventTrigger>()) return trigger;
    return object->AddComponent<EventTrigger>();
}

engine::ui::Text* LabelOf(GameObject* object) {
    return object ? object->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

// As the camera logs show a position: one decimal per axis.
std::string FormatVector(const Vector3& v) {
    return "(" + engine::FormatFloat(v.x, 1) + ", " + engine::FormatFloat(v.y, 1) + ", " +
           engine::FormatFloat(v.z, 1) + ")";
}

// Faces the point, then turns half a turn about its own vertical axis so the card's front shows.
void FaceAwayFrom(Transform* t, const Vector3& point) {
    t->LookAt(point);
    t->Rotate(Vector3(0.0f, 180.0f, 0.0f), engine::Space::Self);
}

}  // namespace

// URL is put together once, from a member that must be declared before it. Changing
// catalogueServer later does not change URL.
posicionadorJson::posicionadorJson() : URL(catalogueServer + kCataloguePath) {}

void posicionadorJson::Start() {
    // Runs beside the scene: the menu fills when the answer arrives, and Start returns at once.
    StartCoroutine(CheckServer(), "CheckServer");
    Log::Info(std::string(engine::Application::platformName(engine::Application::platform())));
}

void posicionadorJson::Update() {
    // Thumbnails queued while the object was inactive, when no routine could start.
    if (!pendingThumbnails_.empty() && thumbnailRoutines_ < kThumbnailsAtOnce)
        StartCoroutine(DownloadThumbnails(), "DownloadThumbnails");
    // The rest of the step is the menu camera's travel and runs only while one is under way.
    if (!isMoving) return;
    Transform* rig = RootCamera.get();
    if (!rig) {
        isMoving = false;
        return;
    }
    // Covers a share of the remaining way: at 0.02 s per frame 2.8 x 0.02 = 5.6 percent, so the
    // camera slows as it gets near.
    rig->SetPosition(engine::Lerp(rig->position(), destCamera, 2.8f * engine::Time::deltaTime()));
    // The cards are turned again in each frame of the travel, because the direction to the moving
    // eye changes.
    if (Transform* container = Contenedor.get(); container && container->gameObject()->activeInHierarchy()) {
        const Vector3 eye = rig->position();
        for (auto& card : Fichas)
            if (GameObject* c = card.get()) FaceAwayFrom(c->transform(), eye);
    }
    // An eased move never quite arrives, so it ends by a snap within one unit. Height alone is
    // compared: at 9.2 with a goal of 10, all three axes jump to the goal.
    if (std::abs(rig->position().y - destCamera.y) < 1.0f) {
        rig->SetPosition(destCamera);
        isMoving = false;
        // In a gaze-driven travel the load button appears only now, so it does not slide past
        // under the user's view.
        if (GameObject* button = LastBtn.get()) button->SetActive(true);
    }
}

// ---- Catalogue text

bool posicionadorJson::ParseCatalogue(std::string_view text, listaProteins& out, std::string* error) {
    // Cleared first, so a failed parse leaves an empty list and not the previous one. The function
    // works on its arguments alone, which lets CheckServer run it on a worker.
    out.lista.clear();
    std::string parseError;
    // The server's array is the member "lista" of the record; it is parsed where it lies.
    std::optional<engine::Json> document = engine::ParseJson(text, &parseError);
    if (!document) {
        if (error) *error = "not JSON: " + parseError;
        return false;
    }
    const engine::Json& list = *document;
    if (!list.is_array()) {
        if (error) *error = "not a JSON array";
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Json& item = list[i];
        // One bad entry costs just itself; the rest of the catalogue is still read.
        if (!item.is_object() || !item.contains("ID") || !item["ID"].is_string()) {
            Log::Warning("posicionadorJson: catalogue entry " + std::to_string(i) + " has no \"ID\"; skipped");
            continue;
        }
        dataList entry;
        entry.ID = item["ID"].get<std::string>();
        // Without a text description Desc stays empty; arrangeGO then finds no release date and
        // leaves the entry out.
        if (item.contains("Desc") && item["Desc"].is_string()) entry.Desc = item["Desc"].get<std::string>();
        out.lista.push_back(std::move(entry));
    }
    return true;
}

std::string posicionadorJson::ReleaseDate(std::string_view desc) {
    std::string date;
    for (const std::string& line : engine::Split(desc, '\n')) {
        // The loop goes on after a match, so the last matching line decides.
        if (!engine::Contains(line, "Release date")) continue;
        const std::vector<std::string> fields = engine::Split(line, '\t');
        // The value is the field after the first tab: "Release date:", a tab and "2019-03-12" give
        // "2019-03-12". A line without a tab gives an empty date.
        date = fields.size() > 1 ? std::string(engine::Trim(fields[1])) : std::string();
    }
    return date;
}

std::string posicionadorJson::FirstLine(std::string_view desc) {
    const std::size_t end = desc.find('\n');
    std::string line(end == std::string_view::npos ? desc : desc.substr(0, end));
    // Drops the carriage return of a Windows line ending, which would otherwise stay at the end of
    // the card's text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string posicionadorJson::MonthTag(int month) {
    // Adding 100 pads to two digits: 3 becomes "103" and then "03". The dashes on both sides keep
    // the month apart from the day, so "-03-" is found in 2019-03-12 but not in 2019-12-03.
    const std::string digits = std::to_string(month + 100);
    return "-" + digits.substr(digits.size() - 2) + "-";
}

// ---- Building the menu

engine::Routine posicionadorJson::CheckServer() {
    engine::HttpRequestPtr request = engine::Http::Get(URL, Capped(kCatalogueMaxBytes));
    co_await engine::Http::Completion(request);
    // Stays empty on success. Each failure below fills it, and the test after the branches relies
    // on that.
    std::string reason;
    if (!request->succeeded()) {
        reason = request->error().empty() ? std::string("request failed") : request->error();
    } else if (request->text().empty()) {
        reason = "empty response";
    } else if (request->text().size() < kCatalogueParsedAtOnce) {
        // A small answer is parsed here, straight into the member.
        if (!ParseCatalogue(request->text(), listado, &reason)) listado.lista.clear();
    } else {
        // A large catalogue takes long to parse: a worker does it, on the finished request's text.
        struct Parsed {
            listaProteins list;
            std::string reason;
            bool ok = false;
        };
        // The captured request keeps the text alive while the worker reads it. The component is
        // not captured, so the worker cannot touch listado.
        auto parse = [request]() {
            Parsed parsed;
            parsed.ok = ParseCatalogue(request->text(), parsed.list, &parsed.reason);
            return parsed;
        };
        auto parsing = engine::RunInBackground(std::move(parse));
        // The result comes back to the routine, which alone moves it into listado.
        Parsed parsed = co_await parsing;
        if (parsed.ok)
            listado = std::move(parsed.list);
        else
            reason = std::move(parsed.reason);
    }
    // On failure the list is emptied and the routine ends before a card is built.
    if (!reason.empty()) {
        listado.lista.clear();
        Log::Error("Server error");
        Log::Error("posicionadorJson::CheckServer > " + URL + ": " + reason);
        co_return;
    }
    // Must come before BuildCards: it fills listaFichas, the ring step and the shown filter that
    // the cards are placed by. If it gives up, it leaves listaFichas unfilled.
    arrangeGO();
    co_await BuildCards();
}

void posicionadorJson::arrangeGO() {
    // Entries the menu can file under a date; the others are left out with a warning.
    std::vector<dataListGO> entries;
    for (const dataList& entry : listado.lista) {
        std::string date = ReleaseDate(entry.Desc);
        // The year is the text before the first dash. A date without one is taken whole, so "2019"
        // also gives 2019.
        const std::optional<int> year = engine::ParseInt(date.substr(0, date.find('-')));
        if (date.empty() || !year) {
            Log::Warning("posicionadorJson::arrangeGO > entry \"" + entry.ID + "\" has no release date; skipped");
            continue;
        }
        YearInt = *year;
        // Only the first line of the description is kept for the card, together with the full date
        // the filters search in.
        entries.push_back({entry.ID, FirstLine(entry.Desc), std::move(date), {}});
    }

    hijos = static_cast<int>(entries.size());
    // Done before the early returns, so the keyboard is hidden for an empty catalogue too.
    if (GameObject* keyboard = PanelKeyboardOfController()) keyboard->SetActive(false);
    if (hijos == 0) return;
    // The ring count and the ring step both divide by this number.
    if (numOnRow <= 0) {
        Log::Error("posicionadorJson::arrangeGO > numOnRow is " + std::to_string(numOnRow) + "; no card built");
        return;
    }
    if (!cardTemplate.valid()) {
        Log::Error("posicionadorJson::arrangeGO > no card template; no card built");
        return;
    }

    for (const dataListGO& entry : entries) {
        // Can be read without a test, because the same text was parsed when the entry was
        // accepted.
        const int year = *engine::ParseInt(entry.Fecha.substr(0, entry.Fecha.find('-')));
        YearMin = std::min(YearMin, year);
        YearMax = std::max(YearMax, year);
    }
    // Moved after the loop above, which still reads the entries.
    listaFichas = std::move(entries);
    // The last ring may be partial: every entry gets its card.
    rows_ = (hijos + numOnRow - 1) / numOnRow;
    // The angle between neighbours: 12 cards per ring stand 30 degrees, about 0.52 radians, apart.
    // With 25 entries that makes (25 + 11) / 12 = 3 rings, the last holding one card.
    incAng = kTwoPi / static_cast<float>(numOnRow);
    center = Vector3(0.0f);
    // Runs before a card exists on purpose: it sets the year tag that BuildCard tests to decide
    // whether a new card is shown.
    UpdateFilter();
}

engine::Routine posicionadorJson::BuildCards() {
    using Clock = std::chrono::steady_clock;
    const auto budget = std::chrono::duration<double, std::milli>(cardBuildMillisecondsPerFrame);
    auto frameStart = Clock::now();
    for (std::size_t index = 0; index < listaFichas.size(); ++index) {
        // Spreads the building over frames. The first card is built at once, and after a wait the
        // clock starts anew and a card follows without another test, so the work advances even
        // with a tiny budget.
        if (index > 0 && Clock::now() - frameStart >= budget) {
            co_await engine::NextFrame{};
            frameStart = Clock::now();
        }
        BuildCard(index);
    }
}

// Cards must be built in index order, since a ring's first card creates the row that the following
// ones are put into.
void posicionadorJson::BuildCard(std::size_t index) {
    // With 12 per ring, index 27 is ring 2, place 3.
    const int r = static_cast<int>(index) / numOnRow;
    const int c = static_cast<int>(index) % numOnRow;
    if (c == 0) {
        GameObject* row = GameObject::Create("Fila" + std::to_string(r));
        // Without a container the row stays at the top of the scene and the cards are still built.
        if (Transform* container = Contenedor.get()) row->transform()->SetParent(container, false);
        Filas.push_back(row->ref());
    }
    GameObject* rowObject = Filas.empty() ? nullptr : Filas.back().get();
    Transform* row = rowObject ? rowObject->transform() : nullptr;
    dataListGO& e = listaFichas[index];
    GameObject* card = engine::Instantiate(cardTemplate, Vector3(0.0f), engine::QuaternionIdentity(), row);
    if (!card) return;
    // Fichas holds the cards that were really created, while Ficha ties a card to its catalogue
    // entry; after a failed creation the positions in the two lists no longer match.
    Fichas.push_back(card->ref());
    e.Ficha = card->ref();
    // The template's child order is fixed: 0 is the thumbnail, 1 the label and 2 the load button.
    // ApagaBotones counts on the same place.
    GameObject* thumbnail = ChildObject(card, 0);
    GameObject* label = ChildObject(card, 1);
    GameObject* button = ChildObject(card, 2);

    if (engine::ui::Text* text = LabelOf(label)) text->text = e.ID;

    // The listeners below capture these by value and so get their own copies; a reference into the
    // list would not outlast a change to it.
    const std::string& id = e.ID;
    const std::string& desc = e.Desc;
    // The listeners may outlive this component, so they hold a reference they can test and not a
    // bare pointer.
    const Ref<posicionadorJson> self = ref<posicionadorJson>();
    const Ref<GameObject> buttonRef = button ? button->ref() : Ref<GameObject>();
    EventTrigger* cardTrigger = TriggerOf(card);
    const Ref<GameObject> cardRef = card->ref();
    cardTrigger->AddListener(EventTriggerType::PointerEnter, [self, id, desc, buttonRef, cardRef](BaseEventData& data) {
        if (self && GazeEntry::Arrived(cardRef.get())) self->OnPointerEnterDelegate(data, id, desc, buttonRef.get());
    });
    cardTrigger->AddListener(EventTriggerType::PointerExit, [self, buttonRef](BaseEventData& data) {
        if (self) self->OnPointerExitDelegate(data, buttonRef.get());
    });
    if (button) {
        // Hidden until the card is chosen: OnPointerEnterDelegate shows it under the mouse, and
        // the end of the camera travel shows it for the gaze.
        button->SetActive(false);
        EventTrigger* buttonTrigger = TriggerOf(button);
        buttonTrigger->AddListener(EventTriggerType::PointerEnter, [self, buttonRef](BaseEventData&) {
            // The button's gaze goes straight to the controller, provided that GazeEntry accepts
            // the arrival.
            if (self && self->mol3D && GazeEntry::Arrived(buttonRef.get())) self->mol3D->EnterBtnLoad(true);
        });
        buttonTrigger->AddListener(EventTriggerType::PointerExit, [self](BaseEventData& data) {
            if (self) self->OnPointerExitBtnDelegate(data);
        });
    } else {
        Log::Error("posicionadorJson::arrangeGO > the card of \"" + id + "\" has no load button (child 2)");
    }

    // Place 3 of 12 stands at a quarter turn, where sin is 1 and cos is 0, so x is center.x +
    // radius and z is center.z.
    ang = incAng * static_cast<float>(c);
    // In the rings' frame: the container may already be turned toward a filter's first card.
    card->transform()->SetLocalPosition({center.x + radius * std::sin(ang), CardHeight(static_cast<int>(index)),
                                         center.z + radius * std::cos(ang)});
    // Comes after the placing, because the direction to the centre depends on where the card
    // stands.
    FaceAwayFrom(card->transform(), RingCentre());
    // A card built after a filter was chosen follows it.
    card->SetActive(engine::Contains(e.Fecha, shownTag_));

    engine::ui::Image* image = thumbnail ? thumbnail->GetComponentInChildren<engine::ui::Image>(true) : nullptr;
    std::string lowerId = engine::ToLower(id);
    // A true answer also covers a refused id, so such a card never enters the download queue.
    if (ShowCachedThumbnail(lowerId, image)) return;
    // A routine per card would cost every frame for each waiting card; a few take the queue.
    std::string url = thumbnailServer + kThumbnailPath + engine::EncodePathSegment(lowerId) + "_BU";
    // lowerId is given away here, which is why the address is composed from it beforehand.
    pendingThumbnails_.push_back({std::move(lowerId), std::move(url), Ref<engine::ui::Image>(image)});
    // If no routine can start now, the entry stays queued and Update tries again.
    if (thumbnailRoutines_ < kThumbnailsAtOnce) StartCoroutine(DownloadThumbnails(), "DownloadThumbnails");
}

// True means that nothing is left to do for this card; false sends it to the download queue.
bool posicionadorJson::ShowCachedThumbnail(const std::string& id, engine::ui::Image* image) {
    if (!ParseData::ParsePDB::RequestPDB::IsValidEntryId(id)) {
        Log::Warning("posicionadorJson::setImage > refused thumbnail id \"" + id + "\"");
        if (image) image->sprite = Placeholder();
        return true;
    }
    const std::filesystem::path cacheFile = engine::Files::persistentDataPath() / (id + ".png");
    if (!engine::Files::Exists(cacheFile)) return false;
    std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadAllBytes(cacheFile);
    std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::Create(1, 1);
    if (!bytes || !texture->LoadImage(*bytes)) return false;  // setImage warns and downloads it
    if (image) {
        // A larger picture is cut, not scaled: 500 x 500 shows a 256 x 256 part from the
        // rectangle's origin, while 200 x 180 is shown whole.
        const float w = static_cast<float>(std::min(kThumbnailSize, texture->width()));
        const float h = static_cast<float>(std::min(kThumbnailSize, texture->height()));
        image->sprite = engine::ui::Sprite::Create(texture, engine::Rect{0.0f, 0.0f, w, h}, {0.5f, 0.5f});
    }
    return true;
}

engine::Routine posicionadorJson::DownloadThumbnails() {
    // Counted while it lives, also when it is stopped.
    struct Counted {
        int& count;
        explicit Counted(int& c) : count(c) { ++count; }
        // The destructor runs when the queue is empty and also when the routine is destroyed while
        // waiting, so a place is not lost.
        ~Counted() { --count; }
    } counted(thumbnailRoutines_);
    // Tested again after each picture, since the other routines take from the same queue
    // meanwhile.
    while (!pendingThumbnails_.empty()) {
        // Taken out of the queue before the wait; left inside, a second routine would fetch the
        // same picture.
        PendingThumbnail next = std::move(pendingThumbnails_.front());
        pendingThumbnails_.pop_front();
        co_await setImage(std::move(next.id), std::move(next.url), std::move(next.image));
    }
}

float posicionadorJson::CardHeight(int index) const {
    const int row = numOnRow > 0 ? index / numOnRow : 0;
    // The rings are stacked upwards from half the total height below zero. With 3 rings and
    // OffsetY 2 they stand at -3, -1 and 1.
    return -static_cast<float>(rows_) * 0.5f * OffsetY + OffsetY * static_cast<float>(row);
}

const std::shared_ptr<engine::ui::Sprite>& posicionadorJson::Placeholder() {
    // Created at first use and then shared by the cards that have no picture.
    if (!placeholder_)
        placeholder_ = engine::ui::Sprite::Create(engine::Texture2D::Create(kThumbnailSize, kThumbnailSize),
                                                  engine::Rect{0.0f, 0.0f, static_cast<float>(kThumbnailSize),
                                                               static_cast<float>(kThumbnailSize)},
                                                  {0.5f, 0.5f});
    return placeholder_;
}

// The arguments are taken by value because the routine goes on after the caller's own strings are
// gone.
engine::Routine posicionadorJson::setImage(std::string id, std::string url, Ref<engine::ui::Image> dest) {
    std::shared_ptr<engine::Texture2D> texture;
    // Stays empty for a refused id, which further down also rules out the request.
    std::filesystem::path cacheFile;
    // The id becomes a file name: only plain entry ids get a cache file or a request.
    if (!ParseData::ParsePDB::RequestPDB::IsValidEntryId(id)) {
        Log::Warning("posicionadorJson::setImage > refused thumbnail id \"" + id + "\"");
    } else {
        cacheFile = engine::Files::persistentDataPath() / (id + ".png");
        // Looked up again although the card was checked when it was built: another routine may
        // have stored the picture while this one was queued.
        if (engine::Files::Exists(cacheFile)) {
            std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadAllBytes(cacheFile);
            std::shared_ptr<engine::Texture2D> loaded = engine::Texture2D::Create(1, 1);
            if (bytes && loaded->LoadImage(*bytes))
                texture = std::move(loaded);
            else
                Log::Warning("posicionadorJson::setImage > unreadable cache file " + cacheFile.string());
        }
    }
    bool downloaded = false;
    // Empty until a download is really needed, so a picture from the cache takes no slot. Once
    // taken, it is held to the end of the routine, the cache write included.
    std::optional<ThumbnailSlot> slot;
    if (!texture && !cacheFile.empty()) {
        while (thumbnailDownloads >= kThumbnailsAtOnce) co_await engine::NextFrame{};
        // There is no wait between the test above and this line, so no other routine can slip in
        // and exceed the limit.
        slot.emplace();
        engine::HttpRequestPtr download = engine::Http::GetTexture(url, Capped(kThumbnailMaxBytes));
        co_await engine::Http::Completion(download);
        if (!download->succeeded() || !download->texture()) {
            Log::Error(download->error().empty() ? "thumbnail " + url + ": request failed" : download->error());
        } else {
            texture = download->texture();
            downloaded = true;
        }
    }
    // The card may be gone by now. The download is still written to the cache below.
    if (engine::ui::Image* image = dest.get()) {
        if (!texture) {
            // Covers a refused id as well as a failed download.
            image->sprite = Placeholder();
        } else {
            const float w = static_cast<float>(std::min(kThumbnailSize, texture->width()));
            const float h = static_cast<float>(std::min(kThumbnailSize, texture->height()));
            image->sprite = engine::ui::Sprite::Create(texture, engine::Rect{0.0f, 0.0f, w, h}, {0.5f, 0.5f});
        }
    }
    if (!downloaded) co_return;
    // Only a real picture is cached, so a failed one is tried again next time. The encoding and
    // the synced write would stall the frame: a worker does them.
    auto write = [texture, cacheFile]() -> bool {
        // Runs on the worker with its own copy of the path and a share in the texture, so it does
        // not depend on the card or the component.
        engine::Files::CreateDirectories(cacheFile.parent_path());
        return engine::Files::WriteAllBytes(cacheFile, texture->EncodeToPNG());
    };
    auto written = engine::RunInBackground(std::move(write));
    if (!co_await written) Log::Warning("posicionadorJson::setImage > cannot write " + cacheFile.string());
}

// ---- Filters

void posicionadorJson::UpdateFilter() {
    const Ref<posicionadorJson> self = ref<posicionadorJson>();
    if (GameObject* years = PanelYears.get()) {
        const int count = years->transform()->childCount();
        for (int i = 0; i < count; ++i) {
            GameObject* button = ChildObject(years, i);
            // With years 2017 to 2020 the first four buttons are shown and the others hidden.
            // Years beyond the number of buttons in the panel get none.
            button->SetActive(i + 1 <= YearMax - YearMin + 1);
            const int year = YearMin + i;
            // The label must read the year the button filters, and the range comes from the data.
            if (engine::ui::Text* label = LabelOf(button)) label->text = std::to_string(year);
            EventTrigger* trigger = TriggerOf(button);
            const Ref<GameObject> buttonRef = button->ref();
            // The year is captured by value, so a button keeps the year its label was given here.
            trigger->AddListener(EventTriggerType::PointerEnter, [self, year, buttonRef](BaseEventData& data) {
                if (self && GazeEntry::Arrived(buttonRef.get())) self->OnPointerEnterBtnYearDelegate(data, year);
            });
            trigger->AddListener(EventTriggerType::PointerExit, [self](BaseEventData& data) {
                if (self) self->OnPointerExitBtnYearDelegate(data);
            });
        }
    }
    // The menu opens on the oldest year, and this call also fills in the month buttons.
    FilterByYear(YearMin);
    if (GameObject* months = PanelMonth.get()) {
        const int count = months->transform()->childCount();
        for (int i = 0; i < count; ++i) {
            GameObject* child = ChildObject(months, i);
            const int month = i + 1;
            // May be empty for a child without a button; the handler tests for that.
            const Ref<engine::ui::Button> button = child->GetComponent<engine::ui::Button>();
            EventTrigger* trigger = TriggerOf(child);
            const Ref<GameObject> childRef = child->ref();
            trigger->AddListener(EventTriggerType::PointerEnter, [self, month, button, childRef](BaseEventData& data) {
                if (self && GazeEntry::Arrived(childRef.get())) self->OnPointerEnterBtnMonthDelegate(data, month, button.get());
            });
            trigger->AddListener(EventTriggerType::PointerExit, [self](BaseEventData& data) {
                if (self) self->OnPointerExitBtnMonthDelegate(data);
            });
        }
    }
}

void posicionadorJson::FilterByYear(int Year) {
    if (mol3D) mol3D->yearSelect = Year;
    // Remembered for the cards BuildCards has yet to make; those present are switched right below.
    shownTag_ = std::to_string(Year);
    for (const dataListGO& card : listaFichas)
        if (GameObject* c = card.Ficha.get()) c->SetActive(engine::Contains(card.Fecha, shownTag_));
    TurnRingsToFirstShown();

    GameObject* months = PanelMonth.get();
    if (!months) return;
    const int count = months->transform()->childCount();
    for (int i = 0; i < count; ++i) {
        GameObject* child = ChildObject(months, i);
        const std::string tag = MonthTag(i + 1);
        int cards = 0;
        for (const dataListGO& card : listaFichas)
            if (engine::Contains(card.Fecha, tag)) ++cards;
        // A month without cards is made non-interactable and its number blank. The gaze handler
        // reads the same state, so looking at such a month does nothing.
        auto* button = child->GetComponent<engine::ui::Button>();
        auto* label = LabelOf(ChildObject(child, 1));
        if (button) button->SetInteractable(cards > 0);
        if (label) label->text = cards > 0 ? std::to_string(cards) : std::string();
    }
}

void posicionadorJson::FilterByMonth(int year, int month) {
    Log::Info("Filter by month : " + std::to_string(year) + "-" + std::to_string(month));
    // Year and month in one piece: 2019 and 3 give "2019-03-", which is found in "2019-03-12".
    const std::string tag = std::to_string(year) + MonthTag(month);
    shownTag_ = tag;
    // Starts from the opposite extremes, so the first shown card sets both values.
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    int shown = 0;
    for (std::size_t index = 0; index < listaFichas.size(); ++index) {
        const dataListGO& card = listaFichas[index];
        GameObject* c = card.Ficha.get();
        const bool active = engine::Contains(card.Fecha, tag);
        if (c) c->SetActive(active);
        if (!active) continue;
        // A card not built yet will stand at its ring's height.
        const float y = c ? c->transform()->position().y : CardHeight(static_cast<int>(index));
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        ++shown;
    }
    // Needs the tag set above, because it looks for the first entry that matches it.
    TurnRingsToFirstShown();
    if (mol3D) {
        // The filter leads back to the ring menu, so the keyboard panel gives way to it.
        if (GameObject* keyboard = PanelKeyboardOfController()) keyboard->SetActive(false);
        if (GameObject* circular = mol3D->PanelMenuCircular.get()) circular->SetActive(true);
    }
    // Without a card, lowest and highest still hold their starting extremes, and their middle
    // would send the camera far away.
    if (shown == 0) {
        // Nothing to travel to: the menu camera stays where it is.
        Log::Info("Filter by month : no card");
        return;
    }
    isMoving = true;
    Log::Info("cambio destcamera: " + engine::FormatFloat(lowest) + " : " + engine::FormatFloat(highest));
    // Shown cards from -3 to 1 put the camera at -1.
    const float middle = lowest + (highest - lowest) * 0.5f;
    // Only the height changes; x and z stay as the last destination set them.
    destCamera.y = middle;
    // Kept as well, so that GoToMenuCircular later returns to the height of this filter.
    MenuCircularCenter.y = middle;
}

void posicionadorJson::TurnRingsToFirstShown() {
    Transform* container = Contenedor.get();
    if (!container || numOnRow <= 0) return;
    // A ring starts straight ahead and goes round: without the turn a filter's only card could
    // stand at the edge of the view or behind the user.
    for (std::size_t index = 0; index < listaFichas.size(); ++index) {
        // The first match in catalogue order decides the turn, whether or not its card is built
        // yet.
        if (!engine::Contains(listaFichas[index].Fecha, shownTag_)) continue;
        const float column = static_cast<float>(static_cast<int>(index) % numOnRow);
        // Place 3 at 30 degrees per card turns the container by -90 degrees, which brings that
        // card to angle 0, straight ahead.
        container->SetLocalRotation(engine::Euler(0.0f, -column * incAng * engine::kRad2Deg, 0.0f));
        break;
    }
}

// In world coordinates, as LookAt needs it, while center itself is in the container's frame.
Vector3 posicionadorJson::RingCentre() const {
    const Transform* container = Contenedor.get();
    return container ? container->TransformPoint(center) : center;
}

// ---- Menu camera

void posicionadorJson::GoToMenuCircular() {
    // A travel ends by showing LastBtn's button, so the others are put away before it starts.
    ApagaBotones();
    destCamera = MenuCircularCenter;
    isMoving = true;
    Log::Info("cambio destcamera" + FormatVector(destCamera));
}

void posicionadorJson::GoToMenuKeyboard() {
    ApagaBotones();
    const GameObject* keyboard = PanelKeyboardOfController();
    // The panel's present height is used if there is a controller with one; otherwise the last
    // stored height stands.
    const float y = keyboard ? keyboard->transform()->position().y : MenuKeyboardCenter.y;
    Log::Info("y_>keyboard" + engine::FormatFloat(y));
    MenuKeyboardCenter = Vector3(0.0f, y, 0.0f);
    Log::Info("cambio destcamera");
    destCamera = MenuKeyboardCenter;
    Log::Info(FormatVector(destCamera));
    isMoving = true;
}

void posicionadorJson::ApagaBotones() {
    // A card that was destroyed gives null here and is passed over.
    for (auto& card : Fichas)
        if (GameObject* button = ChildObject(card.get(), 2)) button->SetActive(false);
}

// An exact comparison that minds upper and lower case. Entries left out for lack of a date are not
// found, since listaFichas does not hold them.
bool posicionadorJson::isPDBonList(std::string_view name) const {
    return std::any_of(listaFichas.begin(), listaFichas.end(), [&](const dataListGO& card) { return card.ID == name; });
}

// ---- Card and filter gaze

void posicionadorJson::OnPointerEnterDelegate(BaseEventData&, const std::string& ID, const std::string& desc,
                                              GameObject* btn) {
    // Pointer events can still come in while the menu is hidden; they must not move the camera or
    // change the controller's text.
    if (!Contenedor || !Contenedor->gameObject()->activeInHierarchy()) {
        Log::Info("El contenedor esta desactivado");
        return;
    }
    // With the mouse as the pointer the view does not follow it: a camera travel would slide the
    // card from under the pointer, so the card's load button shows at once instead.
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    // Without an event system the gaze way is taken.
    const bool mousePointer = events && !events->gazeActive();
    // The same card entered again is not handled a second time, so its button or travel is not
    // started over.
    if (ID != LastIDSelected && mousePointer) {
        LastIDSelected = ID;
        LastBtn = btn;
        if (btn) btn->SetActive(true);
    } else if (ID != LastIDSelected) {
        if (Transform* rig = RootCamera.get()) {
            // The rig keeps x and z and goes up or down to the button's height; without a button
            // it keeps its height.
            const float height = btn ? btn->transform()->position().y : rig->position().y;
            destCamera = Vector3(rig->position().x, height, rig->position().z);
            isMoving = true;
        }
        LastIDSelected = ID;
        // Stored for Update, which shows this button when the travel ends.
        LastBtn = btn;
    }
    // Done on a repeated entry as well, so text and name always belong to the card in view.
    if (mol3D) {
        mol3D->setTextMsg(desc);
        mol3D->SetPDBNameStr(ID);
    }
}

void posicionadorJson::OnPointerExitDelegate(BaseEventData&, GameObject* btn) {
    if (!Contenedor || !Contenedor->gameObject()->activeInHierarchy()) {
        Log::Info("El contenedor esta desactivado");
        return;
    }
    if (mol3D) {
        mol3D->setTextMsg("");
        // Leaving the card also drops the controller's pending order, not just the text.
        mol3D->Order = "";
        mol3D->InitSeekey = false;
    }
    if (btn) btn->SetActive(false);
    // Lets the same card react when the pointer comes back to it.
    LastIDSelected.clear();
    ResetReticle();
}

void posicionadorJson::OnPointerExitBtnDelegate(BaseEventData&) {
    if (mol3D) mol3D->EnterBtnLoad(false);
    ResetReticle();
}

void posicionadorJson::OnPointerEnterBtnDelegate(BaseEventData&, const std::string&, const std::string&) {
    if (mol3D) mol3D->EnterBtnLoad(true);
}

void posicionadorJson::OnPointerEnterBtnYearDelegate(BaseEventData&, int Year) {
    if (mol3D) mol3D->EnterBtnYear(true, Year);
}

void posicionadorJson::OnPointerExitBtnYearDelegate(BaseEventData&) {
    if (mol3D) mol3D->EnterBtnYear(false, 0);
}

void posicionadorJson::OnPointerEnterBtnMonthDelegate(BaseEventData&, int Month, engine::ui::Button* BtnMonth) {
    // Months without cards were switched off by FilterByYear; without this test the gaze would
    // still choose them.
    if (!BtnMonth || !BtnMonth->interactable()) return;
    Log::Info("Enter-Btn-Month " + std::to_string(Month) + gameObject()->name());
    if (mol3D) mol3D->EnterBtnMonth(true, Month);
}

void posicionadorJson::OnPointerExitBtnMonthDelegate(BaseEventData&) {
    Log::Info("Exit-Btn-Month");
    if (mol3D) mol3D->EnterBtnMonth(false, 0);
}

void posicionadorJson::ResetReticle() {
    engine::Camera* camera = engine::Camera::main();
    // With no main camera the message goes to the controller's camera object instead. With neither
    // of them nothing is sent.
    if (!camera && mol3D) {
        if (GameObject* loc = mol3D->LocCamera.get()) {
            // Sent to the object and its children by method name, so renaming the receiver breaks
            // it without a compile error. Having no receiver is accepted.
            loc->BroadcastMessage("percenImageOpen", 0.0f, engine::SendMessageOptions::DontRequireReceiver);
            return;
        }
    }
    if (camera)
        camera->gameObject()->BroadcastMessage("percenImageOpen", 0.0f,
                                               engine::SendMessageOptions::DontRequireReceiver);
}

GameObject* posicionadorJson::PanelKeyboardOfController() const {
    // Null without a controller as well as without a panel, so callers need one test.
    return mol3D ? mol3D->PanelKeyboard.get() : nullptr;
}

// ---- Device files

engine::Routine posicionadorJson::DescargaFichero(int ID, Ref<GameObject> btnObj) {
    (void)btnObj;
    const std::string url = downloadServer + kDownloadPath + std::to_string(ID);
    engine::HttpRequestPtr download = engine::Http::Get(url, Capped(kDeviceFileMaxBytes));
    co_await engine::Http::Completion(download);
    // Ends before the file is opened, so a failed request does not replace an earlier copy with an
    // empty one.
    if (!download->succeeded()) {
        Log::Error("posicionadorJson::DescargaFichero > " + url + ": " +
                   (download->error().empty() ? std::string("request failed") : download->error()));
        co_return;
    }
    // ID 42 is stored as "42.pdb", the same folder and ending that LeeDelDispositivo reads from.
    const std::filesystem::path file = engine::Files::persistentDataPath() / (std::to_string(ID) + ".pdb");
    engine::Files::CreateDirectories(file.parent_path());
    const auto bytes = download->bytes();
    if (!engine::Files::WriteAllBytes(file, std::vector<std::uint8_t>(bytes.begin(), bytes.end())))
        Log::Error("posicionadorJson::DescargaFichero > cannot write " + file.string());
}

engine::Routine posicionadorJson::LeeDelDispositivo(std::string ID) {
    // The id becomes part of a path, so it has to pass as a plain entry id before the path is put
    // together.
    if (!ParseData::ParsePDB::RequestPDB::IsValidEntryId(ID)) {
        Log::Warning("posicionadorJson::LeeDelDispositivo > refused file id \"" + ID + "\"");
        co_return;
    }
    const std::string path = (engine::Files::persistentDataPath() / (ID + ".pdb")).string();
    (void)co_await ReadTextFileInBackgroundThread(path);
}

// The path is taken by value and copied once more into the worker's function, so neither depends
// on the caller's string.
engine::Task<std::string> posicionadorJson::ReadTextFileInBackgroundThread(std::string filePath) {
    // Named, not a temporary inside the co_await: the compiler destroys such temporaries twice.
    auto read = [filePath]() -> std::string {
        std::optional<std::string> text = engine::Files::ReadAllText(filePath);
        // A file that cannot be read gives a warning and an empty string, which the caller cannot
        // tell from an empty file.
        if (!text) {
            Log::Warning("This file path is invalid tho: '" + filePath + "'");
            return {};
        }
        return std::move(*text);
    };
    // Kept in a variable for the same reason as the function above, so the wait works on a named
    // object.
    auto task = engine::RunInBackground(std::move(read));
    std::string text = co_await task;
    co_return text;
}
