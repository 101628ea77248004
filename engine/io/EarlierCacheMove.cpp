/*
 * Moves each listed entry from the old root to the same relative place under the new one, then
 * prunes the old parent folders this leaves empty. A rename is tried first; folders that cannot go
 * whole are walked child by child, and files on another file system are copied and then removed.
 * Failures are collected in the shared result as they happen, so one stuck entry does not stop the
 * rest.
 */
#include "engine/io/EarlierCacheMove.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/io/Files.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Checked before joining, because joining an absolute path would drop the root and ".." would
// climb out of it. "mods/source" passes; "mods/../x" fails, and so does "mods/", whose last part
// is empty.
bool IsPlainRelative(const fs::path& entry) {
    if (entry.empty() || entry.is_absolute()) return false;
    for (const auto& part : entry)
        if (part == ".." || part == "." || part.empty()) return false;
    return true;
}

class Mover {
public:
    explicit Mover(EarlierCacheMove::Result& result) : _result(result) {}

    void Move(const fs::path& from, const fs::path& to) {
        std::error_code ec;
        // The status is that of the entry itself, so a link is seen as a link and falls through
        // both branches. A missing entry is no problem: there is nothing to move.
        const fs::file_status source = fs::symlink_status(from, ec);
        if (ec || !fs::exists(source)) return;
        if (fs::is_directory(source)) MoveFolder(from, to);
        else if (fs::is_regular_file(source)) MoveFile(from, to);
        // Links and special files are not ours to move.
    }

private:
    void Problem(const fs::path& file, const std::string& why) {
        _result.Problems.push_back("'" + file.string() + "' stays where it was: " + why);
    }

    bool MakeParent(const fs::path& to) {
        std::error_code ec;
        fs::create_directories(to.parent_path(), ec);
        if (ec) {
            Problem(to, "cannot create the folder '" + to.parent_path().string() + "': " + ec.message());
            return false;
        }
        return true;
    }

    void MoveFile(const fs::path& from, const fs::path& to) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(to, ec))) {
            // The new place already holds the copy in use; the old one is stale.
            if (fs::is_regular_file(fs::symlink_status(to, ec)) && fs::remove(from, ec)) return;
            Problem(from, "'" + to.string() + "' is in the way");
            return;
        }
        if (!MakeParent(to)) return;
        // A rename within one file system is atomic and needs no second copy on disk. EXDEV is the
        // one failure that a copy can get round; the others are reported and the file stays.
        if (std::rename(from.c_str(), to.c_str()) == 0) {
            ++_result.Moved;
            return;
        }
        if (errno != EXDEV) {
            Problem(from, std::strerror(errno));
            return;
        }
        // Another file system: a whole copy lands under its final name first.
        try {
            Files::Copy(from, to, /*overwrite=*/true);
        } catch (const std::exception& e) {
            Problem(from, e.what());
            return;
        }
        if (!fs::remove(from, ec)) Problem(from, "copied, but the old copy cannot be removed: " + ec.message());
        // Counted even when the old copy could not be removed, since the new place holds a whole
        // file by then.
        ++_result.Moved;
    }

    void MoveFolder(const fs::path& from, const fs::path& to) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(to, ec))) {
            if (!MakeParent(to)) return;
            // A whole tree moved this way adds one to the count, however many files it holds. When
            // the rename fails, the code goes on to the children, which report their own problems.
            if (std::rename(from.c_str(), to.c_str()) == 0) {
                ++_result.Moved;
                return;
            }
        } else if (!fs::is_directory(fs::symlink_status(to, ec))) {
            Problem(from, "'" + to.string() + "' is in the way");
            return;
        }
        // One by one: the folder is there already, or lies on another file system.
        std::vector<fs::path> children;
        // The listing is finished before anything moves, because moving children changes the
        // folder being iterated.
        for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) children.push_back(it->path());
        if (ec) {
            Problem(from, ec.message());
            return;
        }
        for (const auto& child : children) Move(child, to / child.filename());
        fs::remove(from, ec);  // only when it is empty now
    }

    EarlierCacheMove::Result& _result;
};

}  // namespace

EarlierCacheMove::Result EarlierCacheMove::Run(const fs::path& fromRoot, const fs::path& toRoot,
                                               const std::vector<std::string>& entries) {
    Result result;
    Mover mover(result);
    for (const auto& name : entries) {
        const fs::path entry(name);
        if (!IsPlainRelative(entry)) {
            result.Problems.push_back("'" + name + "' is not a plain relative path; not moved");
            continue;
        }
        mover.Move(fromRoot / entry, toRoot / entry);
        // Folders of the old layout that only held moved entries ("mods" of "mods/source").
        std::error_code ec;
        // For "a/b/c" this tries "a/b", then "a", and ends at the empty path, so the old root
        // itself is never removed. The first folder that is not empty ends the climb, since its
        // parents cannot be empty either.
        for (fs::path parent = entry.parent_path(); !parent.empty(); parent = parent.parent_path()) {
            const fs::path folder = fromRoot / parent;
            if (!fs::is_directory(fs::symlink_status(folder, ec)) || !fs::is_empty(folder, ec) || !fs::remove(folder, ec)) break;
        }
    }
    return result;
}

}  // namespace engine
