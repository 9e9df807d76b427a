// "get" and the per-element queries: forms, answer selectors, the values of
// each answer, and walks that a receiver changes under them.
#include "kova3d_outputs_fixture.h"

namespace {

struct Queries : Kova3dOutputsTest
{
    // Masses a, b, a with distinct positions, speeds and forces; links l 0-1,
    // m 1-2, l 2-0.
    void model()
    {
        const char *ids[] = {"a", "b", "a"};
        for (int i = 0; i < 3; i++)
        {
            MassRecord3D &m = putMass(ids[i], 1 + i, 10 + i, 100 + i);
            m.speedX = 0.5f * i;
            m.speedY = -1;
            m.speedZ = 2 + i;
            m.forceX = 7;
            m.forceY = 0.25f - 0.25f * i;
            m.forceZ = 3 * i;
        }
        putLink("l", 0, 1);
        putLink("m", 1, 2);
        putLink("l", 2, 0);
    }
};

TEST_F(Queries, GetAnswersEachAttributeInEachForm)
{
    model();
    struct Case
    {
        const char *message;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"get massesPos 2.9", {"massesPosNo 2 3 12 102"}},
        {"get massesPos -0.5", {"massesPosNo 0 1 10 100"}},
        {"get massesPos 3", {}},
        {"get massesPos -1", {}},
        {"get massesPos a", {"massesPosId 0 1 10 100", "massesPosId 2 3 12 102"}},
        {"get massesPos", {"massesPos 0 1 10 100", "massesPos 1 2 11 101", "massesPos 2 3 12 102"}},
        {"get massesPosName 1", {"massesPosNameNo b 2 11 101"}},
        {"get massesPosName a", {"massesPosNameId a 1 10 100", "massesPosNameId a 3 12 102"}},
        {"get massesPosName", {"massesPosName a 1 10 100", "massesPosName b 2 11 101", "massesPosName a 3 12 102"}},
        {"get massesSpeeds 1", {"massesSpeedsNo 1 0.5 -1 3"}},
        {"get massesSpeedsName a", {"massesSpeedsNameId a 0 -1 2", "massesSpeedsNameId a 1 -1 4"}},
        {"get massesForces b", {"massesForcesId 1 7 0 3"}},
        {"get massesForcesName", {"massesForcesName a 7 0.25 0", "massesForcesName b 7 0 3",
                                  "massesForcesName a 7 -0.25 6"}},
        {"get massesSpeeds zz", {}},
        // Both link attributes answer "linksPosNo" in every form, index first.
        {"get linksPos 1", {"linksPosNo 1 2 11 101 3 12 102"}},
        {"get linksPos 3", {}},
        {"get linksPos l", {"linksPosNo 0 1 10 100 2 11 101", "linksPosNo 2 3 12 102 1 10 100"}},
        {"get linksPosName l", {"linksPosNo 0 1 10 100 2 11 101", "linksPosNo 2 3 12 102 1 10 100"}},
        {"get linksPosName 2", {"linksPosNo 2 3 12 102 1 10 100"}},
        {"get linksPosName",
         {"linksPosNo 0 1 10 100 2 11 101", "linksPosNo 1 2 11 101 3 12 102", "linksPosNo 2 3 12 102 1 10 100"}},
        // Atoms after the element selector are ignored.
        {"get massesPos 1 a 7", {"massesPosNo 1 2 11 101"}},
    };
    for (const Case &c : cases) EXPECT_EQ(textsOf(answers(c.message)), c.answers) << c.message;
}

TEST_F(Queries, GetWithoutAnAttributeIsReported)
{
    model();
    t_atom pointer;
    SETPOINTER(&pointer, nullptr);  // neither a float nor a symbol
    const std::vector<std::vector<t_atom>> bad = {
        {},
        {kt::F(1)},
        {kt::S("massesPosition")},
        {kt::S("massPos")},
        {kt::S("massesPos"), pointer},
    };
    for (const std::vector<t_atom> &args : bad)
    {
        out->clear();
        size_t mark = kt::consoleMark();
        send("get", args);
        EXPECT_TRUE(out->messages.empty());
        EXPECT_EQ(errors(mark), std::vector<std::string>{"not get attribute"}) << args.size();
    }
}

