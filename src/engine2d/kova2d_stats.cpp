// Means and population standard deviations over the masses or the links,
// all or those of one Id, as three atoms: the X part, the Y part and a third
// value, the norm (the mean of the elements' norms, not the norm of the
// mean) or, for link lengths, the stored length. A hinge counts through its
// first mass and its vertex, and its stored angle is its stored length.

#include <array>
#include <cmath>
#include <iterator>

#include "../common/engine_stats.h"
#include "kova2d_outputs.h"

// Each statistic is described by a family of three functions that each read one double from a
// const record. A handler picks a family, an answer name and either mean or deviation, and passes
// them to kova2d_massStat or kova2d_linkStat, which add the table, its count and the rule for an
// empty selection before calling kova_sendStat. Most families are generated from one vector
// function, while those for link length and its speed are put together by hand. No result is kept
// between messages, so each answer reflects the records as they stand.
template <class Record>
using KovaQuantity2 = double (*)(const Record &);

// The slots are positional: X, then Y, then the third value. Swapping two entries still compiles,
// as all three have the same type, but would swap the reported parts.
template <class Record>
using KovaFamily2 = std::array<KovaQuantity2<Record>, 3>;

// X, Y and the norm of a vector quantity.
template <class Record, KovaVector2<Record> v>
static double kova2d_partX(const Record &r) { return v(r).x; }
// v is a template argument and not a captured value, so each instance is a plain function whose
// address fits KovaQuantity2.
template <class Record, KovaVector2<Record> v>
static double kova2d_partY(const Record &r) { return v(r).y; }
// Taken per element: masses at (3, 4) and (-3, -4) both give 5, so the mean norm is 5 with
// deviation 0, although the mean X and Y are 0.
template <class Record, KovaVector2<Record> v>
static double kova2d_partNorm(const Record &r) { return kova2d_normD(v(r)); }

// A new vector quantity needs only a KovaVector2 function and one instance of this template.
template <class Record, KovaVector2<Record> v>
constexpr KovaFamily2<Record> kova2d_vectorFamily = {kova2d_partX<Record, v>, kova2d_partY<Record, v>,
                                                     kova2d_partNorm<Record, v>};

// The link length family: the extent on each axis, then the stored length.
static double kova2d_extentX(const LinkRecord2D &l) { return std::fabs(l.mass1->posX - l.mass2->posX); }
// The absolute value makes the order of the ends irrelevant: Y positions 1 and 4 give 3 either
// way. With signed differences, links drawn in opposite directions would cancel in the mean.
static double kova2d_extentY(const LinkRecord2D &l) { return std::fabs(l.mass1->posY - l.mass2->posY); }
// Read from the last measurement, while the extents use current positions. If a link from (0, 0)
// to (3, 4) was measured as 5 and a message then moves its second end to (6, 4), the extents
// become 6 and 4 but this stays 5 until the link is measured again.
static double kova2d_storedLength(const LinkRecord2D &l) { return l.prevLength; }
// Ends with X speeds 2 and -1 give 3, and ends moving alike give 0. The sign is dropped, so
// approaching and separating look the same.
static double kova2d_speedGapX(const LinkRecord2D &l) { return std::fabs(l.mass1->speedX - l.mass2->speedX); }
static double kova2d_speedGapY(const LinkRecord2D &l) { return std::fabs(l.mass1->speedY - l.mass2->speedY); }

static const KovaFamily2<MassRecord2D> kova2d_posFamily = kova2d_vectorFamily<MassRecord2D, kova2d_massPos>;
static const KovaFamily2<MassRecord2D> kova2d_forceFamily = kova2d_vectorFamily<MassRecord2D, kova2d_massForce>;
static const KovaFamily2<MassRecord2D> kova2d_speedFamily = kova2d_vectorFamily<MassRecord2D, kova2d_massSpeed>;
// This is the midpoint: a link from (0, 0) to (6, 8) counts as (3, 4), and its norm 5 is the
// distance from the origin, not the link's length.
static const KovaFamily2<LinkRecord2D> kova2d_linkPosFamily = kova2d_vectorFamily<LinkRecord2D, kova2d_linkPos>;
// Speed of the midpoint: ends moving at 2 and -2 on one axis give 0 here, but a gap of 4 in
// kova2d_linkLengthSpeedFamily.
static const KovaFamily2<LinkRecord2D> kova2d_linkPosSpeedFamily =
    kova2d_vectorFamily<LinkRecord2D, kova2d_linkPosSpeed>;
