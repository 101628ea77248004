// ParseContent of the 10,000-item sample catalog: read, parse, records and lists.
// Time from Google Benchmark; memory from a counting operator new.
#include "CatalogGenerator.h"
#include "app/catalog/Catalog.h"
#include "app/catalog/ContentParser.h"
#include "app/catalog/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/io/JsonNesting.h"
#include "engine/io/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

namespace {

std::atomic<int64_t> g_current{0}, g_peak{0};
// Counting costs time, so it is on only while memory is measured.
std::atomic<bool> g_counting{false};

void Count(int64_t size) {
    if (!g_counting.load(std::memory_order_relaxed)) return;
    int64_t now = g_current.fetch_add(size) + size;
    int64_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {}
}

}  // namespace

// malloc's own block size counts both ways, so new and delete agree. These are the
// replacement allocator, so handing new's blocks to free is by design here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    if (g_counting.load(std::memory_order_relaxed)) Count(int64_t(malloc_usable_size(block)));
    return block;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try { return operator new(size); } catch (...) { return nullptr; }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try { return operator new(size); } catch (...) { return nullptr; }
}
void operator delete(void* p) noexcept {
    if (!p) return;
    if (g_counting.load(std::memory_order_relaxed)) Count(-int64_t(malloc_usable_size(p)));
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

namespace {

std::filesystem::path LargeFile() {
    static std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() / ("bs-bench-content-" + std::to_string(getpid()) + ".json");
        std::ofstream(path, std::ios::binary) << catalog_gen::CatalogGenerator::LargeContent(1, 10000);
        return path;
    }();
    return file;
}

void BM_ParseContent10k(benchmark::State& state) {
    // The app keeps its catalog for the run: dropping it is not part of the parse.
    std::vector<std::unique_ptr<app::Catalog>> done;
    for (auto _ : state) {
        engine::SettingsStore settings;
        auto catalog = std::make_unique<app::Catalog>();
        app::ContentParser parser(*catalog, settings, {});
        if (parser.ParseContent(LargeFile()) != app::ParseOutcome::Parsed) std::abort();
        benchmark::DoNotOptimize(catalog->AllObjList.data());
        state.PauseTiming();
        done.push_back(std::move(catalog));
        if (done.size() > 8) done.clear();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(std::filesystem::file_size(LargeFile())) / 1e6;
}
BENCHMARK(BM_ParseContent10k)->Unit(benchmark::kMillisecond);

// The first step alone: file to Content (simdjson and the three-level map).
void BM_ReadContent10k(benchmark::State& state) {
    for (auto _ : state) {
        app::Content content = app::ContentReader::ReadFile(LargeFile(), "content-large.json");
        benchmark::DoNotOptimize(content.ModsDic->data());
    }
}
BENCHMARK(BM_ReadContent10k)->Unit(benchmark::kMillisecond);

// simdjson alone: load the file and walk every value without keeping anything.
void BM_SimdjsonWalk10k(benchmark::State& state) {
    for (auto _ : state) {
        simdjson::padded_string text = simdjson::padded_string::load(LargeFile().string());
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document doc = parser.iterate(text);
        size_t values = 0;
        for (auto category : doc.get_object())
            for (auto subgroup : category.value().get_object())
                for (auto item : subgroup.value().get_object())
                    for (auto member : item.value().get_object()) {
                        benchmark::DoNotOptimize(member.value().raw_json_token());
                        ++values;
                    }
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_SimdjsonWalk10k)->Unit(benchmark::kMillisecond);

// Reads one value whole into locals: strings unescaped, numbers converted, arrays and
// objects walked with every key unescaped.
size_t ReadWhole(simdjson::ondemand::value value) {
    size_t values = 1;
    switch (value.type()) {
        case simdjson::ondemand::json_type::string: {
            std::string_view text = value.get_string();
            benchmark::DoNotOptimize(text);
            break;
        }
        case simdjson::ondemand::json_type::number: {
            double number = value.get_double();
            benchmark::DoNotOptimize(number);
            break;
        }
        case simdjson::ondemand::json_type::boolean: {
            bool flag = value.get_bool();
            benchmark::DoNotOptimize(flag);
            break;
        }
        case simdjson::ondemand::json_type::array:
            for (auto element : value.get_array()) values += ReadWhole(element.value());
            break;
        case simdjson::ondemand::json_type::object:
            for (auto field : value.get_object()) {
                std::string_view key = field.unescaped_key();
                benchmark::DoNotOptimize(key);
                values += ReadWhole(field.value());
            }
            break;
        default:
            benchmark::DoNotOptimize(value.is_null());
    }
    return values;
}

// The reference for the parse: load the file and read every key and value into locals,
// as the parser must; the ratio BM_ParseContent10k / this is the parse's figure.
void BM_SimdjsonFullWalk10k(benchmark::State& state) {
    for (auto _ : state) {
        simdjson::padded_string text = simdjson::padded_string::load(LargeFile().string());
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document doc = parser.iterate(text);
        size_t values = 0;
        for (auto field : doc.get_object()) {
            std::string_view key = field.unescaped_key();
            benchmark::DoNotOptimize(key);
            values += ReadWhole(field.value());
        }
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_SimdjsonFullWalk10k)->Unit(benchmark::kMillisecond);

// The nesting check every reader of outside JSON runs before its parser.
void BM_NestingCheck10k(benchmark::State& state) {
    simdjson::padded_string text = simdjson::padded_string::load(LargeFile().string());
    for (auto _ : state) benchmark::DoNotOptimize(engine::FindTooDeepNesting(std::string_view(text)));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_NestingCheck10k)->Unit(benchmark::kMillisecond);

void ReportMemory() {
    double fileMb = double(std::filesystem::file_size(LargeFile())) / 1e6;
    // Allocation: everything operator new handed out during the parse, with the records
    // and lists that remain afterwards taken off.
    engine::SettingsStore settings;
    auto catalog = std::make_unique<app::Catalog>();
    g_counting = true;
    int64_t before = g_current.load();
    g_peak = before;
    {
        app::ContentParser parser(*catalog, settings, {});
        if (parser.ParseContent(LargeFile()) != app::ParseOutcome::Parsed) std::fprintf(stderr, "the large file did not parse\n");
    }
    int64_t peak = g_peak.load(), after = g_current.load();
    std::printf("file                     %.2f MB, %zu items\n", fileMb, catalog->AllObjList.size());
    std::printf("records and lists kept   %.2f MB\n", double(after - before) / 1e6);
    std::printf("allocated peak beyond    %.2f MB (%.2f x file)\n", double(peak - after) / 1e6, double(peak - after) / 1e6 / fileMb);
    catalog.reset();

    // simdjson reserves its index and string buffer for the whole file up front
    // (about 4 + 5/3 bytes per input byte) and touches only what the document uses.
    {
        simdjson::padded_string text(std::string(size_t(std::filesystem::file_size(LargeFile())), ' '));
        int64_t withText = g_current.load();
        simdjson::ondemand::parser parser;
        if (parser.allocate(text.size())) std::abort();
        int64_t reserve = g_current.load() - withText;
        // The peak falls at the end of the read (the parser is dropped before the records
        // are built), so it is split against everything allocated, records included.
        double all = double(peak - before) / 1e6;
        std::printf("allocated peak, all      %.2f MB (%.2f x file)\n", all, all / fileMb);
        std::printf("  of which simdjson's    %.2f MB reserve (%.2f x file)\n", double(reserve) / 1e6, double(reserve) / 1e6 / fileMb);
        std::printf("  the rest               %.2f MB (%.2f x file)\n", all - double(reserve) / 1e6,
                    (all - double(reserve) / 1e6) / fileMb);
    }
    g_counting = false;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    // --no-memory leaves out the memory report's parse, so that a profiler counts the
    // benchmarks' own parses alone.
    bool memory = true, coldPages = false;
    for (int i = 1; i < argc;) {
        bool* flag = std::strcmp(argv[i], "--no-memory") == 0 ? &memory : std::strcmp(argv[i], "--cold-pages") == 0 ? &coldPages : nullptr;
        if (!flag) {
            ++i;
            continue;
        }
        *flag = !*flag;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
    }
    benchmark::Initialize(&argc, argv);
    if (memory) ReportMemory();
    // Freed memory stays in the process, so that every benchmark here runs on warm pages:
    // the parse keeps its file text and records (as the app does) while the walk frees
    // its buffer, and without this the parse alone would pay the kernel's fresh pages
    // again after each batch of kept catalogs is dropped. --cold-pages leaves the
    // allocator's defaults, to see that cost.
    if (!coldPages) {
        mallopt(M_MMAP_THRESHOLD, 256 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(LargeFile());
    return 0;
}
