// List outputs: one quantity of many elements as one message, one float per
// element.

#include <iterator>

#include "../common/engine_lists.h"
#include "kova_outputs.h"

// One float per element.
template <class Record, KovaValue<Record> value>
static void kova_sendSelected(t_kova *x, const char *answer, const Record *table, int32_t count, bool indexForm,
                               int argc, const t_atom *argv)
{
    // The quantity is a template argument, bound at compile time, and its type depends on Record,
    // so a link quantity cannot be paired with the mass table. The mass handlers pass indexForm as
    // true, the link handlers as false.
    kova_sendSelection<Record, 1, kova_fillOne<Record, value>>(x->outlet, answer, table, count, indexForm, argc,
                                                               argv);
}

// Whole-table counterpart of kova_sendSelected: it takes no atoms, so nothing in the message can
// narrow the answer. The count is passed by value, as it stood when the handler was called.
template <class Record, KovaValue<Record> value>
static void kova_sendEvery(t_kova *x, const char *answer, const Record *table, int32_t count)
{
    kova_sendAll<Record, 1, kova_fillOne<Record, value>>(x->outlet, answer, table, count);
}

static void kova_massPosXL(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // The answer name is fixed here, so the massPosL message is also answered as massPosXL.
    kova_sendSelected<MassRecord1D, kova_massPosValue>(x, "massPosXL", x->masses, x->nbMass, true, argc, argv);
}

static void kova_massSpeedXL(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_sendSelected<MassRecord1D, kova_massSpeedValue>(x, "massSpeedXL", x->masses, x->nbMass, true, argc,
                                                          argv);
}

static void kova_massForceXL(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Reports the accumulator as it stands: what the last step left there, plus pushes by forceX
    // since then, or the value given by setForceX. Placing a mass with posX zeroes it.
    kova_sendSelected<MassRecord1D, kova_massForceValue>(x, "massForceXL", x->masses, x->nbMass, true, argc,
                                                          argv);
}

static void kova_linkPosXL(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // The position of a link is the midpoint of its ends: ends at 1 and 4 give 2.5.
    kova_sendSelected<LinkRecord1D, kova_linkPosValue>(x, "linkPosXL", x->links, x->nbLink, false, argc, argv);
}

static void kova_linkLengthXL(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // The sign is opposite to that of the linkLength query, which uses kova_signedLength. With end
    // 1 at 0 and end 2 at 3 this list holds 3, while linkLength answers -3.
    kova_sendSelected<LinkRecord1D, kova_linkLengthValue>(x, "linkLengthXL", x->links, x->nbLink, false, argc,
                                                           argv);
}

static void kova_linkPosSpeedXL(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // The mean of the two end speeds, which is the speed of the midpoint: ends moving at 2 and -2
    // give 0.
    kova_sendSelected<LinkRecord1D, kova_linkPosSpeedValue>(x, "linkPosSpeedXL", x->links, x->nbLink, false,
                                                             argc, argv);
}

static void kova_linkLengthSpeedXL(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Speed of end 2 minus speed of end 1, the rate of change of the signed length in
    // linkLengthXL. A positive value does not always mean stretching: with end 1 at rest at 3 and
    // end 2 at 0 moving at 1, the length is -3 and the rate 1, so the ends approach each other.
    kova_sendSelected<LinkRecord1D, kova_linkLengthSpeedValue>(x, "linkLengthSpeedXL", x->links, x->nbLink,
                                                                false, argc, argv);
}

// Whole-model lists: the mass ones are registered without arguments, the
// link ones with a free list that they do not read.

static void kova_massesPosL(t_kova *x)
{
    // The whole-model mass lists answer under the name without X, even when asked as massesPosXL.
    kova_sendEvery<MassRecord1D, kova_massPosValue>(x, "massesPosL", x->masses, x->nbMass);
}

static void kova_massesSpeedsL(t_kova *x)
{
    kova_sendEvery<MassRecord1D, kova_massSpeedValue>(x, "massesSpeedsL", x->masses, x->nbMass);
}

static void kova_massesForcesL(t_kova *x)
{
    kova_sendEvery<MassRecord1D, kova_massForceValue>(x, "massesForcesL", x->masses, x->nbMass);
}

