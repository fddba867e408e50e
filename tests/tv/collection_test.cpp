// The collections' growth: a file's many lines must go in in linear time.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "tv/controls/collection.h"

namespace {

// A fixed step of 30 copied the whole list every 30 lines: 3,334 copies for
// 100,000 lines. Growing by its own size copies it about 17 times.
TEST(Collection, GrowsByItsOwnSizeWithTheStepAsTheLeast) {
    TCollection<int> c(0, 30);
    std::set<std::size_t> limits;
    for (int i = 0; i < 100000; ++i) {
        c.Insert(std::make_unique<int>(i));
        limits.insert(c.Limit());
    }
    EXPECT_EQ(*limits.begin(), 30u) << "the first step";
    EXPECT_LE(limits.size(), 20u);
    EXPECT_EQ(c.Count(), 100000u);
    EXPECT_EQ(c.At(0), 0);
    EXPECT_EQ(c.At(99999), 99999);
}

}  // namespace
