// The browser's pool without threads: each job runs on a later turn of the page's event
// loop, between frames, so a frame never waits for it and the results arrive as they
// would from a worker (posted to the main-thread queue by the job itself).
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/async/ThreadPool.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

/// A job that runs once: on its turn, or when its pool finishes.
struct Slot {
    std::optional<std::function<void()>> Job;

    void Run() {
        if (!Job) return;
        auto job = std::move(*Job);
        Job.reset();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error("Background job failed: {}", e.what());
        }
    }
};

std::unordered_map<const ThreadPool*, std::vector<std::shared_ptr<Slot>>>& Pending() {
    static std::unordered_map<const ThreadPool*, std::vector<std::shared_ptr<Slot>>> pending;
    return pending;
}

void RunTurn(void* raw) {
    std::unique_ptr<std::shared_ptr<Slot>> slot(static_cast<std::shared_ptr<Slot>*>(raw));
    (*slot)->Run();
}

}  // namespace

ThreadPool::ThreadPool(unsigned) {}

ThreadPool::~ThreadPool() {
    // The jobs not run yet run now, as the threaded pool finishes its queue before it joins.
    auto it = Pending().find(this);
    if (it == Pending().end()) return;
    auto slots = std::move(it->second);
    Pending().erase(it);
    for (auto& slot : slots) slot->Run();
}

void ThreadPool::Submit(std::function<void()> job) {
    auto slot = std::make_shared<Slot>();
    slot->Job = std::move(job);
    auto& mine = Pending()[this];
    std::erase_if(mine, [](const std::shared_ptr<Slot>& s) { return !s->Job; });
    mine.push_back(slot);
    emscripten_async_call(RunTurn, new std::shared_ptr<Slot>(slot), 0);
}

void ThreadPool::WorkerLoop() {}

}  // namespace engine
