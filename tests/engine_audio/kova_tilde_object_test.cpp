// Creation, registration and the messages that build and push the network.
#include <cmath>
#include <cstdint>
#include <limits>

#include "kova_tilde_fixture.h"

namespace {

using Object = KovaTildeTest;
// Drives a [kova~] object through creation arguments and Pd messages, then reads its counts and
// record tables directly; no DSP runs here. A typical test sends a message that appends a record,
// finds it in the last counted slot and compares it with the atoms sent. Floats that become
// indices, channels or sizes are truncated toward zero and clamped, which is why many cases use
// NaN, infinities and values far out of range. A mass index may also name the slot just after the
// counted masses, and several tests rely on that rule.
const t_float NaN = std::numeric_limits<t_float>::quiet_NaN();
const t_float Inf = std::numeric_limits<t_float>::infinity();

// Adds up Pd's answer for each inlet. A total equal to obj_ninlets() means that there is no
// control-only inlet.
int signalInlets(t_object *o)
{
    int n = 0;
    for (int i = 0; i < obj_ninlets(o); i++) n += obj_issignalinlet(o, i);
    return n;
}

// The same count for outlets, to be compared with obj_noutlets().
int signalOutlets(t_object *o)
{
    int n = 0;
    for (int i = 0; i < obj_noutlets(o); i++) n += obj_issignaloutlet(o, i);
    return n;
}

TEST_F(Object, CreationArgumentsAreTruncatedAndClamped)
{
    struct Case
    {
        std::vector<t_atom> args;
        int inlets, outlets;
        // 64 bits, because the cases reach 3000000000 and INT64_MAX, which an int32_t cannot hold.
        int64_t iterations;
    };
    // Inlets and outlets clamp to 1..20, iterations to at least 1. So 2.9 gives 2, 20.99 gives 20
    // and -5 gives 1; NaN and symbols also end at 1. The fourth atom of the last case changes
    // nothing.
    const Case cases[] = {
        {{}, 1, 1, 1},
        {{kt::F(0), kt::F(30), kt::F(-5)}, 1, 20, 1},
        {{kt::F(2.9f), kt::F(3.7f), kt::F(4.2f)}, 2, 3, 4},
        {{kt::F(NaN), kt::F(NaN), kt::F(NaN)}, 1, 1, 1},
        {{kt::F(Inf), kt::F(-Inf), kt::F(Inf)}, 20, 1, INT64_MAX},
        {{kt::F(1e30f), kt::F(20.99f), kt::F(3e9f)}, 20, 20, 3000000000},
        {{kt::F(-Inf), kt::F(1), kt::F(-Inf)}, 1, 1, 1},
        {{kt::S("a"), kt::S("b"), kt::S("c")}, 1, 1, 1},
        {{kt::F(3), kt::F(2), kt::F(5), kt::F(7)}, 3, 2, 5},
    };
    for (const Case &c : cases)
    {
        t_object *o = kt::create("kova~", c.args);
        ASSERT_NE(o, nullptr);
        const t_kova_tilde *x = reinterpret_cast<t_kova_tilde *>(o);
        SCOPED_TRACE(testing::Message() << "inlets " << c.inlets << " outlets " << c.outlets);
        EXPECT_EQ(x->nbInlet, c.inlets);
        EXPECT_EQ(x->nbOutlet, c.outlets);
        EXPECT_EQ(x->nbIteration, c.iterations);
        EXPECT_EQ(obj_ninlets(o), c.inlets);
        EXPECT_EQ(signalInlets(o), c.inlets);
        EXPECT_EQ(obj_noutlets(o), c.outlets);
        EXPECT_EQ(signalOutlets(o), c.outlets);
        EXPECT_EQ(x->nbMass + x->nbLink + x->nbNLlink + x->nbInPos + x->nbInForce + x->nbOutPos + x->nbOutSpeed, 0);
        kt::destroy(o);
    }
}

TEST_F(Object, BangAndFloatPushEveryMassAndNeverTheSignalScalar)
{
    // Slot 0 exists even when no mass is counted, so its force is checked below to show that
    // neither message touched it.
    pd_bang(&obj->ob_pd);  // no masses: nothing to do
    pd_float(&obj->ob_pd, 3);
    EXPECT_EQ(k->signalScalar, 0.f);
    EXPECT_EQ(mass(0).forceX, 0.f);

    send("mass 1 0");
    // A mass with M = 0 sits between the others to show that it is pushed as well.
    send("mass 0 0");
    send("mass 2 0");
    pd_bang(&obj->ob_pd);
    pd_float(&obj->ob_pd, 2.5f);
    // The bang adds 1 and the float adds 2.5 to what is already there, giving 3.5.
    for (int i = 0; i < 3; i++) EXPECT_EQ(mass(i).forceX, 3.5f) << i;
    EXPECT_EQ(mass(3).forceX, 0.f);  // beyond the count
    EXPECT_EQ(k->signalScalar, 0.f);
}

TEST_F(Object, MassesTakeTheInverseOfAPositiveMass)
{
    struct Case
    {
        t_float M, X, invMass;
    };
    const Case cases[] = {{0, 5, 0}, {-1, 5, 0}, {2, 5, 0.5f}, {NaN, 1, 0}, {Inf, -2, 0}, {3, 0, 1 / 3.f}};
    for (const Case &c : cases)
    {
        mass(k->nbMass) = {9, 9, 9, 9};
        kt::send(obj, "mass", {kt::F(c.M), kt::F(c.X), kt::F(7)});
        const MassRecordTilde &m = mass(k->nbMass - 1);
        EXPECT_TRUE(kt::sameResult(m.invMass, c.invMass)) << c.M;
        EXPECT_EQ(m.posX, c.X);
        EXPECT_EQ(m.speedX, 0.f);
        EXPECT_EQ(m.forceX, 0.f);
    }
    EXPECT_EQ(k->nbMass, 6);
    send("mass");  // every float missing: a fixed mass at 0
    EXPECT_EQ(mass(6).invMass, 0.f);
    EXPECT_EQ(mass(6).posX, 0.f);
}

TEST_F(Object, MassIndicesClampIntoTheTableAndTheNextSlot)
{
    send("link 0 1 1 0");  // no masses: both ends name slot 0
    EXPECT_EQ(index(k->links[0].mass1), 0);
    EXPECT_EQ(index(k->links[0].mass2), 0);

    send("mass 1 0");
    send("mass 1 0");
    struct Case
    {
        t_float m1, m2;
        int i1, i2;
    };
    // With two masses the indices clamp to 0..2, where 2 is the uncounted next slot. So 1.9 gives
    // 1, -0.9 and NaN give 0, and 7, 1e30 and Inf give 2.
    const Case cases[] = {
        {3, 7, 2, 2}, {1.9f, 0.9f, 1, 0}, {-0.9f, -3, 0, 0}, {NaN, Inf, 0, 2}, {-Inf, 1e30f, 0, 2},
    };
    for (const Case &c : cases)
    {
        // The fifth atom must leave K and D as given by the third and fourth.
        kt::send(obj, "link", {kt::F(c.m1), kt::F(c.m2), kt::F(0.5f), kt::F(0.25f), kt::F(99)});
        const LinkRecordTilde &l = k->links[k->nbLink - 1];
        EXPECT_EQ(index(l.mass1), c.i1) << c.m1;
        EXPECT_EQ(index(l.mass2), c.i2) << c.m2;
        EXPECT_EQ(l.K, 0.5f);
        EXPECT_EQ(l.D, 0.25f);
    }

    // the taps, "posX" and "forceX" read their mass the same way
    send("outPos 0 5 1");
    EXPECT_EQ(index(k->outPos[0].mass), 2);
    kt::send(obj, "posX", {kt::F(NaN), kt::F(4)});
    EXPECT_EQ(mass(0).posX, 4.f);
    send("forceX -2 1.5");
    send("forceX 0 1");
    // Index -2 clamps to 0, so both messages reach mass 0, and their forces add up to 1.5 + 1.
    EXPECT_EQ(mass(0).forceX, 2.5f);
}

TEST_F(Object, PosXBeyondTheMassesWritesTheNextSlot)
{
    for (int i = 0; i < 4; i++) send("mass 1 0");
    // Masses 0 to 3 are counted, so index 9 clamps to 4.
    send("posX 9 3");
    EXPECT_EQ(mass(4).posX, 3.f);
    // Writing the next slot does not count it as a mass.
    EXPECT_EQ(k->nbMass, 4);
    send("mass 1 8");
    // The next append takes that same slot and overwrites the position stored there.
    EXPECT_EQ(mass(4).posX, 8.f);
}

TEST_F(Object, NLlinkTakesExactlyEightAtomsPowBeforeL)
{
    send("mass 1 0");
    send("mass 1 0");
    size_t mark = kt::consoleMark();
    // Seven, nine and no atoms: each is refused with one error, and no record is appended.
    send("NLlink 0 1 1 0 2 0 -1");
    send("NLlink 0 1 1 0 2 0 -1 1 5");
    send("NLlink");
    EXPECT_EQ(errors(mark), std::vector<std::string>(3, "wrong argument number for NLlink"));
    EXPECT_EQ(k->nbNLlink, 0);

    // The values differ from one another, so two fields filled in the wrong order would show.
    send("NLlink 1 0 2 3 4 5 6 7");
    // The symbol still counts as one of the eight atoms, and those after it keep their places, as
    // Lmax = 1 confirms.
    send("NLlink 0 1 k 0 2 0 -1 1");
    ASSERT_EQ(k->nbNLlink, 2);
    const NLlinkRecordTilde &l = k->NLlinks[0];
    EXPECT_EQ(index(l.mass1), 1);
    EXPECT_EQ(index(l.mass2), 0);
    EXPECT_EQ(l.K, 2.f);
    EXPECT_EQ(l.D, 3.f);
    EXPECT_EQ(l.Pow, 4.f);
    EXPECT_EQ(l.L, 5.f);
    EXPECT_EQ(l.Lmin, 6.f);
    EXPECT_EQ(l.Lmax, 7.f);
    EXPECT_EQ(k->NLlinks[1].K, 0.f);  // a symbol reads 0
    EXPECT_EQ(k->NLlinks[1].Lmax, 1.f);
}

TEST_F(Object, TapChannelsClampIntoTheirSignals)
{
    // Two inlets and three outlets, so input taps clamp to channels 0..1 and output taps to 0..2;
    // a mixed-up limit would show.
    make("2 3");
    send("mass 1 0");
    using Table = TapRecordTilde (t_kova_tilde::*)[kova_tilde_tapSlots];
    // Pointers to members let one loop read four tables, each with its own count.
    struct Case
    {
        const char *selector;
        Table table;
        int32_t t_kova_tilde::*count;
        t_float channel;
        int64_t expected;
    };
    const Case cases[] = {
        {"inPos", &t_kova_tilde::inPos, &t_kova_tilde::nbInPos, 5, 1},
        {"inPos", &t_kova_tilde::inPos, &t_kova_tilde::nbInPos, -3, 0},
        {"inPos", &t_kova_tilde::inPos, &t_kova_tilde::nbInPos, 1.9f, 1},
        {"inForce", &t_kova_tilde::inForce, &t_kova_tilde::nbInForce, 7, 1},
        {"inForce", &t_kova_tilde::inForce, &t_kova_tilde::nbInForce, NaN, 0},
        {"outPos", &t_kova_tilde::outPos, &t_kova_tilde::nbOutPos, 7, 2},
        {"outPos", &t_kova_tilde::outPos, &t_kova_tilde::nbOutPos, 1.5f, 1},
        {"outSpeed", &t_kova_tilde::outSpeed, &t_kova_tilde::nbOutSpeed, Inf, 2},
        {"outSpeed", &t_kova_tilde::outSpeed, &t_kova_tilde::nbOutSpeed, -Inf, 0},
    };
    for (const Case &c : cases)
    {
        kt::send(obj, c.selector, {kt::F(c.channel), kt::F(0), kt::F(0.75f)});
        // The count less one is used as an index below, so a failed append must stop the test
        // here.
        ASSERT_GT(k->*c.count, 0);
        const TapRecordTilde &t = (k->*c.table)[k->*c.count - 1];
        EXPECT_EQ(t.channel, c.expected) << c.selector << " " << c.channel;
        EXPECT_EQ(t.mass, &mass(0));
        EXPECT_EQ(t.coef, 0.75f);
    }
}

// Every table counts at most all but its last slot; each append past that
// rewrites the last slot and reports again.
TEST_F(Object, FullTablesRewriteTheirLastSlotAndReportEachTime)
{
    struct Table
    {
        const char *selector;
        int32_t t_kova_tilde::*count;
        // The length of the table, one more than the highest count it reaches.
        int32_t slots;
        const char *error;
    };
    const Table tables[] = {
        {"mass", &t_kova_tilde::nbMass, 10000, "to many mass"},
        {"link", &t_kova_tilde::nbLink, 10000, "to many link"},
        {"NLlink", &t_kova_tilde::nbNLlink, 10000, "to many NLlink"},
        {"inPos", &t_kova_tilde::nbInPos, 1000, "to many inPos"},
        {"inForce", &t_kova_tilde::nbInForce, 1000, "to many inForce"},
        {"outPos", &t_kova_tilde::nbOutPos, 1000, "to many outPos"},
        {"outSpeed", &t_kova_tilde::nbOutSpeed, 1000, "to many outSpeed"},
    };
    for (const Table &t : tables)
    {
        SCOPED_TRACE(t.selector);
        // Places the value in a field that can be read back later: M and X of a mass, K of either
        // link, coef of a tap. The indices stay 0.
        auto append = [&](t_float value) {
            std::vector<t_atom> args = {kt::F(0), kt::F(0), kt::F(value)};
            if (std::string(t.selector) == "mass") args = {kt::F(value), kt::F(value)};
            if (std::string(t.selector) == "NLlink")
                args = {kt::F(0), kt::F(0), kt::F(value), kt::F(0), kt::F(1), kt::F(0), kt::F(-1), kt::F(1)};
            kt::send(obj, t.selector, args);
        };
        size_t mark = kt::consoleMark();
        // For masses this fills slots 0 to 9998 and brings the count to 9999 without an error.
        for (int32_t i = 0; i < t.slots - 1; i++) append(1);
        EXPECT_EQ(k->*t.count, t.slots - 1);
        EXPECT_TRUE(errors(mark).empty());
        // The first append past the limit goes into the last slot, which the count leaves out.
        append(2);
        EXPECT_EQ(k->*t.count, t.slots - 1);
        append(3);
        EXPECT_EQ(k->*t.count, t.slots - 1);
        EXPECT_EQ(errors(mark), std::vector<std::string>(2, t.error));
    }
    // the last slots hold the last appends
    EXPECT_EQ(mass(9999).posX, 3.f);
    EXPECT_EQ(mass(9999).invMass, 1 / 3.f);
    EXPECT_EQ(k->links[9999].K, 3.f);
    EXPECT_EQ(k->NLlinks[9999].K, 3.f);
    EXPECT_EQ(k->outSpeed[999].coef, 3.f);
    // a link to index 9999 names that uncounted slot
    send("link 9999 20000 1 0");
    // The count stays at 9999, so index 9999 is the next slot and 20000 clamps to it. The link
    // table is full too, so this link lands in its own last slot.
    EXPECT_EQ(index(k->links[9999].mass1), 9999);
    EXPECT_EQ(index(k->links[9999].mass2), 9999);
}

TEST_F(Object, ResetEmptiesTheTablesAndKeepsTheRest)
{
    // Sizes other than the defaults, so a reset that restored defaults would show.
    make("3 2 4");
    send("mass 1 5");
    send("mass 1 6");
    send("link 0 1 1 0");
    send("NLlink 0 1 1 0 1 0 -1 1");
    send("inPos 2 1 1");
    send("inForce 2 1 1");
    send("outPos 1 1 1");
    send("outSpeed 1 1 1");
    uint32_t seed = k->seed;
    // A nonzero value here reveals whether reset clears the accumulator.
    k->outAccumulator[1] = 7;
    send("reset");
    EXPECT_EQ(k->nbMass + k->nbLink + k->nbNLlink + k->nbInPos + k->nbInForce + k->nbOutPos + k->nbOutSpeed, 0);
    EXPECT_EQ(k->nbInlet, 3);
    EXPECT_EQ(k->nbOutlet, 2);
    EXPECT_EQ(k->nbIteration, 4);
    EXPECT_EQ(k->seed, seed);
    EXPECT_EQ(k->outAccumulator[1], 7.f);
    EXPECT_EQ(mass(1).posX, 6.f);  // old records stay until overwritten

    // Appending starts again at slot 0, where this mass replaces the old position 5.
    send("mass 1 0");
    EXPECT_EQ(k->nbMass, 1);
    EXPECT_EQ(mass(0).posX, 0.f);
    EXPECT_EQ(k->nbLink, 0);
}

}  // namespace
