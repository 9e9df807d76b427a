// The message tables of the link elements and span meters, read back from
// the class records the host keeps: every selector with its signature, and
// nothing else.
#include "common/pd.h"
#include "links_fixture.h"
#include "registration.h"

namespace {

const Table linkMessages = {
    {"reset", none},         {"resetL", none},        {"resetF", none},       {"setD", oneFloat},
    {"setD2", oneFloat},     {"setK", oneFloat},      {"setL", oneFloat},     {"setLmin", oneFloat},
    {"setLmax", oneFloat},
};

struct Registration
{
    const char *creation;
    Table messages;
    bool floatMethod;
};

void PrintTo(const Registration &r, std::ostream *os) { *os << r.creation; }

const Registration registrations[] = {
    {"link", linkMessages, true},
    {"spring2D", with(linkMessages, {{"setM", oneFloat}, {"position2D", twoFloats}, {"position2D2", twoFloats}}), false},
    {"spring3D", with(linkMessages, {{"setM", oneFloat}, {"position3D", threeFloats}, {"position3D2", threeFloats}}),
     false},
    {"spanMeter2D", with(linkMessages, {{"position2D", twoFloats}, {"position2D2", twoFloats}}), false},
    {"spanMeter3D", with(linkMessages, {{"position3D", threeFloats}, {"position3D2", threeFloats}}), false},
};

struct Registered : LinksTest, testing::WithParamInterface<Registration>
{
};

TEST_P(Registered, EverySelectorOnceWithItsSignatureAndNothingElse)
{
    const Registration &r = GetParam();
    t_object *obj = make(r.creation);
    ASSERT_NE(obj, nullptr);
    const t_class *c = pd_class(&obj->ob_pd);
    EXPECT_EQ(registeredMessages(c), r.messages);
    EXPECT_NE(c->c_bangmethod, plainClass()->c_bangmethod);
    EXPECT_EQ(c->c_floatmethod != plainClass()->c_floatmethod, r.floatMethod);
    EXPECT_EQ(obj_ninlets(obj), 2);
}

INSTANTIATE_TEST_SUITE_P(Links, Registered, testing::ValuesIn(registrations),
                         [](const testing::TestParamInfo<Registration> &info) { return std::string(info.param.creation); });

// The host checks the typed creation arguments: a float where the name is
// due is refused and the object is not made at all, never half; a 0 there,
// as an unfilled $1 of an abstraction reads, is taken for no name.
TEST_F(LinksTest, CreationArgumentsAreTyped)
{
    ASSERT_EQ(s_.s_thing, nullptr);
    for (const char *text : {"link 0 1 1 0 0", "spring2D 0 1", "spanMeter3D 0"})
    {
        t_object *obj = kt::create(text);
        ASSERT_NE(obj, nullptr) << text;
        EXPECT_EQ(s_.s_thing, &obj->ob_pd) << text;
        kt::destroy(obj);
        EXPECT_EQ(s_.s_thing, nullptr) << text;
    }

    size_t mark = kt::consoleMark();
    for (const char *text : {"link 1 2", "spring2D 3", "spanMeter3D 4", "spring3D a b"})
    {
        pd_this->pd_newest = nullptr;
        EXPECT_EQ(kt::create(text), nullptr) << text;
    }
    EXPECT_EQ(errorsSince(mark).size(), 4u);
    // Each alias after its class: the host knows it once the class is loaded.
    for (const char *text : {"link", "link a", "link a 1 2 3 4", "lia a 1 2 3 4 5", "spring2D a 1", "spring3D",
                             "lia3D", "spanMeter2D a", "spanMeter3D", "tLia3D"})
        EXPECT_NE(kt::create(text), nullptr) << text;
}

}  // namespace
