// actBall3D: a shell Rmin < r < Rmax around a centre that may move, answered
// by body3D as "interactor_sphere_3D". Each bang carries the centre of the
// bang before in prevCentreX, prevCentreY and prevCentreZ.
// The arguments pass over the previous-centre atoms (argument 10 is dN, 11 is
// G); those start at the creation centre.

#include <iterator>

#include "interactor.h"

namespace {

enum Atom
{
    X, Y, Z, Rmin, Rmax, FN, KN, FRN, DN, dN, prevCentreX, prevCentreY, prevCentreZ, G, dKN, dRN,
    dGN,
};

// index, name, creation argument (0: none), default
const InteractorAtom atoms[] = {
    {X, "X", 1, 0},
    {Y, "Y", 2, 0},
    {Z, "Z", 3, 0},
    {Rmin, "Rmin", 4, 0},
    {Rmax, "Rmax", 5, 1},
    {FN, "FN", 6, 0},
    {KN, "KN", 7, 0},
    {FRN, "FRN", 8, 0},
    {DN, "DN", 9, 0},
    {dN, "dN", 10, 0},
    {prevCentreX, "prevCentreX", 0, 0},
    {prevCentreY, "prevCentreY", 0, 0},
    {prevCentreZ, "prevCentreZ", 0, 0},
    {G, "G", 11, 0},
    {dKN, "dKN", 12, 0},
    {dRN, "dRN", 13, 0},
    {dGN, "dGN", 14, 0},
};

const KovaMessage setters[] = {
    kova_interactorCentreSetter<X>("setX"),
    kova_interactorCentreSetter<Y>("setY"),
    kova_interactorCentreSetter<Z>("setZ"),
    kova_interactorCentreSetter<X, Y, Z>("setXYZ"),
    kova_interactorSetter<Rmin>("setRmin"),
    kova_interactorSetter<Rmax>("setRmax"),
    kova_interactorSetter<FN>("setFN"),
    kova_interactorSetter<KN>("setKN"),
    kova_interactorSetter<FRN>("setFRN"),
    kova_interactorSetter<G>("setG"),
    kova_interactorSetter<DN>("setDN"),
    kova_interactorSetter<dN>("setdN"),
    kova_interactorSetter<dKN>("setdKN"),
    kova_interactorSetter<dRN>("setdRN"),
    kova_interactorSetter<dGN>("setdGN"),
};

const InteractorClass actBall3D = {"actBall3D", "interactor_sphere_3D", 17, atoms, setters, std::size(setters),
                                   3, {X, Y, Z}, {prevCentreX, prevCentreY, prevCentreZ}};
static_assert(std::size(atoms) == 17, "one row per atom");

}  // namespace

extern "C" __attribute__((visibility("default"))) void actBall3D_setup(void) { kova_interactorSetup(actBall3D); }
