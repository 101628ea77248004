#include "engine/core/Log.h"

#include "engine/encoding/Utf8.h"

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
        // Every line reaches the file at once: a crash must not take the last lines with it.
        Logger->flush_on(spdlog::level::info);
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

// U+202A-U+202E and U+2066-U+2069 in UTF-8.
bool IsBidiControl(std::string_view s) {
    const auto b1 = static_cast<unsigned char>(s[1]), b2 = static_cast<unsigned char>(s[2]);
    if (static_cast<unsigned char>(s[0]) != 0xe2) return false;
    return (b1 == 0x80 && b2 >= 0xaa && b2 <= 0xae) || (b1 == 0x81 && b2 >= 0xa6 && b2 <= 0xa9);
}

}  // namespace

std::string Log::EscapeControls(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = Utf8::SequenceLength(text, i);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f || length == 0) {
            // Bytes that are no UTF-8 would break the log file's and the automation's JSON.
            (out += "\\x") += {HEX[c >> 4], HEX[c & 15]};
        } else if (length == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            // C1 controls in UTF-8: some terminals take U+009B as the start of an escape sequence.
            const auto d = static_cast<unsigned char>(text[i + 1]);
            (out += "\\u00") += {HEX[d >> 4], HEX[d & 15]};
        } else if (length == 3 && IsBidiControl(text.substr(i, 3))) {
            // An override would show the rest of the line reordered.
            const auto d = static_cast<unsigned char>(text[i + 2]) & 0x3f, e = static_cast<unsigned char>(text[i + 1]) & 0x3f;
            const unsigned code = 0x2000 | (e << 6) | d;
            (out += "\\u") += {HEX[(code >> 12) & 15], HEX[(code >> 8) & 15], HEX[(code >> 4) & 15], HEX[code & 15]};
        } else {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        i += length == 0 ? 1 : length;
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // Logged values come from outside (catalog texts, answers): a line feed or an escape
    // sequence in them must not forge a line or drive the terminal.
    std::lock_guard lock(s.Mutex);
    std::string line = EscapeControls(Mask(std::string(text), s.Secrets));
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

void Log::Flush() {
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    s.Logger->flush();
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
