/*
 * Keeps settings in a map in memory and moves them to and from a JSON file with one section per
 * value type. Each set, effective delete or load raises a revision number, and the store is dirty
 * while that differs from the revision last marked saved. Saving copies the map into a snapshot,
 * which a writer turns into text and writes under a lock shared by the writers of the same Open,
 * so the slow part can run on another thread.
 */
#include "engine/io/SettingsStore.h"

#include <chrono>
#include <climits>
#include <mutex>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonNesting.h"

namespace engine {

namespace {
// Load refuses any other number, so raising this sets existing files aside unless Load also learns
// to read them.
constexpr int FORMAT_VERSION = 1;
}

struct SettingsStore::WriteState {
    std::mutex Mutex;
    std::optional<uint64_t> Written;  // the newest revision on disk
};

SettingsStore::SettingsStore() : _writeState(std::make_shared<WriteState>()) {}

SettingsStore::SettingsStore(std::filesystem::path file) : SettingsStore() { Open(std::move(file)); }

void SettingsStore::Open(std::filesystem::path file) {
    _file = std::move(file);
    _values.clear();
    // A fresh state keeps writers made for the previous file, which hold the old one, from
    // blocking or skipping writes to this file.
    _writeState = std::make_shared<WriteState>();
    Load();
    _savedRevision = _revision;
}

namespace {

std::string Shortened(const std::string& key) { return key.size() <= 60 ? key : key.substr(0, 60) + "..."; }

/// A name beside `file` that nothing holds yet: two set-asides in one second keep both.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path aside = file;
    aside += ".unreadable-" + std::to_string(stamp);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as taken. With stamp
    // 1000 the names tried end in -1000, -1000-1, -1000-2.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = file;
        aside += ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    return aside;
}

}  // namespace

void SettingsStore::Load() {
    if (!Files::Exists(_file)) return;
    try {
        const std::string text = Files::ReadAllText(_file);
        if (auto at = FindTooDeepNesting(text)) throw std::runtime_error(TooDeepReason(*at));
        auto doc = nlohmann::json::parse(text);
        if (!doc.is_object() || doc.value("version", 0) != FORMAT_VERSION) throw std::runtime_error("not a settings file of this version");
        std::map<std::string, Value> loaded;
        auto keep = [](const std::string& k) {
            if (k.size() <= MAX_KEY_BYTES) return true;
            Log::Warning("Settings: a key of {} bytes is over the limit and was dropped", k.size());
            return false;
        };
        for (auto& [k, v] : doc.at("int").items()) {
            if (!keep(k)) continue;
            // The parser stores non-negative integers as unsigned, so 9223372036854775808 would
            // wrap to a negative int64_t if it were not refused here.
            const bool fits = v.is_number_integer() &&
                              (!v.is_number_unsigned() || v.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX));
            if (!fits) {
                Log::Warning("Settings: the integer under '{}' is not a whole number in range; read as absent", Shortened(k));
                continue;
            }
            loaded[k] = v.get<int64_t>();
        }
        // Unlike a bad integer, a value of the wrong type here throws and sets the whole file
        // aside. A key present in two sections keeps the later one's value.
        for (auto& [k, v] : doc.at("float").items())
            if (keep(k)) loaded[k] = v.get<double>();
        for (auto& [k, v] : doc.at("string").items())
            if (keep(k)) loaded[k] = v.get<std::string>();
        _values = std::move(loaded);
    } catch (const std::exception& e) {
        const std::filesystem::path aside = AsideName(_file);
        std::error_code ec;
        std::filesystem::rename(_file, aside, ec);
        // Only the kind of fault: a parser's message quotes the text it stopped at.
        const char* why = dynamic_cast<const nlohmann::json::parse_error*>(&e) ? "not valid JSON" : e.what();
        Log::Warning("Settings file '{}' could not be read ({}); moved aside to '{}', starting empty",
                     _file.filename().string(), why, aside.filename().string());
        _values.clear();
    }
    Changed();
}

void SettingsStore::CheckKey(const std::string& key) {
    if (key.size() > MAX_KEY_BYTES)
        throw std::invalid_argument("Settings key of " + std::to_string(key.size()) + " bytes is over the limit of " +
                                    std::to_string(MAX_KEY_BYTES));
    CheckUtf8(key, "key");
}

// A trial dump makes the library's strict encoder throw on bad UTF-8. Refusing it here keeps one
// bad string from failing every later Serialize.
void SettingsStore::CheckUtf8(const std::string& text, const char* what) {
    try {
        (void)nlohmann::json(text).dump();
    } catch (const nlohmann::json::type_error&) {
        throw std::invalid_argument(std::string("Settings ") + what + " is not valid UTF-8");
    }
}

// No conversion between types: a key holding a string or float gives the fallback, though HasKey
// is true.
int64_t SettingsStore::GetInt(const std::string& key, int64_t fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (auto* v = std::get_if<int64_t>(&it->second)) return *v;
    return fallback;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void SettingsStore::SetInt(const std::string& key, int64_t value) {
    CheckKey(key);
    _values[key] = value;
    Changed();
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    CheckKey(key);
    CheckUtf8(value, "value");
    _values[key] = value;
    Changed();
}

bool SettingsStore::HasKey(const std::string& key) const { return _values.count(key) > 0; }

void SettingsStore::DeleteKey(const std::string& key) {
    if (_values.erase(key)) Changed();
}

std::string SettingsStore::Serialize(const std::map<std::string, Value>& values) {
    // All three sections are written even when empty, because Load throws if one is absent.
    nlohmann::json doc = {{"version", FORMAT_VERSION}, {"int", nlohmann::json::object()},
                          {"float", nlohmann::json::object()}, {"string", nlohmann::json::object()}};
    for (auto& [k, v] : values) {
        if (auto* i = std::get_if<int64_t>(&v)) doc["int"][k] = *i;
        else if (auto* f = std::get_if<double>(&v)) doc["float"][k] = *f;
        else doc["string"][k] = std::get<std::string>(v);
    }
    return doc.dump(1);
}

SettingsStore::Snapshot SettingsStore::TakeSnapshot() const { return Snapshot{_values, _revision}; }

SettingsStore::Writer SettingsStore::SnapshotWriter() const {
    // Captures copies and the shared state, not the store itself, so the writer stays usable after
    // the store is reopened or destroyed.
    return [state = _writeState, file = _file](const Snapshot& snapshot) {
        if (file.empty()) return;
        std::lock_guard lock(state->Mutex);
        // A slow writer of an older state must not put it back over a newer one.
        if (state->Written && *state->Written >= snapshot.Revision) return;
        const std::string text = Serialize(snapshot.Values);
        Files::CreateDirectory(file.parent_path());
        Files::WriteAllText(file, text);
        // Set only after the write returned, so a failed revision can be tried again. With 7 here,
        // snapshots 6 and 7 are skipped and 8 is written.
        state->Written = snapshot.Revision;
    };
}

void SettingsStore::MarkSaved(uint64_t revision) {
    // Reports may come out of order: 6 after 8 leaves 8. Changes made since the snapshot keep the
    // store dirty.
    if (revision > _savedRevision) _savedRevision = revision;
}

void SettingsStore::Save() {
    if (_file.empty()) return;
    Snapshot snapshot = TakeSnapshot();
    // A throw here skips MarkSaved, so the store stays dirty.
    SnapshotWriter()(snapshot);
    MarkSaved(snapshot.Revision);
}

}  // namespace engine
