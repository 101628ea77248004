// The name match shared by the filtered list and the suggestions.
#include "app/browse/SearchMatch.h"
#include "app/catalog/ModContentData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using app::SearchCulture;
using app::SearchMatch;

namespace {

// The culture is shared by all uses of SearchMatch, so a test that changes it must put it back,
// even when an assertion leaves the scope early. The destructor sets Invariant and not the
// previous value, so guards must not be nested.
struct CultureGuard {
    explicit CultureGuard(SearchCulture c) { SearchMatch::SetCulture(c); }
    ~CultureGuard() { SearchMatch::SetCulture(SearchCulture::Invariant); }
};

// The query is lowered here because Matches takes it already in lower case. The item's name is set
// from a view of the parameter, which lives until the call returns. Without a value the name stays
// unset.
bool Match(std::optional<std::string> name, const std::string& query) {
    app::ModContentData item;
    if (name) item.Name = std::string_view(*name);
    return SearchMatch::Matches(item, SearchMatch::Lower(query));
}

// Matching is a plain search for a contiguous part of the name: "Raft Survival" fails for "CRAFT"
// because the c is absent. An empty query matches neither an unset nor an empty name.
TEST(SearchMatch, NamesContainingTheQueryMatchWhateverTheirCase) {
    struct Case {
        std::optional<std::string> name;
        const char* query;
        bool matches;
    };
    const Case cases[] = {
        {"Crafting Table Plus", "CRAFT", true},
        {"Aircraft", "CRAFT", true},
        {"Raft Survival", "CRAFT", false},
        {"Crafting Table Plus", "table p", true},
        {"Crafting Table Plus", "tablep", false},  // contiguous only
        {std::nullopt, "", false},                 // unnamed items never match
        {"", "", false},
        {"École du village", "ÉCOLE", true},       // accents
        {"ÉCOLE", "école", true},
        {"Мод на оружие", "МОД", true},            // Cyrillic
        {"Город", "ГОРОД", true},
        {"方块世界", "方块", true},                  // no case: matched as it is
        {"Ωmega Pack", "ωMEGA", true},             // Greek
        {"Fire 🔥 Sword", "🔥 s", true},            // outside the basic plane: unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(Match(c.name, c.query), c.matches) << c.name.value_or("(none)") << " / " << c.query;
}

TEST(SearchMatch, LowerCasingKeepsTheCodeUnitCountAndFollowsTheTurkishCulture) {
    EXPECT_EQ(SearchMatch::Lower("TITLE"), "title");
    // One character becomes one character, though its UTF-8 form shrinks from two bytes to one, so
    // byte lengths may differ after lowering.
    EXPECT_EQ(SearchMatch::Lower("\xC4\xB0"), "i");  // İ, invariant
    EXPECT_EQ(SearchMatch::Lower("Ab\xFF"), "ab\xFF");  // a stray byte is kept
    {
        CultureGuard turkish(SearchCulture::Turkish);
        EXPECT_EQ(SearchMatch::Lower("TITLE"), "t\xC4\xB1tle");  // tıtle
        EXPECT_TRUE(Match("Işık", "IŞIK"));
        // The name lowers to "ıdea" with a dotless i, while the query keeps its dotted one.
        EXPECT_FALSE(Match("Idea", "idea"));  // I is ı in Turkish
    }
    EXPECT_EQ(SearchMatch::CultureOf("tr_TR.UTF-8"), SearchCulture::Turkish);
    // Azerbaijani shares the Turkish casing of i; territory and encoding after the language do not
    // matter.
    EXPECT_EQ(SearchMatch::CultureOf("az"), SearchCulture::Turkish);
    EXPECT_EQ(SearchMatch::CultureOf("de_DE.UTF-8"), SearchCulture::Invariant);
}

TEST(SearchMatch, FilterKeepsTheBaseOrder) {
    // These pointers own the items, while base holds plain pointers to them. The result is
    // compared by address, which shows that the filter returns the same items.
    std::vector<std::unique_ptr<app::ModContentData>> items;
    app::ItemList base;
    for (const char* name : {"Zoo craft", "", "Aircraft", "Stone", "Craft"}) {
        items.push_back(std::make_unique<app::ModContentData>());
        if (*name) items.back()->Name = name;
        base.push_back(items.back().get());
    }
    // Filter takes the query as typed, in contrast to Matches: "Craft" finds "Zoo craft" and
    // "Aircraft" too.
    const app::ItemList result = SearchMatch::Filter(base, "Craft");
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0], base[0]);
    EXPECT_EQ(result[1], base[2]);
    EXPECT_EQ(result[2], base[4]);
    EXPECT_TRUE(SearchMatch::Filter({}, "x").empty());
}

}  // namespace