// Not a kova2d_vectorFamily, because the third value is not the norm of the first two.
static const KovaFamily2<LinkRecord2D> kova2d_linkLengthFamily = {kova2d_extentX, kova2d_extentY,
                                                                  kova2d_storedLength};
// The norm uses the signed difference, which squaring makes equal to the norm of the gaps: (-3, 4)
// gives 3, 4 and 5. It is the size of the relative velocity, so ends circling each other count
// even when the length does not change.
static const KovaFamily2<LinkRecord2D> kova2d_linkLengthSpeedFamily = {
    kova2d_speedGapX, kova2d_speedGapY, kova2d_partNorm<LinkRecord2D, kova2d_linkLengthSpeed>};

// Masses: an empty selection divides by its zero count (NaN atoms).
static void kova2d_massStat(t_kova2d *x, const char *answer, const KovaFamily2<MassRecord2D> &family,
                            bool deviation, int argc, const t_atom *argv)
{
    // The selection is worked out here because the mass statistics all read their atoms alike;
    // kova2d_linkStat receives it ready-made, since one link handler selects differently.
    kova_sendStat(x->outlet, answer, x->masses, x->nbMass, kova_statSelection(argc, argv), family, kova_emptyIsNaN,
                  deviation);
}

// Links: an empty selection answers zeros.
static void kova2d_linkStat(t_kova2d *x, const char *answer, const KovaFamily2<LinkRecord2D> &family,
                            bool deviation, KovaStatSelection sel)
{
    // A receiver cannot tell an empty selection from links whose values are really zero.
    kova_sendStat(x->outlet, answer, x->links, x->nbLink, sel, family, kova_emptyIsZero, deviation);
}

static void kova2d_massPosMean(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massStat(x, "massPosMean", kova2d_posFamily, false, argc, argv);
}

static void kova2d_massPosStd(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    // The flag true asks for the deviation. As it divides by the full count, X positions 1 and 3
    // give 1 around their mean of 2.
    kova2d_massStat(x, "massPosStd", kova2d_posFamily, true, argc, argv);
}

static void kova2d_massForcesMean(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    // The answer name is a literal, not the incoming selector: "massForceMean" is answered as
    // "massForcesMean". The speed messages follow the same pattern.
    kova2d_massStat(x, "massForcesMean", kova2d_forceFamily, false, argc, argv);
}

static void kova2d_massForcesStd(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massStat(x, "massForcesStd", kova2d_forceFamily, true, argc, argv);
}

static void kova2d_massSpeedsMean(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massStat(x, "massSpeedsMean", kova2d_speedFamily, false, argc, argv);
}

static void kova2d_massSpeedsStd(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massStat(x, "massSpeedsStd", kova2d_speedFamily, true, argc, argv);
}

static void kova2d_linkPosMean(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_linkStat(x, "linkPosMean", kova2d_linkPosFamily, false, kova_statSelection(argc, argv));
}

// Of all statistics, only this one takes a leading atom that is no symbol as
// selecting no link at all.
static void kova2d_linkLengthMean(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    // With a leading float the selection is empty, so three zeros go out.
    kova2d_linkStat(x, "linkLengthMean", kova2d_linkLengthFamily, false, kova_statSelectionOrNone(argc, argv));
}

static void kova2d_linkPosSpeedMean(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_linkStat(x, "linkPosSpeedMean", kova2d_linkPosSpeedFamily, false, kova_statSelection(argc, argv));
}

static void kova2d_linkLengthSpeedMean(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_linkStat(x, "linkLengthSpeedMean", kova2d_linkLengthSpeedFamily, false, kova_statSelection(argc, argv));
}

static void kova2d_linkPosStd(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_linkStat(x, "linkPosStd", kova2d_linkPosFamily, true, kova_statSelection(argc, argv));
}

