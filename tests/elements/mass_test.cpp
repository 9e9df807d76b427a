// [mass]: creation, the step and its three reports, the setters, and small
// patches that feed the mass's outputs straight back into it.
#include <cmath>
#include <limits>

#include "elements_fixture.h"

namespace {

using Mass = ElementTest;

enum Outlet
{
    Position = 0,
    Force = 1,
    Velocity = 2
};

// The floats of one bang, as sent: velocity, force, position.
struct Step
{
    t_float velocity, force, position;
};

Step lastStep(const std::vector<Sent> &sent)
{
    EXPECT_GE(sent.size(), 3u);
    if (sent.size() < 3) return {};
    const Sent *s = &sent[sent.size() - 3];
    EXPECT_EQ(s[0].outlet, Velocity);
    EXPECT_EQ(s[1].outlet, Force);
    EXPECT_EQ(s[2].outlet, Position);
    return {s[0].message.f(0), s[1].message.f(0), s[2].message.f(0)};
}

TEST_F(Mass, CreationTakesNameMassAndPosition)
{
    struct Case
    {
        const char *text;
        t_float M, X0;
    };
    const Case cases[] = {
        {"mass", 1, 0}, {"mass m", 1, 0}, {"mass m 0", 1, 0}, {"mass m -3 2", 1, 2}, {"mass m 2.5 -4", 2.5f, -4},
        {"masse m 3 7", 3, 7},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.text);
        t_mass *x = make<t_mass>(c.text);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->M, c.M);
        EXPECT_EQ(x->X, c.X0);
        EXPECT_EQ(x->prevX, c.X0);
        EXPECT_EQ(x->X0, c.X0);
        EXPECT_EQ(x->forceX, 0.f);
        EXPECT_EQ(x->dX, 0.f);
        EXPECT_EQ(x->Xmin, -100000.f);
        EXPECT_EQ(x->Xmax, 100000.f);
        EXPECT_EQ(pd_class(&x->x_obj.ob_pd)->c_name, gensym("mass"));
        EXPECT_EQ(obj_noutlets(&x->x_obj), 3);
        kt::destroy(&x->x_obj);
    }
}

TEST_F(Mass, BindsItsNameUntilDeleted)
{
    t_mass *a = make<t_mass>("mass group 1 0");
    t_mass *b = make<t_mass>("mass group 1 5");
    sendToName("group", "float", {kt::F(2)});
    sendToName("group", "bang", {});
    EXPECT_EQ(a->X, 2.f);
    EXPECT_EQ(b->X, 7.f);
    kt::destroy(&a->x_obj);
    kt::destroy(&b->x_obj);
    EXPECT_EQ(gensym("group")->s_thing, nullptr);
}

TEST_F(Mass, StepsSendVelocityForceThenPosition)
{
    t_mass *x = make<t_mass>("mass m 1 0");
    uint32_t seed = x->seed;
    send(x, "float", {kt::F(2)});
    send(x, "bang");
    ASSERT_EQ(sent.size(), 3u);
    Step s = lastStep(sent);
    EXPECT_EQ(s.velocity, 0.f);
    EXPECT_EQ(s.force, 2.f);
    EXPECT_EQ(s.position, 2.f);
    const t_float noise = noiseForce(seed);
    EXPECT_EQ(x->forceX, noise);

    send(x, "bang");
    s = lastStep(sent);
    EXPECT_EQ(s.velocity, 2.f);
    EXPECT_EQ(s.force, noise);  // the noise force is what the step used
    EXPECT_EQ(s.position, 4.f);
    EXPECT_EQ(x->forceX, noiseForce(seed));
}

TEST_F(Mass, ForcesSumUntilTheStepThatUsesThem)
{
    t_mass *x = make<t_mass>("mass m 2 0");
    send(x, "float", {kt::F(1)});
    send(x, "float", {kt::F(3)});
    send(x, "bang");
    EXPECT_EQ(lastStep(sent).force, 4.f);
    EXPECT_EQ(x->X, 2.f);  // 4 / M
    // a force that arrives after the bang counts at the next one
    const t_float noise = x->forceX;
    send(x, "float", {kt::F(1)});
    EXPECT_EQ(x->forceX, noise + 1);
    send(x, "bang");
    EXPECT_EQ(lastStep(sent).force, noise + 1);
}

TEST_F(Mass, SeedsFollowTheClassSeedSource)
{
    t_mass *a = make<t_mass>("mass");
    t_mass *b = make<t_mass>("mass");
    // The top bit of the source's state never reaches the low 31 bits of
    // its next state, so one seed tells the next.
    EXPECT_EQ(b->seed, (a->seed * 435898247u + 938284287u) & 2147483647u);
}

TEST_F(Mass, DisplacementMovesWithoutSpeed)
{
    t_mass *x = make<t_mass>("mass m 1 0");
    send(x, "dX 1");
    send(x, "bang");
    Step s = lastStep(sent);
    EXPECT_EQ(s.position, 1.f);
    EXPECT_EQ(s.velocity, 1.f);  // the pending displacement shows in the velocity sent
    EXPECT_EQ(x->dX, 0.f);
    send(x, "bang");
    s = lastStep(sent);
    EXPECT_EQ(s.velocity, 0.f);
    EXPECT_EQ(s.position, 1.f);
}

