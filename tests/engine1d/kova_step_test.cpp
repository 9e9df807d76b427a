// The step, the curve reader and the signed power.
#include <cmath>
#include <limits>

#include "kova_fixture.h"

namespace {

using Step = KovaTest;
// Drives a one-dimensional mass and link engine through bangs and compares positions, speeds and
// forces with hand-computed values. Tests create elements by message and then edit their records
// directly: a link takes its rest length from the positions at its creation, so a later change of
// posX is what stretches it. A bang turns link lengths into forces on both ends and moves the
// mobile masses. Masses are often held fixed so that their forces stay readable after the step.
const t_float NaN = std::numeric_limits<t_float>::quiet_NaN();
const t_float Inf = std::numeric_limits<t_float>::infinity();

// Speed gains force times invMass, 2 * 0.5 = 1, and the position then moves by that new speed. The
// used force is replaced by damping for the next step, minus dEnv times the speed: -0.1 * 1 =
// -0.1.
TEST_F(Step, MassIntegratesItsForceAndRestartsWithDamping)
{
    masses({0});
    mass(0).forceX = 2;
    mass(0).invMass = 0.5f;
    mass(0).dEnv = 0.1f;
    send("bang");
    EXPECT_EQ(mass(0).speedX, 1.f);
    EXPECT_EQ(mass(0).posX, 1.f);
    EXPECT_EQ(mass(0).forceX, -0.1f);
}

// The move from 0.2 by -0.5 would land at -0.3, below Xmin. The position is set to 0 and the speed
// gives back the overshoot: -0.5 + 0.3 = -0.2, the distance really travelled.
TEST_F(Step, BoundsMakeTheSpeedTheDisplacementMade)
{
    masses({0.2f});
    mass(0).speedX = -0.5f;
    send("Xmin 0");
    send("bang");
    t_float moved = -0.5f + 0.2f;
    EXPECT_EQ(mass(0).posX, 0.f);
    EXPECT_EQ(mass(0).speedX, -0.5f - (moved - 0.f));
    EXPECT_NEAR(mass(0).speedX, -0.2f, 1e-7);

    // crossed bounds send every mobile mass to maxX
    send("Xmin 5");
    send("Xmax 3");
    send("bang");
    EXPECT_EQ(mass(0).posX, 3.f);
}

// Mass 0 has force -3 against speed 2, and the step adds -21, seven times the raw force. Mass 1 is
// pushed along its motion, so its 3 is added unscaled: 2 + 3 = 5.
TEST_F(Step, OverdampingScalesOnlyForcesAgainstTheMotion)
{
    masses({0, 0});
    for (int i : {0, 1})
    {
        mass(i).overdamp = 1;
        mass(i).speedX = 2;
    }
    mass(0).forceX = -3;
    mass(1).forceX = 3;
    send("bang");
    EXPECT_EQ(mass(0).speedX, 2.f - 21.f);
    EXPECT_EQ(mass(1).speedX, 5.f);

    // a NaN factor is not 0: even with no motion the force becomes NaN
    masses({0});
    // The helper appends masses, so the new one has index 2 and the first two stay in the model.
    mass(2).overdamp = NaN;
    mass(2).forceX = 3;
    send("bang");
    EXPECT_TRUE(std::isnan(mass(2).speedX));
}

TEST_F(Step, OnlyMassesMobileAboveZeroMove)
{
    const int mobiles[] = {-1, 0, 1, 2};
    for (int mobile : mobiles)
    {
        masses({0});
        mass(k->nbMass - 1).mobile = mobile;
        mass(k->nbMass - 1).forceX = 1;
    }
    send("bang");
    for (int i = 0; i < 4; i++)
    {
        bool moves = mobiles[i] > 0;
        EXPECT_EQ(mass(i).posX, moves ? 1.f : 0.f) << mobiles[i];
        EXPECT_EQ(mass(i).speedX, moves ? 1.f : 0.f) << mobiles[i];
        // A mass that does not move keeps its force of 1. The comparison treats -0 and 0 as equal,
        // so the sign of the zero is not checked.
        EXPECT_EQ(mass(i).forceX, moves ? -0.f : 1.f) << mobiles[i];
    }
}

// The link rests at 0 - 4 = -4 and is stretched to -5, so each bang adds 1 to mass 0 and -1 to
// mass 1. A fixed mass is not integrated and its force is not replaced, hence 3 and -3 after three
// bangs.
TEST_F(Step, FixedMassesKeepAccumulating)
{
    masses({0, 4});
    send("link s 0 1 1");
    mass(1).posX = 5;  // stretch by one
    mass(0).mobile = 0;
    mass(1).mobile = 0;
    send("bang");
    send("bang");
    send("bang");
    EXPECT_EQ(mass(0).posX, 0.f);
    EXPECT_EQ(mass(0).forceX, 3.f);
    EXPECT_EQ(mass(1).forceX, -3.f);
}

// A length is end 1 minus end 2, so stretching makes it more negative: -4 - (-3) = -1. That force
// is subtracted from end 1 and added to end 2, which pulls the two together.
TEST_F(Step, LinkForceSignAndWindow)
{
    masses({0, 3});
    send("link s 0 1 1");  // L = -3, K = 1, Pow = 1
    mass(0).mobile = mass(1).mobile = 0;
    send("bang");
    EXPECT_EQ(mass(0).forceX, 0.f);
    mass(1).posX = 4;  // len -4
    send("bang");
    EXPECT_EQ(link(0).forceX, -1.f);
    EXPECT_EQ(mass(0).forceX, 1.f);
    EXPECT_EQ(mass(1).forceX, -1.f);
    EXPECT_EQ(link(0).prevLength, -4.f);
}

TEST_F(Step, OnlyLinksActiveExactlyOneAreComputed)
{
    // active 0, 2 and -1 are skipped whole; any kind but 2 acts as a plain link
    for (int i = 0; i < 4; i++) masses({0, 3});
    for (int i = 0; i < 4; i++) send("link s " + std::to_string(2 * i) + " " + std::to_string(2 * i + 1) + " 1");
    link(0).active = 0;
    link(1).active = 2;
    link(2).active = -1;
    link(3).kind = LINK_HINGE;
    for (int i = 0; i < 8; i++)
    {
        mass(i).mobile = 0;
        if (i % 2) mass(i).posX = 4;  // len -4 against rest -3
    }
    send("bang");
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(link(i).forceX, 0.f) << i;
        // A skipped link does not even record its new length.
        EXPECT_EQ(link(i).prevLength, -3.f) << i;
        EXPECT_EQ(mass(2 * i).forceX, 0.f) << i;
    }
    EXPECT_EQ(link(3).forceX, -1.f);
    EXPECT_EQ(link(3).prevLength, -4.f);
    EXPECT_EQ(mass(6).forceX, 1.f);
    EXPECT_EQ(mass(7).forceX, -1.f);
}

