// The step: masses integrate what was accumulated since the last bang, then
// links add their forces for the next one.

#include <cmath>

#include "../common/pd_array.h"
#include "kova.h"

t_float kova_sign(t_float x) { return x > 0 ? 1.f : -1.f; }

t_float kova_pow(t_float b, t_float p)
{
    if (b > 0) return static_cast<t_float>(std::pow(static_cast<double>(b), static_cast<double>(p)));
    return static_cast<t_float>(-std::pow(-static_cast<double>(b), static_cast<double>(p)));
}

t_float kova_tabread2(t_kova *x, t_float v, t_symbol *name)
{
    KovaArray a;
    if (!kova_findArray(x, name, "bad template for tabLink", a)) return v;
    int n = a.size;
    if (n == 0) return 0;
    t_float p = static_cast<t_float>(std::fabs(static_cast<double>(v)) * n);
    // Compared before any conversion, so NaN and huge positions hold the last point.
    if (!(static_cast<double>(p) < static_cast<double>(n - 1))) return kova_sign(v) * a.words[n - 1].w_float;
    int i = static_cast<int>(p);
    t_float f = p - static_cast<t_float>(i);
    return kova_sign(v) * (f * a.words[i + 1].w_float + (1 - f) * a.words[i].w_float);
}

static inline void kova_moveMass(MassRecord1D &m, t_float minX, t_float maxX)
{
    if (m.overdamp != 0)
    {
        t_float t = m.speedX * m.forceX;
        if (t > 0) t = 0;
        m.forceX = (1 + (-m.overdamp) * t) * m.forceX;
    }
    m.speedX = m.forceX * m.invMass + m.speedX;
    m.posX = m.speedX + m.posX;
    if (minX > m.posX || m.posX > maxX)
    {
        t_float c = minX > m.posX ? minX : m.posX;
        if (c > maxX) c = maxX;
        m.speedX = m.speedX - (m.posX - c);
        m.posX = c;
    }
    m.forceX = -m.dEnv * m.speedX;
}

static inline t_float kova_linkForce(t_kova *x, const LinkRecord1D &l, t_float len)
{
    if (l.kind == LINK_TAB)
    {
        t_float a = l.D * kova_tabread2(x, (len - l.prevLength) / l.LDTab, l.DTab);
        return l.K * kova_tabread2(x, len / l.LKTab, l.KTab) + a;
    }
    t_float a = l.D * (len - l.prevLength);
    t_float d = len - l.L;
    t_float b = l.K * kova_sign(d);
    // pow(|d|, 1) is |d| exactly, so the common linear link skips the power.
    t_float e = l.Pow == 1 ? std::fabs(d) : kova_pow(std::fabs(d), l.Pow);
    return b * e + a;
}

void kova_step(t_kova *x)
{
    const t_float minX = x->minX, maxX = x->maxX;
    MassRecord1D *masses = x->masses;
    for (int32_t i = 0, n = x->nbMass; i < n; i++)
        if (masses[i].mobile > 0) kova_moveMass(masses[i], minX, maxX);

    LinkRecord1D *links = x->links;
    for (int32_t i = 0, n = x->nbLink; i < n; i++)
    {
        LinkRecord1D &l = links[i];
        if (l.active != 1) continue;
        t_float len = kova_signedLength(l);
        if (l.Lmin <= len && len < l.Lmax && len != 0)
        {
            t_float F = kova_linkForce(x, l, len);
            l.mass1->forceX -= F;
            l.mass2->forceX += F;
            l.forceX = F;
        }
        l.prevLength = len;
    }
}
