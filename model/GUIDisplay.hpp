// The desktop display class whose statics the whole system shares: the current entry id, the
// structure server's base address, file-path parts, colour dictionaries and the colour swatch;
// and the app's load request LoadPDBfromID.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"
#include "model/ColorObject.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/InputURL.hpp"

class ImprovedFileBrowser;
namespace engine {
class Texture2D;
}
namespace engine::gui {
struct GUIStyle;
}

namespace UI {

class GUIDisplay {
public:
    // One row of a colour panel.
    struct RendererInfos {
        std::string atom;
        std::string residue;
        std::string chain;
        engine::Color color;
        std::string texture;
    };

    // Makes the InputURL and the GUIMoleculeController, picks guiScale from the screen width,
    // paints the swatch red and calls ChangeAllColors.
    GUIDisplay();

    // Remembers the id (instance field and the preference "namepdb", saved at once) and raises
    // the open request for the next frame: from the server, ball-and-stick.
    void LoadPDBfromID(const std::string& pdbID);

    // Paints the 200 swatch pixels with buttonColor and uploads them.
    static void ChangeAllColors();

    // Loads the colour panels of the text resource "ColorPanel" into panelDict, and the rows of
    // the panels "PaperChain" and "Chains" into colorByResiduesDict and ChainColorDict (the
    // first colour of a name wins); raises UIData::isRenderDictInit. False when the resource is
    // missing.
    static bool InitRenderDict();
    // The same on a given text: "$key" lines open a panel, every other line is a row
    // "atom;residue;chain;r;g;b;a;texture" (a colour field that does not parse gives 0). A row
    // with fewer than eight fields is skipped and a repeated key keeps its first panel (logged).
    static void InitRenderDict(std::string_view text);

    // Loads the texture sets of the text resource "TexturesMenu": a "$title" line appends a title
    // to textureMenuTitles, every other line (a blank one too) one set of ";"-separated names,
    // trimmed, to textureMenuList. False when the resource is missing.
    static bool InitTextureMenuList();
    static void InitTextureMenuList(std::string_view text);
    // Applies the colours of a panel through the first manager of the current representation;
    // a missing key is logged.
    static void SetColorPanel(const std::string& panelName);
    // Applies the textures of a panel to the tarnel balls; logged and ignored for a missing key or
    // while the atoms are drawn otherwise.
    static void SetTexturePanel(const std::string& panelName);
    // The colour of one element's colour object of the molecule store ("X" and any other string:
    // the unknown element).
    static void SetAtomColor(const std::string& atomChar, engine::Color col);
    static std::vector<std::string> ToList(const std::string& atom);

    // 1 up to 900 pixels, then 0.9, 0.8, 0.76, 0.74 and 0.66 above 900, 1200, 1500, 1900, 2500.
    static float GuiScaleForWidth(int width);

    // Every static back to its default (tests).
    static void Reset();

    // ---- Desktop menu pieces (desktop_ui/)
    // Registrar of window 41, the atom colour, texture and scale window.
    static void SetAtomScales();
    static void LoadMenu(int id);
    // The content of window 41 for one texture set.
    static void AtomScales(const std::string& texDir, const std::vector<std::string>& texList,
                           const std::string& texDescr);
    // Opens the colour picker on buttonColor and the current target.
    static void ColorPickerCaller();
    // The texture set after "<<" (step -1) or ">>" (+1): the best sets 0 to 4 cycle with onlyBest,
    // the sets from 5 to the last without it.
    static int StepTextureSet(int set, int step, bool onlyBest, int setCount);
    // "Scale: " and the integer part of the scale.
    static std::string ScaleLabel(float scale);
    // The file browser's callback of window 41: applies the chosen image to the target.
    void FileSelectedCallback(const std::optional<std::string>& path);
    static void PanelsMenu(int id);
    static void AtomsExtendedMenu(int id);
    static void ResiduesMenu(int id);
    static void ChainsMenu(int id);
    // Resets the scene for a new molecule (entry code, flags, atom parents, shading resets).
    void ClearScene();
    // The local-file twin of LoadPDBfromID: the open request without a download.
    void LoadPDBfromDisk(const std::string& pdbID);
    // The skin's label style centred, made on first use.
    const engine::gui::GUIStyle& CentredText();

    // ---- Instance fields
    std::string id;
    std::unique_ptr<InputURL> inputURL;
    std::unique_ptr<GUIMoleculeController> gUIMoleculeController;
    std::string m_last_texture_dir;
    std::string m_lastOpenDir;
    std::string m_textPath;
    std::shared_ptr<ImprovedFileBrowser> m_fileBrowser;
    std::shared_ptr<engine::gui::GUIStyle> m_centredText;

    // ---- Statics
    static inline float guiScale = 1.0f;
    static inline float oldGuiScale = 1.0f;
    static inline std::string pdbID = "1KX2";
    static inline std::string pdbServer = "http://127.0.0.1:8080/Brimvale/data/PDBs/";
    static inline std::string proxyServer;
    static inline std::string proxyPort;
    static inline std::string directorypath = "/opt/src/Vesk/Quelmar_SVN/";
    static inline std::string file_base_name;
    static inline std::string file_extension = ".pdb";
    static inline bool m_max = false;
    static inline bool m_texture = false;
    static inline int texture_set = 0;
    static inline float oldScale = 100.0f;
    static inline float newScale = 100.0f;
    static inline bool quickSelection = true;
    static inline std::vector<std::string> applyToAtoms;
    static inline std::string applyToRes = "All";
    static inline std::string applyToChain = "All";
    static inline std::unordered_map<std::string, std::vector<RendererInfos>> panelDict;
    static inline std::vector<std::string> textureMenuTitles;
    static inline std::vector<std::vector<std::string>> textureMenuList;
    static inline std::unordered_map<std::string, engine::Color> colorByResiduesDict;
    static inline std::unordered_map<std::string, engine::Color> ChainColorDict;
    static inline std::array<engine::Color, 200> colorButtonNew{};
    // 20 x 10, no mipmaps; made by the first GUIDisplay.
    static inline std::shared_ptr<engine::Texture2D> colorButton;
    static inline std::shared_ptr<ColorObject> buttonColor = std::make_shared<ColorObject>(engine::Color::red());
};

}  // namespace UI
