#pragma once
// The name match of the search bar and its suggestions: an item matches a query when it
// has a non-empty name whose lower-cased form contains the lower-cased query. Lower-casing
// maps each UTF-16 code unit on its own (characters outside the basic plane stay as they
// are), by the current culture: invariant, or Turkish/Azeri for their dotted and dotless i.
#include "app/catalog/Catalog.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

class ModContentData;

enum class SearchCulture { Invariant, Turkish };

class SearchMatch {
public:
    /// The culture lower-casing follows: from LC_ALL, LC_CTYPE or LANG at first use.
    static SearchCulture Culture();
    static void SetCulture(SearchCulture culture);
    /// The culture a locale name ("tr_TR.UTF-8", "az", "de_DE") stands for.
    static SearchCulture CultureOf(std::string_view localeName);

    /// UTF-8 in, UTF-8 out; invalid bytes are kept as they are.
    static std::string Lower(std::string_view text);
    /// `lowerQuery` is already lower-cased (Lower).
    static bool Matches(const ModContentData& item, std::string_view lowerQuery);
    /// The items of `base` that match `query`, in base order; the first `limit` of them
    /// when a limit is given (the scan stops there).
    static ItemList Filter(const ItemList& base, std::string_view query, size_t limit = SIZE_MAX);
};

}  // namespace app
