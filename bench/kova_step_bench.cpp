// The step of a real [kova N N] on a moving chain of N masses and N - 1 links,
// beside a bare loop doing the same arithmetic on a copy of the same records:
// the gap between the two is what the engine's own structure costs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine1d/kova.h"
#include "host.h"  // tests/harness: objects on a canvas in the real host

namespace {

enum class Variant { Pow1, Pow15, Tab };

const char *variantName(Variant v)
{
    switch (v)
    {
    case Variant::Pow1: return "pow1";
    case Variant::Pow15: return "pow1.5";
    case Variant::Tab: return "tab";
    }
    return "";
}

const int sizes[] = {10, 100, 1000, 10000, 100000, 1000000};
const Variant variants[] = {Variant::Pow1, Variant::Pow15, Variant::Tab};

const t_float stiffness = 0.1f;  // well inside the step's stability limit of 1
const t_float pluck = 0.1f;      // largest initial displacement of a mass
const char *const kCurve = "kova_bench_k";
const char *const dCurve = "kova_bench_d";
const int curvePoints = 1024;

// The bare step: the engine's formulas written out in one loop per table.

inline t_float bareSign(t_float x) { return x > 0 ? 1.f : -1.f; }

inline t_float barePow(t_float b, t_float p)
{
    if (b > 0) return static_cast<t_float>(std::pow(static_cast<double>(b), static_cast<double>(p)));
    return static_cast<t_float>(-std::pow(-static_cast<double>(b), static_cast<double>(p)));
}

inline t_float bareCurve(t_float v, t_symbol *name)
{
    // The arrays are looked up by name for every link and curve at every step,
    // by the engine as here: an array may be renamed or resized between steps.
    t_garray *a = reinterpret_cast<t_garray *>(pd_findbyclass(name, garray_class));
    int n = 0;
    t_word *w = nullptr;
    if (!a || !garray_getfloatwords(a, &n, &w)) return v;
    if (n <= 0) return 0;
    t_float p = static_cast<t_float>(std::fabs(static_cast<double>(v)) * n);
    if (!(static_cast<double>(p) < static_cast<double>(n - 1))) return bareSign(v) * w[n - 1].w_float;
    int i = static_cast<int>(p);
    t_float f = p - static_cast<t_float>(i);
    return bareSign(v) * (f * w[i + 1].w_float + (1 - f) * w[i].w_float);
}

inline void bareStep(MassRecord1D *masses, int32_t nbMass, LinkRecord1D *links, int32_t nbLink,
                     t_float minX, t_float maxX)
{
    for (int32_t i = 0; i < nbMass; i++)
    {
        MassRecord1D &m = masses[i];
        if (m.mobile <= 0) continue;
        if (m.overdamp != 0)
        {
            t_float t = m.speedX * m.forceX;
            if (t > 0) t = 0;
            m.forceX = (1 + (-m.overdamp) * t) * m.forceX;
        }
        m.speedX = m.forceX * m.invMass + m.speedX;
        m.posX = m.speedX + m.posX;
        if (minX > m.posX || m.posX > maxX)
        {
            t_float c = minX > m.posX ? minX : m.posX;
            if (c > maxX) c = maxX;
            m.speedX = m.speedX - (m.posX - c);
            m.posX = c;
        }
        m.forceX = -m.dEnv * m.speedX;
    }
    for (int32_t i = 0; i < nbLink; i++)
    {
        LinkRecord1D &l = links[i];
        if (l.active != 1) continue;
        t_float len = l.mass1->posX - l.mass2->posX;
        if (l.Lmin <= len && len < l.Lmax && len != 0)
        {
            t_float F;
            if (l.kind == LINK_TAB)
            {
                t_float a = l.D * bareCurve((len - l.prevLength) / l.LDTab, l.DTab);
                F = l.K * bareCurve(len / l.LKTab, l.KTab) + a;
            }
            else
            {
                t_float a = l.D * (len - l.prevLength);
                t_float d = len - l.L;
                t_float e = l.Pow == 1 ? std::fabs(d) : barePow(std::fabs(d), l.Pow);
                F = l.K * bareSign(d) * e + a;
            }
            l.mass1->forceX -= F;
            l.mass2->forceX += F;
            l.forceX = F;
        }
        l.prevLength = len;
    }
}

using kt::F;
using kt::S;
using kt::send;

bool sameBits(t_float a, t_float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// One chain in a [kova] and its copy for the bare loop, kept in the same
// state. Every mass is displaced at the start, so every link works at every
// step (a link at rest would skip its power); there is no damping, so the
// motion neither dies out nor drifts into denormals however long a run lasts.
struct Chain
{
    Variant variant;
    int size;
    t_object *obj = nullptr;
    t_kova *k = nullptr;
    std::vector<MassRecord1D> masses;
    std::vector<LinkRecord1D> links;
    std::string error;

    Chain(Variant v, int n);
    ~Chain()
    {
        if (obj) kt::destroy(obj);
    }
    void stepBare() { bareStep(masses.data(), k->nbMass, links.data(), k->nbLink, k->minX, k->maxX); }
    // A chain gone to infinities or NaN would skip its link forces and time
    // next to nothing.
    bool finite() const
    {
        for (int i = 0; i < size; i++)
            if (!std::isfinite(k->masses[i].posX) || !std::isfinite(masses[i].posX)) return false;
        return true;
    }
    void build();
    void restart();
    void copyAndCompare();

    // The state right after the pluck: every run starts from it, since a
    // small chain stepped millions of times drifts into states that cost less.
    std::vector<MassRecord1D> startMasses;
    std::vector<LinkRecord1D> startLinks;
};

Chain::Chain(Variant v, int n) : variant(v), size(n)
{
    std::string count = std::to_string(n);
    obj = kt::create("kova " + count + " " + count);
    if (!obj)
    {
        error = "could not create [kova " + count + " " + count + "]";
        return;
    }
    k = reinterpret_cast<t_kova *>(obj);
    build();
    if (!error.empty()) return;
    startMasses.assign(k->masses, k->masses + size);
    startLinks.assign(k->links, k->links + size - 1);
    copyAndCompare();
}

void Chain::build()
{
    // All masses start at 0, so every link's rest length is 0: positions stay
    // small and keep full single precision, whatever the length of the chain.
    for (int i = 0; i < size; i++) send(obj, "mass", {S("m")});
    for (int i = 0; i + 1 < size; i++)
    {
        if (variant == Variant::Tab)
            send(obj, "tabLink", {S("t"), F(i), F(i + 1), S(kCurve), F(1), S(dCurve), F(1)});
        else
            send(obj, "link", {S("l"), F(i), F(i + 1), F(stiffness), F(0), F(variant == Variant::Pow1 ? 1 : 1.5f)});
    }
    if (k->nbMass != size || k->nbLink != size - 1)
    {
        error = "the chain has " + std::to_string(k->nbMass) + " masses and " + std::to_string(k->nbLink) + " links";
        return;
    }
    uint32_t seed = 12345;
    for (int i = 0; i < size; i++)
    {
        seed = seed * 1664525u + 1013904223u;
        k->masses[i].posX = pluck * (static_cast<t_float>(seed >> 8) / 8388608.f - 1);
    }
}

// Puts the engine and the bare copy back at the start; the link ends of the
// engine's records point into its own table, those of the copy into the copy.
void Chain::restart()
{
    std::copy(startMasses.begin(), startMasses.end(), k->masses);
    std::copy(startLinks.begin(), startLinks.end(), k->links);
    masses = startMasses;
    links = startLinks;
    for (LinkRecord1D &l : links)
    {
        l.mass1 = &masses[l.mass1 - k->masses];
        l.mass2 = &masses[l.mass2 - k->masses];
    }
}

// From the same start, a few steps of each must leave the same bits, or the
// bare loop is not a fair reference.
void Chain::copyAndCompare()
{
    restart();
    for (int step = 0; step < 3; step++)
    {
        pd_bang(&obj->ob_pd);
        stepBare();
    }
    for (int i = 0; i < size; i++)
    {
        const MassRecord1D &e = k->masses[i], &b = masses[i];
        if (!sameBits(e.posX, b.posX) || !sameBits(e.speedX, b.speedX) || !sameBits(e.forceX, b.forceX))
            error = "the bare loop differs from the engine at mass " + std::to_string(i);
    }
    for (int i = 0; i + 1 < size; i++)
    {
        const LinkRecord1D &e = k->links[i], &b = links[i];
        if (!sameBits(e.forceX, b.forceX) || !sameBits(e.prevLength, b.prevLength))
            error = "the bare loop differs from the engine at link " + std::to_string(i);
    }
}

// Each chain is built once and kept (about a gigabyte in all), since the
// repetitions of the benchmarks are interleaved.
std::map<std::pair<Variant, int>, std::unique_ptr<Chain>> chains;
bool failed = false;

Chain *chainFor(benchmark::State &state, Variant v, int n)
{
    std::unique_ptr<Chain> &c = chains[{v, n}];
    if (!c) c = std::make_unique<Chain>(v, n);
    if (c->error.empty()) return c.get();
    state.SkipWithError(c->error.c_str());
    failed = true;
    return nullptr;
}

void perElement(benchmark::State &state, const Chain &c, int n)
{
    if (!c.finite())
    {
        state.SkipWithError("the chain is no longer finite");
        failed = true;
    }
    using C = benchmark::Counter;
    state.counters["per_mass"] = C(n, C::kIsIterationInvariantRate | C::kInvert);
    state.counters["per_link"] = C(n - 1, C::kIsIterationInvariantRate | C::kInvert);
}

void engineBench(benchmark::State &state, Variant v, int n)
{
    Chain *c = chainFor(state, v, n);
    if (!c) return;
    c->restart();
    t_pd *target = &c->obj->ob_pd;
    for (auto _ : state) pd_bang(target);
    perElement(state, *c, n);
}

void bareBench(benchmark::State &state, Variant v, int n)
{
    Chain *c = chainFor(state, v, n);
    if (!c) return;
    c->restart();
    for (auto _ : state)
    {
        c->stepBare();
        benchmark::ClobberMemory();
    }
    perElement(state, *c, n);
}

std::string benchName(Variant v, int n, const char *side)
{
    return std::string(variantName(v)) + "/" + std::to_string(n) + "/" + side;
}

// The best of the repetitions: other work on the machine only ever makes a
// step slower.
double minOf(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }

// Passes every run on to the usual display and keeps the time per step of
// each benchmark (the best of its repetitions) for the closing table.
class SummaryReporter : public benchmark::BenchmarkReporter
{
public:
    SummaryReporter() : display(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context &context) override { return display->ReportContext(context); }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        display->ReportRuns(runs);
        for (const Run &r : runs)
        {
            bool best = r.run_type == Run::RT_Iteration || r.aggregate_name == "min";
            if (!best || r.error_occurred || r.iterations == 0) continue;
            double ns = r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations);
            auto [it, fresh] = stepNs.emplace(r.run_name.function_name, ns);
            if (!fresh && ns < it->second) it->second = ns;
        }
    }
    void Finalize() override { display->Finalize(); }

