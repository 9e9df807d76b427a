// The test interpreter of `kova3d`. A "Sup" option passes unless its
// threshold lies above the value, an "Inf" option unless the value reaches
// the threshold, so NaN passes both; equalities fail on NaN.

#include "kova3d_test.h"

#include <cmath>
#include <iterator>

namespace {

// Tags that tie a row of the word table to a case of the switch in kova3d_test_3d_mass. A new
// option needs an enumerator, a row and a case; without the case it ends at the final return false
// and fails for every mass. The number in a row is the option's width in atoms, its own word
// included: 2 for one argument, 3 for a link name and a count, 5 for x y z r.
enum class MassOption
{
    Id, Mobile,
    PosXSup, PosXInf, PosYSup, PosYInf, PosZSup, PosZInf,
    SpeedXSup, SpeedXInf, SpeedYSup, SpeedYInf, SpeedZSup, SpeedZInf,
    SpeedSup, SpeedInf, DistanceInf, DistanceSup, MassSup, MassInf, ForceSup, ForceInf,
    ForceXSup, ForceXInf, ForceYSup, ForceYInf, ForceZSup, ForceZInf,
    NbLinkSup, NbLinkInf, NbLinkEqual, NbLinkNameSup, NbLinkNameInf, NbLinkNameEqual,
};

// In lookup order.
const KovaOptionWord<MassOption> kova3d_massOptions[] = {
    {"Id", MassOption::Id, 2},
    {"mobile", MassOption::Mobile, 2},
    {"posXSup", MassOption::PosXSup, 2},
    {"posXInf", MassOption::PosXInf, 2},
    {"posYSup", MassOption::PosYSup, 2},
    {"posYInf", MassOption::PosYInf, 2},
    {"posZSup", MassOption::PosZSup, 2},
    {"posZInf", MassOption::PosZInf, 2},
    {"speedXSup", MassOption::SpeedXSup, 2},
    {"speedXInf", MassOption::SpeedXInf, 2},
    {"speedYSup", MassOption::SpeedYSup, 2},
    {"speedYInf", MassOption::SpeedYInf, 2},
    {"speedZSup", MassOption::SpeedZSup, 2},
    {"speedZInf", MassOption::SpeedZInf, 2},
    {"speedSup", MassOption::SpeedSup, 2},
    {"speedInf", MassOption::SpeedInf, 2},
    {"distanceCircleInf", MassOption::DistanceInf, 5},
    {"distanceCircleSup", MassOption::DistanceSup, 5},
    {"massSup", MassOption::MassSup, 2},
    {"massInf", MassOption::MassInf, 2},
    {"forceSup", MassOption::ForceSup, 2},
    {"forceInf", MassOption::ForceInf, 2},
    {"forceXSup", MassOption::ForceXSup, 2},
    {"forceXInf", MassOption::ForceXInf, 2},
    {"forceYSup", MassOption::ForceYSup, 2},
    {"forceYInf", MassOption::ForceYInf, 2},
    {"forceZSup", MassOption::ForceZSup, 2},
    {"forceZInf", MassOption::ForceZInf, 2},
    {"nbLinkSup", MassOption::NbLinkSup, 2},
    {"nbLinkInf", MassOption::NbLinkInf, 2},
    {"nbLinkEqual", MassOption::NbLinkEqual, 2},
    {"nbLinkNameSup", MassOption::NbLinkNameSup, 3},
    {"nbLinkNameInf", MassOption::NbLinkNameInf, 3},
    {"nbLinkNameEqual", MassOption::NbLinkNameEqual, 3},
};

// The link counterpart of MassOption, with the same three places to keep in step: enumerator, row
// and case.
enum class LinkOption
{
    Id, Active, ForceXSup, ForceXInf, ForceYSup, ForceYInf, ForceZSup, ForceZInf, ForceSup, ForceInf,
    LengthSup, LengthInf, LengthXInf, LengthXSup, LengthYInf, LengthYSup, LengthZInf, LengthZSup, ConnectedTo,
};

// Each row has width 2, the word and one argument. connectedTo is the one whose case also hands on
// the scan's consumed count.
const KovaOptionWord<LinkOption> kova3d_linkOptions[] = {
    {"Id", LinkOption::Id, 2},
    {"active", LinkOption::Active, 2},
    {"forceXSup", LinkOption::ForceXSup, 2},
    {"forceXInf", LinkOption::ForceXInf, 2},
    {"forceYSup", LinkOption::ForceYSup, 2},
    {"forceYInf", LinkOption::ForceYInf, 2},
    {"forceZSup", LinkOption::ForceZSup, 2},
    {"forceZInf", LinkOption::ForceZInf, 2},
    {"forceSup", LinkOption::ForceSup, 2},
    {"forceInf", LinkOption::ForceInf, 2},
    {"lengthSup", LinkOption::LengthSup, 2},
    {"lengthInf", LinkOption::LengthInf, 2},
    {"lengthXInf", LinkOption::LengthXInf, 2},
    {"lengthXSup", LinkOption::LengthXSup, 2},
    {"lengthYInf", LinkOption::LengthYInf, 2},
    {"lengthYSup", LinkOption::LengthYSup, 2},
    {"lengthZInf", LinkOption::LengthZInf, 2},
    {"lengthZSup", LinkOption::LengthZSup, 2},
    {"connectedTo", LinkOption::ConnectedTo, 2},
};

// One writable slot per row of the option table, null at start because the storage is static. Each
// array is sized from its table and must be passed with that same table. They live outside
// t_kova3d, so all objects share them.
t_symbol *kova3d_massSymbols[std::size(kova3d_massOptions)];
t_symbol *kova3d_linkSymbols[std::size(kova3d_linkOptions)];

// For ordinary numbers these two are exact complements, and a value equal to the threshold belongs
// to Sup: with v = 3 and t = 3, sup gives !(3 > 3), true, and inf gives !(3 >= 3), false.
// Rewriting them as v >= t and v < t would turn the NaN passes into failures.
bool kova3d_sup(t_float v, t_float t) { return !(t > v); }
bool kova3d_inf(t_float v, t_float t) { return !(v >= t); }

// sqrt of (a² + b²) + c², kept in double for the comparison.
double kova3d_magnitude(t_float a, t_float b, t_float c)
{
    // Rounding the root back to t_float could lift a value just below the threshold onto it and
    // change the answer. A speed of (3, 4, 0) gives exactly 5, so speedSup 5 passes and speedInf 5
    // fails.
    return std::sqrt(static_cast<double>((kova3d_sqr(a) + kova3d_sqr(b)) + kova3d_sqr(c)));
}

// The extent of a link on one axis, from the present positions; the same
// whichever end is which.
t_float kova3d_extent(t_float end1, t_float end2) { return std::fabs(end1 - end2); }

}  // namespace

