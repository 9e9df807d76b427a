// The ten test families: what each answers or writes, their stops on an
// unknown word, and walks that a receiver changes under them.
#include "kova3d_outputs_fixture.h"

namespace {

struct TestQueries : Kova3dOutputsTest
{
    t_object *table = nullptr;

    // Five masses at X = 0, 1, 2, 3, 4; links l 0-1, l 1-2.
    void model()
    {
        for (int i = 0; i < 5; i++) putMass("m", static_cast<t_float>(i), 0, 0);
        putLink("l", 0, 1);
        putLink("l", 1, 2);
    }
    Floats written(const std::string &message, int size)
    {
        if (table) kt::destroy(table);
        table = kt::makeArray("t", size);
        kt::writeArray("t", Floats(static_cast<size_t>(size), -1));
        send(message);
        return kt::readArray("t");
    }
};

struct Case
{
    const char *message;
    std::vector<std::string> answers;
};

TEST_F(TestQueries, AnswersOfEachFamily)
{
    model();
    const Case cases[] = {
        {"testMass q", {"testMass q 0", "testMass q 1", "testMass q 2", "testMass q 3", "testMass q 4"}},
        {"testMass q posXSup 3", {"testMass q 3", "testMass q 4"}},
        {"testLink q connectedTo 2", {"testLink q 1"}},
        {"testMassL q posXInf 2", {"testMassL q 1 1 0 0 0"}},
        {"testLinkL q connectedTo 0", {"testLinkL q 1 0"}},
        {"testMassN q 2.7 posXSup 2", {"testMassN q 2 1"}},
        {"testMassN q -3 posXSup 2", {"testMassN q 0 0"}},
        {"testMassN q 99 posXSup 2", {"testMassN q 4 1"}},
        {"testLinkN q 1 connectedTo 0", {"testLinkN q 1 0"}},
        {"testMassNumber q posXSup 1", {"testMassNumber q 4"}},
        {"testLinkNumber q Id l", {"testLinkNumber q 2"}},
        // The name is atom 0 as a symbol: a float there gives the empty symbol.
        {"testMassNumber 7", {"testMassNumber  5"}},
    };
    for (const Case &c : cases) EXPECT_EQ(textsOf(answers(c.message)), c.answers) << c.message;
}

TEST_F(TestQueries, TableFormsWriteAFlagPerElement)
{
    model();
    EXPECT_EQ(written("testMassT t posXSup 1", 3), (Floats{0, 1, 1}));
    EXPECT_EQ(written("testMassT t posXSup 1", 7), (Floats{0, 1, 1, 1, 1, -1, -1}));
    EXPECT_EQ(written("testLinkT t connectedTo 2", 3), (Floats{0, 1, -1}));
    // A name that is no symbol, or none: nothing at all.
    size_t mark = kt::consoleMark();
    EXPECT_EQ(written("testMassT 3 posXSup 1", 2), (Floats{-1, -1}));
    send("testLinkT");
    EXPECT_TRUE(kt::consoleSince(mark).empty());
    send("testMassT nowhere");
    EXPECT_EQ(errors(mark), std::vector<std::string>{"nowhere: no such array"});
}

TEST_F(TestQueries, EmptyTables)
{
    const Case cases[] = {
        {"testMass q", {}},
        {"testMassL q", {"testMassL q"}},
        {"testLinkL q", {"testLinkL q"}},
        {"testMassNumber q", {"testMassNumber q 0"}},
        {"testLinkNumber q", {"testLinkNumber q 0"}},
        // No element to test: nothing is read, nothing sent.
        {"testMassN q 0", {}},
        {"testLinkN q 0 connectedTo 1", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(textsOf(answers(c.message)), c.answers) << c.message;
    putMass("m", 0, 0, 0);
    EXPECT_TRUE(answers("testLinkN q 0 connectedTo 0").empty());
}

// An unknown word stops every walk at the element that meets it.
TEST_F(TestQueries, AnUnknownWordStopsTheWalk)
{
    model();
    struct Stop
    {
        const char *message;
        std::vector<std::string> answers;
        bool reached;  // whether an element reaches the word
    };
    const Stop cases[] = {
        {"testMass q posXInf 2 bogus", {}, true},
        {"testMassL q posXSup 2 bogus", {"testMassL q 0 0"}, true},
        {"testMassNumber q posXSup 2 bogus", {"testMassNumber q 0"}, true},
        {"testMassN q 3 posXSup 2 bogus", {}, true},
        {"testLinkL q bogus", {"testLinkL q"}, true},
        // The one element fails before the word: answered, and the word unseen.
        {"testMassN q 1 posXSup 2 bogus", {"testMassN q 1 0"}, false},
    };
    for (const Stop &c : cases)
    {
        size_t mark = kt::consoleMark();
        EXPECT_EQ(textsOf(answers(c.message)), c.answers) << c.message;
        EXPECT_EQ(errors(mark).size(), c.reached ? 1u : 0u) << c.message;
    }
    size_t mark = kt::consoleMark();
    EXPECT_EQ(written("testMassT t posXSup 2 bogus", 5), (Floats{0, 0, -1, -1, -1}));
    EXPECT_EQ(errors(mark), std::vector<std::string>{"Option \"bogus\" not reconized, stoping test"});
}

TEST_F(TestQueries, ConnectedToAsTheLastAtom)
{
    model();
    size_t mark = kt::consoleMark();
    EXPECT_EQ(answer("testLinkL q connectedTo").text(), "testLinkL q 1 1");
    EXPECT_EQ(errors(mark), std::vector<std::string>(2, "bad argument for connectedTo"));
}

// Answers go out during the walk: a receiver that deletes elements ends it
// where the table now ends, and no deleted element is tested or read.
TEST_F(TestQueries, TheWalkFollowsTheTableAsReceiversLeaveIt)
{
    model();
    out->onMessage = [this](const kt::Message &) { k->nbMass = 2; };
    EXPECT_EQ(textsOf(answers("testMass q")), (std::vector<std::string>{"testMass q 0", "testMass q 1"}));
    k->nbMass = 5;
    out->onMessage = [this](const kt::Message &) { k->nbLink = 0; };
    EXPECT_EQ(textsOf(answers("testLink q")), std::vector<std::string>{"testLink q 0"});
    out->onMessage = nullptr;
}

}  // namespace
