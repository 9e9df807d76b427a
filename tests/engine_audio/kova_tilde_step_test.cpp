// The step inside the host's DSP chain: signals in, network, signals out.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "common/noise.h"
#include "kova_tilde_fixture.h"

namespace {

using Step = KovaTildeTest;
const t_float Inf = std::numeric_limits<t_float>::infinity();
const t_float NaN = std::numeric_limits<t_float>::quiet_NaN();

int block() { return sys_getblksize(); }

}  // namespace

// One tick of the host's scheduler (its header declares it without C linkage).
extern "C" void sched_tick(void);

namespace {

std::vector<t_sample> constant(size_t n, t_sample v) { return std::vector<t_sample>(n, v); }

TEST_F(Step, WithoutMassesEveryOutletIsSilent)
{
    make("2 3");
    std::vector<kt::SignalRecord *> outs;
    for (int o = 0; o < 3; o++) outs.push_back(&kt::record(obj, o));
    kt::feed(obj, 0, constant(2 * block(), 5));
    kt::runDsp(2);
    for (kt::SignalRecord *r : outs) EXPECT_EQ(r->samples, constant(2 * block(), 0));

    // a tap may name the slot the next mass fills, and reads it as it is
    send("outPos 2 0 1");
    mass(0).posX = 1;
    outs[2]->clear();
    kt::runDsp(1);
    EXPECT_EQ(outs[2]->samples, constant(block(), 1));
}

TEST_F(Step, MassZeroIsNeverIntegrated)
{
    send("mass 2 5");
    send("outPos 0 0 2");
    send("inForce 0 0 1");
    kt::feed(obj, 0, constant(block(), 1));
    kt::SignalRecord &out = kt::record(obj);
    send("forceX 0 100");
    pd_bang(&obj->ob_pd);
    kt::runDsp(1);
    EXPECT_EQ(out.samples, constant(block(), 10));
    EXPECT_EQ(mass(0).speedX, 0.f);
    EXPECT_EQ(mass(0).forceX, 101.f + block());  // collected, never cleared

    send("posX 0 3");  // from the next block on
    kt::runDsp(1);
    EXPECT_EQ(std::vector<t_sample>(out.samples.begin() + block(), out.samples.end()), constant(block(), 6));
}

TEST_F(Step, EveryStepOfASampleReadsTheSameInput)
{
    make("1 2 4");
    send("mass 0 0");
    send("mass 1 0");
    send("inForce 0 1 1");
    send("outPos 0 1 1");
    send("outSpeed 1 1 1");
    std::vector<t_sample> in(block(), 0);
    in[0] = 1;
    kt::feed(obj, 0, in);
    kt::SignalRecord &pos = kt::record(obj, 0), &speed = kt::record(obj, 1);
    kt::runDsp(1);
    // four pushes of 1 in the first sample; the noise force is too small to
    // change a speed of 1 in single precision
    EXPECT_EQ(speed.samples[0], 4.f);
    EXPECT_EQ(pos.samples[0], 1.f + 2 + 3 + 4);
    EXPECT_EQ(speed.samples[1], 4.f);
    EXPECT_EQ(pos.samples[1], 10.f + 16);
    EXPECT_EQ(k->iteration, 4);
}

TEST_F(Step, OutputTapsAddPerChannel)
{
    make("1 2");
    send("mass 1 2");
    mass(0).speedX = 3;  // mass 0 keeps it: it is never integrated
    send("outPos 0 0 1");
    send("outPos 0 0 10");
    send("outSpeed 1 0 -1");
    kt::SignalRecord &a = kt::record(obj, 0), &b = kt::record(obj, 1);
    kt::runDsp(2);
    EXPECT_EQ(a.samples, constant(2 * block(), 22));
    EXPECT_EQ(b.samples, constant(2 * block(), -3));
}

TEST_F(Step, InputTapsSetPositionsAndAddForces)
{
    make("2 2");
    send("mass 1 5");
    send("mass 0 7");  // a fixed mass
    send("inPos 0 0 2");  // the left inlet, fed by nothing: its scalar is 0
    send("inForce 1 1 1");
    send("outPos 0 0 1");
    send("outPos 1 1 1");
    kt::feed(obj, 1, constant(block(), 1000));
    kt::SignalRecord &a = kt::record(obj, 0), &b = kt::record(obj, 1);
    kt::runDsp(1);
    EXPECT_EQ(a.samples, constant(block(), 0));
    EXPECT_EQ(b.samples, constant(block(), 7));  // pushed, never moved

    // fed: mass 0 follows 2 x the input sample by sample
    std::vector<t_sample> ramp(block());
    for (int i = 0; i < block(); i++) ramp[i] = 0.25f * i;
    kt::feed(obj, 0, ramp);
    a.clear();
    kt::runDsp(1);
    for (int i = 0; i < block(); i++) EXPECT_EQ(a.samples[i], 0.5f * i) << i;
}

TEST_F(Step, NLlinkActsOnlyInsideItsWindow)
{
    // Mass 0 moves at speed 1 without being integrated, mass 1 is fixed at
    // rest: the length stays put, and mass 0 collects -F at every step.
    struct Case
    {
        t_float pos1, K, D, Pow, L, Lmin, Lmax, F;
    };
    const Case cases[] = {
        {-1, 1, 0.5f, 1, 0, -1, 1, 0},        // at Lmax: no force, no damping
        {1, 1, 0.5f, 1, 0, -1, 1, 0},         // at Lmin
        {0, 1, 0.5f, 0, 0, -1, 1, 1.5f},      // x = 0 counts as positive: 0^0 = 1
        {0.5f, 1, 0.5f, 2, 0, -1, 1, 0.25f},  // x = -0.5: -(0.25) + 0.5
        {-3, 2, 0, 1, 1, 0, 5, 4},            // x = 2: linear
        {0, 1, 0.5f, 1, NaN, -1, 1, 0},       // a NaN length fails the window
    };
    for (const Case &c : cases)
    {
        make("");
        send("mass 1 0");
        kt::send(obj, "mass", {kt::F(0), kt::F(c.pos1)});
        mass(0).speedX = 1;
        kt::send(obj, "NLlink", {kt::F(0), kt::F(1), kt::F(c.K), kt::F(c.D), kt::F(c.Pow), kt::F(c.L), kt::F(c.Lmin),
                                 kt::F(c.Lmax)});
        kt::runDsp(1);
        EXPECT_EQ(mass(0).forceX, -c.F * block()) << "x = " << -c.pos1 - c.L << " Pow " << c.Pow;
        EXPECT_EQ(mass(1).posX, c.pos1);
    }
}

TEST_F(Step, NonFiniteForcesPropagate)
{
    send("mass 1 0");
    send("mass 1 0");
    send("NLlink 0 1 1 0 -1 0 -1 1");  // |0|^-1: an infinite force
    send("outPos 0 1 1");
    kt::SignalRecord &out = kt::record(obj);
    kt::runDsp(1);
    EXPECT_EQ(out.samples, constant(block(), Inf));
    EXPECT_EQ(mass(0).forceX, -Inf);

    // an undamped link then makes 0 x inf: NaN
    send("link 0 1 1 0");
    kt::runDsp(1);
    EXPECT_TRUE(std::isnan(out.samples.back()));
}

// The closed form of this scheme for one mass on a spring to a fixed mass:
// cos(theta) = 1 - K/2M, a period of 2 pi / theta steps.
TEST_F(Step, OscillatorSwingsWithThePeriodOfTheScheme)
{
    send("mass 0 0");
    send("mass 1 1");
    send("link 0 1 0.01 0");
    send("outPos 0 1 1");
    kt::SignalRecord &out = kt::record(obj);
    const int blocks = 200;  // 12800 samples, about 200 periods
    kt::runDsp(blocks);
    ASSERT_EQ(out.samples.size(), static_cast<size_t>(blocks * block()));

    // upward zero crossings, interpolated between samples
    std::vector<double> crossings;
    t_sample low = 0, high = 0;
    for (size_t i = 1; i < out.samples.size(); i++)
    {
        double a = out.samples[i - 1], b = out.samples[i];
        low = std::min(low, out.samples[i]);
        high = std::max(high, out.samples[i]);
        if (a < 0 && b >= 0) crossings.push_back(static_cast<double>(i - 1) + a / (a - b));
    }
    ASSERT_GE(crossings.size(), 150u);
    double period = (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
    EXPECT_NEAR(period, 2 * M_PI / (2 * std::asin(std::sqrt(0.01 / 4))), 1e-3);
    EXPECT_NEAR(period, 62.8057, 1e-3);
    // no damping: the swing neither grows nor decays
    EXPECT_NEAR(low, -1, 0.01);
    EXPECT_NEAR(high, 1, 0.01);
    t_sample lastHigh = *std::max_element(out.samples.end() - 64, out.samples.end());
    t_sample lastLow = *std::min_element(out.samples.end() - 64, out.samples.end());
    EXPECT_NEAR(lastHigh - lastLow, 2, 0.02);
}

// A fixed end, two unit masses and two springs of stiffness K: the modes are
// (1, phi) and (1, -1/phi). Started in one, the chain stays in it.
TEST_F(Step, TwoMassChainKeepsEachModeShape)
{
    const double phi = (1 + std::sqrt(5.0)) / 2;
    for (double ratio : {phi, -1 / phi})
    {
        make("1 2");
        send("mass 0 0");
        kt::send(obj, "mass", {kt::F(1), kt::F(0.5f)});
        kt::send(obj, "mass", {kt::F(1), kt::F(static_cast<t_float>(0.5 * ratio))});
        send("link 0 1 0.01 0");
        send("link 1 2 0.01 0");
        send("outPos 0 1 1");
        send("outPos 1 2 1");
        kt::SignalRecord &a = kt::record(obj, 0), &b = kt::record(obj, 1);
        kt::runDsp(100);
        // the other mode's shape is orthogonal to this one
        const double other = -1 / ratio, norm = std::sqrt(1 + other * other);
        double largest = 0, leak = 0;
        for (size_t i = 0; i < a.samples.size(); i++)
        {
            largest = std::max(largest, std::fabs(static_cast<double>(a.samples[i])));
            leak = std::max(leak, std::fabs(a.samples[i] + other * b.samples[i]) / norm);
        }
        EXPECT_NEAR(largest, 0.5, 0.01) << ratio;
        EXPECT_LT(leak, 1e-5) << ratio;
    }
}

TEST_F(Step, ObjectsDrawDifferentNoise)
{
    t_object *other = kt::create("kova~");
    ASSERT_NE(other, nullptr);
    t_kova_tilde *k2 = reinterpret_cast<t_kova_tilde *>(other);
    for (t_object *o : {obj, other})
    {
        kt::send(o, "mass 1 0");
        kt::send(o, "mass 1 0");
    }
    kt::runDsp(1);
    EXPECT_NE(k->seed, k2->seed);
    EXPECT_NE(mass(1).forceX, k2->masses[1].forceX);
    EXPECT_LE(std::fabs(mass(1).forceX), 1e-25f);
    EXPECT_NE(mass(1).forceX, 0.f);
}

// The step written plainly, one draw after another with the rule's own
// division, on a copy of the object's records.
struct Reference
{
    std::vector<MassRecordTilde> masses;
    std::vector<LinkRecordTilde> links;
    std::vector<NLlinkRecordTilde> NLlinks;
    std::vector<TapRecordTilde> taps[4];
    uint32_t seed;
    int64_t iterations;
    int outlets;

    explicit Reference(const t_kova_tilde *x)
        : masses(x->masses, x->masses + kova_tilde_elementSlots), links(x->links, x->links + x->nbLink),
          NLlinks(x->NLlinks, x->NLlinks + x->nbNLlink), seed(x->seed), iterations(x->nbIteration),
          outlets(x->nbOutlet)
    {
        auto rebase = [&](MassRecordTilde *m) { return &masses[m - x->masses]; };
        for (auto &l : links) l.mass1 = rebase(l.mass1), l.mass2 = rebase(l.mass2);
        for (auto &l : NLlinks) l.mass1 = rebase(l.mass1), l.mass2 = rebase(l.mass2);
        const TapRecordTilde *tables[4] = {x->inPos, x->inForce, x->outPos, x->outSpeed};
        const int32_t counts[4] = {x->nbInPos, x->nbInForce, x->nbOutPos, x->nbOutSpeed};
        for (int t = 0; t < 4; t++)
        {
            taps[t].assign(tables[t], tables[t] + counts[t]);
            for (auto &tap : taps[t]) tap.mass = rebase(tap.mass);
        }
        nbMass = x->nbMass;
    }
    int32_t nbMass;

    void sample(const std::vector<std::vector<t_sample>> &in, size_t s, std::vector<std::vector<t_sample>> &out)
    {
        for (int64_t it = 0; it < iterations; it++)
        {
            for (auto &t : taps[0]) t.mass->posX = t.coef * in[t.channel][s];
            for (auto &t : taps[1]) t.mass->forceX = t.coef * in[t.channel][s] + t.mass->forceX;
            for (auto &l : links)
            {
                t_float F = l.K * (l.mass1->posX - l.mass2->posX);
                F = l.D * (l.mass1->speedX - l.mass2->speedX) + F;
                l.mass1->forceX -= F;
                l.mass2->forceX += F;
            }
            for (auto &l : NLlinks)
            {
                t_float d = (l.mass1->posX - l.mass2->posX) - l.L;
                if (!(l.Lmin < d && d < l.Lmax)) continue;
                t_float F = static_cast<t_float>(static_cast<double>(l.K) *
                                                 std::pow(std::fabs(static_cast<double>(d)), static_cast<double>(l.Pow)));
                if (d < 0) F = -F;
                F = l.D * (l.mass1->speedX - l.mass2->speedX) + F;
                l.mass1->forceX -= F;
                l.mass2->forceX += F;
            }
            for (int32_t i = 1; i < nbMass; i++)
            {
                MassRecordTilde &m = masses[i];
                m.speedX = m.forceX * m.invMass + m.speedX;
                m.forceX = static_cast<t_float>(static_cast<double>(kova_noise(seed)) * 1e-25);
                m.posX = m.speedX + m.posX;
            }
        }
        std::vector<t_float> acc(outlets, 0);
        for (auto &t : taps[2]) acc[t.channel] = t.mass->posX * t.coef + acc[t.channel];
        for (auto &t : taps[3]) acc[t.channel] = t.mass->speedX * t.coef + acc[t.channel];
        for (int o = 0; o < outlets; o++) out[o].push_back(acc[o]);
    }
};

// Other kova~ objects made and deleted between blocks rebuild the host's DSP
// chain: the object must carry on with its signals and its state as if alone.
TEST_F(Step, ObjectsMadeAndDeletedWhileDspRuns)
{
    make("1 1 2");
    const int n = 20;
    for (int i = 0; i < n; i++) kt::send(obj, "mass", {kt::F(1), kt::F(0.05f * static_cast<t_float>(i))});
    for (int i = 0; i + 1 < n; i++) kt::send(obj, "link", {kt::F(i), kt::F(i + 1), kt::F(0.1f), kt::F(0.001f)});
    send("inForce 0 10 1");
    send("outPos 0 15 1");
    const int blocks = 4;
    std::vector<std::vector<t_sample>> in(1, std::vector<t_sample>(blocks * block()));
    for (size_t s = 0; s < in[0].size(); s++) in[0][s] = 0.01f * static_cast<t_sample>(s % 7) - 0.03f;
    Reference ref(k);
    std::vector<std::vector<t_sample>> expected(1);
    for (size_t s = 0; s < in[0].size(); s++) ref.sample(in, s, expected);

    kt::feed(obj, 0, in[0]);
    kt::SignalRecord &out = kt::record(obj);
    kt::runDsp(1);
    t_object *other = kt::create("kova~ 2 2 3");
    ASSERT_NE(other, nullptr);
    kt::send(other, "mass 1 0");
    kt::send(other, "mass 1 1");
    kt::send(other, "outPos 1 1 1");
    kt::record(other, 1);
    kt::runDsp(1);  // the chain now holds both
    kt::destroy(other);  // the host takes it out of the running chain itself
    sched_tick();
    ASSERT_NE(kt::create("kova~"), nullptr);
    kt::runDsp(1);
    ASSERT_EQ(out.samples.size(), expected[0].size());
    for (size_t s = 0; s < out.samples.size(); s++) ASSERT_TRUE(kt::sameResult(out.samples[s], expected[0][s])) << s;
}

// How a network is stepped: by the host's DSP through the loaded kova~, or
// by this plugin's own copy of the step at a chosen level of vector code.
enum class Stepper { Host, Plain, Avx2, Avx512 };

std::string stepperName(const testing::TestParamInfo<Stepper> &info)
{
    const char *names[] = {"Host", "Plain", "Avx2", "Avx512"};
    return names[static_cast<int>(info.param)];
}

struct PlainStep : KovaTildeTest, testing::WithParamInterface<Stepper>
{
    std::mt19937 rng{7};
    t_float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    t_float pick(int n) { return static_cast<t_float>(std::uniform_int_distribution<int>(0, n)(rng)); }
    // Samples per block; the host's own length unless a test shortens it
    // (which only this plugin's copy of the step can run).
    int blockLength = 0;
    int length() const { return blockLength ? blockLength : block(); }
    // The level this plugin's copy of the step runs.
    KovaVectors level() const
    {
        const KovaVectors levels[] = {KovaVectors::Plain, KovaVectors::Plain, KovaVectors::Avx2, KovaVectors::Avx512};
        return levels[static_cast<int>(GetParam())];
    }

    void SetUp() override
    {
        KovaTildeTest::SetUp();
        if (GetParam() != Stepper::Host && kova_bestVectors() < level())
            GTEST_SKIP() << "no " << kova_vectorsName(level()) << " on this processor";
    }

    void link(int m1, int m2)
    {
        kt::send(obj, "link", {kt::F(m1), kt::F(m2), kt::F(uniform(0, 0.2f)), kt::F(uniform(0, 0.01f))});
    }

    // Runs the blocks of the given inputs; gives the outputs, one per outlet.
    std::vector<std::vector<t_sample>> run(const std::vector<std::vector<t_sample>> &in, int blocks)
    {
        const size_t n = static_cast<size_t>(length());
        std::vector<std::vector<t_sample>> out(k->nbOutlet);
        if (GetParam() == Stepper::Host)
        {
            for (int i = 0; i < k->nbInlet; i++) kt::feed(obj, i, in[i]);
            std::vector<kt::SignalRecord *> records;
            for (int o = 0; o < k->nbOutlet; o++) records.push_back(&kt::record(obj, o));
            kt::runDsp(blocks);
            for (int o = 0; o < k->nbOutlet; o++) out[o] = records[o]->samples;
            return out;
        }
        kova_setVectors(level());
        std::vector<std::vector<t_sample>> inBlock(k->nbInlet, std::vector<t_sample>(n)),
            outBlock(k->nbOutlet, std::vector<t_sample>(n));
        for (int b = 0; b < blocks; b++)
        {
            for (int i = 0; i < k->nbInlet; i++)
            {
                std::copy(in[i].begin() + b * n, in[i].begin() + (b + 1) * n, inBlock[i].begin());
                k->inVec[i] = inBlock[i].data();
            }
            for (int o = 0; o < k->nbOutlet; o++) k->outVec[o] = outBlock[o].data();
            kova_tilde_block(k, length());
            for (int o = 0; o < k->nbOutlet; o++) out[o].insert(out[o].end(), outBlock[o].begin(), outBlock[o].end());
        }
        return out;
    }

    // The path the last blocks took, where the level has the vector paths
    // (and no other): in registers, or by offsets.
    void expectSmall(bool small) const
    {
        EXPECT_EQ(k->small, small && k->smallLevel >= KovaVectors::Avx2) << "at " << kova_vectorsName(k->smallLevel);
    }
    // Whether the small network's blocks took its links along a chain from
    // mass 0 on: 1 up, -1 down, 0 not.
    void expectChain(int direction) const
    {
        EXPECT_EQ(k->small ? k->smallChain : 0, k->smallLevel >= KovaVectors::Avx2 ? direction : 0)
            << "at " << kova_vectorsName(k->smallLevel);
    }
    void expectByOffsets(bool byOffsets) const
    {
        EXPECT_EQ(k->byOffsets, byOffsets && k->smallLevel >= KovaVectors::Avx2)
            << "at " << kova_vectorsName(k->smallLevel);
    }

    // Runs the object and the plain step side by side on random inputs: the
    // signals and the records must have the same bits.
    void expectPlainBits(int blocks)
    {
        const size_t samples = static_cast<size_t>(blocks * length());
        std::vector<std::vector<t_sample>> in(k->nbInlet, std::vector<t_sample>(samples));
        for (auto &channel : in)
            for (t_sample &v : channel) v = uniform(-0.01f, 0.01f);

        Reference ref(k);
        std::vector<std::vector<t_sample>> expected(k->nbOutlet);
        for (size_t s = 0; s < samples; s++) ref.sample(in, s, expected);
        std::vector<std::vector<t_sample>> out = run(in, blocks);

        for (int o = 0; o < k->nbOutlet; o++)
        {
            ASSERT_EQ(out[o].size(), samples);
            for (size_t s = 0; s < samples; s++)
                ASSERT_TRUE(kt::sameResult(out[o][s], expected[o][s]))
                    << "outlet " << o << " sample " << s << ": " << out[o][s] << ", the plain step " << expected[o][s];
        }
        for (int i = 0; i <= k->nbMass; i++)
        {
            const MassRecordTilde &e = mass(i), &r = ref.masses[i];
            ASSERT_TRUE(kt::sameResult(e.posX, r.posX) && kt::sameResult(e.speedX, r.speedX) && kt::sameResult(e.forceX, r.forceX))
                << "mass " << i;
        }
        EXPECT_EQ(k->seed, ref.seed);
    }
};

// A tangled network of every kind of element, with more masses than one run
// of draws.
TEST_P(PlainStep, TangledNetwork)
{
    make("2 3 3");
    const int n = 29;
    for (int i = 0; i < n; i++) kt::send(obj, "mass", {kt::F(i % 7 == 3 ? 0 : uniform(0.5f, 3)), kt::F(uniform(-1, 1))});
    for (int i = 0; i < 40; i++) link(static_cast<int>(pick(n)), static_cast<int>(pick(n)));
    for (int i = 0; i < 10; i++)
        kt::send(obj, "NLlink", {kt::F(pick(n - 1)), kt::F(pick(n - 1)), kt::F(uniform(0, 0.1f)), kt::F(uniform(0, 0.01f)),
                                 kt::F(i % 3 ? uniform(0.5f, 3) : 1), kt::F(uniform(-0.2f, 0.2f)), kt::F(-1), kt::F(1)});
    for (const char *tap : {"inPos", "inForce", "outPos", "outSpeed"})
        for (int i = 0; i < 3; i++) kt::send(obj, tap, {kt::F(pick(3)), kt::F(pick(n - 1)), kt::F(uniform(-1, 1))});
    // the next slot, uncounted, takes part through its links
    send("posX 29 0.5");
    expectPlainBits(3);
}

// Strings of links from each mass to the next, broken and resumed in every
// way: by a reversed link, a link elsewhere, a link of a mass to itself, the
// same pair twice, "reset", and a string into the uncounted next slot.
TEST_P(PlainStep, BrokenStrings)
{
    make("1 2 2");
    const int n = 60;
    auto build = [&] {
        for (int i = 0; i < n; i++) kt::send(obj, "mass", {kt::F(i % 11 == 5 ? 0 : uniform(0.5f, 3)), kt::F(uniform(-1, 1))});
        for (int i = 0; i < 10; i++) link(i, i + 1);
        link(11, 10);
        for (int i = 12; i < 15; i++) link(i, i + 1);
        link(3, 20);
        for (int i = 15; i < 18; i++) link(i, i + 1);
        link(18, 18);
        link(18, 19);
        link(19, 20);
        link(19, 20);
        for (int i = 20; i < 45; i++) link(i, i + 1);
        for (int i = 44; i >= 30; i--) link(i + 1, i);  // each from a mass to the one before, going down: runs of one
        for (int i = 45; i < n; i++) link(i + 1, i);     // the same going up: one run
        for (int i = 45; i < n; i++) link(i, i + 1);     // ends in slot n
        link(0, 1);  // a run of one
        for (int i = 0; i < 6; i++) kt::send(obj, i % 2 ? "outPos" : "outSpeed", {kt::F(i % 2), kt::F(pick(n)), kt::F(1)});
        kt::send(obj, "inForce", {kt::F(0), kt::F(30), kt::F(1)});
    };
    build();
    send("posX 60 0.25");
    expectPlainBits(2);

    // rebuilt over the old records, the runs follow the new links
    send("reset");
    for (int i = 0; i < n; i++) kt::send(obj, "mass", {kt::F(1), kt::F(uniform(-1, 1))});
    for (int i = 0; i < n - 1; i += 2) link(i + 1, i);
    for (int i = 30; i < 40; i++) link(i, i + 1);
    for (int i = 0; i < 25; i++) link(i + 1, i);  // a run down, whose first link continues none
    kt::send(obj, "outPos", {kt::F(0), kt::F(35), kt::F(1)});
    expectPlainBits(2);  // the signals of the first run still play: zeros
}

// Every mass count around the vector widths, on a string with one end fixed,
// its links from each mass to the next or from each to the one before.
TEST_P(PlainStep, StringsOfEveryLength)
{
    for (bool down : {false, true})
        for (int n = 1; n <= 40; n++)
        {
            make("1 1 1");
            for (int i = 0; i < n; i++) kt::send(obj, "mass", {kt::F(1), kt::F(uniform(-1, 1))});
            for (int i = 0; i + 1 < n; i++) down ? link(i + 1, i) : link(i, i + 1);
            kt::send(obj, "outPos", {kt::F(0), kt::F(n - 1), kt::F(1)});
            SCOPED_TRACE(testing::Message() << n << (down ? " down" : " up"));
            expectPlainBits(1);
        }
}

// Runs of every length around the vector widths, up and down, one after
// another deep into the table: each starts at its own link and mass offset,
// after a link of no run or right after a run going the other way.
TEST_P(PlainStep, RunsAroundTheVectorWidthsMidTable)
{
    make("1 3 2");
    const int lengths[] = {1, 2, 7, 8, 9, 15, 16, 17, 31, 32, 33, 3};
    int total = 0;
    for (int length : lengths) total += length + 2;
    for (int i = 0; i <= total; i++) kt::send(obj, "mass", {kt::F(i % 17 == 9 ? 0 : uniform(0.5f, 3)), kt::F(uniform(-1, 1))});
    int first = 1, tap = 0;
    bool down = false;
    for (int length : lengths)
    {
        if (length % 2) link(first, first);  // no run: the run below starts anew
        for (int i = first; i < first + length; i++) down ? link(i + 1, i) : link(i, i + 1);
        kt::send(obj, tap % 2 ? "outSpeed" : "outPos", {kt::F(tap % 3), kt::F(first + length / 2), kt::F(1)});
        tap++;
        first += length + 1 + length % 3;
        down = !down;
    }
    ASSERT_LE(first, total + 1);
    expectPlainBits(2);
}

// Pd flushes denormals to zero, so a tiny negative sum leaves -0 in a
// force. The first link of a run, whose force is -0 here, must hand on its
// sign to the next mass (here a fixed one, whose speed keeps it), as in the
// plain step. One sample: the next step's noise force hides it.
TEST_P(PlainStep, SignedZerosKeepTheirSign)
{
    if (GetParam() == Stepper::Host) GTEST_SKIP() << "the host's blocks are longer than one sample";
    blockLength = 1;
    const int n = 40;
    for (int i = 0; i < n; i++) kt::send(obj, "mass", {kt::F(i == 1 ? 0 : 1), kt::F(static_cast<t_float>(n - i))});
    kt::send(obj, "link", {kt::F(0), kt::F(1), kt::F(-0.f), kt::F(-0.f)});
    for (int i = 1; i + 1 < n; i++) kt::send(obj, "link", {kt::F(i), kt::F(i + 1), kt::F(0), kt::F(0)});
    mass(1).forceX = -0.f;
    mass(1).speedX = -0.f;
    expectPlainBits(1);
    EXPECT_TRUE(kt::sameResult(mass(1).speedX, -0.f));
}

// Infinities and NaNs in strings and elsewhere: each path must take them
// through the same operations as the plain step.
TEST_P(PlainStep, NonFiniteValuesTakeTheSamePath)
{
    make("1 2 2");
    const int n = 60;
    for (int i = 0; i < n; i++) kt::send(obj, "mass", {kt::F(i % 13 == 4 ? 0 : uniform(0.5f, 3)), kt::F(uniform(-1, 1))});
    for (int i = 0; i < 25; i++) link(i, i + 1);           // a string up, with an infinite position
    for (int i = 26; i < 50; i++) link(i + 1, i);          // a string down, with a NaN speed
    for (int i = 50; i < 55; i++) link(i, n - 1 - (i - 50));  // links of no run, one of infinite stiffness
    kt::send(obj, "link", {kt::F(55), kt::F(56), kt::F(Inf), kt::F(0)});
    kt::send(obj, "NLlink", {kt::F(56), kt::F(57), kt::F(1), kt::F(0), kt::F(-1), kt::F(0), kt::F(-Inf), kt::F(Inf)});
    mass(9).posX = Inf;
    mass(40).speedX = NaN;
    for (int m : {3, 20, 30, 45, 52, 57}) kt::send(obj, m % 2 ? "outPos" : "outSpeed", {kt::F(m % 3 ? 1 : 0), kt::F(m), kt::F(1)});
    expectPlainBits(2);
}

// Full tables: 9999 masses and a string of 9999 links into the uncounted
// last mass slot, 999 output taps; the last slots rewritten by further
// appends take no part, but a link into the last mass slot does.
TEST_P(PlainStep, FullTables)
{
    make("1 1 1");
    for (int i = 0; i < kova_tilde_elementSlots; i++)
        kt::send(obj, "mass", {kt::F(i % 100 == 7 ? 0 : 1), kt::F(uniform(-1, 1))});
    for (int i = 0; i < kova_tilde_elementSlots - 1; i++) link(i, i + 1);
    link(0, 5000);  // rewrites the uncounted last link slot
    link(9999, 9998);
    for (int i = 0; i < kova_tilde_tapSlots - 1; i++)
        kt::send(obj, "outPos", {kt::F(0), kt::F(static_cast<t_float>(i * 10)), kt::F(1e-3f)});
    kt::send(obj, "outPos", {kt::F(0), kt::F(9999), kt::F(1e6f)});
    ASSERT_EQ(k->nbMass, kova_tilde_elementSlots - 1);
    ASSERT_EQ(k->nbLink, kova_tilde_elementSlots - 1);
    ASSERT_EQ(k->nbOutPos, kova_tilde_tapSlots - 1);
    expectPlainBits(1);
}

INSTANTIATE_TEST_SUITE_P(Steppers, PlainStep,
                         testing::Values(Stepper::Host, Stepper::Plain, Stepper::Avx2, Stepper::Avx512), stepperName);

}  // namespace

namespace {

// Networks within the first sixteen mass slots, which may take a whole
// block in registers, and networks that just miss it; each grows between
// blocks into the other kind, and the blocks' lengths cross the stretches
// in which the outputs are summed.
TEST_P(PlainStep, SmallNetworksAndTheirNeighbours)
{
    struct Case
    {
        int masses, links, iterations;
        const char *extra;  // appended after the first blocks
        bool staysSmall;    // whether the network still takes its blocks in registers then
    };
    const Case cases[] = {
        {0, 0, 1, "mass 1 0.5", true},           // nothing, then one mass
        {1, 1, 2, "link 0 1 0.1 0", true},       // mass 0 alone, linked to itself, then to the next slot
        {2, 1, 1, "outSpeed 1 1 -1", true},      // a spring to a fixed end
        {11, 10, 1, "link 3 9 0.05 0", true},    // a string, then a link across it
        {16, 16, 3, "mass 1 0", false},          // full: a 17th mass
        {16, 16, 1, "link 15 16 0.1 0", false},  // a link into slot 16
        {12, 16, 2, "link 2 5 0.1 0", false},    // a 17th link
        {9, 7, 1, "inForce 0 4 1", false},       // an input tap
        {9, 7, 1, "NLlink 1 2 0.1 0 2 0 -1 1", false},
        {15, 12, 1, "outPos 0 16 1", true},      // a tap past the masses, which takes the next slot
    };
    for (const Case &c : cases)
        for (int length : {0, 1, 65, 130})
        {
            if (length && GetParam() == Stepper::Host) continue;
            blockLength = length;
            make("1 2 " + std::to_string(c.iterations));
            for (int i = 0; i < c.masses; i++)
                kt::send(obj, "mass", {kt::F(i % 5 == 3 ? 0 : uniform(0.5f, 3)), kt::F(uniform(-1, 1))});
            const int slots = std::max(1, std::min(c.masses + 1, 16));
            for (int j = 0; j < c.links; j++)
                if (j % 4 == 0)
                    link(static_cast<int>(pick(slots - 1)), static_cast<int>(pick(slots - 1)));  // anywhere, itself too
                else
                    link(j % c.masses, (j + 1) % std::max(1, c.masses));
            if (c.masses > 2)
            {
                kt::send(obj, "outPos", {kt::F(0), kt::F(c.masses / 2), kt::F(1)});
                kt::send(obj, "outPos", {kt::F(0), kt::F(c.masses - 1), kt::F(0.5f)});
                kt::send(obj, "outSpeed", {kt::F(1), kt::F(1), kt::F(2)});
            }
            SCOPED_TRACE(testing::Message() << c.masses << " masses, " << c.links << " links, then " << c.extra
                                            << "; blocks of " << this->length());
            expectPlainBits(2);
            expectSmall(true);
            send(c.extra);
            expectPlainBits(2);
            expectSmall(c.staysSmall);
        }
}

// Infinities, NaNs and signed zeros in a small network: the same
// operations as the plain step, lane by lane. Infinities and the NaNs they
// make (negative on this processor) apart from a positive NaN: where NaNs of
// both signs meet in a sum or a product, the compiler may take either
// operand first, in the plain step as anywhere.
TEST_P(PlainStep, SmallNetworkWithNonFiniteValues)
{
    for (bool infinite : {true, false})
    {
        make("1 3 2");
        for (int i = 0; i < 14; i++) kt::send(obj, "mass", {kt::F(i == 6 ? 0 : 1), kt::F(uniform(-1, 1))});
        for (int i = 0; i < 13; i++) link(i, i + 1);
        kt::send(obj, "link", {kt::F(4), kt::F(11), kt::F(infinite ? Inf : 0.1f), kt::F(0)});
        kt::send(obj, "link", {kt::F(7), kt::F(2), kt::F(-0.f), kt::F(-0.f)});
        if (infinite)
            mass(3).posX = Inf;
        else
            mass(9).speedX = NaN;
        mass(6).forceX = -0.f;
        mass(6).speedX = -0.f;
        for (int m : {2, 6, 8, 12}) kt::send(obj, m % 4 ? "outPos" : "outSpeed", {kt::F(m % 3), kt::F(m), kt::F(1)});
        SCOPED_TRACE(infinite ? "infinite" : "NaN");
        expectPlainBits(2);
    }
}

// A force of -0 on a mass that has no link in some round of the sums
// (here one with no link at all, and one with fewer links than another
// mass) stays -0, and so does the speed it leaves. One sample: the next
// step's noise force hides it.
TEST_P(PlainStep, SmallNetworkKeepsNegativeZeros)
{
    if (GetParam() == Stepper::Host) GTEST_SKIP() << "the host's blocks are longer than one sample";
    blockLength = 1;
    make("1 1 1");
    for (int i = 0; i < 12; i++) kt::send(obj, "mass", {kt::F(1), kt::F(i == 3 || i == 9 ? 0.f : uniform(-1, 1))});
    for (int i = 4; i < 11; i++) link(i, i + 1);
    link(10, 0);  // mass 10: three links, the others at most two
    kt::send(obj, "link", {kt::F(8), kt::F(9), kt::F(0), kt::F(0)});  // mass 9: one link, of no force
    mass(9).posX = mass(8).posX;
    for (int m : {3, 9})
    {
        mass(m).forceX = -0.f;
        mass(m).speedX = -0.f;
    }
    // mass 0, which never moves, below and slower than mass 3: a difference
    // taken to it in a lane of no link, times K = 0, is -0
    mass(0).posX = -0.5f;
    mass(0).speedX = -0.25f;
    kt::send(obj, "outSpeed", {kt::F(0), kt::F(3), kt::F(1)});
    expectPlainBits(1);
    expectSmall(true);
    EXPECT_TRUE(kt::sameResult(mass(3).speedX, -0.f));
}

// Small networks whose links chain the masses from mass 0 on, which take
// each link's force once: every length, up and down, with a fixed last
// mass or masses past the chain's end, forces left on the masses, blocks
// within and across the stretches of the outputs.
TEST_P(PlainStep, SmallChainsOfEveryLength)
{
    for (int length : {1, 65})
        for (bool down : {false, true})
            for (int links = 0; links <= 16; links++)
                for (int past : {0, 1, 3})
                {
                    if (length != 65 && GetParam() == Stepper::Host) continue;
                    blockLength = length == 65 ? 0 : length;
                    make("2 2 " + std::to_string(1 + links % 3));
                    const int masses = std::min(links + 1 + past, 16);
                    for (int i = 0; i < masses; i++)
                        kt::send(obj, "mass", {kt::F(i == links && past == 0 ? 0 : uniform(0.5f, 3)), kt::F(uniform(-1, 1))});
                    for (int i = 0; i < links; i++) down ? link(i + 1, i) : link(i, i + 1);
                    // forces as large as the links', so that the order of the sums shows
                    for (int i = 0; i < masses; i++) mass(i).forceX = uniform(-0.1f, 0.1f);
                    for (int m : {0, links / 2, links, masses - 1})
                        kt::send(obj, m % 2 ? "outSpeed" : "outPos", {kt::F(m % 2), kt::F(m), kt::F(uniform(0.5f, 2))});
                    SCOPED_TRACE(testing::Message() << links << " links " << (down ? "down" : "up") << ", " << masses
                                                    << " masses, blocks of " << this->length());
                    expectPlainBits(2);
                    expectSmall(links < 16);
                    expectChain(links == 0 || links == 16 ? 0 : down ? -1 : 1);
                }
}

// Small networks that almost chain their masses from mass 0 on: each takes
// the rows, with the plain step's bits, and the chain made whole again takes
// it again.
TEST_P(PlainStep, SmallChainsBroken)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<int, int>> links;
    };
    const Case cases[] = {
        {"from mass 1 on", {{1, 2}, {2, 3}, {3, 4}, {4, 5}}},
        {"a gap", {{0, 1}, {1, 2}, {3, 4}, {4, 5}}},
        {"a link reversed", {{0, 1}, {1, 2}, {3, 2}, {3, 4}}},
        {"down, then a link up", {{1, 0}, {2, 1}, {3, 2}, {3, 4}}},
        {"two links swapped", {{0, 1}, {2, 3}, {1, 2}, {3, 4}}},
        {"a link twice", {{0, 1}, {1, 2}, {1, 2}, {2, 3}}},
        {"a link of a mass to itself", {{0, 1}, {1, 2}, {2, 3}, {3, 3}}},
        {"a link across", {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {2, 9}}},
    };
    for (const Case &c : cases)
    {
        make("1 2 2");
        for (int i = 0; i < 12; i++) kt::send(obj, "mass", {kt::F(i == 0 || i == 7 ? 0 : uniform(0.5f, 3)), kt::F(uniform(-1, 1))});
        for (auto [a, b] : c.links) link(a, b);
        kt::send(obj, "outPos", {kt::F(0), kt::F(3), kt::F(1)});
        kt::send(obj, "outSpeed", {kt::F(1), kt::F(2), kt::F(1)});
        SCOPED_TRACE(c.name);
        expectPlainBits(2);
        expectSmall(true);
        expectChain(0);
    }
    // "reset" and a whole chain again over the same records
    send("reset");
    for (int i = 0; i < 12; i++) kt::send(obj, "mass", {kt::F(1), kt::F(uniform(-1, 1))});
    for (int i = 0; i < 11; i++) link(i, i + 1);
    kt::send(obj, "outPos", {kt::F(0), kt::F(5), kt::F(1)});
    expectPlainBits(2);
    expectChain(1);
}

