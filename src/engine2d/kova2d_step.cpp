// The step: masses integrate what was accumulated since the last bang, then
// links add their forces for the next one. Distance links pull along the
// line between their ends (a tLink scaled by its direction, component by
// component); hinges turn their two arms about the vertex. kova2d_stepPlain
// does exactly that, in two passes; kova2d_step, what a bang runs, gives the
// very same bits, in one pass for large tables.

#include <cfloat>
#include <cmath>
#include <cstddef>

#include "../common/engine_lanes.h"
#include "../common/engine_step.h"
#include "kova2d.h"

static KOVA_STEP_INLINE void kova2d_moveMass(MassRecord2D &m, t_float minX, t_float maxX, t_float minY, t_float maxY)
{
    if (m.overdamp != 0)
    {
        t_float t = m.speedX * m.forceX + m.speedY * m.forceY;
        if (t > 0) t = 0;
        t_float s = 1 + (-m.overdamp) * t;
        m.forceX = s * m.forceX;
        m.forceY = s * m.forceY;
    }
    m.speedX = m.forceX * m.invMass + m.speedX;
    m.speedY = m.forceY * m.invMass + m.speedY;
    m.posX = m.speedX + m.posX;
    m.posY = m.speedY + m.posY;
    if (minX > m.posX || m.posX > maxX || minY > m.posY || m.posY > maxY)
    {
        t_float cX = minX > m.posX ? minX : m.posX;
        if (cX > maxX) cX = maxX;
        t_float cY = minY > m.posY ? minY : m.posY;
        if (cY > maxY) cY = maxY;
        m.speedX = m.speedX - (m.posX - cX);
        m.speedY = m.speedY - (m.posY - cY);
        m.posX = cX;
        m.posY = cY;
    }
    m.forceX = -m.dEnv * m.speedX;
    m.forceY = -m.dEnv * m.speedY;
    // The drive along the motion: a mass at rest gets none. The length is 0
    // exactly when the sum of squares is.
    t_float sum = kova2d_sqr(m.speedX) + kova2d_sqr(m.speedY);
    if (sum != 0)
    {
        if (m.dEnvOffset == 0 && sum <= FLT_MAX)
        {
            // A zero drive over a finite length is a signed zero, the sign of
            // dEnvOffset times the speed's: no root is needed for the same bits.
            m.forceX = m.dEnvOffset * m.speedX + m.forceX;
            m.forceY = m.dEnvOffset * m.speedY + m.forceY;
        }
        else
        {
            t_float n = static_cast<t_float>(std::sqrt(static_cast<double>(sum)));
            m.forceX = m.dEnvOffset * (m.speedX / n) + m.forceX;
            m.forceY = m.dEnvOffset * (m.speedY / n) + m.forceY;
        }
    }
}

// Curves: KovaCurveLookups in the plain step, KovaStepCurves in the other.
template <class Curves>
static KOVA_STEP_INLINE void kova2d_distanceLink(Curves &curves, LinkRecord2D &l)
{
    t_float dx = l.mass1->posX - l.mass2->posX;
    t_float dy = l.mass1->posY - l.mass2->posY;
    t_float len = kova2d_norm(dx, dy);
    // A tLink created without a usable direction pulls nothing: its force
    // would be an infinity times 0.
    bool pulls = !(l.kind == LINK_TLINK && l.VX == 0 && l.VY == 0);
    if (pulls && l.Lmin <= len && len < l.Lmax && len != 0)
    {
        t_float F;
        if (l.kind == LINK_TAB)
        {
            t_float a = l.D * curves.read((len - l.prevLength) / l.LDTab, l.DTab);
            F = l.K * curves.read(len / l.LKTab, l.KTab) + a;
        }
        else
        {
            t_float a = l.D * (len - l.prevLength);
            t_float d = len - l.L;
            // pow(d, 1) is d exactly, so the common linear link skips the power.
            F = l.K * (l.Pow == 1 ? d : kova_pow(d, l.Pow)) + a;
        }
        t_float Fx = (F * dx) / len;
        t_float Fy = (F * dy) / len;
        if (l.kind == LINK_TLINK)
        {
            Fx = Fx * l.VX;
            Fy = Fy * l.VY;
        }
        l.mass1->forceX -= Fx;
        l.mass1->forceY -= Fy;
        l.mass2->forceX += Fx;
        l.mass2->forceY += Fy;
        l.forceX = Fx;
        l.forceY = Fy;
    }
    l.prevLength = len;
}

