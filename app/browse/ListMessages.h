#pragma once
// The list screen's own words: the search field's placeholder, which names what is
// searched, and the line shown instead of an empty list.
#include <optional>
#include <string>

namespace app {

struct ListContext {
    std::string groupTitle;     // "Mods"
    int subGroup = 0;           // 0 all, 1 new, 2 favourites, 3 and above named
    std::string subGroupLabel;  // the subgroup button's label
    std::string searchText;     // the field's text, empty when not searching
};

/// "Search in Tools": the current subgroup, or the group itself for "All".
std::string SearchPlaceholderText(const ListContext& context);
/// The line for an empty list, by why it is empty: a search that found nothing, the
/// Favorites filter with no favourites, or a subgroup (or group) with nothing yet.
std::string EmptyListText(const ListContext& context);
/// "Search all" is offered when a search in a narrower subgroup found nothing.
bool OffersSearchAll(const ListContext& context);

}  // namespace app
