// [body2D] and [body3D]: creation, the step and its reports, the wire
// messages, the setters and static friction. What both classes do alike is
// tested once for each; what sets them apart, per class.
#include <cmath>
#include <limits>
#include <sstream>

#include "elements_fixture.h"

namespace {

// Comparisons with a NaN are false, so this serves as an input force; EXPECT_EQ against it would
// fail even for a correct result.
const t_float NaN = std::numeric_limits<t_float>::quiet_NaN();

// Indices to compare with Sent::outlet. A step sends in descending order, Velocity (2), Force (1),
// then Position (0), so the enum order is not the order of arrival.
enum Outlet
{
    Position = 0,
    Force = 1,
    Velocity = 2
};

// Declared without a body, so a dimension other than 2 or 3 fails to compile.
template <int N>
struct Dim;
template <>
struct Dim<2>
{
    static constexpr int n = 2;
    static constexpr const char *className = "body2D", *alias = "masse2D";
    static constexpr const char *position = "position2D", *force = "force2D", *velocity = "velocity2D";
    static constexpr const char *setAll = "setXY", *dAll = "dXY";
};
template <>
struct Dim<3>
{
    static constexpr int n = 3;
    static constexpr const char *className = "body3D", *alias = "masse3D";
    static constexpr const char *position = "position3D", *force = "force3D", *velocity = "velocity3D";
    static constexpr const char *setAll = "setXYZ", *dAll = "dXYZ";
};

// Runs the tests below once per dimension. The base depends on D, so test bodies must reach its
// members through this-> or TestFixture::.
template <class D>
struct Body : ElementTest
{
    static constexpr int N = D::n;
    using Record = KovaBody<N>;
    using Vec = std::vector<t_float>;

    Record *body(const std::string &args = "")
    {
        // The space is added only when there are arguments, so an empty string creates the bare
        // class that the test of defaults needs.
        return make<Record>(std::string(D::className) + (args.empty() ? "" : " " + args));
    }

    static std::vector<t_atom> atoms(const Vec &v)
    {
        std::vector<t_atom> out;
        for (t_float f : v) out.push_back(kt::F(f));
        return out;
    }

    void force(Record *x, const Vec &f) { send(x, D::force, atoms(f)); }

    // Returns a copy, so a test can keep the noise one step left and compare it after the next
    // step has changed the record.
    static Vec forceOf(Record *x) { return Vec(x->force, x->force + N); }
    static Vec posOf(Record *x) { return Vec(x->pos, x->pos + N); }

    // The values and their norm, as a report carries them.
    static Vec withNorm(Vec v)
    {
        // The squares are summed in single precision, in axis order, and only the root is taken in
        // double. Reports are compared with EXPECT_EQ, so another order or precision could fail on
        // the last bit. For (3, 4, 12) the sum is 169 and the value appended is 13; for (3, 4) it
        // is 5.
        t_float sum = 0;
        for (t_float f : v) sum = sum + f * f;
        v.push_back(static_cast<t_float>(std::sqrt(static_cast<double>(sum))));
        return v;
    }

    // The last three messages: the reports of one step, or of "reset".
    void expectReports(const Vec &velocity, const Vec &force, const Vec &position)
    {
        // With fewer than three messages the unsigned subtraction below would wrap. A failed
        // ASSERT leaves this helper but not the test that called it.
        ASSERT_GE(sent.size(), 3u);
        const Sent *s = &sent[sent.size() - 3];
        EXPECT_EQ(s[0].outlet, Velocity);
        EXPECT_EQ(s[0].message.selector, D::velocity);
        EXPECT_EQ(floats(s[0].message), withNorm(velocity));
        EXPECT_EQ(s[1].outlet, Force);
        EXPECT_EQ(s[1].message.selector, D::force);
        EXPECT_EQ(floats(s[1].message), withNorm(force));
        EXPECT_EQ(s[2].outlet, Position);
        EXPECT_EQ(s[2].message.selector, D::position);
        // The position is compared as it stands, because its report carries no norm.
        EXPECT_EQ(floats(s[2].message), position);
    }

