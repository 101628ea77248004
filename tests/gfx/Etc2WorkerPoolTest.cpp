// The shared worker pool: every share of every run done exactly once, whatever the number
// of threads, callers and how quickly runs follow one another.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "engine/gfx/Etc2WorkerPool.h"

using namespace engine;

TEST(GfxEtc2WorkerPool, EveryShareOfEveryRunIsDoneOnceAcrossCallersAndThreadCounts) {
    std::atomic<int> wrong{0};
    auto caller = [&](unsigned seed) {
        std::mt19937 rng(seed);
        for (int run = 0; run < 1500; ++run) {
            const int count = 1 + static_cast<int>(rng() % 70);
            const unsigned threads = 1 + rng() % 16;
            auto done = std::make_unique<std::atomic<int>[]>(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) done[i] = 0;
            Etc2WorkerPool::Shared().Run(threads, count, [&](int i) {
                if (i < 0 || i >= count) ++wrong;
                else done[i].fetch_add(1);
                // Now and then a share long enough for the others to go to sleep.
                if (i == 0 && run % 300 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
            for (int i = 0; i < count; ++i)
                if (done[i].load() != 1) ++wrong;
            // Gaps longer than a worker's spin, so runs also start with sleeping workers.
            if (run % 200 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    std::vector<std::thread> callers;
    for (unsigned k = 0; k < 3; ++k) callers.emplace_back(caller, 7 + k);
    for (std::thread& t : callers) t.join();
    EXPECT_EQ(wrong.load(), 0);
}
