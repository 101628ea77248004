// The service's content hash, against digests worked out independently: SHA-256 of each
// 4 MiB block, then of the block digests; from bytes and from a file alike.
#include <gtest/gtest.h>

#include "tests/catalogtool/ToolSupport.h"
#include "tools/content-hash/ContentHash.h"

using namespace catalogtool_test;

TEST(ContentHash, MatchesTheServicesBlockHashForSmallEmptyAndMultiBlockContent) {
    std::string big;
    for (int i = 0; i < 5 * 4096 * 4 + 7; ++i)
        for (int b = 0; b < 256; ++b) big += char(b);  // a little over 20 MiB: five full blocks and a part
    struct Case {
        std::string Bytes;
        std::string Hash;
    };
    const std::vector<Case> cases = {
        {"abc", "4f8b42c22dd3729b519ba6f68d2da7cc5b2d606d05daed5ad5128cc03e6c6358"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {big, "fb146fd0e6e5f27499cf7587ca765b4e7ccfc127645c8a900d379abd3478bca4"},
    };
    ScratchFolder work("hash");
    for (const auto& c : cases) {
        EXPECT_EQ(tools::ContentHash::OfBytes(c.Bytes), c.Hash) << c.Bytes.size();
        WriteFile(work / "file", c.Bytes);
        EXPECT_EQ(tools::ContentHash::OfFile(work / "file"), c.Hash) << c.Bytes.size();
    }
}
