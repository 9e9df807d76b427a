// What the benchmarks share: the sizes, the pluck, the counters, the best of
// the repetitions, the curve tables of tabulated links, and a model built in
// a real engine object beside a copy of its records for a bare loop, the two
// checked to leave the same bits and timed step by step, beside the engine's
// plain step and one read and write pass over the bytes of the records, the
// bound of a step that touches every record once.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host.h"  // tests/harness: objects on a canvas in the real host

namespace kova_bench {

// Benchmarks that could not run, or not fairly: the plugin's exit status.
// Outside the anonymous namespace, so that every file of the plugin counts
// into the one number.
inline int &failures()
{
    static int count = 0;
    return count;
}

}  // namespace kova_bench

namespace {
namespace bench {

// The element counts of the step benchmarks.
const int stepSizes[] = {10, 100, 1000, 10000, 100000, 1000000};

inline bool sameBits(t_float a, t_float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The same pseudo-random sequence at every run.
struct Lcg
{
    uint32_t state = 12345;
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
    // A displacement in [-amplitude, amplitude).
    t_float pluck(t_float amplitude) { return amplitude * (static_cast<t_float>(next() >> 8) / 8388608.f - 1); }
};

// The curve of a tabulated link, as every engine reads it, written out
// plainly for the bare loops. The arrays are looked up by name for every
// curve at every step, by the engines as here: an array may be renamed or
// resized between steps.
inline t_float bareCurve(t_float v, t_symbol *name)
{
    t_garray *a = reinterpret_cast<t_garray *>(pd_findbyclass(name, garray_class));
    int n = 0;
    t_word *w = nullptr;
    if (!a || !garray_getfloatwords(a, &n, &w)) return v;
    if (n <= 0) return 0;
    t_float s = v > 0 ? 1.f : -1.f;
    t_float p = static_cast<t_float>(std::fabs(static_cast<double>(v)) * n);
    if (!(static_cast<double>(p) < static_cast<double>(n - 1))) return s * w[n - 1].w_float;
    int i = static_cast<int>(p);
    t_float f = p - static_cast<t_float>(i);
    return s * (f * w[i + 1].w_float + (1 - f) * w[i].w_float);
}

// The force of a tabulated link at the length `len`, as every engine
// computes it.
template <class Link>
t_float bareTabForce(const Link &l, t_float len)
{
    t_float a = l.D * bareCurve((len - l.prevLength) / l.LDTab, l.DTab);
    return l.K * bareCurve(len / l.LKTab, l.KTab) + a;
}

// A counter that reads as the time per one of `n` elements handled in each
// iteration.
inline benchmark::Counter perEach(double n)
{
    return benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

inline void fail(benchmark::State &state, const std::string &why)
{
    state.SkipWithError(why.c_str());
    kova_bench::failures()++;
}

// A model at rest skips most of its arithmetic (a link at its rest length
// pulls with no force, a power of 0 is never taken): its figure would be of
// a step that no patch runs. Every model is displaced or plucked at its
// start, so the largest speed after the timed loop is not 0.
inline void mustHaveMoved(benchmark::State &state, t_float largestSpeed)
{
    if (!(largestSpeed > 0)) fail(state, "the model did not move: its figure is of a model at rest");
}

// Reads and writes back every byte of `bytes` at `data`, leaving them as they
// were: xor with a key the compiler cannot see is 0. Sixteen bytes at a
// time, the width of the plain build's vector registers.
inline void readWritePass(void *data, size_t bytes)
{
    using Chunk = uint64_t __attribute__((vector_size(16)));
    uint64_t key = 0;
    benchmark::DoNotOptimize(key);
    const Chunk keys = {key, key};
    unsigned char *p = static_cast<unsigned char *>(data);
    size_t i = 0;
    for (; i + sizeof(Chunk) <= bytes; i += sizeof(Chunk))
    {
        Chunk c;
        std::memcpy(&c, p + i, sizeof c);
        c ^= keys;
        std::memcpy(p + i, &c, sizeof c);
    }
    for (; i < bytes; i++) p[i] = static_cast<unsigned char>(p[i] ^ key);
}

// The best of the repetitions: other work on the machine only ever makes a
// step slower.
inline double minOf(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }

inline benchmark::internal::Benchmark *keepBest(benchmark::internal::Benchmark *b)
{
    return b->ComputeStatistics("min", minOf);
}

// The curves of tabulated links: the K curve makes a linear spring of the
// given stiffness, the D curve is zero, for no damping.
struct CurveTables
{
    std::vector<t_object *> tables;
    bool made = false;

    CurveTables(const char *kCurve, const char *dCurve, t_float stiffness, int points = 1024)
    {
        for (auto [name, slope] : {std::pair{kCurve, stiffness}, std::pair{dCurve, t_float(0)}})
        {
            t_object *t = kt::create(std::string("table ") + name + " " + std::to_string(points));
            int n = 0;
            t_word *w = t ? kt::arrayWords(name, n) : nullptr;
            if (t) tables.push_back(t);
            if (!w || n != points) return;
            for (int i = 0; i < n; i++) w[i].w_float = slope * static_cast<t_float>(i) / static_cast<t_float>(n);
        }
        made = true;
    }
    ~CurveTables()
    {
        for (t_object *t : tables) kt::destroy(t);
    }
};

// A model in an engine object and its copy for the bare loop, both put back
// at the same start before every run: a small model stepped millions of
// times drifts into states that cost less. The engine is made here; the
// model of each benchmark builds its elements, then calls start().
template <class Engine, class Mass, class Link>
class EngineModel
{
public:
    using MassField = t_float Mass::*;
    using LinkField = t_float Link::*;

    t_object *obj = nullptr;
    Engine *k = nullptr;
    std::vector<Mass> masses;  // the copy the bare loop steps
    std::vector<Link> links;
    std::string error;  // why the model cannot be measured, if it cannot

    virtual ~EngineModel()
    {
        if (obj) kt::destroy(obj);
    }
    // One step of the bare loop on the copy.
    virtual void stepBare() = 0;
    // The engine's plain step on its own records: the reference that what a
    // bang runs must equal, as fast as the engine was before its faster step.
    virtual void stepPlain() = 0;

    int nbMass() const { return k->nbMass; }
    int nbLink() const { return k->nbLink; }

    // Puts the engine and the bare copy back at the start; the link ends of
    // the engine's records point into its own table, those of the copy into
    // the copy.
    void restart()
    {
        std::copy(startMasses.begin(), startMasses.end(), k->masses);
        std::copy(startLinks.begin(), startLinks.end(), k->links);
        masses = startMasses;
        links = startLinks;
        for (Link &l : links) rebase(l);
    }

    // A model gone to infinities or NaN would skip its link forces and time
    // next to nothing.
    bool finite() const
    {
        for (int i = 0; i < nbMass(); i++)
            for (MassField f : positions)
                if (!std::isfinite(k->masses[i].*f) || !std::isfinite(masses[i].*f)) return false;
        return true;
    }

    // The largest speed on any axis of the engine's masses, or of the copy's.
    t_float largestSpeed(bool ofEngine) const
    {
        const Mass *ms = ofEngine ? k->masses : masses.data();
        t_float largest = 0;
        for (int i = 0; i < nbMass(); i++)
            for (MassField f : speeds) largest = std::max(largest, std::fabs(ms[i].*f));
        return largest;
    }

    // The bytes of the records a step goes through: the masses and the links
    // in use.
    double recordBytes() const
    {
        return static_cast<double>(nbMass()) * sizeof(Mass) + static_cast<double>(nbLink()) * sizeof(Link);
    }

    // One read and write pass over as many bytes as the records, those of the
    // copy, left as they were.
    void memoryPass()
    {
        readWritePass(masses.data(), masses.size() * sizeof(Mass));
        readWritePass(links.data(), links.size() * sizeof(Link));
    }

protected:
    // `positions` are checked for finite values after each run and `speeds`
    // for motion; `massState` and `linkState` are compared bit for bit
    // between engine and bare loop.
    EngineModel(const std::string &text, std::initializer_list<MassField> positions,
                std::initializer_list<MassField> speeds, std::initializer_list<MassField> massState,
                std::initializer_list<LinkField> linkState)
        : positions(positions), speeds(speeds), massState(massState), linkState(linkState)
    {
        obj = kt::create(text);
        if (obj)
            k = reinterpret_cast<Engine *>(obj);
        else
            error = "could not create [" + text + "]";
    }

    // Whether the engine holds the elements the model sent it.
    bool holds(int nm, int nl)
    {
        if (k->nbMass == nm && k->nbLink == nl) return true;
        error = "the model has " + std::to_string(k->nbMass) + " masses and " + std::to_string(k->nbLink) + " links";
        return false;
    }

    // The copy's mass for a mass of the engine.
    Mass *copyOf(const Mass *m) { return &masses[static_cast<size_t>(m - k->masses)]; }

    virtual void rebase(Link &l)
    {
        l.mass1 = copyOf(l.mass1);
        l.mass2 = copyOf(l.mass2);
    }

    // Keeps the engine's state as the start of every run, one step after the
    // pluck: the links' forces are then in place, and every step from there
    // moves the masses. From it, a few steps of each must leave the same
    // bits, or the bare loop is not a fair reference (and the engine's fast
    // paths not exact).
    void start()
    {
        pd_bang(&obj->ob_pd);
        startMasses.assign(k->masses, k->masses + k->nbMass);
        startLinks.assign(k->links, k->links + k->nbLink);
        restart();
        for (int step = 0; step < 3; step++)
        {
            pd_bang(&obj->ob_pd);
            stepBare();
        }
        for (int i = 0; i < nbMass() && error.empty(); i++)
            for (MassField f : massState)
                if (!sameBits(k->masses[i].*f, masses[i].*f))
                    error = "the bare loop differs from the engine at mass " + std::to_string(i);
        for (int i = 0; i < nbLink() && error.empty(); i++)
            for (LinkField f : linkState)
                if (!sameBits(k->links[i].*f, links[i].*f))
                    error = "the bare loop differs from the engine at link " + std::to_string(i);
    }

private:
    std::vector<Mass> startMasses;
    std::vector<Link> startLinks;
    std::vector<MassField> positions, speeds, massState;
    std::vector<LinkField> linkState;
};

// Each model is built once and kept, since the repetitions of the benchmarks
// are interleaved; nullptr, the benchmark skipped, for one that cannot be
// measured.
template <class Model, class Key, class Make>
Model *cached(benchmark::State &state, std::map<Key, std::unique_ptr<Model>> &cache, const Key &key, Make make)
{
    std::unique_ptr<Model> &m = cache[key];
    if (!m) m = make();
    if (m->error.empty()) return m.get();
    fail(state, m->error);
    return nullptr;
}

// The counters of every run on a model; the closing table reads "masses",
// "links" and "bytes" back.
template <class Model>
void perElement(benchmark::State &state, const Model &m)
{
    if (!m.finite()) fail(state, "the model is no longer finite");
    state.counters["per_mass"] = perEach(m.nbMass());
    state.counters["per_link"] = perEach(m.nbLink());
    state.counters["masses"] = m.nbMass();
    state.counters["links"] = m.nbLink();
    state.counters["bytes"] = m.recordBytes();
}

// The engine's step, as a bang reaches it.
template <class Model>
void engineSteps(benchmark::State &state, Model *m)
{
    if (!m) return;
    m->restart();
    t_pd *target = &m->obj->ob_pd;
    for (auto _ : state) pd_bang(target);
    mustHaveMoved(state, m->largestSpeed(true));
    perElement(state, *m);
}

// One pass over the bare copy per iteration, from the start: a step of the
// bare loop or the memory pass.
template <class Model, class Pass>
void copyPasses(benchmark::State &state, Model *m, Pass pass)
{
    m->restart();
    for (auto _ : state)
    {
        pass();
        benchmark::ClobberMemory();
    }
    perElement(state, *m);
}

// The plain step of the engine, called as a bang would call the step.
template <class Model>
void plainSteps(benchmark::State &state, Model *m)
{
    if (!m) return;
    m->restart();
    for (auto _ : state) m->stepPlain();
    mustHaveMoved(state, m->largestSpeed(true));
    perElement(state, *m);
}

template <class Model>
void bareSteps(benchmark::State &state, Model *m)
{
    if (!m) return;
    copyPasses(state, m, [m] { m->stepBare(); });
    mustHaveMoved(state, m->largestSpeed(false));
}

template <class Model>
void memoryPasses(benchmark::State &state, Model *m)
{
    if (m) copyPasses(state, m, [m] { m->memoryPass(); });
}

// The sizes from which a step is set beside the memory pass: 10,000 links
// fit in the caches, 1,000,000 do not.
const int memoryPassFrom = 10000;

// "<name>/engine", "<name>/plain" and "<name>/bare" on the model
// `find(state)` gives, timed in microseconds from 10,000 elements on, and from
// there "<name>/memory".
template <class Find>
void registerSteps(const std::string &name, int size, Find find)
{
    benchmark::TimeUnit unit = size >= 10000 ? benchmark::kMicrosecond : benchmark::kNanosecond;
    keepBest(benchmark::RegisterBenchmark((name + "/engine").c_str(),
                                          [=](benchmark::State &state) { engineSteps(state, find(state)); }))
        ->Unit(unit);
    keepBest(benchmark::RegisterBenchmark((name + "/plain").c_str(),
                                          [=](benchmark::State &state) { plainSteps(state, find(state)); }))
        ->Unit(unit);
    keepBest(benchmark::RegisterBenchmark((name + "/bare").c_str(),
                                          [=](benchmark::State &state) { bareSteps(state, find(state)); }))
        ->Unit(unit);
    if (size < memoryPassFrom) return;
    keepBest(benchmark::RegisterBenchmark((name + "/memory").c_str(),
                                          [=](benchmark::State &state) { memoryPasses(state, find(state)); }))
        ->Unit(unit);
}

// Passes every run on to the usual display and keeps, for the closing table,
// the best and the median time per iteration of each benchmark and the size
// of its model.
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
            if (r.error_occurred || r.iterations == 0) continue;
            bool single = r.run_type == Run::RT_Iteration;
            bool min = single || r.aggregate_name == "min", median = single || r.aggregate_name == "median";
            if (!min && !median) continue;
            Figures &f = figures[r.run_name.function_name];
            double ns = r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations);
            if (min) f.minNs = f.minNs > 0 ? std::min(f.minNs, ns) : ns;
            if (median) f.medianNs = ns;
            for (auto [key, value] : {std::pair{"masses", &f.masses}, {"links", &f.links}})
            {
                auto c = r.counters.find(key);
                if (c != r.counters.end()) *value = c->second.value;
            }
        }
    }
    void Finalize() override { display->Finalize(); }

