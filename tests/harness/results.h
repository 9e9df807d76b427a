// What the tests of the steps compare: results bit for bit, except that a
// NaN is any NaN. Which NaN comes out (its sign and payload) is no part of
// the results, and processors differ in it: where two NaN meet, x86 keeps
// the first operand's, and ARM gives 0/0 the other sign.
#pragma once

#include <cstdint>
#include <cstring>

namespace kt {

// Two 32-bit words: the same bits, or both a float NaN. A word of an
// integer or a pointer never differs between two runs of one model, so
// reading it as a float changes nothing there.
inline bool sameResult(uint32_t a, uint32_t b)
{
    const uint32_t exponent = 0x7f800000u, mantissa = 0x007fffffu;
    auto nan = [&](uint32_t w) { return (w & exponent) == exponent && (w & mantissa) != 0; };
    return a == b || (nan(a) && nan(b));
}

inline bool sameResult(float a, float b)
{
    uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return sameResult(x, y);
}

}  // namespace kt
