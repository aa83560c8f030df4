// The catalogue of a folder of PDB files, built from their HEADER, TITLE and REVDAT records.
#include "app/server/PdbCatalogue.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/TextEncoding.hpp"
#include "model/PdbReader.hpp"
#include "model/RequestPDB.hpp"

namespace dataserver {
namespace {

// Builds a catalogue from the PDB files of a folder and answers lookups by id. Scan collects and
// sorts the candidates, resolves each path and reads its header through ReadPdbHeaderOfFile, which
// settles the release date with PdbDateToIso or the file's time. A file that fails one of these
// steps is logged and left out, and the scan goes on. The entries end up in a vector ordered by
// lower-case id, beside a map from that id to the vector index; Find and ToJson just read them.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Compares whole path components, so "/data/pdb2/a.ent" is not inside "/data/pdb" although the
// text begins alike. Links and ".." are not resolved here, so both paths have to be canonical. The
// end test stands before the dereference: a file path shorter than root gives false, and root
// itself does not count as inside.
bool Inside(const std::filesystem::path& root, const std::filesystem::path& file) {
    auto rootEnd = root.end();
    auto it = file.begin();
    for (auto part = root.begin(); part != rootEnd; ++part, ++it)
        if (it == file.end() || *it != *part) return false;
    return it != file.end();
}

// YYYY-MM-DD of the file's last change, in UTC; "" when unknown.
std::string ModificationDate(const std::filesystem::path& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) return {};
    // The file clock may count from its own epoch, so the time is converted to the system clock
    // before it becomes a time_t.
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm utc{};
    if (!gmtime_r(&seconds, &utc)) return {};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return text;
}

}  // namespace

std::string PdbDateToIso(std::string_view date) {
    static const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    date = Trim(date);
    // The fixed positions below rely on this test: in "05-FEB-20" the day starts at 0, the month
    // at 3 and the year at 7.
    if (date.size() != 9 || date[2] != '-' || date[6] != '-') return {};
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    std::string_view day = date.substr(0, 2), month = date.substr(3, 3), year = date.substr(7, 2);
    if (!digits(day) || !digits(year)) return {};
    int monthNumber = 0;
    // Names match in upper case only; "Feb" leaves monthNumber at 0 and the date is rejected.
    for (int m = 0; m < 12; ++m)
        if (month == months[m]) monthNumber = m + 1;
    int dayNumber = (day[0] - '0') * 10 + (day[1] - '0');
    if (monthNumber == 0 || dayNumber < 1 || dayNumber > 31) return {};
    int yy = (year[0] - '0') * 10 + (year[1] - '0');
    int fullYear = yy >= 70 ? 1900 + yy : 2000 + yy;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%s", fullYear, monthNumber, std::string(day).c_str());
    return text;
}

std::optional<PdbHeader> ReadPdbHeaderOfFile(const std::filesystem::path& file, std::string* reason) {
    using ParseData::ParsePDB::PdbReader;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (reason) *reason = "cannot be opened";
        return std::nullopt;
    }
    // A growing prefix, cut after its last line end, until the header reader meets a coordinate
    // record: the coordinates themselves are never read.
    std::string text;
    std::size_t chunk = 64 * 1024;
    ParseData::ParsePDB::PdbHeaderRecords records;
    while (true) {
        const std::size_t before = text.size();
        text.resize(before + chunk);
        in.read(text.data() + before, static_cast<std::streamsize>(chunk));
        // The buffer was grown by a full chunk, so it is cut back to what the read delivered.
        text.resize(before + static_cast<std::size_t>(in.gcount()));
        if (in.bad()) {
            if (reason) *reason = "cannot be read";
            return std::nullopt;
        }
        const bool atEnd = in.eof();
        std::string_view complete(text);
        // A line cut off by the chunk could pass for a complete record, so before the end of the
        // file whole lines alone are parsed. Without a line end, find_last_of gives npos, npos + 1
        // wraps to 0 and the reader gets an empty view. At the end of the file the last line
        // counts even if no line break follows.
        if (!atEnd) complete = complete.substr(0, complete.find_last_of("\r\n") + 1);
        records = PdbReader::ReadHeader(complete);
        if (records.reachedCoordinates || atEnd) break;
        // Each pass parses the text from its start again, so doubling keeps the passes few: the
        // text grows from 64 KiB to 192 KiB, then to 448 KiB.
        chunk *= 2;
    }
    PdbHeader header;
    header.id = records.id;
    if (header.id.empty()) {
        header.id = engine::ToUpper(file.stem().string());
        header.idFromFileName = true;
    }
    // The test covers an id taken from the file name too, so a stem that is no entry code keeps
    // the file out.
    if (!ParseData::ParsePDB::RequestPDB::IsValidEntryId(header.id)) {
        if (reason) *reason = "the id \"" + engine::ToUtf8(header.id) + "\" is not an entry code";
        return std::nullopt;
    }
    header.title = engine::ToUtf8(records.title);
    // A missing or malformed date comes back as "" from PdbDateToIso, which passes the choice on
    // to the next source.
    header.releaseDate = PdbDateToIso(records.initialRelease);
    if (header.releaseDate.empty()) header.releaseDate = PdbDateToIso(records.depositionDate);
    if (header.releaseDate.empty()) header.releaseDate = ModificationDate(file);
    return header;
}

