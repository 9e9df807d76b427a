// What every probe shares: creation arguments, registration, setters, and the
// answer to a position (right to left, the previous distance kept).
#include <cmath>
#include <string>
#include <vector>

#include "common/pd.h"
#include "probe_fixture.h"

namespace {

struct Setter
{
    const char *selector;
    std::vector<int> fields;  // written, in the order of its floats
};

struct Layout
{
    const char *name;
    int dimensions;
    int outlets;
    std::vector<t_float> defaults;  // the fields, in field order
    std::vector<int> argumentOf;    // the creation argument (from 1) of each field
    std::vector<Setter> setters;    // in registration order
};

const Layout kLayouts[] = {
    {"probeRing2D", 2, 3, {0, 0, 0, 1}, {1, 2, 3, 4},
     {{"setXY", {0, 1}}, {"setX", {0}}, {"setY", {1}}, {"setRmin", {2}}, {"setRmax", {3}}}},
    {"probeBall3D", 3, 3, {0, 0, 0, 0, 1}, {1, 2, 3, 4, 5},
     {{"setX", {0}}, {"setY", {1}}, {"setZ", {2}}, {"setXYZ", {0, 1, 2}}, {"setRmax", {4}}, {"setRmin", {3}}}},
    {"probeWall2D", 2, 3, {-1, 1, 0, 0, 1}, {1, 3, 2, 4, 5},
     {{"setX1", {0}}, {"setY1", {2}}, {"setX2", {1}}, {"setY2", {3}}, {"setPmax", {4}}}},
    {"probeBar2D", 2, 3, {-1, 1, 0, 0, 1}, {1, 3, 2, 4, 5},
     {{"setX1", {0}}, {"setY1", {2}}, {"setX2", {1}}, {"setY2", {3}}, {"setPmax", {4}}}},
    {"probeSheet3D", 3, 3, {0, 0, 0, 1, 0, 0, 10000}, {4, 5, 6, 1, 2, 3, 7},
     {{"setVX", {3}}, {"setVY", {4}}, {"setVZ", {5}}, {"setX", {0}}, {"setY", {1}}, {"setZ", {2}},
      {"setXYZ", {0, 1, 2}}, {"setVXYZ", {3, 4, 5}}, {"setPmax", {6}}}},
    {"probeRing3D", 3, 3, {0, 0, 0, 1, 0, 0, 10000, 0, 1}, {4, 5, 6, 1, 2, 3, 9, 7, 8},
     {{"setVX", {3}}, {"setVY", {4}}, {"setVZ", {5}}, {"setX", {0}}, {"setY", {1}}, {"setZ", {2}},
      {"setRmin", {7}}, {"setRmax", {8}}, {"setXYZ", {0, 1, 2}}, {"setVXYZ", {3, 4, 5}}, {"setPmax", {6}}}},
    {"probeTube3D", 3, 3, {0, 0, 0, 1, 0, 0, -1000, 1000, 0, 1}, {4, 5, 6, 1, 2, 3, 9, 10, 7, 8},
     {{"setVX", {3}}, {"setVY", {4}}, {"setVZ", {5}}, {"setX", {0}}, {"setY", {1}}, {"setZ", {2}},
      {"setRmin", {8}}, {"setRmax", {9}}, {"setXYZ", {0, 1, 2}}, {"setVXYZ", {3, 4, 5}}, {"setPmin", {6}},
      {"setPmax", {7}}}},
    {"probeBox3D", 3, 1, {-1, 1, -1, 1, -1, 1}, {1, 2, 3, 4, 5, 6},
     {{"setXmin", {0}}, {"setYmin", {2}}, {"setZmin", {4}}, {"setXmax", {1}}, {"setYmax", {3}}, {"setZmax", {5}}}},
    {"probeTile2D", 2, 1, {-1, 1, -1, 1}, {1, 2, 3, 4},
     {{"setXmin", {0}}, {"setYmin", {2}}, {"setXmax", {1}}, {"setYmax", {3}}}},
};

void PrintTo(const Layout &l, std::ostream *os) { *os << l.name; }

struct ProbeClasses : ProbeFixture, testing::WithParamInterface<Layout>
{
};

std::string creation(const char *name, size_t n, bool symbols)
{
    std::string text = name;
    for (size_t k = 1; k <= n; k++) text += symbols ? " s" + std::to_string(k) : " " + std::to_string(100 + k);
    return text;
}

// Argument k fills its field when the list holds k atoms, a symbol reading 0;
// shorter lists leave the defaults; surplus atoms are ignored.
TEST_P(ProbeClasses, CreationArgumentsFillTheirFieldsElseTheDefaults)
{
    const Layout &l = GetParam();
    for (bool symbols : {false, true})
        for (size_t n = 0; n <= l.defaults.size() + 2; n++)
        {
            std::string text = creation(l.name, n, symbols);
            SCOPED_TRACE(text);
            make(text);
            EXPECT_EQ(obj_noutlets(obj), l.outlets);
            EXPECT_EQ(obj_ninlets(obj), 1);
            if (l.outlets == 3) { EXPECT_EQ(probe()->prevDistance, 0); }
            for (size_t i = 0; i < l.defaults.size(); i++)
            {
                size_t k = static_cast<size_t>(l.argumentOf[i]);
                t_float expected = k > n ? l.defaults[i] : symbols ? 0 : static_cast<t_float>(100 + k);
                EXPECT_EQ(field(static_cast<int>(i)), expected) << "field " << i;
            }
            kt::clearCanvas();
        }
}

TEST_P(ProbeClasses, RegistersThePositionThenTheSettersAndNothingElse)
{
    const Layout &l = GetParam();
    make(l.name);
    const t_class *c = pd_class(&obj->ob_pd);
    EXPECT_STREQ(c->c_name->s_name, l.name);
    EXPECT_EQ(c->c_freemethod, nullptr);
    ASSERT_EQ(c->c_nmethod, static_cast<int>(1 + l.setters.size()));
    auto expectFloats = [](const t_methodentry &m, size_t n) {
        for (size_t i = 0; i < n; i++) EXPECT_EQ(m.me_arg[i], A_DEFFLOAT) << m.me_name->s_name;
        EXPECT_EQ(m.me_arg[n], A_NULL) << m.me_name->s_name;
    };
    EXPECT_STREQ(c->c_methods[0].me_name->s_name, l.dimensions == 2 ? "position2D" : "position3D");
    expectFloats(c->c_methods[0], static_cast<size_t>(l.dimensions));
    for (size_t i = 0; i < l.setters.size(); i++)
    {
        EXPECT_STREQ(c->c_methods[1 + i].me_name->s_name, l.setters[i].selector);
        expectFloats(c->c_methods[1 + i], l.setters[i].fields.size());
    }

    t_object *alias = kt::create(std::string("kova.") + l.name + " 7");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(pd_class(&alias->ob_pd), c);
    for (size_t i = 0; i < l.argumentOf.size(); i++)
        if (l.argumentOf[i] == 1) { EXPECT_EQ(reinterpret_cast<t_probe *>(alias)->params[i], 7); }
}

// Bang, float and list are the host's defaults: refused with an error, and
// nothing is sent.
TEST_P(ProbeClasses, TakesNoBangNoFloatNoList)
{
    const Layout &l = GetParam();
    make(l.name);
    for (const char *message : {"bang", "float 1", "list 1 2 3"})
    {
        size_t mark = kt::consoleMark();
        EXPECT_TRUE(answer(message).empty()) << message;
        std::vector<std::string> errors = kt::consoleTexts(mark, kt::Level::Error);
        ASSERT_EQ(errors.size(), 1u) << message;
        EXPECT_NE(errors[0].find("no method for"), std::string::npos) << errors[0];
    }
}

// A setter writes its fields first to last, 0 for a missing float, and
// nothing else: no answer, the other fields and the previous distance alone.
TEST_P(ProbeClasses, SettersWriteTheirFieldsOnly)
{
    const Layout &l = GetParam();
    make(creation(l.name, l.defaults.size(), false));
    answer(l.dimensions == 2 ? "position2D 3 4" : "position3D 3 4 5");
    const t_float prev = probe()->prevDistance;
    for (const Setter &s : l.setters)
    {
        SCOPED_TRACE(s.selector);
        std::vector<t_float> before(probe()->params, probe()->params + l.defaults.size());
        std::string full = s.selector;
        for (size_t i = 0; i < s.fields.size(); i++) full += " " + std::to_string(7 + i);
        EXPECT_TRUE(answer(full).empty());
        std::vector<t_float> expected = before;
        for (size_t i = 0; i < s.fields.size(); i++) expected[static_cast<size_t>(s.fields[i])] = 7 + i;
        EXPECT_EQ(std::vector<t_float>(probe()->params, probe()->params + l.defaults.size()), expected);

        EXPECT_TRUE(answer(s.selector).empty());
        for (int f : s.fields) expected[static_cast<size_t>(f)] = 0;
        EXPECT_EQ(std::vector<t_float>(probe()->params, probe()->params + l.defaults.size()), expected);
        if (l.outlets == 3) { EXPECT_EQ(probe()->prevDistance, prev); }
    }
}

INSTANTIATE_TEST_SUITE_P(Probes, ProbeClasses, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout> &info) { return std::string(info.param.name); });

