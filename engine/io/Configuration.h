#pragma once
// Deployment settings: a JSON file (nested objects or dotted keys, read as "a.b") with
// environment variables overriding single values: BLOCKSHELF_ + key upper-cased, '.' -> '_'.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Configuration {
public:
    Configuration() = default;

    /// Reads a configuration file; a missing file is an empty configuration. Throws on bad JSON.
    static Configuration Load(const std::filesystem::path& file);
    /// $XDG_CONFIG_HOME/blockshelf/config.json (or ~/.config/...).
    static std::filesystem::path DefaultFile();
    static std::string EnvironmentName(const std::string& key);

    bool Has(const std::string& key) const;
    std::optional<std::string> Find(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int64_t GetInt(const std::string& key, int64_t fallback = 0) const;
    double GetDouble(const std::string& key, double fallback = 0) const;
    bool GetBool(const std::string& key, bool fallback = false) const;

    /// Sets a value in memory (tests, command-line flags); wins over the file, not over the environment.
    void Set(const std::string& key, std::string value) { _values[key] = std::move(value); }
    const std::filesystem::path& SourceFile() const { return _source; }

private:
    std::map<std::string, std::string> _values;
    std::filesystem::path _source;
};

}  // namespace engine
