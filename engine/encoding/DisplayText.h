#pragma once
// Text from outside (catalog, servers, names, account services, files a user can edit)
// made fit for a text component: nothing in it can hide, reorder or flood what the
// screen shows. The stored text stays as it was; only what is shown is cleaned.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class DisplayText {
public:
    /// Longest shown name or title, in code points; the rest gives way to "…".
    static constexpr size_t LINE_LENGTH = 120;
    /// Longest shown description.
    static constexpr size_t PARAGRAPHS_LENGTH = 5000;

    /// Invalid UTF-8 becomes U+FFFD; control characters (C0, DEL, C1) and the bidi
    /// embedding, override and isolate characters (U+202A-U+202E, U+2066-U+2069) go. With
    /// `keepLineBreaks` a line break stays a line break (CR LF and CR as LF), otherwise it
    /// becomes a space, as a tab always does. Over `maxLength` code points, the text is cut
    /// to maxLength - 1 and ends in "…".
    static std::string Clean(std::string_view text, size_t maxLength, bool keepLineBreaks);

    /// A single line: a name, a title, an address.
    static std::string Line(std::string_view text) { return Clean(text, LINE_LENGTH, false); }
    /// A description that may have several lines.
    static std::string Paragraphs(std::string_view text) { return Clean(text, PARAGRAPHS_LENGTH, true); }
};

}  // namespace engine
