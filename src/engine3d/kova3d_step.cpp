// The step: masses integrate what was accumulated since the last bang, then
// links add their forces for the next one. kova3d_stepPlain is the step as
// it first ran; kova3d_step, what a bang runs, gives the very same bits with
// less work.

#include <cfloat>
#include <cmath>
#include <cstddef>

#include "../common/engine_lanes.h"
#include "../common/engine_math.h"
#include "../common/engine_step.h"
#include "kova3d.h"

// min(hi, max(lo, pos)); the clamped axis keeps as speed the displacement
// actually made. A NaN axis of a mass clamped on another axis stays NaN and
// its speed turns NaN, as the arithmetic gives.
static KOVA_STEP_INLINE void kova3d_clampAxis(t_float &pos, t_float &speed, t_float lo, t_float hi)
{
    t_float c = pos < lo ? lo : pos;
    if (c > hi) c = hi;
    speed -= pos - c;
    pos = c;
}

// Three quotients by one divisor as one vector division: each lane is
// rounded as its own division would be.
typedef float kova3d_v4 __attribute__((vector_size(16)));

static KOVA_STEP_INLINE kova3d_v4 kova3d_divide3(t_float a, t_float b, t_float c, t_float d)
{
    kova3d_v4 num = {a, b, c, 0};
    kova3d_v4 den = {d, d, d, d};
    return num / den;
}

// The plain step forms the drive along the motion from the unit vector of
// the speed whatever dEnvOffset holds; the other skips the root and the
// divisions exactly where they change no bit.
template <bool Plain>
static KOVA_STEP_INLINE void kova3d_moveMass(MassRecord3D &m, const t_kova3d &b)
{
    if (m.overdamp != 0)
    {
        t_float t = (m.speedX * m.forceX + m.speedY * m.forceY) + m.speedZ * m.forceZ;
        if (t > 0) t = 0;
        t_float factor = 1 + (-m.overdamp) * t;
        m.forceX *= factor;
        m.forceY *= factor;
        m.forceZ *= factor;
    }
    m.speedX += m.forceX * m.invMass;
    m.speedY += m.forceY * m.invMass;
    m.speedZ += m.forceZ * m.invMass;
    m.posX += m.speedX;
    m.posY += m.speedY;
    m.posZ += m.speedZ;
    if (m.posX < b.minX || m.posX > b.maxX || m.posY < b.minY || m.posY > b.maxY || m.posZ < b.minZ ||
        m.posZ > b.maxZ)
    {
        kova3d_clampAxis(m.posX, m.speedX, b.minX, b.maxX);
        kova3d_clampAxis(m.posY, m.speedY, b.minY, b.maxY);
        kova3d_clampAxis(m.posZ, m.speedZ, b.minZ, b.maxZ);
    }
    m.forceX = -m.dEnv * m.speedX;
    m.forceY = -m.dEnv * m.speedY;
    m.forceZ = -m.dEnv * m.speedZ;
    if (!Plain)
    {
        // The length is 0 exactly when the sum of squares is. A zero drive
        // over a finite length is a signed zero, the sign of dEnvOffset times
        // the speed's, as dividing by the length would leave it.
        t_float sum = (kova3d_sqr(m.speedX) + kova3d_sqr(m.speedY)) + kova3d_sqr(m.speedZ);
        if (sum == 0) return;
        if (m.dEnvOffset == 0 && sum <= FLT_MAX)
        {
            m.forceX = m.dEnvOffset * m.speedX + m.forceX;
            m.forceY = m.dEnvOffset * m.speedY + m.forceY;
            m.forceZ = m.dEnvOffset * m.speedZ + m.forceZ;
            return;
        }
    }
    t_float n = kova3d_norm(m.speedX, m.speedY, m.speedZ);
    if (n != 0)
    {
        kova3d_v4 u = kova3d_divide3(m.speedX, m.speedY, m.speedZ, n);
        m.forceX = m.dEnvOffset * u[0] + m.forceX;
        m.forceY = m.dEnvOffset * u[1] + m.forceY;
        m.forceZ = m.dEnvOffset * u[2] + m.forceZ;
    }
}

// A direction-bound link made with a direction that has no unit vector
// holds (0, 0, 0): it pulls nothing, and its force is not even formed, since
// an infinite force times 0 would put NaN into its masses.
static KOVA_STEP_INLINE bool kova3d_pullsNothing(const LinkRecord3D &l)
{
    return l.kind == LINK_TLINK && l.VX == 0 && l.VY == 0 && l.VZ == 0;
}

