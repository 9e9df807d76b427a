// [spring2D] and [spring3D]: one design in two dimensions. Each case runs in
// both classes; the planar cases (every Z at 0) also in 2D.
#include <array>

#include "links_fixture.h"

namespace {

struct Dimension
{
    const char *name;       // class
    const char *alias;
    int dim;
    bool end2First;         // spring2D sends the force on end 2 first
    const char *position;   // "position2D"
    const char *position2;  // "position2D2"
    const char *force;      // "force2D"
};

const Dimension dimensions[] = {
    {"spring2D", "lia2D", 2, true, "position2D", "position2D2", "force2D"},
    {"spring3D", "lia3D", 3, false, "position3D", "position3D2", "force3D"},
};

void PrintTo(const Dimension &d, std::ostream *os) { *os << d.name; }

using Vec = std::array<t_float, 3>;

std::string number(t_float f)
{
    char buf[64];
    snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}

struct Spring : LinksTest, testing::WithParamInterface<Dimension>
{
    const Dimension &d() { return GetParam(); }

    t_object *spring(const std::string &args) { return make(std::string(d().name) + " " + args); }

    // "position2D x y" or "position3D x y z".
    std::string at(const char *selector, const Vec &p)
    {
        std::string m = selector;
        for (int i = 0; i < d().dim; i++) m += " " + number(p[static_cast<size_t>(i)]);
        return m;
    }

    void ends(t_object *obj, const Vec &end1, const Vec &end2)
    {
        kt::send(obj, at(d().position, end1));
        sendRight(obj, at(d().position, end2));
    }

