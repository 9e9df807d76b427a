// The test interpreter, called directly on a live [kova3d]: option words,
// their comparison rules and widths, and the scan.
#include <cmath>
#include <limits>

#include "engine3d/kova3d_test.h"
#include "kova3d_outputs_fixture.h"

namespace {

// "q" stands in atom 0, which belongs to the query and is never read.
std::vector<t_atom> optionList(const std::string &options) { return kt::atoms("q " + options); }

struct Interpreter : Kova3dOutputsTest
{
    // One character per element: '1' pass, '0' fail, 'x' unknown word.
    std::string massResults(const std::vector<t_atom> &list)
    {
        std::string r;
        for (int i = 0; i < k->nbMass; i++)
            r += "x01"[kova3d_test_3d_mass(i, k, static_cast<int>(list.size()), list.data()) + 1];
        return r;
    }
    std::string linkResults(const std::vector<t_atom> &list)
    {
        std::string r;
        for (int i = 0; i < k->nbLink; i++)
            r += "x01"[kova3d_test_3d_link(i, k, static_cast<int>(list.size()), list.data()) + 1];
        return r;
    }
    std::string massResults(const std::string &options) { return massResults(optionList(options)); }
    std::string linkResults(const std::string &options) { return linkResults(optionList(options)); }

    // Five masses: a at (-1, 0, 2), b fixed at (0, 1, -1) of mass 2, a at
    // (0.5, -2, 0), c at (3, 4, 0), c at (0, 0, 0); links s 0-1, s 1-2, t 2-3,
    // mass 4 isolated.
    void massModel()
    {
        putMass("a", -1, 0, 2);
        MassRecord3D &b = putMass("b", 0, 1, -1);
        b.mobile = 0;
        b.invMass = 0.5f;
        putMass("a", 0.5f, -2, 0);
        putMass("c", 3, 4, 0);
        putMass("c", 0, 0, 0);
        const t_float speeds[5][3] = {{1, 0, 0}, {0, 3, 4}, {0, 0, -2}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}};
        const t_float forces[5][3] = {{1.5f, 0, 0}, {0, -1, 0}, {0, 0, 2}, {0, 0, 0}, {1, 1, 1}};
        for (int i = 0; i < 5; i++)
        {
            mass(i).speedX = speeds[i][0];
            mass(i).speedY = speeds[i][1];
            mass(i).speedZ = speeds[i][2];
            mass(i).forceX = forces[i][0];
            mass(i).forceY = forces[i][1];
            mass(i).forceZ = forces[i][2];
        }
        putLink("s", 0, 1);
        putLink("s", 1, 2);
        putLink("t", 2, 3);
    }

    // Masses a (0, 0, 0), b (2, 0.5, 1), c (0.5, 3, -1); links s 0-1 with
    // force (3, 4, 0), s 2-1 inactive, t 0-2; stored lengths 1, 2, 3.
    void linkModel()
    {
        putMass("a", 0, 0, 0);
        putMass("b", 2, 0.5f, 1);
        putMass("c", 0.5f, 3, -1);
        LinkRecord3D &l0 = putLink("s", 0, 1);
        l0.forceX = 3;
        l0.forceY = 4;
        l0.prevLength = 1;
        LinkRecord3D &l1 = putLink("s", 2, 1);
        l1.active = 0;
        l1.forceZ = -1;
        l1.prevLength = 2;
        putLink("t", 0, 2).prevLength = 3;
    }
};

struct Case
{
    const char *options;
    const char *results;
};

