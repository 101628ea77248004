// The skin maker's keys, on the editor with the real model.
#include <gtest/gtest.h>

#include "EditorScene.h"
#include "app/skinmaker/editor/EditorKeys.h"

using namespace app::SkinMaker;
using engine::ui::KeyMods;
using engine::ui::KeyPress;
using skin_test::EditorScene;

namespace {
// Hands the key straight to the editor's handler, without the event system. The result tells
// whether the handler took the key.
bool Key(EditorScene& s, const char* key, KeyMods mods = {}) { return HandleEditorKey(*s.Editor, KeyPress{key, mods}); }
}  // namespace

// Sizes are stored from zero, so the key "5" gives 4 and "1" gives 0. The brackets stop at both
// ends, yet still count as handled there: "]" at 4 stays at 4 and returns true. M switches the
// mirror on and off, and a change of tool leaves size and mirror alone. Because the rows build on
// each other, a new row must fit the state of the one before it.
TEST(EditorKeyboard, ToolAndSizeKeysAndBracketsStepWithinTheFiveSizes) {
    EditorScene s;
    struct Case {
        const char* key;
        int tool, size;
        bool mirror;
    };
    // Applied in order: each row is the state after its key.
    const Case cases[] = {
        {"G", TOOL_BUCKET, 0, false},  {"E", TOOL_ERASER, 0, false}, {"I", TOOL_COLOR_PICKER, 0, false},
        {"F", TOOL_FILL, 0, false},    {"B", TOOL_BRUSH, 0, false},  {"[", TOOL_BRUSH, 0, false},
        {"]", TOOL_BRUSH, 1, false},   {"5", TOOL_BRUSH, 4, false},  {"]", TOOL_BRUSH, 4, false},
        {"[", TOOL_BRUSH, 3, false},   {"1", TOOL_BRUSH, 0, false},  {"M", TOOL_BRUSH, 0, true},
        {"M", TOOL_BRUSH, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Key(s, c.key)) << c.key;
        EXPECT_EQ(s.Editor->currentMakerBtnActive, c.tool) << c.key;
        EXPECT_EQ(s.Editor->currentCountDrawPixels, c.size) << c.key;
        EXPECT_EQ(s.Editor->mirror, c.mirror) << c.key;
    }
    EXPECT_FALSE(Key(s, "Q"));
    // A letter with a modifier is not the tool key, so it is left unhandled.
    EXPECT_FALSE(Key(s, "B", {.Ctrl = true}));
    EXPECT_FALSE(Key(s, "G", {.Shift = true}));
}

TEST(EditorKeyboard, CtrlZUndoesAndCtrlYOrCtrlShiftZRedo) {
    EditorScene s;
    auto original = s.Pixels();
    s.Editor->SetCurrentColor({1, 0, 0, 1}, true);
    s.Stroke(s.OnModel());
    auto painted = s.Pixels();
    struct Redo {
        const char* key;
        KeyMods mods;
    };
    // Each pass begins with the painted skin, undoes the stroke and redoes it, so the second
    // shortcut starts from the same state as the first.
    for (Redo redo : {Redo{"Y", {.Ctrl = true}}, Redo{"Z", {.Ctrl = true, .Shift = true}}}) {
        EXPECT_TRUE(Key(s, "Z", {.Ctrl = true}));
        EXPECT_EQ(s.Pixels(), original) << redo.key;
        EXPECT_TRUE(Key(s, redo.key, redo.mods));
        EXPECT_EQ(s.Pixels(), painted) << redo.key;
    }
    // A plain Z is no undo; nor is anything while a question lies over the model.
    EXPECT_FALSE(Key(s, "Z"));
    // There is a step to undo at this point, so only the block can be what makes the key fail.
    s.Editor->isPaintingBlocked = true;
    EXPECT_FALSE(Key(s, "Z", {.Ctrl = true}));
    EXPECT_EQ(s.Pixels(), painted);
}
