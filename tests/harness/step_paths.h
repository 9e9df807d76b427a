// For the step tests of the message engines: an engine object stepped by its
// bang (or by this plugin's copy of its step) and, from the same start, by
// this plugin's copy of its plain step must leave every record with the same
// results: the same bytes, a NaN being any NaN.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "engine1d/kova.h"
#include "engine2d/kova2d.h"
#include "engine3d/kova3d.h"
#include "harness.h"
#include "results.h"

namespace kt {

// The curves of the tabulated links of the step tests: "sp_k" rising as a
// square, "sp_d" as a line.
inline void makeStepCurves()
{
    makeArray("sp_k", 16);
    makeArray("sp_d", 8);
    std::vector<t_float> kc(16), dc(8);
    for (int i = 0; i < 16; i++) kc[i] = 0.01f * static_cast<t_float>(i * i);
    for (int i = 0; i < 8; i++) dc[i] = 0.002f * static_cast<t_float>(i);
    writeArray("sp_k", kc);
    writeArray("sp_d", dc);
}

// The same draws at every run.
struct StepRandom
{
    std::mt19937 rng{11};
    t_float uniform(t_float lo, t_float hi) { return std::uniform_real_distribution<t_float>(lo, hi)(rng); }
    int index(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
};

// NaN of both signs, infinities, zeros of both signs, the smallest
// subnormals: for the records of the special-value models.
inline t_float oddValue(int i)
{
    const t_float v[] = {std::numeric_limits<t_float>::quiet_NaN(), -std::numeric_limits<t_float>::quiet_NaN(),
                         std::numeric_limits<t_float>::infinity(),  -std::numeric_limits<t_float>::infinity(),
                         0.f, -0.f, std::numeric_limits<t_float>::denorm_min(), -std::numeric_limits<t_float>::denorm_min()};
    return v[i % 8];
}

// Plain links between fixed masses at whole coordinates, whose lengths, exact
// in single precision, are exactly their Lmin (they pull) or exactly their
// Lmax (they do not), eight at a time as the lanes take them: eights all at
// Lmin, all at Lmax and mixed, and a tail after the last. The ends of each
// link are apart by one of `sides`, whole numbers whose squares sum to a
// square (3, 4 and 5, say); the masses never move, so that every step
// measures the same lengths.
template <class Fixture, size_t Dims>
void linksAtTheWindowsEdges(Fixture &t, const std::vector<std::array<int, Dims>> &sides)
{
    const unsigned atLmin[] = {0xff, 0x00, 0x55, 0x93, 0x05};  // by eights, link j of each in bit j
    for (int j = 0; j < 8 * 4 + 3; j++)
    {
        const std::array<int, Dims> &d = sides[j % sides.size()];
        std::vector<t_atom> one = {S("m"), F(0), F(1)}, two = one;
        int squares = 0;
        for (size_t c = 0; c < Dims; c++)
        {
            const int at = static_cast<int>(c + 1) * j;
            one.push_back(F(static_cast<t_float>(at)));
            two.push_back(F(static_cast<t_float>(at + d[c])));
            squares += d[c] * d[c];
        }
        t.send("mass", one);
        t.send("mass", two);
        t.send("link", {S("l"), F(static_cast<t_float>(2 * j)), F(static_cast<t_float>(2 * j + 1)), F(0.1f),
                        F(0.01f)});
        const t_float length = std::sqrt(static_cast<t_float>(squares));
        EXPECT_EQ(length * length, static_cast<t_float>(squares)) << "not a whole length";
        auto &l = t.link(j);
        l.L = length - 1;
        const bool low = atLmin[j / 8] >> j % 8 & 1;
        l.Lmin = low ? length : 0;
        l.Lmax = low ? 1000 : length;
    }
}

// A model of a step test and its name.
template <class Fixture>
struct StepModel
{
    const char *name;
    std::function<void(Fixture &, StepRandom &)> build;
};

// What gtest prints of a model, in the message of a failing test: its name.
template <class Fixture>
void PrintTo(const StepModel<Fixture> &model, std::ostream *os)
{
    *os << model.name;
}

template <class Model>
std::string stepModelName(const testing::TestParamInfo<Model> &info)
{
    std::string n = info.param.name;
    for (char &c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

// The values of the records' fields as the messages show them: a float as
// its value and its bits.
inline std::string shownValue(t_float v)
{
    uint32_t w;
    std::memcpy(&w, &v, sizeof w);
    char text[48];
    std::snprintf(text, sizeof text, "%.9g (0x%08x)", static_cast<double>(v), static_cast<unsigned>(w));
    return text;
}

inline std::string shownValue(int32_t v) { return std::to_string(v); }
inline std::string shownValue(int64_t v) { return std::to_string(v); }
inline std::string shownValue(const t_symbol *s) { return s ? s->s_name : "(no name)"; }

inline std::string shownValue(const void *p)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

inline bool sameValue(t_float a, t_float b) { return sameResult(a, b); }

template <class T>
bool sameValue(const T &a, const T &b)
{
    return a == b;
}

// A field of a record, by name.
template <class Record>
struct RecordField
{
    const char *name;
    std::function<bool(const Record &, const Record &)> same;
    std::function<std::string(const Record &)> shown;
};

template <class Record, class T>
RecordField<Record> field(const char *name, T Record::*member)
{
    return {name, [member](const Record &a, const Record &b) { return sameValue(a.*member, b.*member); },
            [member](const Record &r) { return shownValue(r.*member); }};
}

#define KT_FIELD(Record, member) kt::field(#member, &Record::member)

// The fields of the engines' records, in their order.
inline std::vector<RecordField<MassRecord1D>> fieldsOf(const MassRecord1D *)
{
    using R = MassRecord1D;
    return {
        KT_FIELD(R, Id), KT_FIELD(R, mobile), KT_FIELD(R, invMass), KT_FIELD(R, speedX), KT_FIELD(R, posX),
        KT_FIELD(R, forceX), KT_FIELD(R, dEnv), KT_FIELD(R, overdamp), KT_FIELD(R, num)};
}

inline std::vector<RecordField<LinkRecord1D>> fieldsOf(const LinkRecord1D *)
{
    using R = LinkRecord1D;
    return {
        KT_FIELD(R, Id), KT_FIELD(R, kind), KT_FIELD(R, mass1), KT_FIELD(R, mass2), KT_FIELD(R, active),
        KT_FIELD(R, K), KT_FIELD(R, D), KT_FIELD(R, L), KT_FIELD(R, Pow), KT_FIELD(R, Lmin), KT_FIELD(R, Lmax),
        KT_FIELD(R, prevLength), KT_FIELD(R, KTab), KT_FIELD(R, DTab), KT_FIELD(R, LKTab), KT_FIELD(R, LDTab),
        KT_FIELD(R, forceX)};
}

inline std::vector<RecordField<MassRecord2D>> fieldsOf(const MassRecord2D *)
{
    using R = MassRecord2D;
    return {
        KT_FIELD(R, Id), KT_FIELD(R, mobile), KT_FIELD(R, invMass), KT_FIELD(R, speedX), KT_FIELD(R, speedY),
        KT_FIELD(R, posX), KT_FIELD(R, posY), KT_FIELD(R, forceX), KT_FIELD(R, forceY), KT_FIELD(R, dEnv),
        KT_FIELD(R, dEnvOffset), KT_FIELD(R, overdamp), KT_FIELD(R, num)};
}

inline std::vector<RecordField<LinkRecord2D>> fieldsOf(const LinkRecord2D *)
{
    using R = LinkRecord2D;
    return {
        KT_FIELD(R, Id), KT_FIELD(R, kind), KT_FIELD(R, mass1), KT_FIELD(R, mass2), KT_FIELD(R, mass3),
        KT_FIELD(R, active), KT_FIELD(R, K), KT_FIELD(R, D), KT_FIELD(R, L), KT_FIELD(R, Pow), KT_FIELD(R, Lmin),
        KT_FIELD(R, Lmax), KT_FIELD(R, prevLength), KT_FIELD(R, VX), KT_FIELD(R, VY), KT_FIELD(R, KTab),
        KT_FIELD(R, DTab), KT_FIELD(R, LKTab), KT_FIELD(R, LDTab), KT_FIELD(R, forceX), KT_FIELD(R, forceY)};
}

inline std::vector<RecordField<MassRecord3D>> fieldsOf(const MassRecord3D *)
{
    using R = MassRecord3D;
    return {
        KT_FIELD(R, Id), KT_FIELD(R, mobile), KT_FIELD(R, invMass), KT_FIELD(R, speedX), KT_FIELD(R, speedY),
        KT_FIELD(R, speedZ), KT_FIELD(R, posX), KT_FIELD(R, posY), KT_FIELD(R, posZ), KT_FIELD(R, forceX),
        KT_FIELD(R, forceY), KT_FIELD(R, forceZ), KT_FIELD(R, dEnv), KT_FIELD(R, dEnvOffset), KT_FIELD(R, overdamp),
        KT_FIELD(R, num)};
}

inline std::vector<RecordField<LinkRecord3D>> fieldsOf(const LinkRecord3D *)
{
    using R = LinkRecord3D;
    return {
        KT_FIELD(R, Id), KT_FIELD(R, kind), KT_FIELD(R, mass1), KT_FIELD(R, mass2), KT_FIELD(R, active),
        KT_FIELD(R, K), KT_FIELD(R, D), KT_FIELD(R, L), KT_FIELD(R, Pow), KT_FIELD(R, Lmin), KT_FIELD(R, Lmax),
        KT_FIELD(R, prevLength), KT_FIELD(R, VX), KT_FIELD(R, VY), KT_FIELD(R, VZ), KT_FIELD(R, KTab),
        KT_FIELD(R, DTab), KT_FIELD(R, LKTab), KT_FIELD(R, LDTab), KT_FIELD(R, forceX), KT_FIELD(R, forceY),
        KT_FIELD(R, forceZ)};
}

#undef KT_FIELD

// How two records differ, as "field: bang vs plain" for each field whose
// results differ; empty when they hold the same results. The records are
// compared word by word, padding included: a difference no field shows is
// given by word.
template <class Record>
std::string differences(const Record &bang, const Record &plain)
{
    static_assert(sizeof(Record) % sizeof(uint32_t) == 0, "records of whole words");
    uint32_t a[sizeof(Record) / sizeof(uint32_t)], b[sizeof(Record) / sizeof(uint32_t)];
    std::memcpy(a, &bang, sizeof a);
    std::memcpy(b, &plain, sizeof b);
    std::string words;
    for (size_t w = 0; w < sizeof a / sizeof a[0]; w++)
        if (!sameResult(a[w], b[w]))
        {
            char text[64];
            std::snprintf(text, sizeof text, "\n    word %zu: 0x%08x vs 0x%08x", w, static_cast<unsigned>(a[w]),
                          static_cast<unsigned>(b[w]));
            words += text;
        }
    if (words.empty()) return words;
    std::string fields;
    static const std::vector<RecordField<Record>> named = fieldsOf(static_cast<const Record *>(nullptr));
    for (const RecordField<Record> &f : named)
        if (!f.same(bang, plain)) fields += "\n    " + std::string(f.name) + ": " + f.shown(bang) + " vs " + f.shown(plain);
    return fields.empty() ? words : fields;
}

// Steps `steps` times each way, by `step` and by `plain` (called with k);
// reports the first records that differ, each field as the bang left it and
// as the plain step did.
template <class Engine, class Plain>
testing::AssertionResult stepLeavesThePlainBits(Engine *k, const std::function<void()> &step, Plain plain, int steps)
{
    using Mass = std::remove_pointer_t<decltype(k->masses)>;
    using Link = std::remove_pointer_t<decltype(k->links)>;
    const std::vector<Mass> masses(k->masses, k->masses + k->nbMass);
    const std::vector<Link> links(k->links, k->links + k->nbLink);
    for (int s = 0; s < steps; s++) step();
    const std::vector<Mass> bangMasses(k->masses, k->masses + k->nbMass);
    const std::vector<Link> bangLinks(k->links, k->links + k->nbLink);
    std::memcpy(static_cast<void *>(k->masses), masses.data(), masses.size() * sizeof(Mass));
    std::memcpy(static_cast<void *>(k->links), links.data(), links.size() * sizeof(Link));
    for (int s = 0; s < steps; s++) plain(k);
    // The first few masses and links that differ.
    const int shown = 3;
    int massesDiffering = 0, linksDiffering = 0;
    std::string report;
    auto compare = [&](int &count, const std::string &record, const std::string &d) {
        if (!d.empty() && count++ < shown) report += "\n  " + record + ":" + d;
    };
    for (size_t i = 0; i < masses.size(); i++)
        compare(massesDiffering, "mass " + std::to_string(i), differences(bangMasses[i], k->masses[i]));
    for (size_t j = 0; j < links.size(); j++)
        compare(linksDiffering,
                "link " + std::to_string(j) + " (masses " + std::to_string(links[j].mass1 - k->masses) + " and " +
                    std::to_string(links[j].mass2 - k->masses) + ")",
                differences(bangLinks[j], k->links[j]));
    if (massesDiffering == 0 && linksDiffering == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "after " << steps << " steps, " << massesDiffering << " masses and "
                                       << linksDiffering << " links differ (bang vs plain), the first:" << report;
}

// The same, stepped by the object's bang.
template <class Engine>
testing::AssertionResult bangLeavesThePlainBits(t_object *obj, Engine *k, void (*plain)(Engine *), int steps)
{
    return stepLeavesThePlainBits(k, [obj] { pd_bang(&obj->ob_pd); }, plain, steps);
}

// The curves a bang's step reads: each tabulated link of the chain built
// here reads one of ten curves (more than a step keeps found), a name no
// array has, or a name two arrays share, and before every step the first
// curve takes another size. Stepped `steps` times each way, the bang (or
// `step`, this plugin's copy of the engine's step) must leave the plain
// step's bits and print what the plain step prints.
template <class Fixture, class Engine>
testing::AssertionResult curvesReadAsInThePlainStep(Fixture &t, void (*plain)(Engine *), int dims, int steps,
                                                    void (*step)(Engine *) = nullptr)
{
    const int curves = 10;
    for (int c = 0; c < curves; c++)
    {
        const std::string name = "sc" + std::to_string(c);
        makeArray(name, 4 + c);
        std::vector<t_float> v(4 + c);
        for (size_t i = 0; i < v.size(); i++) v[i] = 0.01f * static_cast<t_float>((c + 1) * i);
        writeArray(name, v);
    }
    makeArray("sc_shared", 3);
    makeArray("sc_shared", 5);
    const std::vector<std::string> names = {"sc_shared", "sc_none", "sc0", "sc1", "sc2", "sc3", "sc4",
                                            "sc5",       "sc6",     "sc7", "sc8", "sc9", "sc0"};
    const int masses = static_cast<int>(names.size()) + 1;
    for (int i = 0; i < masses; i++)
    {
        std::vector<t_atom> m = {S("m"), F(1), F(1)};
        for (int d = 0; d < dims; d++) m.push_back(F(0.3f * static_cast<t_float>(i) + (d == 0 && i % 2 ? 0.05f : 0)));
        t.send("mass", m);
    }
    for (int j = 0; j + 1 < masses; j++)
        t.send("tabLink", {S("t"), F(j), F(j + 1), S(names[j].c_str()), F(1), S(names[(j + 5) % names.size()].c_str()),
                           F(0.5f)});
    auto resize = [](int step) {
        static const int sizes[] = {4, 9, 2, 6};
        const int n = sizes[step % 4];
        garray_resize_long(reinterpret_cast<t_garray *>(pd_findbyclass(gensym("sc0"), garray_class)), n);
        std::vector<t_float> v(n);
        for (int i = 0; i < n; i++) v[i] = 0.1f * static_cast<t_float>(i * i) - 0.05f;
        writeArray("sc0", v);
    };
    int bangs = 0, plains = 0;
    const size_t start = consoleMark();
    size_t afterBangs = start;
    testing::AssertionResult bits = stepLeavesThePlainBits(
        t.k,
        [&] {
            resize(bangs++);
            if (step)
                step(t.k);
            else
                pd_bang(&t.obj->ob_pd);
            afterBangs = consoleMark();
        },
        [&](Engine *k) {
            resize(plains++);
            plain(k);
        },
        steps);
    if (!bits) return bits;
    const std::vector<Line> all = consoleSince(start);
    std::vector<std::string> bangLines, plainLines;
    for (size_t i = 0; i < all.size(); i++)
        (start + i < afterBangs ? bangLines : plainLines).push_back(std::to_string(static_cast<int>(all[i].level)) + all[i].text);
    if (bangLines.empty()) return testing::AssertionFailure() << "the missing curve was not reported";
    if (bangLines != plainLines)
        return testing::AssertionFailure() << "the bang printed " << bangLines.size() << " lines, the plain step "
                                           << plainLines.size();
    return testing::AssertionSuccess();
}

}  // namespace kt
