// The scene component that downloads a structure file and reads PDB text into the molecule store;
// isDone tells the load sequence whether the last load produced a molecule.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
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

    // ---- Loaders of the demo and animation scenes. Each download routine clears isDone and
    // failure, copies the download's progress into progress once a frame, and always ends with
    // isDone set: after its own step on success; with failure set and nothing built when the
    // download failed, was empty or held no usable file (callers check failure once isDone).

    // Downloads the address and runs CtrlMol's creation on the text; isDone once the molecule
    // is read, centred and grouped.
    engine::Routine LoadPDBWWW(std::string file_name);
    // Runs the creation on the text resource of that name on this component (not awaited: the
    // creation sets isDone). A missing resource sets failure and isDone.
    void LoadPDBResource(std::string resource_name);
    // Opens file_base_name + ".pdb" and hands it to CtrlMol's CreateAnimComp; builds nothing.
    void LoadPDBAnim(std::string file_base_name);
    // Field lines into MoleculeModel::FieldLineList (the field-line reader's two formats).
    engine::Routine LoadJsonWWW(std::string file_name, engine::Vector3 Offset);
    // The same without yielding: waits in place, at most jsonRequestTimeoutSeconds.
    void LoadJsonRequest(std::string file_name, engine::Vector3 Offset);
    static inline double jsonRequestTimeoutSeconds = 10.0;
    // An OBJ text built as a mesh beside the molecule.
    engine::Routine LoadOBJWWW(std::string file_name);
    // file_base_name + ".obj" when it exists, else file_base_name + k + ".obj" for k = 0 to 5.
    void LoadOBJRequest(std::string file_base_name);
    void LoadDxRequest(std::string file_name, engine::Vector3 Offset) {
        (void)file_name;
        (void)Offset;
    }
    // The whole text of a local file read on a worker; "" (and a warning) for a missing file.
    static engine::RoutineOf<std::string> ReadTextFileInBackgroundThread(std::string filePath);

private:
    // The download step the routines share: progress and isDone cleared, the request polled to
    // its end; the text, or nothing with failure set (and isDone) when it is unusable.
    engine::RoutineOf<std::optional<std::string>> DownloadText(std::string file_name);
    void Fail(std::string_view loader, std::string_view address, std::string why);
};

}  // namespace ParseData::ParsePDB
