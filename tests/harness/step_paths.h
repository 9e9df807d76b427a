// For the step tests of the message engines: an engine object stepped by its
// bang (or by this plugin's copy of its step) and, from the same start, by
// this plugin's copy of its plain step must leave every record with the same
// results: the same bytes, a NaN being any NaN.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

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

// A model of a step test and its name.
template <class Fixture>
struct StepModel
{
    const char *name;
    std::function<void(Fixture &, StepRandom &)> build;
};

template <class Model>
std::string stepModelName(const testing::TestParamInfo<Model> &info)
{
    std::string n = info.param.name;
    for (char &c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

// The 32-bit words in which two records differ, as "word: bang vs plain";
// empty when they hold the same results.
template <class Record>
std::string differingWords(const Record &bang, const Record &plain)
{
    static_assert(sizeof(Record) % sizeof(uint32_t) == 0, "records of whole words");
    uint32_t a[sizeof(Record) / sizeof(uint32_t)], b[sizeof(Record) / sizeof(uint32_t)];
    std::memcpy(a, &bang, sizeof a);
    std::memcpy(b, &plain, sizeof b);
    std::string d;
    for (size_t w = 0; w < sizeof a / sizeof a[0]; w++)
        if (!sameResult(a[w], b[w]))
            d += " word " + std::to_string(w) + ": " + std::to_string(a[w]) + " vs " + std::to_string(b[w]);
    return d;
}

// Steps `steps` times each way, by `step` and by `plain` (called with k);
// reports the first record that differs.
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
    for (size_t i = 0; i < masses.size(); i++)
    {
        const std::string d = differingWords(bangMasses[i], k->masses[i]);
        if (!d.empty()) return testing::AssertionFailure() << "mass " << i << " differs after " << steps << " steps:" << d;
    }
    for (size_t j = 0; j < links.size(); j++)
    {
        const std::string d = differingWords(bangLinks[j], k->links[j]);
        if (!d.empty()) return testing::AssertionFailure() << "link " << j << " differs after " << steps << " steps:" << d;
    }
    return testing::AssertionSuccess();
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
