// List outputs: one quantity of many elements as one message, under the
// selector that asked for it. The answer is built completely before the one
// outlet call, and after that call nothing of the engine is read again, so
// the receiver may delete elements or reset.

#include <iterator>
#include <type_traits>

#include "../common/engine_lists.h"
#include "kova3d_outputs.h"

// Produces the list answers from two handler templates, one for whole tables and one for
// selections. The Output type fixes the record kind, the number of floats per element and how they
// are read; kova3d_fillAtoms turns one record into atoms, and the shared senders repeat that over
// the chosen elements. The message table at the end instantiates a handler for each pairing of
// quantity and part, so a new list needs a row there and no new handler.
template <class Output>
static void kova3d_fillAtoms(const typename Output::Record &r, t_atom *a)
{
    // Output::put deals in plain floats, so the conversion to Pd atoms is kept in this one place.
    // The array must hold all k values, because the loop below reads every one of them.
    t_float v[Output::k];
    Output::put(r, v);
    // Exactly k atoms are written, starting at a; the caller must have room for k atoms per
    // element.
    for (int j = 0; j < Output::k; j++) SETFLOAT(&a[j], v[j]);
}

// Every element in use, in table order; the atoms are not read.
template <class Output>
static void kova3d_wholeList(t_kova3d *x, t_symbol *s, int, t_atom *)
{
    using Record = typename Output::Record;
    // Kova3dTable picks the mass or the link table from the record type, so records and count
    // belong together. The name sent is that of the selector received, which lets the handler work
    // without knowing which row it was registered under.
    kova_sendAll<Record, Output::k, kova3d_fillAtoms<Output>>(x->outlet, s->s_name, Kova3dTable<Record>::records(x),
                                                              Kova3dTable<Record>::count(x));
}

// No atom: all; one symbol: the elements of that Id; one float: the mass at
// that index (masses only). Any other layout sends nothing.
template <class Output>
static void kova3d_selectionList(t_kova3d *x, t_symbol *s, int argc, t_atom *argv)
{
    using Record = typename Output::Record;
    // Decided at compile time from the record type: true for masses, false for links. A single
    // float sent to "massPosL" is therefore taken as an index, while the same float sent to
    // "linkPosL" is answered by nothing.
    constexpr bool indexForm = std::is_same_v<Record, MassRecord3D>;
    // The selector name, table and count are read before the call and passed in as arguments, so
    // no engine field needs to be fetched here afterwards.
    kova_sendSelection<Record, Output::k, kova3d_fillAtoms<Output>>(
        x->outlet, s->s_name, Kova3dTable<Record>::records(x), Kova3dTable<Record>::count(x), indexForm, argc, argv);
}

using P = Kova3dPart;

// One row per selector: the list of one part of one quantity.
template <class Record, Kova3dQuantity<Record> quantity, Kova3dPart part>
static KovaMessage kova3d_selection(const char *selector)
{
    // A Pd method pointer carries no extra data, so quantity and part have to be template
    // arguments, giving each combination its own handler. The cast to t_method hides the signature
    // from the compiler: KovaArgs::Free must stay paired with a handler taking a symbol, a count
    // and atoms.
    return {selector, (t_method)kova3d_selectionList<Kova3dOutput<Record, quantity, part>>, KovaArgs::Free};
}

// Same scheme as kova3d_selection, with the handler that ignores its atoms.
template <class Record, Kova3dQuantity<Record> quantity, Kova3dPart part>
static KovaMessage kova3d_whole(const char *selector)
{
    // Still registered as Free, because the handler has the free-form signature even though it
    // names neither the count nor the atoms.
    return {selector, (t_method)kova3d_wholeList<Kova3dOutput<Record, quantity, part>>, KovaArgs::Free};
}

using M = MassRecord3D;
using L = LinkRecord3D;

