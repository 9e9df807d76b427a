// The numeric routines that every message engine's step and setters use in
// the same form: the sign, the signed power, the curve reader of tabulated
// links and the mix of "setLCurrent".
#pragma once

#include <cmath>

#include "pd.h"
#include "pd_array.h"

namespace {

// 1 above 0, otherwise -1 (0, -0 and NaN included).
inline t_float kova_sign(t_float x) { return x > 0 ? 1.f : -1.f; }

// The signed power, both powers in double: pow(0, 0) makes -1.
inline t_float kova_pow(t_float b, t_float p)
{
    if (b > 0) return static_cast<t_float>(std::pow(static_cast<double>(b), static_cast<double>(p)));
    return static_cast<t_float>(-std::pow(-static_cast<double>(b), static_cast<double>(p)));
}

// The curve reader: the array `name` read at |v| in 1/n of its length,
// mirrored by the sign of v (so v = 0 reads minus the first point); the last
// point holds beyond the end. A missing or unreadable array is reported
// against owner and reads as the identity; an empty one reads 0.
inline t_float kova_tabread2(void *owner, t_float v, t_symbol *name)
{
    KovaArray a;
    if (!kova_findArray(owner, name, "bad template for tabLink", a)) return v;
    int n = a.size;
    if (n == 0) return 0;
    t_float p = static_cast<t_float>(std::fabs(static_cast<double>(v)) * n);
    // Compared before any conversion, so NaN and huge positions hold the last point.
    if (!(static_cast<double>(p) < static_cast<double>(n - 1))) return kova_sign(v) * a.words[n - 1].w_float;
    int i = static_cast<int>(p);
    t_float f = p - static_cast<t_float>(i);
    return kova_sign(v) * (f * a.words[i + 1].w_float + (1 - f) * a.words[i].w_float);
}

// (1 - m) × a + m × b, the two products rounded before the sum.
inline t_float kova_mix(t_float a, t_float b, t_float m)
{
    t_float pa = (1 - m) * a;
    t_float pb = m * b;
    return pa + pb;
}

// Curve scales divide the length, so a scale that is not above 0 becomes 1.
inline t_float kova_curveScale(t_float v) { return v <= 0 ? 1 : v; }

}  // namespace
