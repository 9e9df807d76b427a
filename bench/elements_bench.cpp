// One chain modelled two ways: N [mass] objects and N - 1 [link] objects
// wired in a patch, stepped by bangs sent to their bound names (the links,
// then the masses), beside one [kova N N] holding the same chain. The figure
// to compare is the time per element-step: one step over N + N - 1 elements.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host.h"  // tests/harness: objects on a canvas in the real host

namespace {

const t_float stiffness = 0.1f;  // well inside the step's stability limit
const t_float pluck = 0.1f;      // largest initial displacement of a mass

// The same plucked start for both models.
std::vector<t_float> startPositions(int n)
{
    std::vector<t_float> x(static_cast<size_t>(n));
    uint32_t seed = 12345;
    for (t_float &p : x)
    {
        seed = seed * 1664525u + 1013904223u;
        p = pluck * (static_cast<t_float>(seed >> 8) / 8388608.f - 1);
    }
    return x;
}

std::string number(t_float f) { return std::to_string(static_cast<double>(f)); }

// Mass i publishes its position to the right inlet of link i - 1 and the left
// inlet of link i; each link sends its two forces back to its two masses.
struct ElementChain
{
    std::vector<t_object *> objects;  // masses, then links
    t_symbol *masses, *links;  // names of their own: chains of every size live side by side
    bool ok = true;

    explicit ElementChain(int n)
        : masses(gensym(("kova_bench_masses_" + std::to_string(n)).c_str())),
          links(gensym(("kova_bench_links_" + std::to_string(n)).c_str()))
    {
        std::vector<t_float> x = startPositions(n);
        std::vector<t_object *> mass, link;
        for (int i = 0; i < n; i++)
            mass.push_back(kt::create("mass " + std::string(masses->s_name) + " 1 " + number(x[static_cast<size_t>(i)])));
        for (int i = 0; i + 1 < n; i++)
            link.push_back(kt::create("link " + std::string(links->s_name) + " 0 " + number(stiffness) + " 0 0"));
        for (t_object *o : mass) ok = ok && o;
        for (t_object *o : link) ok = ok && o;
        objects = mass;
        objects.insert(objects.end(), link.begin(), link.end());
        if (!ok) return;
        for (size_t i = 0; i < link.size(); i++)
        {
            kt::connect(mass[i], 0, link[i], 0);
            kt::connect(mass[i + 1], 0, link[i], 1);
            kt::connect(link[i], 0, mass[i], 0);
            kt::connect(link[i], 1, mass[i + 1], 0);
        }
    }

    // Back at the pluck: every mass at its creation position, published.
    void restart()
    {
        pd_typedmess(links->s_thing, gensym("reset"), 0, nullptr);
        pd_typedmess(masses->s_thing, gensym("reset"), 0, nullptr);
    }

    void step()
    {
        pd_bang(links->s_thing);
        pd_bang(masses->s_thing);
    }

    // The last bound object is the first in the host's list of receivers:
    // deleting from the end keeps each unbinding short.
    ~ElementChain()
    {
        for (auto o = objects.rbegin(); o != objects.rend(); ++o)
            if (*o) kt::destroy(*o);
    }
};

struct EngineChain
{
    t_object *obj = nullptr;
    std::vector<t_float> start;

    explicit EngineChain(int n) : start(startPositions(n))
    {
        std::string count = std::to_string(n);
        obj = kt::create("kova " + count + " " + count);
        if (!obj) return;
        for (int i = 0; i < n; i++)
            kt::send(obj, "mass", {kt::S("m"), kt::F(1), kt::F(1), kt::F(start[static_cast<size_t>(i)])});
        for (int i = 0; i + 1 < n; i++)
            kt::send(obj, "link", {kt::S("l"), kt::F(static_cast<t_float>(i)), kt::F(static_cast<t_float>(i + 1)),
                                   kt::F(stiffness), kt::F(0)});
    }

    void restart()
    {
        for (size_t i = 0; i < start.size(); i++)
        {
            kt::send(obj, "setSpeed", {kt::F(static_cast<t_float>(i)), kt::F(0)});
            kt::send(obj, "pos", {kt::F(static_cast<t_float>(i)), kt::F(start[i])});
        }
    }

    void step() { pd_bang(&obj->ob_pd); }

    ~EngineChain()
    {
        if (obj) kt::destroy(obj);
    }
};

template <class Chain>
Chain *chainOf(int n)
{
    static std::map<int, std::unique_ptr<Chain>> chains;
    std::unique_ptr<Chain> &c = chains[n];
    if (!c) c = std::make_unique<Chain>(n);
    return c.get();
}

void perElementStep(benchmark::State &state, int n)
{
    using C = benchmark::Counter;
    state.counters["per_element"] = C(2 * n - 1, C::kIsIterationInvariantRate | C::kInvert);
}

void elementsBench(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    ElementChain *c = chainOf<ElementChain>(n);
    if (!c->ok)
    {
        state.SkipWithError("could not create the chain of [mass] and [link]");
        return;
    }
    c->restart();
    for (auto _ : state) c->step();
    perElementStep(state, n);
}

void engineBench(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    EngineChain *c = chainOf<EngineChain>(n);
    if (!c->obj)
    {
        state.SkipWithError("could not create [kova]");
        return;
    }
    c->restart();
    for (auto _ : state) c->step();
    perElementStep(state, n);
}

BENCHMARK(elementsBench)->Name("elements1D/mass+link")->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(engineBench)->Name("elements1D/kova")->RangeMultiplier(10)->Range(10, 10000);

}  // namespace