TEST_F(Queries, PerElementQueriesAnswerIdIndexAndValues)
{
    model();
    struct Case
    {
        const char *message;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"massPos 1 zz", {"massPos b 1 2 11 101"}},
        {"massPos 2.9", {"massPos a 2 3 12 102"}},
        {"massPos 3", {}},
        {"massPos a", {"massPos a 0 1 10 100", "massPos a 2 3 12 102"}},
        {"massSpeed", {"massSpeed a 0 0 -1 2", "massSpeed b 1 0.5 -1 3", "massSpeed a 2 1 -1 4"}},
        {"massForce b", {"massForce b 1 7 0 3"}},
        {"linkEnd m", {"linkEnd m 1 2 11 101 3 12 102"}},
        {"linkEnd 5", {}},
        {"linkPos 0", {"linkPos l 0 1.5 10.5 100.5"}},
        {"linkPos l", {"linkPos l 0 1.5 10.5 100.5", "linkPos l 2 2 11 101"}},
    };
    for (const Case &c : cases) EXPECT_EQ(textsOf(answers(c.message)), c.answers) << c.message;
}

// End 1 minus end 2, as the step measures; the norm from float squares.
TEST_F(Queries, LinkLengthMeasuresEnd1MinusEnd2)
{
    putMass("a", 1, 2, 3);
    putMass("b", 4, 6, 3);
    putLink("l", 0, 1);
    EXPECT_EQ(answer("linkLength 0").text(), "linkLength l 0 -3 -4 0 5");
    EXPECT_EQ(answer("linkPos 0").text(), "linkPos l 0 2.5 4 3");

    mass(1).posX = 1.1f;
    mass(1).posY = 2.3f;
    mass(1).posZ = 0.7f;
    kt::Message m = answer("linkLength l");
    t_float dx = 1 - 1.1f, dy = 2 - 2.3f, dz = 3 - 0.7f;
    EXPECT_EQ(floatsOf(m, 2), (Floats{dx, dy, dz, kova3d_norm(dx, dy, dz)}));
}

TEST_F(Queries, EmptyTablesAndOddSelectorsAnswerNothing)
{
    t_atom pointer;
    SETPOINTER(&pointer, nullptr);
    for (const char *sel : {"massPos", "massSpeed", "massForce", "linkEnd", "linkPos", "linkLength"})
    {
        EXPECT_TRUE(answers(sel).empty()) << sel;
        out->clear();
        send(sel, {pointer});
        EXPECT_TRUE(out->messages.empty()) << sel;
    }
    model();
    out->clear();
    send("massPos", {pointer});
    EXPECT_TRUE(out->messages.empty());
}

// A receiver that deletes the rest of the model while the answers go out:
// the walk stops where the table now ends, and nothing is read past it.
TEST_F(Queries, WalksFollowATableThatShrinksUnderThem)
{
    model();
    for (const char *message : {"get massesPos", "massPos", "get linksPos", "linkEnd", "massSpeed a"})
    {
        out->clear();
        out->onMessage = [this](const kt::Message &) {
            k->nbMass = 1;
            k->nbLink = 0;
        };
        send(message);
        out->onMessage = nullptr;
        EXPECT_EQ(out->messages.size(), 1u) << message;
        k->nbMass = 3;
        k->nbLink = 3;
    }
}

// The same with the engine's own deletion: the walk goes on with the table
// as "delMass" left it, the later masses moved down one slot.
TEST_F(Queries, ADeletionDuringTheAnswersMovesTheRestDown)
{
    model();
    bool deleted = false;
    out->onMessage = [this, &deleted](const kt::Message &) {
        if (!deleted) send("delMass 0");
        deleted = true;
    };
    EXPECT_EQ(textsOf(answers("get massesPos")),
              (std::vector<std::string>{"massesPos 0 1 10 100", "massesPos 1 3 12 102"}));
    out->onMessage = nullptr;
    EXPECT_EQ(k->nbMass, 2);
}

}  // namespace