// Curves: KovaCurveLookups in the plain step, KovaStepCurves in the other.
template <class Curves>
static KOVA_STEP_INLINE t_float kova3d_linkForce(Curves &curves, const LinkRecord3D &l, t_float len)
{
    if (l.kind == LINK_TAB)
    {
        t_float d = l.D * curves.read((len - l.prevLength) / l.LDTab, l.DTab);
        return l.K * curves.read(len / l.LKTab, l.KTab) + d;
    }
    // The signed power of exponent 1 is its base, bit for bit (-(-b) = b,
    // zeros and NaN included), so the common linear link skips the power.
    t_float b = kova3d_powBase(len - l.L);
    t_float elastic = l.Pow == 1 ? b : kova_pow(b, l.Pow);
    return l.K * elastic + l.D * (len - l.prevLength);
}

// A link's force on mass2, taken from mass1, and kept in the link.
static KOVA_STEP_INLINE void kova3d_pull(LinkRecord3D &l, t_float Fx, t_float Fy, t_float Fz)
{
    MassRecord3D &m1 = *l.mass1, &m2 = *l.mass2;
    m1.forceX -= Fx;
    m1.forceY -= Fy;
    m1.forceZ -= Fz;
    m2.forceX += Fx;
    m2.forceY += Fy;
    m2.forceZ += Fz;
    l.forceX = Fx;
    l.forceY = Fy;
    l.forceZ = Fz;
}

template <class Curves>
static KOVA_STEP_INLINE void kova3d_linkStep(Curves &curves, LinkRecord3D &l)
{
    MassRecord3D &m1 = *l.mass1, &m2 = *l.mass2;
    t_float dX = m1.posX - m2.posX, dY = m1.posY - m2.posY, dZ = m1.posZ - m2.posZ;
    t_float len = kova3d_norm(dX, dY, dZ);
    if (l.Lmin <= len && len < l.Lmax && len != 0 && !kova3d_pullsNothing(l))
    {
        t_float F = kova3d_linkForce(curves, l, len);
        kova3d_v4 f = kova3d_divide3(F * dX, F * dY, F * dZ, len);  // multiplied before divided
        t_float Fx = f[0], Fy = f[1], Fz = f[2];
        if (l.kind == LINK_TLINK)
        {
            Fx *= l.VX;
            Fy *= l.VY;
            Fz *= l.VZ;
        }
        kova3d_pull(l, Fx, Fy, Fz);
    }
    l.prevLength = len;
}

// Every mass moves before any link reads it, and a link's forces land after
// its masses have restarted their accumulators: the plain step, as it first
// ran, interleaves the two passes, each mass moved just before the first link
// that reads it.
void kova3d_stepPlain(t_kova3d *x)
{
    MassRecord3D *next = x->masses, *const end = x->masses + x->nbMass;
    auto moveUpTo = [&](const MassRecord3D *last) __attribute__((always_inline)) {
        for (; next <= last && next < end; next++)
            if (next->mobile > 0) kova3d_moveMass<true>(*next, *x);
    };
    // Large models are bound by memory: asking early for the link records
    // some way ahead keeps the memory busy while the arithmetic runs (measured
    // best from 32 to 64 records ahead).
    const int32_t ahead = 48;
    KovaCurveLookups curves{x};
    LinkRecord3D *links = x->links;
    for (int32_t i = 0, n = x->nbLink; i < n; i++)
    {
        if (i + ahead < n) __builtin_prefetch(&links[i + ahead], 1);
        LinkRecord3D &l = links[i];
        if (l.active != 1) continue;
        moveUpTo(l.mass1 > l.mass2 ? l.mass1 : l.mass2);
        kova3d_linkStep(curves, l);
    }
    moveUpTo(end);
}

// Masses eight at a time: the common motion (no overdamping, a drive of +0,
// inside the bounds, a finite sum of squares) formed in eight lanes, each
// rounded as kova3d_moveMass rounds it. A mass off that path takes
// kova3d_moveMass itself, from its record as it was, since the lanes write
// only the masses they moved. Where the vector level has the lanes (AVX2, on
// x86-64).
static KOVA_STEP_INLINE bool kova3d_lanes() { return KOVA_X86_64 && kova_vectors() >= KovaVectors::Avx2; }

#if KOVA_X86_64

