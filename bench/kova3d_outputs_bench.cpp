// Whole-model outputs of a real [kova3d] at 100,000 masses and links: one
// list message per quantity, or one array written per quantity. The outlet
// is left unconnected, so the figures are the cost of building the answer.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine3d/kova3d.h"
#include "host.h"  // tests/harness

namespace {

const int outputSize = 100000;
const int tableWords = 6 * outputSize;  // room for the widest output, 6 words a link

// A chain on a helix, so that every length, midpoint and angle differs.
struct Model
{
    t_object *obj = nullptr;
    t_object *table = nullptr;

    Model()
    {
        std::string n = std::to_string(outputSize);
        obj = kt::create("kova3d " + n + " " + n);
        table = kt::create("table kova3d_bench_out " + std::to_string(tableWords));
        if (!obj || !table) return;
        for (int i = 0; i < outputSize; i++)
        {
            t_float a = static_cast<t_float>(i) * 0.01f;
            kt::send(obj, "mass", {kt::S("m"), kt::F(1), kt::F(1), kt::F(a), kt::F(std::cos(a)), kt::F(std::sin(a))});
        }
        for (int i = 0; i + 1 < outputSize; i++)
            kt::send(obj, "link", {kt::S("l"), kt::F(static_cast<t_float>(i)), kt::F(static_cast<t_float>(i + 1))});
        pd_bang(&obj->ob_pd);  // speeds and forces that are not all 0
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
void output3dBench(benchmark::State &state, const char *selector, bool toTable, int elements)
{
    Model &m = model();
    if (!m.obj || !m.table)
    {
        state.SkipWithError("could not create the model");
        return;
    }
    t_atom name;
    SETSYMBOL(&name, gensym("kova3d_bench_out"));
    t_symbol *sel = gensym(selector);
    for (auto _ : state) pd_typedmess(&m.obj->ob_pd, sel, toTable ? 1 : 0, &name);
    using C = benchmark::Counter;
    state.counters["per_element"] = C(elements, C::kIsIterationInvariantRate | C::kInvert);
}

const int masses = outputSize;
const int links = outputSize - 1;

#define KOVA3D_OUTPUT_BENCH(selector, toTable, elements) \
    BENCHMARK_CAPTURE(output3dBench, selector, #selector, toTable, elements)->Unit(benchmark::kMicrosecond)

KOVA3D_OUTPUT_BENCH(massesPosL, false, masses);
KOVA3D_OUTPUT_BENCH(massesPosXL, false, masses);
KOVA3D_OUTPUT_BENCH(massesSpeedsNormL, false, masses);
KOVA3D_OUTPUT_BENCH(linksLengthL, false, links);
KOVA3D_OUTPUT_BENCH(linksLengthNormL, false, links);
KOVA3D_OUTPUT_BENCH(linksPosSpeedL, false, links);
KOVA3D_OUTPUT_BENCH(massesPosT, true, masses);
KOVA3D_OUTPUT_BENCH(massesPosXT, true, masses);
KOVA3D_OUTPUT_BENCH(massesForcesNormT, true, masses);
KOVA3D_OUTPUT_BENCH(massPosSphericalT, true, masses);
KOVA3D_OUTPUT_BENCH(linksLengthT, true, links);
KOVA3D_OUTPUT_BENCH(linksLengthNormT, true, links);
KOVA3D_OUTPUT_BENCH(linkEndT, true, links);

}  // namespace
