// Whole-model outputs of a real [kova2d] at 100,000 masses and links (one
// list message or one array written per quantity), and "closestMassN" over
// 100,000 masses for n = 1, 10, 100. The outlet is left unconnected, so the
// figures are the cost of building the answer.

#include <cstdint>
#include <string>
#include <vector>

#include "bench_common.h"
#include "engine2d/kova2d.h"

namespace {

const int outputSize = 100000;

// A chain of masses scattered over a 100 × 100 square, so that lengths,
// midpoints and distances to a point all differ and nearer masses turn up
// all along the table.
struct Model2d : bench::OutputModel
{
    Model2d() : OutputModel("kova2d", outputSize, "kova2d_bench_out", 4 * outputSize)
    {
        if (!made()) return;
        for (int64_t i = 0; i < outputSize; i++)
        {
            t_float x = static_cast<t_float>((i * 7919) % 1000) * 0.1f;
            t_float y = static_cast<t_float>((i * 104729) % 997) * 0.1f;
            kt::send(obj, "mass", {kt::S("m"), kt::F(1), kt::F(1), kt::F(x), kt::F(y)});
        }
        bench::linkChain(obj, outputSize);
    }
    bool ok() const { return made() && reinterpret_cast<t_kova2d *>(obj)->nbLink == outputSize - 1; }
};

void run(benchmark::State &state, const char *selector, std::vector<t_atom> args, int elements)
{
    static Model2d m;
    bench::outputMessage(state, m.ok() ? m.obj : nullptr, selector, args, elements);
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