TEST_F(Interpreter, MassOptions)
{
    massModel();
    const Case cases[] = {
        {"", "11111"},
        {"Id a", "10100"},
        {"Id", "00000"},
        {"mobile 0", "01000"},
        {"posXSup 0", "01111"},
        {"posXSup 0 posXInf 1", "01101"},
        {"posXSup 1 posXInf 1", "00000"},
        {"posYSup 0", "11011"},
        {"posYInf 0", "00100"},
        {"posZSup 0", "10111"},
        {"posZInf 0", "01000"},
        {"speedXSup 1", "10000"},
        {"speedXInf 0.5", "01110"},
        {"speedYSup 3", "01000"},
        {"speedYInf 0.5", "10110"},
        {"speedZSup 0", "11011"},
        {"speedZInf 0", "00100"},
        {"speedSup 0", "11111"},
        {"speedInf 0", "00000"},
        {"speedSup 5", "01000"},
        {"speedInf 2", "10011"},
        // Squared distances from the origin 5, 2, 4.25, 25, 0, against r².
        {"distanceCircleInf 0 0 0 2", "01001"},
        {"distanceCircleInf 0 0 0 2.3", "11101"},
        {"distanceCircleSup 0 0 0 2.3", "00010"},
        {"distanceCircleSup 0 0 0 2", "10110"},
        {"distanceCircleInf 3 4 0 0.1", "00010"},
        {"massSup 2", "01000"},
        {"massInf 2", "10111"},
        // The summed squared force against the threshold itself.
        {"forceSup 2", "10101"},
        {"forceSup 3", "00101"},
        {"forceInf 2", "01010"},
        {"forceSup 0", "11111"},
        {"forceInf 0", "11111"},
        {"forceXSup 1", "10001"},
        {"forceXInf 1", "01110"},
        {"forceYSup 0", "10111"},
        {"forceYInf 0", "01000"},
        {"forceZSup 1", "00101"},
        {"forceZInf 1", "11010"},
        {"nbLinkSup 1", "01100"},
        {"nbLinkSup 2", "00000"},
        {"nbLinkInf 1", "00001"},
        {"nbLinkEqual 2", "01100"},
        {"nbLinkEqual 0", "00001"},
        {"nbLinkNameSup s 1", "01000"},
        {"nbLinkNameInf t 1", "11001"},
        {"nbLinkNameEqual t 1", "00110"},
        {"nbLinkNameEqual zz 0", "11111"},
        // A leading float, and stray floats between options, are skipped.
        {"3 posXSup 0", "01111"},
        {"posXSup 0 7 8 posXInf 1", "01101"},
        // Arguments are taken by position: the symbol reads as 0, the 5 is skipped.
        {"posXSup x 5", "01111"},
    };
    for (const Case &c : cases) EXPECT_EQ(massResults(c.options), c.results) << c.options;
}

// The speed magnitude is compared in double precision: |(1, 2, 0)| = √5 lies
// just below the float nearest to it, so that float is above the magnitude.
TEST_F(Interpreter, SpeedMagnitudeIsComparedUnrounded)
{
    putMass("a", 0, 0, 0).speedY = 2;
    mass(0).speedX = 1;
    const t_float rounded = static_cast<t_float>(std::sqrt(5.0));
    ASSERT_GT(static_cast<double>(rounded), std::sqrt(5.0));
    auto with = [&](const char *word) { return std::vector<t_atom>{kt::S("q"), kt::S(word), kt::F(rounded)}; };
    EXPECT_EQ(massResults(with("speedSup")), "0");
    EXPECT_EQ(massResults(with("speedInf")), "1");
}

// The count is of links, each once, even with both ends at one mass.
TEST_F(Interpreter, ALinkWithBothEndsAtOneMassCountsOnce)
{
    massModel();
    putLink("s", 4, 4);
    EXPECT_EQ(massResults("nbLinkEqual 1"), "10011");
}

// A threshold that is not a number fails both mass force options, and the
// rules stay "passes unless" for the others.
TEST_F(Interpreter, NaNThresholds)
{
    massModel();
    auto with = [](const char *word) { return std::vector<t_atom>{kt::S("q"), kt::S(word), kt::F(NaN)}; };
    EXPECT_EQ(massResults(with("forceSup")), "00000");
    EXPECT_EQ(massResults(with("forceInf")), "00000");
    EXPECT_EQ(massResults(with("posXSup")), "11111");
    EXPECT_EQ(massResults(with("posXInf")), "11111");
    EXPECT_EQ(massResults(with("mobile")), "00000");
    EXPECT_EQ(massResults(with("nbLinkEqual")), "00000");
    mass(0).posX = NaN;
    EXPECT_EQ(massResults("posXSup 100 posXInf -100"), "10000");
}