// A lane's rows: the eight floats of a mass from mobile on, and the eight
// from forceX on, to the end of the record.
static_assert(offsetof(MassRecord3D, invMass) == offsetof(MassRecord3D, mobile) + 1 * sizeof(t_float) &&
                  offsetof(MassRecord3D, speedX) == offsetof(MassRecord3D, mobile) + 2 * sizeof(t_float) &&
                  offsetof(MassRecord3D, posX) == offsetof(MassRecord3D, mobile) + 5 * sizeof(t_float) &&
                  offsetof(MassRecord3D, forceX) == offsetof(MassRecord3D, mobile) + 8 * sizeof(t_float) &&
                  offsetof(MassRecord3D, dEnv) == offsetof(MassRecord3D, forceX) + 3 * sizeof(t_float) &&
                  offsetof(MassRecord3D, dEnvOffset) == offsetof(MassRecord3D, forceX) + 4 * sizeof(t_float) &&
                  offsetof(MassRecord3D, overdamp) == offsetof(MassRecord3D, forceX) + 5 * sizeof(t_float) &&
                  sizeof(MassRecord3D) == offsetof(MassRecord3D, forceX) + 8 * sizeof(t_float),
              "mobile, invMass, speed, position; force, dEnv, dEnvOffset, overdamp and the rest of the record");

__attribute__((target("avx2"))) static KOVA_STEP_INLINE __m256 kova3d_outside(__m256 pos, t_float lo, t_float hi)
{
    return _mm256_or_ps(_mm256_cmp_ps(pos, _mm256_set1_ps(lo), _CMP_LT_OQ),
                        _mm256_cmp_ps(pos, _mm256_set1_ps(hi), _CMP_GT_OQ));
}

// A mass of a group off the lanes: out of line, so that the kernel stays
// small (inlined eight times, it makes the steps of tables in cache some
// 3 to 6 per cent slower).
__attribute__((noinline)) static void kova3d_massOffLanes(MassRecord3D &m, const t_kova3d &b)
{
    kova3d_moveMass<false>(m, b);
}

// Eight mobile or fixed masses from m on; the lanes take the mobile ones
// without overdamping and with a drive of +0 (every bit 0).
__attribute__((target("avx2"))) static void kova3d_massGroup(MassRecord3D *m, const t_kova3d &b)
{
    __m256 v[8], w[8];
#pragma GCC unroll 8
    for (int j = 0; j < 8; j++)
    {
        v[j] = _mm256_loadu_ps(reinterpret_cast<const t_float *>(&m[j].mobile));
        w[j] = _mm256_loadu_ps(&m[j].forceX);
    }
    kova_transpose8(v);
    kova_transpose8(w);
    const __m256i zero = _mm256_setzero_si256();
    const __m256 mobile = _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_castps_si256(v[0]), zero));
    const __m256 common = _mm256_and_ps(_mm256_cmp_ps(w[5], _mm256_setzero_ps(), _CMP_EQ_OQ),
                                        _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_castps_si256(w[4]), zero)));
    const unsigned moving = static_cast<unsigned>(_mm256_movemask_ps(mobile)),
                   lanes = static_cast<unsigned>(_mm256_movemask_ps(_mm256_and_ps(mobile, common)));
    const __m256 invMass = v[1];
    const __m256 speedX = _mm256_add_ps(v[2], _mm256_mul_ps(w[0], invMass));
    const __m256 speedY = _mm256_add_ps(v[3], _mm256_mul_ps(w[1], invMass));
    const __m256 speedZ = _mm256_add_ps(v[4], _mm256_mul_ps(w[2], invMass));
    const __m256 posX = _mm256_add_ps(v[5], speedX), posY = _mm256_add_ps(v[6], speedY),
                 posZ = _mm256_add_ps(v[7], speedZ);
    const __m256 out = _mm256_or_ps(_mm256_or_ps(kova3d_outside(posX, b.minX, b.maxX), kova3d_outside(posY, b.minY, b.maxY)),
                                    kova3d_outside(posZ, b.minZ, b.maxZ));
    __m256 force[3];
    const __m256 overflows = kova_laneForces<3>(w[3], {speedX, speedY, speedZ}, force);
    const unsigned off = lanes & static_cast<unsigned>(_mm256_movemask_ps(_mm256_or_ps(out, overflows)));
    v[2] = speedX;
    v[3] = speedY;
    v[4] = speedZ;
    v[5] = posX;
    v[6] = posY;
    v[7] = posZ;
    kova_transpose8(v);
    // The force and the dEnv after it, of masses j and j + 4 in f[j].
    __m256 f[4] = {force[0], force[1], force[2], w[3]};
    kova_transpose4x8(f);
