// An interactor's bang reaching N mass objects bound to its name, from 10 to
// 1,000,000: the host's delivery to every bound object plus each mass's law.
// The masses are made outside any canvas (a canvas appends each object at
// the end of its list, which would make building them quadratic). Beside it,
// one position answered by each kind of probe, its outlets unconnected.

#include <string>
#include <vector>

#include "bench_common.h"

namespace {

// N masses named `name` inside the wall's layer (or the ring's band), freed
// newest first, which is the head of the host's list of bound objects.
struct Group
{
    std::vector<t_pd *> masses;

    Group(const char *className, const char *name, int n)
    {
        masses.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; i++)
        {
            std::vector<t_atom> args = {kt::S(name), kt::F(1), kt::F(0.5f + 1e-6f * static_cast<t_float>(i)),
                                        kt::F(-0.5f), kt::F(0.25f)};
            pd_this->pd_newest = nullptr;
            pd_typedmess(&pd_objectmaker, gensym(className), static_cast<int>(args.size()), args.data());
            if (!pd_newest()) return;
            masses.push_back(pd_newest());
        }
    }
    ~Group()
    {
        for (auto it = masses.rbegin(); it != masses.rend(); ++it) pd_free(*it);
    }
};

void interactorBench(benchmark::State &state, const char *massClass, const char *interactor)
{
    const int n = static_cast<int>(state.range(0));
    Group group(massClass, "bench_group", n);
    t_object *obj = kt::create(interactor);
    if (static_cast<int>(group.masses.size()) != n || !obj)
    {
        bench::fail(state, "could not create the objects");
        if (obj) kt::destroy(obj);
        return;
    }
    for (auto _ : state) pd_bang(&obj->ob_pd);
    kt::destroy(obj);
    state.counters["per_mass"] = bench::perEach(n);
}

BENCHMARK_CAPTURE(interactorBench, wall2D, "body2D", "actWall2D bench_group -1 0 1 0 1 0 0 2")
    ->RangeMultiplier(10)->Range(10, 1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(interactorBench, ring2D, "body2D", "actRing2D bench_group 0 0 0 10 1 0 0 0 0 0 0 0 0 0 1")
    ->RangeMultiplier(10)->Range(10, 1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(interactorBench, tube3D, "body3D", "actTube3D bench_group 0 0 1 0 0 0 0 10 0 1")
    ->RangeMultiplier(10)->Range(10, 1000000)->Unit(benchmark::kMicrosecond);

void probeBench(benchmark::State &state, const char *probe, int dimensions)
{
    t_object *obj = kt::create(probe);
    if (!obj)
    {
        bench::fail(state, "could not create the probe");
        return;
    }
    std::vector<t_atom> point = {kt::F(0.25f), kt::F(0.5f), kt::F(-0.125f)};
    t_symbol *sel = gensym(dimensions == 2 ? "position2D" : "position3D");
    for (auto _ : state) pd_typedmess(&obj->ob_pd, sel, dimensions, point.data());
    kt::destroy(obj);
}

BENCHMARK_CAPTURE(probeBench, ring2D, "probeRing2D", 2)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(probeBench, bar2D, "probeBar2D", 2)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(probeBench, tube3D, "probeTube3D", 3)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(probeBench, box3D, "probeBox3D", 3)->Unit(benchmark::kNanosecond);

}  // namespace
