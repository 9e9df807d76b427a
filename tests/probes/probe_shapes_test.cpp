// Each probe's test on points around its shape: the distance it sends and its
// flag, every bound inclusive or strict as the class has it.
#include <cmath>
#include <string>
#include <vector>

#include "probe_fixture.h"

namespace {

struct Case
{
    const char *creation;
    std::vector<const char *> setters;  // sent before the position
    const char *position;
    bool distance;  // false: the flag alone
    t_float d;
    t_float inside;
};

const Case kCases[] = {
    // The ring's lower bound is inclusive, its upper bound strict.
    {"probeRing2D", {}, "position2D 0 0", true, 0, 1},
    {"probeRing2D", {}, "position2D 1 0", true, 1, 0},
    {"probeRing2D", {}, "position2D 0.6 0.8", true, 1, 0},
    {"probeRing2D", {}, "position2D 0.5 0", true, 0.5f, 1},
    {"probeRing2D 1 1 1 2", {}, "position2D 1 2", true, 1, 1},
    {"probeRing2D", {"setRmin 2", "setRmax 1"}, "position2D 0 1.5", true, 1.5f, 0},
    {"probeRing2D", {"setXY 3"}, "position2D 3 0.5", true, 0.5f, 1},
    {"probeRing2D a b c", {}, "position2D 0 0", true, 0, 1},
    {"probeRing2D a b c d", {}, "position2D 0 0", true, 0, 0},
    // The ball is strict on both sides.
    {"probeBall3D", {}, "position3D 0 0 0", true, 0, 0},
    {"probeBall3D", {}, "position3D 0 0.5 0", true, 0.5f, 1},
    {"probeBall3D 1 2 3 0.5 2", {}, "position3D 1 2 4", true, 1, 1},
    {"probeBall3D 1 2 3 0.5 2", {}, "position3D 1 2.5 3", true, 0.5f, 0},
    {"probeBall3D 1 2 3 0.5 2", {}, "position3D 3 2 3", true, 2, 0},
    {"probeBall3D", {"setXYZ 1 2"}, "position3D 1 2 0.5", true, 0.5f, 1},
    // The wall's line is unbounded; the layer is -Pmax < s < 0.
    {"probeWall2D", {}, "position2D 5 -0.5", true, -0.5f, 1},
    {"probeWall2D", {}, "position2D 0 0.5", true, 0.5f, 0},
    {"probeWall2D", {}, "position2D 0 -1", true, -1, 0},
    {"probeWall2D", {}, "position2D 0 0", true, 0, 0},
    {"probeWall2D 1 0 -1 0", {}, "position2D 0 0.5", true, -0.5f, 1},
    {"probeWall2D 1 0 -1 0", {}, "position2D 0 -0.5", true, 0.5f, 0},
    {"probeWall2D 0 0 0 1 3", {}, "position2D 2 7", true, -2, 1},
    {"probeWall2D", {"setX2 -1"}, "position2D 0 -0.5", false, 0, 0},
    // The bar's extent along the segment is strict too.
    {"probeBar2D", {}, "position2D 0.5 -0.5", true, -0.5f, 1},
    {"probeBar2D", {}, "position2D 5 -0.5", true, -0.5f, 0},
    {"probeBar2D", {}, "position2D -1 -0.5", true, -0.5f, 0},
    {"probeBar2D", {}, "position2D 1 -0.5", true, -0.5f, 0},
    {"probeBar2D", {}, "position2D 0.5 0.5", true, 0.5f, 0},
    {"probeBar2D 1 0 -1 0", {}, "position2D 0.5 0.5", true, -0.5f, 1},
    {"probeBar2D", {"setX2 -1"}, "position2D 0 -0.5", false, 0, 0},
    // The sheet: the plane through (X, Y, Z), the layer behind its normal.
    {"probeSheet3D", {}, "position3D -1 5 5", true, -1, 1},
    {"probeSheet3D", {}, "position3D 1 0 0", true, 1, 0},
    {"probeSheet3D", {}, "position3D -10000 0 0", true, -10000, 0},
    {"probeSheet3D 0 0 2 0 0 1 0.5", {}, "position3D 9 9 0.75", true, -0.25f, 1},
    {"probeSheet3D 0 0 2 0 0 1 0.5", {}, "position3D 9 9 0.5", true, -0.5f, 0},
    {"probeSheet3D", {"setVXYZ 0 -1 0"}, "position3D 0 3 0", true, -3, 1},
    {"probeSheet3D", {"setVXYZ"}, "position3D -2 3 0", true, -2, 1},
    // The flat ring: the sheet's layer, within Rmin < rho < Rmax.
    {"probeRing3D", {}, "position3D -0.5 0.5 0", true, -0.5f, 1},
    {"probeRing3D", {}, "position3D -0.5 2 0", true, -0.5f, 0},
    {"probeRing3D", {}, "position3D -0.5 0 0", true, -0.5f, 0},
    {"probeRing3D", {}, "position3D -0.5 1 0", true, -0.5f, 0},
    {"probeRing3D", {}, "position3D 0.5 0.5 0", true, 0.5f, 0},
    {"probeRing3D 0 0 1 0 0 0 0.5 2 3", {}, "position3D 1 0 -1", true, -1, 1},
    {"probeRing3D 0 0 1 0 0 0 0.5 2 3", {}, "position3D 1 0 -3", true, -3, 0},
    {"probeRing3D 0 0 1 0 0 0 0.5 2 3", {}, "position3D 0.25 0 -1", true, -1, 0},
    // The tube: both radial and both axial bounds strict.
    {"probeTube3D", {}, "position3D 5 0.5 0", true, 0.5f, 1},
    {"probeTube3D", {}, "position3D 5 0 0", true, 0, 0},
    {"probeTube3D", {}, "position3D 5 1 0", true, 1, 0},
    {"probeTube3D", {}, "position3D 1000 0.5 0", true, 0.5f, 0},
    {"probeTube3D", {}, "position3D -1000 0.5 0", true, 0.5f, 0},
    {"probeTube3D 0 0 1 0 0 0 1 2 0 10", {}, "position3D 1.5 0 5", true, 1.5f, 1},
    {"probeTube3D 0 0 1 0 0 0 1 2 0 10", {}, "position3D 1.5 0 -1", true, 1.5f, 0},
    {"probeTube3D 0 0 1 0 0 0 1 2 0 10", {}, "position3D 0 1 5", true, 1, 0},
    {"probeTube3D 0 0 1 0 0 0 1 2 0 10", {}, "position3D 0 -2 5", true, 2, 0},
    {"probeTube3D 0 0 5 1 1 0", {}, "position3D 1 -0.5 7", true, 1.5f, 0},
    {"probeTube3D 0 0 5 1 1 0 1 2", {}, "position3D 1 -0.5 7", true, 1.5f, 1},
    {"probeTube3D 0 0 1", {"setVXYZ"}, "position3D 5 0.5 0", true, 0.5f, 1},
    // Off the axes, where the order and precision of the arithmetic show in
    // the last bits: single-precision squares and sums (double squares would
    // give the ring 1.33458018, the ball 2.57189465 and, through the length
    // that normalises its normal, the bar 2.08589554), the dot products summed
    // before the two are subtracted (the form with the differences first gives
    // the wall -10.4797878, the sheet 0.424521059), the tube's squares in
    // double (2 bits lower in single).
    {"probeRing2D 0.5 1.25 0 2", {}, "position2D 0.377000004 -0.0789000019", true, 1.33458006f, 1},
    {"probeBall3D 0.5 1.25 -2 0 3", {}, "position3D 0.322000027 -0.165399998 0.140000001", true, 2.57189441f, 1},
    {"probeWall2D 0.3 -0.7 2.1 1.9", {}, "position2D 10 -5.0999999", true, -10.4797888f, 0},
    {"probeBar2D 0.1 0.2 0.415100008 -0.469300032", {}, "position2D 3.3 -1.7", true, 2.0858953f, 0},
    {"probeSheet3D 2 -1 0.5 0.25 1.5 -0.75", {}, "position3D 0.105999999 0.362199992 -0.504199982", true,
     0.424521089f, 0},
    {"probeTube3D 1 2 2 0.5 -1.25 2 0 100", {}, "position3D 8.40000057 -2.35000014 62.3699989", true,
     43.9524231f, 1},
    // On the flat ring's axis the squared distance from the axis, its squares
    // in double less s² in single, comes out a little above 0 at one point
    // (inside, Rmin 0 being strict) and below 0 at another (NaN: outside).
    // Taken all in single it is 0 at both, all in double the other way round.
    {"probeRing3D 1 1 0", {}, "position3D -3.92444277 -3.92444277 0", true, -5.55000019f, 1},
    {"probeRing3D 1 1 0", {}, "position3D -19.0989532 -19.0989532 0", true, -27.0099983f, 0},
    // The box probes: every face outside.
    {"probeBox3D", {}, "position3D 0 0 0", false, 0, 1},
    {"probeBox3D", {}, "position3D 1 0 0", false, 0, 0},
    {"probeBox3D", {}, "position3D 0 -1 0", false, 0, 0},
    {"probeBox3D", {}, "position3D 0 0 0.999", false, 0, 1},
    {"probeBox3D", {"setZmin 0.5"}, "position3D 0 0 0.7", false, 0, 1},
    {"probeBox3D", {"setZmin 0.5"}, "position3D 0 0 0.2", false, 0, 0},
    {"probeBox3D", {"setZmin 0.5"}, "position3D 0 0.99 0.7", false, 0, 1},
    {"probeBox3D", {"setZmin 0.5"}, "position3D 0 1 0.7", false, 0, 0},
    {"probeBox3D 1 -1", {}, "position3D 0 0 0", false, 0, 0},
    {"probeTile2D", {}, "position2D 0.5 -0.5", false, 0, 1},
    {"probeTile2D", {}, "position2D 0.5 1", false, 0, 0},
    {"probeTile2D", {}, "position2D -1 0", false, 0, 0},
    {"probeTile2D 0 2 0 2", {}, "position2D 1.5 1.5", false, 0, 1},
    {"probeTile2D", {"setXmin 2"}, "position2D 1.5 0", false, 0, 0},
};

std::string caseName(const Case &c)
{
    std::string name = c.creation;
    for (const char *s : c.setters) name += std::string(", ") + s;
    return name + ", " + c.position;
}

void PrintTo(const Case &c, std::ostream *os) { *os << caseName(c); }

struct Shapes : ProbeFixture, testing::WithParamInterface<Case>
{
};

TEST_P(Shapes, AnswerThePoint)
{
    const Case &c = GetParam();
    make(c.creation);
    for (const char *s : c.setters) EXPECT_TRUE(answer(s).empty()) << s;
    if (c.distance)
        expectAnswer(answer(c.position), c.d, c.d, c.inside);
    else
        expectFlag(answer(c.position), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Probes, Shapes, testing::ValuesIn(kCases));

using Directions = ProbeFixture;

// The stored direction is normalised in place at every position; a zero
// vector becomes (1, 0, 0). Until the next position a setter's raw value
// stands.
TEST_F(Directions, NormalisedInPlaceAtEveryPosition)
{
    for (const char *name : {"probeSheet3D", "probeRing3D", "probeTube3D"})
    {
        SCOPED_TRACE(name);
        make(name);
        kt::send(obj, "setVXYZ 0 0 2");
        EXPECT_EQ(field(5), 2);
        answer("position3D 0 0 0");
        EXPECT_EQ(field(3), 0);
        EXPECT_EQ(field(4), 0);
        EXPECT_EQ(field(5), 1);
        kt::send(obj, "setVXYZ 0 0 0");
        answer("position3D 0 0 0");
        EXPECT_EQ(field(3), 1);
        EXPECT_EQ(field(4), 0);
        EXPECT_EQ(field(5), 0);
        kt::send(obj, "setVXYZ 3 4 0");
        answer("position3D 0 0 0");
        EXPECT_EQ(field(3), 0.6f);
        EXPECT_EQ(field(4), 0.8f);
        kt::send(obj, "setVY 0");  // renormalised at the next position
        answer("position3D 0 0 0");
        EXPECT_EQ(field(3), 1);
        EXPECT_EQ(field(4), 0);
    }
}

// The norm is summed in single precision, rooted in double and rounded, and
// each component divided by it in single precision.
TEST_F(Directions, NormalisedAsSinglePrecisionQuotients)
{
    make("probeTube3D 1 2 3");
    answer("position3D 0 0 0");
    const t_float n = static_cast<t_float>(std::sqrt(static_cast<double>((1.f + 4.f) + 9.f)));
    EXPECT_EQ(field(3), 1.f / n);
    EXPECT_EQ(field(4), 2.f / n);
    EXPECT_EQ(field(5), 3.f / n);
}

// A NaN component makes the stored vector NaN: every later flag is 0.
TEST_F(Directions, NaNDirectionStaysNaN)
{
    make("probeSheet3D");
    kt::send(obj, "setVY", {kt::F(std::nanf(""))});
    answer("position3D -1 0 0");
    EXPECT_TRUE(std::isnan(field(3)));
    kt::send(obj, "setVY 0");
    ASSERT_EQ(answer("position3D -1 0 0").size(), 3u);
    EXPECT_TRUE(std::isnan(sent[1].value));
    EXPECT_EQ(sent[2].value, 0);
}

// The tube's distance carries a NaN coordinate, and the flag is 0.
TEST_F(Directions, NaNCoordinateGivesNaNDistances)
{
    make("probeTube3D");
    kt::send(obj, "position3D", {kt::F(5), kt::F(std::nanf("")), kt::F(0)});
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(std::isnan(sent[0].value));
    EXPECT_TRUE(std::isnan(sent[1].value));
    EXPECT_EQ(sent[2].value, 0);
}

// Wall and bar send no distance while their points coincide, and keep the
// previous distance for when they part again.
TEST_F(Directions, CoincidentPointsKeepThePreviousDistance)
{
    for (const char *name : {"probeWall2D", "probeBar2D"})
    {
        SCOPED_TRACE(name);
        make(name);
        expectAnswer(answer("position2D 0 -0.5"), -0.5f, -0.5f, 1);
        kt::send(obj, "setX2 -1");
        expectFlag(answer("position2D 0 -0.5"), 0);
        EXPECT_EQ(probe()->prevDistance, -0.5f);
        kt::send(obj, "setX2 1");
        expectAnswer(answer("position2D 0 -0.25"), 0.25f, -0.25f, 1);
    }
}

}  // namespace
