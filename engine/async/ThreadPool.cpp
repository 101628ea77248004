/*
 * Runs submitted jobs on worker threads that share one first-in, first-out deque. The destructor
 * sets _stopping, wakes the workers and joins them; they leave only when the deque is empty.
 */
#include "engine/async/ThreadPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

ThreadPool::ThreadPool(unsigned threads) {
    // hardware_concurrency returns 0 when the count is unknown, which gives 2 threads; 16 cores
    // give 4.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
    for (unsigned i = 0; i < threads; ++i) _workers.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& w : _workers) w.join();
}

void ThreadPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Waking to an empty deque means the pool is stopping; remaining jobs are still taken
            // first.
            if (_jobs.empty()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error("Background job failed: {}", e.what());
        }
    }
}

}  // namespace engine
