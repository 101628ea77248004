#include "engine/io/Configuration.h"

#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"

namespace engine {
namespace {

void Flatten(const nlohmann::json& node, const std::string& prefix, std::map<std::string, std::string>& out) {
    if (node.is_object()) {
        for (auto& [k, v] : node.items()) Flatten(v, prefix.empty() ? k : prefix + "." + k, out);
    } else if (node.is_string()) {
        out[prefix] = node.get<std::string>();
    } else if (!node.is_null()) {
        out[prefix] = node.dump();
    }
}

}  // namespace

Configuration Configuration::Load(const std::filesystem::path& file) {
    Configuration config;
    config._source = file;
    if (!Files::Exists(file)) return config;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(Files::ReadAllText(file));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("Configuration file '" + file.filename().string() + "' is not valid JSON: " + e.what());
    }
    Flatten(doc, "", config._values);
    return config;
}

std::filesystem::path Configuration::DefaultFile() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "blockshelf" / "config.json";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".config" / "blockshelf" / "config.json";
}

std::string Configuration::EnvironmentName(const std::string& key) {
    std::string name = "BLOCKSHELF_";
    for (char c : key) name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::optional<std::string> Configuration::Find(const std::string& key) const {
    if (const char* env = std::getenv(EnvironmentName(key).c_str())) return std::string(env);
    auto it = _values.find(key);
    if (it != _values.end()) return it->second;
    return std::nullopt;
}

bool Configuration::Has(const std::string& key) const { return Find(key).has_value(); }

std::string Configuration::GetString(const std::string& key, const std::string& fallback) const {
    return Find(key).value_or(fallback);
}

int64_t Configuration::GetInt(const std::string& key, int64_t fallback) const {
    auto v = Find(key);
    if (!v) return fallback;
    try {
        size_t used = 0;
        int64_t n = std::stoll(*v, &used);
        return used == v->size() ? n : fallback;
    } catch (...) {
        return fallback;
    }
}

double Configuration::GetDouble(const std::string& key, double fallback) const {
    auto v = Find(key);
    if (!v) return fallback;
    try {
        size_t used = 0;
        double d = std::stod(*v, &used);
        return used == v->size() ? d : fallback;
    } catch (...) {
        return fallback;
    }
}

bool Configuration::GetBool(const std::string& key, bool fallback) const {
    auto v = Find(key);
    if (!v) return fallback;
    if (*v == "true" || *v == "1") return true;
    if (*v == "false" || *v == "0") return false;
    return fallback;
}

}  // namespace engine
