#pragma once
// The engine's key-value store for user state: integers, floats and strings under any
// string key. Save() writes it atomically; an unreadable file is moved aside, never lost.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<int64_t, double, std::string>;

    SettingsStore() = default;  // in memory only until a file is set
    explicit SettingsStore(std::filesystem::path file);

    /// Loads `file` (if present) and saves there from now on.
    void Open(std::filesystem::path file);
    const std::filesystem::path& File() const { return _file; }

    int64_t GetInt(const std::string& key, int64_t fallback = 0) const;
    double GetFloat(const std::string& key, double fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int64_t value);
    void SetFloat(const std::string& key, double value);
    /// Throws std::invalid_argument for text that is not valid UTF-8 (key or value).
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    size_t Count() const { return _values.size(); }
    const std::map<std::string, Value>& All() const { return _values; }

    /// Writes the whole store to disk (temporary file + rename). Throws IoError.
    void Save();
    bool Dirty() const { return _dirty; }

private:
    void Load();
    void RemoveStaleTemporaries();
    static void CheckUtf8(const std::string& text, const char* what);

    std::filesystem::path _file;
    std::map<std::string, Value> _values;
    bool _dirty = false;
};

}  // namespace engine
