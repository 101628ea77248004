// The skin maker's keys, on the editor with the real model.
#include <gtest/gtest.h>

#include "EditorScene.h"
#include "app/skinmaker/editor/EditorKeys.h"

using namespace app::SkinMaker;
using skin_test::EditorScene;

TEST(EditorKeyboard, ToolAndSizeKeysAndBracketsStepWithinTheFiveSizes) {
    EditorScene s;
    struct Case {
        const char* key;
        int tool, size;
        bool mirror;
    };
    // Applied in order: each row is the state after its key.
    const Case cases[] = {
        {"g", TOOL_BUCKET, 0, false},  {"E", TOOL_ERASER, 0, false}, {"i", TOOL_COLOR_PICKER, 0, false},
        {"f", TOOL_FILL, 0, false},    {"B", TOOL_BRUSH, 0, false},  {"[", TOOL_BRUSH, 0, false},
        {"]", TOOL_BRUSH, 1, false},   {"5", TOOL_BRUSH, 4, false},  {"]", TOOL_BRUSH, 4, false},
        {"[", TOOL_BRUSH, 3, false},   {"1", TOOL_BRUSH, 0, false},  {"m", TOOL_BRUSH, 0, true},
        {"M", TOOL_BRUSH, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(HandleEditorKey(*s.Editor, c.key)) << c.key;
        EXPECT_EQ(s.Editor->currentMakerBtnActive, c.tool) << c.key;
        EXPECT_EQ(s.Editor->currentCountDrawPixels, c.size) << c.key;
        EXPECT_EQ(s.Editor->mirror, c.mirror) << c.key;
    }
    EXPECT_FALSE(HandleEditorKey(*s.Editor, "Q"));
    EXPECT_FALSE(HandleEditorKey(*s.Editor, "Ctrl+B"));
}

TEST(EditorKeyboard, CtrlZUndoesAndCtrlYOrCtrlShiftZRedo) {
    EditorScene s;
    auto original = s.Pixels();
    s.Editor->SetCurrentColor({1, 0, 0, 1}, true);
    s.Stroke(s.OnModel());
    auto painted = s.Pixels();
    for (const char* redo : {"Ctrl+Y", "Ctrl+Shift+Z", "Shift+Ctrl+z"}) {
        EXPECT_TRUE(HandleEditorKey(*s.Editor, "Ctrl+Z"));
        EXPECT_EQ(s.Pixels(), original) << redo;
        EXPECT_TRUE(HandleEditorKey(*s.Editor, redo));
        EXPECT_EQ(s.Pixels(), painted) << redo;
    }
    // Not while a question lies over the model.
    s.Editor->isPaintingBlocked = true;
    EXPECT_FALSE(HandleEditorKey(*s.Editor, "Ctrl+Z"));
    EXPECT_EQ(s.Pixels(), painted);
}
