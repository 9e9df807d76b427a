// The option words of `kova2d` and what each one tests. A hinge is tested
// through its ends 1 and 2 alone: its third mass counts for no link count
// and no "connectedTo".

#include "kova2d_test.h"

#include <cmath>
#include <iterator>

#include "kova2d_outputs.h"

namespace {

// One value per test on a mass. The option table below ties each word to its value,
// kova_scanOptions is given that table with the message's arguments, and the switch in
// kova2d_test_2d_mass turns the value into a comparison. A new test needs all three: a value here,
// a row in the table and a case in the switch, or it ends at the final `return false`. Links
// follow the same scheme with their own enum, table and switch.
enum class MassOption
{
    Id, Mobile, PosXSup, PosXInf, PosYSup, PosYInf, SpeedXSup, SpeedXInf, SpeedYSup, SpeedYInf, SpeedSup,
    SpeedInf, DistanceCircleInf, DistanceCircleSup, MassSup, MassInf, ForceSup, ForceInf, ForceXSup, ForceXInf,
    ForceYSup, ForceYInf, NbLinkSup, NbLinkInf, NbLinkEqual, NbLinkNameSup, NbLinkNameInf, NbLinkNameEqual, NumInf,
    NumSup,
};

// The number in a row counts the option word together with the values its case reads: 2 for
// "posXSup" and a threshold, 3 for "nbLinkNameSup" with a name and a count, 4 for
// "distanceCircleInf" with the centre's X and Y and the radius.
const KovaOptionWord<MassOption> kova2d_massOptions[] = {
    {"Id", MassOption::Id, 2},
    {"mobile", MassOption::Mobile, 2},
    {"posXSup", MassOption::PosXSup, 2},
    {"posXInf", MassOption::PosXInf, 2},
    {"posYSup", MassOption::PosYSup, 2},
    {"posYInf", MassOption::PosYInf, 2},
    {"speedXSup", MassOption::SpeedXSup, 2},
    {"speedXInf", MassOption::SpeedXInf, 2},
    {"speedYSup", MassOption::SpeedYSup, 2},
    {"speedYInf", MassOption::SpeedYInf, 2},
    {"speedSup", MassOption::SpeedSup, 2},
    {"speedInf", MassOption::SpeedInf, 2},
    {"distanceCircleInf", MassOption::DistanceCircleInf, 4},
    {"distanceCircleSup", MassOption::DistanceCircleSup, 4},
    {"massSup", MassOption::MassSup, 2},
    {"massInf", MassOption::MassInf, 2},
    {"forceSup", MassOption::ForceSup, 2},
    {"forceInf", MassOption::ForceInf, 2},
    {"forceXSup", MassOption::ForceXSup, 2},
    {"forceXInf", MassOption::ForceXInf, 2},
    {"forceYSup", MassOption::ForceYSup, 2},
    {"forceYInf", MassOption::ForceYInf, 2},
    {"nbLinkSup", MassOption::NbLinkSup, 2},
    {"nbLinkInf", MassOption::NbLinkInf, 2},
    {"nbLinkEqual", MassOption::NbLinkEqual, 2},
    {"nbLinkNameSup", MassOption::NbLinkNameSup, 3},
    {"nbLinkNameInf", MassOption::NbLinkNameInf, 3},
    {"nbLinkNameEqual", MassOption::NbLinkNameEqual, 3},
    {"numInf", MassOption::NumInf, 2},
    {"numSup", MassOption::NumSup, 2},
};

enum class LinkOption
{
    Id, Active, LengthSup, ForceXSup, ForceXInf, ForceYSup, ForceYInf, ForceSup, ForceInf, LengthInf, LengthXInf,
    LengthXSup, LengthYInf, LengthYSup, ConnectedTo, NumInf, NumSup,
};

// "connectedTo" is listed with 2 like the rest, but its case alone hands `consumed` on by
// reference, so kova_connectedTo can change it.
const KovaOptionWord<LinkOption> kova2d_linkOptions[] = {
    {"Id", LinkOption::Id, 2},
    {"active", LinkOption::Active, 2},
    {"lengthSup", LinkOption::LengthSup, 2},
    {"forceXSup", LinkOption::ForceXSup, 2},
    {"forceXInf", LinkOption::ForceXInf, 2},
    {"forceYSup", LinkOption::ForceYSup, 2},
    {"forceYInf", LinkOption::ForceYInf, 2},
    {"forceSup", LinkOption::ForceSup, 2},
    {"forceInf", LinkOption::ForceInf, 2},
    {"lengthInf", LinkOption::LengthInf, 2},
    {"lengthXInf", LinkOption::LengthXInf, 2},
    {"lengthXSup", LinkOption::LengthXSup, 2},
    {"lengthYInf", LinkOption::LengthYInf, 2},
    {"lengthYSup", LinkOption::LengthYSup, 2},
    {"connectedTo", LinkOption::ConnectedTo, 2},
    {"numInf", LinkOption::NumInf, 2},
    {"numSup", LinkOption::NumSup, 2},
};

// One slot per row of the option table, null at the start because it has static storage. It is
// always passed along with its own table, and sizing it from that table keeps the two equally
// long.
t_symbol *kova2d_massSymbols[std::size(kova2d_massOptions)];
t_symbol *kova2d_linkSymbols[std::size(kova2d_linkOptions)];

}  // namespace