    void expectPositionSent(const Vec &position)
    {
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().outlet, Position);
        EXPECT_EQ(sent.back().message.selector, D::position);
        EXPECT_EQ(floats(sent.back().message), position);
    }

    // The noise forces a step leaves, from a copy of the seed, X first.
    static Vec noise(uint32_t &seed)
    {
        // The seed is taken by reference, so a second call gives the forces left by the second
        // step.
        Vec v;
        for (int i = 0; i < N; i++) v.push_back(noiseForce(seed));
        return v;
    }

    // The parentheses matter: Vec{N, 0.f} would be a list of the two elements N and 0.
    static Vec zeros() { return Vec(N, 0.f); }
    // (a, b) in the plane, (a, b, c) in space.
    static Vec vec(t_float a, t_float b, t_float c) { return N == 2 ? Vec{a, b} : Vec{a, b, c}; }
};

using Dims = testing::Types<Dim<2>, Dim<3>>;
struct DimName
{
    // The index argument goes unused; the class name labels the test instances, so a failure shows
    // its dimension.
    template <class D>
    static std::string GetName(int) { return D::className; }
};
TYPED_TEST_SUITE(Body, Dims, DimName);

TYPED_TEST(Body, DefaultsWhenCreatedBare)
{
    auto *x = this->body();
    ASSERT_NE(x, nullptr);
    // Pd interns symbols, so comparing pointers compares names; &s_ is the empty symbol.
    EXPECT_EQ(x->name, &s_);
    EXPECT_EQ(x->M, 1.f);
    EXPECT_EQ(x->on, 1.f);
    EXPECT_EQ(x->seuil, 0.f);
    EXPECT_EQ(x->D, 0.f);
    for (int i = 0; i < TestFixture::N; i++)
    {
        EXPECT_EQ(x->pos[i], 0.f);
        EXPECT_EQ(x->prevPos[i], 0.f);
        EXPECT_EQ(x->force[i], 0.f);
        EXPECT_EQ(x->disp[i], 0.f);
        EXPECT_EQ(x->speed[i], 0.f);
        EXPECT_EQ(x->lower[i], -100000.f);
        EXPECT_EQ(x->upper[i], 100000.f);
    }
    EXPECT_EQ(obj_noutlets(&x->x_obj), 3);
}

TYPED_TEST(Body, CreationArgumentsInOrder)
{
    constexpr int N = TestFixture::N;
    // name, M, the position, the window pairs, seuil, D
    std::ostringstream text;
    // In the plane the finished text is "b 2.5 1 2 -10 10 -20 20 0.5 0.25"; in space a third
    // coordinate, 3, and a third pair, -30 30, come in. Distinct values expose two swapped
    // arguments.
    text << "b 2.5";
    for (int i = 0; i < N; i++) text << ' ' << i + 1;
    for (int i = 0; i < N; i++) text << ' ' << -10 * (i + 1) << ' ' << 10 * (i + 1);
    text << " 0.5 0.25";
    auto *x = this->body(text.str());
    EXPECT_EQ(x->name, gensym("b"));
    EXPECT_EQ(x->M, 2.5f);
    for (int i = 0; i < N; i++)
    {
        EXPECT_EQ(x->startPos[i], i + 1.f);
        EXPECT_EQ(x->pos[i], i + 1.f);
        // Equal current and previous positions mean that the mass starts at rest.
        EXPECT_EQ(x->prevPos[i], i + 1.f);
        EXPECT_EQ(x->lower[i], -10.f * (i + 1));
        EXPECT_EQ(x->upper[i], 10.f * (i + 1));
    }
    EXPECT_EQ(x->seuil, 0.5f);
    EXPECT_EQ(x->D, 0.25f);

    // the host's float reader: a symbol is 0, not the default; a float name
    // is the empty name; 0 and negative masses stay
    struct Case
    {
        const char *args;
        t_symbol *name;
        t_float M, X0;
    };
    // In "3" the float takes the name's place and is not shifted to M, which keeps its default 1.
    // In "3 2 5" the mass is therefore 2 and X is 5. In "b foo" the symbol reads as mass 0.
    const Case cases[] = {
        {"b foo", gensym("b"), 0, 0}, {"3", &s_, 1, 0}, {"3 2 5", &s_, 2, 5},
        {"b 0 1", gensym("b"), 0, 1}, {"b -2 x", gensym("b"), -2, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.args);
        auto *y = this->body(c.args);
        EXPECT_EQ(y->name, c.name);
        EXPECT_EQ(y->M, c.M);
        EXPECT_EQ(y->pos[0], c.X0);
    }
}

