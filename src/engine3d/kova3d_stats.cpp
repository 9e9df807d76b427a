// Means and population standard deviations over the masses or the links, all
// or those of one Id: three per-axis quantities and a fourth, scalar one, in
// one answer of four floats. Norms and absolute values join their sums in
// double precision (see engine_stats.h); a link's extent and end-speed
// difference are unsigned.

#include <array>
#include <cmath>
#include <iterator>

#include "../common/engine_stats.h"
#include "kova3d_outputs.h"

// The quantities of one element, as the statistics add them up.
template <class Record>
using Kova3dStatQuantity = double (*)(const Record &);

// sqrt((a² + b²) + c²) in double precision, not rounded to float.
static double kova3d_wideNorm(const Kova3dVector &v)
{
    return std::sqrt(static_cast<double>((kova3d_sqr(v.x) + kova3d_sqr(v.y)) + kova3d_sqr(v.z)));
}

// q1 .. q3, the components of a quantity, and q4, its norm.
template <class Record, Kova3dQuantity<Record> q>
static const std::array<Kova3dStatQuantity<Record>, 4> kova3d_componentsAndNorm = {
    [](const Record &r) -> double { return q(r).x; },
    [](const Record &r) -> double { return q(r).y; },
    [](const Record &r) -> double { return q(r).z; },
    [](const Record &r) { return kova3d_wideNorm(q(r)); },
};

// The extent of a link on each axis, then the length of its last step.
static const std::array<Kova3dStatQuantity<LinkRecord3D>, 4> kova3d_extentAndStored = {
    [](const LinkRecord3D &l) { return std::fabs(static_cast<double>(l.mass1->posX - l.mass2->posX)); },
    [](const LinkRecord3D &l) { return std::fabs(static_cast<double>(l.mass1->posY - l.mass2->posY)); },
    [](const LinkRecord3D &l) { return std::fabs(static_cast<double>(l.mass1->posZ - l.mass2->posZ)); },
    [](const LinkRecord3D &l) -> double { return l.prevLength; },
};

// The end-speed difference on each axis, unsigned, then its norm.
static const std::array<Kova3dStatQuantity<LinkRecord3D>, 4> kova3d_speedGap = {
    [](const LinkRecord3D &l) { return std::fabs(static_cast<double>(kova3d_linkSpeedDifference(l).x)); },
    [](const LinkRecord3D &l) { return std::fabs(static_cast<double>(kova3d_linkSpeedDifference(l).y)); },
    [](const LinkRecord3D &l) { return std::fabs(static_cast<double>(kova3d_linkSpeedDifference(l).z)); },
    [](const LinkRecord3D &l) { return kova3d_wideNorm(kova3d_linkSpeedDifference(l)); },
};

// The three groups differ only on an empty selection: the mass means answer
// 0 and the deviations NaN, the masses group NaN for both, the links 0.
static constexpr KovaEmptyRule kova3d_massGroup = {false, true};
static constexpr KovaEmptyRule kova3d_massesGroup = kova_emptyIsNaN;
static constexpr KovaEmptyRule kova3d_linkGroup = kova_emptyIsZero;

template <class Record>
static void kova3d_stat(t_kova3d *x, const char *answer, KovaStatSelection sel,
                        const std::array<Kova3dStatQuantity<Record>, 4> &quantities, KovaEmptyRule empty,
                        bool deviation)
{
    kova_sendStat(x->outlet, answer, Kova3dTable<Record>::records(x), Kova3dTable<Record>::count(x), sel, quantities,
                  empty, deviation);
}

static const auto &kova3d_posStats = kova3d_componentsAndNorm<MassRecord3D, kova3d_massPosVector>;
static const auto &kova3d_forceStats = kova3d_componentsAndNorm<MassRecord3D, kova3d_massForceVector>;
static const auto &kova3d_speedStats = kova3d_componentsAndNorm<MassRecord3D, kova3d_massSpeedVector>;
static const auto &kova3d_midpointStats = kova3d_componentsAndNorm<LinkRecord3D, kova3d_linkMidpoint>;
static const auto &kova3d_meanSpeedStats = kova3d_componentsAndNorm<LinkRecord3D, kova3d_linkMeanSpeed>;

static void kova3d_massPosMean(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "massPosMean", kova_statSelection(argc, argv), kova3d_posStats, kova3d_massGroup, false);
}

static void kova3d_massPosStd(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "massPosStd", kova_statSelection(argc, argv), kova3d_posStats, kova3d_massGroup, true);
}

// The force statistics answer with a plural.
static void kova3d_massForceMean(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "massForcesMean", kova_statSelection(argc, argv), kova3d_forceStats, kova3d_massGroup, false);
}

static void kova3d_massForceStd(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "massForcesStd", kova_statSelection(argc, argv), kova3d_forceStats, kova3d_massGroup, true);
}

static void kova3d_massSpeedMean(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "massSpeedMean", kova_statSelection(argc, argv), kova3d_speedStats, kova3d_massGroup, false);
}

