// One chain modelled two ways: N [mass] objects and N - 1 [link] objects
// wired in a patch, stepped by bangs sent to their bound names (the links,
// then the masses), beside one [kova N N] holding the same chain; the same in
// space with [body3D], [spring3D] and [kova3d]. The figure to compare is the
// time per element-step: one step over N + N - 1 elements. Both models are
// built at rest and plucked before every run: a chain at rest would time
// links that pull with no force.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "bench_common.h"
#include "elements/body.h"
#include "elements/mass.h"
#include "engine1d/kova.h"
#include "engine3d/kova3d.h"

namespace {

const t_float stiffness = 0.1f;  // well inside the step's stability limit
const t_float pluck = 0.1f;      // largest initial displacement of a mass

// The two ways of modelling one chain in one dimension count.
struct Kind
{
    int dim;
    const char *mass;    // element classes
    const char *link;
    const char *engine;  // the engine holding the same chain
};

const Kind oneAxis = {1, "mass", "link", "kova"};
const Kind space = {3, "body3D", "spring3D", "kova3d"};

// The rest of both models: mass i at (i, 0, 0) in space, where every rest
// length is 1, and at 0 on one axis, where every rest length is 0.
std::vector<t_float> restPositions(const Kind &k, int n)
{
    std::vector<t_float> x(static_cast<size_t>(n * k.dim));
    if (k.dim > 1)
        for (size_t i = 0; i < x.size(); i += static_cast<size_t>(k.dim)) x[i] = static_cast<t_float>(i / 3);
    return x;
}

// The same pluck of both: every mass displaced on every axis.
std::vector<t_float> pluckedPositions(const Kind &k, int n)
{
    std::vector<t_float> x = restPositions(k, n);
    bench::Lcg lcg;
    for (t_float &p : x) p += lcg.pluck(pluck);
    return x;
}

// The largest speed of a mass on any axis.
t_float largestOf(t_float largest, t_float speed) { return std::max(largest, std::fabs(speed)); }

std::string number(t_float f) { return std::to_string(static_cast<double>(f)); }

std::string coordinates(const Kind &k, const std::vector<t_float> &x, int i)
{
    std::string text;
    for (int a = 0; a < k.dim; a++) text += " " + number(x[static_cast<size_t>(i * k.dim + a)]);
    return text;
}

// Mass i publishes its position to the right inlet of link i - 1 and the left
// inlet of link i; each link sends its two forces back to its two masses.
struct ElementChain
{
    const Kind &kind;
    t_symbol *masses, *links;  // names of their own: chains of every size live side by side
    std::vector<t_object *> mass;
    std::vector<t_float> plucked;
    bool ok = true;

    ElementChain(const Kind &k, int n)
        : kind(k), masses(gensym(("kova_bench_" + std::string(k.mass) + "_" + std::to_string(n)).c_str())),
          links(gensym(("kova_bench_" + std::string(k.link) + "_" + std::to_string(n)).c_str())),
          plucked(pluckedPositions(k, n))
    {
        std::vector<t_float> x = restPositions(k, n);
        const std::string rest = k.dim == 1 ? " 0 " : " 1 ";
        std::vector<t_object *> link;
        for (int i = 0; i < n; i++)
            mass.push_back(kt::create(std::string(k.mass) + " " + masses->s_name + " 1" + coordinates(k, x, i)));
        for (int i = 0; i + 1 < n; i++)
            link.push_back(kt::create(std::string(k.link) + " " + links->s_name + rest + number(stiffness) + " 0 0"));
        for (t_object *o : mass) ok = ok && o;
        for (t_object *o : link) ok = ok && o;
        if (!ok) return;
        for (size_t i = 0; i < link.size(); i++)
        {
            kt::connect(mass[i], 0, link[i], 0);
            kt::connect(mass[i + 1], 0, link[i], 1);
            kt::connect(link[i], 0, mass[i], 0);
            kt::connect(link[i], 1, mass[i + 1], 0);
        }
    }

    // Back at the pluck: every mass at rest, then placed at its plucked
    // position, published to its links.
    void restart()
    {
        pd_typedmess(links->s_thing, gensym("reset"), 0, nullptr);
        pd_typedmess(masses->s_thing, gensym("reset"), 0, nullptr);
        t_symbol *place = gensym(kind.dim == 1 ? "setX" : "setXYZ");
        for (size_t i = 0; i < mass.size(); i++)
        {
            t_atom at[3];
            for (int a = 0; a < kind.dim; a++) at[a] = kt::F(plucked[i * static_cast<size_t>(kind.dim) + a]);
            pd_typedmess(&mass[i]->ob_pd, place, kind.dim, at);
        }
    }

    t_float largestSpeed() const
    {
        t_float largest = 0;
        for (t_object *o : mass)
            if (kind.dim == 1)
            {
                const t_mass *m = reinterpret_cast<const t_mass *>(o);
                largest = largestOf(largest, m->X - m->prevX);
            }
            else
                for (t_float v : reinterpret_cast<const KovaBody<3> *>(o)->speed) largest = largestOf(largest, v);
        return largest;
    }

