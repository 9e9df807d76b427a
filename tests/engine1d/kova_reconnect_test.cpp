// Moving links onto other masses.
#include <cmath>

#include "kova_fixture.h"

namespace {

// Sends setEnd1, setEnd2 and setEnd to a small chain of masses and checks which masses the links
// then join and what the move leaves alone. SetUp gives each test the same chain, with K 1 and D
// 0.5 set on link 0, and end1() and end2() turn the mass pointers back into numbers. Messages
// within a test build on one another, so later expected values depend on the earlier sends.
struct Reconnect : KovaTest
{
    // Four masses at 0, 1, 2, 3 and the links (0,1), (1,2), (2,3).
    void SetUp() override
    {
        KovaTest::SetUp();
        masses({0, 1, 2, 3});
        send("link s 0 1 1 0.5");
        send("link s 1 2");
        send("link s 2 3");
    }

    int end1(int l) { return link(l).mass1->num; }
    int end2(int l) { return link(l).mass2->num; }
};

TEST_F(Reconnect, IndicesAreClamped)
{
    struct Case
    {
        const char *message;
        int link, end1, end2;
    };
    // The rows run in order on the same links, so an end that a message leaves alone still shows
    // an earlier row: setEnd2 0 -1 puts link 0 on (0,0), and setEnd1 0 2.7 then gives (2,0).
    const Case cases[] = {
        {"setEnd1 7 0", 2, 0, 3},   {"setEnd2 0 9", 0, 0, 3},  {"setEnd2 0 -1", 0, 0, 0},
        {"setEnd1 0 2.7", 0, 2, 0}, {"setEnd -5 3 1", 0, 3, 1}, {"setEnd 1.9 0 1e30", 1, 0, 3},
    };
    for (const Case &c : cases)
    {
        send(c.message);
        EXPECT_EQ(end1(c.link), c.end1) << c.message;
        EXPECT_EQ(end2(c.link), c.end2) << c.message;
    }
    send("setEnd2", {kt::F(std::nanf("")), kt::F(std::nanf(""))});
    EXPECT_EQ(end2(0), 0);
}

TEST_F(Reconnect, RemeasuresAndKeepsEverythingElse)
{
    mass(0).posX = 0.5f;
    mass(3).posX = 2;
    LinkRecord1D before = link(0);
    // The length is measured anew from the shifted positions, 0.5 - 2 = -1.5, while L stays at the
    // -1 of creation.
    send("setEnd2 0 3");
    EXPECT_EQ(link(0).prevLength, -1.5f);
    EXPECT_EQ(link(0).L, before.L);
    EXPECT_EQ(link(0).K, 1.f);
    EXPECT_EQ(link(0).D, 0.5f);
    EXPECT_EQ(link(0).Id, before.Id);
    EXPECT_EQ(link(0).kind, before.kind);
    EXPECT_EQ(link(0).active, 1);
    EXPECT_EQ(mass(3).posX, 2.f);
    send("setEnd 0 2 1");
    EXPECT_EQ(link(0).prevLength, 1.f);
    // the old rest length acts between the new ends at the next step
    mass(1).mobile = mass(2).mobile = 0;
    send("bang");
    EXPECT_EQ(link(0).forceX, 2.f);  // K (len - L) = 1 (1 - -1), no length change
}

TEST_F(Reconnect, BothEndsOnOneMassBringNoForce)
{
    // With K 1 and L -1, a length of 0 would by the spring formula give 1 * (0 - -1) = 1. The zero
    // force expected here is therefore a case of its own.
    send("setEnd 0 1 1");
    EXPECT_EQ(end1(0), 1);
    EXPECT_EQ(end2(0), 1);
    EXPECT_EQ(link(0).prevLength, 0.f);
    send("bang");
    EXPECT_EQ(mass(1).forceX, 0.f);
    EXPECT_EQ(link(0).forceX, 0.f);
}

TEST_F(Reconnect, IdFormMovesEveryCarrier)
{
    send("link t 0 3");
    send("link t 3 1");
    send("setEnd1 t 2");
    EXPECT_EQ(end1(3), 2);
    EXPECT_EQ(end1(4), 2);
    send("setEnd2 s 0");
    for (int l : {1, 2}) EXPECT_EQ(end2(l), 0) << l;
    EXPECT_EQ(end2(3), 3);
    send("setEnd t 1 0");
    EXPECT_EQ(end1(4), 1);
    EXPECT_EQ(end2(4), 0);
    EXPECT_EQ(link(4).prevLength, 1.f);
    send("setEnd1 zz 0");
    EXPECT_EQ(end1(3), 1);
}

TEST_F(Reconnect, LayoutsThatFitNoForm)
{
    size_t mark = kt::consoleMark();
    const char *const messages[] = {"setEnd1 0 2 3", "setEnd 0 2", "setEnd1 s t", "setEnd2 0 t",
                                    "setEnd1",       "setEnd 0 2 t", "setEnd 0 2 3 1", "setEnd2 2"};
    for (const char *m : messages) send(m);
    for (int l = 0; l < 3; l++)
    {
        EXPECT_EQ(end1(l), l);
        EXPECT_EQ(end2(l), l + 1);
    }
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Reconnect, NothingWithoutLinksOrMasses)
{
    make("");
    masses({0, 1});
    size_t mark = kt::consoleMark();
    send("setEnd1 0 1");
    send("setEnd 0 0 1");
    EXPECT_EQ(k->nbLink, 0);
    // a link table left without masses has nothing to attach to
    send("link s 0 1");
    // Lowering the count leaves the masses in place, so the link's pointers can still be compared
    // with them once it is put back.
    k->nbMass = 0;
    send("setEnd1 0 5");
    send("setEnd2 s -5");
    send("setEnd 0 1 0");
    k->nbMass = 2;
    EXPECT_EQ(link(0).mass1, &mass(0));
    EXPECT_EQ(link(0).mass2, &mass(1));
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

}  // namespace
