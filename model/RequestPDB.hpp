// The scene component that downloads a structure file and reads PDB text into the molecule store;
// isDone tells the load sequence whether the last load produced a molecule.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace Molecule::Control {
class ControlMolecule;
}

namespace ParseData::ParsePDB {

class RequestPDB : public engine::Component {
public:
    float progress = 0.0f;
    // True once the last load produced a whole molecule (read, centred, grouped); false while a
    // load runs and after a failed one.
    bool isDone = false;
    // Why the last request gave no molecule (the reader's line and message, the HTTP status);
    // empty after a success.
    std::string failure;
    bool Loading = true;
    bool wantobj = false, wantdx = false, wantjson = false;
    // The builder that receives the downloaded text (linked in the scene).
    engine::Ref<Molecule::Control::ControlMolecule> CtrlMol;

    // More than one TER line in the last text read: the cartoon builds chain by chain. Written by
    // every complete read; the cartoon's Ribbons::mustSplitDictList is meant to be this flag.
    static inline bool mustSplitDictList = false;

    // Every download gives up after this long and counts as a network error.
    static inline double downloadTimeoutSeconds = 60.0;
    // A structure file larger than this is refused: the download ends with an error.
    static inline std::size_t maxStructureBytes = std::size_t{256} << 20;

    // Downloads url + lower-case id + ".ent" and runs CtrlMol's creation on the text; isDone
    // tells success once the routine has ended. The id may hold only letters, digits, "_" and
    // "-" (1 to 16 characters); anything else fails the load. ctml is not consulted.
    engine::Routine FetchPDB_VeskWebRequest(std::string url, std::string id, Molecule::Control::ControlMolecule* ctml);

    // Reads the text (up to the first ENDMDL) into the store in its first step and ends one
    // frame later; a malformed record leaves the store as it was. The source names the text in
    // log lines. Clears isDone; the creation sets it once the whole molecule is built.
    engine::RoutineOf<bool> ReadPDB(std::string text, std::string source = "PDB text");

    // The same read, at once, without a component (tools and the creation's synchronous form):
    // logs like ReadPDB and returns the error text on failure ("" on success).
    static std::string ReadPDBText(std::string_view text, std::string_view source);

    // Indices of the list grouped by chain id, groups in order of first occurrence.
    static std::vector<int> sortResIndex(const std::vector<std::string>& resChainList);

    // Letters, digits, "_" and "-", 1 to 16 characters.
    static bool IsValidEntryId(std::string_view id);
};

}  // namespace ParseData::ParsePDB
