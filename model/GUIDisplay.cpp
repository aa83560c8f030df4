// The desktop display class's constructor, load request and swatch painting.
#include "model/GUIDisplay.hpp"

#include <filesystem>
#include <system_error>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/LoadTypeGUI.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

namespace UI {

namespace {

// Fills the statics that the desktop display shares: colour panels and texture sets parsed from
// text, painted swatches, and the flags that ask for a molecule to be opened. ChangeAllColors
// copies the current colour objects into pixel arrays and uploads them; the constructor ends with
// it, so the swatches exist from then on. Each loader without arguments fetches a resource and
// hands its text to the overload that parses it line by line. The parsers add to the shared
// containers without emptying them, so a second run without Reset appends the texture sets again
// but keeps the panels already stored.
std::string CurrentFolder() {
    // With an error_code the lookup reports failure instead of throwing, so a deleted or
    // unreadable working folder gives an empty string.
    std::error_code ec;
    auto path = std::filesystem::current_path(ec);
    return ec ? std::string() : path.string();
}

// The texture is taken by reference because the first call creates it in the caller's own pointer;
// later calls repaint that same object, so its other holders see the new colours. Its 20 x 10 size
// must match the 200 pixels of the array.
void PaintTexture(std::shared_ptr<engine::Texture2D>& texture, const std::array<engine::Color, 200>& pixels) {
    if (!texture) texture = engine::Texture2D::Create(20, 10, engine::TextureFormat::ARGB32, false);
    texture->SetPixels(std::vector<engine::Color>(pixels.begin(), pixels.end()));
    texture->Apply();
}

// Calls f with each line of the text; a line ends at LF, CR or CR LF.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    // "a\r\n\r\nb" gives "a", "" and "b". A line end at the very end of the text adds no blank
    // line after it, and an empty text gives no call at all.
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;  // past the LF or CR, and past the LF of a CR LF
        // An unterminated last line leaves end at text.size(), so the bounds are tested before
        // either character is read.
        if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
        f(line);
    }
}

}  // namespace

GUIDisplay::GUIDisplay()
    : inputURL(std::make_unique<InputURL>()),
      gUIMoleculeController(std::make_unique<GUIMoleculeController>()),
      m_last_texture_dir(CurrentFolder()),
      m_lastOpenDir(CurrentFolder()) {
    guiScale = GuiScaleForWidth(engine::Screen::width());
    colorButtonNew.fill(engine::Color::red());
    ChangeAllColors();
}

float GUIDisplay::GuiScaleForWidth(int width) {
    // The tests run upwards and the last match wins, so their order matters: 1600 passes 900, 1200
    // and 1500 and ends at 0.76, while exactly 900 stays at 1.
    float scale = 1.0f;
    if (width > 900) scale = 0.9f;
    if (width > 1200) scale = 0.8f;
    if (width > 1500) scale = 0.76f;
    if (width > 1900) scale = 0.74f;
    if (width > 2500) scale = 0.66f;
    return scale;
}

// Nothing is loaded in this call; it only leaves flags for code that runs later. The id goes into
// the instance field, and the static pdbID keeps its value.
void GUIDisplay::LoadPDBfromID(const std::string& pdbID_) {
    id = pdbID_;
    engine::Preferences::SetString("namepdb", pdbID_);
    engine::Preferences::Save();
    UIData::fetchPDBFile = true;
    UIData::isOpenFile = true;
    GUIMoleculeController::showOpenMenu = false;
    UIData::atomtype = UIData::AtomType::tarnel;
    UIData::bondtype = UIData::BondType::velloq;
}

void GUIDisplay::ChangeAllColors() {
    colorButtonNew.fill(buttonColor->color);
    PaintTexture(colorButton, colorButtonNew);
    // The cartoon panels' swatches show the cartoon's own colours.
    using L = LoadTypeGUI;
    // The members are references so that the fill and a newly created texture land in
    // LoadTypeGUI's statics; with copies both would be lost after the loop.
    const struct {
        L::Swatch& pixels;
        std::shared_ptr<engine::Texture2D>& texture;
        const L::ColorRef& color;
    } swatches[] = {
        {L::helixButtonNew, L::helixButton, L::helixColor},        {L::sheetButtonNew, L::sheetButton, L::strandColor},
        {L::coilButtonNew, L::coilButton, L::coilColor},           {L::chainbuttonAnew, L::chainbuttonA, L::chainColors[0]},
        {L::chainbuttonBnew, L::chainbuttonB, L::chainColors[1]}, {L::chainbuttonCnew, L::chainbuttonC, L::chainColors[2]},
        {L::chainbuttonDnew, L::chainbuttonD, L::chainColors[3]}, {L::chainbuttonEnew, L::chainbuttonE, L::chainColors[4]},
    };
    for (const auto& swatch : swatches) {
        swatch.pixels.fill(swatch.color->color);
        PaintTexture(swatch.texture, swatch.pixels);
    }
}

bool GUIDisplay::InitRenderDict() {
    const auto text = engine::Resources::LoadText("ColorPanel");
    // A missing resource returns before anything is touched, so the dictionaries and the init flag
    // stay as they were.
    if (!text) {
        engine::Log::Error("GUIDisplay::InitRenderDict > no resource \"ColorPanel\"");
        return false;
    }
    InitRenderDict(*text);
    return true;
}