TEST_F(Step, WindowIncludesLminExcludesLmaxAndZero)
{
    masses({0, 2, 0, 2, 1, 1});
    send("link a 0 1 1 0 1 -2 5");   // len -2 == Lmin: computed
    send("link b 2 3 1 0 1 -5 -2");  // len -2 == Lmax: skipped
    send("link c 4 5 1 0 1");        // len 0: skipped
    for (int i = 0; i < 6; i++) mass(i).mobile = 0;
    // Moves the rest length away from the actual lengths, so that a computed link must show a
    // force: -2 - 7 = -9 for link 0. Otherwise a zero force could not be told from a skipped link.
    for (int i = 0; i < 3; i++) link(i).L = 7;
    send("bang");
    EXPECT_EQ(link(0).forceX, -9.f);
    EXPECT_EQ(link(1).forceX, 0.f);
    EXPECT_EQ(link(2).forceX, 0.f);
    EXPECT_EQ(link(2).prevLength, 0.f);
    EXPECT_EQ(mass(2).forceX, 0.f);
}

// K is 0, which leaves damping alone: D times the length change, 0.5 * (-3 - (-1)) = -1.
TEST_F(Step, DampingUsesTheLengthChange)
{
    masses({0, 1});
    send("link s 0 1 0 0.5");
    mass(0).mobile = mass(1).mobile = 0;
    mass(1).posX = 3;  // len -3, prevLength -1
    send("bang");
    EXPECT_EQ(link(0).forceX, -1.f);
}

TEST_F(Step, PowersAndTheirFastPath)
{
    // the elastic term is K * sign(d) * pow(|d|, Pow) in double precision
    struct Case
    {
        t_float pow, d;
    } cases[] = {{1, 0.3f}, {1, -0.7f}, {2, 1.1f}, {0.5f, -2.3f}, {3.3f, 0.9f}, {0, 0.f}, {0, 1.f}, {-1, 2.f}};
    for (const Case &c : cases)
    {
        make("");
        masses({c.d, 0});
        char msg[100];
        snprintf(msg, sizeof msg, "link s 0 1 2 0 %g", c.pow);
        send(msg);
        // With a rest length of 0 the deviation is the length itself, c.d.
        link(0).L = 0;
        mass(0).mobile = mass(1).mobile = 0;
        send("bang");
        t_float expected = 2 * kova_sign(c.d) * kova_pow(std::fabs(c.d), c.pow);
        if (c.d == 0) expected = 0;  // zero length is outside the window
        EXPECT_EQ(link(0).forceX, expected) << c.pow << " " << c.d;
    }
    EXPECT_EQ(kova_pow(0, 2), 0.f);
    EXPECT_EQ(kova_pow(0, 0), -1.f);
    // The infinities fit minus the power of the negated argument: -pow(-0, -1) is +Inf for the odd
    // exponent and -pow(-0, -2) is -Inf for the even one.
    EXPECT_EQ(kova_pow(0, -1), Inf);
    EXPECT_EQ(kova_pow(0, -2), -Inf);
    EXPECT_EQ(kova_pow(-8, 1.f / 3), static_cast<t_float>(-std::pow(8.0, static_cast<double>(1.f / 3))));
    EXPECT_EQ(kova_sign(0), -1.f);
    EXPECT_EQ(kova_sign(-0.f), -1.f);
    EXPECT_EQ(kova_sign(NaN), -1.f);
}

