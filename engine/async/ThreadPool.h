#pragma once
// A small pool of worker threads for blocking work (file reads and writes, encoding).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
public:
    explicit ThreadPool(unsigned threads = 0);  // 0: a few, by core count
    ~ThreadPool();  // finishes queued jobs, then joins
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Submit(std::function<void()> job);
    unsigned Size() const { return static_cast<unsigned>(_workers.size()); }

private:
    void WorkerLoop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

}  // namespace engine