void GUIDisplay::InitRenderDict(std::string_view text) {
    std::string key;
    // Tells whether a "$" line has been seen, so that the first one does not store a panel under
    // an empty key.
    bool open = false;
    std::vector<RendererInfos> rows;
    auto store = [&] {
        // The rows are copied into the map, then cleared for the next panel. For a repeated key
        // nothing is inserted and the collected rows are dropped.
        if (!panelDict.try_emplace(key, rows).second)
            engine::Log::Warning("GUIDisplay::InitRenderDict > panel \"" + key + "\" given twice; the first is kept");
        rows.clear();
    };
    int lineNumber = 0;
    ForEachLine(text, [&](std::string_view line) {
        ++lineNumber;
        if (!line.empty() && line[0] == '$') {
            if (open) store();
            // The key is not trimmed: "$Chains " with a trailing blank is a different panel from
            // "Chains" and would not fill ChainColorDict.
            key = std::string(line.substr(1));
            open = true;
            return;
        }
        const auto fields = engine::Split(line, ';');
        // Blank lines end up here too and are logged. Fields beyond the eighth are ignored.
        if (fields.size() < 8) {
            engine::Log::Warning("GUIDisplay::InitRenderDict > ColorPanel line " + std::to_string(lineNumber) +
                                 ": fewer than eight fields; skipped");
            return;
        }
        // A row "C;ALA;A;1;0.5;x;1;None" gets the colour (1, 0.5, 0, 1), as "x" does not parse.
        auto component = [&](std::size_t k) { return engine::ParseFloat(engine::Trim(fields[k])).value_or(0.0f); };
        RendererInfos row{std::string(engine::Trim(fields[0])), std::string(engine::Trim(fields[1])),
                          std::string(engine::Trim(fields[2])),
                          engine::Color(component(3), component(4), component(5), component(6)),
                          std::string(engine::Trim(fields[7]))};
        // These lookups are filled row by row, not in store, so a repeated "PaperChain" panel can
        // still add new residues. They must run before the move below, which takes the row's
        // strings.
        if (key == "PaperChain") colorByResiduesDict.try_emplace(row.residue, row.color);
        if (key == "Chains") ChainColorDict.try_emplace(row.chain, row.color);
        rows.push_back(std::move(row));
    });
    // The last panel has no "$" line after it to trigger its storing.
    if (open) store();
    UIData::isRenderDictInit = true;
    engine::Log::Info("ColorPanelDictionary Initialized");
}

bool GUIDisplay::InitTextureMenuList() {
    const auto text = engine::Resources::LoadText("TexturesMenu");
    if (!text) {
        engine::Log::Error("GUIDisplay::InitTextureMenuList > no resource \"TexturesMenu\"");
        return false;
    }
    InitTextureMenuList(*text);
    return true;
}

void GUIDisplay::InitTextureMenuList(std::string_view text) {
    ForEachLine(text, [](std::string_view line) {
        if (!line.empty() && line[0] == '$') {
            // Titles and sets go into two separate lists; no record is kept of which title a set
            // followed.
            textureMenuTitles.emplace_back(line.substr(1));
            return;
        }
        std::vector<std::string> names;
        for (const std::string& field : engine::Split(line, ';')) names.emplace_back(engine::Trim(field));
        textureMenuList.push_back(std::move(names));
    });
    UIData::isTexturesMenuListInit = true;
    engine::Log::Info("Textures Menu List Initialized");
}

void GUIDisplay::SetAtomColor(const std::string& atomChar, engine::Color col) {
    using Molecule::Model::MoleculeModel;
    // Points at the store's shared pointer, so the colour is written into the existing object and
    // whoever shares that object sees it. The match is exact: "c" changes the unknown element.
    const std::shared_ptr<ColorObject>* target = &MoleculeModel::unknownColor;
    if (atomChar == "C") target = &MoleculeModel::carbonColor;
    else if (atomChar == "O") target = &MoleculeModel::oxygenColor;
    else if (atomChar == "N") target = &MoleculeModel::nitrogenColor;
    else if (atomChar == "H") target = &MoleculeModel::hydrogenColor;
    else if (atomChar == "P") target = &MoleculeModel::phosphorusColor;
    else if (atomChar == "S") target = &MoleculeModel::sulphurColor;
    (*target)->color = col;
}

std::vector<std::string> GUIDisplay::ToList(const std::string& atom) { return {atom}; }

// Covers this class's statics only; instance fields, LoadTypeGUI's swatches and the UIData flags
// keep their values.
void GUIDisplay::Reset() {
    guiScale = 1.0f;
    oldGuiScale = 1.0f;
    pdbID = "1KX2";
    pdbServer = "http://127.0.0.1:8080/Brimvale/data/PDBs/";
    proxyServer.clear();
    proxyPort.clear();
    directorypath = "/opt/src/Vesk/Quelmar_SVN/";
    file_base_name.clear();
    file_extension = ".pdb";
    m_max = false;
    m_texture = false;
    texture_set = 0;
    oldScale = 100.0f;
    newScale = 100.0f;
    quickSelection = true;
    applyToAtoms.clear();
    applyToRes = "All";
    applyToChain = "All";
    panelDict.clear();
    textureMenuTitles.clear();
    textureMenuList.clear();
    colorByResiduesDict.clear();
    ChainColorDict.clear();
    colorButtonNew.fill(engine::Color::clear());
    // Drops the texture, so the next ChangeAllColors creates a new one.
    colorButton.reset();
    buttonColor->color = engine::Color::red();
}

}  // namespace UI
