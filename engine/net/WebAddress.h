#pragma once
// Web addresses through libcurl's own rules: percent-encoding and the check of an address
// that came from outside before anything is fetched from it.
#include <string>
#include <string_view>

namespace engine {

/// Every byte but RFC 3986's unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
[[nodiscard]] std::string PercentEncode(std::string_view text);
/// An absolute http or https address with a host, as curl's URL parser reads it, holding no
/// blank, control character or NUL.
[[nodiscard]] bool IsWebAddress(std::string_view url);

}  // namespace engine
