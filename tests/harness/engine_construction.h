// The constructor the message engines share, tested the same way for each:
// the defaults, the capacities taken from the creation arguments, and the
// refusal of tables that cannot be had. Each engine's core test instantiates
// the suite with a description of its class:
//
//   struct Kova2dClass
//   {
//       using Engine = t_kova2d;
//       static constexpr const char *name = "kova2d";
//       static std::vector<t_float> lowBounds(const t_kova2d &k) { return {k.minX, k.minY}; }
//       static std::vector<t_float> highBounds(const t_kova2d &k) { return {k.maxX, k.maxY}; }
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Kova2d, EngineConstruction, Kova2dClass, EngineClassName);
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "harness.h"

namespace {

template <class Class>
struct EngineConstruction : testing::Test
{
    using Engine = typename Class::Engine;

    void TearDown() override { kt::clearCanvas(); }

    static std::string text(const std::string &args) { return std::string(Class::name) + " " + args; }

    // A new [<class> args], or null when creation is refused.
    static Engine *create(const std::string &args) { return reinterpret_cast<Engine *>(kt::create(text(args))); }
};

// Names each instance after its class.
struct EngineClassName
{
    template <class Class>
    static std::string GetName(int) { return Class::name; }
};

TYPED_TEST_SUITE_P(EngineConstruction);

TYPED_TEST_P(EngineConstruction, DefaultsWithoutArguments)
{
    auto *k = TestFixture::create("");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->maxMass, 10000);
    EXPECT_EQ(k->maxLink, 10000);
    EXPECT_EQ(k->nbMass, 0);
    EXPECT_EQ(k->nbLink, 0);
    for (t_float b : TypeParam::lowBounds(*k)) EXPECT_EQ(b, -1000000.f);
    for (t_float b : TypeParam::highBounds(*k)) EXPECT_EQ(b, 1000000.f);
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(k->grabIndex, 0);
}

TYPED_TEST_P(EngineConstruction, CreationArgumentsSetCapacities)
{
    struct Case
    {
        const char *args;
        int64_t maxMass, maxLink;
    } cases[] = {
        {"5", 5, 5},          {"100", 100, 100},    {"5 20", 5, 20},      {"3 7", 3, 7},
        {"100 500", 100, 500}, {"2.9", 2, 2},       {"7.9", 7, 7},        {"20 3.5", 20, 3},
        {"-1 20", 10000, 20}, {"-5 500", 10000, 500}, {"foo 20", 10000, 20}, {"foo 50", 10000, 50},
        {"5 -3", 5, 5},       {"5 foo", 5, 5},      {"0", 0, 0},          {"5 0", 5, 0},
        {"3 4 99 x", 3, 4},
    };
    for (const Case &c : cases)
    {
        auto *k = TestFixture::create(c.args);
        ASSERT_NE(k, nullptr) << TestFixture::text(c.args);
        EXPECT_EQ(k->maxMass, c.maxMass) << TestFixture::text(c.args);
        EXPECT_EQ(k->maxLink, c.maxLink) << TestFixture::text(c.args);
    }
}

TYPED_TEST_P(EngineConstruction, NaNCapacityKeepsTheDefault)
{
    t_object *o = kt::create(TypeParam::name, {kt::F(std::nanf("")), kt::F(7)});
    ASSERT_NE(o, nullptr);
    auto *k = reinterpret_cast<typename TestFixture::Engine *>(o);
    EXPECT_EQ(k->maxMass, 10000);
    EXPECT_EQ(k->maxLink, 7);
}

// Capacities beyond the 32-bit counts saturate, and tables of 2^31 - 1
// records are more than any host gives. The refusal names the numbers that
// were asked for, as Pd prints them, not the saturated counts.
TYPED_TEST_P(EngineConstruction, RefusesTablesItCannotAllocate)
{
    struct Case
    {
        const char *args, *asked;
    } cases[] = {
        {"1e12", "1e+12 masses and 1e+12 links"},
        {"1e38", "1e+38 masses and 1e+38 links"},
        {"1e39", "inf masses and inf links"},
        {"4294967296", "4.29497e+09 masses and 4.29497e+09 links"},
        {"1e30 5", "1e+30 masses and 5 links"},
        {"5 1e30", "5 masses and 1e+30 links"},
        {"-1 3e9", "10000 masses and 3e+09 links"},
    };
    const std::string name = TypeParam::name;
    for (const Case &c : cases)
    {
        size_t mark = kt::consoleMark();
        EXPECT_EQ(TestFixture::create(c.args), nullptr) << TestFixture::text(c.args);
        EXPECT_EQ(kt::consoleTexts(mark, kt::Level::Error),
                  (std::vector<std::string>{name + ": cannot allocate " + c.asked}))
            << TestFixture::text(c.args);
    }
}

REGISTER_TYPED_TEST_SUITE_P(EngineConstruction, DefaultsWithoutArguments, CreationArgumentsSetCapacities,
                            NaNCapacityKeepsTheDefault, RefusesTablesItCannotAllocate);

}  // namespace
