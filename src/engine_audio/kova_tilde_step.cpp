// The moving half of kova~: the "dsp" method and the perform routine. Per
// audio sample the network takes nbIteration steps (input taps, links,
// NLlinks, then masses 1 to nbMass - 1); the output taps are summed after
// the last one.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "../common/vectors.h"
#include "kova_tilde.h"
#include "kova_tilde_noise.h"

#if KOVA_X86_64
#include <immintrin.h>
#endif

static inline void kova_tilde_inputs(t_kova_tilde *x, const t_sample *const *in, int s)
{
    for (const TapRecordTilde *t = x->inPos, *e = t + x->nbInPos; t < e; t++)
        t->mass->posX = t->coef * in[t->channel][s];
    for (const TapRecordTilde *t = x->inForce, *e = t + x->nbInForce; t < e; t++)
        t->mass->forceX = t->coef * in[t->channel][s] + t->mass->forceX;
}

// The link law, the one place every path takes it from, on floats or on
// vectors of them: the force of a link of stiffness K and damping D whose
// ends are dP apart and move dV apart (mass1's values less mass2's).
template <class F>
static inline F kova_tilde_linkForce(F K, F D, F dP, F dV)
{
    const F G = K * dP;
    return D * dV + G;
}

// A run of links chaining the masses m[0] to m[count], from link t on, with
// `carried` the force of m[t] once link t - 1 has acted: each mass's position
// and speed are read once, and the force each link leaves on its next mass
// is carried to the next link rather than stored and read back. The forces
// are added in the order of the links, as the table does. Down a run, link
// t goes from m[t + 1] to m[t].
template <bool Down>
static inline void kova_tilde_chainLinks(const LinkRecordTilde *l, MassRecordTilde *m, int32_t t, int32_t count,
                                         t_float carried)
{
    t_float p1 = m[t].posX, v1 = m[t].speedX;
    for (; t < count; t++)
    {
        const t_float p2 = m[t + 1].posX, v2 = m[t + 1].speedX;
        const t_float F = kova_tilde_linkForce(l[t].K, l[t].D, Down ? p2 - p1 : p1 - p2, Down ? v2 - v1 : v1 - v2);
        m[t].forceX = Down ? carried + F : carried - F;
        carried = Down ? m[t + 1].forceX - F : m[t + 1].forceX + F;
        p1 = p2;
        v1 = v2;
    }
    m[count].forceX = carried;
}

// Runs of one link gain nothing from the runs' path.
static inline bool kova_tilde_isRun(int32_t length) { return length > 1 || length < -1; }

// Links from j up to the next run of two or more (or n). The force the last
// link stored on its second end stays in a register: a next link starting
// from that mass takes it from there instead of waiting for it through
// memory. Returns where it stopped.
static inline int32_t kova_tilde_otherLinks(const t_kova_tilde *x, int32_t j, int32_t n)
{
    MassRecordTilde *last = nullptr;
    t_float lastForce = 0;
    for (; j < n && !kova_tilde_isRun(x->chainLength[j]); j++)
    {
        const LinkRecordTilde &l = x->links[j];
        MassRecordTilde *a = l.mass1, *b = l.mass2;
        const t_float F = kova_tilde_linkForce(l.K, l.D, a->posX - b->posX, a->speedX - b->speedX);
        const t_float fa = (a == last ? lastForce : a->forceX) - F;
        a->forceX = fa;
        const t_float fb = (b == a ? fa : b->forceX) + F;
        b->forceX = fb;
        last = b;
        lastForce = fb;
    }
    return j;
}

// K |x|^Pow with the sign of x (0 counts as positive), the power and the
// product in double. A power of exactly 1 is |x| itself, and the product of
// two floats is exact in double: its rounding is the float product.
static inline t_float kova_tilde_NLforce(t_float K, t_float x, t_float Pow)
{
    t_float F;
    if (Pow == 1)
        F = K * std::fabs(x);
    else
        F = static_cast<t_float>(static_cast<double>(K) *
                                 std::pow(std::fabs(static_cast<double>(x)), static_cast<double>(Pow)));
    return x < 0 ? -F : F;
}

static inline void kova_tilde_NLlinks(t_kova_tilde *x)
{
    for (const NLlinkRecordTilde *l = x->NLlinks, *e = l + x->nbNLlink; l < e; l++)
    {
        MassRecordTilde *a = l->mass1, *b = l->mass2;
        t_float d = (a->posX - b->posX) - l->L;
        if (!(l->Lmin < d && d < l->Lmax)) continue;
        t_float F = kova_tilde_NLforce(l->K, d, l->Pow);
        F = l->D * (a->speedX - b->speedX) + F;
        a->forceX -= F;
        b->forceX += F;
    }
}

// The noise generator on the object's own state: one draw, as the rule has it.
static inline t_float random_bang_kova_tilde(t_kova_tilde *x) { return kova_noise(x->seed); }

static inline void kova_tilde_moveMass(MassRecordTilde &m, uint32_t state)
{
    m.speedX = m.forceX * m.invMass + m.speedX;
    m.forceX = kova_tilde_noiseForce(kova_tilde_noiseDraw(state));
    m.posX = m.speedX + m.posX;
}

// The vector code reads and writes the mass records as runs of single
// precision floats, four to a record, and K and D as tables of them.
static_assert(std::is_same<t_float, float>::value && std::is_same<t_sample, float>::value,
              "records and signals of single precision");
static_assert(sizeof(MassRecordTilde) == 4 * sizeof(float) && offsetof(MassRecordTilde, invMass) == 0 &&
                  offsetof(MassRecordTilde, speedX) == 4 && offsetof(MassRecordTilde, posX) == 8 &&
                  offsetof(MassRecordTilde, forceX) == 12,
              "a mass record is its four floats in order");

// Vectors of N floats, for code written once for both widths: it is inlined
// into a function for AVX2 (N = 8) or AVX-512 (N = 16), which gives it that
// width's instructions. Its helpers never stand alone, so the ABI of the
// vectors passed to them does not matter.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <int N>
struct KovaTildeLanes
{
    typedef float F __attribute__((vector_size(N * 4)));
    typedef int32_t I __attribute__((vector_size(N * 4)));

    // Four registers of N / 4 records each, transposed within each 128-bit
    // lane into one vector per field: lane j then holds record order(j) of
    // the group, and record r sits in lane(r).
    static constexpr int order(int j) { return (j % 4) * (N / 4) + j / 4; }
    static constexpr int lane(int r) { return (r % (N / 4)) * 4 + r / (N / 4); }

    // Shuffles of two vectors a and b (lanes N and up are b's). Within each
    // 128-bit lane: UnpackLo / UnpackHi interleave the low / high halves of a
    // and b; LowPairs / HighPairs take the low / high pair of a, then of b.
    // Natural puts a vector loaded in record order into lane order. Previous
    // gives each lane the value of the record before it: the group's first
    // record takes the previous group's last (from a), the others this
    // group's (from b).
    enum Mask { UnpackLo, UnpackHi, LowPairs, HighPairs, Natural, Previous };
    static constexpr int maskLane(Mask kind, int j)
    {
        const int base = 4 * (j / 4), k = j % 4;
        switch (kind)
        {
        case UnpackLo: return (k % 2 ? N : 0) + base + k / 2;
        case UnpackHi: return (k % 2 ? N : 0) + base + 2 + k / 2;
        case LowPairs: return (k >= 2 ? N : 0) + base + k % 2;
        case HighPairs: return (k >= 2 ? N : 0) + base + 2 + k % 2;
        case Natural: return order(j);
        case Previous: return order(j) == 0 ? lane(N - 1) : N + lane(order(j) - 1);
        }
        return 0;
    }
    template <size_t... J>
    static constexpr I mask(Mask kind, std::index_sequence<J...>)
    {
        return I{static_cast<int32_t>(maskLane(kind, static_cast<int>(J)))...};
    }
    static constexpr auto lanes = std::make_index_sequence<N>();
    static constexpr I unpackLo = mask(UnpackLo, lanes), unpackHi = mask(UnpackHi, lanes),
                       lowPairs = mask(LowPairs, lanes), highPairs = mask(HighPairs, lanes),
                       natural = mask(Natural, lanes), previous = mask(Previous, lanes);

