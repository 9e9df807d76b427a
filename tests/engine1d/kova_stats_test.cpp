// Statistics: "massPosMean", "linkLengthStd" and kin.
#include <cmath>

#include "kova_fixture.h"

namespace {

using Floats = std::vector<t_float>;

// Mean and population deviation of a sample, worked out the way a patch
// author can check them by hand: float sums, a double square root.
struct Summary
{
    t_float mean;
    t_float std;
};

Summary summary(const Floats &v)
{
    t_float n = static_cast<t_float>(v.size());
    t_float sum = 0;
    for (t_float x : v) sum += x;
    t_float mean = sum / n;
    t_float ss = 0;
    for (t_float x : v) ss += (x - mean) * (x - mean);
    return {mean, static_cast<t_float>(std::sqrt(static_cast<double>(ss / n)))};
}

struct Stats : KovaTest
{
    kt::Message answer(const std::string &message)
    {
        out->clear();
        send(message);
        EXPECT_EQ(out->messages.size(), 1u) << message;
        return out->messages.empty() ? kt::Message{} : out->messages[0];
    }

    // The answer's atoms, checked to come under the request's own selector.
    Floats values(const std::string &message)
    {
        kt::Message m = answer(message);
        EXPECT_EQ(m.selector, message.substr(0, message.find(' ')));
        Floats v;
        for (size_t i = 0; i < m.size(); i++) v.push_back(m.f(i));
        return v;
    }

