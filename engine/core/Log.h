#pragma once
// The engine's log: three levels, to standard error, a file in the data folder, and a
// ring of recent lines the automation driver reads. Registered secrets never reach it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    uint64_t Index;  // 0-based, increasing for the whole run
    LogLevel Level;
    std::string Text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) { Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...)); }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) { Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...)); }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) { Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...)); }

    static void Write(LogLevel level, std::string_view text);

    /// Adds a log file (appended to). Standard error is always on unless Quiet is set.
    static void OpenFile(const std::filesystem::path& file);
    static void SetQuiet(bool quiet);
    static void Flush();

    /// The text with control characters (C0, DEL, C1) written as \n, \r, \t, \xNN, \u00NN,
    /// bytes that are no UTF-8 as \xNN and bidi embedding, override and isolate characters
    /// as \u202E and the like.
    static std::string EscapeControls(std::string_view text);

    static constexpr size_t MIN_SECRET_LENGTH = 6;
    /// Every later line has each occurrence of the secret replaced by "***" (secrets
    /// shorter than MIN_SECRET_LENGTH are not worth masking and are ignored).
    static void RegisterSecret(const std::string& secret);

    /// Lines with Index >= since, oldest first (the ring keeps the last few thousand).
    static std::vector<LogLine> Since(uint64_t since);
    static uint64_t NextIndex();
    static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
