#pragma once
// The encoder's worker threads, started once and kept for the process: starting threads
// for every picture cost more than a small picture takes to encode.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class Etc2WorkerPool {
public:
    static Etc2WorkerPool& Shared();
    ~Etc2WorkerPool();

    /// Calls job(i) for every i in [0, count) on up to `threads` threads, the caller's
    /// among them, in any order; returns when all calls are done. One run at a time:
    /// other callers wait for theirs.
    void Run(unsigned threads, int count, const std::function<void(int)>& job);

private:
    void WorkerLoop(unsigned index);
    void Drain();

    std::mutex _runMutex;
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    std::vector<std::thread> _workers;
    const std::function<void(int)>* _job = nullptr;
    int _count = 0;
    std::atomic<int> _next{0};
    unsigned _helpers = 0;   // workers taking part in this run
    unsigned _running = 0;   // of those, still busy
    unsigned _generation = 0;
    bool _stopping = false;
};

}  // namespace engine
