// The atom colour, texture and scale window (41), the panels window (44) and the atom, residue and
// chain choosers (45 to 47). They share the target of GUIDisplay (atom names, residue, chain) and
// apply colours, scales and textures through the current atom manager.
#include "model/GUIDisplay.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/Molecule3D.hpp"
#include "desktop_ui/ColorPicker.hpp"
#include "desktop_ui/ImprovedFileBrowser.hpp"
#include "desktop_ui/Rectangles.hpp"
#include "desktop_ui/WindowTooltip.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "model/LoadTypeGUI.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/managers/TarnManager.hpp"
#include "tools/ClickAtom.hpp"

namespace UI {

using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;
using engine::gui::GUIStyle;
using engine::gui::LayoutOptions;
using Molecule::Model::MoleculeModel;
using C = GUIMoleculeController;

namespace {

// Full green marks a chosen atom, residue or chain; light green marks which of the two selection
// modes, quick or extended, is active.
const engine::Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const engine::Color kLightGreen(0.5f, 1.0f, 0.5f, 1.0f);

// A button drawn in a tint (the skin's button with its background replaced).
bool TintedButton(const GUIContent& content, bool tinted, const engine::Color& tint, LayoutOptions options = {}) {
    if (!tinted) return GUILayout::Button(content, options);
    // The style is a copy, so the tint does not spread to the other buttons of the skin. All three
    // states are replaced, or the tint would vanish under the mouse or during a press.
    GUIStyle style = GUI::skin().button;
    style.normal.background = style.hover.background = style.active.background = tint;
    return GUILayout::Button(content, style, options);
}

bool Holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A name not in the list goes to its end, and one already there is taken out: pressing C, then O,
// then C again leaves just O.
void Flip(std::vector<std::string>& list, const std::string& name) {
    const auto found = std::find(list.begin(), list.end(), name);
    if (found != list.end()) list.erase(found);
    else list.push_back(name);
}

// Resets the atom names only. The residue and the chain keep their values, so a caller that wants
// the whole molecule must set those to All itself, as the Reset button does.
void TargetToAll() {
    GUIDisplay::applyToAtoms.clear();
    GUIDisplay::applyToAtoms.push_back("All");
}

void ClosePicker() { C::m_colorPicker.reset(); }

// A picker keeps the target it was created with, so after a change of target an open one is
// created again for the new target. With none open nothing happens, so choosing atoms does not
// bring one up.
void RefreshPicker() {
    if (C::m_colorPicker) GUIDisplay::ColorPickerCaller();
}

// The first of the current managers, or null when there are none; callers must test for null.
Molecule::View::GenericManager* FirstManager() {
    const auto managers = Molecule::View::DisplayMolecule::GetManagers();
    return managers.empty() ? nullptr : managers.front();
}

// Null both when no object carries the tag and when the tagged object has no TarnManager
// component.
Molecule::View::TarnManager* Tarnels() {
    engine::GameObject* holder = engine::GameObject::FindWithTag("TarnManager");
    return holder ? holder->GetComponent<Molecule::View::TarnManager>() : nullptr;
}

// The pointer is borrowed from the controller, which keeps the GUIDisplay. Null when
// Molecule3DComp is empty or holds another type, as the cast of a null pointer is null too.
GUIDisplay* Display() {
    auto* controller = dynamic_cast<Molecule3D*>(C::Molecule3DComp.get());
    return controller ? controller->gUIDisplay.get() : nullptr;
}

// Gives the texture (grey first in grey-scale mode) to the target's tarnel balls. Picked atoms
// take the target's place in atom selection mode.
void ApplyTexture(std::shared_ptr<engine::Texture> texture) {
    // Without a tarnel manager or a texture the call does nothing, so callers may pass on a load
    // result without testing it.
    Molecule::View::TarnManager* tarnels = Tarnels();
    if (!tarnels || !texture) return;
    if (UIData::grayscalemode) {
        // If no grey version can be made the call ends here, rather than putting the coloured
        // texture on the atoms in grey-scale mode.
        auto gray = tarnels->ToGray(texture);
        if (!gray) return;
        texture = std::move(gray);
    }
    if (C::toggle_NA_CLICK) {
        // Each picked atom gets the same shared texture, so it is passed by name here and moved
        // only in the last call below, where it is no longer needed.
        for (int number : ClickAtom::SelectedAtoms()) tarnels->SetTexture(texture, number);
        return;
    }
    tarnels->SetTexture(std::move(texture), GUIDisplay::applyToAtoms, GUIDisplay::applyToRes, GUIDisplay::applyToChain);
}

// The step buttons and the texture grid shared by window 41 and the surface texture window.
void TextureSetSteps(int& set, const std::function<void()>& open) {
    // set refers to the caller's own index, which the two arrow buttons change in place. What Open
    // does is left to the caller, because each window has its own file browser and callback.
    GUILayout::BeginHorizontal();
    const int count = static_cast<int>(GUIDisplay::textureMenuList.size());
    if (GUILayout::Button(GUIContent("<<", "Go to previous series of textures")))
        set = GUIDisplay::StepTextureSet(set, -1, C::onlyBestTextures, count);
    if (GUILayout::Button(GUIContent("Open", "Open custom texture image from disk"))) open();
    if (GUILayout::Button(GUIContent(">>", "Go to next series of textures")))
        set = GUIDisplay::StepTextureSet(set, +1, C::onlyBestTextures, count);
    GUILayout::EndHorizontal();
}

// Rows of at most five image buttons; returns the name pressed, or null.
const std::string* TextureGrid(const std::string& texDir, const std::vector<std::string>& texList, float width,
                               float height) {
    // The result points into texList, so it is good only while that list lives. The loops run on
    // after a press, so that the remaining buttons are drawn and each BeginHorizontal gets its
    // EndHorizontal.
    const std::string* pressed = nullptr;
    for (std::size_t i = 0; i < texList.size(); i += 5) {
        GUILayout::BeginHorizontal();
        // The bound cuts the last row short: twelve names give rows of five, five and two.
        for (std::size_t k = i; k < std::min(i + 5, texList.size()); ++k) {
            const std::string& name = texList[k];
            // None is not a file name, so its button shows a stand-alone sphere image instead of
            // looking in texDir.
            auto texture = engine::TextureLibrary::LoadTexture(
                name == "None" ? std::string("lit_spheres/divers/kelvo05") : texDir + name);
            GUIContent content(engine::gui::GUIImage(texture.get(), width, height), name);
            if (GUILayout::ImageButton(content, {GUILayout::Width(width), GUILayout::Height(height)})) pressed = &name;
        }
        GUILayout::EndHorizontal();
    }
    return pressed;
}

// An index outside the sets gives a shared empty list. It is static because a reference is
// returned, and the grid then simply draws no rows.
const std::vector<std::string>& SetNames(int set) {
    static const std::vector<std::string> none;
    const auto& sets = GUIDisplay::textureMenuList;
    return set >= 0 && set < static_cast<int>(sets.size()) ? sets[static_cast<std::size_t>(set)] : none;
}

// Checked against the size of the titles, not of the sets, so a set without a title gives an empty
// text instead of a read past the end.
std::string SetTitleOf(int set) {
    const auto& titles = GUIDisplay::textureMenuTitles;
    return set >= 0 && set < static_cast<int>(titles.size()) ? titles[static_cast<std::size_t>(set)] : std::string();
}

}  // namespace

// Moves the index one step and wraps it inside the range in use: 0 to 4 for the best sets, 5 to
// the last for the complete choice. It relies on at least six sets for both ranges to exist.
int GUIDisplay::StepTextureSet(int set, int step, bool onlyBest, int setCount) {
    const int last = setCount - 1;
    set += step;
    if (step < 0) {
        // With 12 sets, stepping back from 0 among the best gives -1, which becomes 4; in the
        // complete choice, stepping back from 5 gives 4, which becomes 11.
        if (onlyBest && set < 0) set = 4;
        else if (!onlyBest && set <= 4) set = last;
    } else {
        // Forward with the same 12 sets, 4 gives 5 and wraps to 0 among the best, while 11 gives
        // 12 and wraps to 5 in the complete choice.
        if (onlyBest && set > 4) set = 0;
        else if (!onlyBest && set > last) set = 5;
    }
    return set;
}

std::string GUIDisplay::ScaleLabel(float scale) {
    // Both operands of the division are whole numbers, so the fraction is dropped: 87.65 gives
    // 876, then 87.
    return "Scale: " + std::to_string(static_cast<int>(scale * 10.0f) / 10);
}

// Hands the picker the button colour and the target as they stand at this moment, which is why
// RefreshPicker calls it again after the target changes.
void GUIDisplay::ColorPickerCaller() {
    GUIMoleculeController::CreateColorPicker(buttonColor, "Select a color", applyToAtoms, applyToRes, applyToChain);
}

// Ends a browse for a texture. An empty path means that nothing was picked: the browser is dropped
// and its flag lowered, and the current texture stays.
void GUIDisplay::FileSelectedCallback(const std::optional<std::string>& path) {
    m_fileBrowser.reset();
    if (path) {
        engine::Log::Info("Trying to load a texture for the Tarnels");
        m_textPath = *path;
        // The folder is remembered before the image is read, so the next browse starts there even
        // if this file turns out to be unreadable.
        m_last_texture_dir = std::filesystem::path(*path).parent_path().string();
        // Read and decoded here, so the texture is whole when it is applied.
        auto texture = engine::Texture2D::Create(2, 2);
        const auto bytes = engine::Files::ReadAllBytes(*path);
        // The 2 by 2 texture is a holder for LoadImage to fill. It is applied only if both the
        // read and the decoding succeed, so a bad file leaves the atoms unchanged.
        if (bytes && texture->LoadImage(*bytes)) {
            texture->name = *path;
            ApplyTexture(std::move(texture));
        } else {
            engine::Log::Error("GUIDisplay > cannot read the texture image " + *path);
        }
    }
    GUIMoleculeController::FileBrowser_show2 = false;
}

// ---- Window 41

void GUIDisplay::LoadMenu(int) {
    // The list and the title are taken for the same index before the window is drawn, so an arrow
    // pressed during this pass shows its set in the next one.
    AtomScales("lit_spheres/", SetNames(texture_set), SetTitleOf(texture_set));
    GUI::DragWindow();
}

void GUIDisplay::AtomScales(const std::string& texDir, const std::vector<std::string>& texList,
                            const std::string& texDescr) {
    // Read once, so the whole pass uses one answer. In this mode the target choosers are disabled,
    // and scales and textures go to the atoms picked by clicking.
    const bool selectionMode = C::toggle_NA_CLICK;
    const float textureWidth = static_cast<float>(Rectangles::textureWidth);
    C::showSetAtomScales = LoadTypeGUI::SetTitleExit("Atom Colors, Textures and Scales");

    GUILayout::BeginHorizontal();
    GUILayout::Box(GUIContent("Apply changes to:"));
    if (selectionMode) {
        GUIStyle yellow = GUI::skin().label;
        yellow.normal.textColor = engine::Color(1.0f, 0.92f, 0.016f, 1.0f);
        GUILayout::Label(GUIContent("Atom Selection Mode: All changes applied to selected atoms"), yellow);
    } else if (GUILayout::Button(GUIContent("Reset", "Reset all selections"),
                                 {GUILayout::Width(static_cast<float>(static_cast<int>(textureWidth) / 8))})) {
        TargetToAll();
        applyToRes = applyToChain = "All";
        ClosePicker();
    }
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    // This disabling lasts over the element letters too, until GUI is enabled again after their
    // row.
    if (selectionMode) GUI::SetEnabled(false);
    if (TintedButton(GUIContent("Quick atoms selection", "Click-and-run mode for atom selection"), quickSelection,
                     kLightGreen, {GUILayout::Width(static_cast<float>(static_cast<int>(textureWidth) / 2))})) {
        // Entering quick mode drops what extended mode had set up: its menu is closed, the atoms
        // go back to All, and a picker bound to the old target is closed.
        quickSelection = true;
        ClosePicker();
        C::showAtomsExtendedMenu = false;
        TargetToAll();
    }
    GUILayout::FlexibleSpace();
    // Only ever disables here. Writing SetEnabled(quickSelection) would switch the row back on in
    // atom selection mode, undoing the disabling above.
    if (!quickSelection) GUI::SetEnabled(false);
    const float small = static_cast<float>(static_cast<int>(textureWidth) / 6);
    if (GUILayout::Button(GUIContent("All", "Select all atoms"), {GUILayout::Width(small)})) {
        TargetToAll();
        RefreshPicker();
    }
    if (GUILayout::Button(GUIContent("None", "Unselect all atoms"), {GUILayout::Width(small)})) {
        // None is stored as a name, so the list is not empty but matches no element letter. The
        // picker is closed rather than refreshed, as there is nothing left to colour.
        applyToAtoms.clear();
        applyToAtoms.push_back("None");
        ClosePicker();
    }
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    // The counts are references to the model's texts and the array is built on each pass, so the
    // buttons follow a newly loaded molecule.
    const struct {
        const char* letter;
        const char* tooltip;
        const std::string& count;
    } elements[] = {
        {"H", "Modify hydrogen", MoleculeModel::hydrogenNumber},   {"C", "Modify carbon", MoleculeModel::carbonNumber},
        {"N", "Modify nitrogen", MoleculeModel::nitrogenNumber},   {"O", "Modify oxygen", MoleculeModel::oxygenNumber},
        {"P", "Modify phosphorus", MoleculeModel::phosphorusNumber}, {"S", "Modify sulphur", MoleculeModel::sulphurNumber},
        {"X", "Modify unknown", MoleculeModel::unknownNumber},
    };
    bool first = true;
    for (const auto& element : elements) {
        if (!first) GUILayout::FlexibleSpace();
        first = false;
        // All in the list lights every letter, although the letters themselves are not in it.
        const bool chosen = Holds(applyToAtoms, element.letter) || Holds(applyToAtoms, "All");
        if (TintedButton(GUIContent(std::string(element.letter) + "(" + element.count + ")", element.tooltip), chosen,
                         kGreen)) {
            Flip(applyToAtoms, element.letter);
            RefreshPicker();
        }
    }
    GUILayout::EndHorizontal();
    GUI::SetEnabled(true);

    GUILayout::BeginHorizontal();
    // Depends on the atom selection mode alone, not on quickSelection, so the button stays usable
    // in quick mode and can lead out of it.
    GUI::SetEnabled(!selectionMode);
    if (TintedButton(GUIContent("Extended atoms selection", "In-depth atom selection"), !quickSelection, kLightGreen,
                     {GUILayout::Width(static_cast<float>(static_cast<int>(textureWidth) / 2))})) {
        quickSelection = false;
        ClosePicker();
        // Flipped rather than set, so a second press closes the menu while extended mode stays on.
        // Each press also puts the atoms back to All.
        C::showAtomsExtendedMenu = !C::showAtomsExtendedMenu;
        TargetToAll();
    }
    GUI::SetEnabled(true);
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    const float eighth = static_cast<float>(static_cast<int>(textureWidth) / 8);
    GUILayout::Label(GUIContent("Residue :"));
    const bool residues = !selectionMode && UIData::hasResidues;
    // Without residues to choose from, or in atom selection mode, the filter is forced to All on
    // every pass, so a residue chosen earlier cannot go on limiting the changes unseen.
    if (!residues) applyToRes = "All";
    GUI::SetEnabled(residues);
    if (GUILayout::Button(GUIContent(applyToRes, "Change residue"), {GUILayout::Width(eighth)}))
        C::showResiduesMenu = !C::showResiduesMenu;
    GUI::SetEnabled(true);
    GUILayout::FlexibleSpace();
    GUILayout::Label(GUIContent(" Chain :"));
    const bool chains = !selectionMode && UIData::hasChains;
    // The chain follows the same rule as the residue above, with hasChains deciding.
    if (!chains) applyToChain = "All";
    GUI::SetEnabled(chains);
    if (GUILayout::Button(GUIContent(applyToChain, "Change chain"), {GUILayout::Width(eighth)}))
        C::showChainsMenu = !C::showChainsMenu;
    GUI::SetEnabled(true);
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    GUILayout::Box(GUIContent("Color and Scale :"));
    const float quarter = static_cast<float>(static_cast<int>(textureWidth) / 4);
    if (GUILayout::Button(GUIContent("Panels", "Open colors and textures panels menu"), {GUILayout::Width(quarter)}))
        C::showPanelsMenu = !C::showPanelsMenu;
    if (GUILayout::Button(GUIContent("Reset scales", "Reset all scales to 100"), {GUILayout::Width(quarter)})) {
        // newScale is set before SetRadii, whose arguments say which atoms to change but carry no
        // scale. The reset covers the whole molecule, whatever the current target is.
        newScale = 100.0f;
        if (auto* manager = FirstManager()) manager->SetRadii({"All"}, "All", "All");
    }
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    if (GUILayout::ImageButton(GUIContent(engine::gui::GUIImage(colorButton.get(), 100.0f, 20.0f), "Select a color"),
                               {GUILayout::MinWidth(100), GUILayout::MinHeight(20)}))
        ColorPickerCaller();
    GUILayout::FlexibleSpace();
    const float k = static_cast<float>(Rectangles::atomScalesWidth) / 5.0f;
    // The sizes come from a fifth of the window width, cut to whole numbers. For a width of 310, k
    // is 62, so the two values are 102 and, from 74 times 0.75, 55.
    newScale = C::LabelSlider(newScale, 50.0f, 150.0f, ScaleLabel(newScale), "Determines atom radius", true,
                              static_cast<int>(k * 1.65f), static_cast<int>(static_cast<int>(k * 1.2f) * 0.75f), false);
    GUILayout::EndHorizontal();
    // Radii are set only when the slider has moved since the last pass, not on every drawing. In
    // atom selection mode the picked atoms are handled one by one; otherwise the names, residue
    // and chain choose them.
    if (newScale != oldScale) {
        if (auto* manager = FirstManager()) {
            if (selectionMode)
                for (int number : ClickAtom::SelectedAtoms()) manager->SetRadii(number);
            else
                manager->SetRadii(applyToAtoms, applyToRes, applyToChain);
        }
        // Noted even when there is no manager, so the same move is not tried again on later
        // passes.
        oldScale = newScale;
    }

    GUILayout::BeginHorizontal();
    GUILayout::Box(GUIContent("Texture: " + texDescr));
    GUILayout::FlexibleSpace();
    // Textures apply to tarnel balls, so for other atom types this disables everything from here
    // to the end of the window: the toggle, the step buttons and the grid.
    if (UIData::atomtype != UIData::AtomType::tarnel) GUI::SetEnabled(false);
    UIData::grayscalemode =
        GUILayout::Toggle(UIData::grayscalemode, GUIContent("Grayscale", "Use grayscale version of the texture"));
    GUILayout::EndHorizontal();

    TextureSetSteps(texture_set, [] {
        // The lambda captures nothing and looks the display up when Open is pressed; without one
        // no browser opens. The browser's callback then holds the raw pointer, so the GUIDisplay
        // must stay alive as long as the browser does.
        GUIDisplay* display = Display();
        if (!display) return;
        display->m_fileBrowser = std::make_shared<ImprovedFileBrowser>(
            Rectangles::fileBrowserRect, "Choose Image File",
            [display](const std::optional<std::string>& path) { display->FileSelectedCallback(path); },
            display->m_last_texture_dir);
    });

    // Five cells at 18 percent take 90 percent of the width, which leaves room for the gaps
    // between them.
    const float cell = static_cast<float>(static_cast<int>(Rectangles::atomScalesWidth * 0.18f));
    const float cellHeight = static_cast<float>(static_cast<int>(Rectangles::atomScalesHeight / 7));
    if (const std::string* name = TextureGrid(texDir, texList, cell, cellHeight)) {
        // None applies the same sphere that its button shows, while a named texture is loaded by
        // the tarnel manager from texDir.
        ApplyTexture(*name == "None" ? engine::TextureLibrary::LoadTexture("lit_spheres/divers/kelvo05")
                                     : Molecule::View::TarnManager::LoadResourceTexture(texDir + *name));
    }
    GUI::SetEnabled(true);
    CopyTooltip();
}

// ---- The surface texture window

void LoadTypeGUI::SurfaceTexture(int) {
    textureMenu("lit_spheres/", SetNames(texture_set), SetTitleOf(texture_set));
    GUI::DragWindow();
}

// Unlike the atom window, a press here does not apply a texture itself. It records the name and
// sets the flags that say what remains to be done for the surface.
void LoadTypeGUI::textureMenu(const std::string& texDir, const std::vector<std::string>& texList,
                              const std::string& texDescr) {
    showSurfaceTexture = SetTitleExit("Surface Texture - " + texDescr);
    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    // The same flag as in the atom window, so switching grey scale in one window switches it in
    // the other.
    UIData::grayscalemode =
        GUILayout::Toggle(UIData::grayscalemode, GUIContent("Grayscale", "Use grayscale version of the texture"));
    GUILayout::EndHorizontal();
    TextureSetSteps(texture_set, [] {
        FileBrowser_show2 = true;
        m_fileBrowser = std::make_shared<ImprovedFileBrowser>(engine::Rect{400, 100, 600, 500}, "Choose Image File",
                                                              &GUIMoleculeController::FileSelectedCallback,
                                                              m_last_extSurf_Path);
    });
    const float cell = static_cast<float>(static_cast<int>(Rectangles::textureWidth * 0.18f));
    const float cellHeight = static_cast<float>(static_cast<int>(Rectangles::textureHeight * 0.25f));
    if (const std::string* name = TextureGrid(texDir, texList, cell, cellHeight)) {
        surfaceTexture = true;
        // A texture picked from the grid takes the place of one loaded from disk, so the external
        // flag goes down, and surfaceTextureDone is cleared to mark the new name as not yet
        // applied.
        externalSurfaceTexture = false;
        surfaceTextureDone = false;
        // None is stored as a real texture name as well, and it is the only choice that also
        // clears buildSurfaceDone.
        if (*name == "None") {
            surfaceTextureName = "lit_spheres/divers/kelvo1";
            buildSurfaceDone = false;
        } else {
            surfaceTextureName = texDir + *name;
        }
    }
    CopyTooltip();
}

// ---- Window 44

void GUIDisplay::PanelsMenu(int) {
    C::showPanelsMenu = LoadTypeGUI::SetTitleExit("Panels Menu");
    GUILayout::Label(GUIContent("Color Panels"));

    // Switches to quick selection before the panel is set, so SetColorPanel already runs with the
    // flag on. The flag stays on afterwards, whichever mode was active.
    auto quick = [](const char* key) {
        quickSelection = true;
        SetColorPanel(key);
    };
    GUILayout::BeginHorizontal();
    // Called directly, so unlike most of the panels it leaves the selection mode as it was.
    if (GUILayout::Button(GUIContent("All white", "Change all colors to white"))) SetColorPanel("All_White");
    if (GUILayout::Button(GUIContent("Tevlin", "Change all colors to Tevlin style colors"))) {
        // The panel is set twice, first with quickSelection on and then with it off, so this
        // button leaves the window in extended selection.
        quick("Tevlin");
        quickSelection = false;
        SetColorPanel("Tevlin");
    }
    if (GUILayout::Button(GUIContent("Watercolor", "Change all colors to Watercolor palette"))) quick("Watercolor");
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    if (GUILayout::Button(GUIContent("Pastel", "Change all colors to pastel"))) quick("Pastel");
    if (GUILayout::Button(GUIContent("CPK", "A CPK-like atom color palette"))) quick("CPK");
    if (GUILayout::Button(GUIContent("Basic", "Set previous default color parameters (quite intense colors)")))
        quick("Basic");
    if (GUILayout::Button(GUIContent("IUPAC?", "A IUPAC color palette (?)"))) quick("IUPAC");
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    // Enabled for this one button, then restored, since the rest of the row does not depend on
    // chains.
    GUI::SetEnabled(UIData::hasChains);
    if (GUILayout::Button(GUIContent("Chains", "Quick chains coloring"))) quick("Chains");
    GUI::SetEnabled(true);
    if (GUILayout::Button(GUIContent("Sugar", "Quick sugar type coloring"))) quick("Sugar");
    static const char* const kBases = "Base coloring: A[red] T/U[blue] C[yellow] G[green]";
    if (GUILayout::Button(GUIContent("ADN/ARN", kBases))) quick("ADN-ARN");
    if (GUILayout::Button(GUIContent("HiRE-RNA", kBases))) quick("HiRERNA");
    GUILayout::EndHorizontal();

    GUILayout::Label(GUIContent("Texture Panels"));
    const bool tarnel = UIData::atomtype == UIData::AtomType::tarnel;
    // Texture panels need tarnel atoms. The state holds for the row until the narrower test before
    // Acid-Basic replaces it.
    GUI::SetEnabled(tarnel);
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(GUIContent("Default", "Default color/texture palette"))) SetTexturePanel("All_White");
    if (GUILayout::Button(GUIContent("CPK", "A CPK-like atom textures palette (great with CPK metaphor)"))) {
        // This panel sets both layers: the CPK textures, and white as the colour of the atoms,
        // replacing any colour panel chosen before.
        quickSelection = true;
        SetTexturePanel("CPK");
        SetColorPanel("All_White");
    }
    // Needs residues as well as tarnel atoms, because the panel goes by residue. Its colour and
    // texture panels share one key.
    GUI::SetEnabled(tarnel && UIData::hasResidues);
    if (GUILayout::Button(
            GUIContent("Acid-Basic", "A texturing for acid (ASP/GLU) and basic (ARG/LYS) residues."))) {
        quickSelection = true;
        SetTexturePanel("Acid-Base_Res");
        SetColorPanel("Acid-Base_Res");
    }
    GUILayout::EndHorizontal();
    GUI::SetEnabled(true);
    CopyTooltip();
    GUI::DragWindow();
}

