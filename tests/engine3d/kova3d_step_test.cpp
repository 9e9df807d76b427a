// The step, the curve reader and the signed power.
#include "common/engine_math.h"
#include "kova3d_fixture.h"

namespace {

using Step = Kova3dTest;

// Masses move before links act, so the force of one step shows in the positions of the next. The
// stretch is 2 - 1 = 1, hence a force of 1; with mass 2 the speed becomes 0.5, and the ends go to
// 0.5 and 1.5.
TEST_F(Step, StretchedLinkPullsItsEndsAndMovesThemAtTheNextStep)
{
    send("mass a 1 2 0 0 0");
    send("mass b 1 2 2 0 0");
    send("link l 0 1 1 0 1");
    // The link was created at its rest length of 2; shortening it to 1 gives it something to pull
    // on.
    send("setL 0 1");
    send("bang");
    EXPECT_EQ(forceOf(mass(0)), (V3{1, 0, 0}));
    EXPECT_EQ(forceOf(mass(1)), (V3{-1, 0, 0}));
    EXPECT_EQ(forceOf(link(0)), (V3{-1, 0, 0}));
    EXPECT_EQ(posOf(mass(0)), (V3{0, 0, 0}));
    EXPECT_EQ(link(0).prevLength, 2.f);
    send("bang");
    EXPECT_EQ(posOf(mass(0)), (V3{0.5f, 0, 0}));
    EXPECT_EQ(posOf(mass(1)), (V3{1.5f, 0, 0}));
}

TEST_F(Step, LengthWindowIncludesLminExcludesLmaxAndZero)
{
    // The masses are 2 apart in every case: [2, 3) holds that length, while [1, 2) and [2.0001, 3)
    // do not.
    struct Case
    {
        t_float Lmin, Lmax;
        bool acts;
    } cases[] = {{2, 3, true}, {1, 2, false}, {0, 1000000, true}, {2.0001f, 3, false}};
    for (const Case &c : cases)
    {
        send("reset");
        addMass(0);
        addMass(2);
        send("link", {kt::S("l"), kt::F(0), kt::F(1), kt::F(1), kt::F(0), kt::F(1), kt::F(c.Lmin), kt::F(c.Lmax)});
        send("setL 0 1");
        send("bang");
        EXPECT_EQ(mass(0).forceX, c.acts ? 1.f : 0.f) << c.Lmin << " " << c.Lmax;
        EXPECT_EQ(link(0).prevLength, 2.f);
    }
    // leaving the window keeps the link's last force and adds nothing
    send("reset");
    send("mass a 0 1 0 0 0");
    send("mass b 0 1 2 0 0");
    send("link l 0 1 1 0 1 0 3");
    send("setL 0 1");
    send("bang");
    ASSERT_EQ(link(0).forceX, -1.f);
    // Moves the end by hand, since it is fixed, to a length of 5, outside the window of 0 to 3.
    send("setPosX 1 5");
    send("bang");
    EXPECT_EQ(forceOf(link(0)), (V3{-1, 0, 0}));
    EXPECT_EQ(mass(0).forceX, 1.f);  // the first step's force alone (fixed masses keep it)
    EXPECT_EQ(link(0).prevLength, 5.f);
    // two masses at one point: no force, prevLength 0
    send("reset");
    addMass(1, 1, 1);
    addMass(1, 1, 1);
    // The rest length set below would ask for a force, but at length 0 there is no direction to
    // apply it in.
    send("link l 0 1 1 1");
    send("setL 0 5");
    send("bang");
    EXPECT_EQ(forceOf(mass(0)), (V3{0, 0, 0}));
    EXPECT_EQ(link(0).prevLength, 0.f);
}

TEST_F(Step, ZeroExponentAtRestLengthPushesWithMinusK)
{
    addMass(0);
    addMass(0, 3, 4);
    send("link l 0 1 2 0 0");  // at rest at length 5
    send("bang");
    // F = 2 × (-1): end 1 is pushed away from end 2
    t_float F = -2, len = 5;
    // Worked out, Y is -((-2 × -3) / 5) = -1.2 and Z is -((-2 × -4) / 5) = -1.6.
    EXPECT_EQ(forceOf(mass(0)), (V3{0, -((F * -3) / len), -((F * -4) / len)}));
    EXPECT_LT(mass(0).forceY, 0.f);
}

TEST_F(Step, ForceVectorMultipliesBeforeDividing)
{
    addMass(0.3f, 0.7f, -0.1f);
    addMass(-1.1f, 2.9f, 0.4f);
    send("link l 0 1 0.37 0.11 1.5");
    send("setL 0 0.5");
    // Written straight into the record, so prevLength still holds the distance measured with x =
    // 0.3.
    mass(0).posX = 0.31f;  // a change of length for the damping term
    send("bang");
    const MassRecord3D &a = mass(0), &b = mass(1);
    t_float dX = a.posX - b.posX, dY = a.posY - b.posY, dZ = a.posZ - b.posZ;
    // Repeats the engine's rounding: the sum in t_float, the root in double, then back to t_float.
    t_float len = static_cast<t_float>(std::sqrt(static_cast<double>((dX * dX + dY * dY) + dZ * dZ)));
    t_float prev = static_cast<t_float>(std::sqrt(static_cast<double>(
        ((0.3f - -1.1f) * (0.3f - -1.1f) + (0.7f - 2.9f) * (0.7f - 2.9f)) + (-0.1f - 0.4f) * (-0.1f - 0.4f))));
    t_float F = 0.37f * static_cast<t_float>(std::pow(static_cast<double>(len - 0.5f), 1.5)) + 0.11f * (len - prev);
    // Exact equality holds only for this order of operations; F / len rounded first and then
    // multiplied by dX can differ in the last bit.
    EXPECT_EQ(link(0).forceX, (F * dX) / len);
    EXPECT_EQ(link(0).forceY, (F * dY) / len);
    EXPECT_EQ(link(0).forceZ, (F * dZ) / len);
    // The accumulator held 0 before the link acted, so the end has exactly the link's force with
    // its sign turned.
    EXPECT_EQ(mass(0).forceX, -((F * dX) / len));
    EXPECT_EQ(mass(1).forceZ, (F * dZ) / len);
    EXPECT_EQ(link(0).prevLength, len);
}

// At its rest length a link measures len - L = +0, which the signed power
// takes as a zero to negate: -0 for an exponent above 0 (linear fast path
// included), -inf below 0, so a negative exponent pushes the ends apart.
TEST_F(Step, ZeroBaseOfTheSignedPowerAtRestLength)
{
    struct Case
    {
        const char *link;
        t_float linkForceX, mass0ForceX;
        bool linkForceNegative;
    } cases[] = {
        {"link l 0 1 1 0 -1", Inf, -Inf, false},
        {"link l 0 1 1 0 -2", Inf, -Inf, false},
        // F = 1 × -0 + -1 × (+0) = -0; Fx = (-0 × -2) / 2 = +0
        {"link l 0 1 1 -1 1", 0, 0, false},
        {"link l 0 1 1 -1 3", 0, 0, false},
    };
    for (const Case &c : cases)
    {
        // The ends are fixed and lie 2 apart on X, so the link measures its rest length in each
        // case. For exponent -1 F is -inf, Fx is (-inf × -2) / 2 = +inf, and end 1 receives -inf.
        send("reset");
        send("mass a 0 1 0 0 0");
        send("mass b 0 1 2 0 0");
        send(c.link);
        send("bang");
        EXPECT_EQ(link(0).forceX, c.linkForceX) << c.link;
        // == can't tell -0 from +0, so the sign is checked by itself.
        EXPECT_EQ(std::signbit(link(0).forceX), c.linkForceNegative) << c.link;
        EXPECT_EQ(mass(0).forceX, c.mass0ForceX) << c.link;
        EXPECT_EQ(mass(1).forceX, -c.mass0ForceX) << c.link;
    }
}

TEST_F(Step, FixedMassCollectsUntilItMoves)
{
    send("mass f 0 1 0 0 0");
    addMass(3);
    send("link l 0 1 1 0 1");
    send("setL 0 1");
    send("bang");
    send("bang");
    EXPECT_EQ(posOf(mass(0)), (V3{0, 0, 0}));
    // The first step gives 3 - 1 = 2. By the second the free end has been pulled to x = 1, the
    // rest length, so that step adds nothing to the sum.
    t_float collected = mass(0).forceX;
    EXPECT_GT(collected, 1.f);
    send("setMobile 0");
    send("setInactive");
    send("bang");
    // The whole sum enters the speed at once when the mass is released, and the position follows
    // in the same step.
    EXPECT_EQ(mass(0).speedX, collected);
    EXPECT_EQ(mass(0).posX, collected);
}

TEST_F(Step, BoundsClampOnlyTheAxesOutside)
{
    addMass(0, 5, 5);
    send("setSpeed 0 3 1 -1");
    send("max 2 100 100");
    send("bang");
    EXPECT_EQ(posOf(mass(0)), (V3{2, 6, 4}));
    // X would reach 3, which is 1 past the bound, so the speed loses that 1 and ends at 2. Y and Z
    // are inside and keep their speeds.
    EXPECT_EQ(speedOf(mass(0)), (V3{3 - (3.f - 2), 1, -1}));
    // crossed bounds hold every moved mass at the upper one
    send("min 5 -1000000 -1000000");
    send("max 3 1000000 1000000");
    send("bang");
    EXPECT_EQ(mass(0).posX, 3.f);
    // a NaN position never clamps; a NaN axis of a mass clamped on another
    // axis stays NaN and its speed turns NaN (pos - clamped is NaN)
    send("reset");
    addMass(0);
    addMass(0);
    // Mass 0 leaves the box on X and takes its NaN axis through the clamp with it: X goes from 5
    // to 1 and the speed from 5 to 1. Mass 1 has nothing but the NaN, which no bound comparison
    // catches.
    send("setSpeed 0 5 0 0");
    mass(0).posY = NaN;
    mass(1).posY = NaN;
    send("maxX 1");
    send("bang");
    EXPECT_EQ(mass(0).posX, 1.f);
    EXPECT_EQ(mass(0).speedX, 1.f);
    EXPECT_TRUE(std::isnan(mass(0).posY));
    EXPECT_TRUE(std::isnan(mass(0).speedY));
    EXPECT_EQ(mass(0).speedZ, 0.f);
    EXPECT_TRUE(std::isnan(mass(1).posY));
    EXPECT_EQ(mass(1).speedY, 0.f);  // not clamped: nothing subtracted
}

TEST_F(Step, OverdampingScalesOnlyForcesAgainstTheMotion)
{
    addMass(0);
    addMass(0);
    for (int i : {0, 1})
    {
        mass(i).overdamp = 0.5f;
        mass(i).speedX = 1;
    }
    mass(0).forceX = -2;
    mass(1).forceX = 2;
    send("bang");
    // Speed times force is -2, so the factor is 1 + 0.5 × 2 = 2 and the force -2 acts as -4. Mass
    // 1 is pushed along its motion and gets its 2 unscaled.
    EXPECT_EQ(mass(0).speedX, 1 - 4.f);
    EXPECT_EQ(mass(1).speedX, 3.f);
    // NaN counts as not 0: the force turns NaN
    addMass(0);
    // This mass is at rest, so speed times force is 0, but NaN × 0 is still NaN and spoils the
    // factor.
    mass(2).overdamp = NaN;
    mass(2).forceX = 1;
    send("bang");
    EXPECT_TRUE(std::isnan(mass(2).speedX));
}

TEST_F(Step, DampingRestartsTheAccumulatorWithTheOffsetAlongTheMotion)
{
    addMass(0);
    send("setDEnv 0.1");
    send("setDEnvOffset 0.5");
    // The speed has length 5, so the offset adds 0.5 × 3/5 = 0.3 on X against a damping of 0.1 × 3
    // = 0.3; on Y both are 0.4. They cancel but for rounding, hence the tolerance below.
    send("setSpeed 0 3 4 0");
    send("bang");
    t_float n = 5;
    EXPECT_EQ(mass(0).forceX, 0.5f * (3 / n) + -0.1f * 3);
    EXPECT_EQ(mass(0).forceY, 0.5f * (4 / n) + -0.1f * 4);
    EXPECT_EQ(mass(0).forceZ, 0.f);
    EXPECT_NEAR(mass(0).forceX, 0, 1e-7);
    // at rest the offset adds nothing
    send("setSpeed 0 0 0 0");
    // The rounding residue must go as well: it would give the mass a tiny speed, and the offset
    // acts at full size along any speed that isn't 0.
    mass(0).forceX = mass(0).forceY = 0;
    send("bang");
    EXPECT_EQ(forceOf(mass(0)), (V3{-0.f, -0.f, -0.f}));
}

TEST_F(Step, OnlyLinksActiveExactlyOneAct)
{
    for (int64_t active : {int64_t{0}, int64_t{1}, int64_t{2}, int64_t{-1}})
    {
        send("reset");
        addMass(0);
        addMass(2);
        send("link l 0 1 1 0 1");
        send("setL 0 1");
        link(0).active = active;
        // Differs from the real length of 2, so a link that measures can be told from one that is
        // skipped.
        link(0).prevLength = 7;
        send("bang");
        EXPECT_EQ(mass(0).forceX, active == 1 ? 1.f : 0.f) << active;
        EXPECT_EQ(link(0).prevLength, active == 1 ? 2.f : 7.f) << active;
        EXPECT_EQ(link(0).forceX, active == 1 ? -1.f : 0.f) << active;
    }
}

// The direction 1 1 0 is scaled to unit length, which makes both weights 1/√2. The pull of 5 - 4 =
// 1 is split along the link and then multiplied axis by axis: -0.6 and -0.8 become about -0.42 and
// -0.57.
TEST_F(Step, DirectionBoundLinkWeighsEachComponent)
{
    addMass(0);
    addMass(3, 4, 0);
    send("tLink t 0 1 1 0 1 1 0");
    send("setL 0 4");
    send("bang");
    t_float F = 1, len = 5, v = static_cast<t_float>(1 / std::sqrt(2.0));
    EXPECT_EQ(link(0).VX, v);
    EXPECT_EQ(link(0).forceX, ((F * -3) / len) * v);
    EXPECT_EQ(link(0).forceY, ((F * -4) / len) * v);
    // The link has no extent along Z and its direction has no Z part either.
    EXPECT_EQ(link(0).forceZ, 0.f);
}

TEST_F(Step, DirectionlessLinkPullsNothingButMeasures)
{
    addMass(0);
    addMass(2);
    for (const char *direction : {"0 0 0", "inf 0 0"})
    {
        std::vector<t_atom> a = kt::atoms(std::string("t 0 1 1 0 ") + direction + " -1");
        // Element 5 is the first direction component, after the Id, both ends, K and D. Setting it
        // as a float gives a real infinity, whatever the text form was read as.
        if (std::string(direction) == "inf 0 0") SETFLOAT(&a[5], Inf);
        send("tLink", a);
    }
    ASSERT_EQ(k->nbLink, 2);
    // Neither a zero vector nor an infinite one can be scaled to unit length, so both are stored
    // as zero weights.
    for (int i : {0, 1}) EXPECT_EQ((V3{link(i).VX, link(i).VY, link(i).VZ}), (V3{0, 0, 0}));
    send("setL 0 2");  // Pow -1 at the rest length: an infinite force
    send("setL 1 2");
    // Stretches the pair from 2 to 3, so that the new prevLength proves the links measured
    // although their weights cancel the force.
    send("addPosX 1 1");
    send("bang");
    EXPECT_EQ(forceOf(mass(0)), (V3{0, 0, 0}));
    EXPECT_EQ(forceOf(mass(1)), (V3{0, 0, 0}));
    EXPECT_EQ(link(0).prevLength, 3.f);
    EXPECT_EQ(link(1).prevLength, 3.f);
}

TEST_F(Step, TabulatedLinkReadsItsCurvesDampingFirst)
{
    kt::makeArray("k3", 4);
    kt::writeArray("k3", {0, 10, 20, 30});
    kt::makeArray("d3", 2);
    kt::writeArray("d3", {0, 0});
    addMass(0);
    addMass(2);
    send("tabLink t 0 1 k3 4 d3 1");
    send("bang");
    // len/LKTab = 0.5: point 2 of the K curve; the change of length is 0
    // and the D curve reads -w[0] = -0
    EXPECT_EQ(link(0).forceX, (20.f * -2) / 2);
    // F is 20 from the K curve plus a zero damping term, and end 1 receives it turned round,
    // towards end 2.
    EXPECT_EQ(mass(0).forceX, 20.f);

    send("reset");
    addMass(0);
    addMass(2);
    send("tabLink t 0 1 nosuchK 4 nosuchD 1");
    // Marked after the link was made, so the errors counted are those of the step.
    size_t mark = kt::consoleMark();
    send("bang");
    // The order of the two errors shows that the damping curve is read before the K curve.
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"nosuchD: no such array", "nosuchK: no such array"}));
    // both curves read as the identity: F = 1 × 0.5 + 1 × 0
    EXPECT_EQ(mass(0).forceX, 0.5f);
}

