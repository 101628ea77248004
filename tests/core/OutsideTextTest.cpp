// Text from outside: the JSON nesting limit, and the clean-up of what is shown.
#include <gtest/gtest.h>

#include <random>

#include "engine/encoding/DisplayText.h"
#include "engine/io/JsonNesting.h"
#include "engine/io/ParseJson.h"

namespace {

using engine::DisplayText;
using engine::FindTooDeepNesting;

TEST(JsonNesting, TheBracketThatOpensOneLevelTooManyIsFoundOutsideStrings) {
    const std::string deep(100000, '[');
    struct Case {
        std::string text;
        size_t limit;
        std::optional<size_t> at;
    };
    const std::vector<Case> cases = {
        {"[[]]", 2, std::nullopt},
        {"[[[]]]", 2, 2},
        {R"({"a":{"b":[1]}})", 3, std::nullopt},
        {R"({"a":{"b":[1]}})", 2, 10},
        {R"(["[[[[", "\"[[[["])", 1, std::nullopt},  // brackets in strings, an escaped quote
        {R"(["\\", [[]]])", 2, 8},                    // an escaped backslash ends the string
        {"[][][][]", 1, std::nullopt},                // depth, not count
        {"[\"unterminated [[[[", 1, std::nullopt},     // the parser reports the rest
        {deep, 256, 256},
    };
    for (const Case& c : cases) EXPECT_EQ(FindTooDeepNesting(c.text, c.limit), c.at) << c.text.substr(0, 30);
    // Long strings are skipped in blocks: escapes and brackets across block edges.
    const std::string text = "[\"" + std::string(20, 'a') + "\\\"[[[[" + std::string(13, 'b') + "\\\\\", [[1]]]";
    EXPECT_EQ(FindTooDeepNesting(text, 2), text.rfind("[[1") + 1) << text;
    EXPECT_EQ(FindTooDeepNesting(text, 3), std::nullopt) << text;
    EXPECT_EQ(FindTooDeepNesting(std::string(256, '[') + std::string(256, ']')), std::nullopt);
}

// The rule spelled out byte by byte: a quote inside a string closes it unless an odd run
// of backslashes precedes it; brackets count outside strings; a closer at the top is ignored.
std::optional<size_t> NestingByteByByte(const std::string& text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            size_t run = 0;
            while (inString && run < i && text[i - 1 - run] == '\\') ++run;
            if (!inString || run % 2 == 0) inString = !inString;
        } else if (!inString && (c == '[' || c == '{')) {
            if (++depth > limit) return i;
        } else if (!inString && (c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

TEST(JsonNesting, BlocksAtATimeFindWhatAByteByByteScanFinds) {
    // Few letters, so quotes, escapes and brackets fall on every side of the 64-byte blocks.
    const char alphabet[] = {'[', ']', '{', '}', '"', '\\', 'a', ' ', 'a', 'a', '[', ']'};
    std::mt19937 random(64);
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 400, ' ');
        const bool quiet = round % 3 == 0;  // long runs of text, as real files have
        const bool plain = round % 3 == 1;  // no escapes: blocks whose strings follow from the quotes alone
        for (char& c : text) {
            c = quiet && random() % 8 ? 'a' : alphabet[random() % sizeof alphabet];
            if (plain && c == '\\') c = '"';
        }
        const size_t limit = 1 + random() % 12;
        ASSERT_EQ(FindTooDeepNesting(text, limit), NestingByteByByte(text, limit)) << "limit " << limit << ": " << text;
    }
}

TEST(JsonNesting, TheLibraryParseRefusesDeepTextAsAParseError) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    try {
        (void)engine::ParseJson(deep);
        ADD_FAILURE() << "parsed";
    } catch (const nlohmann::json::parse_error& e) {
        EXPECT_EQ(e.byte, 257u);
        EXPECT_NE(std::string(e.what()).find("nested deeper than 256 levels"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(engine::ParseJsonOrDiscarded(deep).is_discarded());
    EXPECT_EQ(engine::ParseJson(R"({"a":[1]})")["a"][0], 1);
}

TEST(DisplayText, ControlAndBidiCharactersGoInvalidBytesAreMarkedAndLengthIsCapped) {
    struct Case {
        std::string text;
        bool lines;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"Steve", false, "Steve"},
        {std::string("nul\0esc\x1b[2Jdel\x7f", 15), false, "nulesc[2Jdel"},
        {"csi \xc2\x9b" "2J", false, "csi 2J"},
        {"abc\xe2\x80\xae" "gpj.exe", false, "abcgpj.exe"},  // U+202E
        {"\xe2\x80\xaa" "a\xe2\x80\xac" "\xe2\x81\xa6" "b\xe2\x81\xa9", false, "ab"},
        {"left\xe2\x80\x8fright", false, "left\xe2\x80\x8fright"},  // a plain mark stays
        {"bad \xff\xfe end", false, "bad \xef\xbf\xbd\xef\xbf\xbd end"},
        {"cut \xe2\x80", false, "cut \xef\xbf\xbd\xef\xbf\xbd"},
        {"one\ntwo\r\nthree\rfour\tfive", false, "one two three four five"},
        {"one\ntwo\r\nthree\rfour\tfive", true, "one\ntwo\nthree\nfour five"},
        {"Ünïcødé ключ 😀", false, "Ünïcødé ключ 😀"},
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayText::Clean(c.text, 100, c.lines), c.shown) << c.text;

    EXPECT_EQ(DisplayText::Clean("abcdef", 6, false), "abcdef");
    EXPECT_EQ(DisplayText::Clean("abcdefg", 6, false), "abcde\xe2\x80\xa6");
    EXPECT_EQ(DisplayText::Clean("ключключ", 4, false), "клю\xe2\x80\xa6");  // code points, not bytes
    EXPECT_EQ(DisplayText::Clean("ab\x01\x02\x03", 2, false), "ab");       // what is dropped does not count
    const std::string flood(100000, 'x');
    EXPECT_EQ(DisplayText::Line(flood), std::string(DisplayText::LINE_LENGTH - 1, 'x') + "\xe2\x80\xa6");
    EXPECT_EQ(DisplayText::Paragraphs(flood).size(), DisplayText::PARAGRAPHS_LENGTH - 1 + 3);
}

}  // namespace
