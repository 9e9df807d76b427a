// Interactors with real mass objects as receivers: the masses bound to the
// target (or wired to the outlet) add the interaction at their next step,
// which their force report shows; the others are untouched.
#include <string>
#include <vector>

#include "interactor_fixture.h"

namespace {

struct Masses : InteractorFixture
{
    struct Mass
    {
        t_object *obj;
        kt::Sink *force;  // outlet 2: the force the step used, and its norm
    };

    Mass mass(const std::string &text)
    {
        t_object *obj = kt::create(text);
        EXPECT_NE(obj, nullptr) << text;
        return {obj, &kt::listen(obj, 1)};
    }

    // One step of the mass; returns its force report.
    std::vector<t_float> step(const Mass &m)
    {
        m.force->clear();
        pd_bang(&m.obj->ob_pd);
        if (m.force->messages.size() != 1)
        {
            ADD_FAILURE() << "no force report";
            return {};
        }
        return floats(m.force->messages[0]);
    }
};

// A wall along the X axis, KN 2: a mass half a unit below it is pushed up by
// 1 wherever it is along the line; the same list as a bar reaches only the
// masses between the ends. A mass of another name gets nothing.
TEST_F(Masses, WallAndBarPushTheMassesOfTheirName)
{
    Mass far = mass("body2D g 1 5 -0.5");
    Mass near = mass("body2D g 1 0 -0.5");
    Mass above = mass("body2D g 1 0 0.5");
    Mass other = mass("body2D h 1 0 -0.5");
    bang(make("actWall2D g -1 0 1 0 1 0 0 2"));
    EXPECT_EQ(step(far), (std::vector<t_float>{0, 1, 1}));
    EXPECT_EQ(step(near), (std::vector<t_float>{0, 1, 1}));
    EXPECT_EQ(step(above), (std::vector<t_float>{0, 0, 0}));
    EXPECT_EQ(step(other), (std::vector<t_float>{0, 0, 0}));

    kt::clearCanvas();
    far = mass("body2D g 1 5 -0.5");
    near = mass("body2D g 1 0 -0.5");
    bang(make("actBar2D g -1 0 1 0 1 0 0 2"));
    EXPECT_EQ(step(far), (std::vector<t_float>{0, 0, 0}));
    EXPECT_EQ(step(near), (std::vector<t_float>{0, 1, 1}));
}

// An interactor without a name reaches exactly the masses without a name.
TEST_F(Masses, UnnamedInteractorReachesTheUnnamedMasses)
{
    Mass unnamed = mass("body2D");
    Mass numbered = mass("body2D 7 1 2 3");  // a float name binds the empty name too
    Mass named = mass("body2D g");
    t_object *field = make("actField2D");
    kt::send(field, "setFXY 1 -2");
    bang(field);
    EXPECT_EQ(step(unnamed), (std::vector<t_float>{1, -2, 2.236068f}));
    EXPECT_EQ(step(numbered), (std::vector<t_float>{1, -2, 2.236068f}));
    EXPECT_EQ(step(named), (std::vector<t_float>{0, 0, 0}));
}

// The outlet wired to the inlet of one mass pushes that mass as well.
TEST_F(Masses, OutletWiredToOneMassPushesIt)
{
    Mass bound = mass("body2D g 1 0.5 0");
    Mass wired = mass("body2D solo 1 0.5 0");
    t_object *ring = make("actRing2D g 0 0 0 1 1");
    kt::connect(ring, 0, wired.obj, 0);
    bang(ring);
    EXPECT_EQ(step(bound), (std::vector<t_float>{1, 0, 1}));
    EXPECT_EQ(step(wired), (std::vector<t_float>{1, 0, 1}));
}

// The 3D shapes as their laws give them: a plane of normal Z with KN 10, a
// ball with KN 1, a tube along Z turning with FT 1.
TEST_F(Masses, ThreeDimensionalShapesPushTheirMasses)
{
    Mass under = mass("body3D s 1 3 4 -0.2");
    Mass level = mass("body3D s 1 3 4 0");
    bang(make("actSheet3D s 0 0 1 0 0 0 0 10 0 1"));
    EXPECT_EQ(step(under), (std::vector<t_float>{0, 0, 2, 2}));
    EXPECT_EQ(step(level), (std::vector<t_float>{0, 0, 0, 0}));

    Mass inBall = mass("body3D b 1 0.5 0 0");
    bang(make("actBall3D b 0 0 0 0 1 0 1"));
    EXPECT_EQ(step(inBall), (std::vector<t_float>{0.5f, 0, 0, 0.5f}));

    Mass inTube = mass("body3D t 1 0.5 0 0");
    bang(make("actTube3D t 0 0 1 0 0 0 0 1 0 0 0 0 0 -1000 1000 1"));
    EXPECT_EQ(step(inTube), (std::vector<t_float>{0, -1, 0, 1}));

    Mass inField = mass("body3D f 1 1 2 3");
    t_object *field = make("actField3D f");
    kt::send(field, "setFXYZ 0 0 -1");
    bang(field);
    EXPECT_EQ(step(inField), (std::vector<t_float>{0, 0, -1, 1}));
}

// Objects bound to the name that do not answer the selector (a link, a mass
// of the other dimension) are reported by the host, one error each; the
// masses that answer still get the list, and the outlet sends it.
TEST_F(Masses, ReceiversWithoutTheMethodAreReportedOneErrorEach)
{
    Mass plane = mass("body2D g 1 5 -0.5");
    Mass space = mass("body3D g 1 5 -0.5 0");
    ASSERT_NE(kt::create("spring2D g 1 1"), nullptr);
    size_t mark = kt::consoleMark();
    bang(make("actWall2D g -1 0 1 0 1 0 0 2"));
    std::vector<std::string> errors = kt::consoleTexts(mark, kt::Level::Error);
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string &e : errors) EXPECT_NE(e.find("no method for 'interactor_line_2D'"), std::string::npos) << e;
    EXPECT_EQ(log.size(), 1u);  // the outlet
    EXPECT_EQ(step(plane), (std::vector<t_float>{0, 1, 1}));
    EXPECT_EQ(step(space), (std::vector<t_float>{0, 0, 0, 0}));
}

// A ring that moves carries its previous centre: a mass that keeps its
// distance to the moving centre feels no damping of that distance.
TEST_F(Masses, RingDampsOnlyTheChangeOfDistanceToItsMovingCentre)
{
    Mass m = mass("body2D g 1 0.5 0");
    t_object *ring = make("actRing2D g 0 0 0 1");
    kt::send(ring, "setD 1");
    bang(ring);
    EXPECT_EQ(step(m), (std::vector<t_float>{0, 0, 0}));
    // The mass stands still while the centre moves away: pulled along.
    kt::send(ring, "setXY -0.25 0");
    bang(ring);
    std::vector<t_float> pulled = step(m);
    ASSERT_EQ(pulled.size(), 3u);
    EXPECT_LT(pulled[0], 0);
}

}  // namespace