TYPED_TEST(Body, AliasMakesTheSameClass)
{
    this->body();  // the alias is known once the class is loaded
    t_object *x = this->make(std::string(TypeParam::alias) + " a 2");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(pd_class(&x->ob_pd)->c_name, gensym(TypeParam::className));
    // The cast relies on the record beginning with its t_object, as Pd objects do.
    EXPECT_EQ(reinterpret_cast<typename TestFixture::Record *>(x)->M, 2.f);
}

TYPED_TEST(Body, StepReportsVelocityForceThenPosition)
{
    auto *x = this->body("b 1");
    // Copied before the bang, since the step draws its noise from the record's own seed and
    // advances it.
    uint32_t seed = x->seed;
    const auto f = this->vec(3, 4, 12);
    this->force(x, f);
    this->send(x, "bang");
    ASSERT_EQ(this->sent.size(), 3u);
    this->expectReports(f, f, f);  // from rest with M 1 the step moves by the force
    const auto noise = TestFixture::noise(seed);
    // After a step the force sum holds the fresh noise, not zero.
    EXPECT_EQ(TestFixture::forceOf(x), noise);

    this->send(x, "bang");
    auto twice = f;
    // With M 1, the position at f and the previous one at 0, the step 2 * pos + force / M -
    // prevPos gives (f + f) + noise. The grouping fixes the rounding that the exact comparison
    // depends on.
    for (size_t i = 0; i < twice.size(); i++) twice[i] = (f[i] + f[i]) + noise[i];
    this->expectReports(f, noise, twice);
    EXPECT_EQ(TestFixture::forceOf(x), TestFixture::noise(seed));
}

TYPED_TEST(Body, WireForceTakesOptionalAtoms)
{
    auto *x = this->body("b");
    this->send(x, TypeParam::force, {kt::F(3)});
    EXPECT_EQ(TestFixture::forceOf(x), this->vec(3, 0, 0));
    // a report fed back: the norm is ignored
    this->send(x, TypeParam::force, TestFixture::atoms({1, 2, 3, 99}));
    // Forces add up: 3 + 1 = 4 on X. In the plane the atom 3 stands where the norm would be, so it
    // is ignored along with 99.
    EXPECT_EQ(TestFixture::forceOf(x), this->vec(4, 2, 3));
    // a force that arrives after the bang counts at the next one
    this->send(x, "bang");
    // What remains here is the noise of the step just made; the force sent next adds to it rather
    // than replacing it.
    const auto left = TestFixture::forceOf(x);
    this->force(x, this->vec(1, 1, 1));
    this->send(x, "bang");
    // Second from the end is the force report, between velocity and position.
    const Sent &report = this->sent[this->sent.size() - 2];
    EXPECT_EQ(report.message.f(0), left[0] + 1);
}

TYPED_TEST(Body, ForceSentToTheNameReachesEveryBody)
{
    auto *a = this->body("group");
    auto *b = this->body("group 1 5");
    auto *other = this->body("other");
    this->sendToName("group", TypeParam::force, TestFixture::atoms({1, 2, 3}));
    EXPECT_EQ(TestFixture::forceOf(a), this->vec(1, 2, 3));
    EXPECT_EQ(TestFixture::forceOf(b), this->vec(1, 2, 3));
    EXPECT_EQ(TestFixture::forceOf(other), TestFixture::zeros());
    kt::destroy(&a->x_obj);
    kt::destroy(&b->x_obj);
    // Pd clears s_thing when the last object bound to a symbol is unbound, so null shows that both
    // bodies released the name.
    EXPECT_EQ(gensym("group")->s_thing, nullptr);
}

