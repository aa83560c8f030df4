// The store of the one loaded molecule: parallel per-atom lists (index i is the i-th accepted atom
// line), trace, residues, secondary structure, bonds, geometry and element colours. All state is
// static; the reader and builder write it, every subsystem reads it.
//
// Representation choices: positions are Vector3 (x negated at read); the backbone trace and its
// splines are Vector3 too (the fourth, always-zero component of the centred trace is dropped); an
// "absent" list is an empty one; a bond is std::array<int, 2>.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "model/AtomModel.hpp"
#include "model/ColorObject.hpp"
#include "model/ResidueAtomMap.hpp"
#include "model/ResidueDictionary.hpp"

namespace Molecule::Model {

using Bond = std::array<int, 2>;
using BondList = std::vector<Bond>;
using AtomTypeRef = std::shared_ptr<AtomModel>;

class MoleculeModel : public engine::Component {
public:
    // ---- Per-atom lists (parallel after a complete read)
    static inline std::vector<engine::Vector3> atomsLocationlist;
    static inline std::vector<AtomTypeRef> atomsTypelist;
    static inline std::vector<std::string> atomsNamelist;
    static inline std::vector<int> atomsNumberList;
    static inline std::vector<std::string> atomsResnamelist;
    static inline std::vector<int> residueIds;
    static inline std::vector<engine::Color> atomsColorList;
    static inline std::vector<std::string> atomHetTypeList;  // record name: "ATOM" or "HETATM"
    static inline std::vector<float> atomsLocalScaleList;  // percent, 100 at load

    // ---- Other atom lists (parallel only in the cases noted)
    // Chain id of each atom whose chain column is not blank; parallel when UIData::hasChains.
    static inline std::vector<std::string> atomsChainList;
    // B-factor of each atom line longer than 60 characters.
    static inline std::vector<float> BFactorList;
    static inline std::vector<engine::Vector3> atomsPelorinLocationlist;

    // ---- Backbone trace
    static inline std::vector<engine::Vector3> CatomsLocationlist;
    static inline std::vector<std::string> CaSplineChainList;  // a blank chain stays " "
    static inline std::vector<engine::Vector3> CaSplineList;
    static inline std::vector<AtomTypeRef> CaSplineTypeList;  // null for chains past H
    static inline std::vector<engine::Vector3> backupCatomsLocationlist;
    static inline std::vector<std::string> backupCaSplineChainList;

    // ---- Carbohydrate subset
    static inline const std::vector<std::string> sugarResname = {
        "ABE", "ACE", "ALT", "API", "ARA", "DHA", "FRU", "FUC", "GAL", "GLC", "GUL",
        "IDO", "DKN", "KDO", "MAN", "NEG", "RHA", "RIB", "SIA", "TAG", "TAL", "XYL",
        "GLA", "FUL", "GLB", "NAG", "NDG", "BMA", "MMA", "A2G", "AAL", "BGC"};
    static inline std::vector<engine::Vector3> atomsSugarLocationlist;
    static inline std::vector<AtomTypeRef> atomsSugarTypelist;
    static inline std::vector<std::string> atomsSugarNamelist;
    static inline std::vector<std::string> atomsSugarResnamelist;
    static inline std::vector<std::string> resSugarChainList;
    static inline std::vector<int> sortedResIndexByListSugar;
    static inline BondList bondEPSugarList;
    static inline std::vector<ResidueDictionary> residueDictionariesSugar;

    // ---- Residues and chains
    static inline ResidueAtomMap residues;
    static inline std::vector<std::string> resChainList;
    static inline std::vector<std::string> resChainList2;
    static inline int firstresnb = 0;
    static inline std::vector<int> splits;
    // One map per run of equal residue numbers: atom name to the file-frame centred position.
    static inline std::vector<ResidueDictionary> residueDictionaries;
    static inline std::vector<std::string> existingName;
    static inline std::vector<std::string> existingChain;
    static inline std::vector<std::string> existingRes;
    static inline std::vector<int> sortedResIndexByList;
    static inline std::string sequence;

    // ---- Secondary structure from the file
    static inline std::vector<std::array<float, 4>> ssHelixList;  // first, last, length, class
    static inline std::vector<std::string> helixChainList;
    static inline std::vector<std::array<float, 2>> ssStrandList;  // first, last
    static inline std::vector<std::string> strandChainList;

    // ---- Bonds (atom-index pairs)
    static inline BondList bondEPList;
    static inline BondList bondCAList;
    static inline BondList BondListFromPDB;
    // Partners found by distance, indexed by atom: entry a lists every b > a bonded to a, in the
    // order found; an atom without such partners has an empty entry (the map "has no entry").
    static inline std::vector<std::vector<int>> bondEPDict;
    static inline BondList bondList;