// Infinities, NaNs and signed zeros along a chain: -0 forces and speeds on
// mass 0, on a fixed mass, on the chain's last mass and on a mass past its
// end, links of K and D of either zero, two ends moving alike; then an
// infinite position and an infinite stiffness, or a NaN speed.
TEST_P(PlainStep, SmallChainsWithNonFiniteValuesAndSignedZeros)
{
    if (GetParam() == Stepper::Host) GTEST_SKIP() << "the host's blocks are longer than one sample";
    for (int variant = 0; variant < 3; variant++)
        for (bool down : {false, true})
        {
            blockLength = variant == 0 ? 1 : 3;
            make(variant == 0 ? "1 2 1" : "1 2 2");  // one step: the next step's noise force hides a -0
            const int links = 10, masses = 13;
            for (int i = 0; i < masses; i++)
                kt::send(obj, "mass", {kt::F(i == 5 || i == 12 ? 0 : 1), kt::F(i == 3 || i == 4 ? 0.5f : uniform(-1, 1))});
            for (int i = 0; i < links; i++)
            {
                const t_float K = variant == 1 && i == 6 ? Inf : i % 3 == 0 ? -0.f : i % 3 == 1 ? 0.f : 0.1f;
                const t_float D = i % 2 ? -0.f : 0.f;
                kt::send(obj, "link", {kt::F(down ? i + 1 : i), kt::F(down ? i : i + 1), kt::F(K), kt::F(D)});
            }
            for (int m : {0, 5, links, 12})
            {
                mass(m).forceX = -0.f;
                mass(m).speedX = -0.f;
            }
            mass(4).speedX = mass(3).speedX;
            if (variant == 1) mass(8).posX = -Inf;
            if (variant == 2) mass(2).speedX = NaN;
            for (int m : {0, 3, 5, links, 12}) kt::send(obj, m % 2 ? "outPos" : "outSpeed", {kt::F(m % 2), kt::F(m), kt::F(1)});
            SCOPED_TRACE(testing::Message() << "variant " << variant << (down ? " down" : " up"));
            expectPlainBits(1);
            expectChain(down ? -1 : 1);
            if (variant == 0) EXPECT_TRUE(kt::sameResult(mass(12).speedX, -0.f));  // no link: the sums left -0
        }
}

}  // namespace

