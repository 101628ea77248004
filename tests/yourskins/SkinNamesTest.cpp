// Which names a saved skin may take: the list's rules plus what a file name can hold.
#include <gtest/gtest.h>

#include "app/yourskins/SkinNames.h"

using app::DataYourSkins;
using app::SkinNames;

TEST(YourSkinsNames, NewSkinNamesFollowTheListRulesAndFileNameRules) {
    const std::vector<DataYourSkins> list = {{"Knight", "", "", 0}, {"old one", "", "", 1}};
    struct Case {
        std::string name;
        bool ok;
    } cases[] = {
        {"Archer", true},
        {"knight", true},  // case-sensitive: another skin
        {"Knight", false},
        {"two words", false},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"\xC3\x28", false},            // not UTF-8
        {"Рыцарь", true},               // any script is fine
        {std::string(247, 'x'), true},  // "icon" + name + ".png" is 255 bytes
        {std::string(248, 'x'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(SkinNames::CanSaveUnder(list, nullptr, c.name), c.ok) << c.name;
}

TEST(YourSkinsNames, AnExistingSkinKeepsItsOwnNameEvenWithASpace) {
    const std::vector<DataYourSkins> list = {{"Knight", "", "", 0}, {"old one", "", "", 1}};
    EXPECT_TRUE(SkinNames::CanSaveUnder(list, &list[1], "old one"));
    EXPECT_TRUE(SkinNames::CanSaveUnder(list, &list[0], "Knight"));
    EXPECT_FALSE(SkinNames::CanSaveUnder(list, &list[0], "old one"));
    EXPECT_FALSE(SkinNames::CanSaveUnder(list, &list[1], "other name"));
}
