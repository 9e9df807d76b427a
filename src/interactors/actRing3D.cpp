// actRing3D: actSheet3D's layer limited to the ring Rmin < rho < Rmax around
// the normal through the centre (X, Y, Z), answered by body3D as
// "interactor_circle_3D". The normal goes out as set.

#include <iterator>

#include "interactor.h"

namespace {

enum Atom
{
    VX, VY, VZ, X, Y, Z, Rmin, Rmax, FN, KN, D, Pmax, dN, dKN,
};

// index, name, creation argument (0: none), default
const InteractorAtom atoms[] = {
    {VX, "VX", 1, 1},
    {VY, "VY", 2, 0},
    {VZ, "VZ", 3, 0},
    {X, "X", 4, 0},
    {Y, "Y", 5, 0},
    {Z, "Z", 6, 0},
    {Rmin, "Rmin", 7, 0},
    {Rmax, "Rmax", 8, 1},
    {FN, "FN", 9, 0},
    {KN, "KN", 10, 0},
    {D, "D", 11, 0},
    {Pmax, "Pmax", 12, 10000},
    {dN, "dN", 13, 0},
    {dKN, "dKN", 14, 0},
};

const KovaMessage setters[] = {
    kova_interactorSetter<VX>("setVX"),
    kova_interactorSetter<VY>("setVY"),
    kova_interactorSetter<VZ>("setVZ"),
    kova_interactorSetter<VX, VY, VZ>("setVXYZ"),
    kova_interactorSetter<X>("setX"),
    kova_interactorSetter<Y>("setY"),
    kova_interactorSetter<Z>("setZ"),
    kova_interactorSetter<X, Y, Z>("setXYZ"),
    kova_interactorSetter<Rmin>("setRmin"),
    kova_interactorSetter<Rmax>("setRmax"),
    kova_interactorSetter<Pmax>("setPmax"),
    kova_interactorSetter<FN>("setFN"),
    kova_interactorSetter<KN>("setKN"),
    kova_interactorSetter<D>("setD"),
    kova_interactorSetter<dN>("setdN"),
    kova_interactorSetter<dKN>("setdKN"),
};

const InteractorClass actRing3D = {"actRing3D", "interactor_circle_3D", 14, atoms, setters, std::size(setters),
                                   0, {}, {}};
static_assert(std::size(atoms) == 14, "one row per atom");

}  // namespace

extern "C" __attribute__((visibility("default"))) void actRing3D_setup(void) { kova_interactorSetup(actRing3D); }
