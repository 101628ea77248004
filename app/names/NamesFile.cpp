#include "app/names/NamesFile.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace app {

NamesByLanguage ReadNamesFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("names file " + file.filename().string() + " is missing");
    nlohmann::ordered_json doc;
    try {
        doc = nlohmann::ordered_json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("names file " + file.filename().string() + " cannot be read: " + e.what());
    }
    const auto content = doc.find("5mjyev_list");
    if (!doc.is_object() || content == doc.end() || !content->is_object())
        throw std::runtime_error("names file " + file.filename().string() + " has no \"5mjyev_list\" object");
    NamesByLanguage out;
    for (auto& [language, list] : content->items()) {
        if (!list.is_array()) throw std::runtime_error("names of '" + language + "' are not a list");
        std::vector<std::string> names;
        for (auto& element : list) {
            if (!element.is_object() || element.empty() || !element.begin()->is_string())
                throw std::runtime_error("a name of '" + language + "' is not an object with a text member");
            names.push_back(element.begin()->get<std::string>());
        }
        out.emplace_back(language, std::move(names));
    }
    return out;
}

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs
    }
    return units;
}

std::vector<std::string> FilterNames(const std::vector<std::string>& names, const NameFilter& filter,
                                     const std::vector<std::string>& history) {
    std::vector<std::string> out;
    for (const std::string& name : names) {
        const size_t n = Utf16Length(name);
        if (filter.HasLength) {
            const bool keep = filter.RuleIndex == 0   ? n <= filter.Length
                              : filter.RuleIndex == 1 ? n == filter.Length
                              : filter.RuleIndex == 2 ? n >= filter.Length
                                                      : true;
            if (!keep) continue;
        }
        if (n < filter.Min || n > filter.Max) continue;
        if (std::find(history.begin(), history.end(), name) != history.end()) continue;
        out.push_back(name);
    }
    return out;
}

}  // namespace app