    // One row per model of the step benchmarks: its engine, plain and bare
    // steps per link, and the engine's step beside the memory pass where
    // there is one.
    void printTable() const
    {
        printf("\nsteps: real time per step per link, best and median of the repetitions; plain: the engine's plain\n"
               "step; the memory pass reads and writes the bytes of the records once; ratios and steps/s of the\n"
               "medians\n");
        printf("%-28s %8s %8s %10s %10s %10s %10s %10s %10s %9s %9s %9s %9s\n", "model", "masses", "links",
               "engine min", "engine med", "plain min", "plain med", "bare med", "memory med", "plain/eng",
               "eng/bare", "eng/mem", "steps/s");
        for (const auto &[name, engine] : figures)
        {
            const std::string suffix = "/engine";
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string model = name.substr(0, name.size() - suffix.size());
            if (engine.links == 0) continue;  // not a model of masses and links
            const Figures *plain = find(model + "/plain"), *bare = find(model + "/bare"),
                          *memory = find(model + "/memory");
            const double links = engine.links;
            auto perLink = [links](const Figures *f, double Figures::*ns) {
                return f ? format("%.3fns", f->*ns / links) : std::string("-");
            };
            auto ratio = [](const Figures *a, const Figures *b) {
                return a && b ? format("%.3f", a->medianNs / b->medianNs) : std::string("-");
            };
            printf("%-28s %8.0f %8.0f %10s %10s %10s %10s %10s %10s %9s %9s %9s %9.0f\n", model.c_str(),
                   engine.masses, engine.links, perLink(&engine, &Figures::minNs).c_str(),
                   perLink(&engine, &Figures::medianNs).c_str(), perLink(plain, &Figures::minNs).c_str(),
                   perLink(plain, &Figures::medianNs).c_str(), perLink(bare, &Figures::medianNs).c_str(),
                   perLink(memory, &Figures::medianNs).c_str(), ratio(plain, &engine).c_str(),
                   ratio(&engine, bare).c_str(), ratio(&engine, memory).c_str(), 1e9 / engine.medianNs);
        }
        fflush(stdout);
    }

private:
    struct Figures
    {
        double minNs = 0, medianNs = 0, masses = 0, links = 0;
    };
    static std::string format(const char *pattern, double value)
    {
        char text[32];
        snprintf(text, sizeof text, pattern, value);
        return text;
    }
    const Figures *find(const std::string &name) const
    {
        auto it = figures.find(name);
        return it == figures.end() ? nullptr : &it->second;
    }
    std::unique_ptr<benchmark::BenchmarkReporter> display;
    std::map<std::string, Figures> figures;
};