    static F load(const float *p)
    {
        F v;
        memcpy(&v, p, sizeof v);
        return v;
    }
    static void store(float *p, F v) { memcpy(p, &v, sizeof v); }
};
#pragma GCC diagnostic pop

#if KOVA_X86_64
// The instructions of each vector level, for the kernels below, which are
// written once over them: KovaTildeAvx2 (eight lanes) and KovaTildeAvx512
// (sixteen). Arithmetic is the vectors' own (+, -, *); what differs between
// the levels is here: masked sums (mask registers with AVX-512, blends of
// the sign bit with AVX2), the choice of lanes from a table of registers,
// and the noise draw, which in generic vector code (the high word of a
// 32-bit product) makes a kernel take about half as long again. The members
// are not forced inline, which would have them inlined into the generic
// kernels before those take a level: each kernel's entry point for a level
// is flattened instead, which inlines them there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
// GCC 12 takes the deliberately undefined lanes inside its own AVX-512
// intrinsics for uninitialised values.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The float of the given bits.
static inline float kova_tilde_bits(uint32_t bits)
{
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}

// Lane masks as AVX2 blends take them, for every mask of eight lanes.
struct KovaTildeBlendMasks
{
    alignas(32) int32_t lanes[256][8];
    constexpr KovaTildeBlendMasks() : lanes()
    {
        for (int bits = 0; bits < 256; bits++)
            for (int l = 0; l < 8; l++) lanes[bits][l] = bits >> l & 1 ? -1 : 0;
    }
};
constexpr KovaTildeBlendMasks kova_tilde_blendMasks;

struct KovaTildeAvx2
{
    static constexpr int N = 8;
    typedef __m256 F;
    typedef __m256i I;
    typedef __m256 Mask;  // a lane is in the mask when its sign bit is set

    __attribute__((target("avx2"))) static F load(const float *p) { return _mm256_loadu_ps(p); }
    __attribute__((target("avx2"))) static void store(float *p, F v) { _mm256_storeu_ps(p, v); }
    __attribute__((target("avx2"))) static I loadInts(const void *p)
    {
        return _mm256_loadu_si256(static_cast<const __m256i *>(p));
    }
    // The lanes whose bits are set in `bits` (lane l: bit l).
    __attribute__((target("avx2"))) static Mask mask(uint32_t bits)
    {
        return _mm256_castsi256_ps(_mm256_load_si256(reinterpret_cast<const __m256i *>(kova_tilde_blendMasks.lanes[bits])));
    }
    // a - b, or a + b, in the masked lanes; a in the others.
    __attribute__((target("avx2"))) static F maskedSub(F a, Mask m, F b) { return _mm256_blendv_ps(a, a - b, m); }
    __attribute__((target("avx2"))) static F maskedAdd(F a, Mask m, F b) { return _mm256_blendv_ps(a, a + b, m); }
    // a in the masked lanes, b in the others.
    __attribute__((target("avx2"))) static F select(Mask m, F a, F b) { return _mm256_blendv_ps(b, a, m); }
    // The bits of a also set in `bits`; a with the bits of `signs` flipped.
    __attribute__((target("avx2"))) static F keepBits(F a, F bits) { return _mm256_and_ps(a, bits); }
    __attribute__((target("avx2"))) static F flipSigns(F a, F signs) { return _mm256_xor_ps(a, signs); }

    // Lane i of a table of registers, picked by an index of choose(i) in
    // each lane: the low three bits for the lane of a register, the sign bit
    // for the second of two registers.
    static constexpr int32_t choose(int32_t lane)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(lane % 8) | static_cast<uint32_t>(lane / 8) << 31);
    }
    static constexpr bool pickBothEnds = false;
    // `sources`: bit q set where some lane picks from register q.
    __attribute__((target("avx2"))) static F pick(const F *table, I index, uint32_t sources)
    {
        if (sources == 1) return _mm256_permutevar8x32_ps(table[0], index);
        if (sources == 2) return _mm256_permutevar8x32_ps(table[1], index);
        return _mm256_blendv_ps(_mm256_permutevar8x32_ps(table[0], index), _mm256_permutevar8x32_ps(table[1], index),
                                _mm256_castsi256_ps(index));
    }

    // The noise forces of eight states at once, A x seed + C (each lane its
    // own jump of the generator), as kova_tilde_noiseForce gives them: the
    // draws are the high words of state x 2000000. A centred draw k (at most
    // 10^6 either way) is an exact float, and k / 10^6 in float is the same
    // as k x 1e-6 in double rounded to float (which the noise tests check
    // for every draw): one conversion and a division instead of the round
    // trip through double.
    __attribute__((target("avx2"))) static F noise(uint32_t seed, I A, I C)
    {
        const __m256i s = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(seed)), A), C);
        const __m256i draws = _mm256_set1_epi32(2000000);
        const __m256d scale = _mm256_set1_pd(1e-25);
        __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(s, draws), 32);
        __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(s, 32), draws);
        __m256i k = _mm256_sub_epi32(_mm256_blend_epi32(even, odd, 0xaa), _mm256_set1_epi32(1000000));
        const __m256 value = _mm256_div_ps(_mm256_cvtepi32_ps(k), _mm256_set1_ps(1e6f));
        __m256d lo = _mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(value)), scale);
        __m256d hi = _mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(value, 1)), scale);
        return _mm256_set_m128(_mm256_cvtpd_ps(hi), _mm256_cvtpd_ps(lo));
    }
};

struct KovaTildeAvx512
{
    static constexpr int N = 16;
    typedef __m512 F;
    typedef __m512i I;
    typedef __mmask16 Mask;

    __attribute__((target("avx512f"))) static F load(const float *p) { return _mm512_loadu_ps(p); }
    __attribute__((target("avx512f"))) static void store(float *p, F v) { _mm512_storeu_ps(p, v); }
    __attribute__((target("avx512f"))) static I loadInts(const void *p) { return _mm512_loadu_si512(p); }
    __attribute__((target("avx512f"))) static Mask mask(uint32_t bits) { return static_cast<__mmask16>(bits); }
    __attribute__((target("avx512f"))) static F maskedSub(F a, Mask m, F b) { return _mm512_mask_sub_ps(a, m, a, b); }
    __attribute__((target("avx512f"))) static F maskedAdd(F a, Mask m, F b) { return _mm512_mask_add_ps(a, m, a, b); }
    __attribute__((target("avx512f"))) static F select(Mask m, F a, F b) { return _mm512_mask_mov_ps(b, m, a); }
    __attribute__((target("avx512f"))) static F keepBits(F a, F bits)
    {
        return _mm512_castsi512_ps(_mm512_and_si512(_mm512_castps_si512(a), _mm512_castps_si512(bits)));
    }
    __attribute__((target("avx512f"))) static F flipSigns(F a, F signs)
    {
        return _mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(a), _mm512_castps_si512(signs)));
    }

    // One register holds the whole table.
    static constexpr int32_t choose(int32_t lane) { return lane; }
    static constexpr bool pickBothEnds = true;
    __attribute__((target("avx512f"))) static F pick(const F *table, I index, uint32_t)
    {
        return _mm512_permutexvar_ps(index, table[0]);
    }

    __attribute__((target("avx512f"))) static F noise(uint32_t seed, I A, I C)
    {
        const __m512i s = _mm512_add_epi32(_mm512_mullo_epi32(_mm512_set1_epi32(static_cast<int>(seed)), A), C);
        const __m512i draws = _mm512_set1_epi32(2000000);
        const __m512d scale = _mm512_set1_pd(1e-25);
        __m512i even = _mm512_srli_epi64(_mm512_mul_epu32(s, draws), 32);
        __m512i odd = _mm512_mul_epu32(_mm512_srli_epi64(s, 32), draws);
        __m512i k = _mm512_sub_epi32(_mm512_mask_blend_epi32(0xaaaa, even, odd), _mm512_set1_epi32(1000000));
        const __m512 value = _mm512_div_ps(_mm512_cvtepi32_ps(k), _mm512_set1_ps(1e6f));
        __m512d lo = _mm512_mul_pd(_mm512_cvtps_pd(_mm512_castps512_ps256(value)), scale);
        __m512d hi = _mm512_mul_pd(
            _mm512_cvtps_pd(_mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(value), 1))), scale);
        return _mm512_castpd_ps(_mm512_insertf64x4(_mm512_castps_pd(_mm512_castps256_ps512(_mm512_cvtpd_ps(lo))),
                                                   _mm256_castps_pd(_mm512_cvtpd_ps(hi)), 1));
    }
};