// ---- Windows 45 to 47

namespace {

// What a chooser press picked: "All", one of the names, or nothing.
struct Choice {
    // Both members keep their defaults when nothing was pressed. name points into the list given
    // to Chooser, so it must be used before that list changes.
    bool all = false;
    const std::string* name = nullptr;
};

// Draws the buttons and reports the press, but changes no target itself; each window applies the
// choice in its own way. chosen is asked once for each name drawn, to decide its tint.
Choice Chooser(const std::vector<std::string>& names, bool allChosen, const char* allTooltip,
               const std::function<bool(const std::string&)>& chosen) {
    Choice choice;
    GUILayout::BeginHorizontal();
    if (TintedButton(GUIContent("All", allTooltip), allChosen, kGreen)) choice.all = true;
    GUILayout::EndHorizontal();
    // Dividing by 4.8 leaves room beside four buttons: a menu width of 250 gives 52 each, 208 in
    // all, and the flexible spaces share the rest.
    const float width = static_cast<float>(static_cast<int>(Rectangles::residuesMenuWidth / 4.8f));
    for (std::size_t i = 0; i < names.size(); i += 4) {
        GUILayout::BeginHorizontal();
        GUILayout::FlexibleSpace();
        // Ten names give rows of four, four and two, the short one centred by the spaces on both
        // sides.
        for (std::size_t k = i; k < std::min(i + 4, names.size()); ++k)
            if (TintedButton(GUIContent(names[k]), chosen(names[k]), kGreen, {GUILayout::Width(width)}))
                choice.name = &names[k];
        GUILayout::FlexibleSpace();
        GUILayout::EndHorizontal();
    }
    return choice;
}

}  // namespace

