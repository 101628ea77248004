/*
 * Checks a folder that keeps fetched catalog files together with their revision and fetch time.
 * Keep stores a copy under a listed path, Find returns its header and Restore writes the body back
 * out. A copy whose header can't be read is renamed, so later calls treat the path as not kept.
 */
#include "app/catalog/KeptCatalog.h"
#include "tests/appcore/AppCoreSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using app::KeptCatalog;

namespace {

class KeptCatalogFiles : public ::testing::Test {
protected:
    void SetUp() override {
        _root = appcore_test::MakeTempDir("kept");
    }
    void TearDown() override { fs::remove_all(_root); }
    std::string Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is used.
        std::ofstream(_root / name, std::ios::binary) << text;
        return (_root / name).string();
    }
    std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path _root;
};

TEST_F(KeptCatalogFiles, AKeptFileComesBackWithItsRevisionAndStaysInsideItsFolder) {
    const KeptCatalog kept(_root / "kept");
    const std::string body = "{\"a\":\n[1, 2]}\n";
    kept.Keep("lists/content.json", Write("in.json", body), {"rev1", "2026-01-02T03:04:05Z"});
    // The slash becomes %2F, which keeps the copy directly in the folder instead of in a
    // subfolder.
    EXPECT_EQ(fs::directory_iterator(_root / "kept")->path().filename(), "lists%2Fcontent.json");

    const auto found = kept.Find("lists/content.json");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Revision, "rev1");
    EXPECT_EQ(found->FetchedAt, "2026-01-02T03:04:05Z");
    const auto restored = kept.Restore("lists/content.json", _root / "out.json");
    ASSERT_TRUE(restored);
    EXPECT_EQ(Read(_root / "out.json"), body);
    EXPECT_FALSE(kept.Find("content.json"));  // another path, nothing kept
}

TEST_F(KeptCatalogFiles, ACopyWithoutAReadableHeaderIsSetAsideAndNotUsed) {
    const KeptCatalog kept(_root);
    // The texts are an empty file, a line that isn't JSON, JSON that isn't an object, and an
    // object cut short.
    for (const char* damaged : {"", "no header line", "[1]\n{}", "{\"rev\":\n"}) {
        Write("content.json", damaged);
        EXPECT_FALSE(kept.Find("content.json")) << damaged;
        EXPECT_FALSE(fs::exists(_root / "content.json")) << damaged;
        EXPECT_TRUE(fs::exists(_root / "content.json.damaged")) << damaged;
        EXPECT_FALSE(kept.Restore("content.json", _root / "out.json")) << damaged;
        EXPECT_FALSE(fs::exists(_root / "out.json")) << damaged;
    }
}

}  // namespace