TEST_F(Mass, WindowClampsBeforeTheDisplacement)
{
    t_mass *x = make<t_mass>("mass m 1 0");
    send(x, "setXmin 5");
    send(x, "setXmax -5");
    send(x, "bang");
    EXPECT_EQ(lastStep(sent).position, 5.f);  // crossed bounds: the lower one wins
    send(x, "setXmin -1");
    send(x, "setXmax 1");
    send(x, "float", {kt::F(100)});
    send(x, "dX 3");
    send(x, "bang");
    EXPECT_EQ(lastStep(sent).position, 4.f);  // clamped to 1, then displaced

    // a NaN position lands on the lower bound
    send(x, "float", {kt::F(std::numeric_limits<t_float>::quiet_NaN())});
    send(x, "bang");
    EXPECT_EQ(lastStep(sent).position, -1.f);
}

TEST_F(Mass, ZeroMassFreezesAllButDisplacements)
{
    t_mass *x = make<t_mass>("mass m 1 3");
    send(x, "setM 0");
    EXPECT_EQ(x->M, 0.f);
    send(x, "float", {kt::F(10)});
    send(x, "bang");
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_EQ(lastStep(sent).position, 3.f);
    send(x, "dX 2");
    send(x, "bang");
    EXPECT_EQ(lastStep(sent).position, 5.f);
    send(x, "setM -1");  // unchecked, and frozen as well
    send(x, "bang");
    EXPECT_EQ(lastStep(sent).position, 5.f);
}

TEST_F(Mass, SettersAndReset)
{
    t_mass *x = make<t_mass>("mass m 1 2");
    send(x, "float", {kt::F(4)});
    send(x, "dX 1");
    send(x, "setX 5");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].outlet, Position);
    EXPECT_EQ(sent[0].message.f(0), 5.f);
    EXPECT_EQ(x->X, 5.f);
    EXPECT_EQ(x->prevX, 5.f);
    EXPECT_EQ(x->forceX, 0.f);
    EXPECT_EQ(x->dX, 1.f);  // kept

    send(x, "float", {kt::F(4)});
    send(x, "resetF");
    EXPECT_EQ(x->forceX, 0.f);
    EXPECT_EQ(x->dX, 1.f);

    send(x, "bang");
    send(x, "float", {kt::F(4)});
    sent.clear();
    send(x, "reset");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message.f(0), 2.f);
    EXPECT_EQ(x->X, 2.f);
    EXPECT_EQ(x->prevX, 2.f);
    EXPECT_EQ(x->forceX, 0.f);

    send(x, "setX");  // a missing float is 0
    EXPECT_EQ(x->X, 0.f);
}

TEST_F(Mass, LoadbangSendsTheCreationPositionOnLoadOnly)
{
    t_mass *x = make<t_mass>("mass m 1 2");
    send(x, "float", {kt::F(3)});
    send(x, "bang");
    sent.clear();
    for (const char *message : {"loadbang 1", "loadbang 2"}) send(x, message);
    EXPECT_TRUE(sent.empty());  // abstraction init and close
    send(x, "loadbang 0");
    send(x, "loadbang");
    ASSERT_EQ(sent.size(), 2u);
    for (const Sent &s : sent)
    {
        EXPECT_EQ(s.outlet, Position);
        EXPECT_EQ(s.message.f(0), 2.f);
    }
    EXPECT_EQ(x->X, 5.f);
}

// A patch that turns the position straight back into a force on the same
// mass: the force arrives while the mass is still sending and must count at
// the next step.
TEST_F(Mass, ForceFedBackDuringTheStepCountsNext)
{
    t_mass *x = make<t_mass>("mass m 1 0");
    t_object *negate = kt::create("* -1");
    kt::connect(&x->x_obj, Position, negate, 0);
    kt::connect(negate, 0, &x->x_obj, 0);
    send(x, "float", {kt::F(2)});
    send(x, "bang");
    EXPECT_EQ(lastStep(sent).position, 2.f);
    EXPECT_EQ(x->forceX, -2.f);  // the noise force, then the force fed back
    send(x, "bang");
    Step s = lastStep(sent);
    EXPECT_EQ(s.force, -2.f);
    EXPECT_EQ(s.position, 2.f);  // (2 + 2) - 2 - 0
}

// A patch that places the mass elsewhere when it reaches 2: the new position
// holds and the step does not overwrite it.
TEST_F(Mass, PositionSetDuringTheStepHolds)
{
    t_mass *x = make<t_mass>("mass m 1 0");
    t_object *at2 = kt::create("sel 2");
    t_object *seven = kt::create("f 7");
    t_object *prepend = kt::create("list prepend setX");
    t_object *trim = kt::create("list trim");
    kt::connect(&x->x_obj, Position, at2, 0);
    kt::connect(at2, 0, seven, 0);
    kt::connect(seven, 0, prepend, 0);
    kt::connect(prepend, 0, trim, 0);
    kt::connect(trim, 0, &x->x_obj, 0);
    send(x, "float", {kt::F(2)});
    send(x, "bang");
    EXPECT_EQ(x->X, 7.f);
    EXPECT_EQ(x->prevX, 7.f);
    EXPECT_EQ(x->forceX, 0.f);
    send(x, "bang");
    EXPECT_EQ(lastStep(sent).position, 7.f);
    EXPECT_EQ(lastStep(sent).velocity, 0.f);
}

}  // namespace
