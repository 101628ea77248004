#include "engine/gfx/Etc2WorkerPool.h"

#include <algorithm>

namespace engine {

Etc2WorkerPool& Etc2WorkerPool::Shared() {
    static Etc2WorkerPool pool;
    return pool;
}

Etc2WorkerPool::~Etc2WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) worker.join();
}

void Etc2WorkerPool::Drain() {
    for (int i; (i = _next.fetch_add(1, std::memory_order_relaxed)) < _count;) (*_job)(i);
}

void Etc2WorkerPool::Run(unsigned threads, int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    std::lock_guard run(_runMutex);
    const unsigned helpers = std::min<unsigned>(threads, static_cast<unsigned>(count)) - 1;
    {
        std::lock_guard lock(_mutex);
        while (_workers.size() < helpers) {
            const unsigned index = static_cast<unsigned>(_workers.size());
            _workers.emplace_back([this, index] { WorkerLoop(index); });
        }
        _job = &job;
        _count = count;
        _next.store(0, std::memory_order_relaxed);
        _helpers = helpers;
        _running = helpers;
        ++_generation;
    }
    if (helpers) _wake.notify_all();
    Drain();
    std::unique_lock lock(_mutex);
    _done.wait(lock, [&] { return _running == 0; });
    _job = nullptr;
}

void Etc2WorkerPool::WorkerLoop(unsigned index) {
    unsigned seen = 0;
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stopping || _generation != seen; });
        if (_stopping) return;
        seen = _generation;
        if (index >= _helpers) continue;  // not wanted in this run
        lock.unlock();
        Drain();
        lock.lock();
        if (--_running == 0) _done.notify_one();
    }
}

}  // namespace engine
