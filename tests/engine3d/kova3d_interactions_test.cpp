// "iPlane", "iSphere", "iCylinder".
#include "kova3d_fixture.h"

namespace {

struct Interactions : Kova3dTest
{
    // Masses at the given points, accumulators cleared.
    void at(std::initializer_list<V3> points, const std::vector<std::string> &ids = {})
    {
        send("reset");
        size_t i = 0;
        for (V3 p : points)
        {
            addMass(p.x, p.y, p.z, i < ids.size() ? ids[i] : "mass");
            i++;
        }
    }
};

TEST_F(Interactions, PlanePullsTowardItself)
{
    at({{0, 0, 2}, {0, 0, -3}});
    send("iPlane -1 0 0 1 0 0 0 10");
    EXPECT_EQ(forceOf(mass(0)), (V3{0, 0, -20}));
    EXPECT_EQ(forceOf(mass(1)), (V3{0, 0, 30}));
    at({{0, 0, 2}, {0, 0, -3}});
    send("iPlane -1 0 0 1 0 0 0 10 1 -1e6 0");
    EXPECT_EQ(forceOf(mass(0)), (V3{0, 0, 0}));
    EXPECT_EQ(forceOf(mass(1)), (V3{0, 0, 30}));
    // a zero normal is +X; a symbol limit takes the default
    at({{2, 0, 0}});
    send("iPlane -1 0 0 0 0 0 0 1 1 x");
    EXPECT_EQ(forceOf(mass(0)), (V3{-2, 0, 0}));
    at({{2, 0, 0}});
    send("iPlane -1 0 0 0 0 0 0 1 1 -1e6 x");
    EXPECT_EQ(forceOf(mass(0)), (V3{-2, 0, 0}));
    // the normal is made unit and the point sets the offset
    at({{0, 3, 0}});
    send("iPlane -1 0 2 0 0 1 0 1 2");
    EXPECT_EQ(forceOf(mass(0)), (V3{0, -4.f, 0}));
}

TEST_F(Interactions, SpherePushesOutInsideAndPullsInOutside)
{
    at({{1, 0, 0}, {3, 0, 0}, {0, 0, 0}});
    send("iSphere -1 0 0 0 2 10");
    EXPECT_EQ(forceOf(mass(0)), (V3{10, 0, 0}));
    EXPECT_EQ(forceOf(mass(1)), (V3{-10, 0, 0}));
    EXPECT_EQ(forceOf(mass(2)), (V3{0, 0, 0}));
    at({{1, 0, 0}});
    send("iSphere -1 0 0 0 2 x");
    EXPECT_EQ(forceOf(mass(0)), (V3{0, 0, 0}));  // K is 0: the signed power of 0 is -0
    at({{0, 3, 4}});
    send("iSphere -1 0 0 0 2 1 2 4 6");
    t_float f = -9;  // (1 × (2 - 5))²: signed
    EXPECT_EQ(forceOf(mass(0)), (V3{0, f * (3.f / 5), f * (4.f / 5)}));
    send("iSphere -1 0 0 0 2 1 2 5 6");  // dist 5 is not above Rmin 5
    EXPECT_EQ(forceOf(mass(0)), (V3{0, f * (3.f / 5), f * (4.f / 5)}));
}

TEST_F(Interactions, CylinderRadialAndSwirlTerms)
{
    at({{2, 0, 5}});
    send("iCylinder -1 0 0 1 0 0 0 1 10 1 5 1");
    EXPECT_EQ(forceOf(mass(0)), (V3{-10, -5, 0}));
    at({{2, 0, 5}});
    send("iCylinder -1 0 0 1 0 0 0 1 10 1 0 1");
    EXPECT_EQ(forceOf(mass(0)), (V3{-10, 0, 0}));
    // nine atoms: Pn 1, Kt 0, Pt 1, Rmin -1, Rmax 1e6
    at({{2, 0, 5}, {0, 0, 3}});
    send("iCylinder -1 0 0 1 0 0 0 1 10");
    EXPECT_EQ(forceOf(mass(0)), (V3{-10, 0, 0}));
    EXPECT_EQ(forceOf(mass(1)), (V3{0, 0, 0}));  // on the axis: no direction
    // a present limit that is not a float reads 0: H = 2 is then above Rmax
    at({{2, 0, 5}});
    send("iCylinder -1 0 0 1 0 0 0 1 10 1 0 1 -1 x");
    EXPECT_EQ(forceOf(mass(0)), (V3{0, 0, 0}));
    // an axis off the origin, along X
    at({{7, 1, 4}});
    send("iCylinder -1 3 0 0 0 1 1 2 1 1 0 1");
    EXPECT_EQ(forceOf(mass(0)), (V3{0, 0, -1}));
}

// A mass exactly on the shape's radius: the base of the signed power is +0,
// which gives -0 or, with a negative exponent, -inf (pushed outward by a
// sphere or cylinder whose K·(R - dist) is +0).
TEST_F(Interactions, ZeroBaseOnTheRadius)
{
    struct Case
    {
        V3 at;
        const char *message;
        t_float forceX;
    } cases[] = {
        {{2, 0, 0}, "iSphere -1 0 0 0 2 1 -1", -Inf},
        {{2, 0, 0}, "iSphere -1 0 0 0 2 1 1", -0.f},
        {{2, 0, 5}, "iCylinder -1 0 0 1 0 0 0 2 1 -1", -Inf},
        {{2, 0, 5}, "iCylinder -1 0 0 1 0 0 0 2 1 3", -0.f},
        {{0, 0, 0}, "iPlane -1 1 0 0 0 0 0 1 -1", -Inf},
        {{-0.f, -0.f, -0.f}, "iPlane -1 1 0 0 0 0 0 1 -1", -Inf},  // d = -0
    };
    for (const Case &c : cases)
    {
        at({c.at});
        mass(0).forceX = -0.f;  // so that a -0 term leaves its sign
        send(c.message);
        EXPECT_EQ(mass(0).forceX, c.forceX) << c.message;
        EXPECT_EQ(std::signbit(mass(0).forceX), std::signbit(c.forceX)) << c.message;
    }
}

TEST_F(Interactions, Targets)
{
    at({{0, 0, 2}, {0, 0, 2}, {0, 0, 2}}, {"a", "b", "a"});
    send("setFixed 2");
    send("iPlane a 0 0 1 0 0 0 1");
    EXPECT_EQ(mass(0).forceZ, -2.f);
    EXPECT_EQ(mass(1).forceZ, 0.f);
    EXPECT_EQ(mass(2).forceZ, -2.f);  // fixed masses collect it too
    send("iPlane -0.5 0 0 1 0 0 0 1");
    EXPECT_EQ(mass(0).forceZ, -4.f);
    EXPECT_EQ(mass(1).forceZ, 0.f);
    send("iPlane 1.9 0 0 1 0 0 0 1");
    EXPECT_EQ(mass(1).forceZ, -2.f);
    // any other index outside the table, or a missing Id: nothing, silently
    size_t mark = kt::consoleMark();
    for (const char *m : {"iPlane 3 0 0 1 0 0 0 1", "iPlane -2 0 0 1 0 0 0 1", "iPlane 1e20 0 0 1 0 0 0 1",
                          "iPlane nobody 0 0 1 0 0 0 1"})
        send(m);
    send("iPlane", {kt::F(NaN), kt::F(0), kt::F(0), kt::F(1), kt::F(0), kt::F(0), kt::F(0), kt::F(1)});
    EXPECT_TRUE(errors(mark).empty());
    EXPECT_EQ((V3{mass(0).forceZ, mass(1).forceZ, mass(2).forceZ}), (V3{-4, -2, -2}));
}

TEST_F(Interactions, BadArguments)
{
    at({{0, 0, 2}});
    struct Case
    {
        const char *message, *error;
    } cases[] = {
        {"iSphere -1 0 0 0 2", "bad argument for iSphere"},
        {"iSphere -1 0 0 x 2 1", "bad argument for iSphere"},
        {"iPlane -1 0 0 1 0 0 0", "bad argument for iPlane"},
        {"iPlane -1 0 0 1 0 0 0 a", "bad argument for iPlane"},
        {"iCylinder -1 0 0 1 0 0 0 1", "bad argument for iCylinder"},
        {"iCylinder -1 0 0 1 0 0 0 1 k", "bad argument for iCylinder"},
    };
    for (const Case &c : cases)
    {
        size_t mark = kt::consoleMark();
        send(c.message);
        EXPECT_EQ(errors(mark), std::vector<std::string>{c.error}) << c.message;
    }
    EXPECT_EQ(forceOf(mass(0)), (V3{0, 0, 0}));
}

}  // namespace
