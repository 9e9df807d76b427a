// "testMass", "testLink" and their array, list, single-element and count
// forms.
#include <cmath>

#include "kova_fixture.h"

namespace {

using TestQueries = KovaTest;

// Checks how one selection of masses or links is reported in five forms: a message per passing
// element, flags in a named array, a list of flags, one chosen element, and a count. Tests send a
// query and compare the replies caught by the sink, turned into text, with the expected lines.
// Array replies are read back from the array, and errors are gathered from a console mark taken
// before the query. An unknown option met on the way, or a receiver that shrinks the tables, ends
// the walk early.
std::vector<std::string> texts(const kt::Sink &sink)
{
    std::vector<std::string> t;
    for (const kt::Message &m : sink.messages) t.push_back(m.text());
    return t;
}

using Texts = std::vector<std::string>;

const char *unknownWord = "Option \"foo\" not reconized, stoping test";

TEST_F(TestQueries, WithoutOptionsEveryElementPasses)
{
    masses({0, 1, 2});
    send("link s 0 1");
    send("link s 1 2");
    send("testMass q");
    send("testMassNumber q");
    send("testMassL q");
    send("testLink r");
    send("testLinkNumber r");
    send("testLinkL r");
    EXPECT_EQ(texts(*out), (Texts{"testMass q 0", "testMass q 1", "testMass q 2", "testMassNumber q 3",
                                  "testMassL q 1 1 1", "testLink r 0", "testLink r 1", "testLinkNumber r 2",
                                  "testLinkL r 1 1"}));
}

// posXSup includes equality: of 0, 5, 2 and 7, the mass at exactly 2 passes with 5 and 7.
// connectedTo 1 accepts mass 1 at either end, here links 0-1 and 1-2.
TEST_F(TestQueries, EachFormReportsTheSameSelection)
{
    masses({0, 5, 2, 7});
    send("link s 0 1");
    send("link t 1 2");
    send("link s 2 3");
    send("testMass q posXSup 2");
    send("testMassL q posXSup 2");
    send("testMassNumber q posXSup 2");
    send("testLink q Id s");
    send("testLinkL q Id s");
    send("testLinkNumber q connectedTo 1");
    EXPECT_EQ(texts(*out), (Texts{"testMass q 1", "testMass q 2", "testMass q 3", "testMassL q 0 1 1 1",
                                  "testMassNumber q 3", "testLink q 0", "testLink q 2", "testLinkL q 1 0 1",
                                  "testLinkNumber q 2"}));
}

// With nothing to walk, the list and the count still answer, empty and 0. The per-element, array
// and single-element forms stay silent.
TEST_F(TestQueries, EmptyTables)
{
    kt::makeArray("flags", 3);
    kt::writeArray("flags", {7, 7, 7});
    size_t mark = kt::consoleMark();
    for (const char *family : {"Mass", "Link"})
    {
        std::string f = family;
        send("test" + f + " q");
        send("test" + f + "T flags");
        send("test" + f + "L q");
        send("test" + f + "N q 0");
        send("test" + f + "Number q");
    }
    EXPECT_EQ(texts(*out), (Texts{"testMassL q", "testMassNumber q 0", "testLinkL q", "testLinkNumber q 0"}));
    EXPECT_EQ(kt::readArray("flags"), (std::vector<t_float>{7, 7, 7}));
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(TestQueries, ArrayFormWritesAsManyWordsAsBothHave)
{
    masses({0, 5, 2, 7, 1, 9, 3, 4});
    kt::makeArray("short", 5);
    kt::makeArray("long", 12);
    kt::writeArray("long", std::vector<t_float>(12, 7));
    send("testMassT short posXSup 3");
    EXPECT_EQ(kt::readArray("short"), (std::vector<t_float>{0, 1, 0, 1, 0}));
    send("testMassT long posXSup 3");
    EXPECT_EQ(kt::readArray("long"), (std::vector<t_float>{0, 1, 0, 1, 0, 1, 1, 1, 7, 7, 7, 7}));
    send("link s 0 1");
    send("link t 1 2");
    send("testLinkT short Id s");
    // Two links write two words; the 0 1 0 behind them remains from the mass query above.
    EXPECT_EQ(kt::readArray("short"), (std::vector<t_float>{1, 0, 0, 1, 0}));
    EXPECT_TRUE(out->messages.empty());
}

TEST_F(TestQueries, ArrayFormNeedsAnArrayName)
{
    masses({0});
    size_t mark = kt::consoleMark();
    send("testMassT zz");
    send("testLinkT zz");
    send("testMassT 3 posXSup 0");
    send("testMassT");
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"zz: no such array", "zz: no such array"}));
    EXPECT_EQ(kt::consoleSince(mark).size(), 2u);
}

