// Construction, capacities, reset and the table-full rule.
#include "engine_construction.h"
#include "kova3d_fixture.h"

namespace {

using Core = Kova3dTest;

// The traits EngineConstruction is instantiated with: the object type, its creation name, and the
// bounds as vectors in X, Y, Z order, three entries long because this engine has three axes.
struct Kova3dClass
{
    using Engine = t_kova3d;
    static constexpr const char *name = "kova3d";
    static std::vector<t_float> lowBounds(const t_kova3d &k) { return {k.minX, k.minY, k.minZ}; }
    static std::vector<t_float> highBounds(const t_kova3d &k) { return {k.maxX, k.maxY, k.maxZ}; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Kova3d, EngineConstruction, Kova3dClass, EngineClassName);

// The two creation arguments are the mass and link capacities, here 5 and 20. Reset must leave the
// capacity as it is, so the mass table can be filled again from slot 0.
TEST_F(Core, ResetEmptiesTablesRestoresBoundsAndKeepsTheGrabIndex)
{
    make("5 20");
    addMass(1, 0, 0);
    addMass(2, 0, 0);
    chain(2);
    send("min 1 2 3");
    send("max 4 5 6");
    // The grab point (2, 0, 0) lies exactly on mass 1 and one unit from mass 0, so index 1 is
    // taken.
    send("grabMass 2 0 0 1");
    ASSERT_EQ(k->grabIndex, 1);
    send("reset");
    EXPECT_EQ(k->nbMass, 0);
    EXPECT_EQ(k->nbLink, 0);
    for (t_float b : {k->minX, k->minY, k->minZ}) EXPECT_EQ(b, -1000000.f);
    for (t_float b : {k->maxX, k->maxY, k->maxZ}) EXPECT_EQ(b, 1000000.f);
    EXPECT_EQ(k->grabActive, 0);
    // The index outlives the mass it named, so after a reset it says nothing about the table,
    // which is empty here; grabActive is what tells that no grab is running.
    EXPECT_EQ(k->grabIndex, 1);
    EXPECT_EQ(k->maxMass, 5);
    addMass(7, 0, 0, "again");
    EXPECT_EQ(k->nbMass, 1);
    EXPECT_EQ(mass(0).Id, gensym("again"));
    out->clear();
    send("massNumber");
    ASSERT_EQ(out->messages.size(), 1u);
    EXPECT_EQ(out->messages[0].f(0), 1.f);
}

// A full table rewrites its last slot; the line comes once per message.
TEST_F(Core, FullTablesRewriteTheirLastSlot)
{
    make("2 1");
    addMass(0);
    addMass(1);
    size_t mark = kt::consoleMark();
    addMass(5, 0, 0, "third");
    EXPECT_EQ(k->nbMass, 2);
    EXPECT_EQ(mass(1).Id, gensym("third"));
    EXPECT_EQ(mass(1).posX, 5.f);
    // The rewritten slot keeps num equal to its position in the table, though this was the third
    // mass added.
    EXPECT_EQ(mass(1).num, 1);
    send("link a 0 1");
    send("link b 1 0");
    EXPECT_EQ(k->nbLink, 1);
    EXPECT_EQ(link(0).Id, gensym("b"));
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"kova3d masses number exceeded, please increase max masses number",
                                                      "kova3d links number exceeded, please increase max links number"}));

    // three masses of one Id in one message: one line, the last slot rewritten twice
    make("3 1");
    for (int i = 0; i < 3; i++) addMass(static_cast<t_float>(i), 0, 0, "g");
    mark = kt::consoleMark();
    send("link s g g");
    // The pairs are formed in the order (0, 1), (0, 2), (1, 2), so the single slot ends up holding
    // the last of them.
    EXPECT_EQ(k->nbLink, 1);
    EXPECT_EQ(link(0).mass1, &mass(1));
    EXPECT_EQ(link(0).mass2, &mass(2));
    EXPECT_EQ(errors(mark).size(), 1u);
}

TEST_F(Core, CapacityZeroStoresNothingAndReports)
{
    make("0");
    size_t mark = kt::consoleMark();
    addMass(1);
    send("link");
    EXPECT_EQ(k->nbMass, 0);
    EXPECT_EQ(k->nbLink, 0);
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"kova3d masses number exceeded, please increase max masses number"}));
    // links refused for want of masses report nothing; with masses and no
    // link slot the link line comes
    make("2 0");
    addMass(0);
    addMass(1);
    mark = kt::consoleMark();
    send("link");
    EXPECT_EQ(k->nbLink, 0);
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"kova3d links number exceeded, please increase max links number"}));
    // Nothing is asserted about these: each message only has to return with two masses present and
    // a link table that has no slots.
    for (const char *m : {"bang", "print", "massInfo", "closestMass 0 0 0", "grabMass 0 0 0 1", "setK 0 1",
                          "setActive", "iSphere -1 0 0 0 1 1"})
        send(m);
}

}  // namespace