// The generator's jumps for the masses of a register transposed as
// KovaTildeLanes describes: lane j draws for mass order(j) + 1 of the run.
template <int N>
struct KovaTildeVectorJump
{
    uint32_t a[N], c[N];
    constexpr KovaTildeVectorJump() : a(), c()
    {
        for (int j = 0; j < N; j++)
        {
            a[j] = kova_tilde_jump.a[KovaTildeLanes<N>::order(j) + 1];
            c[j] = kova_tilde_jump.c[KovaTildeLanes<N>::order(j) + 1];
        }
    }
};
template <int N>
constexpr KovaTildeVectorJump<N> kova_tilde_vectorJump;

// Masses N at a time, transposed as KovaTildeLanes describes (the masses in
// the order 0 2 4 6 1 3 5 7, or 0 4 8 12 1 5 9 13 ...); the noise states are
// drawn in that same order. Returns the masses done.
template <class T>
__attribute__((always_inline)) inline int32_t kova_tilde_massesVector(MassRecordTilde *m, int32_t count, uint32_t &seedOut)
{
    constexpr int N = T::N;
    using L = KovaTildeLanes<N>;
    using F = typename L::F;
    uint32_t seed = seedOut;
    const typename T::I A = T::loadInts(kova_tilde_vectorJump<N>.a), C = T::loadInts(kova_tilde_vectorJump<N>.c);
    int32_t i = 0;
    for (; i + N <= count; i += N)
    {
        float *r = &m[i].invMass;
        F r0 = L::load(r), r1 = L::load(r + N), r2 = L::load(r + 2 * N), r3 = L::load(r + 3 * N);
        F t0 = __builtin_shuffle(r0, r1, L::unpackLo), t1 = __builtin_shuffle(r0, r1, L::unpackHi);
        F t2 = __builtin_shuffle(r2, r3, L::unpackLo), t3 = __builtin_shuffle(r2, r3, L::unpackHi);
        F invMass = __builtin_shuffle(t0, t2, L::lowPairs), speed = __builtin_shuffle(t0, t2, L::highPairs);
        F pos = __builtin_shuffle(t1, t3, L::lowPairs), force = __builtin_shuffle(t1, t3, L::highPairs);
        speed = force * invMass + speed;
        pos = speed + pos;
        const F noise = T::noise(seed, A, C);
        seed = kova_tilde_jump.a[N] * seed + kova_tilde_jump.c[N];

        F u0 = __builtin_shuffle(invMass, speed, L::unpackLo), u1 = __builtin_shuffle(invMass, speed, L::unpackHi);
        F u2 = __builtin_shuffle(pos, noise, L::unpackLo), u3 = __builtin_shuffle(pos, noise, L::unpackHi);
        L::store(r, __builtin_shuffle(u0, u2, L::lowPairs));
        L::store(r + N, __builtin_shuffle(u0, u2, L::highPairs));
        L::store(r + 2 * N, __builtin_shuffle(u1, u3, L::lowPairs));
        L::store(r + 3 * N, __builtin_shuffle(u1, u3, L::highPairs));
    }
    seedOut = seed;
    return i;
}

__attribute__((target("avx2"), flatten)) static int32_t kova_tilde_massesAvx2(MassRecordTilde *m, int32_t count,
                                                                               uint32_t &seed)
{
    return kova_tilde_massesVector<KovaTildeAvx2>(m, count, seed);
}

__attribute__((target("avx512f"), flatten)) static int32_t kova_tilde_massesAvx512(MassRecordTilde *m, int32_t count,
                                                                                   uint32_t &seed)
{
    return kova_tilde_massesVector<KovaTildeAvx512>(m, count, seed);
}
#pragma GCC diagnostic pop

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
// A run of chained links N at a time. Link 0 of the run goes first on its
// own; then each group of N links t0 to t0 + N - 1 gives the final force of
// the masses t0 to t0 + N - 1, each of which takes F(t - 1) and then F(t)
// with their signs. Returns the first link left, with `carried` the force of
// its first mass once the link before it has acted.
template <int N, bool Down>
__attribute__((always_inline)) inline int32_t kova_tilde_chainLinksVector(const LinkRecordTilde *l, const t_float *K,
                                                                          const t_float *D, MassRecordTilde *m,
                                                                          int32_t count, t_float &carried)
{
    using L = KovaTildeLanes<N>;
    using F = typename L::F;
    const t_float F0 = kova_tilde_linkForce(l[0].K, l[0].D, Down ? m[1].posX - m[0].posX : m[0].posX - m[1].posX,
                                            Down ? m[1].speedX - m[0].speedX : m[0].speedX - m[1].speedX);
    m[0].forceX = Down ? m[0].forceX + F0 : m[0].forceX - F0;
    // The previous group's forces; of them only its last link's is read, F0
    // before the first group. Set, not added to 0, which would turn -0 into 0.
    F before{};
    before[L::lane(N - 1)] = F0;
    int32_t t = 1;
    for (; t + N <= count; t += N)
    {
        float *r = &m[t].invMass;
        F r0 = L::load(r), r1 = L::load(r + N), r2 = L::load(r + 2 * N), r3 = L::load(r + 3 * N);
        F t0 = __builtin_shuffle(r0, r1, L::unpackLo), t1 = __builtin_shuffle(r0, r1, L::unpackHi);
        F t2 = __builtin_shuffle(r2, r3, L::unpackLo), t3 = __builtin_shuffle(r2, r3, L::unpackHi);
        F invMass = __builtin_shuffle(t0, t2, L::lowPairs), speed = __builtin_shuffle(t0, t2, L::highPairs);
        F pos = __builtin_shuffle(t1, t3, L::lowPairs), force = __builtin_shuffle(t1, t3, L::highPairs);
        // the second ends: the same records one mass on
        const float *q = r + 4;
        F q0 = L::load(q), q1 = L::load(q + N), q2 = L::load(q + 2 * N), q3 = L::load(q + 3 * N);
        F u0 = __builtin_shuffle(q0, q1, L::unpackLo), u1 = __builtin_shuffle(q0, q1, L::unpackHi);
        F u2 = __builtin_shuffle(q2, q3, L::unpackLo), u3 = __builtin_shuffle(q2, q3, L::unpackHi);
        F speed2 = __builtin_shuffle(u0, u2, L::highPairs), pos2 = __builtin_shuffle(u1, u3, L::lowPairs);

        F k = __builtin_shuffle(L::load(K + t), L::natural), d = __builtin_shuffle(L::load(D + t), L::natural);
        const F f = kova_tilde_linkForce(k, d, Down ? pos2 - pos : pos - pos2, Down ? speed2 - speed : speed - speed2);
        F G = __builtin_shuffle(before, f, L::previous);
        before = f;
        force = Down ? (force - G) + f : (force + G) - f;

        F w0 = __builtin_shuffle(invMass, speed, L::unpackLo), w1 = __builtin_shuffle(invMass, speed, L::unpackHi);
        F w2 = __builtin_shuffle(pos, force, L::unpackLo), w3 = __builtin_shuffle(pos, force, L::unpackHi);
        L::store(r, __builtin_shuffle(w0, w2, L::lowPairs));
        L::store(r + N, __builtin_shuffle(w0, w2, L::highPairs));
        L::store(r + 2 * N, __builtin_shuffle(w1, w3, L::lowPairs));
        L::store(r + 3 * N, __builtin_shuffle(w1, w3, L::highPairs));
    }
    const t_float last = before[L::lane(N - 1)];
    carried = Down ? m[t].forceX - last : m[t].forceX + last;
    return t;
}

