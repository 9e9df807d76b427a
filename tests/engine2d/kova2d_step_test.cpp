// The step, the planar geometry and the hinge.
#include <cmath>
#include <limits>

#include "kova2d_fixture.h"
#include "results.h"

namespace {

using Step2d = Kova2dTest;
const t_float NaN = std::numeric_limits<t_float>::quiet_NaN();
const t_float Inf = std::numeric_limits<t_float>::infinity();

MassRecord2D at(t_float x, t_float y)
{
    MassRecord2D m{};
    m.posX = x;
    m.posY = y;
    return m;
}

TEST(Geometry2d, WrapUsesTheEnginesOwnConstants)
{
    struct Case
    {
        t_float v, wrapped;
    } cases[] = {
        {4, -2.2831852f}, {-4, 2.283185f}, {3, 3}, {1.5707964f, 1.5707964f},
    };
    for (const Case &c : cases) EXPECT_EQ(kova2d_mod2Pi(c.v), c.wrapped) << c.v;
    // not 0: a hinge at rest keeps a small torque
    EXPECT_EQ(kova2d_mod2Pi(0), 9.74060086e-08f);
    EXPECT_TRUE(std::isnan(kova2d_mod2Pi(NaN)));
}

TEST(Geometry2d, AngleMeasuresEachArmFromPlusYTowardsPlusX)
{
    MassRecord2D m1 = at(1, 0), vertex = at(0, 0), m3 = at(0, 1);
    EXPECT_EQ(kova2d_getAngle(m1, vertex, m3), -1.5707964f);
    EXPECT_EQ(kova2d_getAngle(m3, vertex, m1), 1.5707964f);
    // unwrapped: from just past -Y on one side to just past it on the other
    EXPECT_NEAR(kova2d_getAngle(at(-0.01f, -1), vertex, at(0.01f, -1)), 6.263f, 1e-3);
    EXPECT_EQ(kova2d_distance(at(0, 0), at(3, 4)), 5.f);
    EXPECT_EQ(kova2d_sqr(-3), 9.f);
}

TEST_F(Step2d, DriveAlongTheMotionAfterTheDampingRestart)
{
    masses({{0, 0}, {0, 0}});
    mass(0).speedX = 3;
    mass(0).speedY = 4;
    mass(0).dEnvOffset = 1;
    mass(1).dEnvOffset = 1;  // at rest: no drive
    send("bang");
    EXPECT_EQ(mass(0).posX, 3.f);
    EXPECT_EQ(mass(0).posY, 4.f);
    EXPECT_EQ(mass(0).forceX, 0.6f);
    EXPECT_EQ(mass(0).forceY, 0.8f);
    EXPECT_EQ(mass(1).forceX, 0.f);
    EXPECT_EQ(mass(1).forceY, 0.f);

    mass(0).dEnv = 0.5f;
    send("bang");  // speed (3.6, 4.8), length 6
    EXPECT_EQ(mass(0).forceX, 1 * (3.6f / 6) + -0.5f * 3.6f);
}

// The drive formula written out, against which the step's zero drive must
// keep every bit, the sign of a zero force included.
TEST_F(Step2d, ZeroDriveKeepsTheBitsOfTheFormula)
{
    const t_float cases[][3] = {
        // speedX, speedY, dEnvOffset
        {3, 4, 0}, {3, 4, -0.f}, {-3, 0, 0}, {-3, 0, -0.f}, {0, -2, 0}, {1e-23f, 0, 0}, {1e-30f, 1e-30f, 0},
        {Inf, 0, 0}, {NaN, 1, 0}, {3e19f, 4e19f, 0}, {2, 0, 0.5f},
    };
    for (const auto &c : cases)
    {
        send("reset");
        masses({{0, 0}});
        mass(0).speedX = c[0];
        mass(0).speedY = c[1];
        mass(0).dEnvOffset = c[2];
        send("maxX 1e30");
        send("maxY 1e30");
        send("bang");
        const MassRecord2D &m = mass(0);
        t_float fx = -m.dEnv * m.speedX, fy = -m.dEnv * m.speedY;
        t_float n = kova2d_norm(m.speedX, m.speedY);
        if (n != 0)
        {
            fx = c[2] * (m.speedX / n) + fx;
            fy = c[2] * (m.speedY / n) + fy;
        }
        // the sign of zeros too; a NaN is any NaN
        EXPECT_TRUE(kt::sameResult(m.forceX, fx)) << c[0] << " " << c[1] << " " << c[2];
        EXPECT_TRUE(kt::sameResult(m.forceY, fy)) << c[0] << " " << c[1] << " " << c[2];
    }
}

TEST_F(Step2d, BoundsClampBothAxesOnceEitherIsOut)
{
    masses({{5, 0.5f}});
    mass(0).speedX = 1;
    mass(0).speedY = 1;
    send("maxY 1");
    send("bang");
    EXPECT_EQ(mass(0).posX, 6.f);
    EXPECT_EQ(mass(0).posY, 1.f);
    EXPECT_EQ(mass(0).speedX, 1.f);
    EXPECT_EQ(mass(0).speedY, 0.5f);

    send("min 7 -5");  // X now out below
    send("bang");
    EXPECT_EQ(mass(0).posX, 7.f);
    EXPECT_EQ(mass(0).speedX, 1.f);  // moved from 6 to 7
    EXPECT_EQ(mass(0).posY, 1.f);
}

// The drive follows the speed the bounds have left, not the one integrated.
TEST_F(Step2d, DriveFollowsTheSpeedAfterTheBounds)
{
    masses({{5, 0.5f}});
    mass(0).speedX = 1;
    mass(0).speedY = 1;
    mass(0).dEnvOffset = 1;
    send("maxY 1");
    send("bang");
    // speed (1, 0.5), of length 1.118034 in single precision
    EXPECT_EQ(mass(0).forceX, 0.89442718f);
    EXPECT_EQ(mass(0).forceY, 0.44721359f);
}

TEST_F(Step2d, OverdampingScalesTheWholeForceAgainstTheMotion)
{
    masses({{0, 0}, {0, 0}});
    for (int i : {0, 1})
    {
        mass(i).overdamp = 1;
        mass(i).speedX = 2;
    }
    mass(0).forceX = -3;
    mass(0).forceY = 1;
    mass(1).forceX = 3;  // along the motion: unchanged
    send("bang");
    EXPECT_EQ(mass(0).speedX, 2.f - 21.f);
    EXPECT_EQ(mass(0).speedY, 7.f);
    EXPECT_EQ(mass(1).speedX, 5.f);
}

TEST_F(Step2d, FixedMassesAreSkippedAndKeepPilingUpForce)
{
    masses({{0, 0}, {3, 4}});
    send("link s 0 1 1");
    send("setL 0 4");
    send("setFixed 0");
    send("setFixed 1");
    send("bang");
    send("bang");
    // len 5 against 4: F 1 along (-3, -4) / 5, twice
    EXPECT_EQ(mass(0).forceX, 0.6f + 0.6f);
    EXPECT_EQ(mass(1).forceY, -0.8f + -0.8f);
    EXPECT_EQ(mass(0).posX, 0.f);
}

struct LinkCase
{
    const char *creation;  // between a fixed mass at (0, 0) and one at (6, 8)
    t_float gain1X, gain1Y;
};

TEST_F(Step2d, DistanceLinksPullAlongTheLineTLinksComponentByComponent)
{
    const LinkCase cases[] = {
        {"link s 0 1 1 0", 3, 4},
        {"tLink t 0 1 1 0 1 0", 3, 0},
        {"tLink t 0 1 1 0 0 2", 0, 4},
        {"tLink t 0 1 1 0 3 4", 3 * 0.6f, 4 * 0.8f},
    };
    for (const LinkCase &c : cases)
    {
        send("reset");
        masses({{0, 0}, {6, 8}});
        send("setFixed 0 1");
        send(c.creation);
        send("setL 0 5");
        send("bang");
        EXPECT_EQ(mass(0).forceX, c.gain1X) << c.creation;
        EXPECT_EQ(mass(0).forceY, c.gain1Y) << c.creation;
        EXPECT_EQ(mass(1).forceX, -c.gain1X) << c.creation;
        EXPECT_EQ(mass(1).forceY, -c.gain1Y) << c.creation;
        EXPECT_EQ(link(0).forceX, -c.gain1X) << c.creation;  // the force added to end 2
        EXPECT_EQ(link(0).forceY, -c.gain1Y) << c.creation;
        EXPECT_EQ(link(0).prevLength, 10.f);
    }
}

TEST_F(Step2d, RestLengthMetExactlyPushesWithMinusKAtPowZero)
{
    masses({{0, 0}, {3, 4}});
    send("setFixed 0 1");
    send("link s 0 1 2 0 0");
    send("bang");
    // the signed power of 0 to the 0 is -1: F = -2, pushing the ends apart
    EXPECT_EQ(link(0).forceX, (-2.f * -3) / 5);
    EXPECT_EQ(link(0).forceY, (-2.f * -4) / 5);
    send("setPow 0 2");
    send("bang");
    EXPECT_EQ(link(0).forceX, 0.f);
}

// The power takes len - L with its sign: a compressed link pushes its ends
// apart whatever the exponent.
TEST_F(Step2d, SignedPowerOfTheLengthChange)
{
    struct Case
    {
        t_float L, Pow, F;  // len 5 between a fixed mass at (0, 0) and one at (3, 4)
    } cases[] = {
        {3, 2, 4}, {7, 2, -4}, {7, 1.5f, -2.82842708f}, {3, 1.5f, 2.82842708f}, {7, 1, -2},
    };
    for (const Case &c : cases)
    {
        send("reset");
        masses({{0, 0}, {3, 4}});
        send("setFixed 0 1");
        send("link s 0 1 1 0");
        link(0).L = c.L;
        link(0).Pow = c.Pow;
        send("bang");
        EXPECT_EQ(link(0).forceX, (c.F * -3) / 5) << c.L << " " << c.Pow;
        EXPECT_EQ(link(0).forceY, (c.F * -4) / 5) << c.L << " " << c.Pow;
    }
}

TEST_F(Step2d, LinkForcesDescribeTheLastStepOnly)
{
    masses({{0, 0}, {3, 4}, {0, 0}});
    send("setFixed 0 2");
    send("link s 0 1 1");
    send("link s 0 2 1");  // two masses on one point
    send("setL 0 1");
    send("bang");
    EXPECT_NE(link(0).forceX, 0.f);
    EXPECT_EQ(link(1).forceX, 0.f);
    EXPECT_EQ(link(1).forceY, 0.f);
    EXPECT_EQ(link(1).prevLength, 0.f);

    // leaving the window, or being switched off, zeroes the stored force
    link(0).Lmax = 5;  // a length equal to Lmax is outside
    send("bang");
    EXPECT_EQ(link(0).forceX, 0.f);
    EXPECT_EQ(link(0).forceY, 0.f);
    link(0).Lmax = 1000000;
    send("bang");
    EXPECT_NE(link(0).forceX, 0.f);
    t_float kept = link(0).prevLength;
    send("setInactive 0");
    mass(1).posX = 30;
    send("bang");
    EXPECT_EQ(link(0).forceX, 0.f);
    EXPECT_EQ(link(0).prevLength, kept);
}

TEST_F(Step2d, ActiveAboveZeroComputes)
{
    masses({{0, 0}, {3, 4}});
    send("setFixed 0 1");
    send("link s 0 1 1");
    send("setL 0 4");
    for (int64_t active : {int64_t(2), int64_t(1), int64_t(0), int64_t(-1)})
    {
        link(0).active = active;
        send("bang");
        EXPECT_EQ(link(0).forceX != 0, active > 0) << active;
    }
}

TEST_F(Step2d, HingeAtRestKeepsTheSmallTorqueOfTheWrap)
{
    // the elastic and the damping term each wrap a zero difference
    const t_float wrap0 = 9.74060086e-08f;
    struct Case
    {
        const char *creation;
        t_float T;
    } cases[] = {
        {"hinge h 0 1 2 1 0", wrap0},
        {"hinge h 0 1 2 1 0.5", 1 * wrap0 + 0.5f * wrap0},
        {"hinge h 0 1 2 0 2", 2 * wrap0},
    };
    for (const Case &c : cases)
    {
        send("reset");
        masses({{1, 0}, {0, 0}, {0, 1}});
        send("setFixed 0 2");
        send(c.creation);
        EXPECT_EQ(link(0).L, -1.5707964f);
        send("bang");
        t_float T = c.T;
        // arm 1 along +X: pushed along -Y; arm 3 along +Y: loses (T, 0)
        EXPECT_EQ(link(0).forceX, 0.f) << c.creation;
        EXPECT_EQ(link(0).forceY, -T) << c.creation;
        EXPECT_EQ(mass(0).forceY, -T) << c.creation;
        EXPECT_EQ(mass(2).forceX, -T) << c.creation;
        EXPECT_EQ(mass(1).forceX, T) << c.creation;
        EXPECT_EQ(mass(1).forceY, T) << c.creation;
        EXPECT_EQ(link(0).prevLength, kova2d_mod2Pi(-1.5707964f));
    }
}

TEST_F(Step2d, HingePullsTowardsItsRestAngle)
{
    masses({{1, 0}, {0, 0}, {0, 2}});
    send("setFixed 0 2");
    send("hinge h 0 1 2 0.5 0.25");
    link(0).L = -1.f;  // measured -π/2: the angle must grow
    link(0).prevLength = -1.5f;
    send("bang");
    t_float a = kova2d_mod2Pi(kova2d_getAngle(mass(0), mass(1), mass(2)));
    t_float T = 0.5f * kova2d_mod2Pi(a - -1.f) + 0.25f * kova2d_mod2Pi(a - -1.5f);
    EXPECT_LT(T, 0.f);
    t_float q3 = T / 2;
    EXPECT_EQ(link(0).forceX, ((T / 1) * (0 - 0)) / 1);
    EXPECT_EQ(link(0).forceY, ((T / 1) * (0 - 1)) / 1);
    EXPECT_EQ(mass(2).forceX, -((q3 * (2 - 0)) / 2));
    EXPECT_EQ(mass(2).forceY, -((q3 * (0 - 0)) / 2));
    EXPECT_EQ(link(0).prevLength, a);
}

TEST_F(Step2d, HingeWithoutUsableArmAppliesNothing)
{
    // an arm mass on the vertex, and an arm of infinite length
    for (t_float far : {0.f, Inf})
    {
        send("reset");
        masses({{1, 0}, {0, 0}, {0, 1}});
        send("setFixed 0 2");
        send("hinge h 0 1 2 1 1");
        link(0).forceX = link(0).forceY = 7;
        mass(2).posY = far;
        send("bang");
        for (int i = 0; i < 3; i++)
        {
            EXPECT_EQ(mass(i).forceX, 0.f) << far << " mass " << i;
            EXPECT_EQ(mass(i).forceY, 0.f) << far << " mass " << i;
        }
        EXPECT_EQ(link(0).forceX, 0.f);
        EXPECT_EQ(link(0).forceY, 0.f);
        EXPECT_EQ(link(0).prevLength, kova2d_mod2Pi(kova2d_getAngle(mass(0), mass(1), mass(2))));
        send("bang");
        EXPECT_EQ(mass(0).forceX, 0.f) << far;
    }
}

TEST_F(Step2d, TLinkWithoutDirectionExistsAndPullsNothing)
{
    masses({{0, 0}, {3, 4}});
    send("tLink t 0 1 1 1 0 0");
    send("tLink u 0 1 1 1 1e30 1e30");  // a length that overflows
    send("tLink", {kt::S("v"), kt::F(0), kt::F(1), kt::F(1), kt::F(1), kt::F(NaN), kt::F(1)});
    ASSERT_EQ(k->nbLink, 3);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(link(i).VX, 0.f);
        EXPECT_EQ(link(i).VY, 0.f);
    }
    send("setL 0 1 1");  // well away from rest
    send("bang");
    send("bang");
    EXPECT_EQ(mass(0).forceX, 0.f);
    EXPECT_EQ(mass(1).forceY, 0.f);
    EXPECT_EQ(link(0).forceX, 0.f);
    EXPECT_EQ(link(0).prevLength, 5.f);
}