// The value times the array size gives the position, with straight lines between points: 0.625 × 4
// = 2.5 lies halfway between 20 and 30. From the last point on the curve holds its end value, and
// a negative input gives the mirrored negative result.
TEST(StepMath, CurveReader)
{
    kt::makeArray("curve4", 4);
    kt::writeArray("curve4", {0, 10, 20, 30});
    t_symbol *c = gensym("curve4");
    struct Case
    {
        t_float v, expected;
    } cases[] = {{0.5f, 20}, {0.625f, 25}, {-0.5f, -20}, {0.8f, 30}, {1000000, 30}, {0.25f, 10}, {Inf, 30}};
    for (const Case &cs : cases) EXPECT_EQ(kova_tabread2(nullptr, cs.v, c), cs.expected) << cs.v;
    // Zero takes the minus sign, so the first point, 0, comes back as -0, which needs the separate
    // sign check.
    t_float zero = kova_tabread2(nullptr, 0, c);
    EXPECT_EQ(zero, 0.f);
    EXPECT_TRUE(std::signbit(zero));
    // NaN takes the minus sign too, on the last point of the curve.
    EXPECT_EQ(kova_tabread2(nullptr, NaN, c), -30.f);
    // This test runs without the Kova3dTest fixture, so it removes its array itself.
    kt::clearCanvas();
}