template <bool Down>
__attribute__((target("avx2"))) static int32_t kova_tilde_chainLinksAvx2(const LinkRecordTilde *l, const t_float *K,
                                                                          const t_float *D, MassRecordTilde *m,
                                                                          int32_t count, t_float &carried)
{
    return kova_tilde_chainLinksVector<8, Down>(l, K, D, m, count, carried);
}

template <bool Down>
__attribute__((target("avx512f"))) static int32_t kova_tilde_chainLinksAvx512(const LinkRecordTilde *l, const t_float *K,
                                                                              const t_float *D, MassRecordTilde *m,
                                                                              int32_t count, t_float &carried)
{
    return kova_tilde_chainLinksVector<16, Down>(l, K, D, m, count, carried);
}
#pragma GCC diagnostic pop
#endif  // KOVA_X86_64

template <bool Down>
static inline void kova_tilde_run(const t_kova_tilde *x, int32_t j, int32_t count)
{
    const LinkRecordTilde *l = x->links + j;
    MassRecordTilde *m = Down ? l->mass2 : l->mass1;
    int32_t t = 0;
    t_float carried = m[0].forceX;
#if KOVA_X86_64
    if (kova_vectors() >= KovaVectors::Avx512 && count > 16)
        t = kova_tilde_chainLinksAvx512<Down>(l, x->linkK + j, x->linkD + j, m, count, carried);
    else if (kova_vectors() >= KovaVectors::Avx2 && count > 8)
        t = kova_tilde_chainLinksAvx2<Down>(l, x->linkK + j, x->linkD + j, m, count, carried);
#endif
    kova_tilde_chainLinks<Down>(l, m, t, count, carried);
}

// Links in table order, runs of chained links at once.
static inline void kova_tilde_links(t_kova_tilde *x)
{
    const int32_t n = x->nbLink;
    for (int32_t j = 0; j < n;)
    {
        const int32_t run = x->chainLength[j];
        if (!kova_tilde_isRun(run))
        {
            j = kova_tilde_otherLinks(x, j, n);
            continue;
        }
        const int32_t count = std::min(run < 0 ? -run : run, n - j);
        if (run > 0)
            kova_tilde_run<false>(x, j, count);
        else
            kova_tilde_run<true>(x, j, count);
        j += count;
    }
}

// Masses 1 to nbMass - 1 (mass 0 is never integrated), each leaving its
// noise force. Runs of masses take their states from one jump of the
// generator each, so the draws do not wait on one another; the masses left
// over draw one after another.
static inline void kova_tilde_masses(t_kova_tilde *x)
{
    MassRecordTilde *m = x->masses + 1;
    const int32_t count = x->nbMass - 1;
    uint32_t seed = x->seed;
    int32_t i = 0;
#if KOVA_X86_64
    if (kova_vectors() >= KovaVectors::Avx512) i = kova_tilde_massesAvx512(m, count, seed);
    if (kova_vectors() >= KovaVectors::Avx2) i += kova_tilde_massesAvx2(m + i, count - i, seed);
#endif
    for (; i + kova_tilde_noiseRun <= count; i += kova_tilde_noiseRun)
    {
        for (int k = 0; k < kova_tilde_noiseRun; k++)
            kova_tilde_moveMass(m[i + k], kova_tilde_jump.a[k + 1] * seed + kova_tilde_jump.c[k + 1]);
        seed = kova_tilde_jump.a[kova_tilde_noiseRun] * seed + kova_tilde_jump.c[kova_tilde_noiseRun];
    }
    x->seed = seed;
    for (; i < count; i++)
    {
        MassRecordTilde &r = m[i];
        r.speedX = r.forceX * r.invMass + r.speedX;
        r.forceX = static_cast<t_float>(static_cast<double>(random_bang_kova_tilde(x)) * 1e-25);
        r.posX = r.speedX + r.posX;
    }
}

static inline void kova_tilde_outputs(t_kova_tilde *x, t_sample *const *out, int s)
{
    t_float *acc = x->outAccumulator;
    for (const TapRecordTilde *t = x->outPos, *e = t + x->nbOutPos; t < e; t++)
        acc[t->channel] = t->mass->posX * t->coef + acc[t->channel];
    for (const TapRecordTilde *t = x->outSpeed, *e = t + x->nbOutSpeed; t < e; t++)
        acc[t->channel] = t->mass->speedX * t->coef + acc[t->channel];
    for (int32_t o = 0; o < x->nbOutlet; o++)
    {
        out[o][s] = acc[o];
        acc[o] = 0;
    }
}

// The index of mass m in the tables by mass.
static inline int32_t kova_tilde_byMass(int32_t m) { return m + kova_tilde_offsetMargin; }

