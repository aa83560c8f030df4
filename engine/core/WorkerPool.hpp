// A small pool of worker threads for background tasks; results go back to the main thread
// through the routines that wait for them.
#pragma once

#include <functional>

namespace engine {

class WorkerPool {
public:
    // Runs the job on one of the workers (started on first use).
    static void Submit(std::function<void()> job);
    // Blocks until every submitted job has finished; for tests and shutdown.
    static void WaitIdle();
    static int threadCount();
};

}  // namespace engine
