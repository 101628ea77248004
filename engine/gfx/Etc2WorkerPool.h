#pragma once
// The encoder's worker threads, started once and kept for the process: starting threads
// for every picture cost more than a small picture takes to encode. Between runs a worker
// spins for a moment before it sleeps, so pictures encoded one after another (a list's
// icons) find the workers awake. A run never waits for a worker that has not started:
// the caller takes the shares nobody took, and waits only for shares being worked on.
#include <atomic>
#include <condition_variable>
#include <cstdint>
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
    void WorkerLoop(unsigned index, uint32_t seen);
    // Takes and does shares of run `generation` while there are any.
    void Drain(uint32_t generation);

    std::mutex _runMutex;
    // Guards sleeping and waking: a run's start and a worker's last look before it sleeps
    // take it, so no wake-up is lost.
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    std::vector<std::thread> _workers;
    // The run's generation (high 32 bits) and its next share (low 32 bits): a worker takes
    // a share only of the run it woke for.
    std::atomic<uint64_t> _claim{0};
    std::atomic<const std::function<void(int)>*> _job{nullptr};
    std::atomic<int> _count{0};
    std::atomic<int> _remaining{0};      // shares not finished
    std::atomic<unsigned> _helpers{0};   // workers that may take part in this run
    std::atomic<bool> _stopping{false};
    unsigned _sleeping = 0;  // workers waiting on _wake (under _mutex)
};

}  // namespace engine
