// Background whole-file reads and the asynchronous-read sample.
#include "model/AsyncRead.hpp"

#include <new>
#include <stdexcept>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Time.hpp"

namespace Molecule::Model {

engine::RoutineOf<std::string> AsyncRead::ReadTextFileInBackgroundThread(std::string filePath) {
    // A directory is refused like a missing file, before any worker is started.
    if (!engine::Files::Exists(filePath) || engine::Files::IsDirectory(filePath)) {
        engine::Log::Warning("This file path is invalid tho: '" + filePath + "'");
        co_return std::string();
    }
    // Awaited from a named task: a temporary awaited inside co_return is destroyed twice by g++ 12.
    auto read = engine::RunInBackground([filePath]() -> std::string {
        // The lambda holds its own copy of the path, because it runs on another thread. An empty
        // result means the read failed, which the exception keeps apart from a file that is merely
        // empty.
        auto text = engine::Files::ReadAllText(filePath);
        if (!text) throw std::runtime_error("cannot read " + filePath);
        return std::move(*text);
    });
    std::string text = co_await read;
    co_return text;
}

void AsyncRead::Start() {
    // Formed as the scene expects; nothing reads the file here.
    (void)engine::Files::Resolve(engine::Files::persistentDataPath(), fileName);
}

// Memory from the aligned array new must go back through the matching aligned delete; the default
// deleter would use the plain one.
void AsyncReadSample::AlignedFree::operator()(std::byte* p) const { ::operator delete[](p, std::align_val_t{16}); }

void AsyncReadSample::Start() {
    timeDif = engine::Time::realtimeSinceStartup();
    const auto path = engine::Files::streamingAssetsPath() / fileName;
    // The read fills this buffer in the background, so it has to stay allocated until the status
    // is no longer InProgress.
    buffer_.reset(static_cast<std::byte*>(::operator new[](kBytes, std::align_val_t{16})));
    cmds = {engine::ReadCommand{buffer_.get(), 0, static_cast<std::int64_t>(kBytes)}};
    readHandle = engine::AsyncReadService::Read(path, cmds);
    engine::Log::Info(readHandle.ToString());
}

void AsyncReadSample::Update() {
    if (!readHandle.IsValid() || readHandle.status() == engine::ReadStatus::InProgress) return;
    engine::Log::Info(std::string("Read ") + (readHandle.status() == engine::ReadStatus::Complete ? "Successful" : "Failed"));
    readHandle.Release();
    buffer_.reset();
    cmds.clear();
    // timeDif holds the start time, so this is the time until the frame that noticed the end, not
    // until the end itself.
    engine::Log::Info(engine::FormatFloat(engine::Time::realtimeSinceStartup() - timeDif));
}

}  // namespace Molecule::Model