#pragma GCC unroll 8
    for (int j = 0; j < 8; j++)
    {
        if (!(moving >> j & 1)) continue;
        if ((off | ~lanes) >> j & 1)
        {
            kova3d_massOffLanes(m[j], b);
            continue;
        }
        _mm256_storeu_ps(reinterpret_cast<t_float *>(&m[j].mobile), v[j]);
        _mm_storeu_ps(&m[j].forceX, j < 4 ? _mm256_castps256_ps128(f[j]) : _mm256_extractf128_ps(f[j - 4], 1));
    }
}

#endif  // KOVA_X86_64

// `count` masses from m on, eight in lanes where the vector level has them.
static KOVA_STEP_INLINE void kova3d_moveMasses(MassRecord3D *m, int32_t count, const t_kova3d &b)
{
#if KOVA_X86_64
    if (count == 8 && kova3d_lanes()) return kova3d_massGroup(m, b);
#endif
    for (int32_t j = 0; j < count; j++)
        if (m[j].mobile > 0) kova3d_moveMass<false>(m[j], b);
}

// Links eight at a time: the length and force of the common link (active,
// plain, of exponent 1) formed in eight lanes, each rounded as
// kova3d_linkStep rounds it, then the forces added to the masses link by
// link in table order, so that every mass sums them in the order the plain
// step does; a link off that path takes kova3d_linkStep at its place.
#if KOVA_X86_64

// A lane's rows: the eight words of a link from kind on (kind, its padding,
// the ends, active) and the eight floats from K on; an end's position is read
// with the float before it, the mass's speedZ.
static_assert(offsetof(LinkRecord3D, kind) + 8 * sizeof(int32_t) == offsetof(LinkRecord3D, K) &&
                  offsetof(LinkRecord3D, active) == offsetof(LinkRecord3D, kind) + 6 * sizeof(int32_t) &&
                  sizeof(LinkRecord3D::active) == 2 * sizeof(int32_t),
              "kind, the ends and active before K");
static_assert(offsetof(LinkRecord3D, D) == offsetof(LinkRecord3D, K) + 1 * sizeof(t_float) &&
                  offsetof(LinkRecord3D, L) == offsetof(LinkRecord3D, K) + 2 * sizeof(t_float) &&
                  offsetof(LinkRecord3D, Lmin) == offsetof(LinkRecord3D, K) + 4 * sizeof(t_float) &&
                  offsetof(LinkRecord3D, Lmax) == offsetof(LinkRecord3D, K) + 5 * sizeof(t_float) &&
                  offsetof(LinkRecord3D, prevLength) == offsetof(LinkRecord3D, K) + 6 * sizeof(t_float) &&
                  offsetof(LinkRecord3D, VX) == offsetof(LinkRecord3D, K) + 7 * sizeof(t_float),
              "K, D, L, Pow, Lmin, Lmax, prevLength, VX in a row");
static_assert(offsetof(MassRecord3D, posX) == offsetof(MassRecord3D, speedZ) + sizeof(t_float) &&
                  offsetof(MassRecord3D, posZ) == offsetof(MassRecord3D, speedZ) + 3 * sizeof(t_float),
              "speedZ, then the position");

// The four floats from an end's speedZ on, of links j and j + 4.
__attribute__((target("avx2"))) static KOVA_STEP_INLINE __m256 kova3d_ends(const MassRecord3D *a, const MassRecord3D *b)
{
    return _mm256_set_m128(_mm_loadu_ps(&b->speedZ), _mm_loadu_ps(&a->speedZ));
}

// A mass's forceX, forceY, forceZ, and the dEnv after them kept as it is.
static_assert(offsetof(MassRecord3D, dEnv) == offsetof(MassRecord3D, forceX) + 3 * sizeof(t_float) &&
                  offsetof(LinkRecord3D, forceZ) == offsetof(LinkRecord3D, forceX) + 2 * sizeof(t_float),
              "forceX, forceY, forceZ in a row");

__attribute__((target("avx2"))) static KOVA_STEP_INLINE void kova3d_addForce(MassRecord3D &m, __m128 force)
{
    const __m128 f = _mm_loadu_ps(&m.forceX);
    _mm_storeu_ps(&m.forceX, _mm_blend_ps(_mm_add_ps(f, force), f, 8));
}

__attribute__((target("avx2"))) static KOVA_STEP_INLINE void kova3d_takeForce(MassRecord3D &m, __m128 force)
{
    const __m128 f = _mm_loadu_ps(&m.forceX);
    _mm_storeu_ps(&m.forceX, _mm_blend_ps(_mm_sub_ps(f, force), f, 8));
}