TYPED_TEST(Body, OffHoldsTheSumsForLater)
{
    auto *x = this->body("b");
    this->send(x, "off");
    this->force(x, this->vec(1, 2, 3));
    this->send(x, TypeParam::dAll, TestFixture::atoms({1, 1, 1}));
    this->force(x, this->vec(1, 0, 0));
    this->send(x, "bang");
    EXPECT_TRUE(this->sent.empty());
    EXPECT_EQ(TestFixture::posOf(x), TestFixture::zeros());
    // The held sums are now force (2, 2, 3) and displacement (1, 1, 1). The next bang moves the
    // mass by both, to (3, 3, 4), but reports a velocity of (2, 2, 3).
    this->send(x, "on");
    this->send(x, "bang");
    // the displacement moved the mass too, without showing in the speed
    this->expectReports(this->vec(2, 2, 3), this->vec(2, 2, 3), this->vec(3, 3, 4));
}

TYPED_TEST(Body, ZeroMassMovesOnlyByDisplacement)
{
    auto *x = this->body("b 0 1");
    // The force is still reported though it moves nothing. The noise left afterwards has no effect
    // either, so the later position is exactly 1 + 2 = 3.
    this->force(x, this->vec(5, 5, 5));
    this->send(x, "bang");
    this->expectReports(TestFixture::zeros(), this->vec(5, 5, 5), this->vec(1, 0, 0));
    this->send(x, "dX 2");
    this->send(x, "bang");
    EXPECT_EQ(TestFixture::posOf(x), this->vec(3, 0, 0));
    // a displacement never shows in the speed
    EXPECT_EQ(this->sent[this->sent.size() - 3].message.f(0), 0.f);
}

TYPED_TEST(Body, DisplacementOfANewMass)
{
    auto *x = this->body("b");
    this->send(x, "dX 2");
    this->send(x, "bang");
    this->expectReports(TestFixture::zeros(), TestFixture::zeros(), this->vec(2, 0, 0));
    // The step consumes the displacement; left in place, it would move the mass again at the next
    // bang.
    for (int i = 0; i < TestFixture::N; i++) EXPECT_EQ(x->disp[i], 0.f);
    this->send(x, TypeParam::dAll, TestFixture::atoms({1, -1, 4}));
    // Displacements add up like forces: -1 + 1 = 0 on Y, with the other axes unchanged.
    this->send(x, "dY 1");
    EXPECT_EQ(std::vector<t_float>(x->disp, x->disp + TestFixture::N), this->vec(1, 0, 4));
}

TYPED_TEST(Body, DampingPullsTowardThePreviousPosition)
{
    auto *x = this->body("b 2");
    // The first step moves X by 4 / 2 = 2. Damping then contributes -0.5 * (2 - 0) = -1.
    this->send(x, "setD 0.5");
    this->force(x, this->vec(4, 0, 0));
    this->send(x, "bang");  // X 2, prevX 0
    // Removes the noise the first step left, so that damping is the whole force in the second.
    this->send(x, "resetF");
    this->send(x, "bang");
    // force -1 from damping: (2 + 2) + -1 / 2 - 0
    this->expectReports(this->vec(1.5f, 0, 0), this->vec(-1, 0, 0), this->vec(3.5f, 0, 0));
}

