/*
 * Reads names by language from a JSON file and picks those that suit a length rule. ReadNamesFile
 * throws when the file as a whole is unusable, but logs and skips single bad entries. FilterNames
 * works on one language's list and measures names with Utf16Length, so lengths are UTF-16 units
 * and not bytes.
 */
#include "app/names/NamesFile.h"

#include "engine/core/Log.h"
#include "engine/encoding/Utf8.h"
#include "engine/io/JsonErrorPlace.h"
#include "engine/io/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

namespace app {

NamesByLanguage ReadNamesFile(const std::filesystem::path& file) {
    const std::string fileName = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("names file " + fileName + " is missing");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Nesting is checked on the raw text, before the parser builds anything from it.
    if (auto at = engine::FindTooDeepNesting(text))
        throw std::runtime_error("names file " + fileName + " cannot be read: " + engine::TooDeepReason(*at));
    // The ordered type keeps members as written, while the plain json type sorts them by key. Both
    // the order of the languages and the "first member" of an entry depend on this.
    nlohmann::ordered_json doc;
    try {
        doc = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message quotes the bytes it stopped at; the place is enough.
        throw std::runtime_error("names file " + fileName + " cannot be read: not valid JSON (" + engine::JsonErrorPlace(text, e) + ")");
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("names file " + fileName + " cannot be read: a number is out of range");
    }
    const auto content = doc.is_object() ? doc.find("5mjyev_list") : doc.end();
    // The tests run left to right, so content is dereferenced only once it is known to point at a
    // member.
    if (!doc.is_object() || content == doc.end() || !content->is_object())
        throw std::runtime_error("names file " + fileName + " has no \"5mjyev_list\" object");
    // One bad entry costs that entry only: the rest of the names are still offered.
    NamesByLanguage out;
    for (auto& [language, list] : content->items()) {
        if (!list.is_array()) {
            engine::Log::Error("names file {}: 5mjyev_list/{}: not a list; that language is left out", fileName, language);
            continue;
        }
        std::vector<std::string> names;
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& element = list[i];
            // The key does not matter, only the first value: {"a":"Fox"} gives Fox, while {} and
            // {"a":7,"b":"Fox"} are left out. The empty() test has to come before begin() is read.
            if (!element.is_object() || element.empty() || !element.begin()->is_string()) {
                engine::Log::Error("names file {}: 5mjyev_list/{}/{}: not an object whose first member is text; left out", fileName,
                                   language, i);
                continue;
            }
            names.push_back(element.begin()->get<std::string>());
        }
        // A language whose entries were all left out is still added, with an empty list.
        out.emplace_back(language, std::move(names));
    }
    return out;
}

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t at = 0; at < utf8.size();) {
        // Next moves at forward itself, so the loop has no step of its own. A plain letter counts
        // 1, an accented letter of two bytes also 1, an emoji of four bytes 2.
        const int32_t cp = engine::Utf8::Next(utf8, at);
        units += cp > 0xFFFF ? 2 : 1;  // past the first plane: a surrogate pair
    }
    return units;
}

std::vector<std::string> FilterNames(const std::vector<std::string>& names, const NameFilter& filter,
                                     const std::vector<std::string>& history) {
    std::vector<std::string> out;
    // A names file may list a name twice (in one language or copied in); one line is enough.
    std::unordered_set<std::string> listed;
    for (const std::string& name : names) {
        const size_t n = Utf16Length(name);
        if (filter.HasLength) {
            // With length 5, rule 0 keeps 5 and shorter, rule 1 exactly 5, rule 2 5 and longer;
            // other indexes keep every length.
            const bool keep = filter.RuleIndex == 0   ? n <= filter.Length
                              : filter.RuleIndex == 1 ? n == filter.Length
                              : filter.RuleIndex == 2 ? n >= filter.Length
                                                      : true;
            if (!keep) continue;
        }
        // Applies with or without a chosen length, both ends included: rule 0 with length 5 and a
        // minimum of 3 gives names of 3 to 5 units.
        if (n < filter.Min || n > filter.Max) continue;
        if (std::find(history.begin(), history.end(), name) != history.end()) continue;
        // Comes last, so only names that passed the other tests enter the set; the first
        // occurrence keeps its place in the order.
        if (!listed.insert(name).second) continue;
        out.push_back(name);
    }
    return out;
}

}  // namespace app
