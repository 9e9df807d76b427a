// For the step tests of the message engines: an engine object stepped by its
// bang (or by this plugin's copy of its step) and, from the same start, by
// this plugin's copy of its plain step must leave every record with the same
// bytes.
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

// The 32-bit words in which two records differ, as "word: bang vs plain".
template <class Record>
std::string differingWords(const Record &bang, const Record &plain)
{
    static_assert(sizeof(Record) % sizeof(uint32_t) == 0, "records of whole words");
    uint32_t a[sizeof(Record) / sizeof(uint32_t)], b[sizeof(Record) / sizeof(uint32_t)];
    std::memcpy(a, &bang, sizeof a);
    std::memcpy(b, &plain, sizeof b);
    std::string d;
    for (size_t w = 0; w < sizeof a / sizeof a[0]; w++)
        if (a[w] != b[w]) d += " word " + std::to_string(w) + ": " + std::to_string(a[w]) + " vs " + std::to_string(b[w]);
    return d;
}

// Steps `steps` times each way, by `step` and by `plain`; reports the first
// record that differs.
template <class Engine>
testing::AssertionResult stepLeavesThePlainBits(Engine *k, const std::function<void()> &step, void (*plain)(Engine *),
                                                int steps)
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
        if (std::memcmp(&bangMasses[i], &k->masses[i], sizeof(Mass)) != 0)
            return testing::AssertionFailure()
                   << "mass " << i << " differs after " << steps << " steps:" << differingWords(bangMasses[i], k->masses[i]);
    for (size_t j = 0; j < links.size(); j++)
        if (std::memcmp(&bangLinks[j], &k->links[j], sizeof(Link)) != 0)
            return testing::AssertionFailure()
                   << "link " << j << " differs after " << steps << " steps:" << differingWords(bangLinks[j], k->links[j]);
    return testing::AssertionSuccess();
}

// The same, stepped by the object's bang.
template <class Engine>
testing::AssertionResult bangLeavesThePlainBits(t_object *obj, Engine *k, void (*plain)(Engine *), int steps)
{
    return stepLeavesThePlainBits(k, [obj] { pd_bang(&obj->ob_pd); }, plain, steps);
}

}  // namespace kt
