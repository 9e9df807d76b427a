// Whole-model outputs of a real [kova] at 100,000 masses and links: one list
// message per quantity, or one array written per quantity. The outlet is left
// unconnected, so the figures are the cost of building the answer.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine1d/kova.h"
#include "host.h"  // tests/harness

namespace {

const int outputSize = 100000;

// A chain at distinct positions, so that every length and midpoint differs.
struct Model
{
    t_object *obj = nullptr;
    t_object *table = nullptr;

    Model()
    {
        std::string n = std::to_string(outputSize);
        obj = kt::create("kova " + n + " " + n);
        table = kt::create("table kova_bench_out " + n);
        if (!obj || !table) return;
        for (int i = 0; i < outputSize; i++)
            kt::send(obj, "mass", {kt::S("m"), kt::F(1), kt::F(1), kt::F(static_cast<t_float>(i) * 0.01f)});
        for (int i = 0; i + 1 < outputSize; i++)
            kt::send(obj, "link", {kt::S("l"), kt::F(static_cast<t_float>(i)), kt::F(static_cast<t_float>(i + 1))});
    }
    ~Model()
    {
        if (table) kt::destroy(table);
        if (obj) kt::destroy(obj);
    }
};

Model &model()
{
    static Model m;
    return m;
}

// One output message per iteration; `elements` are the masses or links it covers.
void outputBench(benchmark::State &state, const char *selector, bool toTable, int elements)
{
    Model &m = model();
    if (!m.obj || !m.table)
    {
        state.SkipWithError("could not create the model");
        return;
    }
    t_atom name;
    SETSYMBOL(&name, gensym("kova_bench_out"));
    t_symbol *sel = gensym(selector);
    for (auto _ : state) pd_typedmess(&m.obj->ob_pd, sel, toTable ? 1 : 0, &name);
    using C = benchmark::Counter;
    state.counters["per_element"] = C(elements, C::kIsIterationInvariantRate | C::kInvert);
}

BENCHMARK_CAPTURE(outputBench, massesPosL, "massesPosL", false, outputSize)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(outputBench, linksLengthL, "linksLengthL", false, outputSize - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(outputBench, massesPosT, "massesPosT", true, outputSize)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(outputBench, linksLengthT, "linksLengthT", true, outputSize - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
