// Means and population standard deviations of one quantity over the masses or
// the links, all or those of one Id. Everything is single precision but the
// square root. Unlike the list and table outputs, a link's length here runs
// end 1 minus end 2, as in the step, and its length speed is unsigned.

#include <array>
#include <cmath>
#include <iterator>

#include "../common/engine_stats.h"
#include "kova_outputs.h"

// One or two quantities summarised side by side over the same elements.
template <class Record, size_t N>
using KovaQuantities = std::array<KovaValue<Record>, N>;

// Common body of the mass statistics: the quantity comes in as a function and is wrapped in a
// one-element array, the shape kova_sendStat takes. `deviation` picks the standard deviation over
// the mean, and the atoms are turned into the selection.
static void kova_massStat(t_kova *x, const char *answer, KovaValue<MassRecord1D> value, bool deviation, int argc,
                          const t_atom *argv)
{
    // Masses and links differ in the policy for an empty selection: kova_emptyIsNaN here,
    // kova_emptyIsZero in kova_linkStat.
    kova_sendStat(x->outlet, answer, x->masses, x->nbMass, kova_statSelection(argc, argv),
                  KovaQuantities<MassRecord1D, 1>{value}, kova_emptyIsNaN, deviation);
}

// Link counterpart of kova_massStat, for a single quantity. The two length statistics report a
// pair and therefore call kova_sendStat directly.
static void kova_linkStat(t_kova *x, const char *answer, KovaValue<LinkRecord1D> value, bool deviation, int argc,
                          const t_atom *argv)
{
    kova_sendStat(x->outlet, answer, x->links, x->nbLink, kova_statSelection(argc, argv),
                  KovaQuantities<LinkRecord1D, 1>{value}, kova_emptyIsZero, deviation);
}

// The quantities of the link statistics.
static t_float kova_statStoredLength(const LinkRecord1D &l) { return l.prevLength; }
// The absolute value makes stretching and shrinking count alike: end speeds 3 and -1 give 4, and
// so do -1 and 3.
static t_float kova_statLengthSpeed(const LinkRecord1D &l) { return std::fabs(l.mass1->speedX - l.mass2->speedX); }

// The first entry is computed from the present positions, the second is what the last step stored.
// The step measures after moving the masses, so for an active link both agree until something else
// moves an end.
static const KovaQuantities<LinkRecord1D, 2> kova_lengthAndStored = {kova_signedLength, kova_statStoredLength};

static void kova_massPosMean(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // The literal is the name the answer goes out under, so it has to match the selector the
    // handler is registered for.
    kova_massStat(x, "massPosMean", kova_massPosValue, false, argc, argv);
}

static void kova_massPosStd(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Dividing by the count, not the count minus one, positions 1 and 3 have mean 2 and deviation
    // 1.
    kova_massStat(x, "massPosStd", kova_massPosValue, true, argc, argv);
}

static void kova_massForceMean(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // The force comes from the accessor that the table outputs use too, so a change to it alters
    // both.
    kova_massStat(x, "massForceMean", kova_massForceValue, false, argc, argv);
}

static void kova_massForceStd(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_massStat(x, "massForceStd", kova_massForceValue, true, argc, argv);
}

static void kova_massSpeedMean(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // As with the force, this accessor is shared with the table outputs.
    kova_massStat(x, "massSpeedMean", kova_massSpeedValue, false, argc, argv);
}

static void kova_massSpeedStd(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_massStat(x, "massSpeedStd", kova_massSpeedValue, true, argc, argv);
}

static void kova_massesPosMean(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Same computation as "massPosMean". Only the answer name differs, which is why the plural
    // forms have handlers of their own instead of being aliases in the message table.
    kova_massStat(x, "massesPosMean", kova_massPosValue, false, argc, argv);
}

static void kova_massesPosStd(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_massStat(x, "massesPosStd", kova_massPosValue, true, argc, argv);
}

static void kova_massesForcesMean(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Plural twin of "massForceMean": the quantity and flag must stay equal in both.
    kova_massStat(x, "massesForcesMean", kova_massForceValue, false, argc, argv);
}

static void kova_massesForcesStd(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_massStat(x, "massesForcesStd", kova_massForceValue, true, argc, argv);
}

static void kova_massesSpeedsMean(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_massStat(x, "massesSpeedsMean", kova_massSpeedValue, false, argc, argv);
}

