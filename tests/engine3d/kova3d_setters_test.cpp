// Parameter setters and the state setters of masses and links.
#include "kova3d_fixture.h"

namespace {

// Adds a table builder and a K reader to the fixture. The tests send a message and read the record
// fields straight back through mass(i) and link(i); a bang is sent only where the effect on a step
// matters.
struct Setters : Kova3dTest
{
    // n masses on X and n - 1 links between neighbours, with the given Ids.
    void links(const std::vector<std::string> &ids)
    {
        // Runs once more than there are Ids, because the last link needs a far end: three Ids give
        // masses at x = 0, 1, 2 and 3, joined by links of rest length 1.
        for (size_t i = 0; i <= ids.size(); i++) addMass(static_cast<t_float>(i));
        for (size_t i = 0; i < ids.size(); i++)
            send("link", {kt::S(ids[i].c_str()), kt::F(static_cast<t_float>(i)), kt::F(static_cast<t_float>(i + 1))});
    }
    std::vector<t_float> Ks()
    {
        std::vector<t_float> v;
        for (int i = 0; i < k->nbLink; i++) v.push_back(link(i).K);
        return v;
    }
};

// The index is cut to a whole number and held to 0..2 for three links: 7 lands on 2, -3 on 0 and
// 1.9 on 1. A symbol selects by Id instead, and a wrong number of values changes nothing.
TEST_F(Setters, IndexFormClampsIntoTheTable)
{
    links({"l", "l", "l"});
    struct Case
    {
        const char *message;
        std::vector<t_float> K;
    } cases[] = {
        {"setK 7 5", {0, 0, 5}},   {"setK -3 5", {5, 0, 0}},  {"setK 1.9 5", {0, 5, 0}},
        {"setK 1 5 9", {0, 0, 0}}, {"setK 5", {0, 0, 0}},     {"setK", {0, 0, 0}},
        {"setK l 2", {2, 2, 2}},   {"setK nobody 2", {0, 0, 0}},
    };
    for (const Case &c : cases)
    {
        // Zeroed before each message, so that a value left by an earlier case can't pass for one
        // written now.
        for (int i = 0; i < 3; i++) link(i).K = 0;
        send(c.message);
        EXPECT_EQ(Ks(), c.K) << c.message;
    }
    std::vector<t_atom> nan = {kt::F(NaN), kt::F(4)};
    send("setK", nan);
    // The last case left K at 0, so the 4 can only have come through the NaN index, which lands on
    // slot 0.
    EXPECT_EQ(link(0).K, 4.f);
}

TEST_F(Setters, EveryParameterReachesItsField)
{
    links({"l", "l"});
    send("setD 0 0.5");
    send("setPow 1 1.5");
    send("setL 0 3");
    send("addL 0 0.25");
    send("setLKTab 0 2");
    send("setLDTab 1 3");
    EXPECT_EQ(link(0).D, 0.5f);
    EXPECT_EQ(link(1).Pow, 1.5f);
    EXPECT_EQ(link(0).L, 3.25f);
    EXPECT_EQ(link(0).LKTab, 2.f);
    EXPECT_EQ(link(1).LDTab, 3.f);
    // A scale of 0 or less is stored as 1: the step divides by these scales when it reads the
    // curves.
    send("setLKTab 0 -1");
    send("setLDTab l 0");
    EXPECT_EQ(link(0).LKTab, 1.f);
    EXPECT_EQ(link(0).LDTab, 1.f);
    EXPECT_EQ(link(1).LDTab, 1.f);
    // only a float value is a scale; a NaN one is kept
    link(0).LKTab = 4;
    // None of these may write: the value is a symbol, is missing, or is followed by an extra one.
    for (const char *m : {"setLKTab 0 foo", "setLKTab 0", "setLKTab l", "setLKTab 0 2 3", "setLKTab 5"}) send(m);
    EXPECT_EQ(link(0).LKTab, 4.f);
    EXPECT_EQ(link(1).LKTab, 0.f);
    send("setLDTab", {kt::F(1), kt::F(NaN)});
    EXPECT_TRUE(std::isnan(link(1).LDTab));
    send("setDEnv 1 0.2");
    send("setDEnvOffset mass 0.3");
    EXPECT_EQ(mass(1).dEnv, 0.2f);
    EXPECT_EQ(mass(0).dEnv, 0.f);
    for (int i = 0; i < 3; i++) EXPECT_EQ(mass(i).dEnvOffset, 0.3f);
}

// A lone float is the value for the whole mass table, not an index: 0.1 reaches all three masses.
TEST_F(Setters, OneFloatIsEveryMassForTheDampings)
{
    links({"l", "l"});
    send("setDEnv 0.1");
    send("setDEnvOffset -0.5");
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(mass(i).dEnv, 0.1f);
        EXPECT_EQ(mass(i).dEnvOffset, -0.5f);
    }
    send("setD 0.1");  // links have no all form
    EXPECT_EQ(link(0).D, 0.f);
}

