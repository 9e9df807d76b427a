// actRing2D: a band of distances Rmin < r < Rmax around a centre that may
// move, answered by body2D as "interactor_circle_2D". Each bang carries the
// centre of the bang before in prevCentreX and prevCentreY, which body2D uses
// to damp the change of its distance to a moving ring.
// The arguments pass over the previous-centre atoms (argument 14 is dRT, 15 is
// D); those start at the creation centre.

#include <iterator>

#include "interactor.h"

namespace {

enum Atom
{
    X, Y, Rmin, Rmax, FN, FT, KN, KT, RN, RT, DN, DT, dRN, dRT, prevCentreX, prevCentreY, D, G, dN,
    dT,
};

// index, name, creation argument (0: none), default
const InteractorAtom atoms[] = {
    {X, "X", 1, 0},
    {Y, "Y", 2, 0},
    {Rmin, "Rmin", 3, 0},
    {Rmax, "Rmax", 4, 1},
    {FN, "FN", 5, 0},
    {FT, "FT", 6, 0},
    {KN, "KN", 7, 0},
    {KT, "KT", 8, 0},
    {RN, "RN", 9, 0},
    {RT, "RT", 10, 0},
    {DN, "DN", 11, 0},
    {DT, "DT", 12, 0},
    {dRN, "dRN", 13, 0},
    {dRT, "dRT", 14, 0},
    {prevCentreX, "prevCentreX", 0, 0},
    {prevCentreY, "prevCentreY", 0, 0},
    {D, "D", 15, 0},
    {G, "G", 16, 0},
    {dN, "dN", 17, 0},
    {dT, "dT", 18, 0},
};

const KovaMessage setters[] = {
    kova_interactorCentreSetter<X>("setX"),
    kova_interactorCentreSetter<Y>("setY"),
    kova_interactorSetter<Rmin>("setRmin"),
    kova_interactorSetter<Rmax>("setRmax"),
    kova_interactorSetter<FN>("setFN"),
    kova_interactorSetter<FT>("setFT"),
    kova_interactorSetter<KN>("setKN"),
    kova_interactorSetter<KT>("setKT"),
    kova_interactorSetter<RN>("setRN"),
    kova_interactorSetter<RT>("setRT"),
    kova_interactorSetter<DN>("setDN"),
    kova_interactorSetter<DT>("setDT"),
    kova_interactorSetter<dRN>("setdRN"),
    kova_interactorSetter<dRT>("setdRT"),
    kova_interactorSetter<D>("setD"),
    kova_interactorSetter<G>("setG"),
    kova_interactorSetter<dN>("setdN"),
    kova_interactorSetter<dT>("setdT"),
    kova_interactorCentreSetter<X, Y>("setXY"),
};

const InteractorClass actRing2D = {"actRing2D", "interactor_circle_2D", 20, atoms, setters, std::size(setters),
                                   2, {X, Y, 0}, {prevCentreX, prevCentreY, 0}};
static_assert(std::size(atoms) == 20, "one row per atom");

}  // namespace

extern "C" __attribute__((visibility("default"))) void actRing2D_setup(void) { kova_interactorSetup(actRing2D); }
