#pragma once
// Deployment settings: a JSON file (nested objects or dotted keys, read as "a.b") with
// environment variables overriding single values: BLOCKSHELF_ + key upper-cased, '.' -> '_'.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// A configuration file or value that cannot be used; the message names the file or the
/// key, never the value.
class ConfigurationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Configuration {
public:
    Configuration() = default;

    /// Reads a configuration file. A missing file is an empty configuration unless
    /// `mustExist`; a folder, unreadable file, bad JSON or a root that is not an object
    /// throws ConfigurationError (JSON mistakes by line and column only).
    static Configuration Load(const std::filesystem::path& file, bool mustExist = false);
    /// $XDG_CONFIG_HOME/blockshelf/config.json (or ~/.config/...).
    static std::filesystem::path DefaultFile();
    static std::string EnvironmentName(const std::string& key);

    // A value of the wrong type (a file's number read as text, "abc" read as a number)
    // throws ConfigurationError naming the key.
    bool Has(const std::string& key) const;
    std::optional<std::string> Find(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int64_t GetInt(const std::string& key, int64_t fallback = 0) const;
    double GetDouble(const std::string& key, double fallback = 0) const;
    bool GetBool(const std::string& key, bool fallback = false) const;

    /// Sets a value in memory (tests, command-line flags); wins over the file, not over the environment.
    void Set(const std::string& key, std::string value) { _values[key] = {std::move(value), Kind::Text}; }
    const std::filesystem::path& SourceFile() const { return _source; }

private:
    enum class Kind { Text, Number, Bool, Other };
    struct Entry {
        std::string Value;  // texts as they are, other JSON values as JSON
        Kind Type = Kind::Text;
    };
    /// The value and its kind; the environment's values are texts.
    std::optional<Entry> FindEntry(const std::string& key) const;
    static void Flatten(const nlohmann::json& node, const std::string& prefix, std::map<std::string, Entry>& out);

    std::map<std::string, Entry> _values;
    std::filesystem::path _source;
};

}  // namespace engine
