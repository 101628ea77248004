#pragma once
// What the last build wrote: per output file, the content hash of what it was made from
// and of the bytes written. A second build of unchanged sources compares hashes and
// rewrites nothing; an output the last build made and this one does not is removed.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace catalog_tool {

struct BuiltFile {
    std::string SourceHash;
    std::string OutputHash;
};

class BuildState {
public:
    static constexpr const char* FILE_NAME = ".blockshelf-build.json";

    /// Reads OUT/.blockshelf-build.json; a missing or unreadable record is an empty one
    /// (every output is then made again).
    void Load(const std::filesystem::path& out);
    /// Atomic replace of the record.
    void Save(const std::filesystem::path& out) const;

    // Thread-safe.
    std::optional<BuiltFile> Find(const std::string& output) const;
    void Record(const std::string& output, BuiltFile file);
    const std::map<std::string, BuiltFile>& Files() const { return _files; }

private:
    mutable std::mutex _mutex;
    std::map<std::string, BuiltFile> _files;
};

/// Writes through a temporary file in the same folder and a rename, creating the folders.
void WriteFileAtomically(const std::filesystem::path& file, const void* data, size_t size);

}  // namespace catalog_tool
