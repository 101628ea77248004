// Which names a saved skin may take: the list's rules plus what a file name can hold.
#include <gtest/gtest.h>

#include "app/yourskins/SkinNames.h"

using app::DataYourSkins;
using app::SkinNames;

// Each row is checked as a new skin, which the null second argument stands for.
TEST(YourSkinsNames, NewSkinNamesFollowTheListRulesAndFileNameRulesAndARefusalSaysWhy) {
    const std::vector<DataYourSkins> list = {{"Knight", "", "", 0}, {"old one", "", "", 1}};
    const std::string SPACES = "Names cannot contain spaces", SLASHES = "Names cannot contain slashes";
    const std::string CONTROL = "Names cannot contain tabs or control characters", LONG = "Name too long";
    // The NUL row passes its length, 3, because a string built from the bare literal would stop at
    // the NUL and be just "a". In the row "\xC3\x28" the first byte opens a two-byte UTF-8
    // sequence, and 0x28 cannot continue it.
    struct Case {
        std::string name;
        std::string problem;  // "" : accepted
    } cases[] = {
        {"Archer", ""},
        {"knight", ""},  // case-sensitive: another skin
        {"Knight", "A skin with this name already exists"},
        {"two words", SPACES},
        {"a /b", SPACES},  // the first rule broken is told
        {"", "Type a name for the skin"},
        {".", "Names cannot be only dots"},
        {"..", "Names cannot be only dots"},
        {"a/b", SLASHES},
        {"a\\b", SLASHES},
        {std::string("a\0b", 3), CONTROL},
        {"tab\there", CONTROL},
        {"\xC3\x28", "Names must be plain text"},
        {"Рыцарь", ""},                // any script is fine
        {std::string(247, 'x'), ""},  // "icon" + name + ".png" is 255 bytes
        {std::string(248, 'x'), LONG},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkinNames::Problem(list, nullptr, c.name), c.problem) << c.name;
        // Ties the two functions together: a name is accepted exactly when its message is empty.
        EXPECT_EQ(SkinNames::CanSaveUnder(list, nullptr, c.name), c.problem.empty()) << c.name;
    }
}

// The second argument points at the opened record inside the list. Its own unchanged name passes,
// but a different name still has to meet the rules.
TEST(YourSkinsNames, AnExistingSkinKeepsItsOwnNameEvenWithASpace) {
    const std::vector<DataYourSkins> list = {{"Knight", "", "", 0}, {"old one", "", "", 1}};
    EXPECT_TRUE(SkinNames::CanSaveUnder(list, &list[1], "old one"));
    EXPECT_TRUE(SkinNames::CanSaveUnder(list, &list[0], "Knight"));
    EXPECT_FALSE(SkinNames::CanSaveUnder(list, &list[0], "old one"));
    EXPECT_FALSE(SkinNames::CanSaveUnder(list, &list[1], "other name"));
    // "old one" is both taken and spaced; the space is reported first.
    EXPECT_EQ(SkinNames::Problem(list, &list[0], "old one"), "Names cannot contain spaces");
}