    // Bangs and checks the two forces, each on its own outlet, in the class's order.
    void expectForces(t_object *obj, const Vec &force1, const Vec &force2)
    {
        std::vector<Sent> out = bang(obj);
        ASSERT_EQ(out.size(), 2u);
        const Sent &first = out[0], &second = out[1];
        const Sent &on1 = d().end2First ? second : first, &on2 = d().end2First ? first : second;
        EXPECT_EQ(on1.outlet, 0);
        EXPECT_EQ(on2.outlet, 1);
        for (const Sent *s : {&on1, &on2})
        {
            EXPECT_EQ(s->message.selector, d().force);
            ASSERT_EQ(s->message.size(), static_cast<size_t>(d().dim)) << s->message.text();
        }
        for (size_t i = 0; i < static_cast<size_t>(d().dim); i++)
        {
            EXPECT_EQ(on1.message.f(i), force1[i]) << "end 1, axis " << i << ": " << on1.message.text();
            EXPECT_EQ(on2.message.f(i), force2[i]) << "end 2, axis " << i << ": " << on2.message.text();
        }
    }
};

struct ForceCase
{
    const char *what;
    const char *creation;              // name L K D D2
    std::vector<const char *> before;  // messages before the ends are set
    Vec end1, end2;
    Vec force1, force2;
};

const ForceCase forceCases[] = {
    // Length 5, F = 4 along (3, 4) / 5.
    {"stretched", "a 1 1 0 0", {}, {0, 0, 0}, {3, 4, 0}, {2.4f, 3.2f, 0}, {-2.4f, -3.2f, 0}},
    {"stretched along Z", "a 1 1 0 0", {}, {0, 0, 0}, {0, 0, 2}, {0, 0, 1}, {0, 0, -1}},
    {"compressed", "a 10 1 0 0", {}, {3, 4, 0}, {0, 0, 0}, {3, 4, 0}, {-3, -4, 0}},
    // Length 0.223606795, the double root rounded once (a float sum and root
    // would give 0.22360681): F = length - 1 along (0.1, 0.2) / length.
    {"length from the double root", "a 1 1 0 0", {}, {0, 0, 0}, {0.1f, 0.2f, 0},
     {-0.347213596f, -0.694427192f, 0}, {0.347213596f, 0.694427192f, 0}},
    // The first bang damps the change from L to the measured length.
    {"damping from the rest length", "a 1 0 1 0", {}, {0, 0, 0}, {3, 4, 0}, {2.4f, 3.2f, 0}, {-2.4f, -3.2f, 0}},
    // No direction: only the end damping D2 × (0 - position).
    {"coinciding ends", "a 1 1 0 0.5", {}, {1, 2, 3}, {1, 2, 3}, {-0.5f, -1, -1.5f}, {-0.5f, -1, -1.5f}},
    // Effective rest length 4 × 0.5: F = 5 - 2.
    {"muscle", "a 4 1 0 0", {"setM 0.5"}, {0, 0, 0}, {3, 4, 0}, {1.8f, 2.4f, 0}, {-1.8f, -2.4f, 0}},
    {"length at the upper bound", "a 1 1 0 0", {"setLmax 5"}, {0, 0, 0}, {3, 4, 0}, {2.4f, 3.2f, 0}, {-2.4f, -3.2f, 0}},
    {"above the upper bound", "a 1 1 0 0.5", {"setLmax 4.99"}, {0, 0, 0}, {3, 4, 0}, {0, 0, 0}, {-1.5f, -2, 0}},
    {"length at the lower bound", "a 6 1 0 0", {"setLmin 5"}, {0, 0, 0}, {3, 4, 0}, {-0.6f, -0.8f, 0}, {0.6f, 0.8f, 0}},
    {"below the lower bound", "a 6 1 0 0", {"setLmin 5.01"}, {0, 0, 0}, {3, 4, 0}, {0, 0, 0}, {0, 0, 0}},
    {"setters", "a", {"setL 1", "setK 2", "setD 0.5", "setD2 0.25"}, {0, 0, 0}, {3, 4, 0},
     // F = 2 × (5 - 1) + 0.5 × (5 - 0): the previous length is the L of
     // creation, 0. End 2 moved by (3, 4).
     {10.5f * 3 / 5, 10.5f * 4 / 5, 0}, {0.25f * -3 - 10.5f * 3 / 5, 0.25f * -4 - 10.5f * 4 / 5, 0}},
};

struct SpringForces : Spring
{
};

TEST_P(SpringForces, EveryCaseInBothDimensions)
{
    for (const ForceCase &c : forceCases)
    {
        if (d().dim == 2 && (c.end1[2] != 0 || c.end2[2] != 0)) continue;
        SCOPED_TRACE(c.what);
        t_object *obj = spring(c.creation);
        for (const char *m : c.before) kt::send(obj, m);
        ends(obj, c.end1, c.end2);
        expectForces(obj, c.force1, c.force2);
        kt::destroy(obj);
    }
}

INSTANTIATE_TEST_SUITE_P(Springs, SpringForces, testing::ValuesIn(dimensions));

// Which end each position message sets, with L 0 and K 1 so that each force
// points from its end to the other. A short message fills with 0, a long one
// is cut to the layout.
TEST_P(Spring, EachInletSetsItsOwnEnd)
{
    struct Case
    {
        bool right;
        std::string message;
        Vec span;  // end 1 minus end 2 afterwards
    };
    const std::string p = d().position, p2 = d().position2;
    const std::string extra = d().dim == 2 ? " 3 4 99" : " 3 4 0 99";
    const Case cases[] = {
        {false, p + " 3 4", {3, 4, 0}},
        {true, p + " 3 4", {-3, -4, 0}},
        {false, p2 + " 3 4", {-3, -4, 0}},
        {false, p + " 3", {3, 0, 0}},
        {false, p + extra, {3, 4, 0}},
        {true, p + extra, {-3, -4, 0}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE((c.right ? "right: " : "left: ") + c.message);
        t_object *obj = spring("a 0 1 0 0");
        if (c.right)
            sendRight(obj, c.message);
        else
            kt::send(obj, c.message);
        // F = length: each force is the span toward the other end.
        expectForces(obj, {-c.span[0], -c.span[1], -c.span[2]}, c.span);
        kt::destroy(obj);
    }
}

TEST_P(Spring, ResetLTakesTheLengthButNotTheMuscle)
{
    t_object *obj = spring("a 1 1 0 0");
    ends(obj, {0, 0, 0}, {3, 4, 0});
    kt::send(obj, "resetL");
    expectForces(obj, {0, 0, 0}, {0, 0, 0});
    // Rest length now 5 × 0.5: F = 2.5 along (0.6, 0.8).
    kt::send(obj, "setM 0.5");
    expectForces(obj, {1.5f, 2, 0}, {-1.5f, -2, 0});
}

TEST_P(Spring, ResetPutsEveryEndAtTheOriginAtRest)
{
    t_object *obj = spring("a 2 0 1 1");
    ends(obj, {1, 1, 1}, {3, 4, 5});
    bang(obj);
    kt::send(obj, "reset");
    // From (0, 0) to (3, 4) after the reset: the length changed from L = 2
    // to 5 and end 2 moved by (3, 4) from the origin.
    sendRight(obj, at(d().position, {3, 4, 0}));
    expectForces(obj, {1.8f, 2.4f, 0}, {-3 - 1.8f, -4 - 2.4f, 0});
}

TEST_P(Spring, ResetFForgetsTheMotion)
{
    t_object *obj = spring("a 2 0 1 1");
    ends(obj, {0, 0, 0}, {3, 4, 0});
    kt::send(obj, "resetF");
    expectForces(obj, {1.8f, 2.4f, 0}, {-1.8f, -2.4f, 0});
}

// A mass stepped from the first force sent feeds its new position back while
// the link still sends: the second force is the one computed, and the new
// position moves its end at the next bang, from the position this bang used.
TEST_P(Spring, PositionArrivingDuringTheSendsCountsAtTheNextBang)
{
    t_object *obj = spring("a 0 0 0 1");
    ends(obj, {0, 0, 0}, {1, 0, 0});
    bang(obj);
    bool fed = false;
    onSend = [&](const Sent &) {
        if (fed) return;
        fed = true;
        kt::send(obj, at(d().position, {-2, 0, 0}));
        sendRight(obj, at(d().position, {3, 0, 0}));
    };
    expectForces(obj, {0, 0, 0}, {0, 0, 0});
    onSend = nullptr;
    // Each end damped against its position at the previous bang.
    expectForces(obj, {2, 0, 0}, {-2, 0, 0});
}

TEST_P(Spring, NameReachesTheGroupAndAliasMakesTheSameClass)
{
    t_object *a = spring("grp 1 1 0 0");
    t_object *b = make(std::string(d().alias) + " grp 1 1 0 0");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pd_class(&a->ob_pd), pd_class(&b->ob_pd));
    t_symbol *grp = gensym("grp");
    ASSERT_NE(grp->s_thing, nullptr);
    std::vector<t_atom> args = kt::atoms(at(d().position2, {3, 4, 0}));
    pd_typedmess(grp->s_thing, atom_getsymbol(&args[0]), static_cast<int>(args.size() - 1), args.data() + 1);
    pd_typedmess(grp->s_thing, gensym("setK"), 1, std::vector<t_atom>{kt::F(2)}.data());
    for (t_object *o : {a, b}) expectForces(o, {4.8f, 6.4f, 0}, {-4.8f, -6.4f, 0});
    kt::destroy(a);
    kt::destroy(b);
    EXPECT_EQ(grp->s_thing, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Springs, Spring, testing::ValuesIn(dimensions));

}  // namespace
