#pragma once
// The values the game accepts for each stat of the edit screen, with the unit shown beside
// the field and the reason given when a typed value is outside them.
#include "app/addonmaker/EntityDocument.h"

#include <string>
#include <string_view>

namespace app {

struct StatRange {
    double Min;
    double Max;  // infinity: no upper bound
    bool Whole;  // whole numbers only
    const char* Unit;  // as shown under the field, with the range
};

/// The range of a stat (scale, health, movement, damage).
const StatRange& RangeOf(EntityDocument::Stat stat);
/// The line under the field: unit and range, e.g. "points, a whole number from 1".
std::string RangeHint(EntityDocument::Stat stat);
/// Why `text` cannot be saved as the stat labelled `label`; "" when it can.
std::string StatProblem(EntityDocument::Stat stat, const std::string& label, std::string_view text);

}  // namespace app
