// The perform routine of a real [kova~] in the host's DSP chain, on a string
// of N masses and N - 1 links or a mesh of S x S masses stepped once per
// sample, beside a bare loop
// doing the same arithmetic on a copy of the same records (one draw after
// another, with the noise rule's own division). Each benchmark iteration is
// one DSP block; the counters give the time per mass-step, per link-step and
// per element-step (a mass or a link), and the share of one core that the
// string takes at 48 kHz. The "min" rows are the best of the repetitions.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench_common.h"
#include "common/noise.h"
#include "engine_audio/kova_tilde.h"

extern "C" {
#include <s_stuff.h>
// The host's DSP chain, run once without moving its clock on: the timed
// loops run millions of blocks, whose logical time would reach the
// watchdog's.
void dsp_tick(void);
}

namespace {

const int tildeSizes[] = {10, 12, 100, 300, 1000, 9999};
// 72 x 72, 9940 links, is the largest square mesh a [kova~] holds.
const int tildeMeshSides[] = {10, 15, 20, 72};
const t_float tildeStiffness = 0.1f;  // well inside the scheme's stability limit of 4
const t_float tildePluck = 0.1f;

// One model in a [kova~], alone in the DSP chain while it is measured, and
// its copy for the bare loop: masses (fixed or not) and links as pairs.
// Every mass that moves starts displaced, and there is no damping, so the
// motion neither dies out nor drifts into denormals however long a run
// lasts.
struct TildeShape
{
    std::vector<bool> fixed;
    std::vector<std::pair<int, int>> links;
    int tap;
};

// A string of N masses: mass 0 is its fixed end (the step never moves it),
// the last mass is fixed. The links go from each mass to the next (up), from
// each to the one before (down), or are appended in a shuffled order, which
// leaves the engine no runs of chained links to take at once: the same
// string, the general path.
enum class TildeLinks { Up, Down, Shuffled };

void shuffle(std::vector<std::pair<int, int>> &links, bench::Lcg &lcg)
{
    for (size_t i = links.size(); i > 1; i--) std::swap(links[i - 1], links[lcg.next() % i]);
}

TildeShape tildeString(int n, TildeLinks order)
{
    TildeShape shape{std::vector<bool>(static_cast<size_t>(n), false), {}, n / 3};
    shape.fixed[0] = shape.fixed[static_cast<size_t>(n - 1)] = true;
    for (int i = 0; i + 1 < n; i++)
        shape.links.push_back(order == TildeLinks::Down ? std::make_pair(i + 1, i) : std::make_pair(i, i + 1));
    bench::Lcg lcg;
    if (order == TildeLinks::Shuffled) shuffle(shape.links, lcg);
    return shape;
}

// A mesh of S x S masses in rows, the border fixed, each mass linked to its
// right and its lower neighbour unless both are on the border; the links in
// row order or shuffled. Heard at (S / 2, S / 2 + 1).
TildeShape tildeMesh(int S, bool shuffled)
{
    TildeShape shape{std::vector<bool>(static_cast<size_t>(S * S)), {}, (S / 2) * S + S / 2 + 1};
    auto border = [&](int i) { return i / S == 0 || i / S == S - 1 || i % S == 0 || i % S == S - 1; };
    for (int i = 0; i < S * S; i++)
    {
        shape.fixed[static_cast<size_t>(i)] = border(i);
        for (int j : {i % S + 1 < S ? i + 1 : -1, i + S < S * S ? i + S : -1})
            if (j >= 0 && !(border(i) && border(j))) shape.links.push_back({i, j});
    }
    bench::Lcg lcg;
    if (shuffled) shuffle(shape.links, lcg);
    return shape;
}

struct TildeString
{
    int size;
    int nbLinks;
    int tapAt;
    t_object *obj = nullptr;
    t_kova_tilde *k = nullptr;
    std::vector<MassRecordTilde> start, masses;
    std::vector<LinkRecordTilde> links;
    uint32_t startSeed = 0, seed = 0;
    std::vector<t_sample> out;
    std::string error;

    explicit TildeString(const TildeShape &shape)
        : size(static_cast<int>(shape.fixed.size())), nbLinks(static_cast<int>(shape.links.size())), tapAt(shape.tap)
    {
        obj = kt::create("kova~");
        if (!obj)
        {
            error = "could not create [kova~]";
            return;
        }
        k = reinterpret_cast<t_kova_tilde *>(obj);
        bench::Lcg lcg;
        for (int i = 0; i < size; i++)
        {
            t_float d = lcg.pluck(tildePluck);
            const bool fixed = shape.fixed[static_cast<size_t>(i)];
            kt::send(obj, "mass", {kt::F(fixed && i > 0 ? 0 : 1), kt::F(fixed ? 0 : d)});
        }
        for (auto [a, b] : shape.links) kt::send(obj, "link", {kt::F(a), kt::F(b), kt::F(tildeStiffness), kt::F(0)});
        kt::send(obj, "outPos", {kt::F(0), kt::F(tapAt), kt::F(1)});
        if (k->nbMass != size || k->nbLink != nbLinks)
        {
            error = "the model has " + std::to_string(k->nbMass) + " masses";
            return;
        }
        start.assign(k->masses, k->masses + size);
        startSeed = k->seed;
        kt::runDsp(0);  // puts the object into the chain
        compare();
    }
    ~TildeString()
    {
        if (obj) kt::destroy(obj);
        kt::runDsp(0);
    }