// Whether the links fall into classes by offset (see t_kova_tilde), and if
// so their tables: a link joins the first class of its offset that has no
// link from its mass1 yet, so a pair linked twice takes two classes.
static bool kova_tilde_prepareOffsets(t_kova_tilde *x)
{
    if (kova_vectors() < KovaVectors::Avx2 || x->nbNLlink != 0) return false;
    const int32_t n = x->nbLink;
    auto index = [&](const MassRecordTilde *m) { return static_cast<int32_t>(m - x->masses); };
    int32_t masses = x->nbMass;
    for (int32_t j = 0; j < n; j++)
        masses = std::max(masses, 1 + std::max(index(x->links[j].mass1), index(x->links[j].mass2)));
    const TapRecordTilde *tables[4] = {x->inPos, x->inForce, x->outPos, x->outSpeed};
    const int32_t counts[4] = {x->nbInPos, x->nbInForce, x->nbOutPos, x->nbOutSpeed};
    for (int t = 0; t < 4; t++)
        for (int32_t i = 0; i < counts[t]; i++) masses = std::max(masses, 1 + index(tables[t][i].mass));
    x->offsetMasses = masses;

    // each mass's links in table order
    std::fill(x->massStart, x->massStart + masses + 1, 0);
    for (int32_t j = 0; j < n; j++)
    {
        x->massStart[index(x->links[j].mass1) + 1]++;
        x->massStart[index(x->links[j].mass2) + 1]++;
    }
    for (int32_t m = 0; m < masses; m++) x->massStart[m + 1] += x->massStart[m];
    {
        int32_t *next = x->linkClass;  // borrowed as each mass's fill point
        std::copy(x->massStart, x->massStart + std::min(masses, kova_tilde_elementSlots), next);
        for (int32_t j = 0; j < n; j++)
        {
            x->massEntries[next[index(x->links[j].mass1)]++] = 2 * j;
            x->massEntries[next[index(x->links[j].mass2)]++] = 2 * j + 1;
        }
    }

    // the classes
    x->nbClass = 0;
    for (int32_t j = 0; j < n; j++)
    {
        const int32_t m1 = index(x->links[j].mass1), offset = index(x->links[j].mass2) - m1;
        if (offset > kova_tilde_offsetMargin || offset < -kova_tilde_offsetMargin) return false;
        int32_t copy = 0;  // earlier links from m1 with this offset: it takes the next class of it
        for (int32_t e = x->massStart[m1]; e < x->massStart[m1 + 1] && x->massEntries[e] / 2 < j; e++)
        {
            const LinkRecordTilde &l = x->links[x->massEntries[e] / 2];
            if (x->massEntries[e] % 2 == 0 && index(l.mass2) - index(l.mass1) == offset) copy++;
        }
        int32_t c = 0, seen = 0;
        for (; c < x->nbClass; c++)
            if (x->classOffset[c] == offset && seen++ == copy) break;
        if (c == x->nbClass)
        {
            if (x->nbClass == kova_tilde_offsetClasses) return false;
            x->classOffset[c] = offset;
            x->classFirst[c] = kova_tilde_byMass(m1);
            x->classEnd[c] = kova_tilde_byMass(m1) + 1;
            x->nbClass++;
        }
        x->linkClass[j] = c;
        x->classK[c][kova_tilde_byMass(m1)] = x->links[j].K;
        x->classD[c][kova_tilde_byMass(m1)] = x->links[j].D;
        x->classFirst[c] = std::min(x->classFirst[c], kova_tilde_byMass(m1));
        x->classEnd[c] = std::max(x->classEnd[c], kova_tilde_byMass(m1) + 1);
    }

    // The rounds of group g (masses lanes x g to lanes x g + lanes - 1,
    // as many as the level's registers hold): each takes one class and end,
    // for every lane whose next link is of that class and end; the one that
    // most lanes take next goes first.
    const int lanes = kova_vectors() >= KovaVectors::Avx512 ? 16 : 8;
    const int32_t groups = (masses + lanes - 1) / lanes;
    int32_t rows = 0;
    for (int32_t g = 0; g < groups; g++)
    {
        x->groupRows[g] = rows;
        int32_t next[16], end[16];  // 16: the widest level's lanes
        for (int l = 0; l < lanes; l++)
        {
            const int32_t m = lanes * g + l;
            next[l] = m < masses ? x->massStart[m] : 0;
            end[l] = m < masses ? x->massStart[m + 1] : 0;
        }
        for (;;)
        {
            uint32_t lanesOf[2 * kova_tilde_offsetClasses] = {};
            for (int l = 0; l < lanes; l++)
                if (next[l] < end[l])
                {
                    const int32_t e = x->massEntries[next[l]];
                    lanesOf[2 * x->linkClass[e / 2] + e % 2] |= 1u << l;
                }
            int best = 0;
            for (int k = 1; k < 2 * kova_tilde_offsetClasses; k++)
                if (__builtin_popcount(lanesOf[k]) > __builtin_popcount(lanesOf[best])) best = k;
            if (!lanesOf[best]) break;
            const int32_t c = best / 2, toMass2 = best % 2;
            x->offsetRows[rows++] = KovaTildeOffsetRow{
                c * kova_tilde_offsetLength + kova_tilde_byMass(lanes * g) - (toMass2 ? x->classOffset[c] : 0),
                toMass2 ? 0 : lanesOf[best], toMass2 ? lanesOf[best] : 0};
            for (int l = 0; l < lanes; l++)
                if (lanesOf[best] >> l & 1) next[l]++;
        }
    }
    x->groupRows[groups] = rows;

    x->stepA = 1;
    x->stepC = 0;
    for (int32_t i = 1; i < x->nbMass; i++)
    {
        x->stepA = x->stepA * kova_noiseMultiplier;
        x->stepC = x->stepC * kova_noiseMultiplier + kova_noiseIncrement;
    }
    return true;
}

// The rows of a small network by mass while they are made: lane i (mass i)
// subtracts or adds the force of its link, the one from mass end1[i] to
// end2[i] with K[i] and D[i], or neither.
struct KovaTildeSmallLinks
{
    int32_t end1[kova_tilde_smallSlots];
    int32_t end2[kova_tilde_smallSlots];
    t_float K[kova_tilde_smallSlots];
    t_float D[kova_tilde_smallSlots];
    uint32_t sub;  // lanes whose mass is the link's mass1
    uint32_t add;  // mass2
};

#if KOVA_X86_64
// The rows of a small network by lane, for the level of T. The lane of each
// mass: in order, or with two registers the even masses in the first and
// the odd ones in the second (which puts the neighbours in a string in the
// other register), whichever leaves fewer registers of a row that pick from
// both. Each lane's mass is one end of its link. Where the level picks both
// ends (T::pickBothEnds), both are picked from the registers (T::pick);
// else the other end is, the mass's own values are its lane's, and both
// differences are taken, of which the lane keeps the one in the order of the
// link's ends. Each lane then adds its force with the sign bit flipped where
// the mass is the link's mass1 (which subtracts it exactly), or -0 where the
// row has no link for it (which leaves any sum as it is, -0 too): no blend
// on the sums.
template <class T>
static void kova_tilde_smallLanes(t_kova_tilde *x, const KovaTildeSmallLinks *byMass)
{
    constexpr int slots = kova_tilde_smallSlots, N = T::N, R = slots / N;
    static_assert(R <= 2, "a row's registers pick from at most two");
    const int32_t rows = x->smallRows;
    // the registers each register of row k picks from, with the lanes of `lane`
    auto sources = [&](const int32_t *lane, int32_t k, int r) {
        const KovaTildeSmallLinks &row = byMass[k];
        uint32_t from = 0;
        for (int m = 0; m < slots; m++)
        {
            const bool sub = row.sub >> m & 1;
            if (lane[m] / N != r || !(sub || (row.add >> m & 1))) continue;
            const int32_t e1 = lane[row.end1[m]] / N, e2 = lane[row.end2[m]] / N;
            from |= T::pickBothEnds ? 1u << e1 | 1u << e2 : 1u << (sub ? e2 : e1);
        }
        return from;
    };
    auto mixed = [&](const int32_t *lane) {
        int count = 0;
        for (int32_t k = 0; k < rows; k++)
            for (int r = 0; r < R; r++) count += __builtin_popcount(sources(lane, k, r)) > 1;
        return count;
    };
    int32_t inOrder[slots], byParity[slots];
    for (int m = 0; m < slots; m++)
    {
        inOrder[m] = m;
        byParity[m] = R == 2 ? (m % 2) * N + m / 2 : m;
    }
    const int32_t *lane = R == 2 && mixed(byParity) < mixed(inOrder) ? byParity : inOrder;
    std::copy(lane, lane + slots, x->smallLane);

    for (int32_t k = 0; k < rows; k++)
    {
        const KovaTildeSmallLinks &links = byMass[k];
        KovaTildeSmallRow &row = x->smallRow[k];
        row = KovaTildeSmallRow{};
        for (int m = 0; m < slots; m++)
        {
            const int32_t i = lane[m], e1 = lane[links.end1[m]], e2 = lane[links.end2[m]];
            const bool sub = links.sub >> m & 1, add = links.add >> m & 1;
            row.end1[i] = T::choose(e1);
            row.end2[i] = T::choose(e2);
            row.other[i] = T::choose(sub ? e2 : e1);
            row.K[i] = links.K[m];
            row.D[i] = links.D[m];
            row.keep[i] = kova_tilde_bits(sub || add ? ~0u : 0u);
            row.flip[i] = kova_tilde_bits(add ? 0u : 1u << 31);
            if (sub) row.first |= 1u << i;
        }
        for (int r = 0; r < R; r++) row.from[r] = sources(lane, k, r);
    }
}