// The "All" presses leave an open picker on the residue and chain it was opened with.
void GUIDisplay::AtomsExtendedMenu(int) {
    // Atom names are flipped, so several can be chosen together, whereas the residue and chain
    // windows hold one name at a time. Names pressed here go to the same list as the element
    // letters of quick mode.
    C::showAtomsExtendedMenu = LoadTypeGUI::SetTitleExit("Choose an atom");
    const Choice choice = Chooser(MoleculeModel::existingName, Holds(applyToAtoms, "All"), "All atoms",
                                  [](const std::string& name) { return Holds(applyToAtoms, name); });
    if (choice.all) TargetToAll();
    if (choice.name) {
        Flip(applyToAtoms, *choice.name);
        RefreshPicker();
    }
    CopyTooltip();
    GUI::DragWindow();
}

void GUIDisplay::ResiduesMenu(int) {
    C::showResiduesMenu = LoadTypeGUI::SetTitleExit("Choose a residue");
    const Choice choice = Chooser(MoleculeModel::existingRes, applyToRes == "All", "All residues",
                                  [](const std::string& name) { return applyToRes == name; });
    if (choice.all) applyToRes = "All";
    if (choice.name) {
        // The new name replaces the old one, and an open picker is created again so that its next
        // colour goes to this residue.
        applyToRes = *choice.name;
        RefreshPicker();
    }
    CopyTooltip();
    GUI::DragWindow();
}

// Works like the residue window on applyToChain. The three parts of the target are independent, so
// choosing a chain keeps the atoms and the residue already chosen.
void GUIDisplay::ChainsMenu(int) {
    C::showChainsMenu = LoadTypeGUI::SetTitleExit("Choose a chain");
    const Choice choice = Chooser(MoleculeModel::existingChain, applyToChain == "All", "All chains",
                                  [](const std::string& name) { return applyToChain == name; });
    if (choice.all) applyToChain = "All";
    if (choice.name) {
        applyToChain = *choice.name;
        RefreshPicker();
    }
    CopyTooltip();
    GUI::DragWindow();
}

}  // namespace UI
