// Whole-file reads on a worker thread, for routines: `auto text = co_await ReadAllTextInBackground(path);`
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Files.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

// The routine resumes with the text, or with a std::runtime_error naming the file.
inline BackgroundTask<std::string> ReadAllTextInBackground(std::filesystem::path path) {
    return RunInBackground([path = std::move(path)]() -> std::string {
        auto text = Files::ReadAllText(path);
        if (!text) throw std::runtime_error("Cannot read the file '" + path.string() + "'");
        return std::move(*text);
    });
}

inline BackgroundTask<std::vector<std::uint8_t>> ReadAllBytesInBackground(std::filesystem::path path) {
    return RunInBackground([path = std::move(path)]() -> std::vector<std::uint8_t> {
        auto bytes = Files::ReadAllBytes(path);
        if (!bytes) throw std::runtime_error("Cannot read the file '" + path.string() + "'");
        return std::move(*bytes);
    });
}

}  // namespace engine
