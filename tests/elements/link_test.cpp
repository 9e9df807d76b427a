// [link]: the force on each end for one bang, the window, the state kept
// between bangs, and the order of the sends.
#include "links_fixture.h"

namespace {

using Link = LinksTest;

struct ForceCase
{
    const char *what;
    const char *creation;  // name L K D D2
    std::vector<const char *> before;  // messages before the bang
    t_float X1, X2;
    t_float F1, F2;
};

void PrintTo(const ForceCase &c, std::ostream *os) { *os << c.what; }

struct LinkForces : Link, testing::WithParamInterface<ForceCase>
{
};

TEST_P(LinkForces, FirstBangSendsEndOneThenEndTwo)
{
    const ForceCase &c = GetParam();
    t_object *link = make(std::string("link ") + c.creation);
    for (const char *m : c.before) kt::send(link, m);
    kt::send(link, "float", {kt::F(c.X1)});
    sendRight(link, "float " + std::to_string(c.X2));
    std::vector<Sent> out = bang(link);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].outlet, 0);
    EXPECT_EQ(out[1].outlet, 1);
    EXPECT_EQ(out[0].message.selector, "float");
    EXPECT_EQ(out[0].message.f(0), c.F1);
    EXPECT_EQ(out[1].message.f(0), c.F2);
}

const ForceCase forceCases[] = {
    {"stretched", "a 1 1 0 0", {}, 0, 3, 2, -2},
    {"stretched the other way round", "a 1 1 0 0", {}, 3, 0, -2, 2},
    {"compressed", "a 5 1 0 0", {}, 0, 3, -2, 2},
    // No direction: F = 1 × (0 - 1) leaves unscaled, with its own sign.
    {"coinciding ends", "a 1 1 0 0", {}, 2, 2, -1, 1},
    // The first bang damps the growth from a previous length of 0.
    {"damping from nothing", "a 0 0 1 0", {}, 0, 4, 4, -4},
    // F = 0.1 × (1.4 - 0.5) = 0.0899999961, then × 1.4 / 1.4 in single
    // precision: the sign of the direction alone would leave it as it is.
    {"scaled along the link", "a 0.5 0.1 0 0", {}, 0, 1.4f, 0.0899999887f, -0.0899999887f},
    {"length at the upper bound", "a 1 1 0 0", {"setLmax 2"}, 0, 2, 1, -1},
    // Only the end damping: D2 × (0 - X) on each end.
    {"above the upper bound", "a 1 1 0 0.5", {"setLmax 2"}, 0, 3, 0, -1.5f},
    {"at the lower bound", "a 3 1 0 0", {"setLmin 2"}, 0, 2, -1, 1},
    {"below the lower bound", "a 3 1 0 0", {"setLmin 2"}, 0, 1.5f, 0, 0},
    {"setters", "a", {"setL 1", "setK 2", "setD 0.5", "setD2 0.25"}, 1, 3,
     2 * (2.f - 1) + 0.5f * 2 + 0.25f * -1, 0.25f * -3 - (2 * (2.f - 1) + 0.5f * 2)},
    {"no arguments", "", {}, 0, 3, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, LinkForces, testing::ValuesIn(forceCases));

TEST_F(Link, EndDampingActsOnEachEndsOwnMotion)
{
    t_object *link = make("link a 0 0 0 0.5");
    bang(link);
    kt::send(link, "float 2");
    sendRight(link, "float -4");
    std::vector<Sent> out = bang(link);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].message.f(0), -1.f);  // 0.5 × (0 - 2)
    EXPECT_EQ(out[1].message.f(0), 2.f);   // 0.5 × (0 - -4)
    out = bang(link);                       // the ends did not move
    EXPECT_EQ(out[0].message.f(0), 0.f);
    EXPECT_EQ(out[1].message.f(0), 0.f);
}

TEST_F(Link, ResetLTakesTheCurrentLengthWhicheverEndLeads)
{
    for (auto [X1, X2] : {std::pair<t_float, t_float>{5, 2}, {2, 5}})
    {
        t_object *link = make("link a 1 1 0 0");
        kt::send(link, "float", {kt::F(X1)});
        sendRight(link, "float " + std::to_string(X2));
        kt::send(link, "resetL");
        std::vector<Sent> out = bang(link);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].message.f(0), 0.f) << X1 << " " << X2;
        EXPECT_EQ(out[1].message.f(0), 0.f) << X1 << " " << X2;
        kt::destroy(link);
    }
}

TEST_F(Link, ResetClearsTheEndsAndStartsAtRest)
{
    t_object *link = make("link a 2 0 1 1");
    kt::send(link, "float 1");
    sendRight(link, "float 4");
    bang(link);
    kt::send(link, "reset");
    // Ends at 0, their previous positions at 0, previous length L = 2: the
    // change of length 3 - 2 and the ends' motion 0 - 3.
    sendRight(link, "float 3");
    std::vector<Sent> out = bang(link);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].message.f(0), 1.f);
    EXPECT_EQ(out[1].message.f(0), -3.f - 1.f);
}

TEST_F(Link, ResetFForgetsTheMotion)
{
    t_object *link = make("link a 2 0 1 1");
    kt::send(link, "float 1");
    sendRight(link, "float 4");
    kt::send(link, "resetF");
    // No end motion; the change of length is 3 - L.
    std::vector<Sent> out = bang(link);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].message.f(0), 1.f);
    EXPECT_EQ(out[1].message.f(0), -1.f);
}

// A patch that steps a mass from the link's first outlet feeds the mass's new
// position back while the link is still sending: that position counts at the
// next bang, and the force still to be sent is the one already computed.
TEST_F(Link, PositionArrivingDuringTheSendsCountsAtTheNextBang)
{
    t_object *link = make("link a 0 0 1 1");
    sendRight(link, "float 1");
    bang(link);
    onSend = [&](const Sent &s) {
        if (s.outlet == 0) sendRight(link, "float 3");
    };
    std::vector<Sent> out = bang(link);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].message.f(0), 0.f);
    EXPECT_EQ(out[1].message.f(0), 0.f);  // computed before X2 moved
    onSend = nullptr;
    out = bang(link);
    // Previous X2 is the 1 this bang used, previous length 1: end damping
    // 1 × (1 - 3) and length damping 1 × (3 - 1).
    EXPECT_EQ(out[0].message.f(0), 2.f);
    EXPECT_EQ(out[1].message.f(0), -2.f - 2.f);
}

TEST_F(Link, NameReachesEveryLinkOfTheGroup)
{
    t_object *a = make("link grp 1 1 0 0");
    t_object *b = make("lia grp 1 1 0 0");
    t_object *other = make("link other 1 1 0 0");
    t_symbol *grp = gensym("grp");
    ASSERT_TRUE(grp->s_thing);
    pd_float(grp->s_thing, 3);
    pd_typedmess(grp->s_thing, gensym("setK"), 1, std::vector<t_atom>{kt::F(2)}.data());
    for (t_object *o : {a, b, other})
    {
        std::vector<Sent> out = bang(o);
        ASSERT_EQ(out.size(), 2u);
        // X1 = 3, X2 = 0: length 3, F = K × 2 toward end 2; the other link
        // still has coinciding ends: F = 1 × (0 - 1), unscaled.
        EXPECT_EQ(out[0].message.f(0), o == other ? -1.f : -4.f);
    }
    kt::destroy(a);
    kt::destroy(b);
    kt::destroy(other);
    EXPECT_EQ(grp->s_thing, nullptr);
}

}  // namespace
