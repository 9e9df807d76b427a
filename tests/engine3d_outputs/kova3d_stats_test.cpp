// Statistics: the four quantities of each group, means and deviations in
// their precision, selections, empty rules and the answer selectors.
#include <cmath>
#include <limits>

#include "kova3d_outputs_fixture.h"

namespace {

struct Statistics : Kova3dOutputsTest
{
    Floats values(const std::string &message, const char *answerSelector)
    {
        kt::Message m = answer(message);
        EXPECT_EQ(m.selector, answerSelector) << message;
        return floatsOf(m);
    }
};

bool allNaN(const Floats &v)
{
    for (t_float f : v)
        if (!std::isnan(f)) return false;
    return v.size() == 4;
}

TEST_F(Statistics, MassPositions)
{
    putMass("a", 0, 0, 0);
    putMass("a", 2, 0, 0);
    EXPECT_EQ(values("massPosMean", "massPosMean"), (Floats{1, 0, 0, 1}));
    EXPECT_EQ(values("massPosStd", "massPosStd"), (Floats{1, 0, 0, 1}));
    EXPECT_EQ(values("massesPosMean", "massesPosMean"), (Floats{1, 0, 0, 1}));
    EXPECT_EQ(values("massesPosStd", "massesPosStd"), (Floats{1, 0, 0, 1}));
    k->nbMass = 0;
    putMass("a", 3, 0, 4);
    EXPECT_EQ(values("massPosStd", "massPosStd"), (Floats{0, 0, 0, 0}));
}

// Each of the twenty statistics on its own quantity group, in models where
// every group, mean and deviation gives other numbers, and where a signed
// extent or end-speed difference would show.
TEST_F(Statistics, EveryStatisticReadsItsOwnQuantities)
{
    struct Case
    {
        const char *message;
        const char *answer;
        Floats values;
    };
    // Masses at (1, 2, 2) and (3, 4, 12), norms 3 and 13; speeds (0, 3, 4)
    // and 0; forces (6, 8, 0) and (0, 0, -2).
    MassRecord3D &m0 = putMass("a", 1, 2, 2);
    m0.speedY = 3;
    m0.speedZ = 4;
    m0.forceX = 6;
    m0.forceY = 8;
    putMass("a", 3, 4, 12).forceZ = -2;
    const Case masses[] = {
        {"massPosMean", "massPosMean", {2, 3, 7, 8}},
        {"massPosStd", "massPosStd", {1, 1, 5, 5}},
        {"massSpeedMean", "massSpeedMean", {0, 1.5f, 2, 2.5f}},
        {"massSpeedStd", "massSpeedStd", {0, 1.5f, 2, 2.5f}},
        {"massForceMean", "massForcesMean", {3, 4, -1, 6}},
        {"massForceStd", "massForcesStd", {3, 4, 1, 4}},
        {"massesPosMean", "massesPosMean", {2, 3, 7, 8}},
        {"massesPosStd", "massesPosStd", {1, 1, 5, 5}},
        {"massesSpeedsMean", "massesFpeedsMean", {0, 1.5f, 2, 2.5f}},
        {"massesSpeedsStd", "massesSpeedsStd", {0, 1.5f, 2, 2.5f}},
        {"massesForecesMean", "massesForcesMean", {3, 4, -1, 6}},
        {"massesForcesStd", "massesForcesStd", {3, 4, 1, 4}},
    };
    for (const Case &c : masses) EXPECT_EQ(values(c.message, c.answer), c.values) << c.message;

    // Link 0 from p0 (0, 0, 0) at rest to p1 (4, 6, 12) moving at (0, 6, 8),
    // stored length 14; link 1 from p2 (0, 6, 8) moving at (2, 4, 4) to p0,
    // stored length 10. Midpoints (2, 3, 6) and (0, 3, 4); end 1 minus end 2
    // (-4, -6, -12) and (0, 6, 8); mean end speeds (0, 3, 4) and (1, 2, 2);
    // end-speed differences (0, -6, -8) and (2, 4, 4).
    k->nbMass = 0;
    putMass("p", 0, 0, 0);
    MassRecord3D &p1 = putMass("p", 4, 6, 12);
    p1.speedY = 6;
    p1.speedZ = 8;
    MassRecord3D &p2 = putMass("p", 0, 6, 8);
    p2.speedX = 2;
    p2.speedY = p2.speedZ = 4;
    putLink("l", 0, 1).prevLength = 14;
    putLink("l", 2, 0).prevLength = 10;
    const Case links[] = {
        {"linkPosMean", "linkPosMean", {1, 3, 5, 6}},
        {"linkPosStd", "linkPosStd", {1, 0, 1, 1}},
        {"linkLengthMean", "linkLengthMean", {2, 6, 10, 12}},
        {"linkLengthStd", "linkLengthStd", {2, 0, 2, 2}},
        {"linkPosSpeedMean", "linkPosSpeedMean", {0.5f, 2.5f, 3, 4}},
        {"linkPosSpeedStd", "linkPosSpeedStd", {0.5f, 0.5f, 1, 1}},
        {"linkLengthSpeedMean", "linkLengthSpeedMean", {1, 5, 6, 8}},
        {"linkLengthSpeedStd", "linkLengthSpeedStd", {1, 1, 2, 2}},
    };
    for (const Case &c : links) EXPECT_EQ(values(c.message, c.answer), c.values) << c.message;
}

// The answer selectors, typos included.
TEST_F(Statistics, AnswerSelectors)
{
    putMass("a", 1, 2, 3);
    const char *pairs[][2] = {
        {"massForceMean", "massForcesMean"},   {"massForceStd", "massForcesStd"},
        {"massSpeedMean", "massSpeedMean"},    {"massSpeedStd", "massSpeedStd"},
        {"massesForecesMean", "massesForcesMean"}, {"massesForcesStd", "massesForcesStd"},
        {"massesSpeedsMean", "massesFpeedsMean"},  {"massesSpeedsStd", "massesSpeedsStd"},
        {"linkPosMean", "linkPosMean"},        {"linkPosSpeedStd", "linkPosSpeedStd"},
    };
    for (auto &p : pairs) EXPECT_EQ(answer(p[0]).selector, p[1]) << p[0];
    // No "massesForcesMean" method: Pd reports it and nothing is answered.
    size_t mark = kt::consoleMark();
    EXPECT_TRUE(answers("massesForcesMean").empty());
    EXPECT_EQ(errors(mark).size(), 1u);
}

// Norms join their sums unrounded: the mean norm of these masses is not the
// mean of the rounded norms.
TEST_F(Statistics, NormsAreSummedInDouble)
{
    const t_float pos[][3] = {{0.1f, 0.2f, 0.3f}, {1.7f, -2.9f, 0.4f}, {3.3f, 0.01f, -7}};
    for (auto &p : pos)
    {
        MassRecord3D &m = putMass("a", p[0], p[1], p[2]);
        m.speedX = p[2];
        m.speedY = p[0];
        m.speedZ = p[1];
    }
    t_float sum = 0, sx = 0;
    for (auto &p : pos)
    {
        sx += p[2];
        double n = std::sqrt(static_cast<double>((p[2] * p[2] + p[0] * p[0]) + p[1] * p[1]));
        sum = static_cast<t_float>(sum + n);
    }
    t_float mean = sum / 3, meanX = sx / 3;
    Floats got = values("massSpeedMean", "massSpeedMean");
    EXPECT_EQ(got[0], meanX);
    EXPECT_EQ(got[3], mean);
    t_float ss = 0;
    for (auto &p : pos)
    {
        double n = std::sqrt(static_cast<double>((p[2] * p[2] + p[0] * p[0]) + p[1] * p[1]));
        t_float d = static_cast<t_float>(n - mean);
        ss += d * d;
    }
    EXPECT_EQ(values("massSpeedStd", "massSpeedStd")[3], static_cast<t_float>(std::sqrt(static_cast<double>(ss / 3))));
}

TEST_F(Statistics, LinkQuantities)
{
    putMass("a", 0, 0, 0).speedX = 1;
    MassRecord3D &b = putMass("b", 2, 0, 4);
    b.speedX = -3;
    b.speedY = 4;
    putLink("l", 0, 1).prevLength = 4.5f;
    EXPECT_EQ(values("linkPosMean", "linkPosMean"), (Floats{1, 0, 2, 2.236068f}));
    EXPECT_EQ(values("linkLengthMean", "linkLengthMean"), (Floats{2, 0, 4, 4.5f}));
    EXPECT_EQ(values("linkPosSpeedMean", "linkPosSpeedMean"), (Floats{-1, 2, 0, kova3d_norm(-1, 2, 0)}));
    // Unsigned per axis; the norm of a.speed - b.speed.
    EXPECT_EQ(values("linkLengthSpeedMean", "linkLengthSpeedMean"), (Floats{4, 4, 0, kova3d_norm(4, -4, 0)}));
    EXPECT_EQ(values("linkLengthStd", "linkLengthStd"), (Floats{0, 0, 0, 0}));
    // Two links with midpoints at X = 0 and X = 2.
    k->nbMass = k->nbLink = 0;
    putMass("a", -1, 0, 0);
    putMass("a", 1, 0, 0);
    putMass("a", 3, 0, 0);
    putLink("l", 0, 1);
    putLink("l", 1, 2);
    EXPECT_EQ(values("linkPosStd", "linkPosStd")[0], 1);
}

TEST_F(Statistics, Selections)
{
    putMass("a", 1, 0, 0).speedX = 2;
    putMass("b", 10, 0, 0).speedX = 100;
    putMass("a", 3, 0, 0).speedX = 4;
    putLink("l", 0, 1);
    putLink("m", 1, 2);
    EXPECT_EQ(values("massSpeedMean a", "massSpeedMean"), (Floats{3, 0, 0, 3}));
    EXPECT_EQ(values("massPosMean 1", "massPosMean")[0], (1 + 10 + 3) / 3.f);  // a float is no index
    EXPECT_EQ(values("massPosMean a b", "massPosMean")[0], 2);
    EXPECT_EQ(values("linkPosMean m", "linkPosMean")[0], 6.5f);
    EXPECT_EQ(values("linkPosMean 0", "linkPosMean")[0], (5.5f + 6.5f) / 2);
    // Alone of all statistics, "linkLengthMean" selects nothing after a float.
    EXPECT_EQ(values("linkLengthMean 0", "linkLengthMean"), (Floats{0, 0, 0, 0}));
    EXPECT_EQ(values("linkLengthMean m", "linkLengthMean")[0], 7);
    EXPECT_EQ(values("linkLengthStd 0", "linkLengthStd")[0], 1);  // extents 9 and 7
}

TEST_F(Statistics, EmptySelections)
{
    EXPECT_EQ(values("massPosMean", "massPosMean"), (Floats{0, 0, 0, 0}));
    EXPECT_TRUE(allNaN(values("massPosStd", "massPosStd")));
    EXPECT_TRUE(allNaN(values("massesPosMean", "massesPosMean")));
    EXPECT_TRUE(allNaN(values("massesForcesStd", "massesForcesStd")));
    EXPECT_EQ(values("linkLengthMean", "linkLengthMean"), (Floats{0, 0, 0, 0}));
    EXPECT_EQ(values("linkLengthStd", "linkLengthStd"), (Floats{0, 0, 0, 0}));
    putMass("a", 1, 2, 3);
    EXPECT_EQ(values("massForceMean zz", "massForcesMean"), (Floats{0, 0, 0, 0}));
    EXPECT_TRUE(allNaN(values("massesSpeedsMean zz", "massesFpeedsMean")));
    EXPECT_TRUE(allNaN(values("massSpeedStd zz", "massSpeedStd")));
}

// A model built and stepped by messages: the stored length the statistics
// report is the one the step measured.
TEST_F(Statistics, StoredLengthComesFromTheStep)
{
    send("mass a 0 1 0 0 0");
    send("mass b 0 1 3 4 12");
    send("link l 0 1 1 0");
    send("setL l 1");
    send("bang");
    EXPECT_EQ(values("linkLengthMean l", "linkLengthMean"), (Floats{3, 4, 12, 13}));
    EXPECT_EQ(link(0).prevLength, 13);
}

}  // namespace