static void kova_massesSpeedsStd(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_massStat(x, "massesSpeedsStd", kova_massSpeedValue, true, argc, argv);
}

static void kova_linkPosMean(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // kova_linkStat supplies the zero policy, so an Id that no link carries is treated unlike the
    // same case for masses.
    kova_linkStat(x, "linkPosMean", kova_linkPosValue, false, argc, argv);
}

static void kova_linkPosStd(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_linkStat(x, "linkPosStd", kova_linkPosValue, true, argc, argv);
}

// Of all statistics, only this one takes a leading non-symbol as selecting
// no link at all.
static void kova_linkLengthMean(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Passing the pair summarises both lengths over one selection. Lengths are signed, so links of
    // length 4 and -4 average to 0.
    kova_sendStat(x->outlet, "linkLengthMean", x->links, x->nbLink, kova_statSelectionOrNone(argc, argv),
                  kova_lengthAndStored, kova_emptyIsZero, false);
}

static void kova_linkLengthStd(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // This uses the ordinary selection, so a leading non-symbol is not handled as in the mean
    // above.
    kova_sendStat(x->outlet, "linkLengthStd", x->links, x->nbLink, kova_statSelection(argc, argv),
                  kova_lengthAndStored, kova_emptyIsZero, true);
}

static void kova_linkPosSpeedMean(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Takes its quantity from the accessor behind "linksPosSpeedT".
    kova_linkStat(x, "linkPosSpeedMean", kova_linkPosSpeedValue, false, argc, argv);
}

static void kova_linkPosSpeedStd(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_linkStat(x, "linkPosSpeedStd", kova_linkPosSpeedValue, true, argc, argv);
}

static void kova_linkLengthSpeedMean(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // The local unsigned speed is used on purpose in place of the table outputs' accessor: links
    // changing at +2 and -2 average to 2, where signed values would cancel to 0.
    kova_linkStat(x, "linkLengthSpeedMean", kova_statLengthSpeed, false, argc, argv);
}

static void kova_linkLengthSpeedStd(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Being unsigned, speeds of +2 and -2 count as equal and give a deviation of 0.
    kova_linkStat(x, "linkLengthSpeedStd", kova_statLengthSpeed, true, argc, argv);
}

// Each selector has its own handler, because the answer name is fixed inside the handler.
const KovaMessage kova_stat_messages[] = {
    {"massPosMean", (t_method)kova_massPosMean, KovaArgs::Free},
    {"massPosStd", (t_method)kova_massPosStd, KovaArgs::Free},
    {"massForceMean", (t_method)kova_massForceMean, KovaArgs::Free},
    {"massForceStd", (t_method)kova_massForceStd, KovaArgs::Free},
    {"massSpeedMean", (t_method)kova_massSpeedMean, KovaArgs::Free},
    {"massSpeedStd", (t_method)kova_massSpeedStd, KovaArgs::Free},
    {"linkPosMean", (t_method)kova_linkPosMean, KovaArgs::Free},
    {"linkLengthMean", (t_method)kova_linkLengthMean, KovaArgs::Free},
    {"linkPosSpeedMean", (t_method)kova_linkPosSpeedMean, KovaArgs::Free},
    {"linkLengthSpeedMean", (t_method)kova_linkLengthSpeedMean, KovaArgs::Free},
    {"linkPosStd", (t_method)kova_linkPosStd, KovaArgs::Free},
    {"linkLengthStd", (t_method)kova_linkLengthStd, KovaArgs::Free},
    {"linkPosSpeedStd", (t_method)kova_linkPosSpeedStd, KovaArgs::Free},
    {"linkLengthSpeedStd", (t_method)kova_linkLengthSpeedStd, KovaArgs::Free},
    {"massesPosMean", (t_method)kova_massesPosMean, KovaArgs::Free},
    {"massesPosStd", (t_method)kova_massesPosStd, KovaArgs::Free},
    {"massesForcesMean", (t_method)kova_massesForcesMean, KovaArgs::Free},
    {"massesForcesStd", (t_method)kova_massesForcesStd, KovaArgs::Free},
    {"massesSpeedsMean", (t_method)kova_massesSpeedsMean, KovaArgs::Free},
    {"massesSpeedsStd", (t_method)kova_massesSpeedsStd, KovaArgs::Free},
};
// Computed from the array, so a new row is counted without further edits.
const size_t kova_stat_messages_count = std::size(kova_stat_messages);
