/*
 * Finds catalog items whose names contain a query, ignoring case. Both sides go through the same
 * lower-casing, which follows a culture kept for the whole process and read from the environment
 * on first need. Filter lowers the query itself, while Matches expects it already lowered, so a
 * caller testing many items pays for that once. Items without a name do not match, not even an
 * empty query.
 */
#include "app/browse/SearchMatch.h"

#include "app/catalog/ModContentData.h"
#include "engine/encoding/Utf8.h"

#include <unicode/uchar.h>

#include <cstdlib>
#include <optional>

namespace app {
namespace {

std::optional<SearchCulture>& CurrentCulture() {
    static std::optional<SearchCulture> culture;
    return culture;
}

void Encode(char32_t cp, std::string& out) { engine::Utf8::Append(out, cp); }

// Replaces the contents of `out`, so one buffer can serve many names. ASCII takes a short path
// without decoding. Under Turkish, "TITLE" becomes "tıtle"; under Invariant, "title".
void LowerInto(std::string_view text, SearchCulture culture, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c >= 'A' && c <= 'Z') {
                if (c == 'I' && culture == SearchCulture::Turkish) Encode(0x131, out);  // dotless i
                else out += static_cast<char>(c - 'A' + 'a');
            } else {
                out += c;
            }
            ++i;
            continue;
        }
        size_t next = i;
        const int32_t decoded = engine::Utf8::Next(text, next);
        const size_t length = next - i;
        const auto cp = static_cast<char32_t>(decoded);
        // The error test must come first: a negative result cast to char32_t is a huge number and
        // would pass for a character above 0xFFFF.
        if (decoded < 0) {
            out.append(text.substr(i, length));  // not UTF-8: kept, so it still matches itself
        } else if (cp > 0xFFFF) {
            out.append(text.substr(i, length));  // two UTF-16 units, neither of them a letter
        } else if (cp == 0x130 && culture == SearchCulture::Turkish) {
            out += 'i';
        } else {
            Encode(static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp))), out);
        }
        i += length;
    }
}

}  // namespace

// Cuts the name at the first separator: "tr_TR.UTF-8" gives "tr", and "az" is used whole. The
// comparison is case-sensitive, and other languages give Invariant.
SearchCulture SearchMatch::CultureOf(std::string_view name) {
    const std::string_view lang = name.substr(0, name.find_first_of("_.-@"));
    return lang == "tr" || lang == "az" ? SearchCulture::Turkish : SearchCulture::Invariant;
}

SearchCulture SearchMatch::Culture() {
    std::optional<SearchCulture>& culture = CurrentCulture();
    if (!culture) {
        const char* name = nullptr;
        // The first variable that is set and not empty wins, so LC_ALL overrides the other two.
        for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"})
            if (const char* v = std::getenv(var); v && *v) {
                name = v;
                break;
            }
        culture = name ? CultureOf(name) : SearchCulture::Invariant;
    }
    return *culture;
}

void SearchMatch::SetCulture(SearchCulture culture) { CurrentCulture() = culture; }

std::string SearchMatch::Lower(std::string_view text) {
    std::string out;
    LowerInto(text, Culture(), out);
    return out;
}

bool SearchMatch::Matches(const ModContentData& item, std::string_view lowerQuery) {
    if (!item.Name || item.Name->empty()) return false;
    // The buffer is kept between calls to save an allocation per item, and is per thread so that
    // threads do not share it.
    thread_local std::string lowered;
    LowerInto(*item.Name, Culture(), lowered);
    return lowered.find(lowerQuery) != std::string::npos;
}

ItemList SearchMatch::Filter(const ItemList& base, std::string_view query, size_t limit) {
    const std::string q = Lower(query);
    const SearchCulture culture = Culture();
    ItemList result;
    std::string lowered;
    for (ModContentData* item : base) {
        // Tested before the item is looked at, so a limit of 0 gives an empty list. An empty query
        // matches every item that has a name.
        if (result.size() >= limit) break;
        if (!item || !item->Name || item->Name->empty()) continue;
        LowerInto(*item->Name, culture, lowered);
        if (lowered.find(q) != std::string::npos) result.push_back(item);
    }
    return result;
}

}  // namespace app
