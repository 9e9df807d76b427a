// Table outputs: a quantity of every element, or of the elements of one Id,
// written into a named array, one word per element (two for both ends).

#include <iterator>

#include "../common/engine_tables.h"
#include "kova_outputs.h"

// Handlers here choose a quantity at compile time and leave the selection and the writing to
// kova_writeTable. kova_writeMasses and kova_writeLinks turn an accessor into a one-word writer
// through kova_putOne, while kova_putEnds writes two words per link, end 1 before end 2. No
// handler carries a name of its own, so several selectors can share one.
static void kova_putEnds(const LinkRecord1D &l, t_word *w)
{
    w[0].w_float = kova_linkEnd1Value(l);
    w[1].w_float = kova_linkEnd2Value(l);
}

template <t_float (*value)(const MassRecord1D &)>
static void kova_writeMasses(t_kova *x, int argc, const t_atom *argv)
{
    // The number is the count of words per element and must equal what the writer function fills.
    // The accessor is a template argument, so each quantity gets its own instance of this
    // function.
    kova_writeTable<MassRecord1D, 1, kova_putOne<MassRecord1D, value>>(x, x->masses, x->nbMass, argc, argv);
}

template <t_float (*value)(const LinkRecord1D &)>
static void kova_writeLinks(t_kova *x, int argc, const t_atom *argv)
{
    // Same arrangement over the links, with nbLink as the live count.
    kova_writeTable<LinkRecord1D, 1, kova_putOne<LinkRecord1D, value>>(x, x->links, x->nbLink, argc, argv);
}

static void kova_massesPosT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // The accessor is also the one behind the position statistics, so the array and the mean
    // describe the same quantity.
    kova_writeMasses<kova_massPosValue>(x, argc, argv);
}

static void kova_massesSpeedsT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeMasses<kova_massSpeedValue>(x, argc, argv);
}

static void kova_massesForcesT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Reads forces as they stand between steps. By then kova_step has replaced the forces it used
    // on mobile masses with damping and new link forces.
    kova_writeMasses<kova_massForceValue>(x, argc, argv);
}

static void kova_linksPosT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeLinks<kova_linkPosValue>(x, argc, argv);
}

static void kova_linksLengthT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // This accessor is not the kova_signedLength of the statistics, and the two differ in
    // direction. Values written here should not be compared with "linkLengthMean" by sign.
    kova_writeLinks<kova_linkLengthValue>(x, argc, argv);
}

static void kova_linksPosSpeedT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeLinks<kova_linkPosSpeedValue>(x, argc, argv);
}

static void kova_linksLengthSpeedT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Differs from the statistics too, which take the absolute value of the length speed.
    kova_writeLinks<kova_linkLengthSpeedValue>(x, argc, argv);
}

static void kova_linkEndT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // With a width of 2, the array needs two words for every link written: five links take ten.
    kova_writeTable<LinkRecord1D, 2, kova_putEnds>(x, x->links, x->nbLink, argc, argv);
}

static void kova_linkEnd1T(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Writes one end alone, at one word per link, using the accessor that fills the first word in
    // kova_putEnds.
    kova_writeLinks<kova_linkEnd1Value>(x, argc, argv);
}

static void kova_linkEnd2T(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Matches the second word of kova_putEnds.
    kova_writeLinks<kova_linkEnd2Value>(x, argc, argv);
}

// Singular, plural and X spellings lead to the same handler, as there is only one axis:
// "massesPosT", "massesPosXT", "massPosT" and "massPosXT" are equivalent. For both ends the two
// spellings are "linksEndT" and "linkEndXT". A new alias needs only a row here.
const KovaMessage kova_table_messages[] = {
    {"massesPosT", (t_method)kova_massesPosT, KovaArgs::Free},
    {"massesPosXT", (t_method)kova_massesPosT, KovaArgs::Free},
    {"massPosT", (t_method)kova_massesPosT, KovaArgs::Free},
    {"massPosXT", (t_method)kova_massesPosT, KovaArgs::Free},
    {"massesSpeedsT", (t_method)kova_massesSpeedsT, KovaArgs::Free},
    {"massesSpeedsXT", (t_method)kova_massesSpeedsT, KovaArgs::Free},
    {"massSpeedT", (t_method)kova_massesSpeedsT, KovaArgs::Free},
    {"massSpeedXT", (t_method)kova_massesSpeedsT, KovaArgs::Free},
    {"massesForcesT", (t_method)kova_massesForcesT, KovaArgs::Free},
    {"massesForcesXT", (t_method)kova_massesForcesT, KovaArgs::Free},
    {"massForceT", (t_method)kova_massesForcesT, KovaArgs::Free},
    {"massForceXT", (t_method)kova_massesForcesT, KovaArgs::Free},
    {"linksPosT", (t_method)kova_linksPosT, KovaArgs::Free},
    {"linksPosXT", (t_method)kova_linksPosT, KovaArgs::Free},
    {"linkPosT", (t_method)kova_linksPosT, KovaArgs::Free},
    {"linkPosXT", (t_method)kova_linksPosT, KovaArgs::Free},
    {"linksLengthT", (t_method)kova_linksLengthT, KovaArgs::Free},
    {"linksLengthXT", (t_method)kova_linksLengthT, KovaArgs::Free},
    {"linkLengthT", (t_method)kova_linksLengthT, KovaArgs::Free},
    {"linkLengthXT", (t_method)kova_linksLengthT, KovaArgs::Free},
    {"linksPosSpeedT", (t_method)kova_linksPosSpeedT, KovaArgs::Free},
    {"linksPosSpeedXT", (t_method)kova_linksPosSpeedT, KovaArgs::Free},
    {"linkPosSpeedT", (t_method)kova_linksPosSpeedT, KovaArgs::Free},
    {"linkPosSpeedXT", (t_method)kova_linksPosSpeedT, KovaArgs::Free},
    {"linksLengthSpeedT", (t_method)kova_linksLengthSpeedT, KovaArgs::Free},
    {"linksLengthSpeedXT", (t_method)kova_linksLengthSpeedT, KovaArgs::Free},
    {"linkLengthSpeedT", (t_method)kova_linksLengthSpeedT, KovaArgs::Free},
    {"linkLengthSpeedXT", (t_method)kova_linksLengthSpeedT, KovaArgs::Free},
    {"linksEndT", (t_method)kova_linkEndT, KovaArgs::Free},
    {"linkEndXT", (t_method)kova_linkEndT, KovaArgs::Free},
    {"linkEnd1T", (t_method)kova_linkEnd1T, KovaArgs::Free},
    {"linkEnd1XT", (t_method)kova_linkEnd1T, KovaArgs::Free},
    {"linkEnd2T", (t_method)kova_linkEnd2T, KovaArgs::Free},
    {"linkEnd2XT", (t_method)kova_linkEnd2T, KovaArgs::Free},
};
// Follows the array's length, so added aliases are counted automatically.
const size_t kova_table_messages_count = std::size(kova_table_messages);
