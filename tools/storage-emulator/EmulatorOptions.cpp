#include "tools/storage-emulator/EmulatorOptions.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace tools {

namespace {
std::string Read(const nlohmann::json& doc, const std::string& key) {
    if (auto it = doc.find(key); it != doc.end() && it->is_string()) return it->get<std::string>();
    if (auto storage = doc.find("storage"); storage != doc.end() && storage->is_object())
        if (auto it = storage->find(key); it != storage->end() && it->is_string()) return it->get<std::string>();
    if (auto it = doc.find("storage." + key); it != doc.end() && it->is_string()) return it->get<std::string>();
    return {};
}
}  // namespace

void EmulatorOptions::LoadCredentials(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open credentials file " + file);
    nlohmann::json doc = nlohmann::json::parse(in);
    if (!doc.is_object()) throw std::runtime_error("credentials file is not a JSON object: " + file);
    if (auto v = Read(doc, "app_key"); !v.empty()) AppKey = v;
    if (auto v = Read(doc, "app_secret"); !v.empty()) AppSecret = v;
    if (auto v = Read(doc, "refresh_token"); !v.empty()) RefreshToken = v;
}

}  // namespace tools