// Leaves the walk through the list to kova_scanOptions and supplies only the verdict on one
// option. In the lambda, i is the position of the option word, so its arguments start at i + 1.
// The consumed count is left unnamed because no mass option changes it.
int kova3d_test_3d_mass(int32_t index, t_kova3d *x, int argc, const t_atom *argv)
{
    // The index is used unchecked; keeping it below nbMass is up to the caller.
    const MassRecord3D &m = x->masses[index];
    // The cast only satisfies calls that want a non-const pointer; the atoms are read, not
    // written.
    t_atom *args = const_cast<t_atom *>(argv);
    return kova_scanOptions(x, kova3d_massOptions, kova3d_massSymbols, argc, argv, [&](MassOption o, int i, int &) {
        // Reading both values before knowing the option is harmless: atom_getfloatarg gives 0 for
        // a position past the end of the list or an atom that is not a float. A missing threshold
        // therefore acts as 0.
        t_float t = atom_getfloatarg(i + 1, argc, args);
        t_float u = atom_getfloatarg(i + 2, argc, args);  // the count of the named link options
        // A lambda, so that links are counted by name only in the three cases that ask for it.
        auto named = [&] { return kova_linkCount(x, m, atom_getsymbolarg(i + 1, argc, args)); };
        // The sum of the squared force, compared with the threshold itself.
        auto force = [&] { return (kova3d_sqr(m.forceX) + kova3d_sqr(m.forceY)) + kova3d_sqr(m.forceZ); };
        switch (o)
        {
        // Symbols are unique per name, so comparing the pointers compares the names.
        case MassOption::Id: return m.Id == atom_getsymbolarg(i + 1, argc, args);
        // An exact match, whereas the step moves a mass whenever mobile is above 0: with mobile at
        // 2, "mobile 1" fails although the mass moves.
        case MassOption::Mobile: return static_cast<t_float>(m.mobile) == t;
        case MassOption::PosXSup: return kova3d_sup(m.posX, t);
        case MassOption::PosXInf: return kova3d_inf(m.posX, t);
        case MassOption::PosYSup: return kova3d_sup(m.posY, t);
        case MassOption::PosYInf: return kova3d_inf(m.posY, t);
        case MassOption::PosZSup: return kova3d_sup(m.posZ, t);
        case MassOption::PosZInf: return kova3d_inf(m.posZ, t);
        case MassOption::SpeedXSup: return kova3d_sup(m.speedX, t);
        case MassOption::SpeedXInf: return kova3d_inf(m.speedX, t);
        case MassOption::SpeedYSup: return kova3d_sup(m.speedY, t);
        case MassOption::SpeedYInf: return kova3d_inf(m.speedY, t);
        case MassOption::SpeedZSup: return kova3d_sup(m.speedZ, t);
        case MassOption::SpeedZInf: return kova3d_inf(m.speedZ, t);
        case MassOption::SpeedSup: return !(t > kova3d_magnitude(m.speedX, m.speedY, m.speedZ));
        case MassOption::SpeedInf: return !(kova3d_magnitude(m.speedX, m.speedY, m.speedZ) >= t);
        case MassOption::DistanceInf:
        case MassOption::DistanceSup:
        {
            // x y z r: the squared distance against r².
            t_float d = (kova3d_sqr(m.posX - t) + kova3d_sqr(m.posY - u)) +
                        kova3d_sqr(m.posZ - atom_getfloatarg(i + 3, argc, args));
            // Here t and u are the centre's x and y. Squaring drops the sign of r, so -3 acts as
            // 3. A mass at (1, 2, 2) against 0 0 0 3 has d = 9 and r² = 9: the Inf form fails and
            // the Sup form passes, so the surface counts as outside.
            t_float r2 = kova3d_sqr(atom_getfloatarg(i + 4, argc, args));
            return o == MassOption::DistanceInf ? !(d >= r2) : !(r2 > d);
        }
        // The record stores the inverse, so 0.5 is compared as a mass of 2. An inverse of 0
        // becomes infinity, which passes massSup for any finite threshold.
        case MassOption::MassSup: return kova3d_sup(1 / m.invMass, t);
        case MassOption::MassInf: return kova3d_inf(1 / m.invMass, t);
        // Written as passes so that a NaN threshold fails both; 0 passes both.
        case MassOption::ForceSup: return force() >= t;
        // A sum of squares is never below 0, so without the second clause a threshold of 0 could
        // not pass. A force of (3, 4, 0) sums to 25: forceInf 26 passes, forceInf 25 does not.
        case MassOption::ForceInf: return force() < t || t == 0;
        // This is the accumulator as it stands. After a step, a moved mass holds its environment
        // damping plus what its links added, not yet turned into speed.
        case MassOption::ForceXSup: return kova3d_sup(m.forceX, t);
        case MassOption::ForceXInf: return kova3d_inf(m.forceX, t);
        case MassOption::ForceYSup: return kova3d_sup(m.forceY, t);
        case MassOption::ForceYInf: return kova3d_inf(m.forceY, t);
        case MassOption::ForceZSup: return kova3d_sup(m.forceZ, t);
        case MassOption::ForceZInf: return kova3d_inf(m.forceZ, t);
        // Unlike kova3d_sup, equality fails here: a mass with 3 links passes neither nbLinkSup 3
        // nor nbLinkInf 3, only nbLinkEqual 3.
        case MassOption::NbLinkSup: return !(kova_linkCount(x, m, nullptr) <= t);
        case MassOption::NbLinkInf: return !(kova_linkCount(x, m, nullptr) >= t);
        case MassOption::NbLinkEqual: return kova_linkCount(x, m, nullptr) == t;
        // The name sits at i + 1, so the count to compare with is u, not t.
        case MassOption::NbLinkNameSup: return !(named() <= u);
        case MassOption::NbLinkNameInf: return !(named() >= u);
        case MassOption::NbLinkNameEqual: return named() == u;
        }
        return false;  // every option is handled above
    });
}

