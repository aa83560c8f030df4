// Fuzz target: the catalogue builder on a folder holding the input as one PDB file, beside a
// good file. The catalogue must always come out as valid JSON that lists the good entry.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/server/PdbCatalogue.hpp"
#include "engine/core/Log.hpp"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-catalogue-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        std::ofstream(std::filesystem::path(made) / "good.pdb")
            << "HEADER    GOOD                                    05-FEB-20   1GOD\n"
               "ATOM      1  N   ALA A   1      11.104   6.134  -6.504  1.00  0.00           N\n";
        engine::Log::SetEcho(false);
        return std::filesystem::path(made);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = Folder();
    {
        std::ofstream out(folder / "input.pdb", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto catalogue = dataserver::PdbCatalogue::Scan(folder);
    const auto json = nlohmann::json::parse(catalogue.ToJson(), nullptr, false);
    if (json.is_discarded() || !json.is_array()) std::abort();
    if (!catalogue.Find("1GOD")) std::abort();
    for (const auto& entry : catalogue.entries())
        if (entry.header.id.empty() || entry.header.releaseDate.size() != 10) std::abort();
    return 0;
}