    bool isNaN(const std::string &message)
    {
        Floats v = values(message);
        return v.size() == 1 && std::isnan(v[0]);
    }
};

const char *const massSelectors[] = {
    "massPosMean",   "massPosStd",   "massForceMean",    "massForceStd",    "massSpeedMean",    "massSpeedStd",
    "massesPosMean", "massesPosStd", "massesForcesMean", "massesForcesStd", "massesSpeedsMean", "massesSpeedsStd",
};

TEST_F(Stats, EmptySelectionsGiveNaNForMassesAndZeroForLinks)
{
    size_t mark = kt::consoleMark();
    for (const char *s : massSelectors)
    {
        EXPECT_TRUE(isNaN(s)) << s;
        EXPECT_TRUE(isNaN(std::string(s) + " zz")) << s;
    }
    const std::pair<const char *, Floats> links[] = {
        {"linkPosMean", {0}},         {"linkPosStd", {0}},         {"linkLengthMean", {0, 0}},
        {"linkLengthStd", {0, 0}},    {"linkPosSpeedMean", {0}},   {"linkPosSpeedStd", {0}},
        {"linkLengthSpeedMean", {0}}, {"linkLengthSpeedStd", {0}},
    };
    masses({1, 2});
    send("link l 0 1");
    for (const auto &[s, zeros] : links) EXPECT_EQ(values(std::string(s) + " zz"), zeros) << s;
    send("reset");
    for (const auto &[s, zeros] : links) EXPECT_EQ(values(s), zeros) << s;
    EXPECT_TRUE(kt::consoleSince(mark).empty());  // nothing selected is no error
}

TEST_F(Stats, MassFamiliesOverAllMasses)
{
    send("mass a 1 1 0");
    send("mass b 0 1 2");  // fixed masses count too
    mass(0).speedX = -1;
    mass(1).speedX = 5;
    mass(0).forceX = 0.5f;
    mass(1).forceX = 0.25f;
    const std::pair<const char *, t_float> cases[] = {
        {"massPosMean", 1},        {"massPosStd", 1},  // population deviation, not sqrt 2
        {"massesPosMean", 1},      {"massesPosStd", 1},
        {"massSpeedMean", 2},      {"massSpeedStd", 3},
        {"massesSpeedsMean", 2},   {"massesSpeedsStd", 3},
        {"massForceMean", 0.375f}, {"massForceStd", 0.125f},
        {"massesForcesMean", 0.375f}, {"massesForcesStd", 0.125f},
    };
    for (const auto &[s, v] : cases) EXPECT_EQ(values(s), Floats{v}) << s;
    // A float is no index; a symbol selects by Id and what follows is ignored.
    EXPECT_EQ(values("massPosMean 5"), Floats{1});
    EXPECT_EQ(values("massesSpeedsStd 0"), Floats{3});
    EXPECT_EQ(values("massPosMean b 0"), Floats{2});
    EXPECT_EQ(values("massSpeedStd a"), Floats{0});  // one element
}

TEST_F(Stats, SumsAreSinglePrecision)
{
    // 2^24 + 1 + 1 + 1 stays 2^24 in float, so the mean is 2^22, not 2^22 + 0.75.
    masses({16777216, 1, 1, 1});
    Summary s = summary({16777216, 1, 1, 1});
    EXPECT_EQ(s.mean, 4194304.f);
    EXPECT_EQ(values("massPosMean"), Floats{4194304.f});
    EXPECT_EQ(values("massesPosStd"), Floats{s.std});
    double mean = (16777216.0 + 3) / 4, ss = 0;
    for (double x : {16777216.0, 1.0, 1.0, 1.0}) ss += (x - mean) * (x - mean);
    EXPECT_NE(s.std, static_cast<t_float>(std::sqrt(ss / 4)));  // the case tells the precisions apart

    send("reset");
    masses({0, 16777216, 0, 1, 1, 1, 0});
    send("link l 0 1");
    send("link l 2 3");
    send("link l 2 4");
    send("link l 2 5");
    send("link l 3 6");  // midpoints 2^23, 0.5, 0.5, 0.5, 0.5
    Summary mid = summary({8388608, 0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(values("linkPosMean"), Floats{mid.mean});
    EXPECT_EQ(values("linkPosStd"), Floats{mid.std});
    EXPECT_EQ(mid.mean, 8388608.f / 5);
}

TEST_F(Stats, DeviationsDivideInSinglePrecision)
{
    // Over 0, 1, 8 the sum of squares divided in float and in double gives
    // two square roots one float step apart.
    send("mass o 1 1 0");
    masses({0, 1, 8}, "m");
    for (int i = 1; i <= 3; i++)
    {
        mass(i).speedX = mass(i).posX;
        mass(i).forceX = mass(i).posX;
        kt::send(obj, "link", {kt::S("l"), kt::F(0), kt::F(static_cast<t_float>(i))});
    }
    Summary s = summary({0, 1, 8});
    EXPECT_EQ(s.std, 3.55902624f);
    EXPECT_NE(s.std, static_cast<t_float>(std::sqrt(38.0 / 3)));
    for (const char *m : {"massPosStd m", "massesPosStd m", "massSpeedStd m", "massesSpeedsStd m",
                          "massForceStd m", "massesForcesStd m", "linkLengthSpeedStd"})
        EXPECT_EQ(values(m), Floats{s.std}) << m;
    // Lengths 0, -1, -8 (end 1 minus end 2), measured and stored alike.
    EXPECT_EQ(values("linkLengthStd"), (Floats{s.std, s.std}));
    // Midpoints and mean speeds 0, 0.5, 4.
    Summary half = summary({0, 0.5f, 4});
    EXPECT_NE(half.std, static_cast<t_float>(std::sqrt(9.5 / 3)));
    EXPECT_EQ(values("linkPosStd"), Floats{half.std});
    EXPECT_EQ(values("linkPosSpeedStd l"), Floats{half.std});
}

TEST_F(Stats, LinkQuantities)
{
    // Lengths are end 1 minus end 2 here; length speeds are unsigned.
    send("mass a 1 1 0");
    send("mass b 1 1 2");
    mass(0).speedX = 1;
    mass(1).speedX = -1;
    send("link l 0 1");
    EXPECT_EQ(values("linkLengthMean"), (Floats{-2, -2}));
    EXPECT_EQ(values("linkPosMean"), Floats{1});
    EXPECT_EQ(values("linkLengthSpeedMean"), Floats{2});
    EXPECT_EQ(values("linkPosSpeedMean"), Floats{0});
    send("link m 1 0");
    EXPECT_EQ(values("linkLengthSpeedMean m"), Floats{2});
    EXPECT_EQ(values("linkLengthMean"), (Floats{0, 0}));
    EXPECT_EQ(values("linkLengthStd"), (Floats{2, 2}));
    EXPECT_EQ(values("linkLengthSpeedStd"), Floats{0});
    EXPECT_EQ(values("linkPosStd"), Floats{0});
    EXPECT_EQ(values("linkPosSpeedStd l"), Floats{0});
}

TEST_F(Stats, MeasuredAndStoredLengthsSideBySide)
{
    masses({0, 2, 3, 7});
    send("link l 0 1");
    send("link l 1 2");
    send("tabLink m 2 3 kc 1 dc 1");  // tabulated links count too
    mass(3).posX = 9;  // moved after the lengths were stored
    Summary now = summary({-2, -1, -6});
    Summary stored = summary({-2, -1, -4});
    EXPECT_EQ(values("linkLengthMean"), (Floats{now.mean, stored.mean}));
    EXPECT_EQ(values("linkLengthStd"), (Floats{now.std, stored.std}));
    EXPECT_EQ(values("linkLengthMean m"), (Floats{-6, -4}));
    EXPECT_EQ(values("linkLengthStd l"), (Floats{0.5f, 0.5f}));
    // A leading float selects no link for the mean but every link for the deviation.
    EXPECT_EQ(values("linkLengthMean 5"), (Floats{0, 0}));
    EXPECT_EQ(values("linkLengthStd 5"), (Floats{now.std, stored.std}));
    EXPECT_EQ(values("linkPosMean 5"), Floats{summary({1, 2.5f, 6}).mean});
}

}  // namespace