TEST_F(Setters, RestLengthFromTheLastStep)
{
    links({"a", "b", "a"});
    // A made-up last length, different from the real distance of 1, shows that these setters read
    // prevLength instead of measuring again.
    for (int i = 0; i < 3; i++) link(i).prevLength = 8;
    link(2).L = 4;
    // With no value given, setL copies prevLength (8) and addL adds it (4 + 8 = 12).
    send("setL 2");
    EXPECT_EQ(link(2).L, 8.f);
    link(2).L = 4;
    send("addL 2");
    EXPECT_EQ(link(2).L, 12.f);
    link(0).L = 4;
    // Moves L by the given fraction of its gap to prevLength: 4 + 0.25 × (8 - 4) = 5. Without a
    // fraction it goes all the way to 8.
    send("setLCurrent 0 0.25");
    EXPECT_EQ(link(0).L, 5.f);
    send("setLCurrent a");
    EXPECT_EQ(link(0).L, 8.f);
    EXPECT_EQ(link(2).L, 8.f);
    EXPECT_EQ(link(1).L, 1.f);
}

TEST_F(Setters, ArrayFills)
{
    links({"a", "b", "a", "a"});
    kt::makeArray("two", 2);
    kt::writeArray("two", {10, 20});
    // Array values are dealt out in order to the links that match, not by link index: the first
    // "a" gets 10 × 2, the second 20 × 2. The third finds the array used up and keeps 0.
    send("setK a two 2");
    EXPECT_EQ(Ks(), (std::vector<t_float>{20, 0, 40, 0}));

    send("reset");
    links({"l", "l", "l", "l", "l"});
    kt::makeArray("ten", 10);
    kt::writeArray("ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // With an index, filling starts at that link: link 3 takes the first value and link 4 the
    // second. It stops at the end of the table or of the array, whichever comes first.
    send("setD 3 ten");
    EXPECT_EQ(link(2).D, 0.f);
    EXPECT_EQ(link(3).D, 1.f);
    EXPECT_EQ(link(4).D, 2.f);
    kt::makeArray("one", 1);
    kt::writeArray("one", {7});
    send("setD 3 one");
    EXPECT_EQ(link(3).D, 7.f);
    EXPECT_EQ(link(4).D, 2.f);
    // a negative offset starts part-way through the array; a huge or NaN one writes nothing
    send("setPow -8 ten");
    // Link i reads element i + 8, so links 0 and 1 get 9 and 10, and link 2 is past the end and
    // keeps its exponent of 1.
    EXPECT_EQ(link(0).Pow, 9.f);
    EXPECT_EQ(link(1).Pow, 10.f);
    EXPECT_EQ(link(2).Pow, 1.f);
    send("setPow 1e10 ten");
    send("setPow", {kt::F(NaN), kt::S("ten")});
    EXPECT_EQ(link(4).Pow, 1.f);
    EXPECT_EQ(link(0).Pow, 9.f);
    send("setDEnv 1 two 0.5");
    EXPECT_EQ(mass(1).dEnv, 5.f);
    EXPECT_EQ(mass(2).dEnv, 10.f);
    send("setL l ten");
    EXPECT_EQ(link(4).L, 5.f);
    // The one-element array reaches the first match alone: link 0 had 1 from the fill above, and 1
    // + 7 = 8.
    send("addL l one");
    EXPECT_EQ(link(0).L, 8.f);
    send("setL 0 ten");  // no offset fill for the rest length
    EXPECT_EQ(link(0).L, 8.f);

    size_t mark = kt::consoleMark();
    // No link is called "a" since the reset, yet the missing array is still reported, and just
    // once.
    send("setK a nosuch");
    EXPECT_EQ(errors(mark), std::vector<std::string>{"nosuch: no such array"});
}

TEST_F(Setters, SettersDoNothingOnAnEmptyTable)
{
    for (const char *m : {"setK 0 1", "setDEnv 0 1", "setDEnv 1", "setFixed 0", "setActive 0", "setActive",
                          "setSpeed 0 1 2 3", "setForceX 0 1", "setMassId 0 a", "setLinkId 0 a", "setL 0"})
        send(m);
    EXPECT_EQ(k->nbMass, 0);
    // Slot 0 is read although the count is 0, to show that no setter wrote into the unused
    // storage.
    EXPECT_EQ(mass(0).Id, nullptr);
    EXPECT_EQ(mass(0).dEnv, 0.f);
    EXPECT_EQ(link(0).active, 0);
    EXPECT_EQ(link(0).prevLength, 0.f);
}

TEST_F(Setters, MobilityByClampedIndexAndId)
{
    massesOnX({0, 1, 2}, {"a", "b", "a"});
    struct Case
    {
        const char *message;
        int fixed;
    } cases[] = {{"setFixed 2.9", 2}, {"setFixed -4", 0}, {"setFixed 10", 2}};
    for (const Case &c : cases)
    {
        // Frees all three masses again, so that the one fixed mass in each case is the work of
        // that case's message.
        send("setMobile a");
        send("setMobile b");
        send(c.message);
        for (int i = 0; i < 3; i++) EXPECT_EQ(mass(i).mobile, i == c.fixed ? 0 : 1) << c.message << " " << i;
    }
    send("setFixed a");
    EXPECT_EQ(mass(0).mobile + mass(2).mobile, 0);
    // An extra argument or none at all is ignored, so mass 1 stays mobile.
    send("setFixed 1 2");
    send("setFixed");
    EXPECT_EQ(mass(1).mobile, 1);
}

TEST_F(Setters, FixedMassResumesWithItsSpeed)
{
    addMass(0);
    send("setSpeedX 0 1");
    send("setFixed 0");
    // The force waits in the accumulator while the mass is fixed. The first step after release
    // adds it to the kept speed, 1 + 0.5 = 1.5, and then moves the mass by that speed.
    send("force 0 0.5 0 0");
    send("bang");
    EXPECT_EQ(mass(0).posX, 0.f);
    send("setMobile 0");
    send("bang");
    EXPECT_EQ(mass(0).speedX, 1.5f);
    EXPECT_EQ(mass(0).posX, 1.5f);
}

TEST_F(Setters, SpeedAndForceByVectorOrAxis)
{
    massesOnX({0, 1, 2}, {"a", "b", "a"});
    send("setSpeedX a 5");
    EXPECT_EQ(mass(0).speedX, 5.f);
    EXPECT_EQ(mass(1).speedX, 0.f);
    EXPECT_EQ(mass(2).speedX, 5.f);
    send("setSpeedX nobody 7");
    // A vector needs exactly three values after the index; with two or four the speed stays 0.
    send("setSpeed 1 2 3");
    send("setSpeed 1 2 3 4 5");
    EXPECT_EQ(speedOf(mass(1)), (V3{0, 0, 0}));
    send("setSpeed 1 2 3 4");
    EXPECT_EQ(speedOf(mass(1)), (V3{2, 3, 4}));
    send("setSpeedY b 6");
    send("setSpeedZ 1 7");
    EXPECT_EQ(speedOf(mass(1)), (V3{2, 6, 7}));
    EXPECT_EQ(posOf(mass(1)), (V3{1, 0, 0}));

    send("setForce 0 5 5 5");
    // Replaces the accumulated force rather than adding to it: the result is 1 2 3, not 6 7 8.
    send("setForce 0 1 2 3");
    EXPECT_EQ(forceOf(mass(0)), (V3{1, 2, 3}));
    send("setForceX a 9");
    send("setForceY 0 8");
    send("setForceZ 2 7");
    EXPECT_EQ(forceOf(mass(0)), (V3{9, 8, 3}));
    EXPECT_EQ(forceOf(mass(2)), (V3{9, 0, 7}));
    EXPECT_EQ(speedOf(mass(0)), (V3{5, 0, 0}));
}

TEST_F(Setters, Renaming)
{
    massesOnX({0, 1, 2}, {"a", "b", "a"});
    send("setMassId a b");
    // Symbols are interned by gensym, so comparing the pointers compares the names.
    for (int i = 0; i < 3; i++) EXPECT_EQ(mass(i).Id, gensym("b"));
    send("setMassId 1 d");
    EXPECT_EQ(mass(1).Id, gensym("d"));
    EXPECT_EQ(mass(0).Id, gensym("b"));
    chain(3);
    // The new name must be a single symbol: a missing name, a number or a second name leaves the
    // Id alone.
    for (const char *m : {"setLinkId 0", "setLinkId 0 5", "setLinkId 0 x y"}) send(m);
    EXPECT_EQ(link(0).Id, gensym("link"));
    send("setLinkId 9 x");
    EXPECT_EQ(link(1).Id, gensym("x"));
    send("setLinkId link y");
    EXPECT_EQ(link(0).Id, gensym("y"));
}

TEST_F(Setters, ActivityAndTheRemeasuredLength)
{
    // The points are spaced so that the two links measure exactly 5 (3, 4, 0) and 12 along Z.
    addMass(0, 0, 0);
    addMass(3, 4, 0);
    addMass(3, 4, 12);
    chain(3);
    send("setInactive");
    EXPECT_EQ(link(0).active + link(1).active, 0);
    // A stale length that a plain change of the active flag would leave in place.
    for (int i = 0; i < 2; i++) link(i).prevLength = 99;
    send("setActive");
    EXPECT_EQ(link(0).active, 1);
    EXPECT_EQ(link(0).prevLength, 5.f);
    EXPECT_EQ(link(1).prevLength, 12.f);
    // already active: still remeasured
    link(0).prevLength = 99;
    send("setActive 0");
    EXPECT_EQ(link(0).prevLength, 5.f);
    // Two arguments match no form of the message, so both links stay active.
    send("setInactive a b");
    send("setInactive 1 2");
    EXPECT_EQ(link(1).active, 1);
    send("setInactive link");
    EXPECT_EQ(link(0).active + link(1).active, 0);
    // inactive: the step keeps its prevLength and force
    link(0).prevLength = 42;
    send("bang");
    EXPECT_EQ(link(0).prevLength, 42.f);
    EXPECT_EQ(forceOf(link(0)), (V3{0, 0, 0}));
}

}  // namespace
