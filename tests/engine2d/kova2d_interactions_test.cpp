// "iCircle", "iLine" and "iMatrix": forces added to the accumulators of the
// masses they reach.
#include <cmath>

#include "kova2d_outputs_fixture.h"

namespace {

using Texts = Kova2dOutputs::Texts;
using Floats = Kova2dOutputs::Floats;

struct Interactions2d : Kova2dOutputs
{
    std::pair<t_float, t_float> force(int i) { return {mass(i).forceX, mass(i).forceY}; }
    using Force = std::pair<t_float, t_float>;
};

TEST_F(Interactions2d, CirclePullsTowardsItsRim)
{
    place(3, 0);
    place(0.5f, 0);
    place(0, 0);
    send("iCircle -1 0 0 1 1 1 0");
    EXPECT_EQ(force(0), Force(-2, 0));
    EXPECT_EQ(force(1), Force(0, 0));  // e = -0.5 is not above Rmin 0
    EXPECT_EQ(force(2), Force(0, 0));  // the centre: no direction
    // Without the exponent the radial force has the size K.
    send("iCircle 0 0 0 1 2");
    EXPECT_EQ(force(0), Force(-4, 0));
    // The tangential term, a quarter turn counter-clockwise.
    send("reset");
    place(2, 0);
    send("iCircle 0 0 0 0 0 1 1");
    EXPECT_EQ(force(0), Force(0, -2));
    // The zone (Rmin, Rmax]: e exactly Rmin gains nothing, exactly Rmax does.
    send("reset");
    place(3, 0);
    place(5, 0);
    send("iCircle -1 0 0 1 1 1 0 0 2 4");
    EXPECT_EQ(force(0), Force(0, 0));
    EXPECT_EQ(force(1), Force(-4, 0));
    // a pushed mass inside, with Rmin below 0
    send("reset");
    place(0, 0.5f);
    send("iCircle 0 0 0 1 1 1 0 0 -1");
    EXPECT_EQ(force(0), Force(0, 0.5f));
}

TEST_F(Interactions2d, LinePullsAcrossItself)
{
    place(5, 2);
    place(5, -3);
    send("iLine -1 0 0 1 0 1");
    EXPECT_EQ(force(0), Force(0, -2));
    EXPECT_EQ(force(1), Force(0, 3));
    // exponent 0 acts as 1; two equal points make the vertical line through them
    send("reset");
    place(4, 7);
    send("iLine 0 1 1 1 1 1 0");
    EXPECT_EQ(force(0), Force(-3, 0));
    // the zone (Dmin, Dmax]
    send("reset");
    place(0, -2);
    place(0, -3);
    send("iLine -1 0 0 1 0 1 1 -1000 2");
    EXPECT_EQ(force(0), Force(0, 2));
    EXPECT_EQ(force(1), Force(0, 0));
}

TEST_F(Interactions2d, TargetsIndexIdOrAll)
{
    place(3, 0, "a");
    place(3, 0, "b");
    place(3, 0, "a");
    mass(2).mobile = 0;  // fixed masses gain forces too
    send("iCircle a 0 0 1 1 1");
    send("iCircle 1.9 0 0 1 1 1");
    EXPECT_EQ(force(0), Force(-2, 0));
    EXPECT_EQ(force(1), Force(-2, 0));
    EXPECT_EQ(force(2), Force(-2, 0));
    // indices outside the table, and -2, reach nothing, silently
    size_t mark = kt::consoleMark();
    for (const char *message : {"iCircle 3 0 0 1 1 1", "iCircle -2 0 0 1 1 1", "iLine 5 0 0 1 0 1",
                                "iLine 1e10 0 0 1 0 1", "iCircle zz 0 0 1 1 1"})
        send(message);
    send("iCircle", {kt::F(std::nanf("")), kt::F(0), kt::F(0), kt::F(1), kt::F(1)});
    EXPECT_EQ(force(0), Force(-2, 0));
    EXPECT_EQ(force(1), Force(-2, 0));
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Interactions2d, BadArguments)
{
    place(3, 0);
    size_t mark = kt::consoleMark();
    send("iCircle -1 0 0 1");
    send("iCircle -1 0 zz 1 1");
    send("iLine -1 0 0 1 0");
    send("iLine -1 0 0 1 0 zz");
    send("iMatrix 0 1 0 1 0 1 2 2");
    send("iMatrix 0 1 0 1 0 1 2 zz t");
    send("iMatrix 0 1 0 1 0 1 2 2 3");
    EXPECT_EQ(errors(mark), (Texts{"bad argument for iCircle", "bad argument for iCircle", "bad argument for iLine",
                                   "bad argument for iLine", "bad argument for iTable", "bad argument for iTable",
                                   "bad argument for iTable"}));
    EXPECT_EQ(force(0), Force(0, 0));
}

TEST_F(Interactions2d, MatrixPotentialAndField)
{
    place(0, 0);
    place(1, 0);
    array("pot", 4);
    kt::writeArray("pot", {0, 1, 2, 3});
    send("iMatrix -1 1 0 1 0 1 2 2 pot");  // -1 is an index outside the table
    EXPECT_EQ(force(0), Force(0, 0));
    send("iMatrix 0 1 0 1 0 1 2 2 pot");
    send("iMatrix 1 1 0 1 0 1 2 2 pot");  // on the upper edge: outside
    EXPECT_EQ(force(0), Force(-1, -2));
    EXPECT_EQ(force(1), Force(0, 0));
    mass(0).mobile = 0;
    send("iMatrix mass 1 0 1 0 1 1 1 pot 7");  // sizes below 2 become 2; a float ninth atom: one table
    EXPECT_EQ(force(0), Force(-2, -4));
    // two tables, interpolated: the mass at the middle of the cell
    send("reset");
    place(0.5f, 0.5f);
    array("fx", 4);
    array("fy", 4);
    kt::writeArray("fx", {0, 2, 4, 6});
    kt::writeArray("fy", {1, 1, 1, 1});
    send("iMatrix 0 2 0 1 0 1 2 2 fx fy");
    t_float tx = static_cast<t_float>(0.5 * (2 - 1.001));
    t_float value = (1 - tx) * ((1 - tx) * 0 + tx * 2) + tx * ((1 - tx) * 4 + tx * 6);
    t_float one = (1 - tx) * ((1 - tx) * 1 + tx * 1) + tx * ((1 - tx) * 1 + tx * 1);
    EXPECT_EQ(force(0), Force(2 * value, 2 * one));
}

TEST_F(Interactions2d, MatrixTableErrors)
{
    place(0, 0);
    array("three", 3);
    array("four", 4);
    size_t mark = kt::consoleMark();
    send("iMatrix 0 1 0 1 0 1 1 1 three");
    send("iMatrix 0 1 0 1 0 1 2 2 four three");
    send("iMatrix 0 1 0 1 0 1 2 2 nowhere four");
    send("iMatrix 0 1 0 1 0 1 2 2 four nowhere");
    // a missing first table is the only fault reported; the size test waits
    // until both tables were found
    send("iMatrix 0 1 0 1 0 1 2 2 nowhere elsewhere");
    send("iMatrix 0 1 0 1 0 1 2 2 three elsewhere");
    // the point count in 64 bits: 65536 × 65536 is no small number
    send("iMatrix 0 1 0 1 0 1 65536 65536 four");
    // a flat rectangle does nothing, after the table checks
    send("iMatrix 0 1 0 0 0 1 2 2 nowhere");
    send("iMatrix 0 1 0 0 0 1 2 2 four");
    send("iMatrix", {kt::F(0), kt::F(1), kt::F(0), kt::F(INFINITY), kt::F(0), kt::F(1), kt::F(2), kt::F(2),
                     kt::S("four")});
    send("iMatrix", {kt::F(0), kt::F(1), kt::F(0), kt::F(1), kt::F(std::nanf("")), kt::F(1), kt::F(2), kt::F(2),
                     kt::S("four")});
    EXPECT_EQ(errors(mark), (Texts{"not enough point in tables for iTable", "not enough point in tables for iTable",
                                   "nowhere: no such array", "nowhere: no such array", "nowhere: no such array",
                                   "elsewhere: no such array", "not enough point in tables for iTable",
                                   "nowhere: no such array"}));
    EXPECT_EQ(force(0), Force(0, 0));
}

TEST_F(Interactions2d, MatrixCellStaysInsideTheGrid)
{
    // u rounds to 1 for a mass just inside the rectangle, and a wide grid
    // rounds u × (sizeX - 1.001) up to sizeX - 1: the cell is held at the
    // last column but one, so nothing past the table is read.
    place(0, 0.5f);
    const int sizeX = 65536;
    array("wide", 2 * sizeX, 0);
    std::vector<t_float> w(2 * sizeX, 0);
    w[sizeX - 2] = 1;
    w[sizeX - 1] = 5;
    w[2 * sizeX - 2] = 3;
    w[sizeX] = 100;  // the next row's first point, which an unclamped cell would take
    kt::writeArray("wide", w);
    send("iMatrix 0 1 -1 1e-8 0 1 65536 2 wide");
    EXPECT_EQ(force(0), Force(-4, -2));
}

}  // namespace