// Same scheme as the mass test, with consumed named because connectedTo needs it.
int kova3d_test_3d_link(int32_t index, t_kova3d *x, int argc, const t_atom *argv)
{
    const LinkRecord3D &l = x->links[index];
    // Bound before the option is known, so a link must have both its masses even for a test on its
    // Id alone.
    const MassRecord3D &a = *l.mass1, &b = *l.mass2;
    t_atom *args = const_cast<t_atom *>(argv);
    return kova_scanOptions(x, kova3d_linkOptions, kova3d_linkSymbols, argc, argv,
                            [&](LinkOption o, int i, int &consumed) {
        t_float t = atom_getfloatarg(i + 1, argc, args);
        // Unlike the mass options, the threshold is squared.
        auto force = [&] { return (kova3d_sqr(l.forceX) + kova3d_sqr(l.forceY)) + kova3d_sqr(l.forceZ); };
        switch (o)
        {
        case LinkOption::Id: return l.Id == atom_getsymbolarg(i + 1, argc, args);
        case LinkOption::Active: return static_cast<t_float>(l.active) == t;
        // The step writes these components only when the link pulls. They carry the sign applied
        // to mass2; mass1 received the opposite.
        case LinkOption::ForceXSup: return kova3d_sup(l.forceX, t);
        case LinkOption::ForceXInf: return kova3d_inf(l.forceX, t);
        case LinkOption::ForceYSup: return kova3d_sup(l.forceY, t);
        case LinkOption::ForceYInf: return kova3d_inf(l.forceY, t);
        case LinkOption::ForceZSup: return kova3d_sup(l.forceZ, t);
        case LinkOption::ForceZInf: return kova3d_inf(l.forceZ, t);
        // A force of (3, 4, 0) sums to 25, so forceSup 5 compares 25 with 25 and passes, while
        // forceInf 5 fails. The sign of the threshold is lost in the square.
        case LinkOption::ForceSup: return !(t * t > force());
        case LinkOption::ForceInf: return !(force() >= t * t);
        // The length of the link's last step, not the present distance.
        case LinkOption::LengthSup: return kova3d_sup(l.prevLength, t);
        // The step stores this length for each active link, even one outside its working range,
        // but skips inactive links, which keep an older value.
        case LinkOption::LengthInf: return kova3d_inf(l.prevLength, t);
        // The axis options use the masses' positions as they are now, so they can disagree with
        // lengthSup and lengthInf once a mass has been moved since the last step. Ends at -1 and 2
        // give an extent of 3.
        case LinkOption::LengthXInf: return kova3d_inf(kova3d_extent(a.posX, b.posX), t);
        case LinkOption::LengthXSup: return kova3d_sup(kova3d_extent(a.posX, b.posX), t);
        case LinkOption::LengthYInf: return kova3d_inf(kova3d_extent(a.posY, b.posY), t);
        case LinkOption::LengthYSup: return kova3d_sup(kova3d_extent(a.posY, b.posY), t);
        case LinkOption::LengthZInf: return kova3d_inf(kova3d_extent(a.posZ, b.posZ), t);
        case LinkOption::LengthZSup: return kova3d_sup(kova3d_extent(a.posZ, b.posZ), t);
        // Gets the list and the word's position instead of t, because it reads its own arguments.
        case LinkOption::ConnectedTo: return kova_connectedTo(x, l, i, argc, argv, consumed);
        }
        return false;  // every option is handled above
    });
}