// Eight links in lanes: for link j, (Fx, Fy, Fz, len), its force on mass2
// and its length, in row kova3d_row(j); which of the eight the lanes take
// (active plain links of exponent 1), and which of those pull.
struct Kova3dLinkRows
{
    alignas(32) t_float rows[8][4];
    unsigned lanes, pulling;
};

// Where link j's row lands when the columns are turned back into rows.
static KOVA_STEP_INLINE int kova3d_row(int j) { return j % 4 * 2 + j / 4; }

// The operations of kova3d_linkStep for a plain link of exponent 1. When
// none of the eight is for the lanes, only r.lanes is written.
__attribute__((target("avx2"))) static void kova3d_formLinks(const LinkRecord3D *l, Kova3dLinkRows &r)
{
    __m256 u[8], v[8], d[4];
#pragma GCC unroll 8
    for (int j = 0; j < 8; j++)
    {
        u[j] = _mm256_loadu_ps(reinterpret_cast<const t_float *>(&l[j].kind));
        v[j] = _mm256_loadu_ps(&l[j].K);
    }
    kova_transpose8(u);
    kova_transpose8(v);
    const __m256i none = _mm256_setzero_si256(), one = _mm256_set1_epi32(1);
    const __m256i activePlain =
        _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_castps_si256(u[0]), none),
                         _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_castps_si256(u[6]), one),
                                          _mm256_cmpeq_epi32(_mm256_castps_si256(u[7]), none)));
    r.lanes = static_cast<unsigned>(_mm256_movemask_ps(
        _mm256_and_ps(_mm256_castsi256_ps(activePlain), _mm256_cmp_ps(v[3], _mm256_set1_ps(1), _CMP_EQ_OQ))));
    if (!r.lanes) return;
#pragma GCC unroll 4
    for (int j = 0; j < 4; j++)
        d[j] = _mm256_sub_ps(kova3d_ends(l[j].mass1, l[j + 4].mass1), kova3d_ends(l[j].mass2, l[j + 4].mass2));
    kova_transpose4x8(d);
    const __m256 K = v[0], D = v[1], L = v[2], Lmin = v[4], Lmax = v[5], prevLength = v[6];
    const __m256 dX = d[1], dY = d[2], dZ = d[3];
    const __m256 len = _mm256_sqrt_ps(_mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dX, dX), _mm256_mul_ps(dY, dY)),
                                                    _mm256_mul_ps(dZ, dZ)));
    const __m256 zero = _mm256_setzero_ps();
    const __m256 pulls = _mm256_and_ps(
        _mm256_and_ps(_mm256_cmp_ps(Lmin, len, _CMP_LE_OQ), _mm256_cmp_ps(len, Lmax, _CMP_LT_OQ)),
        _mm256_cmp_ps(len, zero, _CMP_NEQ_UQ));
    // kova3d_powBase: a zero stretch of either sign is -0.
    __m256 stretch = _mm256_sub_ps(len, L);
    stretch = _mm256_or_ps(stretch, _mm256_and_ps(_mm256_cmp_ps(stretch, zero, _CMP_EQ_OQ), _mm256_set1_ps(-0.f)));
    const __m256 F = _mm256_add_ps(_mm256_mul_ps(K, stretch), _mm256_mul_ps(D, _mm256_sub_ps(len, prevLength)));
    __m256 rows[4] = {_mm256_div_ps(_mm256_mul_ps(F, dX), len), _mm256_div_ps(_mm256_mul_ps(F, dY), len),
                      _mm256_div_ps(_mm256_mul_ps(F, dZ), len), len};
    kova_transpose4x8(rows);
#pragma GCC unroll 4
    for (int j = 0; j < 4; j++) _mm256_store_ps(r.rows[2 * j], rows[j]);
    r.pulling = static_cast<unsigned>(_mm256_movemask_ps(pulls));
}

