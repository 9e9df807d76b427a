// Whole-model outputs of a real [kova] at 100,000 masses and links: one list
// message per quantity, or one array written per quantity. The outlet is left
// unconnected, so the figures are the cost of building the answer.

#include <string>

#include "bench_common.h"
#include "engine1d/kova.h"

namespace {

const int outputSize = 100000;

// A chain at distinct positions, so that every length and midpoint differs.
struct Model : bench::OutputModel
{
    Model() : OutputModel("kova", outputSize, "kova_bench_out", outputSize)
    {
        if (!made()) return;
        for (int i = 0; i < outputSize; i++)
            kt::send(obj, "mass", {kt::S("m"), kt::F(1), kt::F(1), kt::F(static_cast<t_float>(i) * 0.01f)});
        bench::linkChain(obj, outputSize);
    }
};

void outputBench(benchmark::State &state, const char *selector, bool toTable, int elements)
{
    static Model m;
    std::vector<t_atom> args;
    if (toTable) args.push_back(kt::S("kova_bench_out"));
    bench::outputMessage(state, m.made() ? m.obj : nullptr, selector, args, elements);
}

BENCHMARK_CAPTURE(outputBench, massesPosL, "massesPosL", false, outputSize)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(outputBench, linksLengthL, "linksLengthL", false, outputSize - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(outputBench, massesPosT, "massesPosT", true, outputSize)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(outputBench, linksLengthT, "linksLengthT", true, outputSize - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
