/*
 * Turns the text list of fetchable faces into entries and answers which of them can supply a code
 * point. Parse completes and checks an entry before storing it, so a bad line leaves nothing
 * behind. For and Find hand out pointers into the entry vector, and the caller moves a face
 * through its states by writing Now there.
 */
#include "engine/ui/FallbackFaces.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::ui {

namespace {

std::optional<char32_t> Hex(std::string_view s) {
    uint32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    // from_chars stops at the first character that is not hex, so the end check is what rejects
    // "7eg"; the empty piece after the dash in "20-" fails as well.
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty() || v > 0x10FFFF) return std::nullopt;
    return static_cast<char32_t>(v);
}

}  // namespace

bool FallbackFaces::Entry::Covers(char32_t cp) const {
    // The search finds the first range that starts after cp, so only the one before it can hold
    // cp. With 20-7e and a0-ff, 0x90 finds a0-ff, steps back to 20-7e and fails against 7e.
    auto it = std::upper_bound(Ranges.begin(), Ranges.end(), cp, [](char32_t c, const auto& r) { return c < r.first; });
    return it != Ranges.begin() && cp <= std::prev(it)->second;
}

FallbackFaces FallbackFaces::Parse(const std::string& text) {
    FallbackFaces faces;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty()) continue;
        const size_t tab1 = line.find('\t'), tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        Entry e;
        e.File = line.substr(0, tab1);
        const std::string weights = tab2 == std::string::npos ? "" : line.substr(tab1 + 1, tab2 - tab1 - 1);
        bool ok = tab2 != std::string::npos && !e.File.empty() && e.File.find('/') == std::string::npos && e.File != "..";
        e.Regular = weights == "regular" || weights == "both";
        e.Bold = weights == "bold" || weights == "both";
        ok = ok && (e.Regular || e.Bold);
        std::istringstream words(ok ? line.substr(tab2 + 1) : "");
        std::string word;
        while (ok && words >> word) {
            const size_t dash = word.find('-');
            auto first = Hex(std::string_view(word).substr(0, dash));
            auto last = dash == std::string::npos ? first : Hex(std::string_view(word).substr(dash + 1));
            // Each range must start after the last one ended, which keeps Ranges sorted and
            // disjoint as Covers needs; "20-7e 7e" drops the whole line.
            ok = first && last && *first <= *last && (e.Ranges.empty() || *first > e.Ranges.back().second);
            if (ok) e.Ranges.emplace_back(*first, *last);
        }
        if (!ok || e.Ranges.empty()) {
            Log::Warning("Fallback font list line {} cannot be read; skipped", number);
            continue;
        }
        faces._entries.push_back(std::move(e));
    }
    return faces;
}

// An Asked face still matches, which tells the caller to wait for it instead of asking for a
// second face.
FallbackFaces::Entry* FallbackFaces::For(char32_t cp, bool bold) {
    for (Entry& e : _entries)
        if ((bold ? e.Bold : e.Regular) && (e.Now == State::Waiting || e.Now == State::Asked) && e.Covers(cp)) return &e;
    return nullptr;
}

FallbackFaces::Entry* FallbackFaces::Find(const std::string& file) {
    for (Entry& e : _entries)
        if (e.File == file) return &e;
    return nullptr;
}

}  // namespace engine::ui
