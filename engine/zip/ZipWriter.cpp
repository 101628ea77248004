/*
 * Builds a ZIP through libzip, which defers the work: adding an entry registers a name and a
 * source, and the bytes are read when the archive is closed. File contents are therefore copied
 * into the writer's buffers first. Names are checked before they reach libzip, and a libzip call
 * that fails while adding or closing becomes an IoError. ArchiveFolder walks a tree through the
 * same public calls.
 */
#include "engine/zip/ZipWriter.h"

#include <zip.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Looks at each part between slashes: "a/../b" is refused at "..", "a//b" at its empty part, while
// "a/" passes because its empty part is the last. A NUL would cut the name short once it is passed
// on as a C string.
void CheckEntryName(const std::string& name) {
    bool bad = name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
               name.find('\0') != std::string::npos;
    size_t start = 0;
    while (!bad && start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string_view part(name.data() + start, end - start);
        if (part == "." || part == ".." || (part.empty() && end != name.size())) bad = true;
        start = end + 1;
    }
    if (bad) throw IoError("Bad ZIP entry name '" + name + "'");
}

// `prefix` is empty at the top and ends with "/" below it. Sorting makes the entry order
// independent of the order the file system lists.
void ArchiveTree(ZipWriter& writer, const fs::path& dir, const std::string& prefix) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    // An error while advancing also ends the loop, so `ec` is checked after it; a half-read folder
    // must not pass for a complete one.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        entries.push_back(*it);
    if (ec) throw IoError("Cannot list '" + dir.string() + "': " + ec.message());
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.path().filename() < b.path().filename(); });
    // Only an empty folder needs an entry of its own; others are implied by the names of what they
    // hold.
    if (entries.empty() && !prefix.empty()) writer.AddDirectory(prefix);
    for (auto& entry : entries) {
        std::string name = prefix + entry.path().filename().string();
        // Does not follow links, so a link to a folder is seen as a link and a cycle cannot be
        // entered.
        auto status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            Log::Warning("Skipping symbolic link '{}' while archiving", entry.path().string());
        } else if (fs::is_directory(status)) {
            ArchiveTree(writer, entry.path(), name + "/");
        } else if (fs::is_regular_file(status)) {
            writer.AddFile(name, entry.path());
        } else {
            Log::Warning("Skipping special file '{}' while archiving", entry.path().string());
        }
    }
}

}  // namespace

ZipWriter::ZipWriter(const fs::path& archive) : _path(archive) {
    int error = 0;
    _zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!_zip) {
        zip_error_t err;
        zip_error_init_with_code(&err, error);
        std::string message = zip_error_strerror(&err);
        zip_error_fini(&err);
        throw IoError("Cannot create archive '" + archive.string() + "': " + message);
    }
}

ZipWriter::~ZipWriter() {
    if (_zip) zip_discard(_zip);
}

// The reason comes from the open handle, so call it before `_zip` is discarded.
void ZipWriter::Fail(const std::string& what) {
    throw IoError(what + " in archive '" + _path.string() + "': " + zip_strerror(_zip));
}

void ZipWriter::Add(const std::string& entryName, std::string_view bytes, time_t mtime, bool stamp) {
    CheckEntryName(entryName);
    if (!_zip) throw IoError("Archive '" + _path.string() + "' is closed");
    // libzip keeps a pointer to these bytes. Appending to a deque leaves its elements in place, so
    // earlier pointers stay valid.
    _buffers.emplace_back(bytes);
    const std::string& data = _buffers.back();
    // The last 0 leaves the buffer's ownership here.
    zip_source_t* source = zip_source_buffer(_zip, data.data(), data.size(), 0);
    if (!source) Fail("Cannot add '" + entryName + "'");
    zip_int64_t index = zip_file_add(_zip, entryName.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive owns the source only after a successful add.
        zip_source_free(source);
        Fail("Cannot add '" + entryName + "'");
    }
    auto i = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(_zip, i, ZIP_CM_DEFLATE, 0) != 0) Fail("Cannot set compression of '" + entryName + "'");
    if (stamp && zip_file_set_mtime(_zip, i, mtime, 0) != 0) Fail("Cannot set the time of '" + entryName + "'");
}

void ZipWriter::AddBytes(const std::string& entryName, std::string_view bytes) { Add(entryName, bytes, 0, false); }

void ZipWriter::AddFile(const std::string& entryName, const fs::path& file) {
    Bytes bytes = Files::ReadAllBytes(file);
    std::error_code ec;
    auto written = fs::last_write_time(file, ec);
    time_t mtime = 0;
    if (!ec)
#ifdef __EMSCRIPTEN__  // emcc's C++ library lacks to_sys; its file clock counts from the Unix epoch
        mtime = std::chrono::system_clock::to_time_t(std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(written.time_since_epoch())));
#else
        mtime = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
#endif
    // When the file's time could not be read, `stamp` is false and the entry is added without it.
    Add(entryName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), mtime, !ec);
}

void ZipWriter::AddDirectory(const std::string& entryName) {
    // "a//" becomes "a"; a name of slashes alone becomes empty and is refused. libzip appends the
    // final slash itself.
    std::string name = entryName;
    while (!name.empty() && name.back() == '/') name.pop_back();
    CheckEntryName(name);
    if (!_zip) throw IoError("Archive '" + _path.string() + "' is closed");
    if (zip_dir_add(_zip, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) Fail("Cannot add folder '" + name + "'");
}

void ZipWriter::Close() {
    if (!_zip) return;
    // An archive with no entries would not be written at all; an empty ZIP is still a ZIP.
    if (zip_get_num_entries(_zip, 0) == 0) {
        zip_discard(_zip);
        _zip = nullptr;
        // The remaining 18 bytes are zero.
        static constexpr char EMPTY[22] = {'P', 'K', 5, 6};
        Files::WriteAllBytes(_path, reinterpret_cast<const uint8_t*>(EMPTY), sizeof EMPTY);
        return;
    }
    // A failed zip_close leaves the handle open: read its message, then discard it, and clear the
    // pointer so the destructor does not discard it again.
    if (zip_close(_zip) != 0) {
        std::string message = zip_strerror(_zip);
        zip_discard(_zip);
        _zip = nullptr;
        throw IoError("Cannot write archive '" + _path.string() + "': " + message);
    }
    _zip = nullptr;
    _buffers.clear();
}

void ZipWriter::ArchiveFolder(const fs::path& folder, const fs::path& archive) {
    std::error_code ec;
    // A link to a folder is refused too, since the link itself is examined.
    auto status = fs::symlink_status(folder, ec);
    if (ec || !fs::is_directory(status)) throw IoError("Not a folder to archive: '" + folder.string() + "'");
    ZipWriter writer(archive);
    ArchiveTree(writer, folder, "");
    writer.Close();
}

}  // namespace engine
