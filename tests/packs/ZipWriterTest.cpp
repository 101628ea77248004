// The ZIP writer: folder archiving, entry names, exclusive creation.
#include "engine/zip/ZipWriter.h"
#include "tests/packs/PackTestSupport.h"

using namespace packs_test;
using engine::ZipWriter;

namespace {

TEST(PacksZipWriter, ArchivesAFolderWithRelativeSlashNamesAndEmptyFolders) {
    TempDir dir;
    WriteFile(dir.Path / "in" / "a.txt", "a");
    // The explicit length keeps the leading NUL, without which the file would be empty.
    WriteFile(dir.Path / "in" / "sub" / "deeper" / "b.bin", std::string("\0\1\2", 3));
    fs::create_directories(dir.Path / "in" / "empty");
    fs::path archive = dir.Path / "out.zip";

    ZipWriter::ArchiveFolder(dir.Path / "in", archive);

    // Only a folder with nothing in it gets an entry of its own, marked by the final slash; "sub"
    // and "deeper" are implied by the file's name.
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "empty/", "sub/deeper/b.bin"}));
    EXPECT_EQ(ReadArchive(archive)["sub/deeper/b.bin"].Bytes, std::string("\0\1\2", 3));
    ExpectUnzipAccepts(archive);
}

TEST(PacksZipWriter, NeverReplacesAnExistingFile) {
    TempDir dir;
    WriteFile(dir.Path / "in" / "a.txt", "a");
    WriteFile(dir.Path / "out.zip", "keep");
    // Creation is exclusive, so an existing file causes an error instead of being truncated.
    EXPECT_THROW(ZipWriter::ArchiveFolder(dir.Path / "in", dir.Path / "out.zip"), engine::IoError);
    EXPECT_EQ(ReadFile(dir.Path / "out.zip"), "keep");
}

TEST(PacksZipWriter, RefusesEntryNamesThatLeaveTheArchiveRoot) {
    TempDir dir;
    ZipWriter writer(dir.Path / "out.zip");
    // "a/../../x" goes down one level and up two, ending above the root. "a//b" and "./a" would
    // stay inside but are refused as well, so each entry has one spelling.
    for (std::string name : {"", "/etc/passwd", "../x", "a/../../x", "a\\b", "a//b", "./a"})
        EXPECT_THROW(writer.AddBytes(name, "x"), engine::IoError) << name;
    // A refused name must leave the writer usable and add no partial entry.
    writer.AddBytes("ok/name.txt", "x");
    writer.Close();
    EXPECT_EQ(EntryNames(dir.Path / "out.zip"), std::vector<std::string>{"ok/name.txt"});
}

TEST(PacksZipWriter, AnArchiveNotClosedLeavesNoFile) {
    TempDir dir;
    {
        // The writer is destroyed at the end of this block without Close, as when an exception
        // interrupts the archiving.
        ZipWriter writer(dir.Path / "out.zip");
        writer.AddBytes("a.txt", "a");
    }
    EXPECT_FALSE(fs::exists(dir.Path / "out.zip"));
}

TEST(PacksZipWriter, AnEmptyFolderGivesAnEmptyArchive) {
    TempDir dir;
    fs::create_directories(dir.Path / "in");
    ZipWriter::ArchiveFolder(dir.Path / "in", dir.Path / "out.zip");
    EXPECT_TRUE(EntryNames(dir.Path / "out.zip").empty());
}

}  // namespace