    void step()
    {
        pd_bang(links->s_thing);
        pd_bang(masses->s_thing);
    }
};

struct EngineChain
{
    const Kind &kind;
    t_object *obj = nullptr;
    std::vector<t_float> start;

    // The masses are made at rest, and each link takes its rest length from
    // them as it is made; every run starts plucked.
    EngineChain(const Kind &k, int n) : kind(k), start(pluckedPositions(k, n))
    {
        std::string count = std::to_string(n);
        obj = kt::create(std::string(k.engine) + " " + count + " " + count);
        if (!obj) return;
        std::vector<t_float> rest = restPositions(k, n);
        for (int i = 0; i < n; i++)
        {
            std::vector<t_atom> args = {kt::S("m"), kt::F(1), kt::F(1)};
            for (int a = 0; a < k.dim; a++) args.push_back(kt::F(rest[static_cast<size_t>(i * k.dim + a)]));
            kt::send(obj, "mass", args);
        }
        for (int i = 0; i + 1 < n; i++)
            kt::send(obj, "link", {kt::S("l"), kt::F(static_cast<t_float>(i)), kt::F(static_cast<t_float>(i + 1)),
                                   kt::F(stiffness), kt::F(0)});
    }

    void restart()
    {
        const int n = static_cast<int>(start.size()) / kind.dim;
        for (int i = 0; i < n; i++)
        {
            std::vector<t_atom> speed = {kt::F(static_cast<t_float>(i))}, pos = speed;
            for (int a = 0; a < kind.dim; a++)
            {
                speed.push_back(kt::F(0));
                pos.push_back(kt::F(start[static_cast<size_t>(i * kind.dim + a)]));
            }
            kt::send(obj, "setSpeed", speed);
            kt::send(obj, "pos", pos);
        }
        // The links' forces of the pluck, as the element chain's links put
        // them in place before its masses move.
        step();
    }

    void step() { pd_bang(&obj->ob_pd); }

    t_float largestSpeed() const
    {
        t_float largest = 0;
        if (kind.dim == 1)
        {
            const t_kova *k = reinterpret_cast<const t_kova *>(obj);
            for (int i = 0; i < k->nbMass; i++) largest = largestOf(largest, k->masses[i].speedX);
        }
        else
        {
            const t_kova3d *k = reinterpret_cast<const t_kova3d *>(obj);
            for (int i = 0; i < k->nbMass; i++)
                for (t_float v : {k->masses[i].speedX, k->masses[i].speedY, k->masses[i].speedZ})
                    largest = largestOf(largest, v);
        }
        return largest;
    }
};

// Each chain is built once, since the repetitions are interleaved, and kept
// until the process ends: deleting 20000 objects one by one from a canvas
// takes the host seconds, for nothing.
template <class Chain>
Chain *chainOf(const Kind &k, int n)
{
    static std::map<std::pair<const Kind *, int>, Chain *> chains;
    Chain *&c = chains[{&k, n}];
    if (!c) c = new Chain(k, n);
    return c;
}

void perElementStep(benchmark::State &state, int n) { state.counters["per_element"] = bench::perEach(2 * n - 1); }

void elementsBench(benchmark::State &state, const Kind *k)
{
    const int n = static_cast<int>(state.range(0));
    ElementChain *c = chainOf<ElementChain>(*k, n);
    if (!c->ok)
    {
        bench::fail(state, std::string("could not create the chain of [") + k->mass + "] and [" + k->link + "]");
        return;
    }
    c->restart();
    for (auto _ : state) c->step();
    bench::mustHaveMoved(state, c->largestSpeed());
    perElementStep(state, n);
}

void engineBench(benchmark::State &state, const Kind *k)
{
    const int n = static_cast<int>(state.range(0));
    EngineChain *c = chainOf<EngineChain>(*k, n);
    if (!c->obj)
    {
        bench::fail(state, std::string("could not create [") + k->engine + "]");
        return;
    }
    c->restart();
    for (auto _ : state) c->step();
    bench::mustHaveMoved(state, c->largestSpeed());
    perElementStep(state, n);
}

// Up to 10000 masses: a patch of 20000 objects is already far beyond what
// anyone wires by hand, and the engines are measured further by their own
// benchmarks.
const bool registered = [] {
    using Bench = void (*)(benchmark::State &, const Kind *);
    const struct
    {
        const char *name;
        Bench bench;
        const Kind *kind;
    } rows[] = {
        {"elements1D/mass+link", elementsBench, &oneAxis},
        {"elements1D/kova", engineBench, &oneAxis},
        {"elements3D/body3D+spring3D", elementsBench, &space},
        {"elements3D/kova3d", engineBench, &space},
    };
    for (const auto &r : rows)
        bench::keepBest(benchmark::RegisterBenchmark(r.name, r.bench, r.kind))->RangeMultiplier(10)->Range(10, 10000);
    return true;
}();

}  // namespace
