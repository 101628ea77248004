/*
 * Supplies the import picker with its folders and files. ImportFolders resolves the labelled
 * folders, and ListPngFiles scans a list of them, carrying each label into its entries. File
 * system errors are taken as error codes, so an unreadable folder or file shortens the list
 * instead of ending the scan.
 */
#include "app/skinmaker/editor/SkinFileList.h"

#include "engine/io/XdgUserDirs.h"

#include <algorithm>
#include <cctype>

namespace app::SkinMaker {

namespace fs = std::filesystem;

std::vector<PickerFolder> ImportFolders() {
    std::vector<PickerFolder> out;
    const std::pair<const char*, const char*> dirs[] = {{"PICTURES", "Pictures"}, {"DOWNLOAD", "Downloads"}, {"DESKTOP", "Desktop"}};
    for (auto [name, label] : dirs) {
        fs::path p = engine::XdgUserDirs::Folder(name, label);
        // Where the user dirs point two names at one folder, it is listed once.
        if (std::none_of(out.begin(), out.end(), [&](const PickerFolder& f) { return f.Path == p; })) out.push_back({label, p});
    }
    return out;
}

std::vector<SkinFileEntry> ListPngFiles(const std::vector<PickerFolder>& folders, size_t max) {
    struct Found {
        SkinFileEntry entry;
        fs::file_time_type time;
    };
    std::vector<Found> found;
    for (const PickerFolder& folder : folders) {
        std::error_code ec;
        // The iterator does not descend into subfolders.
        fs::directory_iterator it(folder.Path, fs::directory_options::skip_permission_denied, ec);
        if (ec) continue;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            // A folder that fails partway keeps the entries already found.
            if (ec) break;
            std::string ext = it->path().extension().string();
            // The lambda takes unsigned char because std::tolower is undefined for negative char
            // values, which non-ASCII names can contain.
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
            std::error_code fileEc;
            if (ext != ".png" || !it->is_regular_file(fileEc)) continue;
            auto time = it->last_write_time(fileEc);
            // A file whose time cannot be read, such as one just deleted, is left out since it
            // could not be sorted.
            if (fileEc) continue;
            found.push_back({{it->path(), it->path().filename().string(), folder.Label}, time});
        }
    }
    // Equal times fall back to the path, so the order does not depend on how the directory was
    // read.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time != b.time ? a.time > b.time : a.entry.Path < b.entry.Path; });
    std::vector<SkinFileEntry> out;
    // The limit applies after sorting, so it keeps the newest across all folders together, not per
    // folder.
    for (size_t i = 0; i < found.size() && i < max; ++i) out.push_back(found[i].entry);
    return out;
}

}  // namespace app::SkinMaker
