// "setEnd1", "setEnd2", "setEnd".
#include "kova3d_fixture.h"

namespace {

// Moves the ends of existing links and checks which masses they then join. Link 0 starts between
// masses 0 and 1, which are 5 apart; a reconnection measures prevLength anew but leaves L at 5.
struct Reconnect : Kova3dTest
{
    void SetUp() override
    {
        Kova3dTest::SetUp();
        addMass(0, 0, 0);
        addMass(3, 4, 0);
        addMass(0, 0, 12);
        send("link l 0 1");
    }
    std::pair<int, int> ends(int i) { return {link(i).mass1->num, link(i).mass2->num}; }
};

TEST_F(Reconnect, EndsMoveAndTheLengthIsRemeasured)
{
    send("setEnd2 0 2");
    EXPECT_EQ(ends(0), (std::pair{0, 2}));
    EXPECT_EQ(link(0).prevLength, 12.f);
    EXPECT_EQ(link(0).L, 5.f);
    // From (3, 4, 0) to (0, 0, 12): the root of 9 + 16 + 144 is 13.
    send("setEnd 0 1 2");
    EXPECT_EQ(ends(0), (std::pair{1, 2}));
    EXPECT_EQ(link(0).prevLength, 13.f);
    EXPECT_EQ(link(0).L, 5.f);
    EXPECT_EQ(link(0).active, 1);
}

TEST_F(Reconnect, IndicesClamp)
{
    send("setEnd1 0 99");
    EXPECT_EQ(ends(0).first, 2);
    send("setEnd1 0 -5");
    EXPECT_EQ(ends(0).first, 0);
    send("link m 1 2");
    // Link index 7 clamps to the last link, 1.
    send("setEnd1 7 0");
    EXPECT_EQ(ends(1), (std::pair{0, 2}));
}

TEST_F(Reconnect, IdFormAndLayoutsThatFitNoForm)
{
    send("link b 0 2");
    send("link l 1 2");
    // Links 0 and 2 carry the id "l", so both move and link 1 does not.
    send("setEnd1 l 2");
    EXPECT_EQ(ends(0).first, 2);
    EXPECT_EQ(ends(1).first, 0);
    EXPECT_EQ(ends(2).first, 2);
    for (const char *m : {"setEnd 1 0", "setEnd1 1 0 2", "setEnd1 1 a", "setEnd2 1", "setEnd nobody 0 1"}) send(m);
    EXPECT_EQ(ends(1), (std::pair{0, 2}));
}

TEST_F(Reconnect, BothEndsOnOneMassActsNoMore)
{
    send("setEnd 0 1 1");
    EXPECT_EQ(ends(0), (std::pair{1, 1}));
    EXPECT_EQ(link(0).prevLength, 0.f);
    send("setK 0 5");
    send("bang");
    // An exact zero also rules out a NaN from dividing by the zero length.
    EXPECT_EQ(forceOf(mass(1)), (V3{0, 0, 0}));
}

}  // namespace