    void printTable() const
    {
        printf("\nkova step: real time per step divided by the masses (N) and by the links (N - 1)\n");
        printf("%-7s %8s %12s %12s %12s %12s %12s\n", "variant", "N", "engine/mass", "bare/mass",
               "engine/link", "bare/link", "engine/bare");
        for (Variant v : variants)
            for (int n : sizes)
            {
                auto e = stepNs.find(benchName(v, n, "engine")), b = stepNs.find(benchName(v, n, "bare"));
                if (e == stepNs.end() || b == stepNs.end()) continue;
                printf("%-7s %8d %9.3f ns %9.3f ns %9.3f ns %9.3f ns %12.3f\n", variantName(v), n,
                       e->second / n, b->second / n, e->second / (n - 1), b->second / (n - 1),
                       e->second / b->second);
            }
        fflush(stdout);
    }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> display;
    std::map<std::string, double> stepNs;
};

// Curves of the tabulated chain: the K curve makes a linear spring of the
// same stiffness as the plain chains; the D curve is zero, for no damping.
bool makeCurves(std::vector<t_object *> &tables)
{
    struct Curve
    {
        const char *name;
        t_float slope;
    };
    for (Curve c : {Curve{kCurve, stiffness}, Curve{dCurve, 0}})
    {
        t_object *t = kt::create(std::string("table ") + c.name + " " + std::to_string(curvePoints));
        int n = 0;
        t_word *w = t ? kt::arrayWords(c.name, n) : nullptr;
        if (!w || n != curvePoints) return false;
        tables.push_back(t);
        for (int i = 0; i < n; i++) w[i].w_float = c.slope * static_cast<t_float>(i) / static_cast<t_float>(n);
    }
    return true;
}

