// The step: masses integrate what was accumulated since the last bang, then
// links add their forces for the next one.

#include <cmath>

#include "kova.h"

// Advances the model by one tick: kova_step moves the mobile masses with the forces gathered so
// far, then measures each active link and adds its force to both end masses. Links must come
// second, since they measure the new positions and kova_moveMass overwrites forceX with the
// damping term.
static inline void kova_moveMass(MassRecord1D &m, t_float minX, t_float maxX)
{
    if (m.overdamp != 0)
    {
        // Only a force against the motion is amplified: speed 2, force -3 and overdamp 0.5 give t
        // = -6, factor 4 and force -12.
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
        // The overshoot is taken off the speed: with maxX 10, position 12 and speed 5 become 10
        // and 3.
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
        // Lmin is inclusive, Lmax exclusive. Outside them forceX keeps its earlier value, but
        // prevLength still advances.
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
