/*
 * Keeps one table of stat limits and builds both the field hints and the refusal messages from it,
 * so the two state the same bounds. The table is indexed by the stat's enum value, so its rows
 * must follow the enum's order.
 */
#include "app/addonmaker/StatRanges.h"

#include "app/addonmaker/EntityNumbers.h"

#include <cmath>
#include <limits>

namespace app {
namespace {

constexpr double NO_LIMIT = std::numeric_limits<double>::infinity();

// Scale and movement are fractions the game takes within these bounds; health and damage
// count points, so whole numbers from 1.
const StatRange RANGES[EntityDocument::STAT_COUNT] = {
    {0.1, 10, false, "times the normal size"},
    {1, NO_LIMIT, true, "health points"},
    {0.01, 1, false, "speed"},
    {1, NO_LIMIT, true, "damage points"},
};

// Trims the six decimals of to_string: 0.1 goes from "0.100000" to "0.1", and 10 from "10.000000"
// through "10." to "10".
std::string Decimal(double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string Bounds(const StatRange& r) {
    // Only whole-number ranges can go without a maximum; a fractional range needs a finite one to
    // print.
    if (r.Whole) return r.Max == NO_LIMIT ? "a whole number from " + Decimal(r.Min) : "a whole number from " + Decimal(r.Min) + " to " + Decimal(r.Max);
    return "from " + Decimal(r.Min) + " to " + Decimal(r.Max);
}

}  // namespace

const StatRange& RangeOf(EntityDocument::Stat stat) { return RANGES[stat]; }

std::string RangeHint(EntityDocument::Stat stat) {
    const StatRange& r = RangeOf(stat);
    return std::string(r.Unit) + ", " + Bounds(r);
}

std::string StatProblem(EntityDocument::Stat stat, const std::string& label, std::string_view text) {
    const std::optional<double> value = EntityNumbers::Parse(text);
    if (!value) return label + " needs a number";
    const StatRange& r = RangeOf(stat);
    const bool whole = std::floor(*value) == *value;
    // Health "2.5" is above the minimum but not whole, so it is refused.
    if (*value < r.Min || *value > r.Max || (r.Whole && !whole)) return label + " must be " + Bounds(r);
    return "";
}

}  // namespace app