TYPED_TEST(Body, SetOneAxisKeepsTheOthers)
{
    // In the plane the last argument, 3, is Xmin rather than Z. It has no effect here: no bang is
    // sent, and the setters place the mass without applying the window.
    auto *x = this->body("b 1 1 0 3");
    this->force(x, this->vec(7, 8, 9));
    this->send(x, "dX 1");
    this->send(x, "setY 2");
    ASSERT_EQ(this->sent.size(), 1u);
    this->expectPositionSent(this->vec(1, 2, 3));
    // The previous position moves with the current one, so a setter gives the mass no velocity.
    EXPECT_EQ(x->prevPos[1], 2.f);
    EXPECT_EQ(TestFixture::forceOf(x), this->vec(7, 0, 9));
    // A displacement pending on X survives setY, while the force on Y was dropped.
    EXPECT_EQ(x->disp[0], 1.f);

    this->send(x, "setX 5");
    this->expectPositionSent(this->vec(5, 2, 3));
    EXPECT_EQ(TestFixture::forceOf(x), this->vec(0, 0, 9));

    this->send(x, TypeParam::setAll, TestFixture::atoms({-1, -2, -3}));
    ASSERT_EQ(this->sent.size(), 3u);
    this->expectPositionSent(this->vec(-1, -2, -3));
    EXPECT_EQ(TestFixture::posOf(x), std::vector<t_float>(x->prevPos, x->prevPos + TestFixture::N));
    EXPECT_EQ(TestFixture::forceOf(x), TestFixture::zeros());

    this->send(x, TypeParam::setAll, {});  // missing floats are 0
    this->expectPositionSent(TestFixture::zeros());
}

TYPED_TEST(Body, ResetReturnsToTheCreationStateAndReports)
{
    // In the plane the 3 is Xmin, so the step clamps X, yet reset still returns it to the starting
    // 1, outside the window.
    auto *x = this->body("b 2 1 2 3");
    this->send(x, "setT 0.5");
    this->send(x, "setD 0.1");
    this->send(x, "setXmax 50");
    this->force(x, this->vec(3, 3, 3));
    this->send(x, "bang");
    this->force(x, this->vec(1, 1, 1));
    this->send(x, "dX 4");
    this->send(x, "off");
    // Drops the step's reports, so the count below covers reset alone.
    this->sent.clear();
    this->send(x, "reset");
    ASSERT_EQ(this->sent.size(), 3u);
    this->expectReports(TestFixture::zeros(), TestFixture::zeros(), this->vec(1, 2, 3));
    // Reset restores seuil and the on flag together with the motion state, but keeps M, D and the
    // window as last set.
    EXPECT_EQ(x->seuil, 0.f);
    EXPECT_EQ(x->on, 1.f);
    EXPECT_EQ(x->M, 2.f);
    EXPECT_EQ(x->D, 0.1f);
    EXPECT_EQ(x->upper[0], 50.f);
    for (int i = 0; i < TestFixture::N; i++)
    {
        EXPECT_EQ(x->prevPos[i], x->startPos[i]);
        EXPECT_EQ(x->speed[i], 0.f);
        EXPECT_EQ(x->disp[i], 0.f);
        EXPECT_EQ(x->force[i], 0.f);
    }
}

TYPED_TEST(Body, ResetFClearsForcesAndDisplacements)
{
    auto *x = this->body("b 1 4");
    this->force(x, this->vec(1, 2, 3));
    this->send(x, TypeParam::dAll, TestFixture::atoms({1, 2, 3}));
    this->send(x, "resetF");
    EXPECT_EQ(TestFixture::forceOf(x), TestFixture::zeros());
    EXPECT_EQ(std::vector<t_float>(x->disp, x->disp + TestFixture::N), TestFixture::zeros());
    EXPECT_TRUE(this->sent.empty());
    EXPECT_EQ(x->pos[0], 4.f);
}

