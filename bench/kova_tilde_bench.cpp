// The perform routine of a real [kova~] in the host's DSP chain, on a string
// of N masses and N - 1 links stepped once per sample, beside a bare loop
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
}

namespace {

const int tildeSizes[] = {10, 100, 300, 1000, 9999};
const t_float tildeStiffness = 0.1f;  // well inside the scheme's stability limit of 4
const t_float tildePluck = 0.1f;

// One string in a [kova~], alone in the DSP chain while it is measured, and
// its copy for the bare loop. Mass 0 is the string's fixed end (the step never
// moves it), the last mass is fixed; every mass in between starts displaced,
// and there is no damping, so the motion neither dies out nor drifts into
// denormals however long a run lasts. The links go from each mass to the
// next (up), from each to the one before (down), or are appended in a
// shuffled order, which leaves the engine no runs of chained links to take
// at once: the same string, the general path.
enum class TildeLinks { Up, Down, Shuffled };

struct TildeString
{
    int size;
    TildeLinks order;
    t_object *obj = nullptr;
    t_kova_tilde *k = nullptr;
    std::vector<MassRecordTilde> start, masses;
    std::vector<LinkRecordTilde> links;
    uint32_t startSeed = 0, seed = 0;
    std::vector<t_sample> out;
    std::string error;

    TildeString(int n, TildeLinks order) : size(n), order(order)
    {
        obj = kt::create("kova~");
        if (!obj)
        {
            error = "could not create [kova~]";
            return;
        }
        k = reinterpret_cast<t_kova_tilde *>(obj);
        bench::Lcg lcg;
        for (int i = 0; i < n; i++)
        {
            t_float d = lcg.pluck(tildePluck);
            t_float x = i == 0 || i == n - 1 ? 0 : d;
            kt::send(obj, "mass", {kt::F(i == n - 1 ? 0 : 1), kt::F(x)});
        }
        std::vector<int> links(static_cast<size_t>(n - 1));
        for (int i = 0; i + 1 < n; i++) links[static_cast<size_t>(i)] = i;
        if (order == TildeLinks::Shuffled)
            for (size_t i = links.size(); i > 1; i--)
                std::swap(links[i - 1], links[lcg.next() % i]);
        for (int i : links)
        {
            bool down = order == TildeLinks::Down;
            kt::send(obj, "link", {kt::F(down ? i + 1 : i), kt::F(down ? i : i + 1), kt::F(tildeStiffness), kt::F(0)});
        }
        kt::send(obj, "outPos", {kt::F(0), kt::F(n / 3), kt::F(1)});
        if (k->nbMass != n || k->nbLink != n - 1)
        {
            error = "the string has " + std::to_string(k->nbMass) + " masses";
            return;
        }
        start.assign(k->masses, k->masses + n);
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
        links.assign(k->links, k->links + size - 1);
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
        MassRecordTilde *tap = &masses[size / 3];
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

void tildeCounters(benchmark::State &state, int n)
{
    const double samples = sys_getblksize();
    state.counters["per_mass"] = bench::perEach(n * samples);
    state.counters["per_link"] = bench::perEach((n - 1) * samples);
    state.counters["per_element"] = bench::perEach((2 * n - 1) * samples);
    // the share of one core the string takes at 48 kHz: its inverse is the
    // multiple of real time
    state.counters["core_share_48k"] = bench::perEach(samples / 48000);
}

void tildeEngine(benchmark::State &state, int n, TildeLinks order)
{
    TildeString string(n, order);
    if (!string.error.empty())
    {
        bench::fail(state, string.error);
        return;
    }
    string.restart();
    for (auto _ : state) sched_tick();
    tildeCounters(state, n);
}

void tildeBare(benchmark::State &state, int n, TildeLinks order)
{
    TildeString string(n, order);
    if (!string.error.empty())
    {
        bench::fail(state, string.error);
        return;
    }
    string.restart();
    const int samples = sys_getblksize();
    for (auto _ : state)
    {
        string.blockBare(samples);
        benchmark::ClobberMemory();
    }
    tildeCounters(state, n);
}

struct TildeRegistration
{
    TildeRegistration()
    {
        const std::pair<TildeLinks, const char *> orders[] = {
            {TildeLinks::Up, ""}, {TildeLinks::Down, "/down"}, {TildeLinks::Shuffled, "/shuffled"}};
        for (int n : tildeSizes)
            for (auto [order, label] : orders)
            {
                std::string name = "kova_tilde/" + std::to_string(n) + label;
                bench::keepBest(benchmark::RegisterBenchmark((name + "/engine").c_str(), tildeEngine, n, order))
                    ->Unit(benchmark::kMicrosecond);
                bench::keepBest(benchmark::RegisterBenchmark((name + "/bare").c_str(), tildeBare, n, order))
                    ->Unit(benchmark::kMicrosecond);
            }
    }
} tildeRegistration;

}  // namespace