TEST_F(Step2d, NaNPropagatesWithoutReport)
{
    masses({{0, 0}, {1, 0}});
    send("link s 0 1 1");
    mass(0).posY = NaN;
    size_t mark = kt::consoleMark();
    send("bang");
    EXPECT_TRUE(std::isnan(link(0).prevLength));
    EXPECT_EQ(link(0).forceX, 0.f);  // a NaN length is outside the window
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Step2d, TabulatedLinkReadsDThenKEveryStep)
{
    masses({{0, 0}, {3, 4}});
    send("setFixed 0 1");
    send("tabLink t 0 1 kc 0 dc 0");
    size_t mark = kt::consoleMark();
    send("bang");
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"dc: no such array", "kc: no such array"}));
    // identity curves: F = len / 1 + (len - prevLength) / 1 = 5
    EXPECT_EQ(link(0).forceX, (5.f * -3) / 5);
    EXPECT_EQ(link(0).forceY, (5.f * -4) / 5);

    ASSERT_NE(kt::makeArray("kc", 4), nullptr);
    ASSERT_NE(kt::makeArray("dc", 2), nullptr);
    kt::writeArray("kc", {0, 1, 4, 9});
    kt::writeArray("dc", {0, 10});
    send("setLKTab 0 10");
    mark = kt::consoleMark();
    send("bang");
    EXPECT_TRUE(errors(mark).empty());
    t_float F = 1 * kova_tabread2(k, 5.f / 10, gensym("kc")) + 1 * kova_tabread2(k, 0.f, gensym("dc"));
    EXPECT_EQ(F, 4.f - 0.f);
    EXPECT_EQ(link(0).forceX, (F * -3) / 5);
}

}  // namespace
