/*
 * Brings the storage folder up to date with a built folder by comparing content hashes. Publish
 * lists the local files, refuses the run before any network call if a catalog file is absent or a
 * file is too large, then connects, fetches the remote hashes and walks the files in upload order.
 * The first failed upload ends the run; since a file is skipped when the hashes agree, a second
 * run carries on from there. A dry run also connects and lists, but only prints what would be
 * sent.
 */
#include "tools/blockshelf-catalog/Publisher.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>

#include "tools/blockshelf-catalog/StorageClient.h"
#include "tools/content-hash/ContentHash.h"

namespace catalog_tool {

namespace fs = std::filesystem;

namespace {

struct LocalFile {
    std::string Path;  // storage-relative, "/"-separated
    uint64_t Size = 0;
};

// Remote paths are keyed by the service's lowercase form, so a local "Mods/A.tex" must become
// "mods/a.tex" to be found. Only A to Z change; other bytes pass through.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

/// Every file of the folder except hidden ones (the build's record, temporaries).
std::vector<LocalFile> FilesOf(const fs::path& folder) {
    std::vector<LocalFile> files;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            // Skipping the entry alone would still let the iterator descend into a hidden folder.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        // is_regular_file follows links, so a link to a file needs its own test.
        if (!it->is_regular_file() || it->is_symlink()) continue;
        files.push_back({fs::relative(it->path(), folder).generic_string(), it->file_size()});
    }
    std::sort(files.begin(), files.end(), [](const LocalFile& a, const LocalFile& b) { return a.Path < b.Path; });
    return files;
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int Publisher::Publish(const PublishOptions& options, StorageClient& client, std::ostream& out, std::ostream& err) {
    std::vector<LocalFile> files = FilesOf(options.Out);
    std::vector<std::string> catalogFiles = options.Files.All();
    std::set<std::string> catalog(catalogFiles.begin(), catalogFiles.end());
    for (const auto& name : catalogFiles) {
        if (std::none_of(files.begin(), files.end(), [&](const LocalFile& f) { return f.Path == name; })) {
            err << "publish: " << (options.Out / name).string() << " is missing; run build first\n";
            return 1;
        }
    }
    for (const auto& file : files) {
        if (file.Size > MAX_UPLOAD_BYTES) {
            err << "publish: " << file.Path << " is larger than the service's single upload (150 MiB); nothing was uploaded\n";
            return 1;
        }
    }
    client.Connect();
    std::map<std::string, std::string> remote = client.ListFiles();

    // The files the catalog names go first, the catalog files after them in a fixed order.
    std::vector<const LocalFile*> order;
    // The pointers refer into files, which must not grow or be reordered from here on.
    for (const auto& file : files)
        if (!catalog.count(file.Path)) order.push_back(&file);
    for (const auto& name : catalogFiles)
        for (const auto& file : files)
            if (file.Path == name) order.push_back(&file);

    size_t changed = 0, unchanged = 0;
    for (const LocalFile* file : order) {
        std::string hash = tools::ContentHash::OfFile(options.Out / file->Path);
        auto there = remote.find(Lower(file->Path));
        if (there != remote.end() && there->second == hash) {
            ++unchanged;
            continue;
        }
        ++changed;
        if (options.DryRun) {
            out << "would upload " << file->Path << " (" << file->Size << " bytes)\n";
            continue;
        }
        try {
            std::string stored = client.Upload(file->Path, ReadBytes(options.Out / file->Path));
            // An empty result means the reply carried no hash, and the upload then counts as done.
            if (!stored.empty() && stored != hash) throw std::runtime_error("the service stored other bytes than were sent");
        } catch (const std::exception& e) {
            // True while the failing file is not a catalog file: those come last, so none has been
            // sent yet.
            bool catalogLeft = !catalog.count(file->Path);
            err << "publish: upload of " << file->Path << " failed: " << e.what() << "; stopped"
                << (catalogLeft ? ", the catalog files were not replaced" : "") << '\n';
            return 1;
        }
        out << "uploaded " << file->Path << " (" << file->Size << " bytes)\n";
    }
    out << (options.DryRun ? "would upload " : "uploaded ") << changed << ", unchanged " << unchanged << '\n';
    return 0;
}

}  // namespace catalog_tool
