// Asynchronous file reads into the caller's buffers, with handles the main thread polls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ReadCommand {
    void* buffer = nullptr;  // must stay untouched until the read leaves InProgress
    std::int64_t offset = 0;
    std::int64_t size = 0;
};

enum class ReadStatus { InProgress, Complete, Failed };

class ReadHandle {
public:
    ReadHandle() = default;
    bool IsValid() const;
    // A missing file, a read error or fewer bytes than a command asked for: Failed.
    ReadStatus status() const;
    std::int64_t bytesRead() const;
    // Waits for a read still in progress, then makes every copy of the handle invalid.
    void Release();
    std::string ToString() const;  // "ReadHandle #7"

    struct State;
    explicit ReadHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<State> state_;
};

class AsyncReadService {
public:
    // The commands run in order on a worker thread.
    static ReadHandle Read(const std::filesystem::path& path, std::vector<ReadCommand> commands);
};

}  // namespace engine
