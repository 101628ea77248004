#pragma once
// Whole-file reads and writes, folders and listings. Every write that replaces a file
// goes through a temporary file in the same folder and a rename.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Bytes = std::vector<uint8_t>;

class Files {
public:
    static bool Exists(const std::filesystem::path& file);
    static bool DirectoryExists(const std::filesystem::path& dir);

    static std::string ReadAllText(const std::filesystem::path& file);
    static Bytes ReadAllBytes(const std::filesystem::path& file);
    /// Atomic replace: a crash leaves either the old file or the new one, whole.
    static void WriteAllText(const std::filesystem::path& file, std::string_view text);
    static void WriteAllBytes(const std::filesystem::path& file, const Bytes& bytes);
    static void WriteAllBytes(const std::filesystem::path& file, const uint8_t* data, size_t size);

    /// Copies a file; an existing target is kept unless overwrite is set (then atomic).
    /// Returns whether it copied.
    static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite = false);
    static void Delete(const std::filesystem::path& file);

    static void CreateDirectory(const std::filesystem::path& dir);
    /// Removes a folder tree. Symbolic links inside are removed, never followed.
    static void DeleteDirectory(const std::filesystem::path& dir);
    /// Regular files directly in a folder, sorted by name.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& dir);

    // Asynchronous forms: the work runs on the pool, the task completes on the main thread.
    static Task<Bytes> ReadAllBytesAsync(std::filesystem::path file);
    static Task<> WriteAllTextAsync(std::filesystem::path file, std::string text);
    static Task<> WriteAllBytesAsync(std::filesystem::path file, Bytes bytes);
};

}  // namespace engine
