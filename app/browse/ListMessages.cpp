/*
 * Turns a ListContext into the list screen's wording, naming the place through Scope in both
 * texts.
 */
#include "app/browse/ListMessages.h"

#include "app/browse/SubGroupFilter.h"

namespace app {
namespace {

std::string Scope(const ListContext& c) {
    // A subgroup without a label falls back to the group's title.
    return c.subGroup == subgroups::ALL || c.subGroupLabel.empty() ? c.groupTitle : c.subGroupLabel;
}

}  // namespace

std::string SearchPlaceholderText(const ListContext& c) { return "Search in " + Scope(c); }

std::string EmptyListText(const ListContext& c) {
    // Tested before the favourites hint, so a failed search among favourites quotes the search
    // text.
    if (!c.searchText.empty()) return "Nothing in " + Scope(c) + " matches \u201C" + c.searchText + "\u201D";
    if (c.subGroup == subgroups::FAVORITES) return "Tap the heart on any item to keep it here";
    return "Nothing in " + Scope(c) + " yet";
}

bool OffersSearchAll(const ListContext& c) { return !c.searchText.empty() && c.subGroup != subgroups::ALL; }

}  // namespace app
