// The test interpreter, called directly on a live [kova]: option words, their
// arguments and the scan rules, for masses and for links.
#include <cmath>

#include "engine1d/kova_test.h"
#include "kova_fixture.h"

namespace {

// "q" stands in atom 0, which belongs to the query and is never read.
std::vector<t_atom> optionList(const std::string &options) { return kt::atoms("q " + options); }

t_atom odd()
{
    t_atom a;
    SETSEMI(&a);  // neither a float nor a symbol
    return a;
}

struct Interpreter : KovaTest
{
    int massResult(int i, const std::vector<t_atom> &list)
    {
        return kova_test_1d_mass(i, k, static_cast<int>(list.size()), list.data());
    }
    int linkResult(int i, const std::vector<t_atom> &list)
    {
        return kova_test_1d_link(i, k, static_cast<int>(list.size()), list.data());
    }
    // One character per element: '1' pass, '0' fail, 'x' unknown word.
    std::string massResults(const std::string &options)
    {
        std::vector<t_atom> list = optionList(options);
        std::string r;
        for (int i = 0; i < k->nbMass; i++) r += "x01"[massResult(i, list) + 1];
        return r;
    }
    std::string linkResults(const std::string &options)
    {
        std::vector<t_atom> list = optionList(options);
        std::string r;
        for (int i = 0; i < k->nbLink; i++) r += "x01"[linkResult(i, list) + 1];
        return r;
    }

    // Five masses with differing fields, linked s 0-1, s 1-2, t 2-3; mass 4
    // is isolated.
    void massModel()
    {
        send("mass a 1 2 0");
        send("mass b 0 1 3");
        send("mass a 1 4 5");
        send("mass c 1 1 1");
        send("mass c 1 0.5 7");
        const t_float speeds[] = {-1, 0, 2, 0.5f, 0};
        const t_float forces[] = {2, -1, 0, 0, 0};
        for (int i = 0; i < 5; i++)
        {
            mass(i).speedX = speeds[i];
            mass(i).forceX = forces[i];
        }
        send("link s 0 1");
        send("link s 1 2");
        send("link t 2 3");
    }

