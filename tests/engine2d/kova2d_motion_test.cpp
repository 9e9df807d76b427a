// Speeds, positions, forces, pushes and the bounds.
#include <limits>

#include "kova2d_fixture.h"

namespace {

// Sends speed, position, force and bound messages and reads the result straight from the object's
// tables. SetUp() places five masses at (i, -i) and sets their speeds and forces to 9, a marker
// that shows whether a message cleared, changed or left a field. Tests of array fills that need
// other Ids or more masses call make("") first, which discards those five masses and their
// markers. Within a test the messages build on each other, so their order matters.
struct Motion2d : Kova2dTest
{
    void SetUp() override
    {
        Kova2dTest::SetUp();
        for (int i = 0; i < 5; i++) masses({{t_float(i), t_float(-i)}});
        for (int i = 0; i < 5; i++)
        {
            mass(i).speedX = mass(i).speedY = 9;
            mass(i).forceX = mass(i).forceY = 9;
        }
    }
};

TEST_F(Motion2d, ExactCountsPickTheForm)
{
    // The index is cut to a whole number and then clamped to the table: 2.9 names mass 2, 99 names
    // mass 4 and -4 names mass 0.
    send("setSpeed 2.9 1 -1");
    EXPECT_EQ(mass(2).speedX, 1.f);
    EXPECT_EQ(mass(2).speedY, -1.f);
    send("setSpeedX 99 3");
    EXPECT_EQ(mass(4).speedX, 3.f);
    EXPECT_EQ(mass(4).speedY, 9.f);
    send("setSpeedY -4 2");
    EXPECT_EQ(mass(0).speedY, 2.f);
    // layouts that fit no form change nothing
    for (const char *ignored : {"setSpeed 0 1", "setSpeed 0 1 2 3", "posX 0 1 2", "setForceX 0", "addPos 0 w",
                                "setSpeed mass 1", "posY"})
    {
        // Mass 0 is checked because it is the one an index of 0 would reach. Its speedY is already
        // 2 from the message above, so the marker is read from speedX.
        send(ignored);
        EXPECT_EQ(mass(0).speedX, 9.f) << ignored;
        EXPECT_EQ(mass(0).posX, 0.f) << ignored;
        EXPECT_EQ(mass(0).forceX, 9.f) << ignored;
    }
}

TEST_F(Motion2d, PositionsPlaceMassesAtRestOnTheAxesTheySet)
{
    send("pos 1 0.5 2");
    EXPECT_EQ(mass(1).posX, 0.5f);
    EXPECT_EQ(mass(1).posY, 2.f);
    EXPECT_EQ(mass(1).speedX + mass(1).speedY + mass(1).forceX + mass(1).forceY, 0.f);
    // The single-axis form clears speed and force on X alone, so the Y fields keep their 9.
    send("setPosX 2 0.5");
    EXPECT_EQ(mass(2).posX, 0.5f);
    EXPECT_EQ(mass(2).speedX, 0.f);
    EXPECT_EQ(mass(2).forceX, 0.f);
    EXPECT_EQ(mass(2).posY, -2.f);
    EXPECT_EQ(mass(2).speedY, 9.f);
    EXPECT_EQ(mass(2).forceY, 9.f);
    send("posY mass 7");
    for (int i = 0; i < 5; i++) EXPECT_EQ(mass(i).posY, 7.f);
    // Adding moves the mass by an offset, 0.5 + 0.5 = 1, and does not clear the speed. The 0 below
    // is left over from the earlier pos, while mass 3, never given a new X by pos, keeps speedX 9.
    send("addPos 1 0.5 0");
    EXPECT_EQ(mass(1).posX, 1.f);
    EXPECT_EQ(mass(1).speedX, 0.f);
    send("addPosX 3 1");
    send("addPosY 3 1");
    EXPECT_EQ(mass(3).posX, 4.f);
    // posY set every mass to 7 before, so 7 + 1 = 8.
    EXPECT_EQ(mass(3).posY, 8.f);
    EXPECT_EQ(mass(3).speedX, 9.f);
}

TEST_F(Motion2d, ForcesAddOrReplace)
{
    send("setForce 0 1 2");
    send("force 0 1 2");
    send("force 0 1 2");
    // setForce replaces the 9 by 1, then two force messages add 1 each: 3. On Y, 2 + 2 + 2 = 6.
    EXPECT_EQ(mass(0).forceX, 3.f);
    EXPECT_EQ(mass(0).forceY, 6.f);
    send("forceX mass 1");
    send("forceY 4 -1");
    send("setForceY 3 0");
    EXPECT_EQ(mass(1).forceX, 10.f);
    EXPECT_EQ(mass(4).forceY, 8.f);
    EXPECT_EQ(mass(3).forceY, 0.f);
    send("setForceX 1 5");
    EXPECT_EQ(mass(1).forceX, 5.f);
}

TEST_F(Motion2d, TwoWordFillsTakeWholePairs)
{
    make("");
    // Id a sits at 0, 3 and 7, so a fill by Id has to step over the masses between them.
    for (int i = 0; i < 8; i++) masses({{0, 0}}, i == 0 || i == 3 || i == 7 ? "a" : "b");
    ASSERT_NE(kt::makeArray("w4", 4), nullptr);
    kt::writeArray("w4", {1, 2, 3, 4});
    ASSERT_NE(kt::makeArray("w3", 3), nullptr);
    kt::writeArray("w3", {1, 2, 3});
    send("pos a w4");
    EXPECT_EQ(mass(0).posX, 1.f);
    EXPECT_EQ(mass(0).posY, 2.f);
    EXPECT_EQ(mass(3).posX, 3.f);
    EXPECT_EQ(mass(3).posY, 4.f);
    // Four words make two pairs, used up by masses 0 and 3, so the third match is left alone.
    EXPECT_EQ(mass(7).posX, 0.f);
    // The last atom scales the words: mass 0 gains 1 × 2 on X and mass 3 gains 4 × 2 on Y.
    send("force a w4 2");
    EXPECT_EQ(mass(0).forceX, 2.f);
    EXPECT_EQ(mass(3).forceY, 8.f);
    EXPECT_EQ(mass(7).forceX, 0.f);
    send("pos a w3 10");  // the last odd word is never used
    EXPECT_EQ(mass(0).posX, 10.f);
    EXPECT_EQ(mass(3).posX, 3.f);
    send("force a w3");
    EXPECT_EQ(mass(0).forceX, 0 + 1.f);  // cleared by pos, then added
    // The single pair in w3 went to mass 0, so mass 3 keeps 3 × 2 = 6 from the scaled fill.
    EXPECT_EQ(mass(3).forceX, 6.f);
    send("forceX a w3");
    // A one-axis fill uses one word per mass, so three words now reach the third match.
    EXPECT_EQ(mass(7).forceX, 3.f);
}

TEST_F(Motion2d, OffsetFillsSkipWhatLiesOutsideTheTable)
{
    make("");
    for (int i = 0; i < 10; i++) masses({{0, 0}});
    ASSERT_NE(kt::makeArray("w5", 5), nullptr);
    kt::writeArray("w5", {1, 2, 3, 4, 5});
    // A number before the array name is the mass that takes the first pair. Masses 8 and 9 take
    // two pairs, and the fifth word makes no pair.
    send("pos 8 w5");
    EXPECT_EQ(mass(8).posX, 1.f);
    EXPECT_EQ(mass(8).posY, 2.f);
    EXPECT_EQ(mass(9).posX, 3.f);
    EXPECT_EQ(mass(9).posY, 4.f);
    send("posY 8 w5");
    EXPECT_EQ(mass(8).posY, 1.f);
    EXPECT_EQ(mass(9).posY, 2.f);
    send("pos -1 w5");  // starts part-way through the array
    // The first pair falls on mass -1 and is skipped, so mass 0 takes the second pair, 3 and 4.
    EXPECT_EQ(mass(0).posX, 3.f);
    EXPECT_EQ(mass(0).posY, 4.f);
    EXPECT_EQ(mass(1).posX, 0.f);
    // Words 1 to 3 fall on masses -3 to -1, which leaves 4 for mass 0 and 5 for mass 1.
    send("posX -3 w5");
    EXPECT_EQ(mass(0).posX, 4.f);
    EXPECT_EQ(mass(1).posX, 5.f);
    // 10 is just past the last mass, and ±3e9 does not fit a 32-bit int. The factor 100 would turn
    // the first word into 100 wherever it landed.
    for (t_float offset : {10.f, 3e9f, -3e9f, std::numeric_limits<t_float>::quiet_NaN()})
    {
        send("posX", {kt::F(offset), kt::S("w5"), kt::F(100)});
        for (int i = 0; i < 10; i++) EXPECT_NE(mass(i).posX, 100.f) << offset;
    }
    send("force 0 w5");  // no offset fill for forces
    EXPECT_EQ(mass(0).forceX, 0.f);
    size_t mark = kt::consoleMark();
    send("posX mass nowhere");
    EXPECT_EQ(errors(mark), std::vector<std::string>{"nowhere: no such array"});
}

TEST_F(Motion2d, FillsReadOnlyWordsThatExist)
{
    ASSERT_NE(kt::makeArray("w1", 1), nullptr);
    kt::writeArray("w1", {5});
    // One word makes no whole pair, so the two-axis fills must leave even the X field alone.
    for (const char *fill : {"pos mass w1", "force mass w1", "pos 0 w1"})
    {
        send(fill);
        EXPECT_EQ(mass(0).posX, 0.f) << fill;
        EXPECT_EQ(mass(0).forceX, 9.f) << fill;
    }
    send("forceY mass w1");
    // The one-axis form can use the word: 9 + 5 = 14 for mass 0, with nothing left for mass 1.
    EXPECT_EQ(mass(0).forceY, 14.f);
    EXPECT_EQ(mass(1).forceY, 9.f);
}

TEST_F(Motion2d, BoundsAreStoredAsGiven)
{
    send("min 5");
    EXPECT_EQ(k->minX, 5.f);
    EXPECT_EQ(k->minY, 0.f);
    // Absent arguments read 0, so a bare max sets both upper bounds to 0 and does not keep the old
    // ones.
    send("max");
    EXPECT_EQ(k->maxX, 0.f);
    EXPECT_EQ(k->maxY, 0.f);
    send("Ymin -3");
    send("Xmax 4");
    send("maxY 6");
    send("minX -7");
    EXPECT_EQ(k->minX, -7.f);
    EXPECT_EQ(k->maxX, 4.f);
    EXPECT_EQ(k->minY, -3.f);
    EXPECT_EQ(k->maxY, 6.f);
    EXPECT_EQ(mass(4).posX, 4.f);  // no mass moves until the next step
}

}  // namespace
