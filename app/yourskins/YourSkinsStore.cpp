#include "app/yourskins/YourSkinsStore.h"

#include <chrono>
#include <stdexcept>
#include <system_error>

#include "app/yourskins/SkinNames.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"

namespace app {
namespace fs = std::filesystem;

namespace {

fs::path Normal(const fs::path& p) { return p.lexically_normal(); }

std::string SetAsideName(const fs::path& file) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return file.filename().string() + ".unreadable-" + std::to_string(micros);
}

}  // namespace

YourSkinsStore::YourSkinsStore(fs::path localRoot) : _root(std::move(localRoot)) {}

void YourSkinsStore::LoadListFromJson() {
    const fs::path file = ListFile();
    if (!engine::Files::Exists(file)) {
        _content = {};
        return;
    }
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
    }
}

void YourSkinsStore::SaveListFromJson() const { engine::Files::WriteAllText(ListFile(), _content.ToJson()); }

std::optional<size_t> YourSkinsStore::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < List().size(); ++i)
        if (List()[i].name == name) return i;
    return std::nullopt;
}

bool YourSkinsStore::CanSaveUnder(std::optional<size_t> target, const std::string& newName) const {
    const DataYourSkins* record = target && *target < List().size() ? &List()[*target] : nullptr;
    return SkinNames::CanSaveUnder(List(), record, newName);
}

bool YourSkinsStore::InOwnFolder(const fs::path& path) const {
    if (path.empty()) return false;
    return Normal(path).parent_path() == Normal(Folder());
}

bool YourSkinsStore::UsedByOther(const fs::path& path, std::optional<size_t> owner) const {
    const fs::path p = Normal(path);
    for (size_t i = 0; i < List().size(); ++i) {
        if (owner && i == *owner) continue;
        if (Normal(List()[i].localPathSource) == p || Normal(List()[i].urlPathIcon) == p) return true;
    }
    return false;
}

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

void YourSkinsStore::DeleteOwnFile(const std::string& path) const {
    if (path.empty() || !engine::Files::Exists(path)) return;
    if (!InOwnFolder(path)) {
        engine::Log::Warning("Saved skin file outside the saved skins folder is left alone");
        return;
    }
    engine::Files::Delete(path);
}

size_t YourSkinsStore::SaveSkin(std::optional<size_t> target, const std::string& newName, const Bytes& skinPng,
                                const Bytes& iconPng, int idPrefab) {
    if (target && *target >= List().size()) target.reset();
    if (!CanSaveUnder(target, newName)) throw std::invalid_argument("a skin cannot be saved under this name");
    engine::Files::CreateDirectory(Folder());

    const fs::path skinPath = FreePath(newName, target);
    const fs::path iconPath = FreePath("icon" + newName, target);
    engine::Files::WriteAllBytes(skinPath, skinPng);
    engine::Files::WriteAllBytes(iconPath, iconPng);

    std::optional<DataYourSkins> old;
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
    if (old) {
        if (Normal(old->localPathSource) != Normal(skinPath)) DeleteOwnFile(old->localPathSource);
        if (Normal(old->urlPathIcon) != Normal(iconPath)) DeleteOwnFile(old->urlPathIcon);
    }
    return List().size() - 1;
}

void YourSkinsStore::Rename(size_t index, const std::string& newName) {
    if (index >= List().size()) throw std::out_of_range("no saved skin at this index");
    if (!CanSaveUnder(index, newName)) throw std::invalid_argument("a skin cannot be renamed to this name");
    DataYourSkins& record = _content.dataYourSkins[index];
    if (record.name == newName) return;
    engine::Files::CreateDirectory(Folder());

    struct Move {
        fs::path from, to;
    };
    std::vector<Move> done;
    auto undo = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            std::error_code ec;
            fs::rename(it->to, it->from, ec);
            if (ec) engine::Log::Error("Saved skin file could not be moved back: {}", ec.message());
        }
    };
    auto moveFile = [&](std::string& stored, const std::string& stem) {
        if (stored.empty() || !engine::Files::Exists(stored) || !InOwnFolder(stored)) return;
        fs::path to = FreePath(stem, index);
        if (Normal(to) == Normal(stored)) return;
        std::error_code ec;
        fs::rename(stored, to, ec);
        if (ec) throw engine::IoError("a saved skin file could not be moved: " + ec.message());
        done.push_back({stored, to});
    };

    DataYourSkins before = record;
    try {
        moveFile(record.localPathSource, newName);
        moveFile(record.urlPathIcon, "icon" + newName);
        for (const Move& m : done) {
            if (Normal(m.from) == Normal(before.localPathSource)) record.localPathSource = m.to.string();
            if (Normal(m.from) == Normal(before.urlPathIcon)) record.urlPathIcon = m.to.string();
        }
        record.name = newName;
        SaveListFromJson();
    } catch (...) {
        undo();
        record = before;
        throw;
    }
}

void YourSkinsStore::Delete(size_t index) {
    if (index >= List().size()) throw std::out_of_range("no saved skin at this index");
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

std::string YourSkinsStore::NextPackName(engine::SettingsStore& settings, const std::string& name) {
    const int64_t count = settings.GetInt(name, 0);
    settings.SetInt(name, count + 1);
    return name + "_" + std::to_string(count);
}

}  // namespace app
