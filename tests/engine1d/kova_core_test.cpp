// Construction, capacities, reset and the table-full rule.
#include "engine_construction.h"
#include "kova_fixture.h"

namespace {

using Core = KovaTest;

// Checks how [kova] is built, reset and filled past its capacity. This adapter plugs it into the
// shared construction suite and hands over its bounds as lists, with one entry for the single
// axis. The tests after it change the object by message and then read its tables directly, taking
// a console mark first where errors are counted.
struct KovaClass
{
    using Engine = t_kova;
    static constexpr const char *name = "kova";
    static std::vector<t_float> lowBounds(const t_kova &k) { return {k.minX}; }
    static std::vector<t_float> highBounds(const t_kova &k) { return {k.maxX}; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Kova, EngineConstruction, KovaClass, EngineClassName);

TEST_F(Core, ResetEmptiesTablesAndRestoresBounds)
{
    make("5 20");
    masses({1, 2});
    send("link s 0 1");
    send("Xmin -3");
    send("Xmax 4");
    // Set by hand because reset treats the two grab fields differently: it clears the active flag
    // but leaves the index at 7.
    k->grabIndex = 7;
    k->grabActive = 1;
    send("reset");
    EXPECT_EQ(k->nbMass, 0);
    EXPECT_EQ(k->nbLink, 0);
    EXPECT_EQ(k->minX, -1000000.f);
    EXPECT_EQ(k->maxX, 1000000.f);
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(k->grabIndex, 7);
    EXPECT_EQ(k->maxMass, 5);
    EXPECT_EQ(k->maxLink, 20);
    // A mass sent after the reset must land in slot 0 again.
    masses({9});
    EXPECT_EQ(mass(0).posX, 9.f);
    EXPECT_TRUE(out->messages.empty());
}

TEST_F(Core, FullMassTableOverwritesItsLastSlot)
{
    make("5");
    masses({0, 1, 2, 3, 4});
    size_t mark = kt::consoleMark();
    // The sixth mass takes slot 4 and its number, so the count stays 5, and the loss of the old
    // mass is still reported.
    masses({7});
    EXPECT_EQ(k->nbMass, 5);
    EXPECT_EQ(mass(4).posX, 7.f);
    EXPECT_EQ(mass(4).num, 4);
    EXPECT_EQ(errors(mark),
              std::vector<std::string>{"kova masses number exceeded, please increase max masses number"});
}

// With no slots there is no last one to overwrite, so the element is dropped while the error stays
// the same.
TEST_F(Core, ZeroCapacityStoresNothing)
{
    make("0");
    size_t mark = kt::consoleMark();
    masses({1});
    EXPECT_EQ(k->nbMass, 0);
    EXPECT_EQ(errors(mark),
              std::vector<std::string>{"kova masses number exceeded, please increase max masses number"});

    make("5 0");
    masses({0, 1});
    mark = kt::consoleMark();
    send("link s 0 1");
    EXPECT_EQ(k->nbLink, 0);
    EXPECT_EQ(errors(mark),
              std::vector<std::string>{"kova links number exceeded, please increase max links number"});
}

TEST_F(Core, FullLinkTableReportsOncePerMessage)
{
    make("10 2");
    masses({0, 1, 2, 3}, "a");
    size_t mark = kt::consoleMark();
    // Pairs come in the order (0,1), (0,2), (0,3), (1,2), (1,3), (2,3). The first fills slot 0,
    // and each later one lands in slot 1 over the one before.
    send("link s a a");  // six pairs into two slots
    EXPECT_EQ(k->nbLink, 2);
    // the last pair (2,3) holds the last slot; the first stays
    EXPECT_EQ(link(0).mass1->num, 0);
    EXPECT_EQ(link(0).mass2->num, 1);
    EXPECT_EQ(link(1).mass1->num, 2);
    EXPECT_EQ(link(1).mass2->num, 3);
    EXPECT_EQ(errors(mark).size(), 1u);
    // The single report is per message, not per object: another overflowing message adds a second
    // error to the same count.
    send("link s 0 1");
    EXPECT_EQ(errors(mark).size(), 2u);
}

TEST_F(Core, RefusedLinkOnFullTableReportsNothing)
{
    make("10 1");
    masses({0, 1});
    send("link s 0 1");
    size_t mark = kt::consoleMark();
    // A link from a mass to itself and a link to a mass that does not exist are refused for their
    // ends, so they never count as overflow.
    send("link s 1 1");
    send("link s 0 5");
    EXPECT_TRUE(errors(mark).empty());
}

TEST_F(Core, LinksOnOverwrittenMassActOnTheNewMass)
{
    make("2");
    masses({0, 3});
    // K is 1 and the rest length is stored now as 0 - 3 = -3. It is not measured again when slot 1
    // gets a new mass, which is why the force becomes -5 + 3 = -2.
    send("link s 0 1 1");
    masses({5});  // replaces mass 1
    send("bang");
    // length 0 - 5 = -5 against rest -3: pulls end 1 down
    EXPECT_EQ(link(0).mass2, &mass(1));
    EXPECT_EQ(link(0).forceX, -2.f);
}

TEST_F(Core, UnknownSelectorIsTheHostsToReport)
{
    size_t mark = kt::consoleMark();
    send("setActive 0");
    send("setInactive 0");
    auto e = errors(mark);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0], "kova: no method for 'setActive'");
}

}  // namespace
