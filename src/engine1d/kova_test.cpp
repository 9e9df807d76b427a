// The test interpreter of `kova`: its option words on one axis.

#include "kova_test.h"

#include <cmath>
#include <cstddef>
#include <iterator>

// Decides whether one mass or link meets a list of conditions. kova_scanOptions matches option
// words against a table and calls the lambda with the option and the word's position i, and the
// lambda reads its arguments from i + 1 on. Thresholds on quantities are inclusive for Sup and
// strict for Inf, so exactly one of such a pair holds for ordinary numbers. Link counts are strict
// both ways and have an Equal option for the boundary.
t_float kova_sqr(t_float x) { return x * x; }

namespace {

// A new option needs an enumerator, at least one row in kova_massOptions and a case in
// kova_test_1d_mass; without the case it would end at the final return false.
enum class MassOption
{
    Id, Mobile, PosXSup, PosXInf, SpeedXSup, SpeedXInf, DistanceInf, DistanceSup, MassSup, MassInf,
    ForceXSup, ForceXInf, NbLinkSup, NbLinkInf, NbLinkEqual, NbLinkNameSup, NbLinkNameInf, NbLinkNameEqual,
};

// Aliases share one option.
const KovaOptionWord<MassOption> kova_massOptions[] = {
    {"Id", MassOption::Id, 2},
    {"mobile", MassOption::Mobile, 2},
    {"posXSup", MassOption::PosXSup, 2},
    {"posXInf", MassOption::PosXInf, 2},
    {"speedXSup", MassOption::SpeedXSup, 2},
    {"speedXInf", MassOption::SpeedXInf, 2},
    {"speedSup", MassOption::SpeedXSup, 2},
    {"speedInf", MassOption::SpeedXInf, 2},
    {"distanceInf", MassOption::DistanceInf, 3},
    {"distanceSup", MassOption::DistanceSup, 3},
    {"massSup", MassOption::MassSup, 2},
    {"massInf", MassOption::MassInf, 2},
    {"forceSup", MassOption::ForceXSup, 2},
    {"forceInf", MassOption::ForceXInf, 2},
    {"forceXSup", MassOption::ForceXSup, 2},
    {"forceXInf", MassOption::ForceXInf, 2},
    {"nbLinkSup", MassOption::NbLinkSup, 2},
    {"nbLinkInf", MassOption::NbLinkInf, 2},
    {"nbLinkEqual", MassOption::NbLinkEqual, 2},
    {"nbLinkNameSup", MassOption::NbLinkNameSup, 3},
    {"nbLinkNameInf", MassOption::NbLinkNameInf, 3},
    {"nbLinkNameEqual", MassOption::NbLinkNameEqual, 3},
};

// LengthSup and LengthXSup are separate options, not aliases like the force pairs: the first reads
// the stored length, the second measures the present one.
enum class LinkOption
{
    Id, Active, ForceXSup, ForceXInf, LengthSup, LengthInf, LengthXInf, LengthXSup, ConnectedTo,
};

// The last column counts the atoms of an option including its word, so 2 means one argument.
// "connectedTo" starts from 2, but its test receives `consumed` by reference and can change it.
const KovaOptionWord<LinkOption> kova_linkOptions[] = {
    {"Id", LinkOption::Id, 2},
    {"active", LinkOption::Active, 2},
    {"forceXSup", LinkOption::ForceXSup, 2},
    {"forceXInf", LinkOption::ForceXInf, 2},
    {"forceSup", LinkOption::ForceXSup, 2},
    {"forceInf", LinkOption::ForceXInf, 2},
    {"lengthSup", LinkOption::LengthSup, 2},
    {"lengthInf", LinkOption::LengthInf, 2},
    {"lengthXInf", LinkOption::LengthXInf, 2},
    {"lengthXSup", LinkOption::LengthXSup, 2},
    {"connectedTo", LinkOption::ConnectedTo, 2},
};

// One slot per option word, sized from the table so that the two cannot drift apart.
t_symbol *kova_massSymbols[std::size(kova_massOptions)];
t_symbol *kova_linkSymbols[std::size(kova_linkOptions)];

}  // namespace

