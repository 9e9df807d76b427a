// "closestMass", "closestMassN", "massDistance".
#include "kova3d_fixture.h"

namespace {

// Checks the nearest-mass and distance queries by the text of their replies on the outlet. ask()
// empties the captured output, sends one message and returns what came out; answers() empties it
// again, so no check sees the replies of another. closestMass also keeps its choice in grabIndex,
// and a query that finds no mass reports that index again, so the order of queries matters.
struct Nearest : Kova3dTest
{
    std::vector<std::string> answers()
    {
        std::vector<std::string> v;
        for (const kt::Message &m : out->messages) v.push_back(m.text());
        out->clear();
        return v;
    }
    std::vector<std::string> ask(const std::string &message)
    {
        out->clear();
        send(message);
        return answers();
    }
};

TEST_F(Nearest, ClosestMassTiesGoToTheLowestIndex)
{
    massesOnX({0, 1, -1}, {"a", "b", "b"});
    EXPECT_EQ(ask("closestMass 0.5 0 0"), std::vector<std::string>{"closestMass 0 0 0 0"});
    EXPECT_EQ(ask("closestMass -1 0 0"), std::vector<std::string>{"closestMass 2 -1 0 0"});
    EXPECT_EQ(k->grabIndex, 2);
    EXPECT_EQ(ask("closestMass 0.5 0 0 b"), std::vector<std::string>{"closestMass 1 1 0 0"});
    // No mass has this id, so the choice of the query before, mass 1, is reported again.
    EXPECT_EQ(ask("closestMass 0.5 0 0 nobody"), std::vector<std::string>{"closestMass 1 1 0 0"});
    // only a symbol: the point is the origin and every mass takes part
    EXPECT_EQ(ask("closestMass b"), std::vector<std::string>{"closestMass 0 0 0 0"});
}

TEST_F(Nearest, IdFormStartsAt1e9)
{
    addMass(4e4, 0, 0, "a");
    addMass(1, 0, 0, "b");
    // 40000 squared is 1.6e9, above the starting 1e9, so mass 0 is not chosen although its id
    // matches; the preset index 1 shows through.
    k->grabIndex = 1;
    EXPECT_EQ(ask("closestMass 0 0 0 a"), std::vector<std::string>{"closestMass 1 1 0 0"});
}

TEST_F(Nearest, ClosestMassWithoutMassesReadsNoSlot)
{
    EXPECT_EQ(ask("closestMass 1 2 3"), std::vector<std::string>{"closestMass 0 0 0 0"});
    make("0 0");
    EXPECT_EQ(ask("closestMass 1 2 3 a"), std::vector<std::string>{"closestMass 0 0 0 0"});
    make("3");
    addMass(5, 6, 7);
    addMass(1, 1, 1);
    send("closestMass 1 1 1");
    send("reset");
    // Index 1 outlives the reset, but the position is zeros, not the (1, 1, 1) of the old record.
    EXPECT_EQ(ask("closestMass 0 0 0"), std::vector<std::string>{"closestMass 1 0 0 0"});
}

TEST_F(Nearest, ClosestMassNRanksNearestFirst)
{
    massesOnX({5, 3, 3});
    // Replies are pairs of index and distance. Masses 1 and 2 tie at 3, and their order depends on
    // the count asked for: 1, 2 here and 2, 1 for three.
    EXPECT_EQ(ask("closestMassN 2"), std::vector<std::string>{"closestMassN 1 3 2 3"});
    EXPECT_EQ(ask("closestMassN 3"), std::vector<std::string>{"closestMassN 2 3 1 3 0 5"});
    EXPECT_EQ(ask("closestMassN"), std::vector<std::string>{"closestMassN 1 3"});
    EXPECT_EQ(ask("closestMassN 0"), std::vector<std::string>{"closestMassN"});
    EXPECT_EQ(ask("closestMassN -2"), std::vector<std::string>{"closestMassN"});
    EXPECT_EQ(ask("closestMassN 1 a"), std::vector<std::string>{"closestMassN 1 3"});
    EXPECT_EQ(ask("closestMassN 1 5 0 0"), std::vector<std::string>{"closestMassN 0 0"});
    addMass(0, 3, 4);
    // equal keys never swap while the kept list is ordered
    EXPECT_EQ(ask("closestMassN 10 0 0 0")[0], "closestMassN 2 3 1 3 3 5 0 5");
    EXPECT_EQ(ask("closestMassN 1 0 3 4"), std::vector<std::string>{"closestMassN 3 0"});
    send("reset");
    EXPECT_EQ(ask("closestMassN 3"), std::vector<std::string>{"closestMassN"});
    for (int i = 0; i < 3; i++) addMass(0);
    EXPECT_EQ(ask("closestMassN 3"), std::vector<std::string>{"closestMassN 2 0 1 0 0 0"});
}

TEST_F(Nearest, ClosestMassNDistanceIsTheRootOfTheSquaredKey)
{
    addMass(0.1f, 0.2f, 0.3f);
    out->clear();
    send("closestMassN 1 0 0 0");
    ASSERT_EQ(out->messages.size(), 1u);
    // The squares are summed in float in this grouping and the root is taken in double; another
    // grouping could change the last bit.
    t_float key = (0.1f * 0.1f + 0.2f * 0.2f) + 0.3f * 0.3f;
    EXPECT_EQ(out->messages[0].f(1), static_cast<t_float>(std::sqrt(static_cast<double>(key))));
}

TEST_F(Nearest, MassDistanceForms)
{
    addMass(1, 2, 3, "b");
    addMass(4, 6, 3, "a");
    addMass(4, 6, 3, "b");
    // Differences are first mass minus second. With ids, the first index stays below the second:
    // "a b" skips masses 1 and 0, while "b a" reports them as 0 and 1. An index on its own is
    // paired with the whole table, itself included.
    struct Case
    {
        const char *message;
        std::vector<std::string> answers;
    } cases[] = {
        {"massDistance 0 1", {"distance 0 1 -3 -4 0 5"}},
        {"massDistance a b", {"distance 1 2 0 0 0 0"}},
        {"massDistance b a", {"distance 0 1 -3 -4 0 5"}},
        {"massDistance 1 b", {"distance 1 0 3 4 0 5", "distance 1 2 0 0 0 0"}},
        {"massDistance b 1", {"distance 1 0 3 4 0 5", "distance 1 2 0 0 0 0"}},
        {"massDistance 1", {"distance 1 0 3 4 0 5", "distance 1 1 0 0 0 0", "distance 1 2 0 0 0 0"}},
        {"massDistance a", {"distance 1 2 0 0 0 0"}},
        {"massDistance", {"distance 0 1 -3 -4 0 5", "distance 0 2 -3 -4 0 5", "distance 1 2 0 0 0 0"}},
        {"massDistance nobody", {}},
        {"massDistance 0 7", {}},
        {"massDistance -1 0", {}},
        {"massDistance 9", {}},
        {"massDistance 0 1 2", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(ask(c.message), c.answers) << c.message;
}

TEST_F(Nearest, MassDistanceSurvivesReceiversThatDelete)
{
    for (int i = 0; i < 4; i++) addMass(static_cast<t_float>(i));
    // every pair re-checks both indices against the shrinking table
    out->onMessage = [this](const kt::Message &m) {
        EXPECT_LT(m.f(0), static_cast<t_float>(k->nbMass));
        EXPECT_LT(m.f(1), static_cast<t_float>(k->nbMass));
        send("delMass 0");
    };
    // The first pair gives 0 - 1 = -1. Deleting mass 0 renumbers the rest, so pair 0, 2 then
    // compares x = 1 with x = 3 and gives -2. Two masses remain, and no later pair has both
    // indices in range.
    send("massDistance");
    EXPECT_EQ(answers(), (std::vector<std::string>{"distance 0 1 -1 0 0 1", "distance 0 2 -2 0 0 2"}));
    EXPECT_EQ(k->nbMass, 2);
}

}  // namespace
