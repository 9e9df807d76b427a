// "closestMass", "closestMassN", "grabMass" and "massDistance".
#include <cmath>

#include "kova_fixture.h"

namespace {

using Nearest = KovaTest;

std::vector<std::string> texts(const kt::Sink &sink)
{
    std::vector<std::string> t;
    for (const kt::Message &m : sink.messages) t.push_back(m.text());
    return t;
}

using Texts = std::vector<std::string>;

TEST_F(Nearest, ClosestMassIsTheNearestByDistance)
{
    masses({0, 10});
    send("closestMass 9");  // distance 1 beats 9, although mass 0 lies lower
    send("closestMass 4");
    send("closestMass 5");  // a tie goes to the lower index
    send("closestMass -100");
    send("closestMass 1e6");
    EXPECT_EQ(texts(*out), (Texts{"closestMass 1 10", "closestMass 0 0", "closestMass 0 0", "closestMass 0 0",
                                  "closestMass 1 10"}));
    EXPECT_EQ(k->grabIndex, 1);
    EXPECT_EQ(k->grabActive, 0);
}

TEST_F(Nearest, ClosestMassLayouts)
{
    masses({-5, 2, 8});
    struct Case
    {
        const char *message;
        const char *answer;
    } cases[] = {
        {"closestMass", "closestMass 1 2"},       // x reads 0
        {"closestMass foo", "closestMass 1 2"},   // so does a symbol
        {"closestMass 7 -5", "closestMass 2 8"},  // two floats: the plain form
        {"closestMass 7 mass 1", "closestMass 2 8"},
        {"closestMass -4 mass", "closestMass 0 -5"},  // the Id form
    };
    for (const Case &c : cases)
    {
        out->clear();
        send(c.message);
        EXPECT_EQ(texts(*out), Texts{c.answer}) << c.message;
    }
}

TEST_F(Nearest, ClosestMassOfAnId)
{
    send("mass a 1 1 0");
    send("mass b 1 1 4");
    send("mass a 1 1 9");
    send("mass b 1 1 -20");
    send("closestMass 8 b");
    send("closestMass 3 a");
    send("closestMass 5 zz");  // no such Id: the previous index and its position
    send("closestMass -2e9 b");  // every distance exceeds the 1e9 start
    send("closestMass 5 A");
    EXPECT_EQ(texts(*out), (Texts{"closestMass 1 4", "closestMass 0 0", "closestMass 0 0", "closestMass 0 0",
                                  "closestMass 0 0"}));
    send("closestMass -30 b");
    EXPECT_EQ(out->messages.back().text(), "closestMass 3 -20");
}

TEST_F(Nearest, ClosestMassWithoutAnySlot)
{
    make("0");
    send("closestMass 5");
    send("closestMass 5 mass");
    EXPECT_EQ(texts(*out), (Texts{"closestMass 0 0", "closestMass 0 0"}));
}

TEST_F(Nearest, ClosestMassOnEmptyTableAnswersItsStoredSlot)
{
    masses({1, 2, 3});
    send("closestMass 3");
    send("reset");
    send("closestMass 0");
    send("closestMass 0 mass");
    EXPECT_EQ(texts(*out), (Texts{"closestMass 2 3", "closestMass 2 3", "closestMass 2 3"}));
}

TEST_F(Nearest, ClosestMassNRanksByDistance)
{
    masses({0, 11, 4.5f, -3, 6});
    struct Case
    {
        const char *message;
        const char *answer;
    } cases[] = {
        {"closestMassN 3 5", "closestMassN 2 0.5 4 1 0 5"},
        {"closestMassN 10 5", "closestMassN 2 0.5 4 1 0 5 1 6 3 8"},
        {"closestMassN 2.9 -2", "closestMassN 3 1 0 2"},
        {"closestMassN", "closestMassN 0 0"},  // n 1, x 0
        {"closestMassN foo 11", "closestMassN 1 0"},
        {"closestMassN 1 foo", "closestMassN 0 0"},
        {"closestMassN 1 6 99", "closestMassN 4 0"},
        {"closestMassN 0 5", "closestMassN"},
        {"closestMassN -2 5", "closestMassN"},
    };
    for (const Case &c : cases)
    {
        out->clear();
        send(c.message);
        EXPECT_EQ(texts(*out), Texts{c.answer}) << c.message;
    }
    out->clear();
    send("closestMassN", {kt::F(std::nanf("")), kt::F(5)});
    EXPECT_EQ(texts(*out), Texts{"closestMassN"});
    EXPECT_EQ(k->grabIndex, 0);  // the ranking leaves the grab alone
}

TEST_F(Nearest, ClosestMassNKeepsEqualKeysInPlace)
{
    masses({5, 5, 5});
    send("closestMassN 2 0");  // mass 2 never enters
    send("reset");
    masses({3, 5, 3});
    send("closestMassN 2 0");  // mass 2 enters after the kept mass of its key
    send("reset");
    masses({1, 9, 4, 6});
    send("closestMassN 2 5");  // masses 2 and 3 enter, 3 after its equal
    send("reset");
    send("closestMassN 3 0");
    EXPECT_EQ(texts(*out), (Texts{"closestMassN 1 5 0 5", "closestMassN 0 3 2 3", "closestMassN 2 1 3 1",
                                  "closestMassN"}));
}

TEST_F(Nearest, GrabHoldsOneMassUntilReleased)
{
    masses({0, 10});
    mass(1).speedX = 2;
    mass(1).forceX = 3;
    send("grabMass 9 1");  // takes the nearest mass, 1
    EXPECT_EQ(k->grabActive, 1);
    EXPECT_EQ(k->grabIndex, 1);
    EXPECT_EQ(mass(1).posX, 9.f);
    EXPECT_EQ(mass(1).speedX, 2.f);
    EXPECT_EQ(mass(1).forceX, 3.f);
    send("grabMass 1 1");  // no new search: mass 1 follows, though mass 0 is nearer
    EXPECT_EQ(mass(1).posX, 1.f);
    send("grabMass 20 2");  // neither starts nor ends a grab, but moves
    EXPECT_EQ(mass(1).posX, 20.f);
    EXPECT_EQ(k->grabActive, 1);
    send("grabMass 5 0");  // released where it is
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(mass(1).posX, 20.f);
    EXPECT_EQ(mass(0).posX, 0.f);
    send("grabMass 5 2");
    send("grabMass 5");
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(mass(0).posX, 0.f);
    EXPECT_EQ(mass(1).posX, 20.f);
    send("grabMass 2 1");  // a new grab searches again
    EXPECT_EQ(k->grabIndex, 0);
    EXPECT_EQ(mass(0).posX, 2.f);
    send("grabMass 7");  // one argument: g reads 0
    EXPECT_EQ(k->grabActive, 0);
    send("grabMass 18 1");
    send("grabMass");  // as "grabMass 0 0"
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(mass(1).posX, 18.f);
    EXPECT_TRUE(out->messages.empty());
}

TEST_F(Nearest, ClosestMassRedirectsAHeldGrab)
{
    masses({0, 10, 20});
    send("grabMass 10 1");
    EXPECT_EQ(k->grabIndex, 1);
    send("closestMass 19");
    send("grabMass 12 1");
    EXPECT_EQ(mass(2).posX, 12.f);
    EXPECT_EQ(mass(1).posX, 10.f);
    send("reset");  // lets go, keeps the index
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(k->grabIndex, 2);
}

// The held slot is an index: deletions below it hand the grab to the mass
// that moves in, and after deletions it may name a slot no longer in use.
TEST_F(Nearest, GrabKeepsItsSlotThroughDeletions)
{
    masses({0, 10, 20});
    send("grabMass 10 1");
    send("delMass 0");
    send("mass mass 1 1 30");
    EXPECT_EQ(k->grabIndex, 1);
    send("grabMass 15 1");
    EXPECT_EQ(mass(0).posX, 10.f);
    EXPECT_EQ(mass(1).posX, 15.f);  // the mass that was at 20
    EXPECT_EQ(mass(2).posX, 30.f);
    send("delMass 2");
    send("delMass 1");
    send("grabMass 4 1");  // still held: no new search
    EXPECT_EQ(k->grabActive, 1);
    EXPECT_EQ(mass(0).posX, 10.f);
    send("closestMass 0 zz");
    EXPECT_EQ(texts(*out), Texts{"closestMass 1 4"});
}

TEST_F(Nearest, GrabNeedsAMass)
{
    send("grabMass 3 1");
    EXPECT_EQ(k->grabActive, 0);
    make("0");
    send("grabMass 3 1");
    EXPECT_EQ(k->grabActive, 0);
}

TEST_F(Nearest, MassDistancePairsByLayout)
{
    send("mass a 1 1 1");
    send("mass b 1 1 4");
    send("mass a 1 1 10");
    send("mass b 1 1 -2");
    struct Case
    {
        const char *message;
        Texts answers;
    } cases[] = {
        {"massDistance", {"distance 0 1 -3", "distance 0 2 -9", "distance 0 3 3", "distance 1 2 -6",
                          "distance 1 3 6", "distance 2 3 12"}},
        {"massDistance 1", {"distance 1 0 3", "distance 1 1 0", "distance 1 2 -6", "distance 1 3 6"}},
        {"massDistance 2.9 0", {"distance 2 0 9"}},
        {"massDistance a", {"distance 0 1 -3", "distance 0 2 -9", "distance 0 3 3", "distance 2 3 12"}},
        {"massDistance 1 a", {"distance 1 0 3", "distance 1 2 -6"}},
        {"massDistance a 1", {"distance 1 0 3", "distance 1 2 -6"}},
        {"massDistance a b", {"distance 0 1 -3", "distance 0 3 3", "distance 2 3 12"}},
        {"massDistance b a", {"distance 1 2 -6"}},
        {"massDistance a a", {"distance 0 2 -9"}},
        {"massDistance zz", {}},
        {"massDistance 0 1 2", {}},
        {"massDistance a b c", {}},
    };
    for (const Case &c : cases)
    {
        out->clear();
        send(c.message);
        EXPECT_EQ(texts(*out), c.answers) << c.message;
    }
}

TEST_F(Nearest, MassDistanceSkipsIndicesOutsideTheTable)
{
    masses({1, 4, 10});
    send("massDistance 3 0");
    send("massDistance 0 3");
    send("massDistance -1 0");
    send("massDistance 7");
    send("massDistance -1");
    send("massDistance 1e10 mass");
    send("massDistance mass -1e10");
    send("massDistance", {kt::F(std::nanf("")), kt::F(0)});
    send("massDistance", {kt::F(std::nanf(""))});
    EXPECT_TRUE(out->messages.empty());
    send("delMass 2");
    send("massDistance 2 0");  // a slot that is no longer in use
    send("massDistance 0 1");
    EXPECT_EQ(texts(*out), Texts{"distance 0 1 -3"});
}

TEST_F(Nearest, MassDistanceFollowsReceiversThatDelete)
{
    masses({0, 1, 2, 3});
    out->onMessage = [this](const kt::Message &) { send("delMass " + std::to_string(k->nbMass - 1)); };
    send("massDistance");
    EXPECT_EQ(texts(*out), (Texts{"distance 0 1 -1", "distance 0 2 -2"}));
    out->clear();
    send("reset");
    masses({0, 1, 2, 3});
    send("massDistance 3");  // mass 3 is gone after the first answer
    EXPECT_EQ(texts(*out), Texts{"distance 3 0 3"});
}

// Each answer deletes the last mass: the Id forms re-read the count and the
// Ids as they go, and a pair whose index has gone is skipped.
TEST_F(Nearest, MassDistanceIdFormsFollowReceiversThatDelete)
{
    struct Case
    {
        const char *message;
        Texts answers;
    } cases[] = {
        {"massDistance a", {"distance 0 1 -1", "distance 0 2 -2"}},
        {"massDistance a b", {"distance 0 1 -1", "distance 0 3 -3"}},
        {"massDistance b 0", {"distance 0 1 -1", "distance 0 3 -3"}},
        {"massDistance 4 b", {"distance 4 1 3"}},  // mass 4 is gone before b 3
    };
    for (const Case &c : cases)
    {
        out->onMessage = nullptr;
        send("reset");
        for (const char *m : {"mass a 1 1 0", "mass b 1 1 1", "mass a 1 1 2", "mass b 1 1 3", "mass b 1 1 4"})
            send(m);
        out->clear();
        out->onMessage = [this](const kt::Message &) { send("delMass " + std::to_string(k->nbMass - 1)); };
        send(c.message);
        EXPECT_EQ(texts(*out), c.answers) << c.message;
    }
}

}  // namespace
