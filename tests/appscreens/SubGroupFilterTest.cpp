/*
 * Checks how a subgroup number narrows a list of items, and which catalog list and name list
 * belong to each group number. The filter test runs every case over the same five items, whose
 * one-letter paths are joined into a string, so one comparison covers both the selection and its
 * order. Numbers 0 to 2 are fixed choices, and from 3 on the number minus 3 is an index into the
 * names.
 */
#include "app/browse/SubGroupFilter.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

// The catalog owns the records and the list only points at them, so both live in one object.
struct Fixture {
    Catalog catalog;
    ItemList list;
    Fixture() {
        struct Row {
            const char* path;
            const char* subGroup;
            bool isNew, isFavorite;
        };
        const Row rows[] = {{"a", "Tools", true, false}, {"b", "tools", false, true}, {"c", "Magic", true, true},
                            {"d", "Tools", false, false}, {"e", nullptr, false, false}};
        for (const Row& r : rows) {
            ModContentData& item = catalog.Create();
            item.UrlPathSource = r.path;
            // A null leaves the field unset, which gives "e" no subgroup at all and checks that
            // the name comparison copes with that.
            if (r.subGroup) item.SubGroup = r.subGroup;
            item.IsNew = r.isNew;
            item.IsFavorites = r.isFavorite;
            list.push_back(&item);
        }
    }
};

std::string Paths(const ItemList& items) {
    std::string out;
    for (auto* i : items) out += *i->UrlPathSource;
    return out;
}

}  // namespace

TEST(SubGroupFilter, EachSubgroupKeepsItsItemsInOrder) {
    Fixture f;
    const NameList names = {"Tools", "Magic", "Gone"};
    struct Case {
        int subGroup;
        const NameList* names;
        const char* expected;
    };
    // With three names, 3 to 5 select names 0 to 2. Number 9 would be index 6, past the end, and
    // falls back to the whole list.
    const Case cases[] = {
        {0, &names, "abcde"},  // all
        {1, &names, "ac"},     // new
        {2, &names, "bc"},     // favourites
        {3, &names, "ad"},     // exact and case-sensitive: "tools" is not "Tools"
        {4, &names, "c"},
        {5, &names, ""},       // a name nobody has
        {3, nullptr, "abcde"}, // no names (wallpapers): the whole list
        {9, &names, "abcde"},  // past the names
    };
    for (const Case& c : cases) EXPECT_EQ(Paths(FilterBySubGroup(f.list, c.subGroup, c.names)), c.expected) << c.subGroup;
}

TEST(SubGroupFilter, GroupsMapToTheirListsAndOnlyListGroupsHaveNames) {
    Catalog catalog;
    EXPECT_EQ(ListForGroup(catalog, nullptr, 0), &catalog.ModsList);
    EXPECT_EQ(ListForGroup(catalog, nullptr, 6), &catalog.TexturesList);
    EXPECT_EQ(ListForGroup(catalog, nullptr, 8), &catalog.WallpapersList);
    EXPECT_EQ(ListForGroup(catalog, nullptr, 4), nullptr);
    for (int group : {3, 5, 9, 10, 11, 12}) EXPECT_EQ(ListForGroup(catalog, nullptr, group), nullptr) << group;
    EXPECT_EQ(SubGroupNamesForGroup(catalog, 7), &catalog.SeedsListSubGroupNames);
    // Group 8 is in this row though it has a list: wallpapers have no subgroup names, which leads
    // to the null names case of the filter.
    for (int group : {3, 4, 5, 8, 9, 10, 11, 12}) EXPECT_EQ(SubGroupNamesForGroup(catalog, group), nullptr) << group;
}
