// The audio-rate engine: one object holds a whole one-dimensional network in
// fixed tables of its own, built by messages and moved only inside Pd's DSP
// chain, one or more steps per audio sample.
#pragma once

#include <cstdint>

#include "../common/pd.h"
#include "../common/vectors.h"

// Table slots, and how many of them are ever counted: a full table keeps its
// last slot outside the count and rewrites it on every further append.
constexpr int32_t kova_tilde_elementSlots = 10000;
constexpr int32_t kova_tilde_tapSlots = 1000;
constexpr int32_t kova_tilde_maxChannels = 20;

struct MassRecordTilde
{
    t_float invMass;  // 0: a fixed mass
    t_float speedX;
    t_float posX;
    t_float forceX;
};

struct LinkRecordTilde
{
    MassRecordTilde *mass1;
    MassRecordTilde *mass2;
    t_float K;
    t_float D;
};

struct NLlinkRecordTilde
{
    MassRecordTilde *mass1;
    MassRecordTilde *mass2;
    t_float K;
    t_float D;
    t_float L;
    t_float Lmin;  // the stretch window, both bounds exclusive
    t_float Lmax;
    t_float Pow;
};

// Ties a signal inlet (inPos, inForce) or outlet (outPos, outSpeed) to a mass.
struct TapRecordTilde
{
    int64_t channel;
    MassRecordTilde *mass;
    t_float coef;
};

// Networks of at most this many mass slots and links can take their whole
// block in vector registers (see t_kova_tilde).
constexpr int kova_tilde_smallSlots = 16;

// One round of the link forces' sums into the masses of a small network
// (see t_kova_tilde), by lane, in the terms of the vector level it was
// made for (kova_tilde_step.cpp): the lanes of each link's two ends and of
// the end that is not the lane's own mass, as the level picks them, K and D,
// all bits where the lane takes the force, the sign bit where it takes it
// negated or takes none, the lanes whose mass is the link's mass1, and per
// register the registers its lanes pick from (bit q: register q).
struct KovaTildeSmallRow
{
    int32_t end1[kova_tilde_smallSlots];
    int32_t end2[kova_tilde_smallSlots];
    int32_t other[kova_tilde_smallSlots];
    t_float K[kova_tilde_smallSlots];
    t_float D[kova_tilde_smallSlots];
    t_float keep[kova_tilde_smallSlots];
    t_float flip[kova_tilde_smallSlots];
    uint32_t first;
    uint32_t from[2];
};

// The sums of a small network whose links chain its masses from mass 0 on
// in table order (link t from mass t to mass t + 1, or each from t + 1 to
// t), by lane (see t_kova_tilde): K and D of link t in the lane of mass t
// and of link t - 1 there too; all bits in the lanes whose mass has a link
// before it (keepBefore), after it (keepAfter), and the same as lane masks.
struct KovaTildeSmallChain
{
    t_float K[kova_tilde_smallSlots];
    t_float D[kova_tilde_smallSlots];
    t_float KBefore[kova_tilde_smallSlots];
    t_float DBefore[kova_tilde_smallSlots];
    t_float keepBefore[kova_tilde_smallSlots];
    t_float keepAfter[kova_tilde_smallSlots];
    uint32_t before;
    uint32_t after;
};

// The step by offsets (see t_kova_tilde): at most this many classes of
// links, each link's mass2 at most kova_tilde_offsetMargin slots from its
// mass1; the tables by mass leave that margin on both sides.
constexpr int kova_tilde_offsetClasses = 8;
constexpr int kova_tilde_offsetMargin = 256;
constexpr int kova_tilde_offsetLength = kova_tilde_elementSlots + 32 + 2 * kova_tilde_offsetMargin;

// One round of the sums into a group of masses, as many as the vector
// level's registers hold: the lanes in sub subtract,
// those in add add the forces of one class from `source` on (an index into
// the flat table classForce), one of the two masks being empty.
struct KovaTildeOffsetRow
{
    int32_t source;
    uint32_t sub;
    uint32_t add;
};

