#pragma once
// The user's saved skins on disk: the list file "ContentYourSkins.json" and each skin's
// PNG and icon PNG under "yourskins/". Skins are the user's own work, so every step is
// ordered to lose nothing: new files are written before the list names them, and old
// files are removed only once the list no longer does.
#include "app/yourskins/DataYourSkins.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace app {

class YourSkinsStore {
public:
    static constexpr const char* LIST_FILE = "ContentYourSkins.json";
    static constexpr const char* FOLDER = "yourskins";
    using Bytes = std::vector<uint8_t>;

    /// `localRoot` is the app's data folder (Local.Path).
    explicit YourSkinsStore(std::filesystem::path localRoot);

    /// Reads the list file. A missing file leaves the list as it was. A file that does not
    /// parse is moved aside (never overwritten), logged, and the list starts empty. After
    /// a good read, the second names a killed rename left (a copy of a file the list
    /// names, under a name it does not) are removed; other files are left alone.
    void LoadListFromJson();

    /// Called after each step of a rename that reaches the disk, so tests can stop the
    /// process at every point in turn.
    std::function<void(const char* step)> afterRenameStep;
    /// Writes the list file atomically. Throws engine::IoError.
    void SaveListFromJson() const;

    const std::vector<DataYourSkins>& List() const { return _content.dataYourSkins; }
    std::optional<size_t> IndexOf(const std::string& name) const;

    /// The name check for saving or renaming the record at `target` (none: a new skin).
    bool CanSaveUnder(std::optional<size_t> target, const std::string& newName) const;
    /// Why that check refuses `newName`, for the user; "" when it passes.
    std::string NameProblem(std::optional<size_t> target, const std::string& newName) const;

    /// Saves a skin under `newName`: writes both PNGs, then the list, then removes the
    /// target's old files if they were elsewhere. The record moves to the end of the list.
    /// Returns the record's new index. Throws std::invalid_argument for a name that fails
    /// the check (nothing is written) and engine::IoError when a write fails (the list
    /// file and the old files are then as they were).
    size_t SaveSkin(std::optional<size_t> target, const std::string& newName, const Bytes& skinPng,
                    const Bytes& iconPng, int idPrefab);

    /// Renames the record and moves its two files along, so a later skin saved under the
    /// old name cannot overwrite them: the new names are made beside the old ones (a hard
    /// link, else a copy), then the list is written, then the old names go. A kill at any
    /// point leaves the old or the new state whole; a failed step puts everything back.
    void Rename(size_t index, const std::string& newName);

    /// Removes the record and its two files (files already gone are skipped).
    void Delete(size_t index);

    /// The pack name of the next install of skin `name` ("Knight_0", "Knight_1", ...):
    /// the counter lives in the settings store under the skin's name.
    static std::string NextPackName(engine::SettingsStore& settings, const std::string& name);

    std::filesystem::path ListFile() const { return _root / LIST_FILE; }
    std::filesystem::path Folder() const { return _root / FOLDER; }

private:
    // A free file path in the folder for `fileStem` + ".png"; paths of the record at
    // `owner` count as free, paths any other record names or files that exist do not.
    std::filesystem::path FreePath(const std::string& fileStem, std::optional<size_t> owner) const;
    // Deletes a file the list named, but only inside our folder: the list file is data
    // and must not be able to point a delete elsewhere.
    void DeleteOwnFile(const std::string& path) const;
    bool InOwnFolder(const std::filesystem::path& path) const;
    bool UsedByOther(const std::filesystem::path& path, std::optional<size_t> owner) const;
    void RemoveRenameLeftovers() const;
    void Step(const char* step) const {
        if (afterRenameStep) afterRenameStep(step);
    }

    std::filesystem::path _root;
    JsonContentYourSkins _content;
};

}  // namespace app
