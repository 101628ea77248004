/*
 * Decides whether a text can serve as one file name and turns a refusal into a logged exception.
 * Problem holds the rules, Require throws on its answer, and RequireLength covers names put
 * together from parts that each passed alone.
 */
#include "app/packs/PackNames.h"

#include "engine/core/Log.h"
#include "engine/encoding/Utf8.h"

#include <stdexcept>

namespace app {
namespace {

// The name as it may appear in a log line: control characters and broken bytes escaped.
std::string Printable(std::string_view name) {
    // Valid UTF-8 keeps its letters beyond ASCII; in a broken name each byte from 0x80 up is
    // escaped, since none can be relied on to form a character.
    bool valid = engine::Utf8::IsValid(name);
    std::string out;
    for (char c : name) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || (!valid && b >= 0x80)) {
            static constexpr char HEX[] = "0123456789ABCDEF";
            out += "\\x";
            // The high four bits come first, then the low four: a line feed, 0x0A, is written as
            // \x0A.
            out += HEX[b >> 4];
            out += HEX[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string PackNames::Problem(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name == "." || name == "..") return "it names a folder itself";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "it holds a path separator";
    if (!engine::Utf8::IsValid(name)) return "it is not UTF-8 text";
    for (char c : name) {
        // Control characters would also break the lines of the pack's language file.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "it holds a control character";
    }
    // size() counts bytes, so a name with letters beyond ASCII reaches the limit with fewer
    // characters.
    if (name.size() > MAX_FILE_NAME) return "it is too long";
    return "";
}

void PackNames::Require(std::string_view name, std::string_view what) {
    std::string problem = Problem(name);
    if (problem.empty()) return;
    std::string message = std::string(what) + " '" + Printable(name) + "' cannot be used: " + problem;
    engine::Log::Error(message);
    throw std::invalid_argument(message);
}

void PackNames::RequireLength(std::string_view fileName, std::string_view what) {
    if (fileName.size() <= MAX_FILE_NAME) return;
    std::string message = std::string(what) + " is too long for a file name (" + std::to_string(fileName.size()) + " bytes)";
    engine::Log::Error(message);
    throw std::invalid_argument(message);
}

}  // namespace app