// The index must lie within x->masses, as it is used without a check.
int kova2d_test_2d_mass(int32_t index, t_kova2d *x, int argc, const t_atom *argv)
{
    const MassRecord2D &m = x->masses[index];
    // The lambda tests one option `o` whose word sits at argv[i]. The last parameter is unnamed
    // because no mass option changes how many atoms it takes.
    return kova_scanOptions(x, kova2d_massOptions, kova2d_massSymbols, argc, argv, [&](MassOption o, int i, int &) {
        t_float t = atom_getfloatarg(i + 1, argc, argv);
        // These reads are made for every option, whether it uses them or not. Pure Data returns 0
        // for an atom past the end or one that isn't a float, so a missing threshold acts as 0.
        t_float u = atom_getfloatarg(i + 2, argc, argv);  // the second argument of longer options
        t_float r = atom_getfloatarg(i + 3, argc, argv);  // the circle's radius
        // Here the name is the first argument, so the count to compare with is `u` and not `t`.
        auto named = [&] { return kova_linkCount(x, m, atom_getsymbolarg(i + 1, argc, argv)); };
        // The speed's magnitude is compared in double, the force's square
        // with t itself; a force threshold of 0 passes every mass.
        auto speed = [&] { return kova2d_normD(kova2d_massSpeed(m)); };
        auto force2 = [&] { return kova2d_sqr(m.forceX) + kova2d_sqr(m.forceY); };
        // Squared distance to the centre (t, u), compared with the squared radius to avoid a root.
        // A mass at (3, 4) with centre (0, 0) and radius 5 gives 25 against 25, so it counts as
        // outside.
        auto circle2 = [&] { return kova2d_sqr(m.posX - t) + kova2d_sqr(m.posY - u); };
        switch (o)
        {
        case MassOption::Id: return m.Id == atom_getsymbolarg(i + 1, argc, argv);
        case MassOption::Mobile: return static_cast<t_float>(m.mobile) == t;
        // The Sup tests on position include the threshold and the Inf tests exclude it, so a mass
        // exactly at `t` passes just one of the pair.
        case MassOption::PosXSup: return m.posX >= t;
        case MassOption::PosXInf: return m.posX < t;
        case MassOption::PosYSup: return m.posY >= t;
        case MassOption::PosYInf: return m.posY < t;
        case MassOption::SpeedXSup: return m.speedX >= t;
        case MassOption::SpeedXInf: return m.speedX < t;
        case MassOption::SpeedYSup: return m.speedY >= t;
        case MassOption::SpeedYInf: return m.speedY < t;
        case MassOption::SpeedSup: return speed() >= static_cast<double>(t);
        case MassOption::SpeedInf: return speed() < static_cast<double>(t);
        case MassOption::DistanceCircleInf: return circle2() < kova2d_sqr(r);
        case MassOption::DistanceCircleSup: return circle2() >= kova2d_sqr(r);
        // The record keeps the inverse mass: 0.5 stands for a mass of 2, and 0 gives infinity,
        // which passes any finite massSup.
        case MassOption::MassSup: return 1 / m.invMass >= t;
        case MassOption::MassInf: return 1 / m.invMass < t;
        case MassOption::ForceSup: return force2() >= t || t == 0;
        case MassOption::ForceInf: return force2() < t || t == 0;
        case MassOption::ForceXSup: return m.forceX >= t;
        case MassOption::ForceXInf: return m.forceX < t;
        case MassOption::ForceYSup: return m.forceY >= t;
        case MassOption::ForceYInf: return m.forceY < t;
        // Unlike the position tests, both sides are strict: a mass with 3 links passes nbLinkSup 2
        // but not nbLinkSup 3, which is left to nbLinkEqual.
        case MassOption::NbLinkSup: return kova_linkCount(x, m, nullptr) > t;
        case MassOption::NbLinkInf: return kova_linkCount(x, m, nullptr) < t;
        case MassOption::NbLinkEqual: return kova_linkCount(x, m, nullptr) == t;
        case MassOption::NbLinkNameSup: return named() > u;
        case MassOption::NbLinkNameInf: return named() < u;
        case MassOption::NbLinkNameEqual: return named() == u;
        // Compares the position in the array, counted from 0: numInf 3 keeps masses 0, 1 and 2.
        case MassOption::NumInf: return static_cast<t_float>(index) < t;
        case MassOption::NumSup: return static_cast<t_float>(index) >= t;
        }
        return false;  // every option is handled above
    });
}

