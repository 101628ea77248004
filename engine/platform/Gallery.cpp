/*
 * Finds the user's pictures folder and saves images into album folders below the gallery's own
 * root. SaveImage passes both names through NameProblem, writes and flushes a temporary file, then
 * links it under the first free name and records the result. Failures are thrown, and the
 * temporary name is unlinked on each path once the file is open.
 */
#include "engine/platform/Gallery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/encoding/Utf8.h"
#include "engine/io/Files.h"
#include "engine/io/XdgDirs.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// "$HOME/Pictures" style value of the user-dirs file.
fs::path ExpandHome(std::string value, const fs::path& home) {
    // The slash is dropped with the prefix, because joining a path that starts with "/" would
    // discard home: "$HOME/Pictures" gives "Pictures" to append, and "$HOME" alone gives an empty
    // rest.
    if (value.rfind("$HOME", 0) == 0) return home / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
    return value;
}

fs::path FromUserDirsFile(const fs::path& home) {
    fs::path file = XdgDirs::ConfigHome() / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        fs::path dir = ExpandHome(value, home);
        // A relative value is skipped and reading goes on, so the first absolute entry wins. A
        // file that cannot be opened yields no lines and thus an empty path.
        if (dir.is_absolute()) return dir;
    }
    return {};
}

void WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal arrived before any byte was written, so the same range is tried again. A short
        // write only advances done, and the loop sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw IoError(std::string("gallery write failed: ") + std::strerror(errno));
        done += static_cast<size_t>(n);
    }
    // Flushed before SaveImage links the final name, so a write error surfaces while the image is
    // still under its temporary name.
    if (::fsync(fd) != 0) throw IoError(std::string("gallery write failed: ") + std::strerror(errno));
}

// Puts the number ahead of the extension: "cat.png" with 2 becomes "cat (2).png".
std::string Numbered(std::string_view fileName, int n) {
    fs::path p(fileName);
    std::string stem = p.stem().string(), ext = p.extension().string();
    if (stem.empty()) std::swap(stem, ext);  // ".png" alone: no stem to number
    return stem + " (" + std::to_string(n) + ")" + ext;
}

}  // namespace

fs::path Gallery::UserPicturesFolder() {
    const fs::path home = XdgDirs::Home();
    // An absolute path in the environment beats the user-dirs file; an empty or relative one is
    // ignored.
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env && fs::path(env).is_absolute()) return env;
    if (fs::path dir = FromUserDirsFile(home); !dir.empty()) return dir;
    return home / "Pictures";
}

// Returns the end of a sentence, which SaveImage appends to "cannot be used: ", or "" when the
// name will do.
std::string Gallery::NameProblem(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name == "." || name == "..") return "it names a folder";
    if (!Utf8::IsValid(name)) return "it is not UTF-8 text";
    for (char c : name) {
        auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') return "it holds a path separator";
        if (b < 0x20 || b == 0x7F) return "it holds a control character";
    }
    // Counted in bytes, not characters. The longest suffix, " (9999)", adds 7, so a name of 240
    // grows to 247, under the usual limit of 255.
    if (name.size() > 240) return "it is too long";  // room for " (N)"
    return "";
}

#ifndef __EMSCRIPTEN__  // the browser's gallery is a download (browser/GalleryDownload.cpp)
fs::path Gallery::SaveImage(std::string_view album, std::string_view fileName, const std::vector<uint8_t>& bytes) {
    // Both names are checked before the folder is created, so a refused name leaves nothing on
    // disk.
    for (auto [what, name] : {std::pair{"album", album}, std::pair{"file name", fileName}}) {
        if (std::string problem = NameProblem(name); !problem.empty())
            throw std::invalid_argument(std::string("gallery ") + what + " cannot be used: " + problem);
    }
    const fs::path folder = _pictures / fs::path(std::string(album));
    Files::CreateDirectory(folder);

    // Write aside, then link under the final name: link() never replaces a file, so two
    // saves of the same name, even at once, both land.
    const fs::path temp = folder / (".gallery.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(_records.size()));
    // The temporary file sits in the album folder because link() cannot cross file systems.
    // O_TRUNC empties a leftover of the same name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw IoError(std::string("gallery save failed: ") + std::strerror(errno));
    try {
        WriteAll(fd, bytes);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    ::close(fd);
    for (int n = 0; n < 10000; ++n) {
        // Tries "cat.png", then "cat (1).png" and on to "cat (9999).png".
        fs::path target = folder / (n == 0 ? std::string(fileName) : Numbered(fileName, n));
        if (::link(temp.c_str(), target.c_str()) == 0) {
            ::unlink(temp.c_str());
            // Recorded only once the link exists. The longer list also gives the next save a
            // different temporary name.
            _records.push_back({std::string(album), target});
            Log::Info("Saved {} to the gallery album {}", target.filename().string(), std::string(album));
            return target;
        }
        // Only a taken name leads to the next number; another error would most likely repeat, so
        // it ends the save.
        if (errno != EEXIST) {
            // Kept because unlink may overwrite errno before the message is built.
            int e = errno;
            ::unlink(temp.c_str());
            throw IoError(std::string("gallery save failed: ") + std::strerror(e));
        }
    }
    ::unlink(temp.c_str());
    throw IoError("gallery save failed: no free file name");
}
#endif

}  // namespace engine
