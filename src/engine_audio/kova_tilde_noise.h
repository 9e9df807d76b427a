// The noise force of kova~'s masses, drawn for many masses at once. The rule
// is kova_noise (common/noise.h) times 1e-25, one draw per mass per step in
// index order; these forms give the same bits, faster:
// - the generator is a linear congruence, so the state k draws ahead is
//   A_k * seed + C_k: a run of masses draws from independent products
//   instead of one serial chain of multiply-adds;
// - 2000000 * seed * 2^-32 is exact in double, and its truncation is the
//   high word of the 64-bit product seed * 2000000;
// - the double division by 1e6 becomes a multiplication by 1e-6, which the
//   tests check against the division for every one of the 2,000,000 draws.
#pragma once

#include <cstdint>

#include "../common/noise.h"

namespace {

// Draws made at once: kova_tilde_noiseRun in plain code, up to
// kova_tilde_maxJump with vector instructions.
constexpr int kova_tilde_noiseRun = 8;
constexpr int kova_tilde_maxJump = 16;

// The generator advanced k draws at once: state(n + k) = a[k] * state(n) + c[k].
struct KovaTildeJump
{
    uint32_t a[kova_tilde_maxJump + 1];
    uint32_t c[kova_tilde_maxJump + 1];
    constexpr KovaTildeJump() : a(), c()
    {
        a[0] = 1;
        c[0] = 0;
        for (int k = 1; k <= kova_tilde_maxJump; k++)
        {
            a[k] = a[k - 1] * kova_noiseMultiplier;
            c[k] = c[k - 1] * kova_noiseMultiplier + kova_noiseIncrement;
        }
    }
};
constexpr KovaTildeJump kova_tilde_jump;

// The draw r (0 to 1999999) of a state the generator has just reached.
inline uint32_t kova_tilde_noiseDraw(uint32_t state)
{
    return static_cast<uint32_t>((static_cast<uint64_t>(state) * 2000000u) >> 32);
}

// The noise force of a draw: (r - 1000000) / 1000000 rounded to float, times
// 1e-25 in double, rounded to float.
inline t_float kova_tilde_noiseForce(uint32_t r)
{
    double centred = static_cast<double>(static_cast<int32_t>(r) - 1000000);
    t_float value = static_cast<t_float>(centred * 1e-6);
    return static_cast<t_float>(static_cast<double>(value) * 1e-25);
}

}  // namespace
