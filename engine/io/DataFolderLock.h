#pragma once
// An exclusive hold on a data folder for the whole run (flock on a lock file in it), so a
// second instance on the same folder cannot sweep or replace the first one's files.
#include <filesystem>
#include <stdexcept>

namespace engine {

/// Another process holds the data folder.
class DataFolderBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "blockshelf.lock";

    /// Takes the lock without waiting; throws DataFolderBusy when another process has it
    /// and IoError when the lock file cannot be opened.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Removes every left-over temporary file of an atomic write (".NAME.tmp-*") under the
    /// folder, at any depth; links are not followed. Returns how many went. Safe only
    /// while the lock is held: then no write of ours is under way.
    size_t RemoveStaleTemporaries(uintmax_t* bytes = nullptr) const;

private:
    std::filesystem::path _folder;
    int _fd = -1;
};

}  // namespace engine