int runBenchmarks(int argc, char **argv)
{
    std::vector<t_object *> tables;
    if (!makeCurves(tables))
    {
        fprintf(stderr, "kova_bench: could not make the curve tables\n");
        return 1;
    }
    for (Variant v : variants)
        for (int n : sizes)
        {
            benchmark::TimeUnit unit = n >= 10000 ? benchmark::kMicrosecond : benchmark::kNanosecond;
            benchmark::RegisterBenchmark(benchName(v, n, "engine").c_str(), engineBench, v, n)
                ->Unit(unit)
                ->ComputeStatistics("min", minOf);
            benchmark::RegisterBenchmark(benchName(v, n, "bare").c_str(), bareBench, v, n)
                ->Unit(unit)
                ->ComputeStatistics("min", minOf);
        }
    // Defaults first, so that the flags given in KOVA_BENCH_ARGS override them.
    // The repetitions are shuffled so that a busy spell of the machine does
    // not fall on one benchmark only, and the best of them is kept.
    std::vector<char *> args = {argv[0], const_cast<char *>("--benchmark_repetitions=20"),
                                const_cast<char *>("--benchmark_min_time=0.05"),
                                const_cast<char *>("--benchmark_enable_random_interleaving=true"),
                                const_cast<char *>("--benchmark_display_aggregates_only=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    chains.clear();
    benchmark::Shutdown();
    reporter.printTable();
    for (t_object *t : tables) kt::destroy(t);
    return failed ? 1 : 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void kova_bench_setup(void)
{
    kt::startPlugin("kova_bench", "KOVA_BENCH_ARGS", runBenchmarks);
}