TEST_F(Step, RestLengthMetExactlyPushesWithKAtPowZero)
{
    masses({0, 3});
    send("link s 0 1 2 0 0");
    mass(0).mobile = mass(1).mobile = 0;
    send("bang");
    // sign(0) and the signed power of 0 to the 0 are both -1: the term is K
    EXPECT_EQ(link(0).forceX, 2.f);
}

TEST_F(Step, NaNPropagatesWithoutReport)
{
    masses({0, 1});
    send("link s 0 1 1");
    mass(0).posX = NaN;
    size_t mark = kt::consoleMark();
    send("bang");
    EXPECT_TRUE(std::isnan(mass(0).posX));
    EXPECT_TRUE(std::isnan(link(0).prevLength));
    EXPECT_EQ(link(0).forceX, 0.f);  // a NaN length is outside the window
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Step, CurveReaderInterpolatesHoldsAndMirrors)
{
    ASSERT_NE(kt::makeArray("curve3", 3), nullptr);
    kt::writeArray("curve3", {0, 1, 2});
    t_symbol *c = gensym("curve3");
    // The argument is scaled by the array size: 0.5 * 3 = 1.5 lies halfway between points 1 and 2.
    // 0.9 * 3 = 2.7 is past the last index, so the last point is held.
    EXPECT_EQ(kova_tabread2(k, 0.5f, c), 1.5f);
    EXPECT_EQ(kova_tabread2(k, -0.5f, c), -1.5f);
    EXPECT_EQ(kova_tabread2(k, 0.9f, c), 2.f);
    EXPECT_EQ(kova_tabread2(k, 0.f, c), -0.f);
    EXPECT_EQ(kova_tabread2(k, NaN, c), -2.f);
    EXPECT_EQ(kova_tabread2(k, 1e30f, c), 2.f);
    EXPECT_EQ(kova_tabread2(k, -Inf, c), -2.f);
    kt::writeArray("curve3", {5, 1, 2});
    EXPECT_EQ(kova_tabread2(k, 0.f, c), -5.f);  // zero reads minus the first point
    EXPECT_EQ(kova_tabread2(k, 0.1f, c),
              static_cast<t_float>(0.3f * 1 + (1 - 0.3f) * 5) * 1);

    // one point: every position is at or past the end
    ASSERT_NE(kt::makeArray("curve1", 1), nullptr);
    kt::writeArray("curve1", {4});
    for (t_float v : {0.f, 0.25f, -0.75f, 3.f})
        EXPECT_EQ(kova_tabread2(k, v, gensym("curve1")), v > 0 ? 4.f : -4.f) << v;
}

TEST_F(Step, CurveReaderOnAMissingArrayIsTheIdentity)
{
    size_t mark = kt::consoleMark();
    EXPECT_EQ(kova_tabread2(k, 0.25f, gensym("nowhere")), 0.25f);
    EXPECT_EQ(errors(mark), std::vector<std::string>{"nowhere: no such array"});
}

// The length is read as it is, without subtracting the rest length: the link is at rest at -2, yet
// its force is -2. The divisor given as 0 acts as 1.
TEST_F(Step, TabulatedLinkReadsDThenKEveryStep)
{
    masses({0, 2});
    send("tabLink t 0 1 kc 0 dc 0");
    mass(0).mobile = mass(1).mobile = 0;
    size_t mark = kt::consoleMark();
    send("bang");
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"dc: no such array", "kc: no such array"}));
    // identity curves: K * len / LKTab + D * (len - prevLength) / LDTab
    EXPECT_EQ(link(0).forceX, -2.f);
    send("bang");
    EXPECT_EQ(errors(mark).size(), 4u);
}

// Stiffness reads -1 / 2 = -0.5, which over 4 points is index 2 and gives -4. Damping reads -0.5 /
// 1, which over 3 points is 1.5, between 10 and 20, and gives -15.
TEST_F(Step, TabulatedLinkFollowsItsCurves)
{
    ASSERT_NE(kt::makeArray("kc", 4), nullptr);
    ASSERT_NE(kt::makeArray("dc", 3), nullptr);
    kt::writeArray("kc", {0, 1, 4, 9});
    kt::writeArray("dc", {0, 10, 20});
    masses({0, 0.5f});
    send("tabLink t 0 1 kc 2 dc 1");
    mass(0).mobile = mass(1).mobile = 0;
    mass(1).posX = 1;  // len -1, change -0.5
    send("bang");
    t_float d = 1 * kova_tabread2(k, -0.5f / 1, gensym("dc"));
    t_float f = 1 * kova_tabread2(k, -1.f / 2, gensym("kc")) + d;
    EXPECT_EQ(d, -15.f);
    EXPECT_EQ(link(0).forceX, f);
    EXPECT_EQ(f, -4.f - 15.f);
}

}  // namespace