// An arm that has no length, or no finite one, has no direction to push
// along: the hinge then skips its force for this step, on both arms, rather
// than feed infinities or NaN into its three masses.
static inline bool kova2d_armUsable(t_float r) { return r != 0 && std::isfinite(r); }

static inline void kova2d_hinge(LinkRecord2D &l)
{
    MassRecord2D &m1 = *l.mass1, &m2 = *l.mass2, &m3 = *l.mass3;
    t_float a = kova2d_mod2Pi(kova2d_getAngle(m1, m2, m3));
    if (l.Lmin <= a && a < l.Lmax && a != 0)
    {
        t_float r1 = kova2d_distance(m1, m2);
        t_float r3 = kova2d_distance(m3, m2);
        if (kova2d_armUsable(r1) && kova2d_armUsable(r3))
        {
            t_float damping = l.D * kova2d_mod2Pi(a - l.prevLength);
            t_float T = l.K * kova_pow(kova2d_mod2Pi(a - l.L), l.Pow) + damping;
            t_float q = T / r1;
            t_float F1x = (q * (m1.posY - m2.posY)) / r1;
            t_float F1y = (q * (m2.posX - m1.posX)) / r1;
            m1.forceX += F1x;
            m1.forceY += F1y;
            m2.forceX -= F1x;
            m2.forceY -= F1y;
            l.forceX = F1x;
            l.forceY = F1y;
            q = T / r3;
            t_float F3x = (q * (m3.posY - m2.posY)) / r3;
            t_float F3y = (q * (m2.posX - m3.posX)) / r3;
            m3.forceX -= F3x;
            m3.forceY -= F3y;
            m2.forceX += F3x;
            m2.forceY += F3y;
        }
    }
    l.prevLength = a;
}

// After a step the stored force of every link is that step's only.
template <class Curves>
static KOVA_STEP_INLINE void kova2d_linkStep(Curves &curves, LinkRecord2D &l)
{
    l.forceX = 0;
    l.forceY = 0;
    if (!(l.active > 0)) return;
    if (l.kind == LINK_HINGE)
        kova2d_hinge(l);
    else
        kova2d_distanceLink(curves, l);
}

// The masses, then the links, which read their curves through `curves`.
template <class Curves>
static void kova2d_twoPasses(t_kova2d *x, Curves &curves)
{
    const t_float minX = x->minX, maxX = x->maxX, minY = x->minY, maxY = x->maxY;
    MassRecord2D *masses = x->masses;
    for (int32_t i = 0, n = x->nbMass; i < n; i++)
        if (masses[i].mobile > 0) kova2d_moveMass(masses[i], minX, maxX, minY, maxY);

    LinkRecord2D *links = x->links;
    for (int32_t i = 0, n = x->nbLink; i < n; i++) kova2d_linkStep(curves, links[i]);
}

void kova2d_stepPlain(t_kova2d *x)
{
    KovaCurveLookups curves{x};
    kova2d_twoPasses(x, curves);
}

// The highest mass a link reads: a hinge reads three.
static KOVA_STEP_INLINE const MassRecord2D *kova2d_lastEnd(const LinkRecord2D &l)
{
    const MassRecord2D *last = l.mass1 > l.mass2 ? l.mass1 : l.mass2;
    if (l.kind == LINK_HINGE && l.mass3 > last) last = l.mass3;
    return last;
}

// Masses and links eight at a time where the vector level has the lanes
// (AVX2, on x86-64).
static KOVA_STEP_INLINE bool kova2d_lanes() { return KOVA_X86_64 && kova_vectors() >= KovaVectors::Avx2; }

#if KOVA_X86_64

