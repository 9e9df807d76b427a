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
// records are more than any host gives.
TYPED_TEST_P(EngineConstruction, RefusesTablesItCannotAllocate)
{
    size_t mark = kt::consoleMark();
    EXPECT_EQ(TestFixture::create("1e12"), nullptr);
    EXPECT_EQ(TestFixture::create("1e30 5"), nullptr);
    const std::string name = TypeParam::name;
    EXPECT_EQ(kt::consoleTexts(mark, kt::Level::Error),
              (std::vector<std::string>{name + ": cannot allocate 2147483647 masses and 2147483647 links",
                                        name + ": cannot allocate 2147483647 masses and 5 links"}));
}

REGISTER_TYPED_TEST_SUITE_P(EngineConstruction, DefaultsWithoutArguments, CreationArgumentsSetCapacities,
                            NaNCapacityKeepsTheDefault, RefusesTablesItCannotAllocate);

}  // namespace
