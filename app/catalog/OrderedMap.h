#pragma once
// An order-preserving map as a list of (name, value) pairs: the catalog's order is the
// file's order, so members are never sorted. Names are views into the Content's storage.
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

template <typename V>
using OrderedMap = std::vector<std::pair<std::string_view, V>>;

// A fixed run of (name, value) pairs kept in the Content's storage: one block for many
// items instead of a vector each.
template <typename V>
using OrderedSpan = std::span<std::pair<std::string_view, V>>;

/// Whether two member names are equal. Names are short: a byte loop in place of a call.
inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

/// The value under `name`, or null. Linear: meant for the few members of one item.
template <typename Map>
auto* FindMember(Map& map, std::string_view name) {
    for (auto& [key, value] : map)
        if (SameName(key, name)) return &value;
    return static_cast<decltype(&map.begin()->second)>(nullptr);
}

}  // namespace app