    // Masses a, b, c at 0, 3, 5; links s 0-1, s 2-1, t 0-2, the last one
    // inactive; then mass 1 moves to 4, after the lengths were stored.
    void linkModel()
    {
        send("mass a 1 1 0");
        send("mass b 1 1 3");
        send("mass c 1 1 5");
        send("link s 0 1");
        send("link s 2 1");
        send("link t 0 2");
        link(0).forceX = 1;
        link(1).forceX = -2;
        link(2).active = 0;
        mass(1).posX = 4;
    }
};

TEST_F(Interpreter, EmptyListPassesEveryElement)
{
    masses({0, 1});
    send("link s 0 1");
    std::vector<t_atom> justName = {kt::S("q")};
    EXPECT_EQ(massResult(1, justName), KOVA_TEST_PASS);
    EXPECT_EQ(linkResult(0, justName), KOVA_TEST_PASS);
    EXPECT_EQ(kova_test_1d_mass(0, k, 0, nullptr), KOVA_TEST_PASS);
    EXPECT_EQ(kova_test_1d_link(0, k, 0, nullptr), KOVA_TEST_PASS);
    // Atom 0 is the query's, even when it is an option word.
    EXPECT_EQ(massResult(0, kt::atoms("posXSup")), KOVA_TEST_PASS);
    EXPECT_EQ(massResult(0, kt::atoms("foo")), KOVA_TEST_PASS);
}

TEST_F(Interpreter, MassOptions)
{
    massModel();
    size_t mark = kt::consoleMark();
    struct Case
    {
        const char *options;
        const char *results;  // masses 0 to 4
    } cases[] = {
        {"Id a", "10100"},
        {"Id A", "00000"},
        {"Id 3", "00000"},  // a float reads as the empty symbol
        {"mobile 1", "10111"},
        {"mobile 0", "01000"},
        {"mobile 0.5", "00000"},
        {"posXSup 3", "01101"},
        {"posXInf 3", "10010"},
        {"posXSup", "11111"},  // threshold 0, then the list ends
        {"posXSup 0 5 6 posXInf 1", "10000"},
        {"posXSup foo", "11111"},  // the option swallows the symbol
        {"speedXSup 0", "01111"},
        {"speedSup 0", "01111"},
        {"speedXInf 0.5", "11001"},
        {"speedInf 0.5", "11001"},
        {"distanceInf 3 -2", "01000"},
        {"distanceSup 3 2", "10111"},
        {"distanceInf 3", "00000"},  // radius 0
        {"massSup 2", "10100"},
        {"massInf 2", "01011"},
        {"forceSup 0", "10111"},
        {"forceXSup 0", "10111"},
        {"forceInf 0", "01000"},
        {"forceXInf 0", "01000"},
        {"nbLinkSup 0", "11110"},
        {"nbLinkSup 1", "01100"},
        {"nbLinkSup 2", "00000"},
        {"nbLinkInf 2", "10011"},
        {"nbLinkEqual 0", "00001"},
        {"nbLinkEqual 2", "01100"},
        {"nbLinkNameSup s 1", "01000"},
        {"nbLinkNameInf s 1", "00011"},
        {"nbLinkNameEqual t 1", "00110"},
        {"nbLinkNameEqual zz 0", "11111"},
        {"nbLinkNameSup 5 0", "00000"},  // no link has the empty Id
        {"Id a posXSup 1", "00100"},
        {"mobile 1 nbLinkEqual 1", "10010"},
    };
    for (const Case &c : cases) EXPECT_EQ(massResults(c.options), c.results) << c.options;
    EXPECT_TRUE(errors(mark).empty());
}

TEST_F(Interpreter, NaNArgumentsFailEveryComparison)
{
    massModel();
    for (const char *option : {"posXSup", "posXInf", "massSup", "nbLinkEqual"})
    {
        std::vector<t_atom> list = {kt::S("q"), kt::S(option), kt::F(std::nanf(""))};
        for (int i = 0; i < 5; i++) EXPECT_EQ(massResult(i, list), KOVA_TEST_FAIL) << option << " " << i;
    }
}

TEST_F(Interpreter, LinkCountsALinkOnce)
{
    massModel();
    link(0).mass2 = &mass(0);  // both ends at mass 0
    EXPECT_EQ(massResults("nbLinkEqual 1"), "11010");
}

TEST_F(Interpreter, LinkOptions)
{
    linkModel();
    size_t mark = kt::consoleMark();
    struct Case
    {
        const char *options;
        const char *results;  // links 0 to 2
    } cases[] = {
        {"Id s", "110"},
        {"Id t", "001"},
        {"active 1", "110"},
        {"active 0", "001"},
        {"forceXSup 0", "101"},
        {"forceSup 0", "101"},
        {"forceXInf 0", "010"},
        {"forceInf 0", "010"},
        {"lengthSup 0", "010"},  // stored lengths -3, 2, -5
        {"lengthInf -3", "001"},
        {"lengthSup -3", "110"},
        {"lengthXSup 0", "111"},  // measured now: 4, 1, 5
        {"lengthXSup 4", "101"},
        {"lengthXInf 4", "010"},
        {"connectedTo 0", "101"},
        {"connectedTo 1", "110"},
        {"connectedTo 2", "011"},
        {"connectedTo 1.5", "000"},
        {"connectedTo b", "110"},
        {"connectedTo a connectedTo c", "001"},
        {"connectedTo zz", "000"},
        {"Id s lengthXSup 2", "100"},
    };
    for (const Case &c : cases) EXPECT_EQ(linkResults(c.options), c.results) << c.options;
    EXPECT_TRUE(errors(mark).empty());
}

TEST_F(Interpreter, ConnectedToWithoutAUsableArgument)
{
    linkModel();
    struct Case
    {
        std::vector<t_atom> list;
        int result;
    } cases[] = {
        // reported, then the odd atom is passed over and "Id t" decides
        {{kt::S("q"), kt::S("connectedTo"), odd(), kt::S("Id"), kt::S("t")}, KOVA_TEST_FAIL},
        // the missing argument reads as a bad one: reported, nothing decided
        {{kt::S("q"), kt::S("Id"), kt::S("s"), kt::S("connectedTo")}, KOVA_TEST_PASS},
        {{kt::S("q"), kt::S("connectedTo")}, KOVA_TEST_PASS},
    };
    for (const Case &c : cases)
    {
        size_t mark = kt::consoleMark();
        EXPECT_EQ(linkResult(0, c.list), c.result);
        EXPECT_EQ(errors(mark), std::vector<std::string>{"bad argument for connectedTo"});
    }
    // The list ends at the bare word: nothing beyond it is read.
    std::vector<t_atom> list = {kt::S("q"), kt::S("connectedTo"), kt::S("b")};
    size_t mark = kt::consoleMark();
    EXPECT_EQ(kova_test_1d_link(2, k, 2, list.data()), KOVA_TEST_PASS);
    EXPECT_EQ(errors(mark).size(), 1u);
}

TEST_F(Interpreter, UnknownWordStopsTheTestWhenReached)
{
    masses({0, 200});
    size_t mark = kt::consoleMark();
    std::vector<t_atom> list = optionList("posXSup 100 foo 1");
    EXPECT_EQ(massResult(0, list), KOVA_TEST_FAIL);
    EXPECT_TRUE(errors(mark).empty());
    EXPECT_EQ(massResult(1, list), KOVA_TEST_UNKNOWN);
    EXPECT_EQ(errors(mark), std::vector<std::string>{"Option \"foo\" not reconized, stoping test"});
}

TEST_F(Interpreter, EachInterpreterKnowsOnlyItsOwnWords)
{
    masses({0, 1});
    send("link s 0 1");
    size_t mark = kt::consoleMark();
    EXPECT_EQ(massResult(0, optionList("active 1")), KOVA_TEST_UNKNOWN);
    EXPECT_EQ(linkResult(0, optionList("posXSup 0")), KOVA_TEST_UNKNOWN);
    EXPECT_EQ(linkResult(0, optionList("posxsup 0")), KOVA_TEST_UNKNOWN);
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"Option \"active\" not reconized, stoping test",
                                                      "Option \"posXSup\" not reconized, stoping test",
                                                      "Option \"posxsup\" not reconized, stoping test"}));
}

TEST_F(Interpreter, Square) { EXPECT_EQ(kova_sqr(-1.5f), 2.25f); }

}  // namespace
