// Reading message atoms. Every index, count and flag a patch sends is a float,
// and C++ leaves the conversion of NaN, infinities and out-of-range values
// undefined, so all of them go through kova_toInt.
#pragma once

#include <cstdint>

#include "pd.h"

namespace {

// Truncates toward zero and saturates to the signed 32-bit range. NaN maps to
// the lowest value: a clamping form then lands on 0 and a range test fails.
inline int32_t kova_toInt(double f)
{
    if (!(f > -2147483649.0)) return INT32_MIN;  // also NaN
    if (f >= 2147483648.0) return INT32_MAX;
    return static_cast<int32_t>(f);
}

inline bool kova_isFloat(const t_atom &a) { return a.a_type == A_FLOAT; }
inline bool kova_isSymbol(const t_atom &a) { return a.a_type == A_SYMBOL; }

// Index form of the setters: truncated, then clamped into [0, n - 1].
// Returns false on an empty table, where nothing is addressed.
inline bool kova_clampIndex(t_float f, int32_t n, int32_t &index)
{
    if (n <= 0) return false;
    int32_t i = kova_toInt(f);
    if (i > n - 1) i = n - 1;
    if (i < 0) i = 0;
    index = i;
    return true;
}

// Index form of the queries: truncated, and dropped outside [0, n).
inline bool kova_inTable(t_float f, int32_t n, int32_t &index)
{
    int32_t i = kova_toInt(f);
    if (i < 0 || i >= n) return false;
    index = i;
    return true;
}

// The two range forms, as [from, to) bounds of a walk.
// Half-open: both bounds clamped into [0, n], a reversed pair is empty.
inline void kova_halfOpenRange(t_float fromF, t_float toF, int32_t n, int32_t &from, int32_t &to)
{
    int32_t a = kova_toInt(fromF);
    if (a > n) a = n;
    if (a < 0) a = 0;
    int32_t b = kova_toInt(toF);
    if (b > n) b = n;
    if (b < a) b = a;
    from = a;
    to = b;
}

// Inclusive: both bounds clamped into [0, n - 1], a reversed pair addresses
// its first element alone. Returns false on an empty table.
inline bool kova_inclusiveRange(t_float fromF, t_float toF, int32_t n, int32_t &from, int32_t &to)
{
    int32_t a;
    if (!kova_clampIndex(fromF, n, a)) return false;
    int32_t b = kova_toInt(toF);
    if (b > n - 1) b = n - 1;
    if (b < a) b = a;
    from = a;
    to = b + 1;
    return true;
}

}  // namespace
