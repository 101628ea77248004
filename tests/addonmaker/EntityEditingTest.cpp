// Reading and writing an entity definition's stats, the numbers' text form and the pack
// name rule.
#include <gtest/gtest.h>

#include "app/addonmaker/EntityDocument.h"
#include "app/addonmaker/EntityNumbers.h"
#include "app/addonmaker/PackNameRule.h"

namespace {

using app::EntityDocument;
using app::EntityNumbers;
using app::PackNameRule;
using Ordered = nlohmann::ordered_json;

// Plain works on the decimal text, moving the point instead of printing a double: "123.456e-2"
// becomes "1.23456" and "1.50" loses its trailing zero. Surrounding spaces, a leading plus and
// leading zeros go, while the sign of zero stays. Text that is no decimal number, or one too large
// for a double such as "1e400", gives nullopt; "0e99999" is still zero and is shown as "0".
TEST(EntityNumbers, ShowPlainDecimalsOfExactlyTheWrittenValue) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> plain = {
        {"20", "20"}, {"0.25", "0.25"}, {"1.50", "1.5"}, {"+4", "4"}, {"-3", "-3"}, {"0", "0"}, {"-0", "-0"},
        {"-0.0", "-0"}, {"12345678", "12345678"}, {"1.2345678E+07", "12345678"}, {"5E-06", "0.000005"},
        {"0.000005", "0.000005"}, {"1e300", "1" + std::string(300, '0')}, {"123.456e-2", "1.23456"}, {".5", "0.5"},
        {"5.", "5"}, {"007", "7"}, {"0e99999", "0"}, {" 0.30 ", "0.3"},
        {"1e400", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"1e", std::nullopt}, {"0x10", std::nullopt},
        {"1,5", std::nullopt}};
    for (auto& [text, shown] : plain) {
        EXPECT_EQ(EntityNumbers::Plain(text), shown) << "'" << text << "'";
        // What is shown reads back as the very same double.
        if (shown) {
            // Both sides are optional doubles compared exactly, with no tolerance. As 0.0 equals
            // -0.0 here, the sign of zero is held by the text comparison above.
            EXPECT_EQ(EntityNumbers::Parse(*shown), EntityNumbers::Parse(text)) << text;
        }
    }
    // Parse accepts the same outer spaces and leading plus, and gives nullopt instead of infinity
    // when the number overflows, as "1e999" does.
    const std::vector<std::pair<std::string, std::optional<double>>> parsed = {
        {"30", 30.}, {" 0.5 ", 0.5}, {"-2", -2.}, {"+4", 4.}, {"1e2", 100.}, {"1e300", 1e300}, {"", std::nullopt},
        {".", std::nullopt}, {"abc", std::nullopt}, {"1e999", std::nullopt}};
    for (auto& [text, value] : parsed) EXPECT_EQ(EntityNumbers::Parse(text), value) << "'" << text << "'";
}

TEST(EntityDocument, NumbersAreShownWithoutExponentsAndWrittenBackAsTheFileHadThem) {
    struct Case {
        std::string written, shown;
    };
    const std::vector<Case> cases = {{"12345678", "12345678"}, {"0.000005", "0.000005"}, {"1e300", "1" + std::string(300, '0')},
                                     {"-0", "-0"},             {"3", "3"},               {"0.1", "0.1"},
                                     {"1.25", "1.25"},         {"5E-06", "0.000005"},     {"2.50", "2.5"}};
    for (const Case& c : cases) {
        // The same spelling goes into three places: the health value, its max, and an array that
        // is no stat at all. That shows the file's number text is kept throughout the document,
        // not just where stats are read.
        const std::string text = R"({"minecraft:entity":{"components":{"minecraft:health":{"value":)" + c.written +
                                 R"(,"max":)" + c.written + R"(},"other":[)" + c.written + R"(]}}})";
        auto doc = EntityDocument::Parse(text);
        const auto stats = doc.ReadStats();
        EXPECT_EQ(stats[EntityDocument::HEALTH].Text, c.shown) << c.written;
        // FromFile marks a text that came from the document, as opposed to a default put in for a
        // missing stat.
        EXPECT_TRUE(stats[EntityDocument::HEALTH].FromFile);
        // Nothing typed for health: the file's own text comes back, here and elsewhere.
        doc.WriteStats({std::nullopt, std::nullopt, std::nullopt, std::nullopt}, "P");
        const std::string dumped = doc.Dump();
        // The three searches differ by what follows the number in the indented output: a comma
        // after value, a line end after max as the last member, and a line of its own, eight
        // spaces deep, for the array element. The closing character matters, since a search for
        // 2.5 alone would also match 2.50.
        EXPECT_NE(dumped.find("\"value\": " + c.written + ","), std::string::npos) << dumped;
        EXPECT_NE(dumped.find("\"max\": " + c.written + "\n"), std::string::npos) << dumped;
        EXPECT_NE(dumped.find("\n        " + c.written + "\n"), std::string::npos) << dumped;
    }
    // A typed value replaces the number; the library's layout is kept for the rest.
    auto doc = EntityDocument::Parse(R"({"a":[],"b":{},"minecraft:entity":{"components":{"minecraft:scale":{"value":1e300}}}})");
    // The four slots are scale, health, movement and attack, in that order; nullopt leaves a stat
    // as it is. The 1e300 is the one number in this document, so once it is replaced nothing with
    // a spelling of its own remains and the output can be compared byte for byte with the
    // library's. The empty array and object check that those are laid out alike too.
    doc.WriteStats({std::string("2"), std::nullopt, std::nullopt, std::nullopt}, "P");
    EXPECT_EQ(doc.Dump(), Ordered::parse(doc.Dump()).dump(2));
    // The typed value is stored as a JSON string, "2", not as a number.
    EXPECT_EQ(Ordered::parse(doc.Dump())["minecraft:entity"]["components"]["minecraft:scale"]["value"], "2");
}