TYPED_TEST(Body, LoadbangResendsThePositionOnLoadOnly)
{
    auto *x = this->body("b 1 1 1 1");
    this->force(x, this->vec(1, 0, 0));
    this->send(x, "bang");
    const auto pos = TestFixture::posOf(x);
    this->sent.clear();
    // Pd passes 1 when a patch is created but not yet connected and 2 when it is about to close;
    // only 0, or no argument, is the ordinary load.
    this->send(x, "loadbang 1");
    this->send(x, "loadbang 2");
    EXPECT_TRUE(this->sent.empty());
    this->send(x, "loadbang");
    ASSERT_EQ(this->sent.size(), 1u);
    this->expectPositionSent(pos);
    this->send(x, "loadbang 0");
    ASSERT_EQ(this->sent.size(), 2u);
    EXPECT_EQ(TestFixture::posOf(x), pos);
}

TYPED_TEST(Body, WindowHoldsTheStepNotTheDisplacement)
{
    auto *x = this->body("b");
    this->send(x, "setXmin 5");
    this->send(x, "setXmax -5");
    this->send(x, "bang");
    EXPECT_EQ(x->pos[0], 5.f);  // crossed bounds: the lower one wins
    // The mass still stands at 5, outside the new window, and the next step brings it back in.
    this->send(x, "setXmin -1");
    this->send(x, "setXmax 1");
    this->send(x, "setYmax 0.5");
    this->force(x, this->vec(100, 100, 0));
    this->send(x, "dX 3");
    this->send(x, "bang");
    // The force of 100 is clamped to Xmax 1, then the displacement adds 3 and may leave the
    // window: 4. Y has no displacement and stops at 0.5.
    EXPECT_EQ(x->pos[0], 4.f);
    EXPECT_EQ(x->pos[1], 0.5f);
}

// The plane sends a NaN to the upper bound, space to the lower one.
TYPED_TEST(Body, NaNLandsOnTheClassBound)
{
    // The bounds differ from axis to axis, so the result shows which bound of which axis was
    // taken. NaN fails both comparisons, so the order of the tests in the clamp decides, and
    // rewriting it can change the bound.
    auto *x = this->body(TestFixture::N == 2 ? "b 1 0 0 -2 2 -3 3" : "b 1 0 0 0 -2 2 -3 3 -4 4");
    this->force(x, this->vec(NaN, NaN, NaN));
    this->send(x, "bang");
    if (TestFixture::N == 2)
        EXPECT_EQ(TestFixture::posOf(x), this->vec(2, 3, 0));
    else
        EXPECT_EQ(TestFixture::posOf(x), this->vec(-2, -3, -4));
}

TYPED_TEST(Body, SeedsFollowTheClassSeedSource)
{
    auto *a = this->body();
    auto *b = this->body();
    // Consecutive seeds follow this recurrence, so no other body may be created between a and b.
    // The unsigned product wraps at 32 bits, which leaves the 31 bits kept by the mask intact.
    EXPECT_EQ(b->seed, (a->seed * 435898247u + 938284287u) & 2147483647u);
}

// Static friction. Each case: the mass on a wall, seuil, the force, and
// whether each axis moved.
struct FrictionCase
{
    const char *name;
    const char *args;  // creation arguments
    t_float seuil;
    // The length also selects the dimension in checkFriction, and moves must have as many entries.
    std::vector<t_float> force;
    std::vector<bool> moves;
};

// Record and className must name the same class, because the object is created by name and then
// read as a Record.
template <class Record>
void checkFriction(ElementTest &t, const char *className, const FrictionCase &c)
{
    SCOPED_TRACE(c.name);
    // A new body for each case has no noise in its force sum yet, so the step sees exactly the
    // listed force; thresholds met with equality depend on this.
    Record *x = t.make<Record>(std::string(className) + " f " + c.args);
    const int N = static_cast<int>(c.force.size());
    std::vector<t_float> before(x->pos, x->pos + N);
    // Written straight into the field, so these cases do not depend on a setter.
    x->seuil = c.seuil;
    std::vector<t_atom> atoms;
    for (t_float f : c.force) atoms.push_back(kt::F(f));
    t.send(x, N == 2 ? "force2D" : "force3D", atoms);
    t.send(x, "bang");
    for (int i = 0; i < N; i++)
        EXPECT_EQ(x->pos[i] != before[i], c.moves[i]) << "axis " << i;
    // Frees the name "f" before the next case binds it again.
    kt::destroy(&x->x_obj);
}

