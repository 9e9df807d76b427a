// Small real patches: mass objects wired to links and span meters, positions
// fed back by cords, stepped by bangs to the bound names in the usual order
// (links, then masses, then meters).
#include "links_fixture.h"

namespace {

using Wired = LinksTest;

void bangName(const char *name)
{
    t_symbol *s = gensym(name);
    ASSERT_NE(s->s_thing, nullptr) << name;
    pd_bang(s->s_thing);
}

void loadbang(const char *name)
{
    t_symbol *s = gensym(name);
    ASSERT_NE(s->s_thing, nullptr) << name;
    pd_typedmess(s->s_thing, gensym("loadbang"), 0, nullptr);
}

// The last float a mass sent on its position outlet.
t_float lastPosition(const std::vector<Sent> &sent, t_object *mass)
{
    for (auto s = sent.rbegin(); s != sent.rend(); ++s)
        if (s->from == mass && s->outlet == 0) return s->message.f(0);
    ADD_FAILURE() << "no position sent";
    return 0;
}

// Two masses joined by a link: L 1, K 0.5, stretched to 2.
TEST_F(Wired, TwoMassesAndALinkOnOneAxis)
{
    t_object *a = make("mass m 1 0");
    t_object *b = make("mass m 1 2");
    t_object *link = make("link l 1 0.5 0 0");
    kt::connect(a, 0, link, 0);
    kt::connect(b, 0, link, 1);
    kt::connect(link, 0, a, 0);
    kt::connect(link, 1, b, 0);
    loadbang("m");
    // F = 0.5 pulls both by 0.5; at length 1 no force, the masses coast
    // until they meet; coinciding ends keep F = -0.5 unscaled, which stops
    // them, and the next push parts them again.
    const t_float expected[][2] = {{0.5f, 1.5f}, {1, 1}, {1, 1}, {0.5f, 1.5f}};
    for (const auto &step : expected)
    {
        bangName("l");
        bangName("m");
        EXPECT_EQ(lastPosition(sent, a), step[0]);
        EXPECT_EQ(lastPosition(sent, b), step[1]);
    }
}

// A mass stepped straight from the link's force, its new position fed back
// into the link while the link is still sending: the link damps the next
// bang against the position it used, not against the one fed back.
TEST_F(Wired, MassSteppedFromTheLinksOwnSend)
{
    t_object *a = make("mass m 1 1");
    t_object *link = make("link l 0 0 0 1");  // end damping D2 = 1 only
    t_object *trigger = make("t b f");
    kt::connect(link, 0, trigger, 0);
    kt::connect(trigger, 1, a, 0);  // the force first, then the step
    kt::connect(trigger, 0, a, 0);
    kt::connect(a, 0, link, 0);
    loadbang("m");
    // X1 = 1 from nothing: F1 = 1 × (0 - 1); the mass steps to 0.
    bangName("l");
    EXPECT_EQ(lastPosition(sent, a), 0.f);
    // The link saw end 1 at 1 and now at 0: F1 = 1 × (1 - 0) stops the mass
    // (a latch of the fed-back 0 would give no force and a mass at -1).
    bangName("l");
    EXPECT_EQ(lastPosition(sent, a), 0.f);
}

// Two bodies joined by a spring and watched by a span meter, in the plane
// or in space: stretched along one axis, they meet, cross with no force at
// zero length (no direction), and the meter reads each step. The windows
// hold the other axes at exactly 0, where the bodies' noise forces would
// otherwise drift them by 1e-26 and tilt the direction.
struct Case
{
    const char *body, *spring, *meter;
    const char *a, *b;  // creation arguments after the name: M, position, window
};

struct WiredDimensions : LinksTest, testing::WithParamInterface<Case>
{
};

TEST_P(WiredDimensions, TwoBodiesASpringAndAMeter)
{
    const Case &c = GetParam();
    const bool planar = std::string(c.body) == "body2D";
    t_object *a = make(std::string(c.body) + " m " + c.a);
    t_object *b = make(std::string(c.body) + " m " + c.b);
    t_object *spring = make(std::string(c.spring) + " s 2 0.5 0 0");
    t_object *meter = make(std::string(c.meter) + " sm");
    for (t_object *to : {spring, meter})
    {
        kt::connect(a, 0, to, 0);
        kt::connect(b, 0, to, 1);
    }
    kt::connect(spring, 0, a, 0);
    kt::connect(spring, 1, b, 0);
    loadbang("m");

    struct Step
    {
        t_float length;
        std::vector<t_float> direction;  // angle in 2D, unit vector in 3D
    };
    // Length 4 to 2 (F = 1 toward each other), then coasting to 0, then
    // apart again the other way round.
    const Step planarSteps[] = {{2, {0}}, {0, {90}}, {2, {180}}};
    const Step spatialSteps[] = {{2, {0, 0, 1}}, {0, {0, 0, 0}}, {2, {0, 0, -1}}};
    for (int i = 0; i < 3; i++)
    {
        const Step &step = planar ? planarSteps[i] : spatialSteps[i];
        bangName("s");
        bangName("m");
        size_t from = sent.size();
        bangName("sm");
        std::vector<Sent> out(sent.begin() + static_cast<std::ptrdiff_t>(from), sent.end());
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(floatsOf(out[1].message), step.direction) << "step " << i + 1;
        EXPECT_EQ(out[3].message.f(0), step.length) << "step " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Elements, WiredDimensions,
                         testing::Values(Case{"body2D", "spring2D", "spanMeter2D", "1 0 0 -100 100 0 0",
                                              "1 4 0 -100 100 0 0"},
                                         Case{"body3D", "spring3D", "spanMeter3D", "1 0 0 0 0 0 0 0 -100 100",
                                              "1 0 0 4 0 0 0 0 -100 100"}),
                         [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.body); });

}  // namespace
