// The test interpreter of [kova2d] (its option words, seen through
// "testMassN" and "testLinkN") and the ten test queries.
#include <cmath>

#include "kova2d_outputs_fixture.h"

namespace {

using Texts = Kova2dOutputs::Texts;

struct Tests2d : Kova2dOutputs
{
    // The flag "testMassN" (or "testLinkN") answers for element i, -1 when
    // it answers nothing.
    int verdict(const char *query, int i, const std::string &options)
    {
        out->clear();
        send(std::string(query) + " t " + std::to_string(i) + " " + options);
        if (out->messages.empty()) return -1;
        EXPECT_EQ(out->messages.size(), 1u);
        return static_cast<int>(out->messages[0].f(2));
    }
    int mass(int i, const std::string &options) { return verdict("testMassN", i, options); }
    int link(int i, const std::string &options) { return verdict("testLinkN", i, options); }
    using Kova2dOutputs::mass;
    using Kova2dOutputs::link;
};

struct OptionCase
{
    const char *options;
    int verdicts[3];  // of elements 0, 1, 2
};

TEST_F(Tests2d, MassOptions)
{
    place(0.5f, 0.25f, "a");  // inside the unit circle
    place(3, 4, "b");
    place(-0.5f, 0, "a");
    mass(1).speedX = 3;
    mass(1).speedY = 4;
    mass(0).forceX = 1;
    mass(0).forceY = 1;
    mass(2).forceY = -2;
    mass(2).mobile = 0;
    mass(2).invMass = 0.5f;
    join(0, 1, "l");
    join(1, 2, "l");
    join(1, 0, "m");
    const OptionCase cases[] = {
        {"", {1, 1, 1}},
        {"Id a", {1, 0, 1}},
        {"mobile 1", {1, 1, 0}},
        {"posXSup 0.5 posYInf 4", {1, 0, 0}},
        {"posYSup 0.25", {1, 1, 0}},
        {"speedXSup 3 speedYInf 4.5", {0, 1, 0}},
        {"speedYSup 4", {0, 1, 0}},
        {"speedSup 5", {0, 1, 0}},   // the magnitude of (3, 4)
        {"speedInf 5", {1, 0, 1}},
        {"distanceCircleInf 0 0 1 posXSup 0", {1, 0, 0}},  // the option after the circle applies
        {"distanceCircleSup 0 0 1", {0, 1, 0}},
        {"distanceCircleInf 3 4 -0.5", {0, 1, 0}},  // the radius is squared
        {"massSup 2", {0, 0, 1}},
        {"massInf 2", {1, 1, 0}},
        // the mass force options compare the squared magnitude with t itself
        {"forceSup 2", {1, 0, 1}},
        {"forceSup 3", {0, 0, 1}},
        {"forceInf 3", {1, 1, 0}},
        {"forceInf 0", {1, 1, 1}},
        {"forceSup 0", {1, 1, 1}},
        {"forceSup -1", {1, 1, 1}},
        {"forceInf -1", {0, 0, 0}},
        {"forceXSup 1 forceYInf 1.5", {1, 0, 0}},
        {"forceYInf -1", {0, 0, 1}},
        {"forceYSup 0", {1, 1, 0}},
        {"nbLinkSup 2", {0, 1, 0}},
        {"nbLinkEqual 2", {1, 0, 0}},
        {"nbLinkInf 2", {0, 0, 1}},
        {"nbLinkNameEqual l 1", {1, 0, 1}},
        {"nbLinkNameSup m 0", {1, 1, 0}},
        {"nbLinkNameInf l 2", {1, 0, 1}},
        {"numInf 1", {1, 0, 0}},
        {"numSup 1 numInf 2", {0, 1, 0}},
        {"posXSup 0 5 6 posXInf 1", {1, 0, 0}},  // stray numbers are passed over
        {"posXSup", {1, 1, 0}},                 // a missing threshold reads 0
    };
    for (const OptionCase &c : cases)
        for (int i = 0; i < 3; i++) EXPECT_EQ(mass(i, c.options), c.verdicts[i]) << c.options << ", mass " << i;
}

TEST_F(Tests2d, MagnitudesAreFormedAsTheEngineFormsThem)
{
    // The speed's root is compared in double: |(1, 2)| = 2.2360679... lies
    // below the float nearest to it, which an all-float comparison would
    // take as equal.
    place(0, 0);
    mass(0).speedX = 1;
    mass(0).speedY = 2;
    t_float root5 = static_cast<t_float>(std::sqrt(5.0));
    ASSERT_GT(static_cast<double>(root5), std::sqrt(5.0));
    auto verdict = [this](const char *query, std::vector<t_atom> options) {
        options.insert(options.begin(), {kt::S("t"), kt::F(0)});
        out->clear();
        send(query, options);
        return out->messages.size() == 1 ? static_cast<int>(out->messages[0].f(2)) : -1;
    };
    EXPECT_EQ(verdict("testMassN", {kt::S("speedInf"), kt::F(root5)}), 1);
    EXPECT_EQ(verdict("testMassN", {kt::S("speedSup"), kt::F(root5)}), 0);
    // The circle's squares and sum are single precision: 1 + y² rounds up
    // to r² and is not inside, though the exact sum is.
    t_float y = 4.36e-4f, r = 1.00000012f;
    mass(0).posX = 1;
    mass(0).posY = y;
    ASSERT_EQ(1 + y * y, r * r);
    ASSERT_LT(1 + static_cast<double>(y) * y, static_cast<double>(r) * r);
    std::vector<t_atom> circle = {kt::F(0), kt::F(0), kt::F(r)};
    circle.insert(circle.begin(), kt::S("distanceCircleInf"));
    EXPECT_EQ(verdict("testMassN", circle), 0);
    circle[0] = kt::S("distanceCircleSup");
    EXPECT_EQ(verdict("testMassN", circle), 1);
}

TEST_F(Tests2d, LinkOptions)
{
    for (int i = 0; i < 7; i++) place(i, i % 2 ? 0.25f : 0, i == 2 ? "end" : "mass");
    join(0, 1, "a");            // 0
    join(2, 3, "b");            // 1
    join(4, 5, "h", 6);         // 2: a hinge over 4, 5 (vertex) and 6
    link(0).forceX = 1;
    link(0).forceY = 1;
    link(0).prevLength = 1;
    link(1).forceY = -3;
    link(1).active = 0;
    link(1).prevLength = 0;
    link(2).prevLength = -0.5f;  // a hinge's stored angle
    const OptionCase cases[] = {
        {"Id b", {0, 1, 0}},
        {"active 1", {1, 0, 1}},
        {"lengthSup 0", {1, 1, 0}},
        {"lengthInf 0", {0, 0, 1}},
        {"forceXSup 1 forceYInf 2", {1, 0, 0}},
        {"forceXInf 1", {0, 1, 1}},
        {"forceYSup 0", {1, 0, 1}},
        {"forceYInf -2", {0, 1, 0}},
        // both sides squared: (1, 1) does not reach 2
        {"forceSup 2", {0, 1, 0}},
        {"forceInf 2", {1, 0, 1}},
        {"forceSup -1", {1, 1, 0}},
        {"lengthXSup 1", {1, 1, 1}},
        {"lengthXInf 1", {0, 0, 0}},
        {"lengthYInf 0.5", {1, 1, 1}},
        {"lengthYSup 0.25", {1, 1, 1}},
        {"lengthYSup 0.5", {0, 0, 0}},
        {"connectedTo 1", {1, 0, 0}},
        {"connectedTo 5", {0, 0, 1}},
        {"connectedTo 6", {0, 0, 0}},  // a hinge's third mass is no end
        {"connectedTo end", {0, 1, 0}},
        {"numInf 1", {1, 0, 0}},
        {"numSup 1 numInf 2", {0, 1, 0}},
    };
    for (const OptionCase &c : cases)
        for (int i = 0; i < 3; i++) EXPECT_EQ(link(i, c.options), c.verdicts[i]) << c.options << ", link " << i;
    // a hinge counts for its first mass and its vertex only
    for (int m : {4, 5, 6}) EXPECT_EQ(mass(m, "nbLinkEqual 1"), m == 6 ? 0 : 1) << m;
}

TEST_F(Tests2d, BadWordsAndBadArguments)
{
    place(0, 0);
    place(2, 0);
    join(0, 1);
    size_t mark = kt::consoleMark();
    EXPECT_EQ(mass(0, "posXSup 1 bogus"), 0);  // fails before the word: no error
    EXPECT_EQ(mass(1, "posXSup 1 bogus"), -1);
    EXPECT_EQ(link(0, "posXSup 0"), -1);  // a mass option is no link option
    EXPECT_EQ(errors(mark), (Texts{"Option \"bogus\" not reconized, stoping test",
                                   "Option \"posXSup\" not reconized, stoping test"}));
    // "connectedTo" as the last atom: reported, passed, nothing read past the
    // list; with another atom type likewise, and the scan goes on
    mark = kt::consoleMark();
    EXPECT_EQ(link(0, "connectedTo"), 1);
    out->clear();
    send("testLinkN", {kt::S("t"), kt::F(0), kt::S("connectedTo"), pointer(), kt::S("lengthXSup"), kt::F(3)});
    EXPECT_EQ(texts(), Texts{"testLinkN t 0 0"});
    EXPECT_EQ(errors(mark), (Texts{"bad argument for connectedTo", "bad argument for connectedTo"}));
}

TEST_F(Tests2d, TestMassWalksDownward)
{
    for (int i = 0; i < 5; i++) place(i, 0);
    send("testMass all");
    send("testMassL all");
    send("testMassNumber all numSup 3");
    EXPECT_EQ(texts(), (Texts{"testMass all 4", "testMass all 3", "testMass all 2", "testMass all 1",
                              "testMass all 0", "testMassL all 1 1 1 1 1", "testMassNumber all 2"}));
    for (int i = 0; i < 3; i++) join(i, i + 1);
    out->clear();
    send("testLink l numInf 2");
    send("testLinkL l numInf 2");
    EXPECT_EQ(texts(), (Texts{"testLink l 1", "testLink l 0", "testLinkL l 1 1 0"}));
}

TEST_F(Tests2d, DownwardWalkUnderReceiversThatChangeTheTable)
{
    for (int i = 0; i < 5; i++) place(i, 0);
    // Deleting below the walk: the next index is lowered into the table.
    out->onMessage = [this](const kt::Message &m) {
        if (m.f(1) == 4) k->nbMass = 2;
    };
    send("testMass t");
    EXPECT_EQ(texts(), (Texts{"testMass t 4", "testMass t 1", "testMass t 0"}));
    // Adding: nothing added after the walk started is visited.
    k->nbMass = 3;
    out->clear();
    out->onMessage = [this](const kt::Message &) { place(9, 9); };
    send("testMass t");
    EXPECT_EQ(texts(), (Texts{"testMass t 2", "testMass t 1", "testMass t 0"}));
    EXPECT_EQ(k->nbMass, 6);
    // Emptying the table ends the walk.
    out->clear();
    out->onMessage = [this](const kt::Message &) { send("reset"); };
    send("testMass t");
    EXPECT_EQ(texts(), Texts{"testMass t 5"});
}

TEST_F(Tests2d, AWordThatIsNoOptionStopsEveryQuery)
{
    // Only mass 1 passes the option before the word.
    for (t_float x : {0.f, 5.f, 0.f, 0.f}) place(x, 0);
    array("flags", 6, 7);
    size_t mark = kt::consoleMark();
    send("testMass t posXSup 1 bogus");
    send("testMassL t posXSup 1 bogus");
    send("testMassNumber t posXSup 1 bogus");
    send("testMassT flags posXSup 1 bogus");
    send("testMassN t 1 posXSup 1 bogus");
    send("testMassN t 0 posXSup 1 bogus");
    EXPECT_EQ(texts(), (Texts{"testMassL t 0", "testMassNumber t 0", "testMassN t 0 0"}));
    EXPECT_EQ(kt::readArray("flags"), (Floats{0, 7, 7, 7, 7, 7}));
    EXPECT_EQ(errors(mark).size(), 5u);  // once per query that met the word
}

TEST_F(Tests2d, ArraysIndicesNamesAndEmptyTables)
{
    // empty tables
    send("testMass t");
    send("testMassL t");
    send("testLinkNumber t");
    send("testMassN t 0");  // no element to test: nothing
    send("testLinkN t 3");
    EXPECT_EQ(texts(), (Texts{"testMassL t", "testLinkNumber t 0"}));
    for (int i = 0; i < 8; i++) place(i, 0);
    // the flags of as many masses as the array has words
    array("five", 5, 7);
    send("testMassT five posXSup 2");
    EXPECT_EQ(kt::readArray("five"), (Floats{0, 0, 1, 1, 1}));
    array("ten", 10, 7);
    send("testMassT ten posXInf 2");
    EXPECT_EQ(kt::readArray("ten"), (Floats{1, 1, 0, 0, 0, 0, 0, 0, 7, 7}));
    for (int i = 0; i < 3; i++) join(i, i + 1);
    array("three", 3, 7);
    send("testLinkT three numSup 1 connectedTo 2");
    EXPECT_EQ(kt::readArray("three"), (Floats{0, 1, 1}));
    size_t mark = kt::consoleMark();
    send("testMassT 3");
    send("testLinkT");
    EXPECT_TRUE(kt::consoleSince(mark).empty());
    send("testMassT nowhere");
    EXPECT_EQ(errors(mark), Texts{"nowhere: no such array"});
    // the N forms clamp their index; a float name answers the empty symbol
    out->clear();
    send("testMassN t 2.7");
    send("testMassN t -3 posXSup 1");
    send("testMassN t 1000");
    send("testMassN t posXSup 0");  // the index reads 0; the scan applies the option
    send("testMassNumber 5");
    ASSERT_EQ(out->messages.size(), 5u);
    EXPECT_EQ(texts()[0], "testMassN t 2 1");
    EXPECT_EQ(texts()[1], "testMassN t 0 0");
    EXPECT_EQ(texts()[2], "testMassN t 7 1");
    EXPECT_EQ(texts()[3], "testMassN t 0 1");
    EXPECT_EQ(out->messages[4].s(0), "");
    EXPECT_EQ(out->messages[4].f(1), 8);
}

}  // namespace
