// The step of the mass elements alone: N objects of one class bound to one
// name, all stepped by one bang sent to that name, as a patch steps a group.
// Each mass starts with a push and drifts on, so the step does its whole
// arithmetic; the reports go to outlets with nothing connected. The figure is
// the time per mass-step.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_common.h"
#include "elements/body.h"
#include "elements/mass.h"

namespace {

// A class and the message that pushes one of its masses.
struct MassClass
{
    const char *name;
    const char *force;  // "float", "force2D", "force3D"
    int axes;
};

const MassClass massClass = {"mass", "float", 1};
const MassClass body2DClass = {"body2D", "force2D", 2};
const MassClass body3DClass = {"body3D", "force3D", 3};

struct MassGroup
{
    const MassClass &kind;
    std::vector<t_object *> objects;
    t_symbol *name;
    bool ok = true;

    MassGroup(const MassClass &kind, int n)
        : kind(kind), name(gensym(("kova_bench_" + std::string(kind.name) + "_" + std::to_string(n)).c_str()))
    {
        for (int i = 0; i < n && ok; i++)
        {
            t_object *o = kt::create(std::string(kind.name) + " " + name->s_name + " 1 " + std::to_string(i % 100));
            ok = o != nullptr;
            if (o) objects.push_back(o);
        }
    }

    // Every mass back at its start, pushed once. Without damping the push
    // keeps every mass moving (damping would stop it within a few thousand
    // steps); a small one keeps it millions of steps away from the walls at
    // 100000, where it would stop too.
    void restart()
    {
        t_atom f[3] = {kt::F(0.001f), kt::F(-0.0005f), kt::F(0.00025f)};
        pd_typedmess(name->s_thing, gensym("reset"), 0, nullptr);
        pd_typedmess(name->s_thing, gensym(kind.force), kind.axes, f);
    }

    // The largest speed on any axis: 0 when no mass moved.
    t_float largestSpeed() const
    {
        t_float largest = 0;
        auto add = [&largest](t_float v) { largest = std::max(largest, std::fabs(v)); };
        for (t_object *o : objects)
            if (kind.axes == 1)
                add(reinterpret_cast<const t_mass *>(o)->X - reinterpret_cast<const t_mass *>(o)->prevX);
            else if (kind.axes == 2)
                for (t_float v : reinterpret_cast<const KovaBody<2> *>(o)->speed) add(v);
            else
                for (t_float v : reinterpret_cast<const KovaBody<3> *>(o)->speed) add(v);
        return largest;
    }

    // The last bound object is the first of the name's receivers: deleting
    // from the end keeps each unbinding short.
    ~MassGroup()
    {
        for (auto o = objects.rbegin(); o != objects.rend(); ++o) kt::destroy(*o);
    }
};

MassGroup *groupOf(const MassClass &kind, int n)
{
    static std::map<std::pair<std::string, int>, std::unique_ptr<MassGroup>> groups;
    std::unique_ptr<MassGroup> &g = groups[{kind.name, n}];
    if (!g) g = std::make_unique<MassGroup>(kind, n);
    return g.get();
}

void massStep(benchmark::State &state, const MassClass &kind)
{
    const int n = static_cast<int>(state.range(0));
    MassGroup *g = groupOf(kind, n);
    if (!g->ok)
    {
        bench::fail(state, "could not create the mass objects");
        return;
    }
    g->restart();
    for (auto _ : state) pd_bang(g->name->s_thing);
    bench::mustHaveMoved(state, g->largestSpeed());
    state.counters["per_mass"] = bench::perEach(n);
}

BENCHMARK_CAPTURE(massStep, mass, massClass)->Name("masses/mass")->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK_CAPTURE(massStep, body2D, body2DClass)->Name("masses/body2D")->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK_CAPTURE(massStep, body3D, body3DClass)->Name("masses/body3D")->RangeMultiplier(10)->Range(10, 10000);

}  // namespace
