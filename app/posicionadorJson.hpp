// The catalogue and its circular gaze menu: downloads the list of entries, builds one card per
// entry on rings around the viewer (thumbnail cached on the device, id, hidden load button), the
// year and month filters, and the menu camera's travel between the rings and the keyboard.
// The cards of a large catalogue are built over several frames; the filters and the entry list
// hold every entry from the first of them.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"

class Molecule3D;

namespace engine {
class Texture2D;
}

namespace engine::ui {
class BaseEventData;
class Button;
class Image;
struct Sprite;
}  // namespace engine::ui

// One catalogue entry as the server gives it.
struct dataList {
    std::string ID;
    std::string Desc;  // lines separated by "\n"; one of them "Release date" TAB "YYYY-MM-DD"
};

struct listaProteins {
    std::vector<dataList> lista;
};

// One card of the menu.
struct dataListGO {
    std::string ID;
    std::string Desc;   // first line of the entry's description
    std::string Fecha;  // release date "YYYY-MM-DD"
    engine::Ref<engine::GameObject> Ficha;  // none until the card is built
};

class posicionadorJson : public engine::Component {
public:
    // Hosts of the catalogue server, the structure-rendering service (thumbnails) and the
    // structure-download service; settings, the paths are fixed. Read when a component is made.
    static inline std::string catalogueServer = "http://127.0.0.1:8080";
    static inline std::string thumbnailServer = "http://127.0.0.1:8080";
    static inline std::string downloadServer = "http://127.0.0.1:8080";

    static constexpr const char* kCataloguePath = "/Brimvale/data/data.json";
    static constexpr const char* kThumbnailPath = "/rest/molmil-renderer?type=mine&id=";  // + id + "_BU"
    static constexpr const char* kDownloadPath =
        "/pdb/download/downloadFile.do?fileFormat=pdb&compression=NO&structureId=";

    posicionadorJson();

    // ---- Scene values
    std::string URL;
    // A card: child 0 carries the thumbnail image, child 1 the id text, child 2 the load button;
    // the card and its load button carry event triggers (added when missing).
    engine::ObjectTemplate cardTemplate;
    engine::Ref<engine::Transform> RootCamera;
    engine::Ref<engine::Transform> Contenedor;
    engine::Ref<engine::GameObject> PanelYears;
    engine::Ref<engine::GameObject> PanelMonth;  // twelve buttons, January first, label as child 1
    engine::Ref<Molecule3D> mol3D;
    float radius = 10.0f;
    int numOnRow = 8;
    float OffsetY = 3.0f;
    int YearMin = 2020;
    int YearMax = 2020;
    engine::Vector3 MenuCircularCenter{0.0f};
    engine::Vector3 MenuKeyboardCenter{0.0f};
    // Time a frame may spend building cards (at least one card is built per frame).
    float cardBuildMillisecondsPerFrame = 4.0f;

    // ---- State
    listaProteins listado;
    std::vector<dataListGO> listaFichas;                // every entry of the menu, in catalogue order
    std::vector<engine::Ref<engine::GameObject>> Fichas;  // the cards built so far, in the same order
    std::vector<engine::Ref<engine::GameObject>> Filas;
    engine::Vector3 center{0.0f};
    float ang = 0.0f;
    float incAng = 0.0f;
    int hijos = 0;
    int YearInt = 0;
    engine::Vector3 destCamera{0.0f};
    bool isMoving = false;
    std::string LastIDSelected;
    engine::Ref<engine::GameObject> LastBtn;
    int actSelYear = 0;

    void Start() override;
    // The menu camera's travel.
    void Update() override;

    // Ends once every card is built.
    engine::Routine CheckServer();
    // Files every entry and sets the filters; the cards follow in BuildCards.
    void arrangeGO();
    engine::Routine BuildCards();
    void UpdateFilter();
    void FilterByYear(int Year);
    void FilterByMonth(int year, int month);
    // Turns the rings' container about the vertical axis so that the first card the current
    // filter shows stands straight ahead, under the filter panels.
    void TurnRingsToFirstShown();
    // The rings' centre in the world.
    engine::Vector3 RingCentre() const;
    void GoToMenuCircular();
    void GoToMenuKeyboard();
    void ApagaBotones();
    bool isPDBonList(std::string_view name) const;
    // Thumbnail from the device cache, else downloaded (and cached when the download succeeded).
    engine::Routine setImage(std::string id, std::string url, engine::Ref<engine::ui::Image> dest);
    // Thumbnails waiting for a download, taken in turn by a few routines "DownloadThumbnails".
    engine::Routine DownloadThumbnails();

    // ---- Trigger entries
    void OnPointerEnterDelegate(engine::ui::BaseEventData& data, const std::string& ID, const std::string& desc,
                                engine::GameObject* btn);
    void OnPointerExitDelegate(engine::ui::BaseEventData& data, engine::GameObject* btn);
    void OnPointerExitBtnDelegate(engine::ui::BaseEventData& data);
    void OnPointerEnterBtnDelegate(engine::ui::BaseEventData& data, const std::string& ID, const std::string& desc);
    void OnPointerEnterBtnYearDelegate(engine::ui::BaseEventData& data, int Year);
    void OnPointerExitBtnYearDelegate(engine::ui::BaseEventData& data);
    void OnPointerEnterBtnMonthDelegate(engine::ui::BaseEventData& data, int Month, engine::ui::Button* BtnMonth);
    void OnPointerExitBtnMonthDelegate(engine::ui::BaseEventData& data);

    void SelectYear(int yearSel) { actSelYear = yearSel; }
    void AddYear() {}
    void AddMonth() {}

    // Fetches an entry from the structure-download service into ID + ".pdb" in the persistent
    // folder (nothing is written when the download fails).
    engine::Routine DescargaFichero(int ID, engine::Ref<engine::GameObject> btnObj);
    engine::Routine LeeDelDispositivo(std::string ID);
    // The whole text of the file, read on a worker; "" (and a warning) when there is no such file.
    static engine::Task<std::string> ReadTextFileInBackgroundThread(std::string filePath);

    // ---- Catalogue text, for the routine and for tests
    // The entries of a JSON array of {"ID", "Desc"}; false (with the reason) when the text is
    // not such an array. Elements that are not objects with a string "ID" are skipped.
    static bool ParseCatalogue(std::string_view text, listaProteins& out, std::string* error = nullptr);
    // The second tab-separated field of the last line containing "Release date"; "" when none.
    static std::string ReleaseDate(std::string_view desc);
    // The first line of a description.
    static std::string FirstLine(std::string_view desc);
    // "-MM-" for a month 1..12.
    static std::string MonthTag(int month);

private:
    void BuildCard(std::size_t index);
    // The height of the ring of the card at that index.
    float CardHeight(int index) const;
    // The transparent picture of every card whose thumbnail did not come.
    const std::shared_ptr<engine::ui::Sprite>& Placeholder();
    // What FilterByYear or FilterByMonth last chose; cards built later follow it.
    std::string shownTag_;
    int rows_ = 0;
    std::shared_ptr<engine::ui::Sprite> placeholder_;
    // The cached thumbnail at once; true when the card needs no download.
    bool ShowCachedThumbnail(const std::string& id, engine::ui::Image* image);
    struct PendingThumbnail {
        std::string id, url;
        engine::Ref<engine::ui::Image> image;
    };
    std::deque<PendingThumbnail> pendingThumbnails_;
    int thumbnailRoutines_ = 0;

    // The main camera's object and its children get the reticle's fill.
    void ResetReticle();
    engine::GameObject* PanelKeyboardOfController() const;
};