    // Puts the engine and the bare copy back at the start; the links of the
    // copy point into the copy.
    void restart()
    {
        std::copy(start.begin(), start.end(), k->masses);
        k->seed = startSeed;
        masses = start;
        seed = startSeed;
        links.assign(k->links, k->links + nbLinks);
        for (LinkRecordTilde &l : links)
        {
            l.mass1 = &masses[l.mass1 - k->masses];
            l.mass2 = &masses[l.mass2 - k->masses];
        }
    }

    // One block of the bare loop.
    void blockBare(int samples)
    {
        out.resize(static_cast<size_t>(samples));
        MassRecordTilde *tap = &masses[tapAt];
        for (int s = 0; s < samples; s++)
        {
            for (const LinkRecordTilde &l : links)
            {
                t_float F = l.K * (l.mass1->posX - l.mass2->posX);
                F = l.D * (l.mass1->speedX - l.mass2->speedX) + F;
                l.mass1->forceX -= F;
                l.mass2->forceX += F;
            }
            for (int i = 1; i < size; i++)
            {
                MassRecordTilde &m = masses[i];
                m.speedX = m.forceX * m.invMass + m.speedX;
                m.forceX = static_cast<t_float>(static_cast<double>(kova_noise(seed)) * 1e-25);
                m.posX = m.speedX + m.posX;
            }
            out[s] = tap->posX * 1 + 0;  // the tap as kova~ sums it: coef 1 onto 0
        }
    }

    // From the same start, a few blocks of each must leave the same bits, or
    // the bare loop is no fair reference.
    void compare()
    {
        restart();
        for (int b = 0; b < 3; b++)
        {
            sched_tick();
            blockBare(sys_getblksize());
        }
        for (int i = 0; i < size; i++)
        {
            const MassRecordTilde &e = k->masses[i], &b = masses[i];
            if (!bench::sameBits(e.posX, b.posX) || !bench::sameBits(e.speedX, b.speedX) ||
                !bench::sameBits(e.forceX, b.forceX))
            {
                error = "the bare loop differs from kova~ at mass " + std::to_string(i);
                return;
            }
        }
        if (seed != k->seed) error = "the bare loop draws other noise than kova~";
    }
};

void tildeCounters(benchmark::State &state, const TildeString &model)
{
    const double samples = sys_getblksize();
    state.counters["per_mass"] = bench::perEach(model.size * samples);
    state.counters["per_link"] = bench::perEach(model.nbLinks * samples);
    state.counters["per_element"] = bench::perEach((model.size + model.nbLinks) * samples);
    // the share of one core the model takes at 48 kHz: its inverse is the
    // multiple of real time
    state.counters["core_share_48k"] = bench::perEach(samples / 48000);
}

void tildeEngine(benchmark::State &state, TildeShape shape)
{
    TildeString model(shape);
    if (!model.error.empty())
    {
        bench::fail(state, model.error);
        return;
    }
    model.restart();
    for (auto _ : state) dsp_tick();
    tildeCounters(state, model);
}

void tildeBare(benchmark::State &state, TildeShape shape)
{
    TildeString model(shape);
    if (!model.error.empty())
    {
        bench::fail(state, model.error);
        return;
    }
    model.restart();
    const int samples = sys_getblksize();
    for (auto _ : state)
    {
        model.blockBare(samples);
        benchmark::ClobberMemory();
    }
    tildeCounters(state, model);
}

void tildeRegister(const std::string &name, const TildeShape &shape)
{
    bench::keepBest(benchmark::RegisterBenchmark((name + "/engine").c_str(), tildeEngine, shape))
        ->Unit(benchmark::kMicrosecond);
    bench::keepBest(benchmark::RegisterBenchmark((name + "/bare").c_str(), tildeBare, shape))
        ->Unit(benchmark::kMicrosecond);
}

struct TildeRegistration
{
    TildeRegistration()
    {
        const std::pair<TildeLinks, const char *> orders[] = {
            {TildeLinks::Up, ""}, {TildeLinks::Down, "/down"}, {TildeLinks::Shuffled, "/shuffled"}};
        for (int n : tildeSizes)
            for (auto [order, label] : orders)
                tildeRegister("kova_tilde/" + std::to_string(n) + label, tildeString(n, order));
        for (int S : tildeMeshSides)
            for (bool shuffled : {false, true})
                tildeRegister("kova_tilde/mesh" + std::to_string(S) + (shuffled ? "/shuffled" : ""), tildeMesh(S, shuffled));
    }
} tildeRegistration;

}  // namespace