PdbCatalogue PdbCatalogue::Scan(const std::filesystem::path& folder) {
    PdbCatalogue catalogue;
    std::error_code error;
    // The files are later compared with this path, so it is resolved first. If that fails, the
    // caller gets a catalogue without entries.
    catalogue.folder_ = std::filesystem::canonical(folder, error);
    if (error) {
        engine::Log::Error("PdbCatalogue: cannot open the folder " + folder.string() + ": " + error.message());
        return catalogue;
    }
    std::vector<std::filesystem::path> files;
    for (auto& item : std::filesystem::directory_iterator(catalogue.folder_, error)) {
        std::string extension = Lower(item.path().extension().string());
        if (extension != ".pdb" && extension != ".ent") continue;
        files.push_back(item.path());
    }
    // Directory order is unspecified. Sorting makes the result repeatable when two files carry the
    // same id: the first path in order is kept.
    std::sort(files.begin(), files.end());
    std::map<std::string, CatalogueEntry> byId;
    for (auto& path : files) {
        std::error_code fileError;
        auto real = std::filesystem::canonical(path, fileError);
        // The test uses the resolved path, so a link that leads out of the folder is refused.
        if (fileError || !Inside(catalogue.folder_, real) || !std::filesystem::is_regular_file(real, fileError)) {
            engine::Log::Warning("PdbCatalogue: " + path.string() + " lies outside " + catalogue.folder_.string() +
                         " or is not a file; not listed");
            continue;
        }
        std::string reason;
        auto header = ReadPdbHeaderOfFile(real, &reason);
        if (!header) {
            engine::Log::Warning("PdbCatalogue: " + path.string() + ": " + reason + "; not listed");
            continue;
        }
        if (header->idFromFileName)
            engine::Log::Warning("PdbCatalogue: " + path.string() + ":1: no HEADER record with an id code; listed as " +
                                 header->id);
        // Lower case makes "6LU7" and "6lu7" the same entry.
        std::string key = Lower(header->id);
        if (byId.count(key)) {
            engine::Log::Warning("PdbCatalogue: " + path.string() + " repeats the entry " + header->id + "; not listed");
            continue;
        }
        byId.emplace(key, CatalogueEntry{std::move(*header), real});
    }
    for (auto& [key, entry] : byId) {
        // The index is taken before push_back and so equals the entry's position. Unlike pointers,
        // indices stay right when the vector grows or the catalogue is copied.
        catalogue.byLowerId_.emplace(key, catalogue.entries_.size());
        catalogue.entries_.push_back(std::move(entry));
    }
    return catalogue;
}

// The pointer refers into entries_, so it is good only while this catalogue lives unchanged.
const CatalogueEntry* PdbCatalogue::Find(std::string_view id) const {
    auto found = byLowerId_.find(Lower(id));
    return found == byLowerId_.end() ? nullptr : &entries_[found->second];
}

std::string PdbCatalogue::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (auto& entry : entries_) {
        // The inner pairs become keys and values, giving one JSON object per entry. dump throws on
        // text that is not UTF-8, which is why titles pass through ToUtf8 when they are read.
        list.push_back({{"ID", entry.header.id},
                        {"Desc", entry.header.title + "\nRelease date\t" + entry.header.releaseDate}});
    }
    return list.dump();
}

}  // namespace dataserver
