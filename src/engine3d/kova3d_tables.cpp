// Table outputs: a quantity of every mass or link, or of those of one Id,
// written into a named array for drawing. Only whole elements are written;
// words past the last one written keep what they held. Nothing is sent.

#include <cmath>
#include <iterator>

#include "../common/engine_tables.h"
#include "kova3d_outputs.h"

// Turns one record into k table words. Output is a type that supplies Record, the word count k and
// a static put() that fills k floats; Kova3dSpherical and Kova3dLinkEnds below have this shape.
// kova3d_writeTable passes this function to the shared writer as a template argument, so the
// choice of quantity is settled at compile time. The caller must give w room for k words.
template <class Output>
static void kova3d_putWords(const typename Output::Record &r, t_word *w)
{
    // put() writes packed floats, while a t_word is a union that can be wider than its float
    // member. The values therefore go through v and are stored one word at a time; letting put()
    // write straight over w would misplace the values after the first wherever the two sizes
    // differ.
    t_float v[Output::k];
    Output::put(r, v);
    for (int j = 0; j < Output::k; j++) w[j].w_float = v[j];
}

// "<array>" or "<array> <Id>"; the link outputs write links, the others masses.
template <class Output>
static void kova3d_writeTable(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    using Record = typename Output::Record;
    // The record type alone picks the table: Kova3dTable<Record> gives both the array and its
    // count, so the two cannot be mixed up between masses and links. The array name and the
    // optional Id are still unread in argv and are left to kova_writeTable.
    kova_writeTable<Record, Output::k, kova3d_putWords<Output>>(x, Kova3dTable<Record>::records(x),
                                                                Kova3dTable<Record>::count(x), argc, argv);
}

// r, θ from +X, φ in the Y-Z plane from +Y toward +Z. A mass at the origin
// has no direction: θ is 0/0, written as NaN.
struct Kova3dSpherical
{
    using Record = MassRecord3D;
    // Has to match the number of slots put() fills, since kova3d_putWords sizes its buffer by it.
    static constexpr int k = 3;
    static void put(const MassRecord3D &m, t_float *out)
    {
        t_float x = m.posX, y = m.posY, z = m.posZ;
        // The squares are summed before the widening, and only the root is taken in double. A mass
        // at (1, 2, 2) gives 1 + (4 + 4) = 9, so r = 3, θ = acos(1/3), about 1.231, and φ =
        // atan2(2, 2), about 0.785.
        t_float r = static_cast<t_float>(std::sqrt(static_cast<double>(x * x + (y * y + z * z))));
        out[0] = r;
        // Runs from 0 on +X to π on -X. The divisor is r after its rounding to t_float, the same
        // value that went to out[0].
        out[1] = static_cast<t_float>(std::acos(static_cast<double>(x / r)));
        // φ does not use r, and atan2 accepts two zeros, so a mass at the origin or elsewhere on
        // the X axis still gets a number here.
        out[2] = static_cast<t_float>(std::atan2(static_cast<double>(z), static_cast<double>(y)));
    }
};

// Both ends' positions, or one part of them: end 1 first.
template <Kova3dPart part>
struct Kova3dLinkEnds
{
    using Record = LinkRecord3D;
    // Both ends use the same part, hence twice its width: a part of three words makes six per
    // link, words 0 to 2 for end 1 and 3 to 5 for end 2.
    static constexpr int k = 2 * kova3d_words(part);
    static void put(const LinkRecord3D &l, t_float *out)
    {
        kova3d_putPart<part>(kova3d_linkEnd1Pos(l), out);
        // The offset is the width of one part, so end 2 starts right after end 1 and the two calls
        // together fill exactly k slots.
        kova3d_putPart<part>(kova3d_linkEnd2Pos(l), out + kova3d_words(part));
    }
};

using P = Kova3dPart;
using M = MassRecord3D;
using L = LinkRecord3D;

// One row per selector; the two names of a quantity share one handler.
template <class Output>
static KovaMessage kova3d_table(const char *selector)
{
    // The cast to t_method drops the handler's signature, so the compiler no longer checks it
    // against the argument kind. KovaArgs::Free has to stay paired with a handler taking
    // (selector, argc, argv), as kova3d_writeTable does.
    return {selector, (t_method)kova3d_writeTable<Output>, KovaArgs::Free};
}

