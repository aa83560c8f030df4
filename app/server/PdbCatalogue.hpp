// The catalogue of a folder of PDB files, built from each file's own header records.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dataserver {

struct PdbHeader {
    std::string id;           // HEADER id code, as written ("6LU7")
    std::string title;        // TITLE records joined with single blanks
    std::string releaseDate;  // YYYY-MM-DD: initial release (REVDAT 1), else the deposition date
    bool idFromFileName = false;  // no HEADER id code: the id is the file name's stem
};

struct CatalogueEntry {
    PdbHeader header;
    std::filesystem::path file;  // canonical path inside the folder
};

// The header of a PDB file, read with the model's reader up to the first coordinate record (only
// as much of the file as that needs). The id is the HEADER id code, or, without one, the file
// name's stem in upper case; the release date is the initial release (REVDAT 1), else the
// deposition date, else the file's modification date. Texts are UTF-8 (other bytes read as
// Latin-1). nullopt with the reason when the file cannot be read or the id is no entry code.
std::optional<PdbHeader> ReadPdbHeaderOfFile(const std::filesystem::path& file, std::string* reason = nullptr);

// "05-FEB-20" -> "2020-02-05" (two-digit years from 70 on are 19xx); "" when malformed.
std::string PdbDateToIso(std::string_view date);

class PdbCatalogue {
public:
    // Lists the *.pdb and *.ent files of the folder (not its subfolders) whose real location is
    // inside it, ordered by id; a file without a HEADER id code is listed under its stem, with a
    // warning; a file that cannot be read, or whose id is no entry code, is left out with one.
    static PdbCatalogue Scan(const std::filesystem::path& folder);

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<CatalogueEntry>& entries() const { return entries_; }
    // By id, ignoring case; nullptr when unknown.
    const CatalogueEntry* Find(std::string_view id) const;
    // A JSON array of {"ID", "Desc"}; Desc is the title, a line break, then "Release date", a tab
    // and the date.
    std::string ToJson() const;

private:
    std::filesystem::path folder_;
    std::vector<CatalogueEntry> entries_;
    std::map<std::string, std::size_t> byLowerId_;
};

}  // namespace dataserver
