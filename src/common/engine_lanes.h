// What the message engines' steps share for moving records eight at a time:
// on x86-64, rows of eight floats (one record each) turned into columns (one
// field each) and back, for the AVX2 lanes; everywhere, the cursor that moves
// the masses in eights ahead of the links of large tables.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine_step.h"
#include "vectors.h"

#if KOVA_X86_64
#include <immintrin.h>
#endif

namespace {

#if KOVA_X86_64

// Eight rows of eight floats to eight columns; the same again turns them back.
__attribute__((target("avx2"))) KOVA_STEP_INLINE void kova_transpose8(__m256 v[8])
{
    __m256 t[8], u[8];
#pragma GCC unroll 8
    for (int j = 0; j < 8; j += 2)
    {
        t[j] = _mm256_unpacklo_ps(v[j], v[j + 1]);
        t[j + 1] = _mm256_unpackhi_ps(v[j], v[j + 1]);
    }
#pragma GCC unroll 8
    for (int j = 0; j < 8; j += 4)
    {
        u[j] = _mm256_shuffle_ps(t[j], t[j + 2], 0x44);
        u[j + 1] = _mm256_shuffle_ps(t[j], t[j + 2], 0xee);
        u[j + 2] = _mm256_shuffle_ps(t[j + 1], t[j + 3], 0x44);
        u[j + 3] = _mm256_shuffle_ps(t[j + 1], t[j + 3], 0xee);
    }
#pragma GCC unroll 8
    for (int j = 0; j < 4; j++)
    {
        v[j] = _mm256_permute2f128_ps(u[j], u[j + 4], 0x20);
        v[j + 4] = _mm256_permute2f128_ps(u[j], u[j + 4], 0x31);
    }
}

// Four floats of eight records, rows j and j + 4 in the halves of v[j], to
// four columns of eight; the same again turns them back.
__attribute__((target("avx2"))) KOVA_STEP_INLINE void kova_transpose4x8(__m256 v[4])
{
    const __m256 t0 = _mm256_unpacklo_ps(v[0], v[1]), t1 = _mm256_unpackhi_ps(v[0], v[1]);
    const __m256 t2 = _mm256_unpacklo_ps(v[2], v[3]), t3 = _mm256_unpackhi_ps(v[2], v[3]);
    v[0] = _mm256_shuffle_ps(t0, t2, 0x44);
    v[1] = _mm256_shuffle_ps(t0, t2, 0xee);
    v[2] = _mm256_shuffle_ps(t1, t3, 0x44);
    v[3] = _mm256_shuffle_ps(t1, t3, 0xee);
}

// The forces N speed components of eight masses start the next step with,
// as the plain mass routine forms them for a drive of +0: the damping times
// the speed, plus the drive's product with the speed (a zero whose sign can
// still change a zero force) where the speed is not 0. Returns the lanes
// whose sum of squared speeds overflows, for the plain routine to redo.
template <int N>
__attribute__((target("avx2"))) KOVA_STEP_INLINE __m256 kova_laneForces(__m256 dEnv, const __m256 (&speed)[N],
                                                                      __m256 (&force)[N])
{
    const __m256 damping = _mm256_xor_ps(dEnv, _mm256_set1_ps(-0.f));
    __m256 sum = _mm256_mul_ps(speed[0], speed[0]);
#pragma GCC unroll 3
    for (int k = 1; k < N; k++) sum = _mm256_add_ps(sum, _mm256_mul_ps(speed[k], speed[k]));
    const __m256 moving = _mm256_cmp_ps(sum, _mm256_setzero_ps(), _CMP_NEQ_UQ);
    const __m256 drive = _mm256_setzero_ps();
#pragma GCC unroll 3
    for (int k = 0; k < N; k++)
    {
        const __m256 damped = _mm256_mul_ps(damping, speed[k]);
        force[k] = _mm256_blendv_ps(damped, _mm256_add_ps(_mm256_mul_ps(drive, speed[k]), damped), moving);
    }
    return _mm256_andnot_ps(_mm256_cmp_ps(sum, _mm256_set1_ps(FLT_MAX), _CMP_LE_OQ), moving);
}
#endif  // KOVA_X86_64

// KovaMassCursor's moves in whole groups of eight (fewer at the end of the
// table): for the one pass of tables larger than the caches, where a link
// reads masses moved some way before it. Each group is moved by
// moveGroup(first, count).
template <class Mass>
class KovaLaneCursor
{
public:
    KovaLaneCursor(Mass *masses, int32_t count)
        : next(masses), end(masses + count), asked(reinterpret_cast<const char *>(masses))
    {
    }

    // Moves the groups from the first mass not moved yet up to the one
    // holding `last` and some way past it.
    template <class MoveGroup>
    KOVA_STEP_INLINE void moveThrough(const Mass *last, MoveGroup moveGroup)
    {
        if (last >= next) moveBefore(end - last > lead ? last + lead + 1 : end, moveGroup);
    }

    template <class MoveGroup>
    KOVA_STEP_INLINE void moveRest(MoveGroup moveGroup)
    {
        moveBefore(end, moveGroup);
    }

    // Before links i to i + 7 of n are first read: asks early for the link
    // records some way ahead and for the masses the links will soon reach,
    // which keeps the memory busy while the arithmetic runs (measured best:
    // the records 48 links ahead, whole; the masses up to 90 past the highest
    // end of the links at hand), then moves the masses through
    // that end, lastEnd(link) being a link's highest end.
    template <class Link, class LastEnd, class MoveGroup>
    KOVA_STEP_INLINE void moveForLinks(const Link *links, int32_t i, int32_t n, LastEnd lastEnd, MoveGroup moveGroup)
    {
        const int32_t linksAhead = 48;
        const std::ptrdiff_t massesAhead = 90;
        if (n - i > linksAhead + 8)
        {
            const char *ahead = reinterpret_cast<const char *>(links + i + linksAhead);
#pragma GCC unroll 16
            for (size_t b = 0; b < 8 * sizeof(Link); b += 64) __builtin_prefetch(ahead + b, 1);
        }
        const Mass *last = lastEnd(links[i]);
        for (int32_t j = i + 1; j < i + 8 && j < n; j++)
            if (lastEnd(links[j]) > last) last = lastEnd(links[j]);
        // Each line of masses asked for once, whatever the links' order.
        const char *const until = reinterpret_cast<const char *>(end - last > massesAhead ? last + massesAhead : end);
        for (; asked < until; asked += 64) __builtin_prefetch(asked, 1);
        moveThrough(last, moveGroup);
    }

private:
    template <class MoveGroup>
    KOVA_STEP_INLINE void moveBefore(const Mass *stop, MoveGroup moveGroup)
    {
        while (next < stop)
        {
            const int32_t count = end - next < 8 ? static_cast<int32_t>(end - next) : 8;
            moveGroup(next, count);
            next += count;
        }
    }

    static constexpr std::ptrdiff_t lead = 16;
    Mass *next, *const end;
    const char *asked;  // the masses asked for early end before it
};

}  // namespace