int kova2d_test_2d_link(int32_t index, t_kova2d *x, int argc, const t_atom *argv)
{
    const LinkRecord2D &l = x->links[index];
    return kova_scanOptions(x, kova2d_linkOptions, kova2d_linkSymbols, argc, argv, [&](LinkOption o, int i,
                                                                                      int &consumed) {
        t_float t = atom_getfloatarg(i + 1, argc, argv);
        // Both sides squared, so the sign of t does not matter.
        auto force2 = [&] { return kova2d_sqr(l.forceX) + kova2d_sqr(l.forceY); };
        // Measured from the masses' present positions, without a sign, so a negative threshold
        // passes every finite length in lengthXSup and none in lengthXInf.
        auto lengthX = [&] { return std::fabs(l.mass1->posX - l.mass2->posX); };
        auto lengthY = [&] { return std::fabs(l.mass1->posY - l.mass2->posY); };
        switch (o)
        {
        case LinkOption::Id: return l.Id == atom_getsymbolarg(i + 1, argc, argv);
        case LinkOption::Active: return static_cast<t_float>(l.active) == t;
        // Reads what the last step stored and not the present positions. For a hinge this is its
        // angle, and for an inactive link it stays as it was, since the step skips it.
        case LinkOption::LengthSup: return l.prevLength >= t;
        case LinkOption::ForceXSup: return l.forceX >= t;
        case LinkOption::ForceXInf: return l.forceX < t;
        case LinkOption::ForceYSup: return l.forceY >= t;
        case LinkOption::ForceYInf: return l.forceY < t;
        // A force of (3, 4) gives 25 and passes forceSup 5, since 5 is squared as well.
        case LinkOption::ForceSup: return force2() >= kova2d_sqr(t);
        case LinkOption::ForceInf: return force2() < kova2d_sqr(t);
        case LinkOption::LengthInf: return l.prevLength < t;
        case LinkOption::LengthXInf: return lengthX() < t;
        case LinkOption::LengthXSup: return lengthX() >= t;
        case LinkOption::LengthYInf: return lengthY() < t;
        case LinkOption::LengthYSup: return lengthY() >= t;
        case LinkOption::ConnectedTo: return kova_connectedTo(x, l, i, argc, argv, consumed);
        case LinkOption::NumInf: return static_cast<t_float>(index) < t;
        case LinkOption::NumSup: return static_cast<t_float>(index) >= t;
        }
        return false;  // every option is handled above
    });
}
