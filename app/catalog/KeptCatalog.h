#pragma once
// The last good copy of each catalog file, kept in the cache folder so that a run without
// a connection can start from it. One file per catalog file: a JSON header line (storage
// revision, time fetched) and then the file's bytes, written whole by an atomic replace,
// so the revision and the bytes it names can never part.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

class KeptCatalog {
public:
    struct Entry {
        std::string Revision;   // the storage service's revision or content hash; may be empty
        std::string FetchedAt;  // ISO 8601 UTC time the copy was fetched or confirmed
    };

    /// `folder` holds the kept copies (made on the first Keep).
    explicit KeptCatalog(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// The header of the kept copy of `storagePath`; nothing when none is kept or its
    /// header cannot be read (that copy is then set aside, with a logged error).
    std::optional<Entry> Find(const std::string& storagePath) const;
    /// Keeps the bytes of `localFile` as the copy of `storagePath`. Throws on an I/O error.
    void Keep(const std::string& storagePath, const std::filesystem::path& localFile, const Entry& entry) const;
    /// Writes the kept bytes of `storagePath` to `localFile` (atomically); returns the
    /// header, or nothing when no usable copy is kept.
    std::optional<Entry> Restore(const std::string& storagePath, const std::filesystem::path& localFile) const;
    /// Moves a kept copy that turned out damaged out of the way (renamed ".damaged"), so
    /// that it is neither used nor offered as a revision again.
    void SetAside(const std::string& storagePath) const;

    /// The current UTC time as "YYYY-MM-DDTHH:MM:SSZ".
    static std::string NowIso();

private:
    std::filesystem::path PathOf(const std::string& storagePath) const;

    std::filesystem::path _folder;
};

}  // namespace app
