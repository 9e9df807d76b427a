// What the message engines' steps share: the pass that moves the masses
// interleaved with the link pass.
//
// A step moves every mass (which reads and writes that mass alone), then lets
// every link add its force into its masses. A mass only needs moving before
// the first link of the step that reads it, so the two passes can run as one:
// before each link, the masses up to its highest end are moved, in table
// order, each once. Every record then sees the operations of the two passes
// in their very order, and a table whose links follow the order of their
// masses comes through the cache once per step rather than twice: what counts
// for tables larger than the caches.
#pragma once

#include <cstddef>
#include <cstdint>

// For the routines of a step's inner loops: inlined wherever they are used,
// so that the plain step and the other one are both compiled as one loop.
#define KOVA_STEP_INLINE inline __attribute__((always_inline))

namespace {

// Tables that fit in the processor's caches step faster in two passes, the
// masses then the links, than in one: the bytes of masses and links from which
// a step takes one pass (measured on models of 10^3 to 10^6 links).
constexpr int64_t kova_onePassFrom = int64_t(32) << 20;

template <class Engine>
int64_t kova_tableBytes(const Engine *x)
{
    return int64_t(x->nbMass) * int64_t(sizeof *x->masses) + int64_t(x->nbLink) * int64_t(sizeof *x->links);
}

template <class Mass>
class KovaMassCursor
{
public:
    KovaMassCursor(Mass *masses, int32_t count) : next(masses), end(masses + count) {}

    // Once a link reaches a mass not moved yet, moves the masses from there
    // up to `last` and some way past it, in one run: a link reading a mass
    // just written would wait for the write to land, and a run of moves
    // between links keeps the moves out of the links' way.
    template <class Move>
    KOVA_STEP_INLINE void moveThrough(const Mass *last, Move move)
    {
        if (last < next) return;
        Mass *stop = end - last > lead ? const_cast<Mass *>(last) + lead + 1 : end;
        for (; next < stop; next++) move(*next);
    }

    // Moves the masses that no link read.
    template <class Move>
    KOVA_STEP_INLINE void moveRest(Move move)
    {
        for (; next < end; next++) move(*next);
    }

private:
    static constexpr std::ptrdiff_t lead = 16;
    Mass *next, *const end;
};

}  // namespace
