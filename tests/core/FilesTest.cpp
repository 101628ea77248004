/*
 * Exercises the file helpers on real temporary folders: replacing, copying, deleting and
 * asynchronous access. The checks look at what is left on disk as well as at return values,
 * because a stray temporary file or a deletion through a link would otherwise go unnoticed. The
 * asynchronous test needs a runtime, whose host is run until idle to complete the tasks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestRuntime.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;
using engine::Files;

TEST(Files, WriteReplacesAtomicallyAndLeavesNoTemporaryFile) {
    auto dir = testing_support::MakeTempDir("files");
    fs::path f = dir / "a.txt";
    Files::WriteAllText(f, "old");
    Files::WriteAllText(f, "new content");
    EXPECT_EQ(Files::ReadAllText(f), "new content");
    // A temporary file left by either write would make this count larger than 1.
    EXPECT_EQ(Files::ListFiles(dir).size(), 1u);
    // Writing does not create a missing parent folder; that is an error for the caller to handle.
    EXPECT_THROW(Files::WriteAllText(dir / "missing" / "b.txt", "x"), engine::IoError);
    EXPECT_THROW(Files::ReadAllBytes(dir / "nope"), engine::IoError);
    fs::remove_all(dir);
}

TEST(Files, CopyKeepsAnExistingTargetUnlessAskedToOverwrite) {
    auto dir = testing_support::MakeTempDir("files");
    Files::WriteAllText(dir / "src", "source");
    Files::WriteAllText(dir / "dst", "kept");
    // The result tells whether a copy was made: false means the target existed and was kept.
    EXPECT_FALSE(Files::Copy(dir / "src", dir / "dst"));
    EXPECT_EQ(Files::ReadAllText(dir / "dst"), "kept");
    EXPECT_TRUE(Files::Copy(dir / "src", dir / "dst", true));
    EXPECT_EQ(Files::ReadAllText(dir / "dst"), "source");
    EXPECT_TRUE(Files::Copy(dir / "src", dir / "fresh"));
    EXPECT_EQ(Files::ReadAllText(dir / "fresh"), "source");
    fs::remove_all(dir);
}

TEST(Files, DeleteDirectoryNeverFollowsASymlinkOutOfTheTree) {
    auto dir = testing_support::MakeTempDir("files");
    Files::CreateDirectory(dir / "outside");
    Files::WriteAllText(dir / "outside" / "precious", "keep me");
    Files::CreateDirectory(dir / "tree" / "sub");
    Files::WriteAllText(dir / "tree" / "sub" / "x", "x");
    // Two ways out of the tree: a link found inside the deleted folder, and a link given as the
    // folder to delete. In both cases the link goes and its target stays.
    fs::create_directory_symlink(dir / "outside", dir / "tree" / "link");
    fs::create_directory_symlink(dir / "outside", dir / "linkroot");

    Files::DeleteDirectory(dir / "tree");
    Files::DeleteDirectory(dir / "linkroot");
    EXPECT_FALSE(fs::exists(dir / "tree"));
    // symlink_status examines the link itself, so a link left dangling would still count as
    // present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "linkroot")));
    EXPECT_EQ(Files::ReadAllText(dir / "outside" / "precious"), "keep me");
    fs::remove_all(dir);
}

TEST(Files, AsyncReadAndWriteCompleteOnTheMainThread) {
    testing_support::TestRuntime rt;
    auto file = rt.Dir / "async.bin";
    auto write = Files::WriteAllBytesAsync(file, engine::Bytes{1, 2, 3});
    // The write must have finished before the read starts, or the read could find no file.
    ASSERT_TRUE(rt.Host->RunUntilIdle(5));
    EXPECT_TRUE(write.IsCompletedSuccessfully());
    auto read = Files::ReadAllBytesAsync(file);
    auto missing = Files::ReadAllBytesAsync(rt.Dir / "missing");
    missing.Observe();
    ASSERT_TRUE(rt.Host->RunUntilIdle(5));
    EXPECT_EQ(read.Result(), (engine::Bytes{1, 2, 3}));
    EXPECT_TRUE(missing.IsFaulted());
}