// Whether the links of a small network chain its masses from mass 0 on in
// table order, up or down (see t_kova_tilde), and if so its lanes and its
// tables for the level of T.
template <class T>
static void kova_tilde_smallChainLanes(t_kova_tilde *x)
{
    constexpr int slots = kova_tilde_smallSlots, N = T::N, R = slots / N;
    const int32_t n = x->nbLink;
    auto index = [x](const MassRecordTilde *m) { return static_cast<int32_t>(m - x->masses); };
    bool up = n > 0, down = n > 0;
    for (int32_t j = 0; j < n; j++)
    {
        up = up && index(x->links[j].mass1) == j && index(x->links[j].mass2) == j + 1;
        down = down && index(x->links[j].mass1) == j + 1 && index(x->links[j].mass2) == j;
    }
    x->smallChain = up ? 1 : down ? -1 : 0;
    if (!x->smallChain) return;
    KovaTildeSmallChain &c = x->smallChainLanes;
    c = KovaTildeSmallChain{};
    for (int32_t m = 0; m < slots; m++)
    {
        const int32_t i = (m % R) * N + m / R;
        x->smallLane[m] = i;
        const bool before = m >= 1 && m <= n, after = m < n;
        c.K[i] = after ? x->links[m].K : 0;
        c.D[i] = after ? x->links[m].D : 0;
        c.KBefore[i] = before ? x->links[m - 1].K : 0;
        c.DBefore[i] = before ? x->links[m - 1].D : 0;
        c.keepBefore[i] = kova_tilde_bits(before ? ~0u : 0u);
        c.keepAfter[i] = kova_tilde_bits(after ? ~0u : 0u);
        c.before |= (before ? 1u : 0u) << i;
        c.after |= (after ? 1u : 0u) << i;
    }
}
#endif

// How the next blocks go: a small network in registers, else by offsets,
// else the walk in table order (see t_kova_tilde), with the tables each
// needs; decided again only when the tables or the vector level changed.
static void kova_tilde_prepare(t_kova_tilde *x)
{
    if (!x->tablesChanged && x->smallLevel == kova_vectors()) return;
    x->tablesChanged = false;
    x->smallLevel = kova_vectors();
    const int slots = kova_tilde_smallSlots;
    auto inside = [&](const MassRecordTilde *m) { return m - x->masses < slots; };
    bool small = kova_vectors() >= KovaVectors::Avx2 && x->nbMass <= slots && x->nbLink <= slots &&
                 x->nbNLlink == 0 && x->nbInPos == 0 && x->nbInForce == 0;
    for (int32_t j = 0; small && j < x->nbLink; j++) small = inside(x->links[j].mass1) && inside(x->links[j].mass2);
    for (int32_t t = 0; small && t < x->nbOutPos; t++) small = inside(x->outPos[t].mass);
    for (int32_t t = 0; small && t < x->nbOutSpeed; t++) small = inside(x->outSpeed[t].mass);
    x->small = small;
    x->smallChain = 0;
    x->byOffsets = !small && kova_tilde_prepareOffsets(x);
    if (!small) return;

    int32_t rowsOf[kova_tilde_smallSlots] = {};
    KovaTildeSmallLinks byMass[2 * kova_tilde_smallSlots];
    x->smallRows = 0;
    for (int32_t j = 0; j < x->nbLink; j++)
    {
        const LinkRecordTilde &l = x->links[j];
        const int32_t m1 = static_cast<int32_t>(l.mass1 - x->masses), m2 = static_cast<int32_t>(l.mass2 - x->masses);
        for (int end = 0; end < 2; end++)
        {
            const int32_t mass = end ? m2 : m1;
            const int32_t k = rowsOf[mass]++;
            if (k == x->smallRows) byMass[x->smallRows++] = KovaTildeSmallLinks{};
            KovaTildeSmallLinks &row = byMass[k];
            row.end1[mass] = m1;
            row.end2[mass] = m2;
            row.K[mass] = l.K;
            row.D[mass] = l.D;
            (end ? row.add : row.sub) |= 1u << mass;
        }
    }
#if KOVA_X86_64
    if (kova_vectors() >= KovaVectors::Avx512)
    {
        kova_tilde_smallLanes<KovaTildeAvx512>(x, byMass);
        kova_tilde_smallChainLanes<KovaTildeAvx512>(x);
    }
    else
    {
        kova_tilde_smallLanes<KovaTildeAvx2>(x, byMass);
        kova_tilde_smallChainLanes<KovaTildeAvx2>(x);
    }
#endif
}

#if KOVA_X86_64
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// The sums of a small network's link forces, row by row (see
// KovaTildeSmallRow): each row's forces straight from the positions and
// speeds, so that the rows wait only on one another's sums.
template <class T>
struct KovaTildeSmallRows
{
    static constexpr int N = T::N, R = kova_tilde_smallSlots / N;
    static constexpr uint32_t laneBits = (1u << N) - 1;
    typedef typename T::F F;
    typedef typename T::I I;
    const t_kova_tilde *x;

    explicit KovaTildeSmallRows(const t_kova_tilde *x) : x(x) {}
    void operator()(const F *P, const F *V, F *Fm) const
    {
        for (int32_t k = 0; k < x->smallRows; k++)
        {
            const KovaTildeSmallRow *row = &x->smallRow[k];
#pragma GCC unroll 4
            for (int r = 0; r < R; r++)
            {
                const uint32_t sources = row->from[r];
                if (!sources) continue;
                F dP, dV;  // end1's values less end2's
                if (T::pickBothEnds)
                {
                    const I e1 = T::loadInts(row->end1 + r * N), e2 = T::loadInts(row->end2 + r * N);
                    dP = T::pick(P, e1, sources) - T::pick(P, e2, sources);
                    dV = T::pick(V, e1, sources) - T::pick(V, e2, sources);
                }
                else
                {
                    const I o = T::loadInts(row->other + r * N);
                    const F Po = T::pick(P, o, sources), Vo = T::pick(V, o, sources);
                    const typename T::Mask m1 = T::mask(row->first >> (r * N) & laneBits);
                    dP = T::select(m1, P[r] - Po, Po - P[r]);
                    dV = T::select(m1, V[r] - Vo, Vo - V[r]);
                }
                const F G = kova_tilde_linkForce(T::load(row->K + r * N), T::load(row->D + r * N), dP, dV);
                Fm[r] = Fm[r] + T::flipSigns(T::keepBits(G, T::load(row->keep + r * N)), T::load(row->flip + r * N));
            }
        }
    }
};

// The sums of a small network whose links chain its masses from mass 0 on
// (see KovaTildeSmallChain): link t's force in the lane of mass t, which
// with R registers is lane t / R of register t % R, so that its other end,
// mass t + 1, is the same lane of the next register or, from the last, the
// next lane of the first. Each mass takes the force of the link before it,
// then of the link after it, with the signs of the table's order: -0 added
// or +0 subtracted where it has no such link, which leaves any sum as it is.
// The link before a mass of any register but the first is the link after
// the mass in the same lane of the register before, whose force is taken as
// it is. The first register's masses are joined by the link before them to
// the lane before in the last register: that force is taken again in their
// own lanes, from positions and speeds picked one lane on, so that the sums
// wait on no pick of the forces (with one register, every link's force is
// taken twice so).
template <class T, bool Down>
struct KovaTildeSmallChainSums
{
    static constexpr int N = T::N, R = kova_tilde_smallSlots / N;
    typedef typename T::F F;
    typedef typename T::I I;
    typedef typename T::Mask Mask;
    F K[R], D[R], KBefore, DBefore, keepBefore[R], keepAfter[R], minusZero;
    Mask before[R], after[R];
    I nextLane, laneBefore;  // lane k picks lane k + 1, lane k - 1

