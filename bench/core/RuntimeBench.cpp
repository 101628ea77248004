// Frame pump, tweens and routines of the runtime, measured on one thread.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"

namespace {

// Does next to nothing per frame, so the measured time is the pump's dispatch rather than the
// component's own work.
class Counter : public engine::Component {
public:
    int Frames = 0;

protected:
    void OnFrame() override { ++Frames; }
};

// Overrides nothing; it is only there to own routines.
class Idle : public engine::Component {};

struct BenchRuntime {
    std::filesystem::path Dir = std::filesystem::temp_directory_path() / "bs-bench-core";
    std::unique_ptr<engine::Runtime> Runtime;
    BenchRuntime() {
        engine::RuntimeOptions o;
        o.DataFolder = Dir;
        o.OpenLogFile = false;
        Runtime = std::make_unique<engine::Runtime>(std::move(o));
    }
    engine::Scene& Scene() { return Runtime->GetScene(); }
};

void FramePump10kObjects(benchmark::State& state) {
    BenchRuntime rt;
    auto& root = rt.Scene().Root().CreateChild("Root");
    // Should be a multiple of 100: 1000 gives 10 groups of 100 items, while 1050 would also make
    // 1000 items but be reported as 1050.
    const int n = static_cast<int>(state.range(0));
    // A shallow tree of groups, as interface lists are.
    for (int g = 0; g < n / 100; ++g) {
        auto& group = root.CreateChild("Group");
        for (int i = 0; i < 100; ++i) group.CreateChild("Item").AddComponent<Counter>();
    }
    // One frame before the clock starts, so first-frame work is not counted.
    rt.Scene().RunFrame(1.0 / 60);
    for (auto _ : state) rt.Scene().RunFrame(1.0 / 60);
    state.counters["objects"] = n;
}
BENCHMARK(FramePump10kObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void ThousandTweens(benchmark::State& state) {
    BenchRuntime rt;
    auto& o = rt.Scene().Root().CreateChild("Target");
    // Sized once and never grown: the tweens hold references to its elements, which a reallocation
    // would leave dangling.
    std::vector<float> values(1000);
    for (auto& v : values)
        rt.Scene().Tweens().To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f)
            .SetLoops(-1).SetEase(engine::Ease::OutQuad).SetTarget(o);
    rt.Scene().RunFrame(1.0 / 60);
    for (auto _ : state) rt.Scene().RunFrame(1.0 / 60);
    // Read after the loop, so it shows whether the endlessly looping tweens are all still active.
    state.counters["tweens"] = static_cast<double>(rt.Scene().Tweens().ActiveCount());
}
BENCHMARK(ThousandTweens)->Unit(benchmark::kMicrosecond);

// Never returns. The counter behind n is written at each resume, so it has to outlive the routine.
engine::Routine EveryFrame(int64_t* n) {
    for (;;) {
        co_await engine::WaitFrame{};
        ++*n;
    }
}

void RoutineResume(benchmark::State& state) {
    BenchRuntime rt;
    auto& owner = rt.Scene().Root().CreateChild("Owner").AddComponent<Idle>();
    int64_t resumes = 0;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) owner.StartRoutine(EveryFrame(&resumes));
    rt.Scene().RunFrame(1.0 / 60);
    for (auto _ : state) rt.Scene().RunFrame(1.0 / 60);
    // Counted by the routines themselves, so the item rate is resumes per second.
    state.SetItemsProcessed(resumes);
}
BENCHMARK(RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