// Goes through text and back, so the numbers here carry the library's spelling; tests about a
// file's own spelling parse a raw string instead.
EntityDocument Entity(const Ordered& components) {
    Ordered root = {{"format_version", "1.16.0"},
                    {"minecraft:entity", {{"description", {{"identifier", "minecraft:zombie"}}}, {"components", components}}}};
    return EntityDocument::Parse(root.dump());
}

std::vector<std::string> Texts(const EntityDocument& doc) {
    std::vector<std::string> texts;
    for (auto& stat : doc.ReadStats()) texts.push_back(stat.Text);
    return texts;
}

// A missing component, or one without its value, reads as the default: 1, 20, 1 and 3 for scale,
// health, movement and attack. Health with just a max of 30 still reads 20, so max never stands in
// for value. Damage given as a range, an array or a word falls back to 3.
TEST(EntityDocument, StatsReadFromNumbersStringsDefaultsAndRanges) {
    struct Case {
        const char* what;
        Ordered components;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {"numbers",
         {{"minecraft:scale", {{"value", 1.5}}}, {"minecraft:health", {{"value", 10}, {"max", 10}}},
          {"minecraft:movement", {{"value", 0.25}}}, {"minecraft:attack", {{"damage", 4}}}},
         {"1.5", "10", "0.25", "4"}},
        {"numeric strings",
         {{"minecraft:scale", {{"value", "0.9"}}}, {"minecraft:health", {{"value", "20"}}},
          {"minecraft:movement", {{"value", " 0.30 "}}}, {"minecraft:attack", {{"damage", "5"}}}},
         {"0.9", "20", "0.3", "5"}},
        {"absent", Ordered::object(), {"1", "20", "1", "3"}},
        {"components without values",
         {{"minecraft:scale", Ordered::object()}, {"minecraft:health", {{"max", 30}}}, {"minecraft:attack", Ordered::object()}},
         {"1", "20", "1", "3"}},
        {"damage range", {{"minecraft:attack", {{"damage", {{"range_min", 2}, {"range_max", 4}}}}}}, {"1", "20", "1", "3"}},
        {"damage array", {{"minecraft:attack", {{"damage", {2, 4}}}}}, {"1", "20", "1", "3"}},
        {"damage word", {{"minecraft:attack", {{"damage", "hard"}}}}, {"1", "20", "1", "3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts(Entity(c.components)), c.texts) << c.what;

    // Unlike damage, a health value that is no number does not fall back to the default: Text is
    // empty and Unreadable holds the value as compact JSON. Unreadable stays unset for a stat that
    // is merely missing, such as scale here.
    auto ranged = Entity({{"minecraft:health", {{"value", {{"range_min", 16}, {"range_max", 24}}}}}}).ReadStats();
    EXPECT_EQ(ranged[EntityDocument::HEALTH].Text, "");
    EXPECT_EQ(ranged[EntityDocument::HEALTH].Unreadable, R"({"range_min":16,"range_max":24})");
    EXPECT_FALSE(ranged[EntityDocument::SCALE].Unreadable);
}

TEST(EntityDocument, IdentifierAndComponentsAreFoundByTheirPaths) {
    EXPECT_EQ(Entity(Ordered::object()).Identifier(), "minecraft:zombie");
    EXPECT_TRUE(Entity(Ordered::object()).HasComponents());
    auto bare = EntityDocument::Parse(R"({"minecraft:entity":{"description":{}}})");
    EXPECT_EQ(bare.Identifier(), std::nullopt);
    EXPECT_FALSE(bare.HasComponents());
    // Callers have to ask HasComponents first, because reading stats without components throws.
    EXPECT_THROW(bare.ReadStats(), std::logic_error);
    // Components must be an object, so an array counts as having none. A root that is not an
    // object still parses and simply finds nothing; broken JSON is what throws on parsing.
    EXPECT_FALSE(EntityDocument::Parse(R"({"minecraft:entity":{"components":[]}})").HasComponents());
    EXPECT_FALSE(EntityDocument::Parse("[1,2]").HasComponents());
    EXPECT_THROW(EntityDocument::Parse("{nope"), nlohmann::json::parse_error);
}

TEST(EntityDocument, WritingSetsTheTypedTextsAndKeepsEverythingElseInOrder) {
    const std::string text = R"({"z_first":1,"minecraft:entity":{"components":{)"
                             R"("minecraft:physics":{},"minecraft:health":{"max":10,"value":10,"extra":true},)"
                             R"("minecraft:attack":{"damage":{"range_min":1},"effect_name":"slow"},)"
                             R"("minecraft:movement":{"value":{"range_min":1,"range_max":2}}},"events":{"a":1}},"a_last":[1]})";
    auto doc = EntityDocument::Parse(text);
    // Health is written to both value and the max beside it, and its other member stays. Damage
    // replaces the whole attack object, so effect_name goes along with the old range. Movement was
    // not typed and keeps its range. Scale was missing and is added at the end of components, as
    // PackName is at the end of the root.
    doc.WriteStats({std::string("2"), std::string("40"), std::nullopt, std::string("3")}, "Strong / zombie");
    const std::string expected =
        R"({"z_first":1,"minecraft:entity":{"components":{)"
        R"("minecraft:physics":{},"minecraft:health":{"max":"40","value":"40","extra":true},)"
        R"("minecraft:attack":{"damage":"3"},)"
        R"("minecraft:movement":{"value":{"range_min":1,"range_max":2}},"minecraft:scale":{"value":"2"}},)"
        R"("events":{"a":1}},"a_last":[1],"PackName":"Strong / zombie"})";
    EXPECT_EQ(doc.Root().dump(), expected);
    EXPECT_EQ(doc.StoredPackName(), "Strong / zombie");
    // Root().dump() is compact and Dump() is indented; parsing the latter again has to give the
    // same members in the same order.
    EXPECT_EQ(Ordered::parse(doc.Dump()).dump(), expected);  // indented, same document
    EXPECT_NE(doc.Dump().find("\n  "), std::string::npos);

    auto noComponents = EntityDocument::Parse(R"({"minecraft:entity":{}})");
    // Missing components are refused even when no stat was typed, so a pack name alone cannot be
    // written into such a document.
    EXPECT_THROW(noComponents.WriteStats({}, "x"), std::logic_error);
}

// A missing, empty or blank typed name gives way to the display name, but a name with other
// characters is kept untrimmed, as " x " shows. The header takes the name as it is, while the file
// name has slashes, backslashes and tabs turned into underscores: "Zombie 1/2" gives "Zombie 1_2".
// Names of 248 characters pass and 249 are refused, as are "." and "..", which mean directories,
// and the case where no name is left.
TEST(PackNameRule, TheTypedNameHeadsThePackAndAPlainFormNamesItsFile) {
    struct Case {
        std::optional<std::string> typed;
        std::optional<std::string> display;
        std::string header, file;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"Strong Golem", "Zombie", "Strong Golem", "Strong Golem", false},
        {"Zombie 1/2", "Zombie", "Zombie 1/2", "Zombie 1_2", false},
        {"a\\b\tc", "Zombie", "a\\b\tc", "a_b_c", false},
        {std::nullopt, "Zombie", "Zombie", "Zombie", false},
        {"", "Zombie", "Zombie", "Zombie", false},
        {"  \t ", "Zombie", "Zombie", "Zombie", false},
        {" x ", "Zombie", " x ", " x ", false},
        {"", std::nullopt, "", "", true},
        {"..", "Zombie", "..", "..", true},
        {".", "Zombie", ".", ".", true},
        {std::string(248, 'a'), "Zombie", std::string(248, 'a'), std::string(248, 'a'), false},
        {std::string(249, 'a'), "Zombie", std::string(249, 'a'), std::string(249, 'a'), true},
    };
    for (const Case& c : cases) {
        auto choice = PackNameRule::Choose(c.typed, c.display);
        // Both names are filled in even when the choice is refused, so a caller has to look at
        // Problem, which is empty for an accepted name.
        EXPECT_EQ(choice.HeaderName, c.header);
        EXPECT_EQ(choice.FileName, c.file);
        EXPECT_EQ(!choice.Problem.empty(), c.refused) << c.header << ": " << choice.Problem;
    }
}

}  // namespace
