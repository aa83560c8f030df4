// The desktop display class's constructor, load request and swatch painting.
#include "model/GUIDisplay.hpp"

#include <filesystem>
#include <system_error>

#include "engine/core/Preferences.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/UIData.hpp"

namespace UI {

namespace {

std::string CurrentFolder() {
    std::error_code ec;
    auto path = std::filesystem::current_path(ec);
    return ec ? std::string() : path.string();
}

void PaintTexture(std::shared_ptr<engine::Texture2D>& texture, const std::array<engine::Color, 200>& pixels) {
    if (!texture) texture = engine::Texture2D::Create(20, 10, engine::TextureFormat::ARGB32, false);
    texture->SetPixels(std::vector<engine::Color>(pixels.begin(), pixels.end()));
    texture->Apply();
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
    float scale = 1.0f;
    if (width > 900) scale = 0.9f;
    if (width > 1200) scale = 0.8f;
    if (width > 1500) scale = 0.76f;
    if (width > 1900) scale = 0.74f;
    if (width > 2500) scale = 0.66f;
    return scale;
}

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
}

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
    colorButton.reset();
    buttonColor->color = engine::Color::red();
}

}  // namespace UI
