// Whole-file text reads on a worker thread, and a component that reads the first kilobyte of a
// streaming-asset file through the engine's asynchronous read service.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/system/AsyncReadService.hpp"

namespace Molecule::Model {

class AsyncRead : public engine::Component {
public:
    std::string fileName;

    // The whole text of the file, read on a worker; a missing file logs "This file path is
    // invalid tho: '<path>'" and gives "" at once, without a worker. A read that fails throws
    // to the awaiting routine.
    static engine::RoutineOf<std::string> ReadTextFileInBackgroundThread(std::string filePath);

    void Start() override;
};

class AsyncReadSample : public engine::Component {
public:
    static constexpr std::size_t kBytes = 1024;

    engine::ReadHandle readHandle;
    std::vector<engine::ReadCommand> cmds;
    std::string fileName;
    float timeDif = 0.0f;

    void Start() override;
    // Once the read has ended: "Read Successful" or "Read Failed", the seconds it took, and
    // the handle and buffer released.
    void Update() override;

private:
    struct AlignedFree {
        void operator()(std::byte* p) const;
    };
    std::unique_ptr<std::byte, AlignedFree> buffer_;
};

}  // namespace Molecule::Model
