// Speed, position and force of masses set from outside, pushes and bounds.
#include <cmath>

#include "kova_fixture.h"

namespace {

using Motion = KovaTest;

TEST_F(Motion, AliasesBehaveAlike)
{
    // Each inner list holds spellings that must have the same effect; the first one serves as the
    // reference for the rest.
    const std::vector<std::vector<std::string>> groups = {
        {"setSpeed", "setSpeedX"}, {"setForce", "setForceX"}, {"pos", "posX", "setPos", "setPosX"},
        {"force", "forceX"},       {"addPos", "addPosX"},
    };
    masses({0});
    for (const auto &group : groups)
    {
        std::vector<std::vector<t_float>> results;
        for (const std::string &selector : group)
        {
            // Every alias starts from the same three values, so what the previous one wrote can't
            // leak into its result. The check is relative only; the next test pins the values
            // themselves.
            mass(0).speedX = 3;
            mass(0).posX = 1;
            mass(0).forceX = 5;
            send(selector + " 0 0.5");
            results.push_back({mass(0).speedX, mass(0).posX, mass(0).forceX});
        }
        for (size_t i = 1; i < results.size(); i++) EXPECT_EQ(results[i], results[0]) << group[i];
    }
}

TEST_F(Motion, EachMessageWritesOnlyItsFields)
{
    struct Case
    {
        const char *message;
        t_float speed, pos, force;
    };
    // Expected speed, position and force of mass 1, starting from 1, 2 and 3. "pos" also clears
    // speed and force, while "addPos" moves the mass and keeps both; "force" adds, 3 + 0.5 = 3.5,
    // where "setForce" replaces.
    const Case cases[] = {
        {"setSpeed 1 0.5", 0.5f, 2, 3},
        {"setForce 1 0.5", 1, 2, 0.5f},
        {"pos 1 0.5", 0, 0.5f, 0},
        {"force 1 0.5", 1, 2, 3.5f},
        {"addPos 1 0.5", 1, 2.5f, 3},
    };
    masses({0, 0, 0});
    for (const Case &c : cases)
    {
        for (int i = 0; i < 3; i++)
        {
            mass(i).speedX = 1;
            mass(i).posX = 2;
            mass(i).forceX = 3;
            mass(i).dEnv = 0.25f;
        }
        send(c.message);
        EXPECT_EQ(mass(1).speedX, c.speed) << c.message;
        EXPECT_EQ(mass(1).posX, c.pos) << c.message;
        EXPECT_EQ(mass(1).forceX, c.force) << c.message;
        EXPECT_EQ(mass(1).dEnv, 0.25f) << c.message;
        EXPECT_EQ(mass(1).invMass, 1.f) << c.message;
        EXPECT_EQ(mass(1).mobile, 1) << c.message;
        // The neighbours must still hold 1, 2 and 3, which add up to 6.
        for (int i : {0, 2}) EXPECT_EQ(mass(i).posX + mass(i).speedX + mass(i).forceX, 6.f) << c.message;
    }
}

TEST_F(Motion, IndexFormClampsAndIdFormTakesEveryCarrier)
{
    masses({0, 0, 0, 0, 0});
    // The index is cut to an integer and held within the table: 2.9 goes to mass 2, -3 to mass 0
    // and 99 to mass 4. NaN also ends at mass 0, so its 4 overwrites the 2 written by -3.
    send("setSpeed 2.9 1");
    send("setSpeed -3 2");
    send("setSpeed 99 3");
    send("setSpeed", {kt::F(std::nanf("")), kt::F(4)});
    EXPECT_EQ(mass(2).speedX, 1.f);
    EXPECT_EQ(mass(0).speedX, 4.f);
    EXPECT_EQ(mass(4).speedX, 3.f);
    send("mass a");
    send("mass b");
    send("mass a");
    // The three new masses take indices 5 to 7, and "a" names 5 and 7. Two additions of 1.5 bring
    // both to 3, while mass 6 stays at 0.
    send("addPos a 1.5");
    send("addPos a 1.5");
    send("force zz 1");
    EXPECT_EQ(mass(5).posX, 3.f);
    EXPECT_EQ(mass(6).posX, 0.f);
    EXPECT_EQ(mass(7).posX, 3.f);
}

TEST_F(Motion, ForcesPileUpWhileSetForceReplaces)
{
    masses({0, 3});
    send("link s 0 1 1 0.5");
    // Moves one end after the link was made, so that the step finds the link at another length and
    // leaves a force on mass 0.
    mass(1).posX = 5;
    mass(0).dEnv = 0.5f;
    send("bang");
    t_float left = mass(0).forceX;
    // A zero here would make the next check unable to show that "force" keeps what the step left
    // behind.
    ASSERT_NE(left, 0.f);
    send("force 0 1");
    send("force 0 1");
    // Adding 1 twice, in the order of the two messages, gives the same float rounding as the
    // table, which an exact comparison needs.
    EXPECT_EQ(mass(0).forceX, left + 1 + 1);
    send("setForce 0 1");
    send("setForce 0 1");
    EXPECT_EQ(mass(0).forceX, 1.f);
    // the next step consumes the accumulator
    t_float speed = mass(0).speedX;
    send("bang");
    // Only the force of 1 and the old speed enter the new speed, so a force the link adds during
    // this same step must not be part of it.
    EXPECT_EQ(mass(0).speedX, 1 * mass(0).invMass + speed);
}

TEST_F(Motion, ValueFormsAreExactCountsExceptForPos)
{
    masses({0, 0, 0});
    size_t mark = kt::consoleMark();
    // Three, one and no arguments miss the form of Id or index plus value; "a b" has the right
    // count, but a symbol in place of the number.
    send("setSpeed 1 2 3");
    send("setForce 1");
    send("addPos");
    send("force 1 2 3");
    send("setSpeed a b");
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(mass(i).speedX, 0.f);
        EXPECT_EQ(mass(i).forceX, 0.f);
        EXPECT_EQ(mass(i).posX, 0.f);
    }
    // "pos" takes its value from the second argument and ignores the 3, where "setSpeed" above
    // rejects the same layout.
    send("pos 1 2 3");
    EXPECT_EQ(mass(1).posX, 2.f);
    send("pos mass 4 nowhere");  // a float value ends the list
    EXPECT_EQ(mass(2).posX, 4.f);
    send("pos 1");
    send("pos");
    EXPECT_EQ(mass(1).posX, 4.f);
    // A missing array prints an error, so the silence also shows that "nowhere" was never looked
    // up as one.
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Motion, PosOffsetArrayFill)
{
    ASSERT_NE(kt::makeArray("motion_w3", 3), nullptr);
    kt::writeArray("motion_w3", {1, 2, 3});
    masses({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Non-zero speeds and forces tell the masses that were written, where "pos" clears both, from
    // those left alone.
    for (int i = 0; i < 10; i++) mass(i).speedX = mass(i).forceX = 7;
    send("pos 2 motion_w3 0.5");
    EXPECT_EQ(mass(1).posX, 0.f);
    EXPECT_EQ(mass(1).speedX, 7.f);
    for (int i = 2; i < 5; i++)
    {
        // Element i - 2 holds i - 1, and the factor 0.5 scales it: masses 2, 3 and 4 get 0.5, 1
        // and 1.5.
        EXPECT_EQ(mass(i).posX, 0.5f * (i - 1)) << i;
        EXPECT_EQ(mass(i).speedX, 0.f) << i;
        EXPECT_EQ(mass(i).forceX, 0.f) << i;
    }
    EXPECT_EQ(mass(5).speedX, 7.f);
    // Only masses 8 and 9 are left from this offset, so the third element is dropped; without a
    // factor the values go in unscaled.
    send("pos 8 motion_w3");
    EXPECT_EQ(mass(8).posX, 1.f);
    EXPECT_EQ(mass(9).posX, 2.f);
    send("pos 10 motion_w3");
    send("pos 1e30 motion_w3");
    EXPECT_EQ(mass(9).posX, 2.f);
    // words below mass 0 are skipped
    send("pos -1 motion_w3");
    // Offset -1 puts the 1 below the table, the 2 on mass 0 and the 3 on mass 1.
    EXPECT_EQ(mass(0).posX, 2.f);
    EXPECT_EQ(mass(1).posX, 3.f);
    send("pos -3 motion_w3");
    send("pos -1e30 motion_w3");
    // Unlike the index of "setSpeed", a NaN offset does not fall back to mass 0, which would then
    // read 1.
    send("pos", {kt::F(std::nanf("")), kt::S("motion_w3")});
    EXPECT_EQ(mass(0).posX, 2.f);
    EXPECT_EQ(mass(1).posX, 3.f);
}

TEST_F(Motion, IdArrayFills)
{
    ASSERT_NE(kt::makeArray("motion_w2", 2), nullptr);
    kt::writeArray("motion_w2", {5, 6});
    // Adds one mass per call, so that 0, 3 and 7 carry "a" and the rest "b".
    for (int i = 0; i < 8; i++) masses({0}, i == 0 || i == 3 || i == 7 ? "a" : "b");
    mass(0).forceX = 1;
    mass(7).speedX = 1;
    send("pos a motion_w2");
    EXPECT_EQ(mass(0).posX, 5.f);
    EXPECT_EQ(mass(0).forceX, 0.f);
    EXPECT_EQ(mass(3).posX, 6.f);
    // The array has two elements for three carriers. The third is left out altogether and even
    // keeps its speed.
    EXPECT_EQ(mass(7).posX, 0.f);
    EXPECT_EQ(mass(7).speedX, 1.f);
    send("force a motion_w2 2");
    // "pos" had cleared the force of mass 0, so the fill adds 5 * 2 to zero.
    EXPECT_EQ(mass(0).forceX, 10.f);
    EXPECT_EQ(mass(3).forceX, 12.f);
    EXPECT_EQ(mass(7).forceX, 0.f);
    // "force" has no offset array fill, the others no array fill at all
    send("force 0 motion_w2");
    send("setSpeed a motion_w2");
    send("setForce a motion_w2");
    send("addPos a motion_w2");
    EXPECT_EQ(mass(0).forceX, 10.f);
    EXPECT_EQ(mass(0).speedX, 0.f);
    EXPECT_EQ(mass(0).posX, 5.f);
}

TEST_F(Motion, MissingArrayChangesNothing)
{
    masses({1, 1});
    size_t mark = kt::consoleMark();
    send("pos mass nowhere");
    send("pos 0 nowhere");
    send("force mass nowhere 2");
    // One error for each message, from the Id form and the offset form alike.
    EXPECT_EQ(errors(mark), std::vector<std::string>(3, "nowhere: no such array"));
    EXPECT_EQ(mass(0).posX, 1.f);
}

TEST_F(Motion, PosMovesAFixedMassForGood)
{
    masses({0});
    send("setFixed 0");
    send("pos 0 100");
    send("bang");
    send("bang");
    // Being fixed does not block the write, and the steps do not bring back the old position 0.
    EXPECT_EQ(mass(0).posX, 100.f);
}

TEST_F(Motion, BoundsAreStoredAsGiven)
{
    const char *const mins[] = {"Xmin", "min", "minX"};
    const char *const maxs[] = {"Xmax", "max", "maxX"};
    masses({50});
    for (int i = 0; i < 3; i++)
    {
        // The minimum lies above the maximum on purpose: neither value is swapped or adjusted to
        // the other.
        send(std::string(mins[i]) + " 5");
        send(std::string(maxs[i]) + " 3");
        EXPECT_EQ(k->minX, 5.f) << mins[i];
        EXPECT_EQ(k->maxX, 3.f) << maxs[i];
        EXPECT_EQ(mass(0).posX, 50.f);  // only the step applies them
        // Without an argument the bound becomes 0; it is not left at its last value.
        send(mins[i]);
        send(maxs[i]);
        EXPECT_EQ(k->minX, 0.f) << mins[i];
        EXPECT_EQ(k->maxX, 0.f) << maxs[i];
        send(std::string(mins[i]) + " -2.5");
        EXPECT_EQ(k->minX, -2.5f);
    }
    send("Xmin", {kt::F(-HUGE_VALF)});
    send("Xmax", {kt::F(std::nanf(""))});
    EXPECT_EQ(k->minX, -HUGE_VALF);
    // NaN is unequal to itself, so an equality check could not confirm it.
    EXPECT_TRUE(std::isnan(k->maxX));
}

TEST_F(Motion, NothingToAddressWithoutMasses)
{
    // The array has to exist, or the fills below would print an error and hide what an empty table
    // does.
    ASSERT_NE(kt::makeArray("motion_w1", 1), nullptr);
    size_t mark = kt::consoleMark();
    send("setSpeed 0 1");
    send("pos 0 1");
    send("pos 0 motion_w1");
    send("pos mass motion_w1");
    send("force mass motion_w1");
    send("addPos mass 1");
    EXPECT_EQ(k->nbMass, 0);
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

}  // namespace
