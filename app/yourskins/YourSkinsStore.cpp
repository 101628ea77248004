/*
 * Keeps the list of saved skins and their PNG files in step on disk. Changes follow one order: new
 * files first, then the list, and old files last, so an interruption tends to leave a spare file
 * and not a record without one. When writing the list fails, the list in memory goes back to what
 * it was and the error is passed on. Loading comes first: it fills the list and clears away what
 * an interrupted rename left.
 */
#include "app/yourskins/YourSkinsStore.h"

#include "app/yourskins/SkinNames.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"

#include <chrono>
#include <stdexcept>
#include <system_error>

namespace app {
namespace fs = std::filesystem;

namespace {

// Paths are compared as normalised text, without asking the disk, so files that do not exist can
// be compared too.
fs::path Normal(const fs::path& p) { return p.lexically_normal(); }

// The microsecond stamp keeps a second unreadable list from taking the name of the first.
std::string SetAsideName(const fs::path& file) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return file.filename().string() + ".unreadable-" + std::to_string(micros);
}

}  // namespace

YourSkinsStore::YourSkinsStore(fs::path localRoot) : _root(std::move(localRoot)) {}

// A missing file means an empty list. A file that does not parse is moved aside and the list
// starts empty; if it cannot be moved, the load throws.
void YourSkinsStore::LoadListFromJson() {
    const fs::path file = ListFile();
    if (!engine::Files::Exists(file)) {
        _content = {};
        return;
    }
    // Outside the try block, so a failure to read the file is passed on and does not get the file
    // set aside as unreadable.
    std::string text = engine::Files::ReadAllText(file);
    try {
        _content = JsonContentYourSkins::FromJson(text);
    } catch (const std::runtime_error& e) {
        // Keep the user's file: a later save must not replace it with an empty list.
        fs::path aside = file.parent_path() / SetAsideName(file);
        std::error_code ec;
        fs::rename(file, aside, ec);
        if (ec) {
            engine::Log::Error("Saved skins list cannot be read ({}) nor set aside ({}); saving is refused", e.what(),
                               ec.message());
            throw engine::IoError("the saved skins list is unreadable and could not be set aside");
        }
        engine::Log::Error("Saved skins list cannot be read ({}); kept as {}, starting an empty list", e.what(),
                           aside.filename().string());
        _content = {};
        return;
    }
    // Reached only with a list that parsed, because leftovers are judged against the files it
    // names.
    RemoveRenameLeftovers();
}

void YourSkinsStore::RemoveRenameLeftovers() const {
    // Only files that exist in the store's own folder can prove that another file is a duplicate.
    std::vector<fs::path> named;
    for (const DataYourSkins& r : List())
        for (const std::string& p : {r.localPathSource, r.urlPathIcon})
            if (!p.empty() && InOwnFolder(p) && engine::Files::Exists(p)) named.push_back(Normal(p));
    std::vector<fs::path> files;
    try {
        files = engine::Files::ListFiles(Folder());
    } catch (const std::exception&) {
        return;  // no folder yet
    }
    for (const fs::path& file : files) {
        // A file that some record names is never a leftover, even when its content equals
        // another's.
        if (file.extension() != ".png" || UsedByOther(file, std::nullopt)) continue;
        // Only an exact second of a named file is a rename's leftover; anything else
        // might be the only copy of something and stays.
        bool duplicate = false;
        for (const fs::path& n : named) {
            std::error_code ec;
            // A rename leaves either a hard link, which is the same file under two names, or a
            // copy, which has equal bytes. Comparing sizes first avoids reading files that cannot
            // match.
            if (fs::equivalent(file, n, ec) ||
                (fs::file_size(file, ec) == fs::file_size(n, ec) && !ec &&
                 engine::Files::ReadAllBytes(file) == engine::Files::ReadAllBytes(n))) {
                duplicate = true;
                break;
            }
        }
        if (!duplicate) continue;
        std::error_code ec;
        fs::remove(file, ec);
        if (ec) engine::Log::Warning("Saved skins: {} left by an interrupted rename could not be removed: {}",
                                     file.filename().string(), ec.message());
        else engine::Log::Info("Saved skins: removed {}, left by an interrupted rename", file.filename().string());
    }
}

void YourSkinsStore::SaveListFromJson() const { engine::Files::WriteAllText(ListFile(), _content.ToJson()); }

