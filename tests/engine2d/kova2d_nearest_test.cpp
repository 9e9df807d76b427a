// "grabMass", "closestMass", "closestMassN" and "massDistance" of [kova2d].
#include <cmath>

#include "kova2d_outputs_fixture.h"

namespace {

using Texts = Kova2dOutputs::Texts;

using Nearest2d = Kova2dOutputs;

TEST_F(Nearest2d, ClosestMassByEuclideanDistance)
{
    place(0, 0);
    place(10, 0);
    place(0, 5);
    send("closestMass 9 0");  // squared distance 1 beats 81
    send("closestMass 0 3");
    send("closestMass 0 2.5");  // a tie goes to the lower index
    send("closestMass");        // the origin
    send("closestMass foo 4");  // a symbol reads 0
    EXPECT_EQ(texts(), (Texts{"closestMass 1 10 0", "closestMass 2 0 5", "closestMass 0 0 0", "closestMass 0 0 0",
                              "closestMass 2 0 5"}));
    EXPECT_EQ(k->grabIndex, 2);
}

TEST_F(Nearest2d, ClosestMassOfAnId)
{
    place(0, 0, "a");
    place(4, 0, "b");
    place(9, 0, "a");
    place(-20, 0, "b");
    place(40000, 0, "c");  // squared distance 1.6e9: beyond the 1e9 start
    const char *cases[][2] = {
        {"closestMass 8 0 b", "closestMass 1 4 0"},
        {"closestMass 8 0 a", "closestMass 2 9 0"},
        {"closestMass 0 0 zz", "closestMass 2 9 0"},  // no such Id: the previous index and its slot
        {"closestMass 0 0 c", "closestMass 2 9 0"},
        {"closestMass -30 0 b", "closestMass 3 -20 0"},
        {"closestMass 8 0 a 1", "closestMass 2 9 0"},  // four atoms: the plain form
        {"closestMass 8 a", "closestMass 2 9 0"},      // two atoms: the plain form, y reads 0
    };
    for (auto &c : cases)
    {
        out->clear();
        send(c[0]);
        EXPECT_EQ(texts(), Texts{c[1]}) << c[0];
    }
}

TEST_F(Nearest2d, ClosestMassWithoutAnySlot)
{
    make("0");
    send("closestMass 5 5");
    send("closestMass 5 5 mass");
    EXPECT_EQ(texts(), (Texts{"closestMass 0 0 0", "closestMass 0 0 0"}));
    EXPECT_EQ(k->grabIndex, 0);
}

TEST_F(Nearest2d, ClosestMassOnAnEmptyTableAnswersItsStoredSlot)
{
    place(1, 2);
    place(3, 4);
    send("closestMass 3 4");
    send("reset");
    send("closestMass 0 0");
    EXPECT_EQ(texts(), (Texts{"closestMass 1 3 4", "closestMass 1 3 4"}));
}

TEST_F(Nearest2d, GrabPicksThenDrags)
{
    place(0, 0);
    place(10, 10);
    send("grabMass 9 9 1");  // picks mass 1 and moves nothing
    EXPECT_EQ(k->grabActive, 1);
    EXPECT_EQ(k->grabIndex, 1);
    EXPECT_EQ(mass(1).posX, 10);
    send("grabMass 1 2 1");  // drags it, no new search
    EXPECT_EQ(mass(1).posX, 1);
    EXPECT_EQ(mass(1).posY, 2);
    send("grabMass 3 4 5");  // any g but 0 drags
    EXPECT_EQ(mass(1).posX, 3);
    send("grabMass 7 7 0");  // lets go without moving
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(mass(1).posX, 3);
    send("grabMass 7 7 2");  // g other than 1 starts no grab
    EXPECT_EQ(k->grabActive, 0);
    send("grabMass");  // three zeros
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(mass(0).posX, 0);
    // closestMass redirects a held grab
    send("grabMass 0 0 1");
    EXPECT_EQ(k->grabIndex, 0);
    send("closestMass 3 4");
    send("grabMass -1 -1 1");
    EXPECT_EQ(mass(1).posX, -1);
    EXPECT_EQ(mass(0).posX, 0);
    // A held index that no longer names a mass in use moves nothing.
    k->nbMass = 1;
    send("grabMass 8 8 1");
    EXPECT_EQ(mass(1).posX, -1);
    // an empty table starts no grab
    send("reset");
    send("grabMass 1 1 1");
    EXPECT_EQ(k->grabActive, 0);
    for (const kt::Message &m : out->messages) EXPECT_EQ(m.selector, "closestMass");
}

TEST_F(Nearest2d, ClosestMassNSendsDistances)
{
    place(3, 4);
    place(0, 1);
    place(6, 8);
    const char *cases[][2] = {
        {"closestMassN 2 0 0", "closestMassN 1 1 0 5"},
        {"closestMassN 10", "closestMassN 1 1 0 5 2 10"},  // at most every mass
        {"closestMassN", "closestMassN 1 1"},              // n 1 at the origin
        {"closestMassN 1 6 8", "closestMassN 2 0"},
        {"closestMassN 1 foo 8", "closestMassN 0 5"},  // x reads 0
        {"closestMassN 0 0 0", "closestMassN"},
        {"closestMassN -2", "closestMassN"},
        {"closestMassN 3 0 0 7", "closestMassN 1 1 0 5 2 10"},  // a fourth float is no Id
    };
    for (auto &c : cases)
    {
        out->clear();
        send(c[0]);
        EXPECT_EQ(texts(), Texts{c[1]}) << c[0];
    }
    EXPECT_EQ(k->grabIndex, 0);  // the ranking leaves the grab alone
}

TEST_F(Nearest2d, ClosestMassNKeepsEqualKeysInTheBubbleOrder)
{
    // masses 0, 1, 2 all at 5: seeded 0, 1, then 2 never enters
    for (int i = 0; i < 3; i++) place(5, 0);
    send("closestMassN 2");
    send("closestMassN 3");
    send("reset");
    place(3, 0);
    place(5, 0);
    place(3, 0);
    send("closestMassN 2");
    EXPECT_EQ(texts(), (Texts{"closestMassN 1 5 0 5", "closestMassN 2 5 1 5 0 5", "closestMassN 0 3 2 3"}));
}

TEST_F(Nearest2d, ClosestMassNOfAnId)
{
    // Two masses of the Id, at distances 5 and 2000, among ten masses.
    for (int i = 0; i < 10; i++) place(100, 0);
    mass(3).posX = 2000;
    mass(3).Id = gensym("a");
    mass(7).posX = 3;
    mass(7).posY = 4;
    mass(7).Id = gensym("a");
    send("closestMassN 3 0 0 a");
    send("closestMassN 1 0 0 zz");
    send("closestMassN 0 0 0 a");
    EXPECT_EQ(texts(), (Texts{"closestMassN 7 5 -1 1000 -1 1000", "closestMassN -1 1000", "closestMassN"}));
}

TEST_F(Nearest2d, MassDistancePairs)
{
    place(0, 0, "a");
    place(3, 4, "b");
    place(6, 0, "a");
    const char *cases[][2] = {
        {"massDistance 0 1", "kova2d_distance 0 1 -3 -4 5"},
        {"massDistance 2.9 0", "kova2d_distance 2 0 6 0 6"},
    };
    for (auto &c : cases)
    {
        out->clear();
        send(c[0]);
        EXPECT_EQ(texts(), Texts{c[1]}) << c[0];
    }
    auto pairs = [this](const std::string &message) {
        out->clear();
        send(message);
        Texts t;
        for (const kt::Message &m : out->messages)
            t.push_back(std::to_string(static_cast<int>(m.f(0))) + std::to_string(static_cast<int>(m.f(1))));
        return t;
    };
    EXPECT_EQ(pairs("massDistance"), (Texts{"01", "02", "12"}));
    EXPECT_EQ(pairs("massDistance 1"), (Texts{"10", "11", "12"}));
    EXPECT_EQ(pairs("massDistance a"), (Texts{"01", "02"}));
    EXPECT_EQ(pairs("massDistance 1 a"), (Texts{"10", "12"}));
    EXPECT_EQ(pairs("massDistance a 1"), (Texts{"10", "12"}));  // the given index first
    EXPECT_EQ(pairs("massDistance a a"), (Texts{"02"}));
    EXPECT_EQ(pairs("massDistance b a"), (Texts{"12"}));
    EXPECT_EQ(pairs("massDistance a b"), (Texts{"01"}));
    // indices outside the table name no mass: those pairs are skipped
    EXPECT_EQ(pairs("massDistance 3"), Texts{});
    EXPECT_EQ(pairs("massDistance 0 -1"), Texts{});
    EXPECT_EQ(pairs("massDistance 9 a"), Texts{});
    EXPECT_EQ(pairs("massDistance 1 2 3"), Texts{});
    out->clear();
    send("massDistance", {kt::F(std::nanf("")), kt::F(0)});
    EXPECT_TRUE(out->messages.empty());
}

TEST_F(Nearest2d, MassDistanceUnderReceiversThatDeleteMasses)
{
    for (int i = 0; i < 5; i++) place(i, 0);
    // Each answer drops the last mass: both loops follow the count.
    out->onMessage = [this](const kt::Message &) {
        if (k->nbMass > 0) k->nbMass--;
    };
    send("massDistance");
    EXPECT_EQ(texts(), (Texts{"kova2d_distance 0 1 -1 0 1", "kova2d_distance 0 2 -2 0 2", "kova2d_distance 1 2 -1 0 1"}));
    k->nbMass = 5;
    out->clear();
    send("massDistance 4");  // (4, 0) comes out; then mass 4 is gone
    EXPECT_EQ(texts(), Texts{"kova2d_distance 4 0 4 0 4"});
}

}  // namespace
