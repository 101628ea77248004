/*
 * Wraps POSIX descriptors and std::filesystem so that failures surface as IoError with the path
 * and the system's reason. Replacing writes all end in the pointer form of WriteAllBytes, which
 * fills a uniquely named temporary file, syncs it, renames it over the target and syncs the
 * folder. The asynchronous forms hand the same blocking functions to the background pool.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/async/Background.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The default argument reads errno at the call, so a caller that must close or unlink first saves
// the value and passes it in.
[[noreturn]] void Fail(const std::string& what, const fs::path& p, int err = errno) {
    throw IoError(what + " '" + p.string() + "': " + std::strerror(err));
}

// For "a.json" in process 812 this gives a name like ".a.json.tmp-812-0-4711". The process id and
// the counter keep concurrent writers apart, and DataFolderLock finds left-overs by the leading
// dot and ".tmp-", so the two must change together.
std::string TempName(const fs::path& target) {
    static std::atomic<uint64_t> counter{0};
    thread_local std::mt19937_64 rng{std::random_device{}()};
    return "." + target.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" +
           std::to_string(counter.fetch_add(1)) + "-" + std::to_string(rng() % 100000);
}

// A write may take only part of the data: if 4 of 10 bytes go out, the loop advances by 4 and
// tries the other 6. A signal before any byte was written just repeats the call.
void WriteFd(int fd, const uint8_t* data, size_t size, const fs::path& p) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot write", p);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// Makes the rename itself durable, as syncing a file does not cover its folder entry. It is best
// effort: the new content is already in place, so a failure here is not reported. An empty path
// means the current folder.
void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool Files::Exists(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

bool Files::DirectoryExists(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

Bytes Files::ReadAllBytes(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("Cannot open", file);
    Bytes out;
    struct stat st{};
    // The size only saves reallocations. The loop reads until end of file, so a file that grows or
    // reports size 0 is still read to its end.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            Fail("Cannot read", file, err);
        }
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return out;
}

std::string Files::ReadAllText(const fs::path& file) {
    Bytes bytes = ReadAllBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

void Files::WriteAllBytes(const fs::path& file, const uint8_t* data, size_t size) {
    fs::path dir = file.parent_path();
    // The temporary file sits beside the target because a rename cannot cross file systems. The
    // result carries the mode of this new file, not that of the file it replaces.
    fs::path temp = dir / TempName(file);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail("Cannot create", temp);
    try {
        WriteFd(fd, data, size, temp);
        // The data must reach the disk before the rename; otherwise a crash could leave the final
        // name on an incomplete file.
        if (::fsync(fd) != 0) Fail("Cannot sync", temp);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    ::close(fd);
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        Fail("Cannot replace", file, err);
    }
    SyncDirectory(dir);
}

void Files::WriteAllBytes(const fs::path& file, const Bytes& bytes) { WriteAllBytes(file, bytes.data(), bytes.size()); }

void Files::WriteAllText(const fs::path& file, std::string_view text) {
    WriteAllBytes(file, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool Files::Copy(const fs::path& from, const fs::path& to, bool overwrite) {
    if (!overwrite && fs::exists(fs::symlink_status(to))) return false;
    // The source is read whole before the target is touched, so a failed read leaves an existing
    // target as it was.
    Bytes bytes = ReadAllBytes(from);
    if (overwrite) {
        WriteAllBytes(to, bytes);
        return true;
    }
    // No overwrite: create exclusively so a file that appears meanwhile is kept.
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        Fail("Cannot create", to);
    }
    try {
        WriteFd(fd, bytes.data(), bytes.size(), to);
    } catch (...) {
        ::close(fd);
        ::unlink(to.c_str());
        throw;
    }
    ::close(fd);
    return true;
}

void Files::Delete(const fs::path& file) {
    std::error_code ec;
    // Removing a file that does not exist sets no error, so deleting twice is fine.
    fs::remove(file, ec);
    if (ec) throw IoError("Cannot delete '" + file.string() + "': " + ec.message());
}

void Files::CreateDirectory(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw IoError("Cannot create folder '" + dir.string() + "': " + ec.message());
}

void Files::DeleteDirectory(const fs::path& dir) {
    std::error_code ec;
    auto status = fs::symlink_status(dir, ec);
    if (ec || !fs::exists(status)) return;
    if (fs::is_symlink(status) || !fs::is_directory(status)) {
        fs::remove(dir, ec);  // the link itself, never its target
    } else {
        // remove_all does not follow symbolic links inside the tree.
        fs::remove_all(dir, ec);
    }
    if (ec) throw IoError("Cannot delete folder '" + dir.string() + "': " + ec.message());
}

std::vector<fs::path> Files::ListFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) out.push_back(it->path());
    if (ec) throw IoError("Cannot list '" + dir.string() + "': " + ec.message());
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// The path is taken by value and moved into the job, because the caller's own variables may be
// gone when the pool runs it. The writing forms do the same with their content.
Task<Bytes> Files::ReadAllBytesAsync(fs::path file) {
    return RunInBackground([file = std::move(file)] { return ReadAllBytes(file); });
}

Task<> Files::WriteAllTextAsync(fs::path file, std::string text) {
    return RunInBackground([file = std::move(file), text = std::move(text)] { WriteAllText(file, text); });
}

Task<> Files::WriteAllBytesAsync(fs::path file, Bytes bytes) {
    return RunInBackground([file = std::move(file), bytes = std::move(bytes)] { WriteAllBytes(file, bytes); });
}

}  // namespace engine