std::optional<size_t> YourSkinsStore::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < List().size(); ++i)
        if (List()[i].name == name) return i;
    return std::nullopt;
}

bool YourSkinsStore::CanSaveUnder(std::optional<size_t> target, const std::string& newName) const {
    // The record is passed as a pointer into the list because the name check recognises it by
    // address; a copy would clash with itself. An index past the end is treated as a new skin.
    const DataYourSkins* record = target && *target < List().size() ? &List()[*target] : nullptr;
    return SkinNames::CanSaveUnder(List(), record, newName);
}

std::string YourSkinsStore::NameProblem(std::optional<size_t> target, const std::string& newName) const {
    const DataYourSkins* record = target && *target < List().size() ? &List()[*target] : nullptr;
    return SkinNames::Problem(List(), record, newName);
}

// True only for direct children of the folder. Normalising first means that a path leaving it
// through ".." does not count as inside.
bool YourSkinsStore::InOwnFolder(const fs::path& path) const {
    if (path.empty()) return false;
    return Normal(path).parent_path() == Normal(Folder());
}

// With no owner given, all records are checked.
bool YourSkinsStore::UsedByOther(const fs::path& path, std::optional<size_t> owner) const {
    const fs::path p = Normal(path);
    for (size_t i = 0; i < List().size(); ++i) {
        if (owner && i == *owner) continue;
        if (Normal(List()[i].localPathSource) == p || Normal(List()[i].urlPathIcon) == p) return true;
    }
    return false;
}

// Tries the plain stem, then "~1", "~2" and so on. If a skin called "iconHero" already holds
// iconHero.png, the icon of a new skin "Hero" becomes iconHero~1.png. Nothing is reserved, so the
// caller has to create the file before asking for another.
fs::path YourSkinsStore::FreePath(const std::string& fileStem, std::optional<size_t> owner) const {
    auto ownedByOwner = [&](const fs::path& p) {
        if (!owner || *owner >= List().size()) return false;
        const DataYourSkins& r = List()[*owner];
        return Normal(r.localPathSource) == Normal(p) || Normal(r.urlPathIcon) == Normal(p);
    };
    for (int n = 0;; ++n) {
        fs::path candidate = Folder() / (fileStem + (n == 0 ? "" : "~" + std::to_string(n)) + ".png");
        if (UsedByOther(candidate, owner)) continue;
        if (engine::Files::Exists(candidate) && !ownedByOwner(candidate)) continue;
        return candidate;
    }
}

// A record may name a file elsewhere; such a file is left alone.
void YourSkinsStore::DeleteOwnFile(const std::string& path) const {
    if (path.empty() || !engine::Files::Exists(path)) return;
    if (!InOwnFolder(path)) {
        engine::Log::Warning("Saved skin file outside the saved skins folder is left alone");
        return;
    }
    engine::Files::Delete(path);
}

// Saves a new skin or replaces the target. The record always goes to the end of the list, so a
// replaced skin changes its index and those after it move down by one; the returned index is the
// new place.
size_t YourSkinsStore::SaveSkin(std::optional<size_t> target, const std::string& newName, const Bytes& skinPng,
                                const Bytes& iconPng, int idPrefab) {
    if (target && *target >= List().size()) target.reset();
    // Thrown before any file is written.
    if (!CanSaveUnder(target, newName)) throw std::invalid_argument("a skin cannot be saved under this name");
    engine::Files::CreateDirectory(Folder());

    const fs::path skinPath = FreePath(newName, target);
    const fs::path iconPath = FreePath("icon" + newName, target);
    engine::Files::WriteAllBytes(skinPath, skinPng);
    engine::Files::WriteAllBytes(iconPath, iconPng);

    std::optional<DataYourSkins> old;
    // A whole copy, since both the erase and the append have to be undone if the list cannot be
    // written.
    JsonContentYourSkins before = _content;
    if (target) {
        old = List()[*target];
        _content.dataYourSkins.erase(_content.dataYourSkins.begin() + static_cast<std::ptrdiff_t>(*target));
    }
    _content.dataYourSkins.push_back({newName, iconPath.string(), skinPath.string(), idPrefab});
    try {
        SaveListFromJson();
    } catch (...) {
        _content = std::move(before);
        throw;
    }
    // Deletion waits for the list write, so a failed write does not leave the list naming files
    // that were removed.
    if (old) {
        if (Normal(old->localPathSource) != Normal(skinPath)) DeleteOwnFile(old->localPathSource);
        if (Normal(old->urlPathIcon) != Normal(iconPath)) DeleteOwnFile(old->urlPathIcon);
    }
    return List().size() - 1;
}