// The power is taken of the size of the base and the sign put back afterwards, so -8 to the power
// 1/3 gives about -2, where std::pow would give NaN. A zero base counts as negative, which gives
// the signs in the table.
TEST(StepMath, SignedPower)
{
    // a zero base of either sign: -0 above exponent 0, -1 at 0, -inf below
    struct Case
    {
        t_float b, p, expected;
    } zeros[] = {{0.f, 1, -0.f},   {-0.f, 1, -0.f},   {0.f, 2, -0.f},   {0.f, 1.5f, -0.f},
                 {0.f, 0, -1},     {-0.f, 0, -1},     {0.f, -1, -Inf},  {-0.f, -1, -Inf},
                 {0.f, -2, -Inf},  {-0.f, -0.5f, -Inf}, {8, 1.f / 3, static_cast<t_float>(std::cbrt(8.0))},
                 {-8, 1.f / 3, -static_cast<t_float>(std::pow(8.0, static_cast<double>(1.f / 3)))}};
    for (const Case &c : zeros)
    {
        t_float r = kova3d_pow(c.b, c.p);
        EXPECT_EQ(r, c.expected) << c.b << " " << c.p;
        // Needed for the zero results, where == accepts either sign.
        EXPECT_EQ(std::signbit(r), std::signbit(c.expected)) << c.b << " " << c.p;
    }
    EXPECT_TRUE(std::isnan(kova3d_pow(NaN, 2)));
    EXPECT_EQ(kova_pow(4, 0.5f), 2.f);
    // The sign is carried through for a fractional exponent here as well: -(4^0.5) = -2.
    EXPECT_EQ(kova_pow(-4, 0.5f), -2.f);
    EXPECT_EQ(kova_pow(0, 0), -1.f);
    EXPECT_EQ(kova_pow(0, 2), 0.f);
    EXPECT_TRUE(std::signbit(kova_pow(0, 2)));
    EXPECT_TRUE(std::isinf(kova_pow(0, -1)));
    EXPECT_EQ(kova_pow(2, 1), 2.f);
    // The source of the odd zero cases above: with a sign of -1, 0^0 becomes -1 × 1 = -1 and 0^2
    // becomes -0.
    EXPECT_EQ(kova_sign(0), -1.f);
    EXPECT_EQ(kova_sign(NaN), -1.f);
    EXPECT_EQ(kova3d_sqr(3), 9.f);
}

}  // namespace
