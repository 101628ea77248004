#include "app/browse/SearchMatch.h"

#include <unicode/uchar.h>

#include <cstdlib>
#include <optional>

#include "app/catalog/ModContentData.h"

namespace app {
namespace {

std::optional<SearchCulture>& CurrentCulture() {
    static std::optional<SearchCulture> culture;
    return culture;
}

/// The code point at text[i] and its length in bytes; 0 when the bytes are not UTF-8.
char32_t Decode(std::string_view text, size_t i, size_t& length) {
    const auto b = static_cast<unsigned char>(text[i]);
    const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (n == 0 || b > 0xF4 || i + n > text.size()) return length = 1, 0;
    char32_t cp = b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) return length = 1, 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t MIN[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MIN[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return length = 1, 0;
    length = n;
    return cp;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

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
        size_t length = 1;
        const char32_t cp = Decode(text, i, length);
        if (length == 1) {
            out += c;  // not UTF-8: kept, so it still matches itself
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

SearchCulture SearchMatch::CultureOf(std::string_view name) {
    const std::string_view lang = name.substr(0, name.find_first_of("_.-@"));
    return lang == "tr" || lang == "az" ? SearchCulture::Turkish : SearchCulture::Invariant;
}

SearchCulture SearchMatch::Culture() {
    std::optional<SearchCulture>& culture = CurrentCulture();
    if (!culture) {
        const char* name = nullptr;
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
        if (result.size() >= limit) break;
        if (!item || !item->Name || item->Name->empty()) continue;
        LowerInto(*item->Name, culture, lowered);
        if (lowered.find(q) != std::string::npos) result.push_back(item);
    }
    return result;
}

}  // namespace app
