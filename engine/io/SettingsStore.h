#pragma once
// The engine's key-value store for user state: integers, floats and strings under any
// string key. Save() writes it atomically; an unreadable file is moved aside, never lost.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<int64_t, double, std::string>;
    /// Longer keys are refused: a key is user state, not a place for a whole file.
    static constexpr size_t MAX_KEY_BYTES = 64 * 1024;

    /// The store's values at one revision, to be written from any thread (the JSON text
    /// is made by the writer, off the main thread).
    struct Snapshot {
        std::map<std::string, Value> Values;
        uint64_t Revision = 0;
    };

    SettingsStore();  // in memory only until a file is set
    explicit SettingsStore(std::filesystem::path file);

    /// Loads `file` (if present) and saves there from now on.
    void Open(std::filesystem::path file);
    const std::filesystem::path& File() const { return _file; }

    int64_t GetInt(const std::string& key, int64_t fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    /// The setters throw std::invalid_argument for text that is not valid UTF-8 (key or
    /// value) and for a key longer than MAX_KEY_BYTES.
    void SetInt(const std::string& key, int64_t value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    size_t Count() const { return _values.size(); }
    const std::map<std::string, Value>& All() const { return _values; }

    /// Writes the whole store to disk (temporary file + rename). Throws IoError.
    void Save();
    bool Dirty() const { return _revision != _savedRevision; }

    // The pieces of Save() for a writer on another thread: take a snapshot on the main
    // thread, write it anywhere (an older snapshot never replaces a newer one on disk),
    // then mark its revision saved on the main thread.
    uint64_t Revision() const { return _revision; }
    Snapshot TakeSnapshot() const;
    /// A function that writes snapshots of this store to its file; safe to call from any thread.
    using Writer = std::function<void(const Snapshot&)>;
    Writer SnapshotWriter() const;
    void MarkSaved(uint64_t revision);

private:
    struct WriteState;
    void Load();
    void Changed() { ++_revision; }
    static std::string Serialize(const std::map<std::string, Value>& values);
    static void CheckKey(const std::string& key);
    static void CheckUtf8(const std::string& text, const char* what);

    std::filesystem::path _file;
    std::map<std::string, Value> _values;
    uint64_t _revision = 0;
    uint64_t _savedRevision = 0;
    std::shared_ptr<WriteState> _writeState;
};

}  // namespace engine
