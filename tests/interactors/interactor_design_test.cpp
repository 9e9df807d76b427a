// What every interactor shares: its atoms from creation, its setters, the
// broadcast to the bound receivers and the outlet, the moving centre.
#include <string>
#include <vector>

#include "common/pd.h"
#include "interactor_fixture.h"
#include "interactor_layouts.h"

namespace {

struct Interactors : InteractorFixture, testing::WithParamInterface<Layout>
{
    int atomIndex(const char *name)
    {
        const std::vector<AtomRow> &atoms = GetParam().atoms;
        for (size_t i = 0; i < atoms.size(); i++)
            if (std::string(atoms[i].name) == name) return static_cast<int>(i);
        ADD_FAILURE() << "no atom " << name;
        return 0;
    }

    // What the next bang must send after `last`: the previous-centre atoms
    // carry the centre that `last` sent.
    std::vector<t_float> followCentre(std::vector<t_float> expected, const std::vector<t_float> &last)
    {
        const std::vector<AtomRow> &atoms = GetParam().atoms;
        for (size_t i = 0; i < atoms.size(); i++)
            if (atoms[i].startsAs) expected[i] = last[static_cast<size_t>(atomIndex(atoms[i].startsAs))];
        return expected;
    }
};

int lastArgument(const Layout &l)
{
    int last = 0;
    for (const AtomRow &a : l.atoms) last = std::max(last, a.argument);
    return last;
}

// Argument k fills its atom when the list is longer than k (a symbol reading
// 0), else the default; atoms without argument keep their default, and the
// previous centre starts as the centre.
TEST_P(Interactors, AtomsFromCreationArgumentsElseDefaults)
{
    const Layout &l = GetParam();
    for (bool symbols : {false, true})
        for (int n = 0; n <= lastArgument(l) + 2; n++)
        {
            std::string text = std::string(l.name) + " target";
            for (int k = 1; k <= n; k++) text += symbols ? " s" + std::to_string(k) : " " + std::to_string(100 + k);
            SCOPED_TRACE(text);
            t_object *obj = make(text);
            kt::Message m = bang(obj);
            EXPECT_EQ(m.selector, l.selector);
            ASSERT_EQ(m.size(), l.atoms.size());
            std::vector<t_float> expected;
            for (const AtomRow &a : l.atoms)
            {
                bool given = a.argument > 0 && a.argument <= n;
                expected.push_back(given ? (symbols ? 0 : static_cast<t_float>(100 + a.argument)) : a.value);
            }
            expected = followCentre(expected, expected);
            EXPECT_EQ(floats(m), expected);
            kt::clearCanvas();
        }
}

TEST_P(Interactors, RegistersBangAndTheSettersOnly)
{
    const Layout &l = GetParam();
    t_object *obj = make(std::string(l.name) + " t");
    const t_class *c = pd_class(&obj->ob_pd);
    EXPECT_STREQ(c->c_name->s_name, l.name);
    EXPECT_EQ(c->c_freemethod, nullptr);
    static t_class *plain =
        class_new(gensym("kova_interactor_plain"), nullptr, nullptr, sizeof(t_object), CLASS_DEFAULT, A_NULL);
    EXPECT_NE(c->c_bangmethod, plain->c_bangmethod);
    EXPECT_EQ(c->c_floatmethod, plain->c_floatmethod);
    EXPECT_EQ(c->c_listmethod, plain->c_listmethod);
    EXPECT_EQ(c->c_anymethod, plain->c_anymethod);

    ASSERT_EQ(c->c_nmethod, static_cast<int>(l.setters.size()));
    for (size_t i = 0; i < l.setters.size(); i++)
    {
        const t_methodentry &m = c->c_methods[i];
        EXPECT_STREQ(m.me_name->s_name, l.setters[i].selector) << "setter " << i;
        size_t n = l.setters[i].atoms.size();
        for (size_t a = 0; a < n; a++) EXPECT_EQ(m.me_arg[a], A_DEFFLOAT) << m.me_name->s_name;
        EXPECT_EQ(m.me_arg[n], A_NULL) << m.me_name->s_name;
    }

    t_object *alias = kt::create(std::string("kova.") + l.name + " t");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(pd_class(&alias->ob_pd), c);
}

// A setter writes its atoms first to last, 0 for a missing float, and sends
// nothing; the change goes out with the next bang, every atom still a float.
TEST_P(Interactors, SettersStoreTheirAtomsForTheNextBang)
{
    const Layout &l = GetParam();
    std::string text = std::string(l.name) + " t";
    for (int k = 1; k <= lastArgument(l); k++) text += " " + std::to_string(100 + k);
    t_object *obj = make(text);
    std::vector<t_float> last = floats(bang(obj));
    for (const SetterRow &s : l.setters)
    {
        SCOPED_TRACE(s.selector);
        std::string full = s.selector;
        for (size_t i = 0; i < s.atoms.size(); i++) full += " " + std::to_string(7 + i);
        log.clear();
        kt::send(obj, full);
        EXPECT_TRUE(log.empty());
        std::vector<t_float> expected = followCentre(last, last);
        for (size_t i = 0; i < s.atoms.size(); i++) expected[static_cast<size_t>(s.atoms[i])] = 7 + i;
        last = floats(bang(obj));
        EXPECT_EQ(last, expected);

        kt::send(obj, s.selector);
        expected = followCentre(last, last);
        for (int a : s.atoms) expected[static_cast<size_t>(a)] = 0;
        last = floats(bang(obj));
        EXPECT_EQ(last, expected);
    }
}

// Every receiver bound to the target gets the list, then the outlet sends
// the same list.
TEST_P(Interactors, BroadcastsToEveryBoundReceiverThenTheOutlet)
{
    const Layout &l = GetParam();
    bind("t");
    bind("t");
    bind("other");
    t_object *obj = make(std::string(l.name) + " t");
    kt::Message sent = bang(obj);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].where, "t");
    EXPECT_EQ(log[1].where, "t");
    EXPECT_EQ(log[2].where, "outlet");
    for (const Received &r : log)
    {
        EXPECT_EQ(r.message.selector, l.selector);
        EXPECT_EQ(floats(r.message), floats(sent));
    }
}

