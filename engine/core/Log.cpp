#include "engine/core/Log.h"

#include <deque>
#include <mutex>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

constexpr size_t RING_CAPACITY = 4096;

struct LogState {
    std::mutex Mutex;
    std::shared_ptr<spdlog::logger> Logger;
    std::shared_ptr<spdlog::sinks::sink> StderrSink;
    std::shared_ptr<spdlog::sinks::sink> FileSink;
    std::vector<std::string> Secrets;
    std::deque<LogLine> Ring;
    uint64_t Next = 0;

    LogState() {
        StderrSink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        Logger = std::make_shared<spdlog::logger>("blockshelf", StderrSink);
        Logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        Logger->set_level(spdlog::level::info);
        Logger->flush_on(spdlog::level::warn);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

std::string Mask(std::string text, const std::vector<std::string>& secrets) {
    for (const auto& secret : secrets) {
        if (secret.empty()) continue;
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), "***");
    }
    return text;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    std::string line = Mask(std::string(text), s.Secrets);
    s.Logger->log(ToSpd(level), "{}", line);
    s.Ring.push_back(LogLine{s.Next++, level, std::move(line)});
    if (s.Ring.size() > RING_CAPACITY) s.Ring.pop_front();
}

void Log::OpenFile(const std::filesystem::path& file) {
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    auto& sinks = s.Logger->sinks();
    if (s.FileSink) std::erase(sinks, s.FileSink);  // one log file at a time
    s.FileSink = sink;
    sinks.push_back(sink);
}

void Log::SetQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    s.StderrSink->set_level(quiet ? spdlog::level::off : spdlog::level::trace);
}

void Log::RegisterSecret(const std::string& secret) {
    // Masking a two-letter "secret" would shred every line; such a value protects nothing.
    if (secret.size() < MIN_SECRET_LENGTH) return;
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    s.Secrets.push_back(secret);
}

std::vector<LogLine> Log::Since(uint64_t since) {
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    std::vector<LogLine> out;
    for (const auto& line : s.Ring)
        if (line.Index >= since) out.push_back(line);
    return out;
}

uint64_t Log::NextIndex() {
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    return s.Next;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace engine