// The forces of eight links added to their masses in table order; a link off
// the lanes takes kova3d_linkStep at its place.
template <class Curves>
__attribute__((target("avx2"))) static void kova3d_applyLinks(Curves &curves, LinkRecord3D *l, const Kova3dLinkRows &r)
{
#pragma GCC unroll 8
    for (int j = 0; j < 8; j++)
    {
        if (!(r.lanes >> j & 1))
        {
            if (l[j].active == 1) kova3d_linkStep(curves, l[j]);
            continue;
        }
        const __m128 f = _mm_load_ps(r.rows[kova3d_row(j)]);
        if (r.pulling >> j & 1)
        {
            kova3d_takeForce(*l[j].mass1, f);
            kova3d_addForce(*l[j].mass2, f);
            _mm_storel_pi(reinterpret_cast<__m64 *>(&l[j].forceX), f);
            _mm_store_ss(&l[j].forceZ, _mm_movehl_ps(f, f));
        }
        _mm_store_ss(&l[j].prevLength, _mm_permute_ps(f, 3));
    }
}

// The eights from links + i on, the first formed in `rows[0]`, up to the
// first eight with no link for the lanes: each eight formed before the eight
// before it is applied. Returns where that eight starts.
template <class Curves, class Before>
static KOVA_STEP_INLINE int32_t kova3d_linksInLanes(Curves &curves, LinkRecord3D *links, int32_t i, int32_t n,
                                                   Kova3dLinkRows (&rows)[2], Before before)
{
    for (int k = 0;; k ^= 1)
    {
        Kova3dLinkRows &next = rows[k ^ 1];
        next.lanes = 0;
        if (n - i >= 16)
        {
            before(i + 8);
            kova3d_formLinks(links + i + 8, next);
        }
        kova3d_applyLinks(curves, links + i, rows[k]);
        i += 8;
        if (!next.lanes) return i;
    }
}
#endif  // KOVA_X86_64

// The links of a table in table order: eights holding a link the lanes take
// in lanes, each eight of a run formed before the eight before it is applied,
// so that the long arithmetic of the one runs beside the sums of the other;
// the other links one by one. before(i) runs before links i to i + 7 are
// first read.
//
// Which eights the lanes take changes no bit, only the time: an eight with no
// link for the lanes goes one by one with the next 1, 2, 4, ... up to 64
// eights, unasked, so that a table of other links steps nearly as the plain
// loop does.
template <class Curves, class Before>
static KOVA_STEP_INLINE void kova3d_linkPass(Curves &curves, LinkRecord3D *links, int32_t n, Before before)
{
    int32_t i = 0, skip = 0;
    while (i < n)
    {
        before(i);
#if KOVA_X86_64
        Kova3dLinkRows rows[2];
        rows[0].lanes = 0;
        if (n - i >= 8 && kova3d_lanes()) kova3d_formLinks(links + i, rows[0]);
        if (rows[0].lanes)
        {
            skip = 0;
            i = kova3d_linksInLanes(curves, links, i, n, rows, before);
            continue;
        }
#endif
        // This eight and the next `skip` ones, one by one.
        skip = skip == 0 ? 1 : skip < 64 ? 2 * skip : 64;
        const int32_t end = n - i <= 8 * (skip + 1) ? n : i + 8 * (skip + 1);
        for (const int32_t first = i; i < end; i++)
        {
            if (i % 8 == 0 && i != first) before(i);
            if (links[i].active == 1) kova3d_linkStep(curves, links[i]);
        }
    }
}

// What a bang runs: the drive along the motion skipped where it changes no
// bit, masses and links in lanes where they can be, the masses and links in
// two passes, or in one pass with the masses moved some way ahead of the
// links (KovaLaneCursor) for tables larger than the caches, and the curves of
// tabulated links looked up once a step (KovaStepCurves).
int64_t kova3d_onePassFrom = kova_onePassFrom;

void kova3d_step(t_kova3d *x)
{
    auto group = [x](MassRecord3D *first, int32_t count) __attribute__((always_inline)) {
        kova3d_moveMasses(first, count, *x);
    };
    KovaStepCurves curves(x);
    LinkRecord3D *const links = x->links;
    const int32_t n = x->nbLink;
    if (kova_tableBytes(x) < kova3d_onePassFrom)
    {
        KovaLaneCursor<MassRecord3D>(x->masses, x->nbMass).moveRest(group);  // every mass, in eights
        kova3d_linkPass(curves, links, n, [](int32_t) {});
        return;
    }
    KovaLaneCursor<MassRecord3D> masses(x->masses, x->nbMass);
    auto lastEnd = [](const LinkRecord3D &l) __attribute__((always_inline)) {
        return l.mass1 > l.mass2 ? l.mass1 : l.mass2;
    };
    kova3d_linkPass(curves, links, n, [&](int32_t i) __attribute__((always_inline)) {
        masses.moveForLinks(links, i, n, lastEnd, group);
    });
    masses.moveRest(group);
}