// The rows form a grid. Three mass quantities and four link quantities, each as vector, X, Y, Z
// and norm, make 15 + 20 = 35 selectors for selections, and the same 35 follow for whole tables.
// "massPosXL" takes a selection, "massesPosXL" the whole table. Rows are built by function calls,
// so they may be filled in during static initialisation, when the library loads and before
// kova3d_setup runs; no other static initialiser should read them.
const KovaMessage kova3d_list_messages[] = {
    kova3d_selection<M, kova3d_massPosVector, P::Vector>("massPosL"),
    kova3d_selection<M, kova3d_massSpeedVector, P::Vector>("massSpeedL"),
    kova3d_selection<M, kova3d_massForceVector, P::Vector>("massForceL"),
    kova3d_selection<M, kova3d_massPosVector, P::X>("massPosXL"),
    kova3d_selection<M, kova3d_massSpeedVector, P::X>("massSpeedXL"),
    kova3d_selection<M, kova3d_massForceVector, P::X>("massForceXL"),
    kova3d_selection<M, kova3d_massPosVector, P::Y>("massPosYL"),
    kova3d_selection<M, kova3d_massSpeedVector, P::Y>("massSpeedYL"),
    kova3d_selection<M, kova3d_massForceVector, P::Y>("massForceYL"),
    kova3d_selection<M, kova3d_massPosVector, P::Z>("massPosZL"),
    kova3d_selection<M, kova3d_massSpeedVector, P::Z>("massSpeedZL"),
    kova3d_selection<M, kova3d_massForceVector, P::Z>("massForceZL"),
    kova3d_selection<M, kova3d_massPosVector, P::Norm>("massPosNormL"),
    kova3d_selection<M, kova3d_massSpeedVector, P::Norm>("massSpeedNormL"),
    kova3d_selection<M, kova3d_massForceVector, P::Norm>("massForceNormL"),
    kova3d_selection<L, kova3d_linkMidpoint, P::Vector>("linkPosL"),
    kova3d_selection<L, kova3d_linkSpan, P::Vector>("linkLengthL"),
    kova3d_selection<L, kova3d_linkMeanSpeed, P::Vector>("linkPosSpeedL"),
    kova3d_selection<L, kova3d_linkSpeedDifference, P::Vector>("linkLengthSpeedL"),
    kova3d_selection<L, kova3d_linkMidpoint, P::X>("linkPosXL"),
    kova3d_selection<L, kova3d_linkSpan, P::X>("linkLengthXL"),
    kova3d_selection<L, kova3d_linkMeanSpeed, P::X>("linkPosSpeedXL"),
    kova3d_selection<L, kova3d_linkSpeedDifference, P::X>("linkLengthSpeedXL"),
    kova3d_selection<L, kova3d_linkMidpoint, P::Y>("linkPosYL"),
    kova3d_selection<L, kova3d_linkSpan, P::Y>("linkLengthYL"),
    kova3d_selection<L, kova3d_linkMeanSpeed, P::Y>("linkPosSpeedYL"),
    kova3d_selection<L, kova3d_linkSpeedDifference, P::Y>("linkLengthSpeedYL"),
    kova3d_selection<L, kova3d_linkMidpoint, P::Z>("linkPosZL"),
    kova3d_selection<L, kova3d_linkSpan, P::Z>("linkLengthZL"),
    kova3d_selection<L, kova3d_linkMeanSpeed, P::Z>("linkPosSpeedZL"),
    kova3d_selection<L, kova3d_linkSpeedDifference, P::Z>("linkLengthSpeedZL"),
    kova3d_selection<L, kova3d_linkMidpoint, P::Norm>("linkPosNormL"),
    kova3d_selection<L, kova3d_linkSpan, P::Norm>("linkLengthNormL"),
    kova3d_selection<L, kova3d_linkMeanSpeed, P::Norm>("linkPosSpeedNormL"),
    kova3d_selection<L, kova3d_linkSpeedDifference, P::Norm>("linkLengthSpeedNormL"),

    kova3d_whole<M, kova3d_massPosVector, P::Vector>("massesPosL"),
    kova3d_whole<M, kova3d_massSpeedVector, P::Vector>("massesSpeedsL"),
    kova3d_whole<M, kova3d_massForceVector, P::Vector>("massesForcesL"),
    kova3d_whole<M, kova3d_massPosVector, P::X>("massesPosXL"),
    kova3d_whole<M, kova3d_massSpeedVector, P::X>("massesSpeedsXL"),
    kova3d_whole<M, kova3d_massForceVector, P::X>("massesForcesXL"),
    kova3d_whole<M, kova3d_massPosVector, P::Y>("massesPosYL"),
    kova3d_whole<M, kova3d_massSpeedVector, P::Y>("massesSpeedsYL"),
    kova3d_whole<M, kova3d_massForceVector, P::Y>("massesForcesYL"),
    kova3d_whole<M, kova3d_massPosVector, P::Z>("massesPosZL"),
    kova3d_whole<M, kova3d_massSpeedVector, P::Z>("massesSpeedsZL"),
    kova3d_whole<M, kova3d_massForceVector, P::Z>("massesForcesZL"),
    kova3d_whole<M, kova3d_massPosVector, P::Norm>("massesPosNormL"),
    kova3d_whole<M, kova3d_massSpeedVector, P::Norm>("massesSpeedsNormL"),
    kova3d_whole<M, kova3d_massForceVector, P::Norm>("massesForcesNormL"),
    kova3d_whole<L, kova3d_linkMidpoint, P::Vector>("linksPosL"),
    kova3d_whole<L, kova3d_linkSpan, P::Vector>("linksLengthL"),
    kova3d_whole<L, kova3d_linkMeanSpeed, P::Vector>("linksPosSpeedL"),
    kova3d_whole<L, kova3d_linkSpeedDifference, P::Vector>("linksLengthSpeedL"),
    kova3d_whole<L, kova3d_linkMidpoint, P::X>("linksPosXL"),
    kova3d_whole<L, kova3d_linkSpan, P::X>("linksLengthXL"),
    kova3d_whole<L, kova3d_linkMeanSpeed, P::X>("linksPosSpeedXL"),
    kova3d_whole<L, kova3d_linkSpeedDifference, P::X>("linksLengthSpeedXL"),
    kova3d_whole<L, kova3d_linkMidpoint, P::Y>("linksPosYL"),
    kova3d_whole<L, kova3d_linkSpan, P::Y>("linksLengthYL"),
    kova3d_whole<L, kova3d_linkMeanSpeed, P::Y>("linksPosSpeedYL"),
    kova3d_whole<L, kova3d_linkSpeedDifference, P::Y>("linksLengthSpeedYL"),
    kova3d_whole<L, kova3d_linkMidpoint, P::Z>("linksPosZL"),
    kova3d_whole<L, kova3d_linkSpan, P::Z>("linksLengthZL"),
    kova3d_whole<L, kova3d_linkMeanSpeed, P::Z>("linksPosSpeedZL"),
    kova3d_whole<L, kova3d_linkSpeedDifference, P::Z>("linksLengthSpeedZL"),
    kova3d_whole<L, kova3d_linkMidpoint, P::Norm>("linksPosNormL"),
    kova3d_whole<L, kova3d_linkSpan, P::Norm>("linksLengthNormL"),
    kova3d_whole<L, kova3d_linkMeanSpeed, P::Norm>("linksPosSpeedNormL"),
    kova3d_whole<L, kova3d_linkSpeedDifference, P::Norm>("linksLengthSpeedNormL"),
};
// Taken from the array's type, so it follows added or removed rows by itself.
const size_t kova3d_list_messages_count = std::size(kova3d_list_messages);
