#include "engine/io/SettingsStore.h"

#include <chrono>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

namespace {
constexpr int FORMAT_VERSION = 1;
}

SettingsStore::SettingsStore(std::filesystem::path file) { Open(std::move(file)); }

void SettingsStore::Open(std::filesystem::path file) {
    _file = std::move(file);
    _values.clear();
    RemoveStaleTemporaries();
    Load();
}

void SettingsStore::RemoveStaleTemporaries() {
    // A save killed half-way leaves its temporary file; the store itself is intact.
    std::error_code ec;
    const std::string prefix = "." + _file.filename().string() + ".tmp-";
    for (auto it = std::filesystem::directory_iterator(_file.parent_path(), ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(it->path(), ec);
}

void SettingsStore::Load() {
    if (!Files::Exists(_file)) return;
    try {
        auto doc = nlohmann::json::parse(Files::ReadAllText(_file));
        if (!doc.is_object() || doc.value("version", 0) != FORMAT_VERSION) throw std::runtime_error("not a settings file of this version");
        std::map<std::string, Value> loaded;
        for (auto& [k, v] : doc.at("int").items()) loaded[k] = v.get<int64_t>();
        for (auto& [k, v] : doc.at("float").items()) loaded[k] = v.get<double>();
        for (auto& [k, v] : doc.at("string").items()) loaded[k] = v.get<std::string>();
        _values = std::move(loaded);
    } catch (const std::exception& e) {
        auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        std::filesystem::path aside = _file;
        aside += ".unreadable-" + std::to_string(stamp);
        std::error_code ec;
        std::filesystem::rename(_file, aside, ec);
        Log::Warning("Settings file '{}' could not be read ({}); moved aside to '{}', starting empty",
                     _file.filename().string(), e.what(), aside.filename().string());
        _values.clear();
    }
}

void SettingsStore::CheckUtf8(const std::string& text, const char* what) {
    try {
        (void)nlohmann::json(text).dump();
    } catch (const nlohmann::json::type_error&) {
        throw std::invalid_argument(std::string("Settings ") + what + " is not valid UTF-8");
    }
}

int64_t SettingsStore::GetInt(const std::string& key, int64_t fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (auto* v = std::get_if<int64_t>(&it->second)) return *v;
    return fallback;
}

double SettingsStore::GetFloat(const std::string& key, double fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (auto* v = std::get_if<double>(&it->second)) return *v;
    return fallback;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void SettingsStore::SetInt(const std::string& key, int64_t value) {
    CheckUtf8(key, "key");
    _values[key] = value;
    _dirty = true;
}

void SettingsStore::SetFloat(const std::string& key, double value) {
    CheckUtf8(key, "key");
    _values[key] = value;
    _dirty = true;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    CheckUtf8(key, "key");
    CheckUtf8(value, "value");
    _values[key] = value;
    _dirty = true;
}

bool SettingsStore::HasKey(const std::string& key) const { return _values.count(key) > 0; }

void SettingsStore::DeleteKey(const std::string& key) {
    if (_values.erase(key)) _dirty = true;
}

void SettingsStore::DeleteAll() {
    _values.clear();
    _dirty = true;
}

void SettingsStore::Save() {
    if (_file.empty()) return;
    nlohmann::json doc = {{"version", FORMAT_VERSION}, {"int", nlohmann::json::object()},
                          {"float", nlohmann::json::object()}, {"string", nlohmann::json::object()}};
    for (auto& [k, v] : _values) {
        if (auto* i = std::get_if<int64_t>(&v)) doc["int"][k] = *i;
        else if (auto* f = std::get_if<double>(&v)) doc["float"][k] = *f;
        else doc["string"][k] = std::get<std::string>(v);
    }
    Files::CreateDirectory(_file.parent_path());
    Files::WriteAllText(_file, doc.dump(1));
    _dirty = false;
}

}  // namespace engine
