// The seed source and the noise generator every mass element draws from.
#include <gtest/gtest.h>

#include "common/noise.h"

namespace {

TEST(Noise, SeedSourceHandsOutItsSequence)
{
    uint32_t source = kova_seedSourceStart;
    EXPECT_EQ(kova_makeseed(source), 1837411132u);
    EXPECT_EQ(kova_makeseed(source), 70583715u);
    EXPECT_EQ(kova_makeseed(source), 373572340u);
}

TEST(Noise, DrawsInStepsOfOneMillionth)
{
    uint32_t seed = 1837411132u;
    EXPECT_EQ(kova_noise(seed), 0.487279f);
    EXPECT_EQ(seed, 3193907347u);

    seed = 0;
    EXPECT_EQ(kova_noise(seed), -0.612377f);
    EXPECT_EQ(kova_noise(seed), -0.789732f);
    EXPECT_EQ(kova_noise(seed), -0.759764f);
}

TEST(Noise, StaysInsideMinusOneToOne)
{
    // the seeds whose next states are 0 and 2^32 - 1
    uint32_t lowest = 1079234681u, highest = 2042166632u;
    EXPECT_EQ(kova_noise(lowest), -1.f);
    EXPECT_EQ(lowest, 0u);
    EXPECT_EQ(kova_noise(highest), 0.999999f);
    EXPECT_EQ(highest, 4294967295u);
}

}  // namespace
