// The step: masses integrate what was accumulated since the last bang, then
// links add their forces for the next one.

#include <cmath>

#include "../common/pd_array.h"
#include "kova3d.h"

t_float kova3d_sign(t_float x) { return x > 0 ? 1.f : -1.f; }

t_float kova3d_pow(t_float b, t_float p)
{
    if (b > 0) return static_cast<t_float>(std::pow(static_cast<double>(b), static_cast<double>(p)));
    return static_cast<t_float>(-std::pow(-static_cast<double>(b), static_cast<double>(p)));
}

t_float kova3d_norm(t_float a, t_float b, t_float c)
{
    t_float s = (kova3d_sqr(a) + kova3d_sqr(b)) + kova3d_sqr(c);
    return static_cast<t_float>(std::sqrt(static_cast<double>(s)));
}

t_float kova3d_linkLength(const LinkRecord3D &l)
{
    return kova3d_norm(l.mass1->posX - l.mass2->posX, l.mass1->posY - l.mass2->posY,
                       l.mass1->posZ - l.mass2->posZ);
}

t_float kova3d_tabread2(t_kova3d *x, t_symbol *name, t_float v)
{
    KovaArray a;
    if (!kova_findArray(x, name, "bad template for tabLink", a)) return v;
    int n = a.size;
    if (n == 0) return 0;
    t_float p = static_cast<t_float>(std::fabs(static_cast<double>(v)) * n);
    // Compared before any conversion, so NaN and huge positions hold the last point.
    if (!(static_cast<double>(p) < static_cast<double>(n - 1))) return kova3d_sign(v) * a.words[n - 1].w_float;
    int i = static_cast<int>(p);
    t_float f = p - static_cast<t_float>(i);
    return kova3d_sign(v) * (f * a.words[i + 1].w_float + (1 - f) * a.words[i].w_float);
}

void kova3d_step(t_kova3d *) {}
