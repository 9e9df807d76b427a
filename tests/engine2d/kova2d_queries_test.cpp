// "get" and the per-element queries.
#include "kova2d_fixture.h"

namespace {

// Three masses, two plain links and a hinge whose answers can be worked out by hand. Masses 0 and
// 1 share the Id a and mass 2 has b, so one Id reaches several masses and the other just one. Link
// 2 is the hinge over masses 1, 0 and 2.
struct Queries2d : Kova2dTest
{
    void SetUp() override
    {
        Kova2dTest::SetUp();
        masses({{0, 0}, {2, 4}}, "a");
        masses({{3, 4}}, "b");
        send("link s 0 1");
        send("link t 2 0");
        send("hinge h 1 0 2");
        // Each speed and force differs by index and by axis, so an answer from the wrong mass or
        // with x and y swapped cannot match. Mass 0 gets a speedY of minus zero, which is why its
        // expected text is -0.
        for (int i = 0; i < 3; i++)
        {
            mass(i).speedX = t_float(i) + 0.5f;
            mass(i).speedY = -t_float(i);
            mass(i).forceX = 10 + t_float(i);
            mass(i).forceY = 20 + t_float(i);
        }
    }
    // Empties the recorder after copying it, so each case sees just its own answers.
    std::vector<std::string> answers()
    {
        std::vector<std::string> v;
        for (const kt::Message &m : out->messages) v.push_back(m.text());
        out->clear();
        return v;
    }
};

// The argument picks the reply's suffix: none keeps the attribute name, a number adds No and a
// symbol adds Id. A number is truncated, 1.7 reaching mass 1, and an index outside 0 to 2 gets no
// answer instead of being clamped.
TEST_F(Queries2d, GetMassAttributes)
{
    struct Case
    {
        const char *message;
        std::vector<std::string> answers;
    } cases[] = {
        {"get massesPos", {"massesPos 0 0 0", "massesPos 1 2 4", "massesPos 2 3 4"}},
        {"get massesPos 1.7", {"massesPosNo 1 2 4"}},
        {"get massesPos 3", {}},
        {"get massesPos -1", {}},
        {"get massesPosName b", {"massesPosNameId b 3 4"}},
        {"get massesSpeedsName 2", {"massesSpeedsNameNo b 2.5 -2"}},
        {"get massesSpeeds a", {"massesSpeedsId 0 0.5 -0", "massesSpeedsId 1 1.5 -1"}},
        {"get massesForces 0 ignored", {"massesForcesNo 0 10 20"}},
        {"get massesForcesName", {"massesForcesName a 10 20", "massesForcesName a 11 21", "massesForcesName b 12 22"}},
    };
    for (const Case &c : cases)
    {
        send(c.message);
        EXPECT_EQ(answers(), c.answers) << c.message;
    }
}

// Unlike masses, links reply with linksPosNo and the index for every form of the request, even by
// Id or with the Name attribute. The hinge shows its first two masses, 1 at (2, 4) and 0 at (0,
// 0).
TEST_F(Queries2d, GetLinkAttributesAlwaysAnswerWithTheIndex)
{
    struct Case
    {
        const char *message;
        std::vector<std::string> answers;
    } cases[] = {
        {"get linksPosName", {"linksPosNo 0 0 0 2 4", "linksPosNo 1 3 4 0 0", "linksPosNo 2 2 4 0 0"}},
        {"get linksPos t", {"linksPosNo 1 3 4 0 0"}},
        {"get linksPosName 2", {"linksPosNo 2 2 4 0 0"}},
        {"get linksPos 3", {}},
    };
    for (const Case &c : cases)
    {
        send(c.message);
        EXPECT_EQ(answers(), c.answers) << c.message;
    }
}

// Attribute names are case sensitive, and a number in their place is refused with the same error.
TEST_F(Queries2d, GetWithoutAttributeIsAnError)
{
    for (const char *bad : {"get", "get nothing", "get 3", "get MassesPos"})
    {
        size_t mark = kt::consoleMark();
        send(bad);
        EXPECT_EQ(errors(mark), std::vector<std::string>{"not get attribute"}) << bad;
    }
    // A valid attribute followed by an atom that is neither number nor symbol fails too.
    size_t mark = kt::consoleMark();
    send("get", {kt::S("massesPos"), t_atom{A_POINTER, {}}});
    EXPECT_EQ(errors(mark), std::vector<std::string>{"not get attribute"});
    EXPECT_TRUE(out->messages.empty());
}

// The link position is the midpoint: t joins (3, 4) and (0, 0), giving (1.5, 2). The length is the
// first mass minus the second, so s gives 0 - 2 = -2 and 0 - 4 = -4, with norm sqrt(20) = 4.47214.
TEST_F(Queries2d, PerElementQueries)
{
    struct Case
    {
        const char *message;
        std::vector<std::string> answers;
    } cases[] = {
        {"massPos b", {"massPos b 2 3 4"}},
        {"massSpeed 1", {"massSpeed a 1 1.5 -1"}},
        {"massForce 1.5", {"massForce a 1 11 21"}},
        {"massForce 7", {}},
        {"linkEnd 2", {"linkEnd h 2 2 4 0 0"}},  // a hinge through its first two masses
        {"linkPos", {"linkPos s 0 1 2", "linkPos t 1 1.5 2", "linkPos h 2 1 2"}},
        {"linkLength t", {"linkLength t 1 3 4 5"}},
        {"linkLength 0", {"linkLength s 0 -2 -4 4.47214"}},
        {"linkLength nobody", {}},
    };
    for (const Case &c : cases)
    {
        send(c.message);
        EXPECT_EQ(answers(), c.answers) << c.message;
    }
    // The text above is rounded, so the norm is compared again as a float. Atom 4 follows the Id,
    // the index and the two differences.
    send("linkLength 0");
    EXPECT_EQ(out->messages[0].f(4), kova2d_norm(-2, -4));
}

TEST_F(Queries2d, WalksSurviveReceiversThatDeleteElements)
{
    // every answer deletes the first mass: the walk stops at the new count
    out->onMessage = [this](const kt::Message &) { send("delMass 0"); };
    // With three masses, the walk answers at index 0 and leaves two, answers at index 1 and leaves
    // one, then stops at index 2.
    send("massPos");
    EXPECT_EQ(out->messages.size(), 2u);
    EXPECT_EQ(k->nbMass, 1);

    // A new object is needed, since the final count of one leaves no room for the two answers
    // recorded above.
    make("");
    masses({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    send("link s mass mass");
    out->onMessage = [this](const kt::Message &) { send("reset"); };
    send("get linksPos");
    send("linkEnd mass");
    send("massInfo");
    EXPECT_EQ(out->messages.size(), 1u);  // the first answer went out before the reset
}

}  // namespace
