// Whole-model outputs of a real [kova2d] at 100,000 masses and links (one
// list message or one array written per quantity), and "closestMassN" over
// 100,000 masses for n = 1, 10, 100. The outlet is left unconnected, so the
// figures are the cost of building the answer.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine2d/kova2d.h"
#include "host.h"  // tests/harness

namespace {

const int outputSize = 100000;

// A chain of masses scattered over a 100 × 100 square, so that lengths,
// midpoints and distances to a point all differ and nearer masses turn up
// all along the table.
struct Model2d
{
    t_object *obj = nullptr;
    t_object *table = nullptr;

    Model2d()
    {
        std::string n = std::to_string(outputSize);
        obj = kt::create("kova2d " + n + " " + n);
        table = kt::create("table kova2d_bench_out " + std::to_string(4 * outputSize));
        if (!obj || !table) return;
        for (int64_t i = 0; i < outputSize; i++)
        {
            t_float x = static_cast<t_float>((i * 7919) % 1000) * 0.1f;
            t_float y = static_cast<t_float>((i * 104729) % 997) * 0.1f;
            kt::send(obj, "mass", {kt::S("m"), kt::F(1), kt::F(1), kt::F(x), kt::F(y)});
        }
        for (int i = 0; i + 1 < outputSize; i++)
            kt::send(obj, "link", {kt::S("l"), kt::F(static_cast<t_float>(i)), kt::F(static_cast<t_float>(i + 1))});
    }
    ~Model2d()
    {
        if (table) kt::destroy(table);
        if (obj) kt::destroy(obj);
    }
    bool ok() const { return obj && table && reinterpret_cast<t_kova2d *>(obj)->nbLink == outputSize - 1; }
};

Model2d &model2d()
{
    static Model2d m;
    return m;
}

// One message per iteration; `elements` are the masses or links it covers.
void run(benchmark::State &state, const char *selector, std::vector<t_atom> args, int elements)
{
    Model2d &m = model2d();
    if (!m.ok())
    {
        state.SkipWithError("could not create the model");
        return;
    }
    t_symbol *sel = gensym(selector);
    for (auto _ : state) pd_typedmess(&m.obj->ob_pd, sel, static_cast<int>(args.size()), args.data());
    using C = benchmark::Counter;
    state.counters["per_element"] = C(elements, C::kIsIterationInvariantRate | C::kInvert);
}

void outputBench2d(benchmark::State &state, const char *selector, bool toTable, int elements)
{
    std::vector<t_atom> args;
    if (toTable) args.push_back(kt::S("kova2d_bench_out"));
    run(state, selector, args, elements);
}

void closestMassNBench(benchmark::State &state)
{
    t_float n = static_cast<t_float>(state.range(0));
    run(state, "closestMassN", {kt::F(n), kt::F(50), kt::F(50)}, outputSize);
}

#define KOVA2D_OUTPUT_BENCH(selector, toTable, elements) \
    BENCHMARK_CAPTURE(outputBench2d, kova2d_##selector, #selector, toTable, elements)->Unit(benchmark::kMicrosecond)

KOVA2D_OUTPUT_BENCH(massesPosL, false, outputSize);
KOVA2D_OUTPUT_BENCH(massesPosXL, false, outputSize);
KOVA2D_OUTPUT_BENCH(massesPosNormL, false, outputSize);
KOVA2D_OUTPUT_BENCH(linksLengthL, false, outputSize - 1);
KOVA2D_OUTPUT_BENCH(linksLengthNormL, false, outputSize - 1);
KOVA2D_OUTPUT_BENCH(massesPosT, true, outputSize);
KOVA2D_OUTPUT_BENCH(massesPosNormT, true, outputSize);
KOVA2D_OUTPUT_BENCH(linksLengthT, true, outputSize - 1);
KOVA2D_OUTPUT_BENCH(linksLengthNormT, true, outputSize - 1);
KOVA2D_OUTPUT_BENCH(linkEndT, true, outputSize - 1);
BENCHMARK(closestMassNBench)->Name("kova2d_closestMassN")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