int kova_test_1d_mass(int32_t index, t_kova *x, int argc, const t_atom *argv)
{
    const MassRecord1D &m = x->masses[index];
    return kova_scanOptions(x, kova_massOptions, kova_massSymbols, argc, argv, [&](MassOption o, int i, int &) {
        // Pd returns 0 for an atom that is absent or not a float, so such an argument is compared
        // as 0.
        t_float t = atom_getfloatarg(i + 1, argc, argv);
        t_float u = atom_getfloatarg(i + 2, argc, argv);  // the second argument of three-atom options
        // Wrapped in a lambda so that links are counted only for the three options that need it.
        auto named = [&] { return kova_linkCount(x, m, atom_getsymbolarg(i + 1, argc, argv)); };
        switch (o)
        {
        // Pd keeps one symbol per name, so comparing pointers compares names.
        case MassOption::Id: return m.Id == atom_getsymbolarg(i + 1, argc, argv);
        case MassOption::Mobile: return static_cast<t_float>(m.mobile) == t;
        case MassOption::PosXSup: return m.posX >= t;
        case MassOption::PosXInf: return m.posX < t;
        case MassOption::SpeedXSup: return m.speedX >= t;
        case MassOption::SpeedXInf: return m.speedX < t;
        // Squaring both sides drops the signs: position 5, centre 2 and radius 4 give 9 < 16, a
        // pass. A negative radius acts like its magnitude.
        case MassOption::DistanceInf: return kova_sqr(m.posX - t) < kova_sqr(u);
        case MassOption::DistanceSup: return kova_sqr(m.posX - t) >= kova_sqr(u);
        // The record stores the inverse, so invMass 0.5 is tested as mass 2.
        case MassOption::MassSup: return 1 / m.invMass >= t;
        case MassOption::MassInf: return 1 / m.invMass < t;
        case MassOption::ForceXSup: return m.forceX >= t;
        case MassOption::ForceXInf: return m.forceX < t;
        // The null Id counts links of any name. With three links and a threshold of 3, only the
        // Equal option passes.
        case MassOption::NbLinkSup: return kova_linkCount(x, m, nullptr) > t;
        case MassOption::NbLinkInf: return kova_linkCount(x, m, nullptr) < t;
        case MassOption::NbLinkEqual: return kova_linkCount(x, m, nullptr) == t;
        // Here the first argument is the link Id, so the number is the second one, u.
        case MassOption::NbLinkNameSup: return named() > u;
        case MassOption::NbLinkNameInf: return named() < u;
        case MassOption::NbLinkNameEqual: return named() == u;
        }
        return false;  // every option is handled above
    });
}

int kova_test_1d_link(int32_t index, t_kova *x, int argc, const t_atom *argv)
{
    const LinkRecord1D &l = x->links[index];
    return kova_scanOptions(x, kova_linkOptions, kova_linkSymbols, argc, argv, [&](LinkOption o, int i,
                                                                                  int &consumed) {
        t_float t = atom_getfloatarg(i + 1, argc, argv);
        switch (o)
        {
        case LinkOption::Id: return l.Id == atom_getsymbolarg(i + 1, argc, argv);
        case LinkOption::Active: return static_cast<t_float>(l.active) == t;
        case LinkOption::ForceXSup: return l.forceX >= t;
        case LinkOption::ForceXInf: return l.forceX < t;
        // The stored length is signed: at -8, "lengthInf 5" passes, whereas "lengthXInf 5"
        // compares 8 and fails.
        case LinkOption::LengthSup: return l.prevLength >= t;
        case LinkOption::LengthInf: return l.prevLength < t;
        case LinkOption::LengthXInf: return std::fabs(kova_signedLength(l)) < t;
        case LinkOption::LengthXSup: return std::fabs(kova_signedLength(l)) >= t;
        // The only option that leaves the switch, to reach the call below.
        case LinkOption::ConnectedTo: break;
        }
        return kova_connectedTo(x, l, i, argc, argv, consumed);
    });
}
