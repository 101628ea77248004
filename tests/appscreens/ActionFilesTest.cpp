// Names the item actions take from storage paths.
#include "app/browse/ActionFiles.h"

#include <gtest/gtest.h>

namespace {

using app::ActionFiles;

TEST(ActionFiles, ASkinPackIsNamedFromTheStoragePath) {
    struct Row {
        const char* path;
        const char* name;
    } rows[] = {
        {"skins/source/knight.png", "knight"},
        {"skins/source/knight.png.old/other.png", "knight"},    // cut at the first ".png"
        {"skins/source/heroes/knight.png", "knight"},           // a deeper folder: its file-name part
        {"packs/skins/source/knight.png", "knight"},
        {"skins/other/knight.png", "knight"},                    // no "skins/source/": the file name
        {"knight.v2.png", "knight.v2"},
        {"skins/source/.png", ""},                               // nothing left: the writer refuses it
    };
    for (const Row& row : rows) EXPECT_EQ(ActionFiles::SkinPackName(row.path), row.name) << row.path;
}

TEST(ActionFiles, TheFileNamePartIsWhatFollowsTheLastSeparator) {
    EXPECT_EQ(ActionFiles::FileNamePart("wallpapers/a/b.png"), "b.png");
    EXPECT_EQ(ActionFiles::FileNamePart("b.png"), "b.png");
    EXPECT_EQ(ActionFiles::FileNamePart("wallpapers/"), "");
}

}  // namespace
