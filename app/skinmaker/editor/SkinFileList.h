#pragma once
// The PNG files the import picker offers: those directly in the user's Pictures,
// Downloads and Desktop folders, newest first.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace app::SkinMaker {

struct SkinFileEntry {
    std::filesystem::path Path;
    std::string Name;    // the file's name
    std::string Folder;  // the label of the folder it is in ("Pictures"...)
};

struct PickerFolder {
    std::string Label;
    std::filesystem::path Path;
};

/// The user's Pictures, Downloads and Desktop folders (XDG user dirs), each once.
std::vector<PickerFolder> ImportFolders();

/// Regular files ending in ".png" (any case) directly in each folder, newest first, at
/// most `max`; a folder that is missing or unreadable is skipped.
std::vector<SkinFileEntry> ListPngFiles(const std::vector<PickerFolder>& folders, size_t max);

}  // namespace app::SkinMaker
