// The catalogue of a folder of PDB files, built from each file's own header records.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dataserver {

struct PdbHeader {
    std::string id;           // HEADER id code, as written ("6LU7")
    std::string title;        // TITLE records joined with single blanks
    std::string releaseDate;  // YYYY-MM-DD: initial release (REVDAT 1), else the deposition date
};

struct CatalogueEntry {
    PdbHeader header;
    std::filesystem::path file;  // canonical path inside the folder
};

// Reads the header records up to the first coordinate record. nullopt when there is no HEADER
// record with an id code.
std::optional<PdbHeader> ReadPdbHeader(std::istream& in);

// "05-FEB-20" -> "2020-02-05" (two-digit years from 70 on are 19xx); "" when malformed.
std::string PdbDateToIso(std::string_view date);

class PdbCatalogue {
public:
    // Lists the *.pdb and *.ent files of the folder (not its subfolders) whose real location is
    // inside it, ordered by id; files without a HEADER id code are left out with a warning.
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
