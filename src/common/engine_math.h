// The numeric routines that every message engine's step and setters use in
// the same form: the sign, the signed power, the curve reader of tabulated
// links (and the arrays a step has found) and the mix of "setLCurrent".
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

// The curve reader: the array read at |v| in 1/n of its length, mirrored by
// the sign of v (so v = 0 reads minus the first point); the last point holds
// beyond the end; an empty array reads 0.
inline t_float kova_curveAt(const KovaArray &a, t_float v)
{
    int n = a.size;
    if (n == 0) return 0;
    t_float p = static_cast<t_float>(std::fabs(static_cast<double>(v)) * n);
    // Compared before any conversion, so NaN and huge positions hold the last point.
    if (!(static_cast<double>(p) < static_cast<double>(n - 1))) return kova_sign(v) * a.words[n - 1].w_float;
    int i = static_cast<int>(p);
    t_float f = p - static_cast<t_float>(i);
    return kova_sign(v) * (f * a.words[i + 1].w_float + (1 - f) * a.words[i].w_float);
}

// The curve reader on the array `name`, looked up now. A missing or
// unreadable array is reported against owner and reads as the identity.
inline t_float kova_tabread2(void *owner, t_float v, t_symbol *name)
{
    KovaArray a;
    if (!kova_findArray(owner, name, "bad template for tabLink", a)) return v;
    return kova_curveAt(a, v);
}

// Where a step's tabulated links read their curves.
//
// The plain steps look every curve up at every read, as kova_tabread2 does.
struct KovaCurveLookups
{
    void *owner;
    t_float read(t_float v, t_symbol *name) const { return kova_tabread2(owner, v, name); }
};

// A bang's step keeps, for the length of the step, the arrays it has found:
// nothing else runs during a step, so an array found once is the one every
// later lookup of the step would find. Only a name bound to that array alone
// is kept, the case in which a lookup prints nothing; a missing array, an
// unreadable one or a name several objects share is looked up at every read,
// and reported at every read, as before.
class KovaStepCurves
{
public:
    explicit KovaStepCurves(void *owner) : owner(owner) {}

    t_float read(t_float v, t_symbol *name)
    {
        for (int i = 0; i < count; i++)
            if (names[i] == name) return kova_curveAt(arrays[i], v);
        KovaArray a;
        if (!kova_findArray(owner, name, "bad template for tabLink", a)) return v;
        if (count < capacity && name->s_thing && *name->s_thing == garray_class)
        {
            names[count] = name;
            arrays[count++] = a;
        }
        return kova_curveAt(a, v);
    }

private:
    static constexpr int capacity = 8;
    void *owner;
    int count = 0;
    t_symbol *names[capacity];
    KovaArray arrays[capacity];
};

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