using Friction = ElementTest;

TEST_F(Friction, PlaneWallsHoldTheAxisAlongThem)
{
    // window -10..10 on both axes; an axis pressed into its wall stays by the clamp
    const char *floor = "1 0 -10 -10 10 -10 10";
    // The axis along the wall is held while its force is at most seuil times the force pressing
    // into the wall. On the floor the limit is 0.5 * 10 = 5: a force of 5 holds and 6 slides. A
    // mass at -9.5 is not in contact, so X moves freely while Y falls to the clamp at -10.
    const FrictionCase cases[] = {
        {"floor holds up to the threshold", floor, 0.5f, {5, -10}, {false, false}},
        {"floor holds leftward as well", floor, 0.5f, {-5, -10}, {false, false}},
        {"floor lets a larger force slide", floor, 0.5f, {6, -10}, {true, false}},
        {"floor never holds a mass pulled off it", floor, 0.5f, {1, 10}, {true, true}},
        {"ceiling", "1 0 10 -10 10 -10 10", 1, {3, 3}, {false, false}},
        {"wall at Xmax", "1 10 0 -10 10 -10 10", 1, {3, 3}, {false, false}},
        {"wall at Xmax, larger force along", "1 10 0 -10 10 -10 10", 1, {3, -3.5f}, {false, true}},
        {"wall at Xmin", "1 -10 0 -10 10 -10 10", 1, {-3, 2}, {false, false}},
        {"off with seuil 0", floor, 0, {1, -10}, {true, false}},
        {"next to the floor", "1 0 -9.5 -10 10 -10 10", 1, {1, -10}, {true, true}},
    };
    for (const FrictionCase &c : cases) checkFriction<t_body2D>(*this, "body2D", c);
}

TEST_F(Friction, SpaceFacesHoldTheTwoAxesAlongThem)
{
    // box -10..10 on every axis
    const char *floor = "1 0 0 -10 -10 10 -10 10 -10 10";
    // Here the two axes along a face are held or released together, by the norm of their forces:
    // (6, 8) gives 10, equal to the limit 1 * 10, and holds; (6.6, 8.8) gives 11 and slides. On
    // the edge, the Xmin face holds Y and Z and the Ymin face holds X and Z: the norm of (5, 1),
    // about 5.1, is below 2 * 5 = 10 for both.
    const FrictionCase cases[] = {
        {"floor, force along of norm 10", floor, 1, {6, 8, -10}, {false, false, false}},
        {"floor, force along of norm 11", floor, 1, {6.6f, 8.8f, -10}, {true, true, false}},
        // the root of 2 compared in double: the float nearest it is below it
        {"floor, pressing with the float below the root", floor, 1, {1, 1, -1.41421354f}, {true, true, false}},
        {"floor, pressing with the float above the root", floor, 1, {1, 1, -1.41421366f}, {false, false, false}},
        {"ceiling", "1 0 0 10 -10 10 -10 10 -10 10", 1, {1, 1, 2}, {false, false, false}},
        {"face Ymin", "1 0 -10 0 -10 10 -10 10 -10 10", 1, {1, -2, 1}, {false, false, false}},
        {"face Ymin, larger force along", "1 0 -10 0 -10 10 -10 10 -10 10", 1, {2, -2, 1}, {true, false, true}},
        {"face Xmax", "1 10 0 0 -10 10 -10 10 -10 10", 1, {2, 1, 1}, {false, false, false}},
        {"edge Xmin Ymin holds all three", "1 -10 -10 0 -10 10 -10 10 -10 10", 2, {-5, -5, 1}, {false, false, false}},
        {"off with seuil 0", floor, 0, {1, 1, -10}, {true, true, false}},
    };
    for (const FrictionCase &c : cases) checkFriction<t_body3D>(*this, "body3D", c);
}

}  // namespace