// Masses eight at a time: the common motion (no overdamping, no drive along
// the motion, inside the bounds, a finite sum of squares) formed in eight
// lanes, each rounded as kova2d_moveMass rounds it. A mass off that path
// takes kova2d_moveMass itself, from its record as it was, since the lanes
// write only the masses they moved.
//
// A lane's rows: the eight words of a mass from mobile on, and the four from
// dEnv on.
static_assert(offsetof(MassRecord2D, invMass) == offsetof(MassRecord2D, mobile) + 1 * sizeof(t_float) &&
                  offsetof(MassRecord2D, speedX) == offsetof(MassRecord2D, mobile) + 2 * sizeof(t_float) &&
                  offsetof(MassRecord2D, posX) == offsetof(MassRecord2D, mobile) + 4 * sizeof(t_float) &&
                  offsetof(MassRecord2D, forceX) == offsetof(MassRecord2D, mobile) + 6 * sizeof(t_float) &&
                  offsetof(MassRecord2D, dEnv) == offsetof(MassRecord2D, mobile) + 8 * sizeof(t_float) &&
                  offsetof(MassRecord2D, dEnvOffset) == offsetof(MassRecord2D, dEnv) + 1 * sizeof(t_float) &&
                  offsetof(MassRecord2D, overdamp) == offsetof(MassRecord2D, dEnv) + 2 * sizeof(t_float) &&
                  sizeof(MassRecord2D) >= offsetof(MassRecord2D, dEnv) + 4 * sizeof(t_float) &&
                  sizeof(int32_t) == sizeof(t_float),
              "mobile, invMass, speed, position, force, dEnv, dEnvOffset, overdamp in a row");

// Eight mobile or fixed masses from m on; the lanes take the mobile ones
// without overdamping and with a drive of +0, the plain routine the others.
__attribute__((target("avx2"))) static void kova2d_massGroup(MassRecord2D *m, t_float minX, t_float maxX,
                                                                 t_float minY, t_float maxY)
{
    __m256 v[8], w[4];
    #pragma GCC unroll 8
    for (int j = 0; j < 8; j++) v[j] = _mm256_loadu_ps(reinterpret_cast<const t_float *>(&m[j].mobile));
    #pragma GCC unroll 4
    for (int j = 0; j < 4; j++) w[j] = _mm256_set_m128(_mm_loadu_ps(&m[j + 4].dEnv), _mm_loadu_ps(&m[j].dEnv));
    kova_transpose8(v);
    kova_transpose4x8(w);
    const __m256i none = _mm256_setzero_si256();
    const unsigned mobile = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_castps_si256(v[0]), none))));
    // an overdamping of either zero, a drive of +0
    const __m256 common = _mm256_and_ps(_mm256_cmp_ps(w[2], _mm256_setzero_ps(), _CMP_EQ_OQ),
                                        _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_castps_si256(w[1]), none)));
    const unsigned moved = mobile & unsigned(_mm256_movemask_ps(common));
    const __m256 invMass = v[1], dEnv = w[0];
    const __m256 speedX = _mm256_add_ps(_mm256_mul_ps(v[6], invMass), v[2]);
    const __m256 speedY = _mm256_add_ps(_mm256_mul_ps(v[7], invMass), v[3]);
    const __m256 posX = _mm256_add_ps(speedX, v[4]);
    const __m256 posY = _mm256_add_ps(speedY, v[5]);
    const __m256 out = _mm256_or_ps(
        _mm256_or_ps(_mm256_cmp_ps(_mm256_set1_ps(minX), posX, _CMP_GT_OQ), _mm256_cmp_ps(posX, _mm256_set1_ps(maxX), _CMP_GT_OQ)),
        _mm256_or_ps(_mm256_cmp_ps(_mm256_set1_ps(minY), posY, _CMP_GT_OQ), _mm256_cmp_ps(posY, _mm256_set1_ps(maxY), _CMP_GT_OQ)));
    __m256 force[2];
    const __m256 overflows = kova_laneForces<2>(dEnv, {speedX, speedY}, force);
    const unsigned off = static_cast<unsigned>(_mm256_movemask_ps(_mm256_or_ps(out, overflows)));
    v[2] = speedX;
    v[3] = speedY;
    v[4] = posX;
    v[5] = posY;
    v[6] = force[0];
    v[7] = force[1];
    kova_transpose8(v);
    if (moved == 0xff && !off)
    {
        #pragma GCC unroll 8
        for (int j = 0; j < 8; j++) _mm256_storeu_ps(reinterpret_cast<t_float *>(&m[j].mobile), v[j]);
        return;
    }
    #pragma GCC unroll 8
    for (int j = 0; j < 8; j++)
    {
        if (!(mobile >> j & 1)) continue;
        if ((off | ~moved) >> j & 1)
            kova2d_moveMass(m[j], minX, maxX, minY, maxY);
        else
            _mm256_storeu_ps(reinterpret_cast<t_float *>(&m[j].mobile), v[j]);
    }
}

#endif  // KOVA_X86_64

