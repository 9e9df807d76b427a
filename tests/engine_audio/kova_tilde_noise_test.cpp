// The seed source and the noise rule as kova~ uses them, and the fast forms
// of the draw against the rule for every value it can take.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine_audio/kova_tilde.h"
#include "engine_audio/kova_tilde_noise.h"
#include "harness.h"
#include "kova_tilde_fixture.h"

namespace {

// The rule as written: double arithmetic, truncation, a double division.
t_float ruleForce(int32_t r)
{
    t_float centred = static_cast<t_float>(r) - 1000000.0f;
    t_float value = static_cast<t_float>(static_cast<double>(centred) / 1000000.0);
    return static_cast<t_float>(static_cast<double>(value) * 1e-25);
}

int32_t ruleDraw(uint32_t seed)
{
    int32_t r = static_cast<int32_t>(2000000.0 * static_cast<double>(seed) * (1.0 / 4294967296.0));
    return r >= 2000000 ? 1999999 : r;
}

// Runs in a Pd of its own (see CMakeLists.txt): these are the first kova~
// objects of the process.
TEST(FirstObjects, TakeTheFirstSeedsOfTheSource)
{
    const uint32_t expected[] = {1837411132u, 70583715u, 373572340u};
    for (uint32_t seed : expected)
    {
        t_object *o = kt::create("kova~");
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(reinterpret_cast<t_kova_tilde *>(o)->seed, seed);
    }
    kt::clearCanvas();
}

TEST(Noise, RuleGivesTheKnownDraws)
{
    uint32_t seed = 1837411132u;
    EXPECT_EQ(kova_noise(seed), 0.487279f);
    EXPECT_EQ(seed, 3193907347u);
    EXPECT_EQ(kova_tilde_noiseDraw(seed), 1487279u);

    seed = 0;
    const uint32_t draws[] = {387623u, 210268u, 240236u};
    const t_float values[] = {-0.612377f, -0.789732f, -0.759764f};
    for (int i = 0; i < 3; i++)
    {
        uint32_t fast = seed * kova_noiseMultiplier + kova_noiseIncrement;
        EXPECT_EQ(kova_tilde_noiseDraw(fast), draws[i]);
        EXPECT_EQ(kova_noise(seed), values[i]);
        EXPECT_EQ(seed, fast);
    }

    // the ends of the range: never 1
    EXPECT_EQ(kova_tilde_noiseDraw(0), 0u);
    EXPECT_EQ(kova_tilde_noiseDraw(UINT32_MAX), 1999999u);
    EXPECT_EQ(ruleForce(0), static_cast<t_float>(-1e-25));
    EXPECT_EQ(ruleForce(1999999), static_cast<t_float>(static_cast<double>(0.999999f) * 1e-25));
}

TEST(Noise, ForceFormMatchesTheRuleForEveryDraw)
{
    int mismatches = 0;
    for (int32_t r = 0; r < 2000000; r++)
        if (!kt::sameResult(kova_tilde_noiseForce(static_cast<uint32_t>(r)), ruleForce(r)) && mismatches++ < 5)
            ADD_FAILURE() << "draw " << r;
    EXPECT_EQ(mismatches, 0);
}

// The vector kernels take the centred draw over 10^6 in float, which must
// round as its product with 1e-6 in double does, for every draw.
TEST(Noise, FloatQuotientMatchesTheDoubleProductForEveryDraw)
{
    int mismatches = 0;
    for (int32_t k = -1000000; k < 1000000; k++)
    {
        volatile t_float quotient = static_cast<t_float>(k) / 1e6f;  // kept from being folded into double
        if (!kt::sameResult(quotient, static_cast<t_float>(static_cast<double>(k) * 1e-6)) && mismatches++ < 5)
            ADD_FAILURE() << "centred draw " << k;
    }
    EXPECT_EQ(mismatches, 0);
}

// Both forms are exact and never decrease with the state, so they agree
// everywhere once they agree on both sides of every step of the draw.
TEST(Noise, DrawFormMatchesTheRuleAtEveryStep)
{
    int mismatches = 0;
    auto check = [&](uint32_t s) {
        if (static_cast<int32_t>(kova_tilde_noiseDraw(s)) != ruleDraw(s) && mismatches++ < 5)
            ADD_FAILURE() << "state " << s;
    };
    for (uint64_t r = 1; r < 2000000; r++)
    {
        uint64_t first = ((r << 32) + 1999999) / 2000000;  // the lowest state drawing r
        check(static_cast<uint32_t>(first - 1));
        check(static_cast<uint32_t>(first));
    }
    check(0);
    check(UINT32_MAX);
    EXPECT_EQ(mismatches, 0);
}

TEST(Noise, JumpsAreRepeatedSteps)
{
    for (uint32_t start : {0u, 1u, 1837411132u, UINT32_MAX})
    {
        uint32_t serial = start;
        for (int k = 1; k <= kova_tilde_maxJump; k++)
        {
            serial = serial * kova_noiseMultiplier + kova_noiseIncrement;
            EXPECT_EQ(kova_tilde_jump.a[k] * start + kova_tilde_jump.c[k], serial) << start << " " << k;
        }
    }
}

TEST(Noise, ObjectsTakeConsecutiveSeeds)
{
    t_object *a = kt::create("kova~");
    t_object *b = kt::create("kova~");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // b's seed is the source's next value after a's; the source's state is
    // not the seed itself (its top bit is dropped), so try both.
    uint32_t sa = reinterpret_cast<t_kova_tilde *>(a)->seed, sb = reinterpret_cast<t_kova_tilde *>(b)->seed;
    uint32_t low = sa, high = sa | 0x80000000u;
    EXPECT_TRUE(kova_makeseed(low) == sb || kova_makeseed(high) == sb) << sa << " " << sb;
    EXPECT_NE(sa, sb);
    kt::clearCanvas();
}

}  // namespace
