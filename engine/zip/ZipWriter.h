#pragma once
// Writes a new ZIP archive with deflated entries. The archive appears under its name
// only when Close succeeds (libzip writes a temporary file and renames it).
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/Files.h"

struct zip;

namespace engine {

class ZipWriter {
public:
    /// Starts an archive; throws IoError when a file already exists there.
    explicit ZipWriter(const std::filesystem::path& archive);
    ~ZipWriter();  // discards an archive that was not closed
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    /// Entry names are relative, "/"-separated, without "." or ".." parts.
    void AddBytes(const std::string& entryName, std::string_view bytes);
    /// Reads the file now; the entry keeps the file's modification time.
    void AddFile(const std::string& entryName, const std::filesystem::path& file);
    void AddDirectory(const std::string& entryName);
    void Close();

    /// Archives everything below `folder` (the folder itself is not an entry) with entry
    /// names relative to it. Symbolic links are skipped, never followed.
    static void ArchiveFolder(const std::filesystem::path& folder, const std::filesystem::path& archive);

private:
    void Add(const std::string& entryName, std::string_view bytes, time_t mtime, bool stamp);
    [[noreturn]] void Fail(const std::string& what);

    std::filesystem::path _path;
    zip* _zip = nullptr;
    std::deque<std::string> _buffers;  // libzip reads them at Close
};

}  // namespace engine
