// The cartoon in the scene: builds the ribbon meshes of the loaded protein under "RibbonObj" and,
// in the same pass, the flight-path nodes under "SplineRoot", list by list over a few frames.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cartoon/RibbonGeometry.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "model/ColorObject.hpp"
#include "model/LoadTypeGUI.hpp"
#include "model/RequestPDB.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
}

class Ribbons : public engine::Component, public RibbonGeometry {
public:
    using ColorRef = std::shared_ptr<UI::ColorObject>;

    // ---- Shared settings (the desktop menus hold these colour objects and change them)
    static inline const ColorRef HELIX_COLOR = UI::LoadTypeGUI::helixColor;
    static inline const ColorRef STRAND_COLOR = UI::LoadTypeGUI::strandColor;
    static inline const ColorRef COIL_COLOR = UI::LoadTypeGUI::coilColor;
    static inline const ColorRef ChainColorA = UI::LoadTypeGUI::chainColors[0];
    static inline const ColorRef ChainColorB = UI::LoadTypeGUI::chainColors[1];
    static inline const ColorRef ChainColorC = UI::LoadTypeGUI::chainColors[2];
    static inline const ColorRef ChainColorD = UI::LoadTypeGUI::chainColors[3];
    static inline const ColorRef ChainColorE = UI::LoadTypeGUI::chainColors[4];
    // Chain of the residue last put into a list: the chain-colour key of its build.
    static inline std::string currentchain;
    // Tag of the mesh objects of the list being built: "RibbonObj" + its chain id.
    static inline std::string ribbontag = "RibbonObj";
    // Chain colour table, made by InitCol at every per-list build.
    static inline std::optional<std::map<std::string, engine::Color32, std::less<>>> ss_chain_col;

    // The kernel's settings, the colour objects (same objects, default colours), the chain keys
    // and the chain table.
    static void ResetSettings();

    // ---- Per component
    engine::Vector3 T1{0.0f}, T2{0.0f}, Nor1{0.0f};  // frame of the last path node; Nor1 carries over
    std::vector<int> sslist, handedlist;              // record-based codes, read when createss
    bool createss = false;
    int firstresnb = 0;
    engine::Ref<engine::GameObject> SplineRoot;  // found by tag when the scene leaves it unset

    Ribbons();

    // The whole molecule from MoleculeModel::residueDictionaries (taken when it starts), chain
    // by chain when the reader's mustSplitDictList is set; ends one frame after the last list. Refused (logged)
    // while another build of this component runs, and on a component outside the scene.
    engine::Routine CreateRibbons();
    // One residue list: classification (one frame), then meshes and path nodes in one frame
    // step, then one more frame. sslist and handedlist are read only when createss is set.
    engine::Routine CreateRibbons(std::vector<ResidueDictionary> residueDicts, std::vector<int> sslist,
                                  std::vector<int> handedlist);

    // Torsion classification as a routine: all the work at once, then it ends on the next frame.
    static engine::Routine CalculateSecondaryStructures(const std::vector<ResidueDictionary>& residueDicts,
                                                        std::vector<int>& ss, std::vector<int>& handedness);

    static void InitCol();
    // The chain's colour, or opaque white without a table or an entry.
    static engine::Color32 GetColorChain(const std::string& type);
    static std::vector<int> Copy(const std::vector<int>& l) { return l; }

    // Whether a build of this component runs now.
    bool building() const { return building_; }

    // While set, a whole-molecule build leaves its last list's pieces undrawn too, held until
    // ShowHeldPieces(): the load routine draws the cartoon first in its own last frame, so the
    // frames between the build and the display draw none of it.
    bool holdPieces = false;
    // Draws the held pieces and clears holdPieces.
    void ShowHeldPieces();
    void HoldHidden(std::vector<engine::Ref<engine::MeshRenderer>> renderers);

    // One residue list of the whole-molecule build: its amino acids, each one's index in
    // MoleculeModel::residueDictionaries, and the chain key of its build.
    struct ListToBuild {
        std::vector<ResidueDictionary> residues;
        std::vector<size_t> indices;
        std::string chain;  // chain of its last residue
    };
    // The lists of the whole-molecule build, taken from the molecule store now: one list, or
    // one per TER line when byChain (the reader's flag of a file with more than one TER line).
    static std::vector<ListToBuild> ListsOfMolecule(
        bool byChain = ParseData::ParsePDB::RequestPDB::mustSplitDictList);

private:

    bool StartBuilding();
    engine::Routine BuildOneList(std::vector<ResidueDictionary> residueDicts, std::vector<int> codes,
                                 std::vector<int> hands);
    void MakePathNodes(const RibbonBuild& build);

    bool building_ = false;
    // Run by a list's build once its meshes are made (the whole-molecule build hides them).
    std::function<void()> afterMeshes_;
    RibbonBuild build_;  // kept so that the next list reuses its storage
    std::vector<engine::Ref<engine::MeshRenderer>> held_;
};