TEST_F(TestQueries, SingleElementIndexIsClamped)
{
    masses({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Indexes are truncated and then held within the table: 2.7 reads as 2, -3 and NaN as 0, 1000
    // as 9. Mass 2 sits at 2 and passes, mass 0 sits at 0 and fails.
    send("testMassN q 2.7 posXSup 2");
    send("testMassN q -3 posXSup 2");
    send("testMassN q 1000");
    send("testMassN", {kt::S("q"), kt::F(std::nanf(""))});
    send("testMassN q posXSup 0");  // atom 1 reads as index 0 and is also the option
    send("testMassN q posXSup 1");
    send("testMassN q");
    EXPECT_EQ(texts(*out), (Texts{"testMassN q 2 1", "testMassN q 0 0", "testMassN q 9 1", "testMassN q 0 1",
                                  "testMassN q 0 1", "testMassN q 0 0", "testMassN q 0 1"}));
    out->clear();
    send("link s 0 1");
    send("link t 1 2");
    send("testLinkN q 5 Id t");
    send("testLinkN q 0 Id t");
    EXPECT_EQ(texts(*out), (Texts{"testLinkN q 1 1", "testLinkN q 0 0"}));
}

// Masses 1 and 3 pass the option before the unknown word, mass 0 fails it
// first: the walk stops at mass 1, where the word is met.
TEST_F(TestQueries, UnknownWordStopsTheWalkWhereItIsMet)
{
    masses({0, 2, 0, 3});
    kt::makeArray("flags", 4);
    kt::writeArray("flags", {7, 7, 7, 7});
    struct Case
    {
        const char *message;
        Texts answers;
    } cases[] = {
        {"testMass q posXSup 1 foo", {}},
        {"testMassL q posXSup 1 foo", {"testMassL q 0"}},
        {"testMassNumber q posXSup 1 foo", {"testMassNumber q 0"}},
        {"testMassN q 1 posXSup 1 foo", {}},
        {"testMassT flags posXSup 1 foo", {}},
    };
    for (const Case &c : cases)
    {
        out->clear();
        size_t mark = kt::consoleMark();
        send(c.message);
        // The list and the count answer with what was gathered before the stop, one flag and a
        // count of 0. The other forms send nothing.
        EXPECT_EQ(texts(*out), c.answers) << c.message;
        EXPECT_EQ(errors(mark), std::vector<std::string>{unknownWord}) << c.message;
    }
    // Mass 0 fails before the word is reached, so its 0 is written. The walk stops at mass 1, and
    // words 1 to 3 keep their 7.
    EXPECT_EQ(kt::readArray("flags"), (std::vector<t_float>{0, 7, 7, 7}));

    // Every element failing before the word: no error, a complete answer.
    out->clear();
    size_t mark = kt::consoleMark();
    // Options are tested in order and the first failure settles the element, so foo is not read
    // here: mass 2 is at 0, and no mass reaches 10.
    send("testMassN q 2 posXSup 1 foo");
    send("testMassNumber q posXSup 10 foo");
    send("testMassL q posXSup 10 foo");
    EXPECT_EQ(texts(*out), (Texts{"testMassN q 2 0", "testMassNumber q 0", "testMassL q 0 0 0 0"}));
    EXPECT_TRUE(errors(mark).empty());
}

TEST_F(TestQueries, NameThatIsNoSymbolAnswersTheEmptySymbol)
{
    masses({0});
    send("testMass 5");
    send("testMassNumber");
    send("testMassN 3 0");
    ASSERT_EQ(out->messages.size(), 3u);
    for (const kt::Message &m : out->messages) EXPECT_EQ(m.s(0), "") << m.text();
    EXPECT_EQ(out->messages[2].f(1), 0.f);
}

TEST_F(TestQueries, WalkFollowsReceiversThatDeleteAndReset)
{
    masses({0, 1, 2, 3});
    // The receiver runs inside the query and removes mass 0 each time. Three masses are left after
    // index 0 and two after index 1, so index 2 is out of range. The walk must therefore read the
    // mass count afresh on each turn.
    out->onMessage = [this](const kt::Message &) { send("delMass 0"); };
    send("testMass q");
    EXPECT_EQ(texts(*out), (Texts{"testMass q 0", "testMass q 1"}));
    out->clear();
    masses({0, 1, 2});
    send("link s 0 1");
    send("link s 1 2");
    // The reset empties the link table during the first reply, so index 1 is not visited.
    out->onMessage = [this](const kt::Message &) { send("reset"); };
    send("testLink q");
    EXPECT_EQ(texts(*out), (Texts{"testLink q 0"}));
}

}  // namespace
