// The flat set of addresses: membership through growth, repeats, neighbouring addresses.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/PointerSet.h"

namespace {

TEST(PointerSet, HoldsExactlyWhatWasInsertedThroughEveryGrowth) {
    // Neighbouring addresses (one array) share high bits and differ by a few low ones,
    // the case a weak hash would pile into one run.
    std::vector<int> packed(5000);
    std::vector<std::unique_ptr<int>> scattered;
    for (int i = 0; i < 3000; ++i) scattered.push_back(std::make_unique<int>(i));
    engine::PointerSet<int> set;
    EXPECT_FALSE(set.Contains(&packed[0]));
    for (size_t i = 0; i < packed.size(); i += 2) ASSERT_TRUE(set.Insert(&packed[i]));
    for (auto& p : scattered) ASSERT_TRUE(set.Insert(p.get()));
    EXPECT_FALSE(set.Insert(&packed[10]));  // a repeat is not added twice
    EXPECT_FALSE(set.Insert(scattered[7].get()));
    EXPECT_EQ(set.Size(), packed.size() / 2 + scattered.size());
    for (size_t i = 0; i < packed.size(); ++i) ASSERT_EQ(set.Contains(&packed[i]), i % 2 == 0) << i;
    for (auto& p : scattered) ASSERT_TRUE(set.Contains(p.get()));

    set.Clear();
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_FALSE(set.Contains(&packed[0]));
    EXPECT_TRUE(set.Insert(&packed[0]));
    EXPECT_TRUE(set.Contains(&packed[0]));
}

}  // namespace
