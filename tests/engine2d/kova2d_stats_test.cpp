// Statistics of [kova2d]: three atoms per answer, the X part, the Y part and
// a norm (or, for link lengths, the stored length).
#include <cmath>

#include "kova2d_outputs_fixture.h"

namespace {

using Floats = Kova2dOutputs::Floats;

struct Stats2d : Kova2dOutputs
{
    Floats stat(const std::string &message, const std::string &answerName)
    {
        kt::Message m = answer(message);
        EXPECT_EQ(m.selector, answerName) << message;
        EXPECT_EQ(m.size(), 3u) << message;
        return values(m);
    }
    Floats stat(const std::string &message) { return stat(message, message.substr(0, message.find(' '))); }
};

const char *const kMassStats[][2] = {
    {"massPosMean", "massPosMean"},       {"massPosStd", "massPosStd"},
    {"massForceMean", "massForcesMean"},  {"massForceStd", "massForcesStd"},
    {"massSpeedMean", "massSpeedsMean"},  {"massSpeedStd", "massSpeedsStd"},
    {"massesPosMean", "massesPosMean"},   {"massesPosStd", "massesPosStd"},
    {"massesForcesMean", "massesForcesMean"}, {"massesForcesStd", "massesForcesStd"},
    {"massesSpeedsMean", "massesSpeedsMean"}, {"massesSpeedsStd", "massesSpeedsStd"},
};
const char *const kLinkStats[] = {
    "linkPosMean", "linkLengthMean", "linkPosSpeedMean", "linkLengthSpeedMean",
    "linkPosStd",  "linkLengthStd",  "linkPosSpeedStd",  "linkLengthSpeedStd",
};

TEST_F(Stats2d, EmptySelectionsAnswerNaNForMassesAndZerosForLinks)
{
    for (int pass = 0; pass < 2; pass++)
    {
        // an empty engine, then an Id that no element bears
        const char *suffix = pass ? " zz" : "";
        for (auto &s : kMassStats)
            for (t_float v : stat(std::string(s[0]) + suffix, s[1])) EXPECT_TRUE(std::isnan(v)) << s[0] << suffix;
        for (const char *s : kLinkStats) EXPECT_EQ(stat(std::string(s) + suffix), (Floats{0, 0, 0})) << s << suffix;
        model();
    }
}

TEST_F(Stats2d, MeanOfNormsAndPopulationDeviation)
{
    place(1, 0);
    place(-1, 0);
    EXPECT_EQ(stat("massPosMean"), (Floats{0, 0, 1}));  // the mean of the norms
    EXPECT_EQ(stat("massPosStd"), (Floats{1, 0, 0}));
    send("reset");
    place(0, 0);
    place(2, 0);
    EXPECT_EQ(stat("massPosStd"), (Floats{1, 0, 1}));  // divisor 2
    EXPECT_EQ(stat("massesPosStd 5"), (Floats{1, 0, 1}));  // a float is no index
    send("reset");
    place(3, 4);
    EXPECT_EQ(stat("massPosStd"), (Floats{0, 0, 0}));
    // A norm that no float holds differs from its own rounded mean: the
    // difference is taken in double, so one mass at (1, 1) keeps a residue.
    send("reset");
    place(1, 1);
    double root2 = std::sqrt(2.0);
    t_float residue = static_cast<t_float>(root2 - static_cast<double>(static_cast<t_float>(root2)));
    EXPECT_NE(residue, 0);
    EXPECT_EQ(stat("massPosStd"), (Floats{0, 0, std::fabs(residue)}));
}

TEST_F(Stats2d, NormsJoinTheirSumUnrounded)
{
    // The three norms rounded one by one would sum to 8.28371334 and give
    // the deviation 9.71494007.
    place(1, 1);
    place(1, 1);
    place(22, 1);
    EXPECT_EQ(stat("massPosMean"), (Floats{8, 1, 8.28371429f}));
    EXPECT_EQ(stat("massPosStd"), (Floats{static_cast<t_float>(std::sqrt(98.0)), 0, 9.71494198f}));
}

TEST_F(Stats2d, EveryFamilyOnTheModel)
{
    model();
    // three selected masses, then the two of Id a
    EXPECT_EQ(stat("massPosMean"), (Floats{4.f / 3, 8, 28.f / 3}));
    EXPECT_EQ(stat("massPosMean a"), (Floats{-1, 8, 9}));
    EXPECT_EQ(stat("massForceMean a", "massForcesMean"), (Floats{6.5f, 9, 11.5f}));
    EXPECT_EQ(stat("massesForcesMean a"), (Floats{6.5f, 9, 11.5f}));
    EXPECT_EQ(stat("massSpeedStd a", "massSpeedsStd"), (Floats{0.5f, 1, 0.5f}));
    EXPECT_EQ(stat("massesSpeedsStd a"), (Floats{0.5f, 1, 0.5f}));
    // links l: link 0 (0 to 1) and the inactive hinge over 0, 1, 2 as 0 to 1
    link(0).prevLength = 5;
    link(2).prevLength = -1;  // the hinge's stored angle
    EXPECT_EQ(stat("linkPosMean l"), (Floats{4.5f, 6, 7.5f}));
    EXPECT_EQ(stat("linkLengthMean l"), (Floats{3, 4, 2}));
    EXPECT_EQ(stat("linkLengthStd l"), (Floats{0, 0, 3}));
    EXPECT_EQ(stat("linkPosSpeedMean l"), (Floats{-1.5f, -1, norm(-1.5f, -1)}));
    EXPECT_EQ(stat("linkLengthSpeedMean l"), (Floats{3, 6, norm(3, 6)}));  // absolute differences
    EXPECT_EQ(stat("linkLengthStd m"), (Floats{0, 0, 0}));
    EXPECT_EQ(stat("linkPosStd"), stat("linkPosStd 7"));
}

TEST_F(Stats2d, LinkLengthMeanTakesAFloatAsNoSelection)
{
    place(0, 0);
    place(3, 4);
    join(1, 0);
    link(0).prevLength = 5;
    EXPECT_EQ(stat("linkLengthMean"), (Floats{3, 4, 5}));  // whichever end is end 1
    EXPECT_EQ(stat("linkLengthMean 5"), (Floats{0, 0, 0}));
    EXPECT_EQ(stat("linkLengthStd 5"), (Floats{0, 0, 0}));  // all, one link: no deviation
    EXPECT_EQ(stat("linkPosMean 5"), (Floats{1.5f, 2, 2.5f}));
    EXPECT_EQ(stat("linkLengthMean link 9"), (Floats{3, 4, 5}));  // atoms after the Id are ignored
}

}  // namespace
