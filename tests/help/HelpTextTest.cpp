// Page texts split into headline and body lines, and the link phrase split of a label.
#include <gtest/gtest.h>

#include "app/help/FaqLines.h"
#include "app/help/HelpTexts.h"
#include "app/help/SubTextClickableLink.h"

namespace {

using Lines = std::vector<std::string>;

TEST(FaqLines, SplitAtLineFeedsKeepingCarriageReturnsAndEmptyLines) {
    struct Case {
        const char* text;
        Lines lines;
    } cases[] = {
        {"Q1\nA1\nQ2\nA2\nQ3\nA3", {"Q1", "A1", "Q2", "A2", "Q3", "A3"}},
        {"Q1\r\nA1\r\n", {"Q1\r", "A1\r", "", ""}},   // the final line feed adds an empty line (made even)
        {"Q1\n\nQ2\nA2", {"Q1", "", "Q2", "A2"}},
        {"Q1\nA1\nQ2", {"Q1", "A1", "Q2", ""}},      // odd count: the last headline gets an empty body
        {"", {"", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(app::SplitFaqLines(c.text), c.lines) << c.text;
}

TEST(FaqLines, BothPageTextsHaveAnEvenNumberOfNonEmptyLines) {
    for (const char* text : {app::help::HELP_TEXT, app::help::COMMANDS_TEXT}) {
        const Lines lines = app::SplitFaqLines(text);
        for (const std::string& line : lines) EXPECT_FALSE(line.empty());
    }
    EXPECT_GE(app::SplitFaqLines(app::help::HELP_TEXT).size(), 16u);
    EXPECT_GE(app::SplitFaqLines(app::help::COMMANDS_TEXT).size(), 40u);
}

TEST(SubTextClickableLink, PutsThePhraseBackOnceAsTheSecondPiece) {
    struct Case {
        const char* text;
        const char* phrase;
        Lines pieces;
    } cases[] = {
        {"Visit our page", "page", {"Visit our ", "page", ""}},
        {"page one", "page", {"", "page", " one"}},
        {"a page b page c", "page", {"a ", "page", " b ", " c"}},
        {"no link here", "page", {}},
        {"empty phrase", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(app::SubTextClickableLink::Pieces(c.text, c.phrase), c.pieces) << c.text;
}

}  // namespace
