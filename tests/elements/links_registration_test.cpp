// The message tables of the link elements and span meters, read back from
// the class records the host keeps: every selector with its signature, and
// nothing else.
#include <map>
#include <set>

#include "common/pd.h"
#include "links_fixture.h"

namespace {

using Signature = std::vector<unsigned char>;
const Signature none = {A_NULL};
const Signature oneFloat = {A_DEFFLOAT, A_NULL};
const Signature twoFloats = {A_DEFFLOAT, A_DEFFLOAT, A_NULL};
const Signature threeFloats = {A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_NULL};

using Table = std::map<std::string, Signature>;

const Table linkMessages = {
    {"reset", none},         {"resetL", none},        {"resetF", none},       {"setD", oneFloat},
    {"setD2", oneFloat},     {"setK", oneFloat},      {"setL", oneFloat},     {"setLmin", oneFloat},
    {"setLmax", oneFloat},
};

Table with(Table t, const Table &more)
{
    t.insert(more.begin(), more.end());
    return t;
}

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

Signature argsOf(const t_methodentry &m)
{
    Signature args;
    for (int i = 0; i <= MAXPDARG; i++)
    {
        args.push_back(m.me_arg[i]);
        if (m.me_arg[i] == A_NULL) break;
    }
    return args;
}

TEST_P(Registered, EverySelectorOnceWithItsSignatureAndNothingElse)
{
    const Registration &r = GetParam();
    t_object *obj = make(r.creation);
    ASSERT_NE(obj, nullptr);
    const t_class *c = pd_class(&obj->ob_pd);
    Table found;
    for (int i = 0; i < c->c_nmethod; i++)
    {
        const t_methodentry &m = c->c_methods[i];
        EXPECT_TRUE(found.emplace(m.me_name->s_name, argsOf(m)).second) << m.me_name->s_name << " twice";
    }
    EXPECT_EQ(found, r.messages);

    // A class without a method of its own carries the host's default.
    static t_class *plain = class_new(gensym("links_registration_plain"), nullptr, nullptr, sizeof(t_object),
                                      CLASS_DEFAULT, A_NULL);
    EXPECT_NE(c->c_bangmethod, plain->c_bangmethod);
    EXPECT_EQ(c->c_floatmethod != plain->c_floatmethod, r.floatMethod);
    EXPECT_EQ(obj_ninlets(obj), 2);
}

INSTANTIATE_TEST_SUITE_P(Links, Registered, testing::ValuesIn(registrations),
                         [](const testing::TestParamInfo<Registration> &info) { return std::string(info.param.creation); });

// The class's own float reader refuses a float where the name is due: the
// object is not made at all, never half.
TEST_F(LinksTest, CreationArgumentsAreTyped)
{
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
