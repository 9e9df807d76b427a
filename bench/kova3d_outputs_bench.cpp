// Whole-model outputs of a real [kova3d] at 100,000 masses and links: one
// list message per quantity, or one array written per quantity. The outlet
// is left unconnected, so the figures are the cost of building the answer.

#include <cmath>
#include <string>
#include <vector>

#include "bench_common.h"
#include "engine3d/kova3d.h"

namespace {

const int outputSize = 100000;
const int tableWords = 6 * outputSize;  // room for the widest output, 6 words a link

// A chain on a helix, so that every length, midpoint and angle differs.
struct Model : bench::OutputModel
{
    Model() : OutputModel("kova3d", outputSize, "kova3d_bench_out", tableWords)
    {
        if (!made()) return;
        for (int i = 0; i < outputSize; i++)
        {
            t_float a = static_cast<t_float>(i) * 0.01f;
            kt::send(obj, "mass", {kt::S("m"), kt::F(1), kt::F(1), kt::F(a), kt::F(std::cos(a)), kt::F(std::sin(a))});
        }
        bench::linkChain(obj, outputSize);
        pd_bang(&obj->ob_pd);  // speeds and forces that are not all 0
    }
};

void output3dBench(benchmark::State &state, const char *selector, bool toTable, int elements)
{
    static Model m;
    std::vector<t_atom> args;
    if (toTable) args.push_back(kt::S("kova3d_bench_out"));
    bench::outputMessage(state, m.made() ? m.obj : nullptr, selector, args, elements);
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
