// Construction, capacities, reset and the table-full rule.
#include "kova2d_fixture.h"

namespace {

using Core2d = Kova2dTest;

TEST_F(Core2d, DefaultsWithoutArguments)
{
    EXPECT_EQ(k->maxMass, 10000);
    EXPECT_EQ(k->maxLink, 10000);
    EXPECT_EQ(k->nbMass, 0);
    EXPECT_EQ(k->nbLink, 0);
    EXPECT_EQ(k->minX, -1000000.f);
    EXPECT_EQ(k->maxX, 1000000.f);
    EXPECT_EQ(k->minY, -1000000.f);
    EXPECT_EQ(k->maxY, 1000000.f);
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(k->grabIndex, 0);
}

TEST_F(Core2d, CreationArgumentsSetCapacities)
{
    struct Case
    {
        const char *args;
        int64_t maxMass, maxLink;
    } cases[] = {
        {"3 7", 3, 7}, {"5", 5, 5}, {"2.9", 2, 2}, {"-1 20", 10000, 20}, {"foo 20", 10000, 20},
        {"5 -3", 5, 5}, {"0", 0, 0}, {"5 0", 5, 0}, {"3 4 99 x", 3, 4},
    };
    for (const Case &c : cases)
    {
        make(c.args);
        EXPECT_EQ(k->maxMass, c.maxMass) << c.args;
        EXPECT_EQ(k->maxLink, c.maxLink) << c.args;
    }
}

TEST_F(Core2d, NaNCapacityKeepsTheDefault)
{
    t_object *o = kt::create("kova2d", {kt::F(std::nanf("")), kt::F(7)});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(reinterpret_cast<t_kova2d *>(o)->maxMass, 10000);
    EXPECT_EQ(reinterpret_cast<t_kova2d *>(o)->maxLink, 7);
}

TEST_F(Core2d, RefusesTablesItCannotAllocate)
{
    size_t mark = kt::consoleMark();
    EXPECT_EQ(kt::create("kova2d 1e9"), nullptr);
    EXPECT_EQ(kt::create("kova2d 1e30 5"), nullptr);
    auto e = errors(mark);
    std::vector<std::string> refusals;
    for (const std::string &line : e)
        if (line.find("kova2d: cannot allocate") == 0) refusals.push_back(line);
    EXPECT_EQ(refusals, (std::vector<std::string>{"kova2d: cannot allocate 1000000000 masses and 1000000000 links",
                                                  "kova2d: cannot allocate 2147483647 masses and 5 links"}));
}

TEST_F(Core2d, ResetRestoresAllFourBoundsAndKeepsCapacities)
{
    make("3 7");
    k->minX = -3;
    k->maxX = 4;
    k->minY = -5;
    k->maxY = 6;
    k->nbMass = 2;
    k->grabIndex = 7;
    k->grabActive = 1;
    send("reset");
    EXPECT_EQ(k->nbMass, 0);
    EXPECT_EQ(k->nbLink, 0);
    EXPECT_EQ(k->minX, -1000000.f);
    EXPECT_EQ(k->maxX, 1000000.f);
    EXPECT_EQ(k->minY, -1000000.f);
    EXPECT_EQ(k->maxY, 1000000.f);
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(k->grabIndex, 7);
    EXPECT_EQ(k->maxMass, 3);
    EXPECT_EQ(k->maxLink, 7);
    EXPECT_TRUE(out->messages.empty());
}

}  // namespace
