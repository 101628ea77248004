#pragma once
// The faces the font chain can fetch when first needed (the page ships only the first
// screen's fonts): each file with the weights it serves and the code points it covers,
// read from a list of lines "FILE<TAB>WEIGHTS<TAB>RANGES", WEIGHTS "regular", "bold" or
// "both", RANGES hex code points and ranges as fontconfig writes a charset ("20-7e a0").
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {

class FallbackFaces {
public:
    enum class State { Waiting, Asked, Landed, Failed };
    struct Entry {
        std::string File;
        bool Regular = true, Bold = true;
        std::vector<std::pair<char32_t, char32_t>> Ranges;  // inclusive, in order
        State Now = State::Waiting;
        bool Covers(char32_t cp) const;
    };

    /// Reads the list; a line that cannot be read is logged and skipped.
    static FallbackFaces Parse(const std::string& text);
    /// The first face of that weight that covers the code point and is still to be had
    /// (not in the chain yet, not failed).
    Entry* For(char32_t cp, bool bold);
    Entry* Find(const std::string& file);
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

}  // namespace engine::ui
