// WorkerPool: a few threads taking jobs from one queue.
#include "engine/core/WorkerPool.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

// Submit appends a job under the mutex and wakes one worker; workers take from the front, so jobs
// start in the order submitted but may finish in any order. pending_ counts queued and running
// jobs together, and WaitIdle sleeps until it reaches zero.
class Pool {
public:
    Pool() {
        unsigned hardware = std::thread::hardware_concurrency();
        // Half the hardware threads, held to 2..4: 6 gives 3, 16 gives 4, and 0 (count unknown)
        // gives 2.
        int count = static_cast<int>(std::clamp(hardware / 2, 2u, 4u));
        for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
    }
    ~Pool() {
        {
            // Setting the flag under the mutex means a worker cannot test its wait condition, miss
            // the change and then sleep through the notify.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

    void Submit(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            ++pending_;
        }
        wake_.notify_one();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return pending_ == 0; });
    }

    int size() const { return static_cast<int>(threads_.size()); }

private:
    void Work() {
        while (true) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // An empty queue here means stopping_ is set. Jobs still queued at shutdown are
                // run first, so the destructor's join waits for them.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            try {
                // Runs without the lock, so other workers can take jobs and a job may itself call
                // Submit.
                job();
            } catch (...) {
                // Jobs report their own failures; one escaping here must not end the worker.
            }
            {
                std::lock_guard lock(mutex_);
                // Lowered only after the job has run or thrown; counting at the pop would let
                // WaitIdle return while jobs were still running.
                --pending_;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    int pending_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

Pool& Instance() {
    static Pool pool;
    return pool;
}

}  // namespace

void WorkerPool::Submit(std::function<void()> job) { Instance().Submit(std::move(job)); }
void WorkerPool::WaitIdle() { Instance().WaitIdle(); }
int WorkerPool::threadCount() { return Instance().size(); }

}  // namespace engine
