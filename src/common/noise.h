// The pseudo-random rules of the mass elements and of kova~: a seed source
// that hands every new object its starting state, and the per-object noise
// generator. Each class keeps its own states (the seed source is a static of
// its own deliverable, starting at kova_seedSourceStart when it loads) and
// passes them in, so that one implementation serves every class.
#pragma once

#include <cstdint>

#include "pd.h"

namespace {

constexpr uint32_t kova_seedSourceStart = 1489853723u;

// The noise generator's congruence: seed = seed * multiplier + increment.
constexpr uint32_t kova_noiseMultiplier = 472940017u;
constexpr uint32_t kova_noiseIncrement = 832416023u;

// Advances a seed source; gives the low 31 bits of its new state.
inline uint32_t kova_makeseed(uint32_t &source)
{
    source = source * 435898247u + 938284287u;
    return source & 2147483647u;
}

// Advances a noise state; gives a value from -1 to 0.999999 in steps of 1e-6.
inline t_float kova_noise(uint32_t &seed)
{
    seed = seed * kova_noiseMultiplier + kova_noiseIncrement;
    int32_t r = static_cast<int32_t>(2000000.0 * static_cast<double>(seed) * (1.0 / 4294967296.0));
    if (r >= 2000000) r = 1999999;
    t_float centred = static_cast<t_float>(r) - 1000000.0f;
    return static_cast<t_float>(static_cast<double>(centred) / 1000000.0);
}

}  // namespace