INSTANTIATE_TEST_SUITE_P(Interactors, Interactors, testing::ValuesIn(interactorLayouts()),
                         [](const testing::TestParamInfo<Layout> &info) { return std::string(info.param.name); });

using Broadcast = InteractorFixture;

// No name, or a float in its place, gives the empty target, which the
// unnamed receivers bind; the parameters still start at argument 1.
TEST_F(Broadcast, TargetIsArgumentZeroOrTheEmptyName)
{
    struct Case
    {
        const char *text;
        const char *target;
    };
    for (Case c : {Case{"actWall2D", ""}, Case{"actWall2D 5 2", ""}, Case{"actWall2D wall 2", "wall"}})
    {
        SCOPED_TRACE(c.text);
        bind("");
        bind("wall");
        t_object *obj = make(c.text);
        EXPECT_EQ(reinterpret_cast<t_interactor *>(obj)->target, gensym(c.target));
        kt::Message m = bang(obj);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].where, c.target);
        EXPECT_EQ(m.f(0), std::string(c.text) == "actWall2D" ? -1 : 2);
        kt::clearCanvas();
    }
}

// With nothing bound to the target only the outlet sends, the full list.
TEST_F(Broadcast, NothingBoundSendsOnTheOutletOnly)
{
    t_object *obj = make("actTube3D nobody");
    kt::Message m = bang(obj);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(m.selector, "interactor_cylinder_3D");
    EXPECT_EQ(m.size(), 21u);
}

// Receivers get the interactor's own atoms: one that calls a setter while it
// handles the list changes it for the outlet that follows.
TEST_F(Broadcast, TheListIsLentNotCopied)
{
    t_object *obj = make("actWall2D w");
    kt::Sink &receiver = bind("w");
    receiver.onMessage = [&](const kt::Message &) { kt::send(obj, "setFN 5"); };
    kt::Message m = bang(obj);
    ASSERT_EQ(receiver.messages.size(), 1u);
    EXPECT_EQ(receiver.messages[0].f(5), 0);
    EXPECT_EQ(m.f(5), 5);
}

// A bound object without a method for the selector is reported by the host;
// the others still get the list, and the outlet sends.
TEST_F(Broadcast, ReceiverWithoutTheMethodIsReportedByTheHost)
{
    kt::makeArray("w", 4);  // an array binds its name too
    bind("w");
    t_object *obj = make("actBar2D w");
    size_t mark = kt::consoleMark();
    bang(obj);
    std::vector<std::string> errors = kt::consoleTexts(mark, kt::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no method for 'interactor_segment_2D'"), std::string::npos) << errors[0];
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].where, "outlet");
}

using MovingCentre = InteractorFixture;

// The previous-centre atoms carry the centre of the bang before: a centre
// setter gives one bang whose centre and previous centre differ.
TEST_F(MovingCentre, RingPreviousCentreFollowsOneBangLate)
{
    t_object *obj = make("actRing2D r 3 4");
    t_interactor *x = reinterpret_cast<t_interactor *>(obj);
    auto centres = [&](const kt::Message &m) {
        return std::vector<t_float>{m.f(0), m.f(1), m.f(14), m.f(15)};
    };
    EXPECT_EQ(centres(bang(obj)), (std::vector<t_float>{3, 4, 3, 4}));
    EXPECT_EQ(centres(bang(obj)), (std::vector<t_float>{3, 4, 3, 4}));
    kt::send(obj, "setXY 5 6");
    EXPECT_EQ(x->curCentre[0], 5);
    EXPECT_EQ(x->curCentre[1], 6);
    EXPECT_EQ(centres(bang(obj)), (std::vector<t_float>{5, 6, 3, 4}));
    EXPECT_EQ(centres(bang(obj)), (std::vector<t_float>{5, 6, 5, 6}));
    kt::send(obj, "setXY 2");
    EXPECT_EQ(centres(bang(obj)), (std::vector<t_float>{2, 0, 5, 6}));
    kt::send(obj, "setY 1");
    kt::send(obj, "setX 9");
    EXPECT_EQ(centres(bang(obj)), (std::vector<t_float>{9, 1, 2, 0}));
    EXPECT_EQ(centres(bang(obj)), (std::vector<t_float>{9, 1, 9, 1}));
}

TEST_F(MovingCentre, BallPreviousCentreFollowsOneBangLate)
{
    t_object *obj = make("actBall3D b");
    auto centres = [&](const kt::Message &m) {
        return std::vector<t_float>{m.f(0), m.f(1), m.f(2), m.f(10), m.f(11), m.f(12)};
    };
    EXPECT_EQ(centres(bang(obj)), (std::vector<t_float>{0, 0, 0, 0, 0, 0}));
    kt::send(obj, "setXYZ 1 2");
    EXPECT_EQ(centres(bang(obj)), (std::vector<t_float>{1, 2, 0, 0, 0, 0}));
    EXPECT_EQ(centres(bang(obj)), (std::vector<t_float>{1, 2, 0, 1, 2, 0}));
    kt::send(obj, "setZ 3");
    EXPECT_EQ(centres(bang(obj)), (std::vector<t_float>{1, 2, 3, 1, 2, 0}));
    EXPECT_EQ(centres(bang(obj)), (std::vector<t_float>{1, 2, 3, 1, 2, 3}));
}

}  // namespace