using ProbeAnswers = ProbeFixture;

// The first change equals the first distance; the same point twice gives a
// change of 0.
TEST_F(ProbeAnswers, ChangeIsTheDistanceMinusThePreviousOne)
{
    make("probeRing2D");
    expectAnswer(answer("position2D 3 4"), 5, 5, 0);
    expectAnswer(answer("position2D 3 4"), 0, 5, 0);
    expectAnswer(answer("position2D 0 0.5"), -4.5f, 0.5f, 1);
    EXPECT_EQ(probe()->prevDistance, 0.5f);
}

// A receiver of the change already finds the new previous distance stored.
TEST_F(ProbeAnswers, PreviousDistanceIsStoredBeforeSending)
{
    make("probeBall3D");
    t_float seen = -1;
    kt::listen(obj, 2).onMessage = [&](const kt::Message &) { seen = probe()->prevDistance; };
    answer("position3D 0 3 4");
    EXPECT_EQ(seen, 5);
}

// Missing coordinates count as 0; a symbol coordinate is refused by the host
// before the probe sees it.
TEST_F(ProbeAnswers, MissingCoordinatesAreZero)
{
    make("probeBall3D");
    expectAnswer(answer("position3D 0.5"), 0.5f, 0.5f, 1);
    expectAnswer(answer("position3D"), -0.5f, 0, 0);
    make("probeTile2D");
    expectFlag(answer("position2D 0.5"), 1);
    expectFlag(answer("position2D"), 1);
    size_t mark = kt::consoleMark();
    EXPECT_TRUE(answer("position2D a 0").empty());
    EXPECT_EQ(kt::consoleTexts(mark, kt::Level::Error).size(), 1u);
}

