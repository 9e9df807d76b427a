// The step of a real [kova N N] on a moving chain of N masses and N - 1 links,
// beside a bare loop doing the same arithmetic on a copy of the same records:
// the gap between the two is what the engine's own structure costs.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_common.h"
#include "engine1d/kova.h"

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
                F = bench::bareTabForce(l, len);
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

// One chain in a [kova] and its copy for the bare loop. Every mass is
// displaced at the start, so every link works at every step (a link at rest
// would skip its power); there is no damping, so the motion neither dies out
// nor drifts into denormals however long a run lasts.
struct Chain : bench::EngineModel<t_kova, MassRecord1D, LinkRecord1D>
{
    Chain(Variant v, int n);
    void stepPlain() override { kova_stepPlain(k); }
    void stepBare() override
    {
        bareStep(masses.data(), k->nbMass, links.data(), k->nbLink, k->minX, k->maxX);
    }
};

Chain::Chain(Variant variant, int size)
    : EngineModel("kova " + std::to_string(size) + " " + std::to_string(size), {&MassRecord1D::posX},
                  {&MassRecord1D::speedX},
                  {&MassRecord1D::posX, &MassRecord1D::speedX, &MassRecord1D::forceX},
                  {&LinkRecord1D::forceX, &LinkRecord1D::prevLength})
{
    if (!error.empty()) return;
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
    if (!holds(size, size - 1)) return;
    bench::Lcg lcg;
    for (int i = 0; i < size; i++) k->masses[i].posX = lcg.pluck(pluck);
    start();
}

// The chains, about a gigabyte in all, freed before the host quits.
std::map<std::pair<Variant, int>, std::unique_ptr<Chain>> chains;

int runBenchmarks(int argc, char **argv)
{
    // The K curve makes a linear spring of the same stiffness as the plain
    // chains.
    bench::CurveTables curves(kCurve, dCurve, stiffness, curvePoints);
    if (!curves.made)
    {
        fprintf(stderr, "kova_bench: could not make the curve tables\n");
        return 1;
    }
    for (Variant v : variants)
        for (int n : bench::stepSizes)
            bench::registerSteps(std::string(variantName(v)) + "/" + std::to_string(n), n,
                                 [v, n](benchmark::State &state) {
                                     return bench::cached(state, chains, {v, n},
                                                          [v, n] { return std::make_unique<Chain>(v, n); });
                                 });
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
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    chains.clear();
    benchmark::Shutdown();
    reporter.printTable();
    return kova_bench::failures() ? 1 : 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void kova_bench_setup(void)
{
    kt::startPlugin("kova_bench", "KOVA_BENCH_ARGS", runBenchmarks);
}