static void kova3d_massSpeedStd(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "massSpeedStd", kova_statSelection(argc, argv), kova3d_speedStats, kova3d_massGroup, true);
}

static void kova3d_linkPosMean(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "linkPosMean", kova_statSelection(argc, argv), kova3d_midpointStats, kova3d_linkGroup, false);
}

// Of all statistics, only this one takes a leading non-symbol as selecting
// no link at all.
static void kova3d_linkLengthMean(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "linkLengthMean", kova_statSelectionOrNone(argc, argv), kova3d_extentAndStored, kova3d_linkGroup, false);
}

static void kova3d_linkPosSpeedMean(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "linkPosSpeedMean", kova_statSelection(argc, argv), kova3d_meanSpeedStats, kova3d_linkGroup, false);
}

static void kova3d_linkLengthSpeedMean(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "linkLengthSpeedMean", kova_statSelection(argc, argv), kova3d_speedGap, kova3d_linkGroup, false);
}

static void kova3d_linkPosStd(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "linkPosStd", kova_statSelection(argc, argv), kova3d_midpointStats, kova3d_linkGroup, true);
}

static void kova3d_linkLengthStd(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "linkLengthStd", kova_statSelection(argc, argv), kova3d_extentAndStored, kova3d_linkGroup, true);
}

static void kova3d_linkPosSpeedStd(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "linkPosSpeedStd", kova_statSelection(argc, argv), kova3d_meanSpeedStats, kova3d_linkGroup, true);
}

static void kova3d_linkLengthSpeedStd(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "linkLengthSpeedStd", kova_statSelection(argc, argv), kova3d_speedGap, kova3d_linkGroup, true);
}

static void kova3d_massesPosMean(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "massesPosMean", kova_statSelection(argc, argv), kova3d_posStats, kova3d_massesGroup, false);
}

static void kova3d_massesPosStd(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "massesPosStd", kova_statSelection(argc, argv), kova3d_posStats, kova3d_massesGroup, true);
}

// Registered as "massesForecesMean": the class has no "massesForcesMean".
static void kova3d_massesForcesMean(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "massesForcesMean", kova_statSelection(argc, argv), kova3d_forceStats, kova3d_massesGroup, false);
}

static void kova3d_massesForcesStd(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "massesForcesStd", kova_statSelection(argc, argv), kova3d_forceStats, kova3d_massesGroup, true);
}

// Answers "massesFpeedsMean", as patches expect.
static void kova3d_massesSpeedsMean(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "massesFpeedsMean", kova_statSelection(argc, argv), kova3d_speedStats, kova3d_massesGroup, false);
}

static void kova3d_massesSpeedsStd(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_stat(x, "massesSpeedsStd", kova_statSelection(argc, argv), kova3d_speedStats, kova3d_massesGroup, true);
}

const KovaMessage kova3d_stat_messages[] = {
    {"massPosMean", (t_method)kova3d_massPosMean, KovaArgs::Free},
    {"massPosStd", (t_method)kova3d_massPosStd, KovaArgs::Free},
    {"massForceMean", (t_method)kova3d_massForceMean, KovaArgs::Free},
    {"massForceStd", (t_method)kova3d_massForceStd, KovaArgs::Free},
    {"massSpeedMean", (t_method)kova3d_massSpeedMean, KovaArgs::Free},
    {"massSpeedStd", (t_method)kova3d_massSpeedStd, KovaArgs::Free},
    {"linkPosMean", (t_method)kova3d_linkPosMean, KovaArgs::Free},
    {"linkLengthMean", (t_method)kova3d_linkLengthMean, KovaArgs::Free},
    {"linkPosSpeedMean", (t_method)kova3d_linkPosSpeedMean, KovaArgs::Free},
    {"linkLengthSpeedMean", (t_method)kova3d_linkLengthSpeedMean, KovaArgs::Free},
    {"linkPosStd", (t_method)kova3d_linkPosStd, KovaArgs::Free},
    {"linkLengthStd", (t_method)kova3d_linkLengthStd, KovaArgs::Free},
    {"linkPosSpeedStd", (t_method)kova3d_linkPosSpeedStd, KovaArgs::Free},
    {"linkLengthSpeedStd", (t_method)kova3d_linkLengthSpeedStd, KovaArgs::Free},
    {"massesPosMean", (t_method)kova3d_massesPosMean, KovaArgs::Free},
    {"massesPosStd", (t_method)kova3d_massesPosStd, KovaArgs::Free},
    {"massesForecesMean", (t_method)kova3d_massesForcesMean, KovaArgs::Free},
    {"massesForcesStd", (t_method)kova3d_massesForcesStd, KovaArgs::Free},
    {"massesSpeedsMean", (t_method)kova3d_massesSpeedsMean, KovaArgs::Free},
    {"massesSpeedsStd", (t_method)kova3d_massesSpeedsStd, KovaArgs::Free},
};
const size_t kova3d_stat_messages_count = std::size(kova3d_stat_messages);
