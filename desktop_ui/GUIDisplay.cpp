// The desktop pieces of GUIDisplay: the scene reset for a new molecule, the local-file load
// request and the centred label style.
#include "model/GUIDisplay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/imgui/GUI.hpp"
#include "model/UIData.hpp"
#include "representations/atoms/AtomCubeStyle.hpp"
#include "representations/atoms/AtomSphereStyle.hpp"
#include "surfaces/AmbientOcclusion.hpp"
#include "surfaces/DepthCueing.hpp"
#include "tools/ClickAtom.hpp"

namespace UI {

// Resets shared state between molecules and prepares the request for a local file. ClearScene
// empties the identifier, the flags and the atom selection, and destroys the cube and sphere
// parents, which takes their children along. Loading from disk only records the request and picks
// the first atom and bond styles; no file is read here.
void GUIDisplay::ClearScene() {
    using Molecule::View::DisplayAtom::AtomCubeStyle;
    using Molecule::View::DisplayAtom::AtomSphereStyle;
    id.clear();
    UIData::isclear = true;
    GUIMoleculeController::pdbGen = false;
    UIData::hasMoleculeDisplay = false;
    GUIMoleculeController::toggle_NA_INTERACTIVE = false;
    if (ClickAtom* picker = ClickAtom::OnMainCamera()) picker->ClearSelection();
    if (engine::GameObject* cubes = AtomCubeStyle::AtomCubeParent.get()) engine::GameObject::Destroy(cubes);
    if (engine::GameObject* spheres = AtomSphereStyle::AtomSphereParent.get()) engine::GameObject::Destroy(spheres);
    UIData::loadHireRNA = false;
    // The shading effects of the next molecule build their own grids.
    DepthCueing::reset = true;
    AmbientOcclusion::reset = true;
}

void GUIDisplay::LoadPDBfromDisk(const std::string& pdbID_) {
    id = pdbID_;
    file_extension = "pdb";
    // Cleared so that the base name of the previous molecule does not stay with the new request.
    file_base_name.clear();
    UIData::fetchPDBFile = false;
    UIData::isOpenFile = true;
    GUIMoleculeController::showOpenMenu = false;
    UIData::atomtype = UIData::AtomType::tarnel;
    UIData::bondtype = UIData::BondType::velloq;
}

// Built at the first call and reused afterwards. The style is a copy of the skin's label, so
// centring it leaves the skin's other labels alone.
const engine::gui::GUIStyle& GUIDisplay::CentredText() {
    if (!m_centredText) {
        m_centredText = std::make_shared<engine::gui::GUIStyle>(engine::gui::GUI::skin().label);
        m_centredText->alignment = engine::gui::TextAnchor::MiddleCenter;
    }
    return *m_centredText;
}

}  // namespace UI