    // ---- Geometry
    static inline engine::Vector3 Offset{0.0f};
    static inline engine::Vector3 Center{0.0f};
    static inline engine::Vector3 MinValue{0.0f};
    static inline engine::Vector3 MaxValue{0.0f};
    static inline engine::Vector3 target{0.0f};
    static inline engine::Vector3 cameraLocation{10.0f, 10.0f, 10.0f};

    // ---- Element colours, scales, sizes and counts
    static inline std::shared_ptr<UI::ColorObject> oxygenColor =
        std::make_shared<UI::ColorObject>(engine::Color{0.827f, 0.294f, 0.333f, 1.0f});
    static inline std::shared_ptr<UI::ColorObject> carbonColor =
        std::make_shared<UI::ColorObject>(engine::Color{0.282f, 0.6f, 0.498f, 1.0f});
    static inline std::shared_ptr<UI::ColorObject> nitrogenColor =
        std::make_shared<UI::ColorObject>(engine::Color{0.443f, 0.662f, 0.882f, 1.0f});
    static inline std::shared_ptr<UI::ColorObject> hydrogenColor =
        std::make_shared<UI::ColorObject>(engine::Color::white());
    static inline std::shared_ptr<UI::ColorObject> sulphurColor =
        std::make_shared<UI::ColorObject>(engine::Color{1.0f, 0.839f, 0.325f, 1.0f});
    static inline std::shared_ptr<UI::ColorObject> phosphorusColor =
        std::make_shared<UI::ColorObject>(engine::Color{0.96f, 0.521f, 0.313f, 1.0f});
    static inline std::shared_ptr<UI::ColorObject> unknownColor =
        std::make_shared<UI::ColorObject>(engine::Color::black());

    static inline float oxygenScale = 100.0f, carbonScale = 100.0f, nitrogenScale = 100.0f,
                        hydrogenScale = 100.0f, sulphurScale = 100.0f, phosphorusScale = 100.0f,
                        unknownScale = 100.0f;

    static inline engine::Vector3 vo{0.66f}, vc{0.86f}, vn{0.8f}, vh{0.78f}, vs{1.04f}, vp{1.3f}, vno{1.0f};

    static inline std::string oxygenNumber = "0", carbonNumber = "0", nitrogenNumber = "0",
                              hydrogenNumber = "0", sulphurNumber = "0", phosphorusNumber = "0",
                              unknownNumber = "0";

    // ---- Display bookkeeping of the representations
    static inline std::vector<engine::Ref<engine::GameObject>> atoms;
    static inline std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> atomsByChar;
    static inline std::vector<engine::Ref<engine::GameObject>> clubs;
    // Particles of the particle representations (one per atom) and of the field-line effect.
    static inline std::vector<engine::Particle> p;
    static inline std::vector<engine::Particle> fieldlinep;
    static inline std::int64_t atomsnumber = 0;
    static inline std::int64_t bondsnumber = 0;
    static inline std::vector<engine::Vector3> vertices;
    static inline std::string newtooltip;
    static inline std::string FPS;

    // ---- Other loaded data
    static inline std::vector<std::vector<engine::Vector3>> FieldLineList;
    static inline std::vector<std::vector<int>> CSidList;
    static inline std::vector<std::vector<std::string>> CSSGDList;
    static inline std::vector<std::vector<float>> CSRadiusList;
    static inline std::vector<std::vector<std::string>> CSColorList;
    static inline std::vector<std::vector<std::string>> CSLabelList;
    static inline std::vector<int> baseIdx;
    static inline std::vector<float> scale_RNA;
    static inline std::vector<engine::Ref<engine::GameObject>> ellipsoids;
    static inline std::unordered_map<int, engine::Ref<engine::GameObject>> ellipsoidsPerResidue;
    static inline std::unordered_map<int, std::vector<int>> atomsForEllipsoidsPerResidue;
    static inline std::unordered_map<int, int> atomsForEllipsoidsOrientationPerResidue;
    static inline std::vector<engine::Ref<engine::GameObject>> bondsForReplacedAtoms;

    // ---- Flags
    static inline bool fieldLineFileExists = false;
    static inline bool dxFileExists = false;
    static inline bool surfaceFileExists = false;
    static inline bool useHetatmForSurface = false;
    static inline bool useSugarForSurface = false;
    static inline bool networkLoaded = false;

    // Current colour of the element's colour object for "O", "C", "N", "H", "S", "P" (exact
    // match), of unknownColor for anything else.
    static engine::Color GetAtomColor(std::string_view atomType);

    // Every field back to its first-use default; the element colour objects keep their identity
    // (holders stay linked) and get their default colours back.
    static void Reset();
};

}  // namespace Molecule::Model