    explicit KovaTildeSmallChainSums(const t_kova_tilde *x)
    {
        const KovaTildeSmallChain &c = x->smallChainLanes;
        for (int r = 0; r < R; r++)
        {
            K[r] = T::load(c.K + r * N);
            D[r] = T::load(c.D + r * N);
            keepBefore[r] = T::load(c.keepBefore + r * N);
            keepAfter[r] = T::load(c.keepAfter + r * N);
            before[r] = T::mask(c.before >> (r * N) & ((1u << N) - 1));
            after[r] = T::mask(c.after >> (r * N) & ((1u << N) - 1));
        }
        KBefore = T::load(c.KBefore);
        DBefore = T::load(c.DBefore);
        float minusZeros[N];
        int32_t next[N], previous[N];
        for (int k = 0; k < N; k++)
        {
            minusZeros[k] = -0.f;
            next[k] = T::choose(std::min(k + 1, N - 1));
            previous[k] = T::choose(std::max(k - 1, 0));
        }
        minusZero = T::load(minusZeros);
        nextLane = T::loadInts(next);
        laneBefore = T::loadInts(previous);
    }
    void operator()(const F *P, const F *V, F *Fm) const
    {
        auto force = [](F K, F D, F P1, F V1, F P2, F V2) {  // of a link from mass 1 to mass 2, up or down
            return Down ? kova_tilde_linkForce(K, D, P2 - P1, V2 - V1) : kova_tilde_linkForce(K, D, P1 - P2, V1 - V2);
        };
        F G[R];
#pragma GCC unroll 4
        for (int r = 0; r < R; r++)
            G[r] = r + 1 < R ? force(K[r], D[r], P[r], V[r], P[r + 1], V[r + 1])
                             : force(K[r], D[r], P[r], V[r], T::pick(P, nextLane, 1), T::pick(V, nextLane, 1));
        const F G0 = force(KBefore, DBefore, T::pick(&P[R - 1], laneBefore, 1), T::pick(&V[R - 1], laneBefore, 1), P[0], V[0]);
#pragma GCC unroll 4
        for (int r = 0; r < R; r++)
        {
            const F Gb = r > 0 ? G[r - 1] : G0;
            if (Down)
                Fm[r] = (Fm[r] - T::keepBits(Gb, keepBefore[r])) + T::select(after[r], G[r], minusZero);
            else
                Fm[r] = (Fm[r] + T::select(before[r], Gb, minusZero)) - T::keepBits(G[r], keepAfter[r]);
        }
    }
};

// A whole block of a small network, its masses in registers (R of them, N
// lanes each): per step the links' forces all at once, their sums row by
// row, then the masses 1 to nbMass - 1; the records are read at the start
// and written at the end.
template <class T, class Sums>
__attribute__((always_inline)) inline void kova_tilde_smallBlockVector(t_kova_tilde *x, t_sample *const *out, int n)
{
    constexpr int slots = kova_tilde_smallSlots, N = T::N, R = slots / N;
    typedef typename T::F F;
    typedef typename T::I I;
    typedef typename T::Mask Mask;
    static_assert(R * N == slots, "the slots fill whole registers");
    constexpr uint32_t laneBits = (1u << N) - 1;
    const Sums sums(x);
    // the lane of mass m: m itself with one register, which spares the
    // lookups in the short blocks of the smallest networks
    auto lane = [x](long m) -> int { return R == 1 ? static_cast<int>(m) : x->smallLane[m]; };
    alignas(64) float invMass[slots], speed[slots], pos[slots], force[slots];
    // lane(m) draws with the generator advanced m draws
    alignas(64) uint32_t jumpA[slots], jumpC[slots];
    const int32_t count = std::max(0, x->nbMass - 1);
    uint32_t movingBits = 0;  // masses 1 to count
    for (int m = 0; m < slots; m++)
    {
        const int i = lane(m);
        invMass[i] = x->masses[m].invMass;
        speed[i] = x->masses[m].speedX;
        pos[i] = x->masses[m].posX;
        force[i] = x->masses[m].forceX;
        jumpA[i] = kova_tilde_jump.a[m];
        jumpC[i] = kova_tilde_jump.c[m];
        if (m >= 1 && m <= count) movingBits |= 1u << i;
    }
    F M[R], V[R], P[R], Fm[R];
    I A[R], C[R];
    Mask moving[R];
#pragma GCC unroll 4
    for (int r = 0; r < R; r++)
    {
        M[r] = T::load(invMass + r * N);
        V[r] = T::load(speed + r * N);
        P[r] = T::load(pos + r * N);
        Fm[r] = T::load(force + r * N);
        A[r] = T::loadInts(jumpA + r * N);
        C[r] = T::loadInts(jumpC + r * N);
        moving[r] = T::mask(movingBits >> (r * N) & laneBits);
    }
    const uint32_t stepA = kova_tilde_jump.a[count], stepC = kova_tilde_jump.c[count];

    uint32_t seed = x->seed;
    const int64_t iterations = x->nbIteration;

    // The masses as they are after each sample, for the output taps,
    // summed a stretch of samples at a time.
    constexpr int stretch = 64;
    alignas(64) float posAt[stretch][slots], speedAt[stretch][slots];
    for (int s0 = 0; s0 < n; s0 += stretch)
    {
        const int length = std::min(stretch, n - s0);
        for (int s = 0; s < length; s++)
        {
            for (int64_t it = 0; it < iterations; it++)
            {
                sums(P, V, Fm);
#pragma GCC unroll 4
                for (int r = 0; r < R; r++)
                {
                    const F noise = T::noise(seed, A[r], C[r]);
                    V[r] = T::select(moving[r], Fm[r] * M[r] + V[r], V[r]);
                    Fm[r] = T::select(moving[r], noise, Fm[r]);
                    P[r] = T::select(moving[r], V[r] + P[r], P[r]);
                }
                seed = stepA * seed + stepC;
            }
#pragma GCC unroll 4
            for (int r = 0; r < R; r++)
            {
                T::store(posAt[s] + r * N, P[r]);
                T::store(speedAt[s] + r * N, V[r]);
            }
        }
        for (int32_t o = 0; o < x->nbOutlet; o++) std::fill(out[o] + s0, out[o] + s0 + length, 0.f);
        for (const TapRecordTilde *t = x->outPos, *e = t + x->nbOutPos; t < e; t++)
        {
            const int i = lane(t->mass - x->masses);
            t_sample *o = out[t->channel] + s0;
            for (int s = 0; s < length; s++) o[s] = posAt[s][i] * t->coef + o[s];
        }
        for (const TapRecordTilde *t = x->outSpeed, *e = t + x->nbOutSpeed; t < e; t++)
        {
            const int i = lane(t->mass - x->masses);
            t_sample *o = out[t->channel] + s0;
            for (int s = 0; s < length; s++) o[s] = speedAt[s][i] * t->coef + o[s];
        }
    }

#pragma GCC unroll 4
    for (int r = 0; r < R; r++)
    {
        T::store(pos + r * N, P[r]);
        T::store(speed + r * N, V[r]);
        T::store(force + r * N, Fm[r]);
    }
    for (int m = 0; m < slots; m++)
    {
        const int i = lane(m);
        x->masses[m].speedX = speed[i];
        x->masses[m].posX = pos[i];
        x->masses[m].forceX = force[i];
    }
    x->seed = seed;
    if (n > 0) x->iteration = iterations;
}

// A small network's block at the level of T, by the rows or along its chain.
template <class T>
__attribute__((always_inline)) inline void kova_tilde_smallBlockLevel(t_kova_tilde *x, t_sample *const *out, int n)
{
    if (x->smallChain > 0)
        kova_tilde_smallBlockVector<T, KovaTildeSmallChainSums<T, false>>(x, out, n);
    else if (x->smallChain < 0)
        kova_tilde_smallBlockVector<T, KovaTildeSmallChainSums<T, true>>(x, out, n);
    else
        kova_tilde_smallBlockVector<T, KovaTildeSmallRows<T>>(x, out, n);
}

__attribute__((target("avx2"), flatten)) static void kova_tilde_smallBlockAvx2(t_kova_tilde *x, t_sample *const *out, int n)
{
    kova_tilde_smallBlockLevel<KovaTildeAvx2>(x, out, n);
}

__attribute__((target("avx512f"), flatten)) static void kova_tilde_smallBlockAvx512(t_kova_tilde *x, t_sample *const *out,
                                                                                    int n)
{
    kova_tilde_smallBlockLevel<KovaTildeAvx512>(x, out, n);
}