static void kova2d_linkLengthStd(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    // Uses the ordinary selection, so the same atoms can select different links here than in
    // kova2d_linkLengthMean.
    kova2d_linkStat(x, "linkLengthStd", kova2d_linkLengthFamily, true, kova_statSelection(argc, argv));
}

static void kova2d_linkPosSpeedStd(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_linkStat(x, "linkPosSpeedStd", kova2d_linkPosSpeedFamily, true, kova_statSelection(argc, argv));
}

static void kova2d_linkLengthSpeedStd(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_linkStat(x, "linkLengthSpeedStd", kova2d_linkLengthSpeedFamily, true, kova_statSelection(argc, argv));
}

static void kova2d_massesPosMean(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    // Same family and selection as kova2d_massPosMean; only the answer name differs. This holds
    // for the other "masses" handlers too, so a change to a family reaches both sets of messages.
    kova2d_massStat(x, "massesPosMean", kova2d_posFamily, false, argc, argv);
}

static void kova2d_massesPosStd(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massStat(x, "massesPosStd", kova2d_posFamily, true, argc, argv);
}

static void kova2d_massesForcesMean(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massStat(x, "massesForcesMean", kova2d_forceFamily, false, argc, argv);
}

static void kova2d_massesForcesStd(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massStat(x, "massesForcesStd", kova2d_forceFamily, true, argc, argv);
}

static void kova2d_massesSpeedsMean(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massStat(x, "massesSpeedsMean", kova2d_speedFamily, false, argc, argv);
}

static void kova2d_massesSpeedsStd(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massStat(x, "massesSpeedsStd", kova2d_speedFamily, true, argc, argv);
}

// Every handler takes symbol, argc and argv, so each row must be Free; the cast would hide a
// mismatch. The singular force and speed names map to handlers that answer in the plural.
const KovaMessage kova2d_stat_messages[] = {
    {"massPosMean", (t_method)kova2d_massPosMean, KovaArgs::Free},
    {"massPosStd", (t_method)kova2d_massPosStd, KovaArgs::Free},
    {"massForceMean", (t_method)kova2d_massForcesMean, KovaArgs::Free},
    {"massForceStd", (t_method)kova2d_massForcesStd, KovaArgs::Free},
    {"massSpeedMean", (t_method)kova2d_massSpeedsMean, KovaArgs::Free},
    {"massSpeedStd", (t_method)kova2d_massSpeedsStd, KovaArgs::Free},
    {"linkPosMean", (t_method)kova2d_linkPosMean, KovaArgs::Free},
    {"linkLengthMean", (t_method)kova2d_linkLengthMean, KovaArgs::Free},
    {"linkPosSpeedMean", (t_method)kova2d_linkPosSpeedMean, KovaArgs::Free},
    {"linkLengthSpeedMean", (t_method)kova2d_linkLengthSpeedMean, KovaArgs::Free},
    {"linkPosStd", (t_method)kova2d_linkPosStd, KovaArgs::Free},
    {"linkLengthStd", (t_method)kova2d_linkLengthStd, KovaArgs::Free},
    {"linkPosSpeedStd", (t_method)kova2d_linkPosSpeedStd, KovaArgs::Free},
    {"linkLengthSpeedStd", (t_method)kova2d_linkLengthSpeedStd, KovaArgs::Free},
    {"massesPosMean", (t_method)kova2d_massesPosMean, KovaArgs::Free},
    {"massesPosStd", (t_method)kova2d_massesPosStd, KovaArgs::Free},
    {"massesForcesMean", (t_method)kova2d_massesForcesMean, KovaArgs::Free},
    {"massesForcesStd", (t_method)kova2d_massesForcesStd, KovaArgs::Free},
    {"massesSpeedsMean", (t_method)kova2d_massesSpeedsMean, KovaArgs::Free},
    {"massesSpeedsStd", (t_method)kova2d_massesSpeedsStd, KovaArgs::Free},
};
// Must stay where the full array is visible, since std::size needs its bound.
const size_t kova2d_stat_messages_count = std::size(kova2d_stat_messages);
