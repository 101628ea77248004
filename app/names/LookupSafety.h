#pragma once
// Checks on what the player skin lookup puts into a request or takes from a service:
// the typed name goes into a URL path, identifiers and picture addresses come from outside.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::lookup {

inline constexpr size_t MAX_IMAGE_BYTES = 1024 * 1024;
inline constexpr int MAX_IMAGE_SIDE = 1024;

/// Percent-encodes one path segment: RFC 3986 unreserved characters stay, every other
/// byte (UTF-8 included) becomes %XX, so "/", "?", "#" or ".." cannot change the path.
std::string EncodePathSegment(std::string_view text);
/// 32 hexadecimal digits, or the 8-4-4-4-12 UUID form.
bool IsPlainIdentifier(std::string_view id);
/// An absolute http or https address with a host, without blanks or control characters
/// (engine::IsWebAddress: curl's URL parser decides).
bool IsWebAddress(std::string_view url);
/// Joins a configured host address and a path, with one "/" between them.
std::string JoinUrl(std::string_view base, std::string_view path);

struct [[nodiscard]] ImageCheck {
    bool Ok = false;
    std::string Error;  // why a picture is refused
};
/// A picture answer is taken only as a PNG of at most MAX_IMAGE_BYTES and
/// MAX_IMAGE_SIDE pixels a side (read from its header, before decoding).
ImageCheck CheckPicture(const std::vector<uint8_t>& body);

}  // namespace app::lookup