// `count` masses from m on, eight in lanes where the vector level has them.
static KOVA_STEP_INLINE void kova2d_moveMasses(MassRecord2D *m, int32_t count, t_float minX, t_float maxX, t_float minY,
                                               t_float maxY)
{
#if KOVA_X86_64
    if (count == 8 && kova2d_lanes()) return kova2d_massGroup(m, minX, maxX, minY, maxY);
#endif
    for (int32_t j = 0; j < count; j++)
        if (m[j].mobile > 0) kova2d_moveMass(m[j], minX, maxX, minY, maxY);
}

#if KOVA_X86_64

// Links eight at a time: the lengths and forces of eight links formed in
// lanes, each rounded as kova2d_distanceLink rounds it (the root of a float
// sum of squares taken in single precision is the double one rounded), then
// added to their masses one link after the other, in table order, so that
// every mass receives its sums in the order of the plain step. A link off
// the lanes' path (inactive, not a plain link, an exponent other than 1)
// takes kova2d_linkStep at its place in that order.
static_assert(offsetof(LinkRecord2D, D) == offsetof(LinkRecord2D, K) + 1 * sizeof(t_float) &&
                  offsetof(LinkRecord2D, L) == offsetof(LinkRecord2D, K) + 2 * sizeof(t_float) &&
                  offsetof(LinkRecord2D, Pow) == offsetof(LinkRecord2D, K) + 3 * sizeof(t_float) &&
                  offsetof(LinkRecord2D, Lmin) == offsetof(LinkRecord2D, K) + 4 * sizeof(t_float) &&
                  offsetof(LinkRecord2D, Lmax) == offsetof(LinkRecord2D, K) + 5 * sizeof(t_float) &&
                  offsetof(LinkRecord2D, prevLength) == offsetof(LinkRecord2D, K) + 6 * sizeof(t_float),
              "K, D, L, Pow, Lmin, Lmax, prevLength in a row");
static_assert(offsetof(MassRecord2D, posY) == offsetof(MassRecord2D, posX) + sizeof(t_float) &&
                  offsetof(MassRecord2D, forceY) == offsetof(MassRecord2D, forceX) + sizeof(t_float) &&
                  offsetof(LinkRecord2D, forceY) == offsetof(LinkRecord2D, forceX) + sizeof(t_float),
              "X and Y side by side");

// The two floats at p, X then Y, in the low half of a vector.
__attribute__((target("avx2"))) static KOVA_STEP_INLINE __m128 kova2d_loadXY(const t_float *p)
{
    return _mm_castsi128_ps(_mm_loadu_si64(p));
}

__attribute__((target("avx2"))) static KOVA_STEP_INLINE void kova2d_storeXY(t_float *p, __m128 v)
{
    _mm_storeu_si64(p, _mm_castps_si128(v));
}

// The end-1 minus end-2 positions of links j, j + 1 (low half) and j + 4,
// j + 5 (high half), X and Y side by side.
__attribute__((target("avx2"))) static KOVA_STEP_INLINE __m128 kova2d_positions(const MassRecord2D *a,
                                                                                 const MassRecord2D *b)
{
    return _mm_loadh_pi(kova2d_loadXY(&a->posX), reinterpret_cast<const __m64 *>(&b->posX));
}

__attribute__((target("avx2"))) static KOVA_STEP_INLINE __m256 kova2d_differences(const LinkRecord2D *l, int j)
{
    const __m256 one = _mm256_set_m128(kova2d_positions(l[j + 4].mass1, l[j + 5].mass1),
                                       kova2d_positions(l[j].mass1, l[j + 1].mass1));
    const __m256 two = _mm256_set_m128(kova2d_positions(l[j + 4].mass2, l[j + 5].mass2),
                                       kova2d_positions(l[j].mass2, l[j + 1].mass2));
    return _mm256_sub_ps(one, two);
}

// The links the lanes take: active plain links of exponent 1. Eight links
// from one the lanes take are stepped together; eight from any other, one by
// one (a table of other kinds then pays nothing for the lanes).
static KOVA_STEP_INLINE bool kova2d_inLanes(const LinkRecord2D &l)
{
    return l.active > 0 && l.kind == LINK_PLAIN && l.Pow == 1;
}

// A link off the lanes' path, at its place among them: out of line, so that
// the kernel stays small (inlined, it makes the steps of meshes a few per
// cent slower).
static __attribute__((noinline)) void kova2d_linkOffLanes(KovaStepCurves &curves, LinkRecord2D &l)
{
    kova2d_linkStep(curves, l);
}

