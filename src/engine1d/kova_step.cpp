// The step: masses integrate what was accumulated since the last bang, then
// links add their forces for the next one. kova_stepPlain does exactly that,
// in two passes; kova_step, what a bang runs, gives the very same bits in one.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "../common/engine_step.h"
#include "kova.h"

static KOVA_STEP_INLINE void kova_moveMass(MassRecord1D &m, t_float minX, t_float maxX)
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

// K times kova_sign(d), as the compiler forms it (the sign of K turned
// where d is not above 0), without a branch: the sign of a moving link's
// stretch changes every few steps, too often for a branch to be guessed.
static KOVA_STEP_INLINE t_float kova_signedStiffness(t_float K, t_float d)
{
    uint32_t bits;
    std::memcpy(&bits, &K, sizeof bits);
    bits ^= static_cast<uint32_t>(!(d > 0)) << 31;
    std::memcpy(&K, &bits, sizeof bits);
    return K;
}

static KOVA_STEP_INLINE t_float kova_plainSignedStiffness(t_float K, t_float d) { return K * kova_sign(d); }

// signedK is kova_plainSignedStiffness in the plain step, and its curves
// KovaCurveLookups.
template <t_float (*signedK)(t_float, t_float), class Curves>
static KOVA_STEP_INLINE t_float kova_linkForce(Curves &curves, const LinkRecord1D &l, t_float len)
{
    if (l.kind == LINK_TAB)
    {
        t_float a = l.D * curves.read((len - l.prevLength) / l.LDTab, l.DTab);
        return l.K * curves.read(len / l.LKTab, l.KTab) + a;
    }
    t_float a = l.D * (len - l.prevLength);
    t_float d = len - l.L;
    t_float b = signedK(l.K, d);
    // pow(|d|, 1) is |d| exactly, so the common linear link skips the power.
    t_float e = l.Pow == 1 ? std::fabs(d) : kova_pow(std::fabs(d), l.Pow);
    return b * e + a;
}

template <t_float (*signedK)(t_float, t_float), class Curves>
static KOVA_STEP_INLINE void kova_linkStep(Curves &curves, LinkRecord1D &l)
{
    t_float len = kova_signedLength(l);
    if (l.Lmin <= len && len < l.Lmax && len != 0)
    {
        t_float F = kova_linkForce<signedK>(curves, l, len);
        l.mass1->forceX -= F;
        l.mass2->forceX += F;
        l.forceX = F;
    }
    l.prevLength = len;
}

void kova_stepPlain(t_kova *x)
{
    const t_float minX = x->minX, maxX = x->maxX;
    MassRecord1D *masses = x->masses;
    for (int32_t i = 0, n = x->nbMass; i < n; i++)
        if (masses[i].mobile > 0) kova_moveMass(masses[i], minX, maxX);

    KovaCurveLookups curves{x};
    LinkRecord1D *links = x->links;
    for (int32_t i = 0, n = x->nbLink; i < n; i++)
        if (links[i].active == 1) kova_linkStep<kova_plainSignedStiffness>(curves, links[i]);
}

// What a bang runs: the two passes of kova_stepPlain as one (KovaMassCursor),
// the curves of tabulated links looked up once a step (KovaStepCurves).
void kova_step(t_kova *x)
{
    const t_float minX = x->minX, maxX = x->maxX;
    auto move = [=](MassRecord1D &m) __attribute__((always_inline)) {
        if (m.mobile > 0) kova_moveMass(m, minX, maxX);
    };
    KovaMassCursor<MassRecord1D> masses(x->masses, x->nbMass);
    KovaStepCurves curves(x);
    // Large models are bound by memory: the link records are asked for some
    // way ahead, so that memory works while the arithmetic runs.
    const int32_t ahead = 32;
    LinkRecord1D *links = x->links;
    for (int32_t i = 0, n = x->nbLink; i < n; i++)
    {
        if (i + ahead < n) __builtin_prefetch(&links[i + ahead], 1);
        LinkRecord1D &l = links[i];
        if (l.active != 1) continue;
        masses.moveThrough(l.mass1 > l.mass2 ? l.mass1 : l.mass2, move);
        kova_linkStep<kova_signedStiffness>(curves, l);
    }
    masses.moveRest(move);
}