struct t_kova_tilde
{
    t_object x_obj;
    LinkRecordTilde links[kova_tilde_elementSlots];
    NLlinkRecordTilde NLlinks[kova_tilde_elementSlots];
    MassRecordTilde masses[kova_tilde_elementSlots];
    TapRecordTilde inPos[kova_tilde_tapSlots];
    TapRecordTilde inForce[kova_tilde_tapSlots];
    TapRecordTilde outPos[kova_tilde_tapSlots];
    TapRecordTilde outSpeed[kova_tilde_tapSlots];
    t_float outAccumulator[kova_tilde_maxChannels];
    t_sample *outVec[kova_tilde_maxChannels];
    t_sample *inVec[kova_tilde_maxChannels];
    int32_t nbLink;
    int32_t nbNLlink;
    int32_t nbMass;
    int32_t nbInlet;
    int32_t nbOutlet;
    int32_t nbInPos;
    int32_t nbInForce;
    int32_t nbOutPos;
    int32_t nbOutSpeed;
    t_float signalScalar;  // registered with the host for the main inlet, never written
    int64_t iteration;
    int64_t nbIteration;
    uint32_t seed;
    // Runs of links that chain consecutive masses (each link from mass i to
    // mass i + 1, the next from i + 1 to i + 2, ..., or each from mass i + 1
    // to mass i), kept as links are appended: chainLength holds a run's
    // length at its first link (negative for a run down), 0 at a link of no
    // run. The step runs them without following the references.
    int32_t chainStart;
    int32_t chainLength[kova_tilde_elementSlots];
    // K and D of every link, one table each, for the runs taken eight at once.
    t_float linkK[kova_tilde_elementSlots];
    t_float linkD[kova_tilde_elementSlots];

    // A small network with vector code (kova_tilde_step.cpp): masses, links
    // and output taps all within the first kova_tilde_smallSlots mass slots,
    // at most that many links, no NLlinks and no input taps. Its block runs
    // with the masses in registers, mass m in lane smallLane[m]; row k of
    // the sums holds each mass's k-th link in table order, whose force the
    // row computes in that lane. Decided again before the next block once a
    // message changed the tables.
    bool tablesChanged;
    bool small;
    KovaVectors smallLevel;  // the vector level it was decided for
    int32_t smallRows;
    int32_t smallLane[kova_tilde_smallSlots];
    KovaTildeSmallRow smallRow[2 * kova_tilde_smallSlots];
    // Where the links chain the masses from mass 0 on (1 up, -1 down, else
    // 0), the block takes the links' forces along the chain instead of the
    // rows, link t in the lane of mass t, the masses in order (or with two
    // registers the even ones in the first, the odd ones in the second).
    int32_t smallChain;
    KovaTildeSmallChain smallChainLanes;

    // A network whose links fall into a few classes by the offset from
    // mass1 to mass2, with vector code and no NLlinks (kova_tilde_step.cpp):
    // the block runs on tables by mass (index + margin), the forces of a
    // class computed a register of links at once from runs of neighbouring
    // masses, then a register of masses at a time take their links' forces, each
    // mass in table order, round by round (group g has the rounds
    // groupRows[g] to groupRows[g + 1] - 1). Decided with the small network.
    bool byOffsets;
    int32_t offsetMasses;  // the mass slots the block works on
    int32_t nbClass;
    int32_t classOffset[kova_tilde_offsetClasses];
    int32_t classFirst[kova_tilde_offsetClasses];  // the range of mass1 indices, by mass
    int32_t classEnd[kova_tilde_offsetClasses];
    uint32_t stepA, stepC;  // the generator advanced nbMass - 1 draws
    t_float classK[kova_tilde_offsetClasses][kova_tilde_offsetLength];  // by mass1
    t_float classD[kova_tilde_offsetClasses][kova_tilde_offsetLength];
    t_float classForce[kova_tilde_offsetClasses][kova_tilde_offsetLength];  // by mass1
    t_float byMassInvMass[kova_tilde_offsetLength];
    t_float byMassSpeed[kova_tilde_offsetLength];
    t_float byMassPos[kova_tilde_offsetLength];
    t_float byMassForce[kova_tilde_offsetLength];
    int32_t groupRows[kova_tilde_elementSlots / 8 + 2];
    KovaTildeOffsetRow offsetRows[2 * kova_tilde_elementSlots];
    // while building: each mass's links (link * 2 + end) in table order,
    // from massStart[mass] on, and each link's class
    int32_t massStart[kova_tilde_elementSlots + 1];
    int32_t massEntries[2 * kova_tilde_elementSlots];
    int32_t linkClass[kova_tilde_elementSlots];
};

// kova_tilde_step.cpp: registers the "dsp" method, which puts the perform
// routine into the DSP chain.
void kova_tilde_addDsp(t_class *c);

// The perform routine's work on one block of n samples, from inVec to outVec.
void kova_tilde_block(t_kova_tilde *x, int n);
