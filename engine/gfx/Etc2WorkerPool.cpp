#include "engine/gfx/Etc2WorkerPool.h"

#include <algorithm>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

// How long a worker stays awake after a run: longer than the gap between two icons of a
// list, short enough to cost nothing worth measuring when the encoder goes idle.
constexpr int WORKER_SPIN_MICROS = 200;
// The caller's wait for shares still being worked on before it sleeps.
constexpr int CALLER_SPIN_MICROS = 50;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Spins until ready() or about `micros` have passed; true when ready.
template <typename Ready>
bool SpinFor(Ready ready, int micros) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (ready()) return true;
            Pause();
        }
        if (std::chrono::steady_clock::now() >= until) return ready();
    }
}

// A share index above any count: the run takes no more claims.
constexpr uint64_t CLOSED = 0xffffffffu;

uint32_t GenerationOf(uint64_t claim) { return static_cast<uint32_t>(claim >> 32); }

}  // namespace

Etc2WorkerPool& Etc2WorkerPool::Shared() {
    static Etc2WorkerPool pool;
    return pool;
}

Etc2WorkerPool::~Etc2WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping.store(true);
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) worker.join();
}

void Etc2WorkerPool::Drain(uint32_t generation) {
    uint64_t claim = _claim.load(std::memory_order_acquire);
    for (;;) {
        if (GenerationOf(claim) != generation) return;
        const uint64_t share = claim & 0xffffffffu;
        if (share >= static_cast<uint64_t>(_count.load(std::memory_order_relaxed))) return;
        if (!_claim.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
        // The share is ours, so its run cannot end before we finish it: its job stays valid.
        (*_job.load(std::memory_order_relaxed))(static_cast<int>(share));
        if (_remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard lock(_mutex);
            _done.notify_one();
        }
        claim = _claim.load(std::memory_order_acquire);
    }
}

void Etc2WorkerPool::Run(unsigned threads, int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    std::lock_guard run(_runMutex);
    const unsigned helpers = std::min<unsigned>(threads, static_cast<unsigned>(count)) - 1;
    uint32_t generation;
    {
        std::lock_guard lock(_mutex);
        generation = GenerationOf(_claim.load(std::memory_order_relaxed)) + 1;
        while (_workers.size() < helpers) {
            const unsigned index = static_cast<unsigned>(_workers.size());
            // A new worker waits for this run's generation, not for one it missed.
            _workers.emplace_back([this, index, seen = generation - 1] { WorkerLoop(index, seen); });
        }
        _job.store(&job, std::memory_order_relaxed);
        _count.store(count, std::memory_order_relaxed);
        _remaining.store(count, std::memory_order_relaxed);
        _helpers.store(helpers, std::memory_order_relaxed);
        // Publishes the fields above to whoever sees the new generation.
        _claim.store(static_cast<uint64_t>(generation) << 32, std::memory_order_release);
        if (helpers && _sleeping) _wake.notify_all();
    }
    Drain(generation);
    auto finished = [this] { return _remaining.load(std::memory_order_acquire) == 0; };
    if (!SpinFor(finished, CALLER_SPIN_MICROS)) {
        std::unique_lock lock(_mutex);
        _done.wait(lock, finished);
    }
    // Closes the run: a worker still holding one of its claim words would otherwise take
    // a share once the next run has set its count but not yet its generation.
    _claim.store(static_cast<uint64_t>(generation) << 32 | CLOSED, std::memory_order_release);
}

void Etc2WorkerPool::WorkerLoop(unsigned index, uint32_t seen) {
    for (;;) {
        auto woken = [&] {
            return _stopping.load(std::memory_order_relaxed) || GenerationOf(_claim.load(std::memory_order_acquire)) != seen;
        };
        if (!SpinFor(woken, WORKER_SPIN_MICROS)) {
            std::unique_lock lock(_mutex);
            ++_sleeping;
            _wake.wait(lock, woken);
            --_sleeping;
        }
        if (_stopping.load()) return;
        seen = GenerationOf(_claim.load(std::memory_order_acquire));
        if (index < _helpers.load(std::memory_order_relaxed)) Drain(seen);
    }
}

}  // namespace engine
