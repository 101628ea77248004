#pragma once
// Splitting a page text into its headline and body lines.
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// Lines at every line feed; a carriage return stays part of its line and empty lines
/// count. An odd count gets an empty last line, so the last headline has an empty body.
std::vector<std::string> SplitFaqLines(std::string_view text);

}  // namespace app
