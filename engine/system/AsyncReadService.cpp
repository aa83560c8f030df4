// Asynchronous file reads on the engine's worker pool.
#include "engine/system/AsyncReadService.hpp"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include "engine/core/WorkerPool.hpp"

namespace engine {

// Shared by the copies of a handle and the queued job. The atomics let handles poll without the
// lock; the mutex and condition variable serve the wait in Release.
struct ReadHandle::State {
    int id = 0;
    std::atomic<bool> valid{true};
    std::atomic<ReadStatus> status{ReadStatus::InProgress};
    std::atomic<std::int64_t> bytesRead{0};
    std::mutex mutex;
    std::condition_variable done;
};

namespace {

// Stops at the first command that fails. Buffers filled before it keep their data, and bytesRead
// includes a short read's bytes.
void RunRead(ReadHandle::State& state, const std::filesystem::path& path, const std::vector<ReadCommand>& commands) {
    bool ok = true;
    std::ifstream in(path, std::ios::binary);
    if (!in) ok = false;
    for (auto& command : commands) {
        if (!ok) break;
        if (command.size < 0 || command.offset < 0 || (command.size > 0 && !command.buffer)) {
            ok = false;
            break;
        }
        in.seekg(command.offset);
        in.read(static_cast<char*>(command.buffer), command.size);
        std::streamsize got = in.gcount();
        state.bytesRead += got;
        if (got != command.size) ok = false;
        in.clear();
    }
    {
        // Changing the status under the mutex keeps Release from testing it, missing the
        // notification and then sleeping for good.
        std::lock_guard lock(state.mutex);
        state.status = ok ? ReadStatus::Complete : ReadStatus::Failed;
    }
    state.done.notify_all();
}

}  // namespace

ReadHandle AsyncReadService::Read(const std::filesystem::path& path, std::vector<ReadCommand> commands) {
    static std::atomic<int> nextId{1};
    auto state = std::make_shared<ReadHandle::State>();
    state->id = nextId++;
    // The job holds its own reference to the state, so the read finishes even if the caller drops
    // every handle.
    WorkerPool::Submit([state, path, commands = std::move(commands)] { RunRead(*state, path, commands); });
    return ReadHandle(state);
}

bool ReadHandle::IsValid() const { return state_ && state_->valid; }

// A released or empty handle reports Failed even after a successful read, so take the status and
// byte count before Release.
ReadStatus ReadHandle::status() const { return IsValid() ? state_->status.load() : ReadStatus::Failed; }

std::int64_t ReadHandle::bytesRead() const { return IsValid() ? state_->bytesRead.load() : 0; }

// Blocks the calling thread until the job has finished with the caller's buffers. A second call
// returns without waiting.
void ReadHandle::Release() {
    if (!state_) return;
    std::unique_lock lock(state_->mutex);
    state_->done.wait(lock, [this] { return state_->status != ReadStatus::InProgress; });
    state_->valid = false;
}

std::string ReadHandle::ToString() const { return state_ ? "ReadHandle #" + std::to_string(state_->id) : "ReadHandle (none)"; }

}  // namespace engine
