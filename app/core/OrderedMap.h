#pragma once
// An order-preserving map as a list of (name, value) pairs: the catalog's order is the
// file's order, so members are never sorted.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

template <typename V>
using OrderedMap = std::vector<std::pair<std::string, V>>;

/// The value under `name`, or null. Linear: meant for the few members of one item.
template <typename V>
const V* FindMember(const OrderedMap<V>& map, std::string_view name) {
    for (const auto& [key, value] : map)
        if (key == name) return &value;
    return nullptr;
}

template <typename V>
V* FindMember(OrderedMap<V>& map, std::string_view name) {
    for (auto& [key, value] : map)
        if (key == name) return &value;
    return nullptr;
}

}  // namespace app