// Adds the force of link l, side by side at f, to its masses and keeps it
// in the record.
__attribute__((target("avx2"))) static KOVA_STEP_INLINE void kova2d_applyForce(LinkRecord2D &l, const t_float *f)
{
    const __m128 F = kova2d_loadXY(f);
    kova2d_storeXY(&l.mass1->forceX, _mm_sub_ps(kova2d_loadXY(&l.mass1->forceX), F));
    kova2d_storeXY(&l.mass2->forceX, _mm_add_ps(kova2d_loadXY(&l.mass2->forceX), F));
    kova2d_storeXY(&l.forceX, F);
}

// The lanes' results for eight links, kept until the links' turn comes; on
// a cache line of their own (one that straddles two costs a tenth of the
// step on a mesh).
struct alignas(64) Kova2dLinkLanes
{
    // The forces of links j, j + 1, j + 4, j + 5 side by side from Fxy[j * 2]
    // (j = 0, 2), in the order the differences come.
    alignas(32) t_float Fxy[16];
    alignas(32) t_float lengths[8];
    unsigned lanes;    // the links in lanes: active plain links of exponent 1
    unsigned pulling;  // those within their length range
    const t_float *force(int j) const { return Fxy + 2 * ((j & 1) | (j & 4) >> 1 | (j & 2) << 1); }
};

// The lengths and forces of links l[0..7], in lanes.
__attribute__((target("avx2"))) static KOVA_STEP_INLINE void kova2d_formLinks(const LinkRecord2D *l, Kova2dLinkLanes &r)
{
    unsigned plain = 0;
    #pragma GCC unroll 8
    for (int j = 0; j < 8; j++) plain |= unsigned((l[j].active > 0) & (l[j].kind == LINK_PLAIN)) << j;
    // The four floats from K and the four from Lmin of links j (low half)
    // and j + 4 (high half): a row of all eight would straddle two cache
    // lines in every other record, a half does in one record of eight.
    __m256 v[4], w[4];
    #pragma GCC unroll 4
    for (int j = 0; j < 4; j++)
    {
        v[j] = _mm256_set_m128(_mm_loadu_ps(&l[j + 4].K), _mm_loadu_ps(&l[j].K));
        w[j] = _mm256_set_m128(_mm_loadu_ps(&l[j + 4].Lmin), _mm_loadu_ps(&l[j].Lmin));
    }
    kova_transpose4x8(v);
    kova_transpose4x8(w);
    const __m256 K = v[0], D = v[1], L = v[2], Pow = v[3], Lmin = w[0], Lmax = w[1], prevLength = w[2];
    r.lanes = plain & unsigned(_mm256_movemask_ps(_mm256_cmp_ps(Pow, _mm256_set1_ps(1), _CMP_EQ_OQ)));
    const __m256 d01 = kova2d_differences(l, 0), d23 = kova2d_differences(l, 2);
    const __m256 dx = _mm256_shuffle_ps(d01, d23, 0x88), dy = _mm256_shuffle_ps(d01, d23, 0xdd);
    const __m256 len = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)));
    const __m256 pulls = _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(Lmin, len, _CMP_LE_OQ), _mm256_cmp_ps(len, Lmax, _CMP_LT_OQ)),
                                       _mm256_cmp_ps(len, _mm256_setzero_ps(), _CMP_NEQ_UQ));
    r.pulling = r.lanes & unsigned(_mm256_movemask_ps(pulls));
    const __m256 a = _mm256_mul_ps(D, _mm256_sub_ps(len, prevLength));
    const __m256 F = _mm256_add_ps(_mm256_mul_ps(K, _mm256_sub_ps(len, L)), a);
    const __m256 Fx = _mm256_div_ps(_mm256_mul_ps(F, dx), len), Fy = _mm256_div_ps(_mm256_mul_ps(F, dy), len);
    _mm256_store_ps(r.Fxy, _mm256_unpacklo_ps(Fx, Fy));
    _mm256_store_ps(r.Fxy + 8, _mm256_unpackhi_ps(Fx, Fy));
    _mm256_store_ps(r.lengths, len);
}

