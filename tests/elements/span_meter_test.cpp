// [spanMeter2D] and [spanMeter3D]: the four reports of a bang, right to
// left, the direction in each dimension, and the link messages they ignore.
#include <cmath>

#include "links_fixture.h"

namespace {

using SpanMeter = LinksTest;

struct Report
{
    std::vector<t_float> midpoint;
    std::vector<t_float> direction;  // the angle, or the unit vector
    t_float change, length;
};

// Bangs the meter and reads its four messages, checking they come from
// outlet 4 down to outlet 1 under the class's selectors.
Report measure(LinksTest &t, t_object *meter, int dim)
{
    std::vector<Sent> out = t.bang(meter);
    Report r{};
    EXPECT_EQ(out.size(), 4u);
    if (out.size() != 4) return r;
    for (int i = 0; i < 4; i++) EXPECT_EQ(out[static_cast<size_t>(i)].outlet, 3 - i);
    EXPECT_EQ(out[0].message.selector, dim == 2 ? "position2D" : "position3D");
    EXPECT_EQ(out[1].message.selector, dim == 2 ? "float" : "vector3D");
    EXPECT_EQ(out[2].message.selector, "float");
    EXPECT_EQ(out[3].message.selector, "float");
    r.midpoint = floatsOf(out[0].message);
    r.direction = floatsOf(out[1].message);
    r.change = out[2].message.f(0);
    r.length = out[3].message.f(0);
    return r;
}

TEST_F(SpanMeter, PlanarSpanReportsMidpointAngleChangeAndLength)
{
    t_object *meter = make("spanMeter2D");
    kt::send(meter, "position2D 0 0");
    sendRight(meter, "position2D 3 4");
    Report r = measure(*this, meter, 2);
    EXPECT_EQ(r.midpoint, (std::vector<t_float>{1.5f, 2}));
    EXPECT_EQ(r.direction, std::vector<t_float>{53.130146f});
    EXPECT_EQ(r.change, -5.f);  // from the previous length 0 of a new meter
    EXPECT_EQ(r.length, 5.f);
    r = measure(*this, meter, 2);
    EXPECT_EQ(r.change, 0.f);
    sendRight(meter, "position2D 6 8");
    r = measure(*this, meter, 2);
    EXPECT_EQ(r.change, -5.f);  // lengthening reads negative
    EXPECT_EQ(r.length, 10.f);
}

TEST_F(SpanMeter, AngleInEveryQuadrant)
{
    struct Case
    {
        t_float x1, y1, x2, y2;
        t_float angle;
    };
    // The factor 180 / 3.14159 makes 45 degrees read 45.00004.
    const Case cases[] = {
        {0, 0, 3, 4, 53.130146f},
        {0, 0, 1, 1, 45.0000381f},
        {0, 0, -3, 4, 126.869858f},
        {0, 0, -1, 0, 180},
        {0, 0, -3, -4, 233.130142f},
        {0, 0, 0, -2, 270},
        {0, 0, 1, -1, 314.999969f},
        {0, 0, 0, 2, 90},
        {1, 1, 1, 1, 90},  // coinciding ends
        {5, 5, 8, 9, 53.130146f},
    };
    t_object *meter = make("spanMeter2D");
    for (const Case &c : cases)
    {
        kt::send(meter, "position2D", {kt::F(c.x1), kt::F(c.y1)});
        kt::send(meter, "position2D2", {kt::F(c.x2), kt::F(c.y2)});
        Report r = measure(*this, meter, 2);
        ASSERT_EQ(r.direction.size(), 1u);
        EXPECT_EQ(r.direction[0], c.angle) << c.x2 - c.x1 << " " << c.y2 - c.y1;
    }
}

TEST_F(SpanMeter, SpatialSpanReportsTheUnitVector)
{
    t_object *meter = make("spanMeter3D");
    sendRight(meter, "position3D 0 0 2");
    Report r = measure(*this, meter, 3);
    EXPECT_EQ(r.midpoint, (std::vector<t_float>{0, 0, 1}));
    EXPECT_EQ(r.direction, (std::vector<t_float>{0, 0, 1}));
    EXPECT_EQ(r.change, -2.f);
    EXPECT_EQ(r.length, 2.f);
    kt::send(meter, "position3D 1 2 3");
    kt::send(meter, "position3D2 3 5 9");  // span (2, 3, 6), length 7
    r = measure(*this, meter, 3);
    EXPECT_EQ(r.midpoint, (std::vector<t_float>{2, 3.5f, 6}));
    EXPECT_EQ(r.direction, (std::vector<t_float>{2.f / 7, 3.f / 7, 6.f / 7}));
    EXPECT_EQ(r.change, -5.f);
    EXPECT_EQ(r.length, 7.f);
}

// The length: squares summed and rooted in double, rounded to float once (in
// single precision throughout it would read 0.22360681). The midpoint: the
// half sum of the ends in float (end 1 plus half the span would read
// 0.399999976 for 0.1 and 0.7).
TEST_F(SpanMeter, LengthAndMidpointRoundedAsTheyAreMeasured)
{
    for (const char *cls : {"spanMeter2D", "spanMeter3D"})
    {
        SCOPED_TRACE(cls);
        const bool planar = std::string(cls) == "spanMeter2D";
        t_object *meter = make(cls);
        sendRight(meter, planar ? "position2D 0.1 0.2" : "position3D 0.1 0 0.2");
        Report r = measure(*this, meter, planar ? 2 : 3);
        EXPECT_EQ(r.length, 0.223606795f);
        EXPECT_EQ(r.change, -0.223606795f);
        kt::send(meter, planar ? "position2D 0.1 0.1" : "position3D 0.1 0.1 0.1");
        sendRight(meter, planar ? "position2D 0.7 0.7" : "position3D 0.7 0.7 0.7");
        r = measure(*this, meter, planar ? 2 : 3);
        EXPECT_EQ(r.midpoint, std::vector<t_float>(planar ? 2 : 3, 0.400000006f));
        kt::destroy(meter);
    }
}

// 0 / 0 has no direction: the vector reads 0 0 0 and the other reports go on.
TEST_F(SpanMeter, CoincidingEndsInSpaceSendAZeroVector)
{
    t_object *meter = make("spanMeter3D");
    kt::send(meter, "position3D 1 2 3");
    sendRight(meter, "position3D 1 2 3");
    Report r = measure(*this, meter, 3);
    EXPECT_EQ(r.midpoint, (std::vector<t_float>{1, 2, 3}));
    ASSERT_EQ(r.direction.size(), 3u);
    for (t_float u : r.direction)
    {
        EXPECT_EQ(u, 0.f);
        EXPECT_FALSE(std::signbit(u));
    }
    EXPECT_EQ(r.change, 0.f);
    EXPECT_EQ(r.length, 0.f);
}

// A broadcast to a group of links reaches the meters in it harmlessly; the
// muscle factor is not part of what they answer.
TEST_F(SpanMeter, LinkMessagesAreIgnoredButNotSetM)
{
    for (const char *cls : {"spanMeter2D", "spanMeter3D"})
    {
        SCOPED_TRACE(cls);
        const bool planar = std::string(cls) == "spanMeter2D";
        t_object *meter = make(cls);
        kt::send(meter, planar ? "position2D 1 1" : "position3D 1 1 1");
        sendRight(meter, planar ? "position2D 4 5" : "position3D 4 5 1");
        Report before = measure(*this, meter, planar ? 2 : 3);
        size_t mark = kt::consoleMark();
        size_t count = sent.size();
        for (const char *m : {"reset", "resetL", "resetF", "setD 3", "setD2 3", "setK 3", "setL 3", "setLmin 3",
                              "setLmax 3"})
            kt::send(meter, m);
        EXPECT_EQ(sent.size(), count);
        EXPECT_TRUE(errorsSince(mark).empty());
        Report after = measure(*this, meter, planar ? 2 : 3);
        EXPECT_EQ(after.midpoint, before.midpoint);
        EXPECT_EQ(after.direction, before.direction);
        EXPECT_EQ(after.change, 0.f);
        EXPECT_EQ(after.length, before.length);

        mark = kt::consoleMark();
        kt::send(meter, "setM 3");
        EXPECT_EQ(errorsSince(mark), std::vector<std::string>{std::string(cls) + ": no method for 'setM'"});
        kt::destroy(meter);
    }
}

// A mass fed from the midpoint may move an end while the meter still sends:
// the reports of this bang stay those measured, the next bang starts from them.
TEST_F(SpanMeter, PositionArrivingDuringTheSendsCountsAtTheNextBang)
{
    t_object *meter = make("spanMeter2D");
    sendRight(meter, "position2D 3 4");
    onSend = [&](const Sent &s) {
        if (s.outlet == 3) sendRight(meter, "position2D 6 8");
    };
    Report r = measure(*this, meter, 2);
    onSend = nullptr;
    EXPECT_EQ(r.change, -5.f);
    EXPECT_EQ(r.length, 5.f);
    r = measure(*this, meter, 2);
    EXPECT_EQ(r.change, -5.f);
    EXPECT_EQ(r.length, 10.f);
}

TEST_F(SpanMeter, AliasesAndNames)
{
    for (auto [cls, alias] : {std::pair<const char *, const char *>{"spanMeter2D", "tLia2D"}, {"spanMeter3D", "tLia3D"}})
    {
        t_object *meter = make(std::string(cls) + " grp");
        t_object *twin = make(std::string(alias) + " grp");
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(pd_class(&meter->ob_pd), pd_class(&twin->ob_pd));
        t_symbol *grp = gensym("grp");
        ASSERT_NE(grp->s_thing, nullptr);
        const bool planar = std::string(cls) == "spanMeter2D";
        std::vector<t_atom> end2 = {kt::F(0), kt::F(3), kt::F(0)};
        pd_typedmess(grp->s_thing, gensym(planar ? "position2D2" : "position3D2"), planar ? 2 : 3, end2.data());
        for (t_object *o : {meter, twin}) EXPECT_EQ(measure(*this, o, planar ? 2 : 3).length, 3.f);
        kt::destroy(meter);
        kt::destroy(twin);
        EXPECT_EQ(grp->s_thing, nullptr);
    }
}

}  // namespace