static void kova_linksPosL(t_kova *x, t_symbol *, int, t_atom *)
{
    // Here the answer name carries the X, unlike the mass lists above, so a patch that sends
    // linksPosL has to route linksPosXL.
    kova_sendEvery<LinkRecord1D, kova_linkPosValue>(x, "linksPosXL", x->links, x->nbLink);
}

static void kova_linksLengthL(t_kova *x, t_symbol *, int, t_atom *)
{
    kova_sendEvery<LinkRecord1D, kova_linkLengthValue>(x, "linksLengthXL", x->links, x->nbLink);
}

static void kova_linksPosSpeedL(t_kova *x, t_symbol *, int, t_atom *)
{
    kova_sendEvery<LinkRecord1D, kova_linkPosSpeedValue>(x, "linksPosSpeedXL", x->links, x->nbLink);
}

static void kova_linksLengthSpeedL(t_kova *x, t_symbol *, int, t_atom *)
{
    kova_sendEvery<LinkRecord1D, kova_linkLengthSpeedValue>(x, "linksLengthSpeedXL", x->links, x->nbLink);
}

// Both spellings of a selector share one handler. The cast to t_method hides the real signature
// from the compiler, so the last column must match it by hand: None for handlers that take the
// object alone, Free for those that also take a symbol, a count and atoms.
const KovaMessage kova_list_messages[] = {
    {"massPosL", (t_method)kova_massPosXL, KovaArgs::Free},
    {"massPosXL", (t_method)kova_massPosXL, KovaArgs::Free},
    {"massSpeedL", (t_method)kova_massSpeedXL, KovaArgs::Free},
    {"massSpeedXL", (t_method)kova_massSpeedXL, KovaArgs::Free},
    {"massForceL", (t_method)kova_massForceXL, KovaArgs::Free},
    {"massForceXL", (t_method)kova_massForceXL, KovaArgs::Free},
    {"linkPosL", (t_method)kova_linkPosXL, KovaArgs::Free},
    {"linkPosXL", (t_method)kova_linkPosXL, KovaArgs::Free},
    {"linkLengthL", (t_method)kova_linkLengthXL, KovaArgs::Free},
    {"linkLengthXL", (t_method)kova_linkLengthXL, KovaArgs::Free},
    {"linkPosSpeedL", (t_method)kova_linkPosSpeedXL, KovaArgs::Free},
    {"linkPosSpeedXL", (t_method)kova_linkPosSpeedXL, KovaArgs::Free},
    {"linkLengthSpeedL", (t_method)kova_linkLengthSpeedXL, KovaArgs::Free},
    {"linkLengthSpeedXL", (t_method)kova_linkLengthSpeedXL, KovaArgs::Free},
    {"massesPosL", (t_method)kova_massesPosL, KovaArgs::None},
    {"massesPosXL", (t_method)kova_massesPosL, KovaArgs::None},
    {"massesSpeedsL", (t_method)kova_massesSpeedsL, KovaArgs::None},
    {"massesSpeedsXL", (t_method)kova_massesSpeedsL, KovaArgs::None},
    {"massesForcesL", (t_method)kova_massesForcesL, KovaArgs::None},
    {"massesForcesXL", (t_method)kova_massesForcesL, KovaArgs::None},
    {"linksPosL", (t_method)kova_linksPosL, KovaArgs::Free},
    {"linksPosXL", (t_method)kova_linksPosL, KovaArgs::Free},
    {"linksLengthL", (t_method)kova_linksLengthL, KovaArgs::Free},
    {"linksLengthXL", (t_method)kova_linksLengthL, KovaArgs::Free},
    {"linksPosSpeedL", (t_method)kova_linksPosSpeedL, KovaArgs::Free},
    {"linksPosSpeedXL", (t_method)kova_linksPosSpeedL, KovaArgs::Free},
    {"linksLengthSpeedL", (t_method)kova_linksLengthSpeedL, KovaArgs::Free},
    {"linksLengthSpeedXL", (t_method)kova_linksLengthSpeedL, KovaArgs::Free},
};
// Derived from the array, so a new row is registered by kova_setup without a number to update.
const size_t kova_list_messages_count = std::size(kova_list_messages);