// Links l[0..7] in table order: those in lanes from r, the others by
// kova2d_linkStep.
__attribute__((target("avx2"))) static KOVA_STEP_INLINE void kova2d_applyLinks(KovaStepCurves &curves, LinkRecord2D *l,
                                                                               const Kova2dLinkLanes &r)
{
    if (r.pulling == 0xff)
    {
        #pragma GCC unroll 8
        for (int j = 0; j < 8; j++)
        {
            kova2d_applyForce(l[j], r.force(j));
            l[j].prevLength = r.lengths[j];
        }
        return;
    }
    #pragma GCC unroll 8
    for (int j = 0; j < 8; j++)
    {
        LinkRecord2D &lj = l[j];
        if (!(r.lanes >> j & 1))
        {
            kova2d_linkOffLanes(curves, lj);
            continue;
        }
        if (r.pulling >> j & 1)
            kova2d_applyForce(lj, r.force(j));
        else
        {
            lj.forceX = 0;
            lj.forceY = 0;
        }
        lj.prevLength = r.lengths[j];
    }
}

// The eights from links + i on whose first link the lanes take, up to the
// first eight that is not: returns where it starts. Each eight's lanes are
// formed before the eight before it adds its forces: the lanes read only
// positions and their own records, which no link writes, and the two run
// side by side. ahead(i) runs before the links from i on are read.
template <class Ahead>
__attribute__((target("avx2"))) static int32_t kova2d_linksInLanes(KovaStepCurves &curves, LinkRecord2D *links, int32_t i,
                                                                   int32_t n, Ahead ahead)
{
    Kova2dLinkLanes lanes[2];
    kova2d_formLinks(links + i, lanes[0]);
    int next = 1;
    for (i += 8; i + 8 <= n && kova2d_inLanes(links[i]); i += 8)
    {
        ahead(i);
        kova2d_formLinks(links + i, lanes[next]);
        kova2d_applyLinks(curves, links + i - 8, lanes[next ^ 1]);
        next ^= 1;
    }
    kova2d_applyLinks(curves, links + i - 8, lanes[next ^ 1]);
    return i;
}

#endif  // KOVA_X86_64

// The link pass: eights from a link the lanes take in lanes where the vector
// level has them, the others one by one.
template <class Ahead>
static KOVA_STEP_INLINE void kova2d_linkPass(KovaStepCurves &curves, LinkRecord2D *links, int32_t n, Ahead ahead)
{
    int32_t i = 0;
    while (i + 8 <= n)
    {
        ahead(i);
#if KOVA_X86_64
        if (kova2d_lanes() && kova2d_inLanes(links[i]))
        {
            i = kova2d_linksInLanes(curves, links, i, n, ahead);
            continue;
        }
#endif
        for (const int32_t end = i + 8; i < end; i++) kova2d_linkStep(curves, links[i]);
    }
    if (i < n) ahead(i);
    for (; i < n; i++) kova2d_linkStep(curves, links[i]);
}

// What a bang runs: masses and links in lanes where they can be, in the two
// passes of kova2d_stepPlain, or in one pass with the masses moved some way
// ahead of the links and the records ahead asked for early (KovaLaneCursor)
// for tables larger than the caches, the curves of tabulated links looked up
// once a step (KovaStepCurves).
int64_t kova2d_onePassFrom = kova_onePassFrom;

void kova2d_step(t_kova2d *x)
{
    const t_float minX = x->minX, maxX = x->maxX, minY = x->minY, maxY = x->maxY;
    auto group = [=](MassRecord2D *first, int32_t count) __attribute__((always_inline)) {
        kova2d_moveMasses(first, count, minX, maxX, minY, maxY);
    };
    KovaStepCurves curves(x);
    LinkRecord2D *const links = x->links;
    const int32_t n = x->nbLink;
    if (kova_tableBytes(x) < kova2d_onePassFrom)
    {
        if (!kova2d_lanes()) return kova2d_twoPasses(x, curves);
        KovaLaneCursor<MassRecord2D>(x->masses, x->nbMass).moveRest(group);  // every mass, in eights
        kova2d_linkPass(curves, links, n, [](int32_t) {});
        return;
    }
    KovaLaneCursor<MassRecord2D> masses(x->masses, x->nbMass);
    auto ahead = [&](int32_t i) __attribute__((always_inline)) {
        masses.moveForLinks(links, i, n, [](const LinkRecord2D &l) { return kova2d_lastEnd(l); }, group);
    };
    kova2d_linkPass(curves, links, n, ahead);
    masses.moveRest(group);
}
