/*
 * Opens a lock file in the folder and takes an exclusive flock on it without waiting; the
 * descriptor then stays open as long as the object, and with it the lock. The sweep of left-over
 * temporaries goes by file name alone, so it needs that hold to tell an abandoned file from one
 * still being written.
 */
#include "engine/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace engine {

DataFolderLock::DataFolderLock(const fs::path& folder) : _folder(folder) {
    const fs::path file = folder / FILE_NAME;
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (_fd < 0) throw IoError("Cannot open the lock file '" + file.string() + "': " + std::strerror(errno));
    int rc;
    do rc = ::flock(_fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // The close below may overwrite errno, and the choice of exception depends on it. A
        // constructor that throws never gets its destructor run, so the descriptor is closed here.
        const int err = errno;
        ::close(_fd);
        _fd = -1;
        if (err == EWOULDBLOCK)
            throw DataFolderBusy("Another Blockshelf is already running on the data folder '" + folder.string() +
                                 "'; close it or choose another folder with --data-dir");
        throw IoError("Cannot lock the data folder '" + folder.string() + "': " + std::strerror(err));
    }
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);  // closing releases the lock
}

size_t DataFolderLock::RemoveStaleTemporaries(uintmax_t* bytes) const {
    size_t removed = 0;
    uintmax_t total = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(_folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The search starts at index 1, so ".a.json.tmp-8-0-5" matches while a file called just
        // ".tmp-8" is kept.
        if (name.size() < 2 || name[0] != '.' || name.find(".tmp-", 1) == std::string::npos) continue;
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
        const uintmax_t size = it->file_size(fileEc);
        if (fs::remove(it->path(), fileEc)) {
            ++removed;
            if (size != static_cast<uintmax_t>(-1)) total += size;
        }
    }
    if (bytes) *bytes = total;
    return removed;
}

}  // namespace engine