// Gives both files their new names in three steps, with the list write as the turning point: a
// failure before it restores the record and removes the new names, and one after it leaves the
// rename in force.
void YourSkinsStore::Rename(size_t index, const std::string& newName) {
    if (index >= List().size()) throw std::out_of_range("no saved skin at this index");
    if (!CanSaveUnder(index, newName)) throw std::invalid_argument("a skin cannot be renamed to this name");
    DataYourSkins& record = _content.dataYourSkins[index];
    if (record.name == newName) return;
    engine::Files::CreateDirectory(Folder());

    // Step 1: each file also under its new name. Until the list names them these are
    // only seconds of files it does name, which the start-up removes.
    std::vector<fs::path> made;
    auto dropMade = [&] {
        for (const fs::path& p : made) {
            std::error_code ec;
            fs::remove(p, ec);
        }
    };
    // Returns the path the record should hold afterwards. An empty path, a missing file or one
    // outside the folder keeps its stored path, so the rename still goes through for the rest.
    auto secondName = [&](const std::string& stored, const std::string& stem) -> std::string {
        if (stored.empty() || !engine::Files::Exists(stored) || !InOwnFolder(stored)) return stored;
        const fs::path to = FreePath(stem, index);
        if (Normal(to) == Normal(stored)) return stored;
        std::error_code ec;
        // A hard link needs no second copy of the data; where the link cannot be made, the bytes
        // are copied.
        fs::create_hard_link(stored, to, ec);
        if (ec && !engine::Files::Copy(stored, to)) throw engine::IoError("a saved skin file could not be copied");
        // Listed so that a later failure can remove it again.
        made.push_back(to);
        Step("new name made");
        return to.string();
    };

    const DataYourSkins before = record;
    try {
        // Both paths are found before the record changes, because FreePath reads the record to see
        // which files it already holds.
        const std::string skin = secondName(record.localPathSource, newName);
        const std::string icon = secondName(record.urlPathIcon, "icon" + newName);
        // Step 2: the list names the new files (one atomic write).
        record.name = newName;
        record.localPathSource = skin;
        record.urlPathIcon = icon;
        SaveListFromJson();
    } catch (...) {
        record = before;
        dropMade();
        throw;
    }
    Step("list written");
    // Step 3: the old names go; a kill before this leaves seconds the start-up removes.
    for (const std::string& old : {before.localPathSource, before.urlPathIcon}) {
        // Checks the renamed record as well, so a file whose path did not change is kept.
        if (old.empty() || !InOwnFolder(old) || UsedByOther(old, std::nullopt)) continue;
        std::error_code ec;
        fs::remove(old, ec);
        // Only a warning, as the list already names the new files; the next load can remove the
        // duplicate.
        if (ec) engine::Log::Warning("Saved skins: the old file {} could not be removed: {}", fs::path(old).filename().string(),
                                     ec.message());
        Step("old name removed");
    }
}

void YourSkinsStore::Delete(size_t index) {
    if (index >= List().size()) throw std::out_of_range("no saved skin at this index");
    // Copied before the erase, both to put it back at the same index if the write fails and to
    // know which files to delete.
    DataYourSkins record = List()[index];
    _content.dataYourSkins.erase(_content.dataYourSkins.begin() + static_cast<std::ptrdiff_t>(index));
    try {
        SaveListFromJson();
    } catch (...) {
        _content.dataYourSkins.insert(_content.dataYourSkins.begin() + static_cast<std::ptrdiff_t>(index), record);
        throw;
    }
    // Files go only once the list no longer names them.
    DeleteOwnFile(record.localPathSource);
    DeleteOwnFile(record.urlPathIcon);
}

// The counter is stored under the pack's own name and raised on each call: the first call for
// "Hero" gives "Hero_0", the next "Hero_1".
std::string YourSkinsStore::NextPackName(engine::SettingsStore& settings, const std::string& name) {
    const int64_t count = settings.GetInt(name, 0);
    settings.SetInt(name, count + 1);
    return name + "_" + std::to_string(count);
}

}  // namespace app