// A NaN anywhere makes every comparison false; the distances carry it.
TEST_F(ProbeAnswers, NaNGivesTheFlagZero)
{
    const t_float nan = std::nanf("");
    make("probeRing2D");
    kt::send(obj, "position2D", {kt::F(nan), kt::F(0)});
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(std::isnan(sent[0].value));
    EXPECT_TRUE(std::isnan(sent[1].value));
    EXPECT_EQ(sent[2].value, 0);
    EXPECT_TRUE(std::isnan(probe()->prevDistance));

    make("probeBox3D");
    kt::send(obj, "setXmax", {kt::F(nan)});
    expectFlag(answer("position3D 0 0 0"), 0);
}

// Wired to a mass object, a probe answers every position the mass sends.
TEST_F(ProbeAnswers, AnswersThePositionsOfAMass)
{
    make("probeRing2D 0 0 0.5 2");
    t_object *plane = kt::create("body2D p 1 3 0");
    ASSERT_NE(plane, nullptr);
    kt::connect(plane, 0, obj, 0);
    expectAnswer(answer("position2D 0 0"), 0, 0, 0);
    sent.clear();
    kt::send(plane, "setXY 1 0");
    expectAnswer(sent, 1, 1, 1);

    make("probeBox3D");
    t_object *space = kt::create("body3D s 1 0 0 0");
    ASSERT_NE(space, nullptr);
    kt::connect(space, 0, obj, 0);
    sent.clear();
    kt::send(space, "setXYZ 0.5 0.5 1");
    expectFlag(sent, 0);
    sent.clear();
    kt::send(space, "setZ 0.5");
    expectFlag(sent, 1);
}

}  // namespace
