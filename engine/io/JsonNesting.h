#pragma once
// The nesting limit of every JSON text the app reads from outside. Parsers and the code
// that walks or writes a document recurse per level; a text nested far deeper than any
// real file would overflow the stack, so it is refused before it is parsed.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Objects and arrays inside each other, the root counting as level 1.
inline constexpr size_t MAX_JSON_NESTING = 256;

/// Byte offset of the "[" or "{" that opens level limit + 1, or nothing when the text
/// stays within the limit. Brackets inside strings do not count; the text need not be
/// valid JSON (the parser says what else is wrong with it).
std::optional<size_t> FindTooDeepNesting(std::string_view text, size_t limit = MAX_JSON_NESTING);

/// "nested deeper than 256 levels (at byte N)", N counted from 1.
std::string TooDeepReason(size_t offset, size_t limit = MAX_JSON_NESTING);

}  // namespace engine