namespace {

// Meshes as patches build them: S x S masses in rows, the border fixed, each
// mass linked to its right and its lower neighbour, the links in row order
// or shuffled, pushed through an input tap and heard at two taps.
void buildMesh(PlainStep &t, int S, bool shuffled)
{
    for (int r = 0; r < S; r++)
        for (int c = 0; c < S; c++)
        {
            const bool border = r == 0 || c == 0 || r == S - 1 || c == S - 1;
            kt::send(t.obj, "mass", {kt::F(border ? 0 : t.uniform(0.5f, 2)), kt::F(t.uniform(-0.1f, 0.1f))});
        }
    std::vector<std::pair<int, int>> links;
    for (int i = 0; i < S * S; i++)
    {
        if (i % S + 1 < S) links.push_back({i, i + 1});
        if (i + S < S * S) links.push_back({i, i + S});
    }
    if (shuffled) std::shuffle(links.begin(), links.end(), t.rng);
    for (auto [a, b] : links) t.link(a, b);
    kt::send(t.obj, "inForce", {kt::F(0), kt::F(S + 2), kt::F(1)});
    kt::send(t.obj, "inPos", {kt::F(1), kt::F(S * S - 1), kt::F(0.5f)});
    kt::send(t.obj, "outPos", {kt::F(0), kt::F(S * S / 2 + 1), kt::F(1)});
    kt::send(t.obj, "outSpeed", {kt::F(1), kt::F(S + 3), kt::F(1)});
}

// Meshes, then links that the classes by offset still take (up to eight
// classes, an offset of 256 either way, a pair linked again, links into the
// slots beyond the masses) and the first that they cannot: a ninth class,
// an offset of 257. Every block must give the plain step's bits.
TEST_P(PlainStep, MeshesAndTheLimitsOfTheirClasses)
{
    struct Case
    {
        int S;
        bool shuffled;
        std::vector<std::string> extras;  // each appended before two more blocks
        bool lastLeaves;                  // whether the last extra leaves the classes by offset
    };
    const Case cases[] = {
        {5, false, {"link 7 7 0.1 0.01", "link 6 11 0.1 0.01", "link 6 11 0.05 0"}, false},
        {10, false, {"link 12 2 0.1 0", "link 30 31 0.1 0", "link 30 31 0.1 0", "link 30 31 0.1 0"}, false},
        {10, true, {"link 1 257 0.1 0", "link 300 44 0.1 0"}, false},  // 256 up, 256 down, into unmade slots
        {17, true, {"link 3 4 0.1 0", "link 3 260 0.1 0"}, true},      // an offset of 257
        {20, false,
         {"link 21 23 0.1 0", "link 21 24 0.1 0", "link 21 25 0.1 0", "link 21 26 0.1 0", "link 21 27 0.1 0",
          "link 21 28 0.1 0", "link 21 29 0.1 0"},
         true},  // classes 3 to 9
        {12, true, {"NLlink 13 14 0.1 0 2 0 -1 1"}, true},
    };
    for (const Case &c : cases)
    {
        make("2 2 2");
        buildMesh(*this, c.S, c.shuffled);
        SCOPED_TRACE(testing::Message() << c.S << " x " << c.S << (c.shuffled ? " shuffled" : ""));
        expectPlainBits(2);
        expectByOffsets(true);
        for (const std::string &extra : c.extras)
        {
            SCOPED_TRACE(extra);
            send(extra);
            expectPlainBits(2);
            expectByOffsets(!(c.lastLeaves && &extra == &c.extras.back()));
        }
    }
}

// Strings with an NLlink that never acts keep the walk in table order, with
// its runs of chained links at every vector level.
TEST_P(PlainStep, StringsWithAnNLlinkOfEveryLength)
{
    for (bool down : {false, true})
        for (int n : {2, 9, 16, 17, 18, 31, 33, 40})
        {
            make("1 1 1");
            for (int i = 0; i < n; i++) kt::send(obj, "mass", {kt::F(1), kt::F(uniform(-1, 1))});
            for (int i = 0; i + 1 < n; i++) down ? link(i + 1, i) : link(i, i + 1);
            send("NLlink 0 1 1 0 1 100 -1 1");
            kt::send(obj, "outPos", {kt::F(0), kt::F(n - 1), kt::F(1)});
            SCOPED_TRACE(testing::Message() << n << (down ? " down" : " up"));
            expectPlainBits(1);
        }
}

}  // namespace
