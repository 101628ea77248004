// blockshelf-catalog build at scale: a source of 10,000 items with one 128 x 128 picture
// each (made once, under the system temp folder), built by the real binary into a fresh
// folder and again unchanged. Reports the binary's peak resident memory as well.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CatalogGenerator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Part of the source folder's name, so another count gets its own folder rather than reusing this
// one.
constexpr int ITEMS = 10000;

const fs::path& Source() {
    static fs::path source = [] {
        fs::path p = fs::temp_directory_path() / ("blockshelf-bench-source-" + std::to_string(ITEMS));
        // The .complete marker is written last. A generation that was cut short leaves none, so
        // the next run deletes the remains and starts again.
        if (!fs::exists(p / ".complete")) {
            fs::remove_all(p);
            catalog_gen::CatalogGenerator::GenerateLargeSource(p, 1, ITEMS);
            fs::create_directories(p);
            std::ofstream(p / ".complete");
        }
        return p;
    }();
    return source;
}

/// Runs one build; returns the child's peak resident memory in kB.
long Build(const fs::path& out, unsigned jobs) {
    std::vector<std::string> args = {std::string(BLOCKSHELF_BIN_DIR) + "/blockshelf-catalog", "build", Source().string(),
                                     "-o", out.string(), "--jobs", std::to_string(jobs)};
    // The pointers refer into the strings of args, which must stay unchanged until the spawn;
    // posix_spawn expects a null pointer at the end.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // Waits for this child and takes its own usage, so a peak from an earlier build cannot leak
    // in. Linux gives ru_maxrss in kB.
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

void BM_BuildFresh10k(benchmark::State& state) {
    // Makes the source before the clock starts.
    Source();
    unsigned jobs = state.range(0) ? unsigned(state.range(0)) : std::thread::hardware_concurrency();
    fs::path out = fs::temp_directory_path() / "blockshelf-bench-out";
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Deleting the old output is untimed and makes each round a full build.
        fs::remove_all(out);
        state.ResumeTiming();
        peak = std::max(peak, Build(out, jobs));
    }
    state.counters["peak_rss_MB"] = double(peak) / 1024;
    state.counters["jobs"] = jobs;
    fs::remove_all(out);
}
// Arg 0 means all hardware threads, 1 a single job. The work happens in a child process, which
// this process's CPU time leaves out, hence real time.
BENCHMARK(BM_BuildFresh10k)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

void BM_RebuildUnchanged10k(benchmark::State& state) {
    fs::path out = fs::temp_directory_path() / "blockshelf-bench-out";
    fs::remove_all(out);
    // An untimed build fills the folder, which is then left in place, so each timed round finds
    // its output already there.
    Build(out, std::thread::hardware_concurrency());
    long peak = 0;
    for (auto _ : state) peak = std::max(peak, Build(out, std::thread::hardware_concurrency()));
    state.counters["peak_rss_MB"] = double(peak) / 1024;
    fs::remove_all(out);
}
BENCHMARK(BM_RebuildUnchanged10k)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
