// Activation and reconnection of links.
#include "kova2d_fixture.h"

namespace {

// Five masses joined in a chain by four links that share the Id s, link i running from mass i to
// mass i + 1. Links 0 and 1 both measure 5, from steps of (3, 4).
struct Reconnect2d : Kova2dTest
{
    void SetUp() override
    {
        Kova2dTest::SetUp();
        masses({{0, 0}, {3, 4}, {6, 8}, {0, 1}, {1, 1}});
        for (int i = 0; i < 4; i++) send("link s " + std::to_string(i) + " " + std::to_string(i + 1));
    }
    std::vector<int> actives()
    {
        std::vector<int> v;
        for (int i = 0; i < k->nbLink; i++) v.push_back(int(link(i).active));
        return v;
    }
};

// With two numbers, setActive 3 1 still activates link 3, while setInactive 3 1 touches nothing. A
// single number is clamped to the nearest link, so 9 means 3 and -1 means 0. No argument or the Id
// s reaches all four links, and three numbers reach none.
TEST_F(Reconnect2d, ActivationRangesDiffer)
{
    struct Case
    {
        const char *message;
        std::vector<int> active;
    } cases[] = {
        {"setActive 1 2", {0, 1, 1, 0}},   {"setInactive 1 2", {1, 0, 1, 1}}, {"setActive 3 1", {0, 0, 0, 1}},
        {"setInactive 3 1", {1, 1, 1, 1}}, {"setActive 2 99", {0, 0, 1, 1}}, {"setInactive -5 99", {0, 0, 0, 0}},
        {"setActive 9", {0, 0, 0, 1}},     {"setInactive -1", {0, 1, 1, 1}},  {"setActive 0 1 2", {0, 0, 0, 0}},
        {"setActive", {1, 1, 1, 1}},       {"setInactive s", {0, 0, 0, 0}},
    };
    for (const Case &c : cases)
    {
        // Each case starts from the opposite state, otherwise a message that did nothing could
        // pass.
        bool activating = std::string(c.message).rfind("setActive", 0) == 0;
        send(activating ? "setInactive" : "setActive");
        send(c.message);
        EXPECT_EQ(actives(), c.active) << c.message;
    }
}

// The stored length 1 is deliberately wrong: it survives setInactive, but setActive replaces it
// with the true distance 5. For a hinge the stored value is the angle over its three masses,
// passed through kova2d_mod2Pi.
TEST_F(Reconnect2d, SetActiveMeasuresAgainSetInactiveDoesNot)
{
    link(0).prevLength = 1;
    link(1).prevLength = 1;
    send("setInactive 1");
    EXPECT_EQ(link(1).prevLength, 1.f);
    send("setActive 0");  // also an already active link
    EXPECT_EQ(link(0).prevLength, 5.f);
    send("hinge h 0 1 3");
    link(4).prevLength = 0;
    send("setActive h");
    EXPECT_EQ(link(4).prevLength, kova2d_mod2Pi(kova2d_getAngle(mass(0), mass(1), mass(3))));
}

// Mass numbers are clamped to 0 to 4, so 9 becomes 4 and -2 becomes 0. Every move also measures
// prevLength again.
TEST_F(Reconnect2d, EndsMoveOntoClampedMasses)
{
    send("setEnd2 0 9");
    EXPECT_EQ(link(0).mass2, &mass(4));
    EXPECT_EQ(link(0).prevLength, kova2d_distance(mass(0), mass(4)));
    send("setEnd1 0 -2");
    EXPECT_EQ(link(0).mass1, &mass(0));
    send("setEnd 0 1 1");
    EXPECT_EQ(link(0).mass1, &mass(1));
    EXPECT_EQ(link(0).mass2, &mass(1));
    EXPECT_EQ(link(0).prevLength, 0.f);
    // Both ends now sit on mass 1, so the length is zero. A step must still leave a force of
    // exactly 0, and a NaN would fail the comparison.
    send("setFixed 0 4");
    send("bang");
    EXPECT_EQ(link(0).forceX, 0.f);

    send("setEnd s 2 3");
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(link(i).mass1, &mass(2));
        EXPECT_EQ(link(i).mass2, &mass(3));
    }
    // The link number is clamped as well, 99 meaning link 3. A wrong argument count or a symbol as
    // the mass leaves link 0 where the move by Id put it.
    send("setEnd1 99 0");
    EXPECT_EQ(link(3).mass1, &mass(0));
    for (const char *ignored : {"setEnd1 0", "setEnd1 0 1 2", "setEnd 0 1", "setEnd2 0 x"})
    {
        send(ignored);
        EXPECT_EQ(link(0).mass1, &mass(2)) << ignored;
        EXPECT_EQ(link(0).mass2, &mass(3)) << ignored;
    }
}

// The third mass stays at 2, but the angle is measured again because the other two have changed.
TEST_F(Reconnect2d, HingeMovesItsFirstTwoMassesOnly)
{
    send("hinge h 0 1 2");
    send("setEnd h 3 4");
    EXPECT_EQ(link(4).mass1, &mass(3));
    EXPECT_EQ(link(4).mass2, &mass(4));
    EXPECT_EQ(link(4).mass3, &mass(2));
    EXPECT_EQ(link(4).prevLength, kova2d_mod2Pi(kova2d_getAngle(mass(3), mass(4), mass(2))));
}

// Clamping has no valid target when there are no links, so these messages must do nothing, first
// without masses and then with one.
TEST_F(Reconnect2d, NothingToReachNothingChanges)
{
    make("");
    send("setEnd1 0 0");
    send("setActive 0 3");
    send("setInactive");
    masses({{0, 0}});
    send("setEnd 0 0 0");
    EXPECT_EQ(k->nbLink, 0);
}

}  // namespace
