// "get" and the per-element queries, including receivers that change the
// model while the answers are still going out.
#include <cmath>

#include "kova_fixture.h"

namespace {

// A query here sends one message per element, so most checks compare texts(), the whole series in
// order of arrival. A missing, extra or misplaced answer then fails the test. texts() does not
// clear the sink; tests that send several queries clear it in between.
struct Queries : KovaTest
{
    // Masses a, b, a at 1.5, -2, 4 with distinct speeds and forces, and the
    // links p (0,1) and q (2,1).
    void model()
    {
        send("mass a 1 1 1.5");
        send("mass b 1 1 -2");
        send("mass a 1 1 4");
        for (int i = 0; i < 3; i++)
        {
            // Quarters and whole numbers are exact in binary, so they print without rounding
            // digits in the texts compared below.
            mass(i).speedX = 0.25f * (i + 1);
            mass(i).forceX = -3.f * (i + 1);
        }
        send("link p 0 1");
        send("link q 2 1");
    }

    std::vector<std::string> texts()
    {
        std::vector<std::string> t;
        for (const kt::Message &m : out->messages) t.push_back(m.text());
        return t;
    }
};

using Texts = std::vector<std::string>;

TEST_F(Queries, GetAnswersEveryAttributeInEveryForm)
{
    model();
    struct Case
    {
        const char *message;
        Texts answers;
    };
    // The argument decides the suffix of the answer: none for the whole table, "No" for an index,
    // "Id" for an Id. The "Name" attributes put the element's Id where the others put its index. A
    // link reports the positions of its two ends in link order, so q, from mass 2 to mass 1, gives
    // 4 and then -2.
    const Case cases[] = {
        {"get massesPos", {"massesPos 0 1.5", "massesPos 1 -2", "massesPos 2 4"}},
        {"get massesPos 2.7", {"massesPosNo 2 4"}},
        {"get massesPos a", {"massesPosId 0 1.5", "massesPosId 2 4"}},
        {"get massesPosName", {"massesPosName a 1.5", "massesPosName b -2", "massesPosName a 4"}},
        {"get massesPosName 1", {"massesPosNameNo b -2"}},
        {"get massesPosName a", {"massesPosNameId a 1.5", "massesPosNameId a 4"}},
        {"get massesSpeeds", {"massesSpeeds 0 0.25", "massesSpeeds 1 0.5", "massesSpeeds 2 0.75"}},
        {"get massesSpeeds 0", {"massesSpeedsNo 0 0.25"}},
        {"get massesSpeeds b", {"massesSpeedsId 1 0.5"}},
        {"get massesSpeedsName", {"massesSpeedsName a 0.25", "massesSpeedsName b 0.5", "massesSpeedsName a 0.75"}},
        {"get massesSpeedsName 2", {"massesSpeedsNameNo a 0.75"}},
        {"get massesSpeedsName a", {"massesSpeedsNameId a 0.25", "massesSpeedsNameId a 0.75"}},
        {"get massesForces", {"massesForces 0 -3", "massesForces 1 -6", "massesForces 2 -9"}},
        {"get massesForces 1", {"massesForcesNo 1 -6"}},
        {"get massesForces a", {"massesForcesId 0 -3", "massesForcesId 2 -9"}},
        {"get massesForcesName", {"massesForcesName a -3", "massesForcesName b -6", "massesForcesName a -9"}},
        {"get massesForcesName 0", {"massesForcesNameNo a -3"}},
        {"get massesForcesName b", {"massesForcesNameId b -6"}},
        {"get linksPos", {"linksPos 0 1.5 -2", "linksPos 1 4 -2"}},
        {"get linksPos 1", {"linksPosNo 1 4 -2"}},
        {"get linksPos q", {"linksPosId 1 4 -2"}},
        {"get linksPosName", {"linksPosName p 1.5 -2", "linksPosName q 4 -2"}},
        {"get linksPosName 0", {"linksPosNameNo p 1.5 -2"}},
        {"get linksPosName p", {"linksPosNameId p 1.5 -2"}},
    };
    size_t mark = kt::consoleMark();
    for (const Case &c : cases)
    {
        out->clear();
        send(c.message);
        EXPECT_EQ(texts(), c.answers) << c.message;
    }
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Queries, GetValuesAreTheFieldsExactly)
{
    masses({0.1f, 0.2f});
    send("link s 0 1");
    mass(0).speedX = 1e-30f;
    mass(1).forceX = -HUGE_VALF;
    send("get massesSpeeds 0");
    send("get massesForces 1");
    send("get linksPos 0");
    ASSERT_EQ(out->messages.size(), 3u);
    // Atom 0 is the index and atom 1 the value. Reading the atom instead of the text avoids the
    // rounding of printed numbers, so even 0.1f must come back bit for bit.
    EXPECT_EQ(out->messages[0].f(1), 1e-30f);
    EXPECT_EQ(out->messages[1].f(1), -HUGE_VALF);
    EXPECT_EQ(out->messages[2].f(1), 0.1f);
    EXPECT_EQ(out->messages[2].f(2), 0.2f);
}

TEST_F(Queries, GetIndexFormIgnoresIndicesOutsideTheTable)
{
    masses({0, 1, 2});
    send("link s 0 1");
    // -0.7 is cut to 0 and so names mass 0, while -1 below lies outside the table.
    send("get massesPos -0.7");
    // The 9 after the index is ignored.
    send("get massesPos 2 9");
    EXPECT_EQ(texts(), (Texts{"massesPosNo 0 0", "massesPosNo 2 2"}));
    out->clear();
    send("get massesPos -1");
    send("get massesPos 3");
    send("get linksPos 1");  // one link, whatever the number of masses
    // An unknown Id sends nothing at all, where the list outputs would send an empty list.
    send("get massesPos zz");
    // NaN, the infinities and 3e9 in either direction lie outside a 32-bit int, so they must be
    // turned away before any conversion.
    for (t_float f : {std::nanf(""), HUGE_VALF, -HUGE_VALF, 3e9f, -3e9f})
        send("get", {kt::S("massesPos"), kt::F(f)});
    EXPECT_TRUE(out->messages.empty());
    // Three more links make four, so index 3 is valid for links although only masses 0 to 2 exist.
    // Each table has its own limit.
    for (int i = 0; i < 3; i++) send("link s 0 2");
    send("get linksPos 3");
    EXPECT_EQ(texts(), (Texts{"linksPosNo 3 0 2"}));
}

TEST_F(Queries, NotGetAttribute)
{
    masses({0});
    size_t mark = kt::consoleMark();
    send("get");
    send("get 5");
    send("get speed");
    send("get MassesPos");
    send("get", {kt::S("massesPos"), kt::F(0)});  // known: answers
    t_atom pointer;
    // A pointer atom is neither float nor symbol, so it fits neither the index nor the Id form,
    // even after a known attribute.
    SETPOINTER(&pointer, nullptr);
    send("get", {kt::S("massesPos"), pointer});
    // The five errors come from the missing name, the number, the unknown word, the wrong capital
    // and the pointer.
    EXPECT_EQ(errors(mark), Texts(5, "not get attribute"));
    EXPECT_EQ(texts(), (Texts{"massesPosNo 0 0"}));
}

TEST_F(Queries, EmptyTablesAnswerNothing)
{
    size_t mark = kt::consoleMark();
    // Whole-table, index and Id forms are all silent here, without even an error, because there is
    // no element to report.
    for (const char *m : {"get massesPos", "get linksPosName", "get massesPos 0", "massPos", "massSpeed 0",
                          "massForce mass", "linkEnd", "linkPos 0", "linkLength s"})
        send(m);
    EXPECT_TRUE(out->messages.empty());
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Queries, PerElementQueriesCarryIdAndIndex)
{
    model();
    struct Case
    {
        const char *message;
        Texts answers;
    };
    // Each answer carries Id, index and value. The length is end 1 minus end 2, 1.5 - (-2) = 3.5
    // for p, which is the opposite sign to "linkLengthL". The position is the midpoint: (4 - 2) /
    // 2 = 1 for q. An argument after the Id is ignored, and an index outside the table is dropped
    // instead of clamped.
    const Case cases[] = {
        {"massPos", {"massPos a 0 1.5", "massPos b 1 -2", "massPos a 2 4"}},
        {"massPos 1.9", {"massPos b 1 -2"}},
        {"massPos a 7", {"massPos a 0 1.5", "massPos a 2 4"}},
        {"massSpeed 2", {"massSpeed a 2 0.75"}},
        {"massSpeed b", {"massSpeed b 1 0.5"}},
        {"massForce", {"massForce a 0 -3", "massForce b 1 -6", "massForce a 2 -9"}},
        {"linkEnd", {"linkEnd p 0 1.5 -2", "linkEnd q 1 4 -2"}},
        {"linkEnd q", {"linkEnd q 1 4 -2"}},
        {"linkPos 0", {"linkPos p 0 -0.25"}},
        {"linkPos q", {"linkPos q 1 1"}},
        {"linkLength", {"linkLength p 0 3.5", "linkLength q 1 6"}},
        {"massPos -1", {}},
        {"massPos 3", {}},
        {"linkLength 2", {}},
        {"massForce zz", {}},
    };
    for (const Case &c : cases)
    {
        out->clear();
        send(c.message);
        EXPECT_EQ(texts(), c.answers) << c.message;
    }
}

TEST_F(Queries, LinkGeometryIsMeasuredAfresh)
{
    masses({0, 3});
    send("link s 0 1");
    send("linkLength 0");
    send("linkPos 0");
    // Moves both ends without a step, so a stored length would still read -3 in the second query.
    mass(1).posX = 0.3f;
    mass(0).posX = 0.1f;
    send("linkLength 0");
    send("linkPos 0");
    ASSERT_EQ(out->messages.size(), 4u);
    EXPECT_EQ(out->messages[0].f(2), -3.f);
    EXPECT_EQ(out->messages[1].f(2), 1.5f);
    EXPECT_EQ(out->messages[2].f(2), 0.1f - 0.3f);
    EXPECT_EQ(out->messages[3].f(2), (0.1f + 0.3f) / 2);
    // The queries only read: the link keeps the length from its creation, although its ends now
    // lie 0.2 apart.
    EXPECT_EQ(link(0).prevLength, -3.f);
}

TEST_F(Queries, OtherFirstAtomsAnswerNothing)
{
    masses({0});
    t_atom pointer;
    SETPOINTER(&pointer, nullptr);
    size_t mark = kt::consoleMark();
    // A mass exists, so the silence of the mass queries comes from the pointer and not from an
    // empty table. Unlike "get", these queries print no error for it.
    for (const char *q : {"massPos", "massSpeed", "massForce", "linkEnd", "linkPos", "linkLength"})
        send(q, {pointer});
    EXPECT_TRUE(out->messages.empty());
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Queries, WalksSurviveReceiversThatDeleteAndReset)
{
    const char *const walks[] = {"get massesPos", "get massesPosName mass", "get linksPos", "get linksPosName s",
                                 "massPos",       "massSpeed mass",         "massForce",    "linkEnd",
                                 "linkPos s",     "linkLength"};
    for (const char *walk : walks)
    {
        // The previous round ends with the tables emptied by its receiver, but the reset makes
        // each walk start from the same model regardless.
        send("reset");
        masses({0, 1, 2, 3});
        for (int i = 0; i < 3; i++) send("link s " + std::to_string(i) + " " + std::to_string(i + 1));
        out->clear();
        // The masses move down by one while the walk goes on to the next index. After the first
        // answer three are left and index 1 is read; after the second two are left, and index 2
        // ends the walk. This needs the count to be read again after every answer.
        out->onMessage = [this](const kt::Message &) { send("delMass 0"); };
        send(walk);
        // each answer removes the first mass and its link: 4 masses give
        // answers for 0 and 2, 3 links for 0 and 1
        EXPECT_EQ(out->messages.size(), 2u) << walk;
        out->onMessage = [this](const kt::Message &) {
            // Empties both tables and runs a step while the walk is still in progress, so the walk
            // must not go on with an element it looked up earlier.
            send("reset");
            send("bang");
        };
        // These join the two masses and the one link that survived the deletions. Every walk
        // therefore has more than one element ahead, and a single answer shows that the reset
        // ended it.
        masses({0, 1});
        send("link s 0 1");
        out->clear();
        send(walk);
        EXPECT_EQ(out->messages.size(), 1u) << walk;
        out->onMessage = nullptr;
    }
}

}  // namespace
