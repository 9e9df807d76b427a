// The message tables of the mass elements, read back from the class records
// the host keeps: every selector with its signature, and nothing else.
#include "elements_fixture.h"
#include "registration.h"

namespace {

// What the plane and space masses share.
const Table bodyMessages = {
    {"setT", oneFloat},    {"setM", oneFloat},    {"setD", oneFloat},    {"on", none},
    {"off", none},         {"reset", none},       {"resetF", none},      {"loadbang", oneFloat},
    {"setX", oneFloat},    {"setY", oneFloat},    {"dX", oneFloat},      {"dY", oneFloat},
    {"setXmin", oneFloat}, {"setXmax", oneFloat}, {"setYmin", oneFloat}, {"setYmax", oneFloat},
};

// One parameter of the suite: the table and float handling expected of a single class.
struct Registration
{
    const char *className;
    Table messages;
    // Pd keeps the bang and float methods in slots of their own in the class record, not in the
    // message list, so the table cannot show them and this flag covers float.
    bool floatMethod;
};

// GoogleTest finds this by argument-dependent lookup and names the class in its output instead of
// dumping the bytes of the struct.
void PrintTo(const Registration &r, std::ostream *os) { *os << r.className; }

// The body rows add their own selectors to the shared table; with() inserts, so a selector already
// in bodyMessages would keep its shared signature.
const Registration registrations[] = {
    {"mass",
     {{"setM", oneFloat},
      {"setX", oneFloat},
      {"dX", oneFloat},
      {"reset", none},
      {"resetF", none},
      {"setXmin", oneFloat},
      {"setXmax", oneFloat},
      {"loadbang", oneFloat}},
     true},
    {"body2D",
     with(bodyMessages, {{"force2D", twoFloats},
                         {"dXY", twoFloats},
                         {"setXY", twoFloats},
                         {"interactor_ambient_2D", freeList},
                         {"interactor_line_2D", freeList},
                         {"interactor_segment_2D", freeList},
                         {"interactor_circle_2D", freeList}}),
     false},
    {"body3D",
     with(bodyMessages, {{"force3D", threeFloats},
                         {"dXYZ", threeFloats},
                         {"setXYZ", threeFloats},
                         {"setZ", oneFloat},
                         {"dZ", oneFloat},
                         {"setZmin", oneFloat},
                         {"setZmax", oneFloat},
                         {"interactor_ambient_3D", freeList},
                         {"interactor_sphere_3D", freeList},
                         {"interactor_plane_3D", freeList},
                         {"interactor_circle_3D", freeList},
                         {"interactor_cylinder_3D", freeList}}),
     false},
};

struct Registered : ElementTest, testing::WithParamInterface<Registration>
{
};

TEST_P(Registered, EverySelectorOnceWithItsSignatureAndNothingElse)
{
    const Registration &r = GetParam();
    t_object *obj = make(r.className);
    ASSERT_NE(obj, nullptr);
    const t_class *c = pd_class(&obj->ob_pd);
    // Whole maps are compared, so a missing, extra or differently typed selector fails, while the
    // order of registration does not matter.
    EXPECT_EQ(registeredMessages(c), r.messages);
    // An unset slot holds the host's default rather than null, hence the comparison with a class
    // that sets none.
    EXPECT_NE(c->c_bangmethod, plainClass()->c_bangmethod);
    // Checked both ways: mass must replace the default float method, and body2D and body3D must
    // keep it.
    EXPECT_EQ(c->c_floatmethod != plainClass()->c_floatmethod, r.floatMethod);
    EXPECT_EQ(obj_ninlets(obj), 1);
    EXPECT_EQ(obj_noutlets(obj), 3);
}

// The class name becomes the test name suffix, so it must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Masses, Registered, testing::ValuesIn(registrations),
                         [](const testing::TestParamInfo<Registration> &info) { return std::string(info.param.className); });

// [mass] reads its arguments with typed readers: a float where the name is
// due makes no object at all.
TEST_F(ElementTest, MassCreationArgumentsAreTyped)
{
    size_t mark = kt::consoleMark();
    for (const char *text : {"mass 1 2", "mass a b"})
    {
        // Arguments of the wrong type can leave the last object made in pd_newest, so it is
        // cleared lest an earlier one pass for the result.
        pd_this->pd_newest = nullptr;
        EXPECT_EQ(kt::create(text), nullptr) << text;
    }
    // One error for each text: 1 stands where the name is due, b where a float is.
    EXPECT_EQ(errorsSince(mark).size(), 2u);
}

}  // namespace