// Shorthand for the common case of one quantity and one part of it. The explicit template
// arguments choose between the two overloads: a single Output type takes the one above, while a
// record, a quantity and a part take this one, which wraps them in a Kova3dOutput.
template <class Record, Kova3dQuantity<Record> quantity, Kova3dPart part>
static KovaMessage kova3d_table(const char *selector)
{
    return kova3d_table<Kova3dOutput<Record, quantity, part>>(selector);
}

// Rows with equal template arguments, such as massesPosXT and massPosXT, get the same handler, so
// a change to one name of a pair must be made to the other as well. The rows come from ordinary
// function calls, so code running during the static initialisation of another source file should
// not count on them being filled in yet.
const KovaMessage kova3d_table_messages[] = {
    kova3d_table<M, kova3d_massPosVector, P::Vector>("massesPosT"),
    kova3d_table<M, kova3d_massPosVector, P::Vector>("massPosT"),
    kova3d_table<M, kova3d_massSpeedVector, P::Vector>("massesSpeedsT"),
    kova3d_table<M, kova3d_massSpeedVector, P::Vector>("massSpeedT"),
    kova3d_table<M, kova3d_massForceVector, P::Vector>("massesForcesT"),
    kova3d_table<M, kova3d_massForceVector, P::Vector>("massForceT"),
    kova3d_table<M, kova3d_massPosVector, P::X>("massesPosXT"),
    kova3d_table<M, kova3d_massPosVector, P::X>("massPosXT"),
    kova3d_table<M, kova3d_massSpeedVector, P::X>("massesSpeedsXT"),
    kova3d_table<M, kova3d_massSpeedVector, P::X>("massSpeedXT"),
    kova3d_table<M, kova3d_massForceVector, P::X>("massesForcesXT"),
    kova3d_table<M, kova3d_massForceVector, P::X>("massForceXT"),
    kova3d_table<M, kova3d_massPosVector, P::Y>("massesPosYT"),
    kova3d_table<M, kova3d_massPosVector, P::Y>("massPosYT"),
    kova3d_table<M, kova3d_massSpeedVector, P::Y>("massesSpeedsYT"),
    kova3d_table<M, kova3d_massSpeedVector, P::Y>("massSpeedYT"),
    kova3d_table<M, kova3d_massForceVector, P::Y>("massesForcesYT"),
    kova3d_table<M, kova3d_massForceVector, P::Y>("massForceYT"),
    kova3d_table<M, kova3d_massPosVector, P::Z>("massesPosZT"),
    kova3d_table<M, kova3d_massPosVector, P::Z>("massPosZT"),
    kova3d_table<M, kova3d_massSpeedVector, P::Z>("massesSpeedsZT"),
    kova3d_table<M, kova3d_massSpeedVector, P::Z>("massSpeedZT"),
    kova3d_table<M, kova3d_massForceVector, P::Z>("massesForcesZT"),
    kova3d_table<M, kova3d_massForceVector, P::Z>("massForceZT"),
    kova3d_table<M, kova3d_massPosVector, P::Norm>("massesPosNormT"),
    kova3d_table<M, kova3d_massPosVector, P::Norm>("massPosNormT"),
    kova3d_table<M, kova3d_massSpeedVector, P::Norm>("massesSpeedsNormT"),
    kova3d_table<M, kova3d_massSpeedVector, P::Norm>("massSpeedNormT"),
    kova3d_table<M, kova3d_massForceVector, P::Norm>("massesForcesNormT"),
    kova3d_table<M, kova3d_massForceVector, P::Norm>("massForceNormT"),
    kova3d_table<Kova3dSpherical>("massPosSphericalT"),

    kova3d_table<L, kova3d_linkMidpoint, P::Vector>("linksPosT"),
    kova3d_table<L, kova3d_linkMidpoint, P::Vector>("linkPosT"),
    kova3d_table<L, kova3d_linkSpan, P::Vector>("linksLengthT"),
    kova3d_table<L, kova3d_linkSpan, P::Vector>("linkLengthT"),
    kova3d_table<L, kova3d_linkMeanSpeed, P::Vector>("linksPosSpeedT"),
    kova3d_table<L, kova3d_linkMeanSpeed, P::Vector>("linkPosSpeedT"),
    kova3d_table<L, kova3d_linkSpeedDifference, P::Vector>("linksLengthSpeedT"),
    kova3d_table<L, kova3d_linkSpeedDifference, P::Vector>("linkLengthSpeedT"),
    kova3d_table<L, kova3d_linkMidpoint, P::X>("linksPosXT"),
    kova3d_table<L, kova3d_linkMidpoint, P::X>("linkPosXT"),
    kova3d_table<L, kova3d_linkSpan, P::X>("linksLengthXT"),
    kova3d_table<L, kova3d_linkSpan, P::X>("linkLengthXT"),
    kova3d_table<L, kova3d_linkMeanSpeed, P::X>("linksPosSpeedXT"),
    kova3d_table<L, kova3d_linkMeanSpeed, P::X>("linkPosSpeedXT"),
    kova3d_table<L, kova3d_linkSpeedDifference, P::X>("linksLengthSpeedXT"),
    kova3d_table<L, kova3d_linkSpeedDifference, P::X>("linkLengthSpeedXT"),
    kova3d_table<L, kova3d_linkMidpoint, P::Y>("linksPosYT"),
    kova3d_table<L, kova3d_linkMidpoint, P::Y>("linkPosYT"),
    kova3d_table<L, kova3d_linkSpan, P::Y>("linksLengthYT"),
    kova3d_table<L, kova3d_linkSpan, P::Y>("linkLengthYT"),
    kova3d_table<L, kova3d_linkMeanSpeed, P::Y>("linksPosSpeedYT"),
    kova3d_table<L, kova3d_linkMeanSpeed, P::Y>("linkPosSpeedYT"),
    kova3d_table<L, kova3d_linkSpeedDifference, P::Y>("linksLengthSpeedYT"),
    kova3d_table<L, kova3d_linkSpeedDifference, P::Y>("linkLengthSpeedYT"),
    kova3d_table<L, kova3d_linkMidpoint, P::Z>("linksPosZT"),
    kova3d_table<L, kova3d_linkMidpoint, P::Z>("linkPosZT"),
    kova3d_table<L, kova3d_linkSpan, P::Z>("linksLengthZT"),
    kova3d_table<L, kova3d_linkSpan, P::Z>("linkLengthZT"),
    kova3d_table<L, kova3d_linkMeanSpeed, P::Z>("linksPosSpeedZT"),
    kova3d_table<L, kova3d_linkMeanSpeed, P::Z>("linkPosSpeedZT"),
    kova3d_table<L, kova3d_linkSpeedDifference, P::Z>("linksLengthSpeedZT"),
    kova3d_table<L, kova3d_linkSpeedDifference, P::Z>("linkLengthSpeedZT"),
    kova3d_table<L, kova3d_linkMidpoint, P::Norm>("linksPosNormT"),
    kova3d_table<L, kova3d_linkMidpoint, P::Norm>("linkPosNormT"),
    kova3d_table<L, kova3d_linkSpan, P::Norm>("linksLengthNormT"),
    kova3d_table<L, kova3d_linkSpan, P::Norm>("linkLengthNormT"),
    kova3d_table<L, kova3d_linkMeanSpeed, P::Norm>("linksPosSpeedNormT"),
    kova3d_table<L, kova3d_linkMeanSpeed, P::Norm>("linkPosSpeedNormT"),
    kova3d_table<L, kova3d_linkSpeedDifference, P::Norm>("linksLengthSpeedNormT"),
    kova3d_table<L, kova3d_linkSpeedDifference, P::Norm>("linkLengthSpeedNormT"),

    kova3d_table<Kova3dLinkEnds<P::Vector>>("linkEndT"),
    kova3d_table<Kova3dLinkEnds<P::X>>("linkEndXT"),
    kova3d_table<Kova3dLinkEnds<P::Y>>("linkEndYT"),
    kova3d_table<Kova3dLinkEnds<P::Z>>("linkEndZT"),
    kova3d_table<L, kova3d_linkEnd1Pos, P::Vector>("linkEnd1T"),
    kova3d_table<L, kova3d_linkEnd1Pos, P::X>("linkEnd1XT"),
    kova3d_table<L, kova3d_linkEnd1Pos, P::Y>("linkEnd1YT"),
    kova3d_table<L, kova3d_linkEnd1Pos, P::Z>("linkEnd1ZT"),
    kova3d_table<L, kova3d_linkEnd2Pos, P::Vector>("linkEnd2T"),
    kova3d_table<L, kova3d_linkEnd2Pos, P::X>("linkEnd2XT"),
    kova3d_table<L, kova3d_linkEnd2Pos, P::Y>("linkEnd2YT"),
    kova3d_table<L, kova3d_linkEnd2Pos, P::Z>("linkEnd2ZT"),
};
// Taken from the array itself, so adding or removing a row needs no second edit. It has to follow
// the definition, where the bound is known.
const size_t kova3d_table_messages_count = std::size(kova3d_table_messages);