// One whole-model output: one message per iteration to an engine whose outlet
// is left unconnected, so the figures are the cost of building the answer;
// `elements` are the masses or links it covers.
inline void outputMessage(benchmark::State &state, t_object *obj, const char *selector, std::vector<t_atom> args,
                          int elements)
{
    if (!obj)
    {
        fail(state, "could not create the model");
        return;
    }
    t_symbol *sel = gensym(selector);
    for (auto _ : state) pd_typedmess(&obj->ob_pd, sel, static_cast<int>(args.size()), args.data());
    state.counters["per_element"] = perEach(elements);
}

// An engine of `size` masses and links beside a table of `words` for the
// outputs to write; each benchmark sends the masses it needs.
struct OutputModel
{
    t_object *obj = nullptr;
    t_object *table = nullptr;

    OutputModel(const char *engine, int size, const char *tableName, int words)
    {
        std::string n = std::to_string(size);
        obj = kt::create(std::string(engine) + " " + n + " " + n);
        table = kt::create(std::string("table ") + tableName + " " + std::to_string(words));
    }
    ~OutputModel()
    {
        if (table) kt::destroy(table);
        if (obj) kt::destroy(obj);
    }
    bool made() const { return obj && table; }
};

// The links of a chain, each mass to the next, with the engine's defaults.
inline void linkChain(t_object *obj, int masses)
{
    for (int i = 0; i + 1 < masses; i++)
        kt::send(obj, "link", {kt::S("l"), kt::F(static_cast<t_float>(i)), kt::F(static_cast<t_float>(i + 1))});
}

}  // namespace bench
}  // namespace