TEST_F(Interpreter, LinkOptions)
{
    linkModel();
    const Case cases[] = {
        {"", "111"},
        {"Id s", "110"},
        {"active 1", "101"},
        {"active 0", "010"},
        {"forceXSup 3", "100"},
        {"forceXInf 0", "000"},
        {"forceYSup 4", "100"},
        {"forceYInf 1", "011"},
        {"forceZSup 0", "101"},
        {"forceZInf 0", "010"},
        // The summed squared force against the squared threshold.
        {"forceSup 5", "100"},
        {"forceInf 5", "011"},
        {"forceInf 1", "001"},
        // 25 lies between 6 and 36: compared with 6 itself, or with the
        // magnitude 5 against -6, these would differ.
        {"forceSup 6", "000"},
        {"forceInf 6", "111"},
        {"forceSup -6", "000"},
        {"forceInf -6", "111"},
        {"lengthSup 2", "011"},
        {"lengthInf 2", "100"},
        // Per-axis extents |end 1 - end 2|: X 2, 1.5, 0.5; Y 0.5, 2.5, 3; Z 1, 2, 1.
        {"lengthXSup 1.5", "110"},
        {"lengthXInf 1.5", "001"},
        {"lengthYSup 2.5", "011"},
        {"lengthYInf 2.5", "100"},
        {"lengthZSup 2", "010"},
        {"lengthZInf 2", "101"},
        {"connectedTo 1", "110"},
        {"connectedTo 0", "101"},
        {"connectedTo c", "011"},
        {"connectedTo zz", "000"},
        {"connectedTo 0 Id t", "001"},
    };
    for (const Case &c : cases) EXPECT_EQ(linkResults(c.options), c.results) << c.options;
}

// The extent is the same whichever end is which.
TEST_F(Interpreter, ExtentIgnoresTheDirection)
{
    putMass("a", 2, 0, 0);
    putMass("b", 0.5f, 0, 0);
    putLink("l", 0, 1);
    putLink("l", 1, 0);
    EXPECT_EQ(linkResults("lengthXSup 1.5 lengthXInf 1.5001"), "11");
}

// "lengthSup"/"lengthInf" read the stored length, not the present distance.
TEST_F(Interpreter, LengthOptionsReadTheStoredLength)
{
    linkModel();
    mass(1).posX = 100;
    EXPECT_EQ(linkResults("lengthInf 1.5"), "100");
    EXPECT_EQ(linkResults("lengthXSup 50"), "110");
}

TEST_F(Interpreter, UnknownWordsStopWithAMessage)
{
    massModel();
    size_t mark = kt::consoleMark();
    // Masses failing the first option never reach the unknown word.
    EXPECT_EQ(massResults("posXSup 0 bogus 1"), "0xxxx");
    EXPECT_EQ(errors(mark), std::vector<std::string>(4, "Option \"bogus\" not reconized, stoping test"));
    k->nbMass = k->nbLink = 0;
    linkModel();
    mark = kt::consoleMark();
    EXPECT_EQ(linkResults("posXSup 0"), "xxx");
    EXPECT_EQ(errors(mark), std::vector<std::string>(3, "Option \"posXSup\" not reconized, stoping test"));
    mark = kt::consoleMark();
    EXPECT_EQ(massResults("connectedTo 1"), std::string(static_cast<size_t>(k->nbMass), 'x'));
}

// "connectedTo" with no float or symbol after it is reported, passes, and
// moves on by the word alone.
TEST_F(Interpreter, ConnectedToWithoutItsArgument)
{
    linkModel();
    t_atom semi;
    SETSEMI(&semi);
    size_t mark = kt::consoleMark();
    EXPECT_EQ(linkResults("connectedTo"), "111");
    EXPECT_EQ(linkResults({kt::S("q"), kt::S("connectedTo"), semi, kt::S("Id"), kt::S("t")}), "001");
    EXPECT_EQ(errors(mark), std::vector<std::string>(6, "bad argument for connectedTo"));
}

}  // namespace
