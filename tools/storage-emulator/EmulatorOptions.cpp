/*
 * Loads the emulator's credentials from a JSON file into the options. Each key is looked up in
 * three places, and a value that is not found leaves the option as it was.
 */
#include "tools/storage-emulator/EmulatorOptions.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/io/JsonErrorPlace.h"

namespace tools {

namespace {
// The top level wins, then the "storage" object, then a flat key such as "storage.app_key". A
// value that is not a string counts as missing, so the search goes on to the next place.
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
    // Kept whole, because the place of a syntax error is worked out from the text.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("credentials file " + file + " is not valid JSON (" + engine::JsonErrorPlace(text, e) + ")");
    }
    if (!doc.is_object()) throw std::runtime_error("credentials file is not a JSON object: " + file);
    // A file with only "app_key" changes only that option, and an empty string cannot erase a
    // value set earlier.
    if (auto v = Read(doc, "app_key"); !v.empty()) AppKey = v;
    if (auto v = Read(doc, "app_secret"); !v.empty()) AppSecret = v;
    if (auto v = Read(doc, "refresh_token"); !v.empty()) RefreshToken = v;
}

}  // namespace tools