// A block by offsets (see t_kova_tilde), N masses to a group. Per step: the
// input taps, every class's forces, then group by group the sums and the
// masses 1 to nbMass - 1, each group's draws from one jump of the generator.
template <class T>
__attribute__((always_inline)) inline void kova_tilde_offsetBlockVector(t_kova_tilde *x, const t_sample *const *in,
                                                                       t_sample *const *out, int n)
{
    constexpr int N = T::N;
    typedef typename T::F F;
    const int32_t masses = x->offsetMasses, groups = (masses + N - 1) / N;
    float *invMass = x->byMassInvMass, *speed = x->byMassSpeed, *pos = x->byMassPos, *force = x->byMassForce;
    for (int32_t m = 0; m < masses; m++)
    {
        const int32_t i = kova_tilde_byMass(m);
        invMass[i] = x->masses[m].invMass;
        speed[i] = x->masses[m].speedX;
        pos[i] = x->masses[m].posX;
        force[i] = x->masses[m].forceX;
    }
    auto at = [&](float *table, const MassRecordTilde *m) -> float & {
        return table[kova_tilde_byMass(static_cast<int32_t>(m - x->masses))];
    };
    // lane i draws with the generator advanced i draws
    const typename T::I A = T::loadInts(kova_tilde_jump.a), C = T::loadInts(kova_tilde_jump.c);
    const float *classForce = &x->classForce[0][0];
    uint32_t seed = x->seed;

    for (int s = 0; s < n; s++)
    {
        for (int64_t it = 0; it < x->nbIteration; it++)
        {
            for (const TapRecordTilde *t = x->inPos, *e = t + x->nbInPos; t < e; t++)
                at(pos, t->mass) = t->coef * in[t->channel][s];
            for (const TapRecordTilde *t = x->inForce, *e = t + x->nbInForce; t < e; t++)
                at(force, t->mass) = t->coef * in[t->channel][s] + at(force, t->mass);

            // every class's forces, by mass1
            for (int32_t c = 0; c < x->nbClass; c++)
            {
                const int32_t offset = x->classOffset[c];
                const float *K = x->classK[c], *D = x->classD[c];
                float *G = x->classForce[c];
                for (int32_t i = x->classFirst[c]; i < x->classEnd[c]; i += N)
                {
                    T::store(G + i, kova_tilde_linkForce(T::load(K + i), T::load(D + i),
                                                         T::load(pos + i) - T::load(pos + i + offset),
                                                         T::load(speed + i) - T::load(speed + i + offset)));
                }
            }

            uint32_t groupSeed = seed;
            const KovaTildeOffsetRow *row = x->offsetRows;
            for (int32_t g = 0; g < groups; g++)
            {
                const int32_t i = kova_tilde_byMass(N * g);
                F Fm = T::load(force + i);
                for (const KovaTildeOffsetRow *rowEnd = x->offsetRows + x->groupRows[g + 1]; row < rowEnd; row++)
                {
                    const F G = T::load(classForce + row->source);
                    if (row->sub)
                        Fm = T::maskedSub(Fm, T::mask(row->sub), G);
                    else
                        Fm = T::maskedAdd(Fm, T::mask(row->add), G);
                }
                // masses 1 to nbMass - 1 of the group move
                const int lo = std::max(0, 1 - N * g), hi = std::min(N, x->nbMass - N * g);
                const typename T::Mask moving = T::mask(hi > lo ? ((1u << hi) - 1) & ~((1u << lo) - 1) : 0);
                const F noise = T::noise(groupSeed, A, C);
                groupSeed = kova_tilde_jump.a[N] * groupSeed + kova_tilde_jump.c[N];
                F V = T::load(speed + i), P = T::load(pos + i);
                V = T::select(moving, Fm * T::load(invMass + i) + V, V);
                Fm = T::select(moving, noise, Fm);
                P = T::select(moving, V + P, P);
                T::store(speed + i, V);
                T::store(pos + i, P);
                T::store(force + i, Fm);
            }
            seed = x->stepA * seed + x->stepC;
        }
        for (int32_t o = 0; o < x->nbOutlet; o++) out[o][s] = 0;
        for (const TapRecordTilde *t = x->outPos, *e = t + x->nbOutPos; t < e; t++)
            out[t->channel][s] = at(pos, t->mass) * t->coef + out[t->channel][s];
        for (const TapRecordTilde *t = x->outSpeed, *e = t + x->nbOutSpeed; t < e; t++)
            out[t->channel][s] = at(speed, t->mass) * t->coef + out[t->channel][s];
    }

    for (int32_t m = 0; m < masses; m++)
    {
        const int32_t i = kova_tilde_byMass(m);
        x->masses[m].speedX = speed[i];
        x->masses[m].posX = pos[i];
        x->masses[m].forceX = force[i];
    }
    x->seed = seed;
    if (n > 0) x->iteration = x->nbIteration;
}

__attribute__((target("avx2"), flatten)) static void kova_tilde_offsetBlockAvx2(t_kova_tilde *x, const t_sample *const *in,
                                                                                 t_sample *const *out, int n)
{
    kova_tilde_offsetBlockVector<KovaTildeAvx2>(x, in, out, n);
}

__attribute__((target("avx512f"), flatten)) static void kova_tilde_offsetBlockAvx512(t_kova_tilde *x,
                                                                                     const t_sample *const *in,
                                                                                     t_sample *const *out, int n)
{
    kova_tilde_offsetBlockVector<KovaTildeAvx512>(x, in, out, n);
}
#pragma GCC diagnostic pop
#endif  // KOVA_X86_64

void kova_tilde_block(t_kova_tilde *x, int n)
{
    // Cursors for the block: the vectors change only in the "dsp" method.
    const t_sample *in[kova_tilde_maxChannels];
    t_sample *out[kova_tilde_maxChannels];
    for (int32_t i = 0; i < x->nbInlet; i++) in[i] = x->inVec[i];
    for (int32_t o = 0; o < x->nbOutlet; o++) out[o] = x->outVec[o];
    kova_tilde_prepare(x);
#if KOVA_X86_64
    const bool avx512 = x->smallLevel >= KovaVectors::Avx512;
    if (x->small)
    {
        avx512 ? kova_tilde_smallBlockAvx512(x, out, n) : kova_tilde_smallBlockAvx2(x, out, n);
        return;
    }
    if (x->byOffsets)
    {
        avx512 ? kova_tilde_offsetBlockAvx512(x, in, out, n) : kova_tilde_offsetBlockAvx2(x, in, out, n);
        return;
    }
#endif

    for (int s = 0; s < n; s++)
    {
        // Every step of one sample reads the same input sample; the outputs
        // are written after the last, so an inlet and an outlet may share
        // one vector.
        for (x->iteration = 0; x->iteration < x->nbIteration; x->iteration++)
        {
            kova_tilde_inputs(x, in, s);
            kova_tilde_links(x);
            kova_tilde_NLlinks(x);
            kova_tilde_masses(x);
        }
        kova_tilde_outputs(x, out, s);
    }
}

static t_int *kova_tilde_perform(t_int *w)
{
    kova_tilde_block(reinterpret_cast<t_kova_tilde *>(w[1]), static_cast<int>(w[2]));
    return w + 3;
}

// The host's signals: the inlets' (leftmost first), then the outlets'.
static void kova_tilde_dsp(t_kova_tilde *x, t_signal **sp)
{
    for (int32_t i = 0; i < x->nbInlet; i++) x->inVec[i] = sp[i]->s_vec;
    for (int32_t o = 0; o < x->nbOutlet; o++) x->outVec[o] = sp[x->nbInlet + o]->s_vec;
    dsp_add(kova_tilde_perform, 2, x, static_cast<t_int>(sp[0]->s_n));
}

void kova_tilde_addDsp(t_class *c)
{
    class_addmethod(c, (t_method)kova_tilde_dsp, gensym("dsp"), A_CANT, A_NULL);
}
