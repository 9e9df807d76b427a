// actRing3D: actSheet3D's layer limited to the ring Rmin < rho < Rmax around
// the normal through the centre (X, Y, Z), answered by body3D as
// "interactor_circle_3D". The normal goes out as set. The normal and the
// centre head the list: oriented_atoms.h.

#include "oriented_atoms.h"

namespace {

enum Atom
{
    Rmin = Z + 1, Rmax, FN, KN, D, Pmax, dN, dKN,
};

// index, name, creation argument, default
const InteractorAtom ownAtoms[] = {
    {Rmin, "Rmin", 7, 0},
    {Rmax, "Rmax", 8, 1},
    {FN, "FN", 9, 0},
    {KN, "KN", 10, 0},
    {D, "D", 11, 0},
    {Pmax, "Pmax", 12, 10000},
    {dN, "dN", 13, 0},
    {dKN, "dKN", 14, 0},
};
const auto atoms = kova_joinRows(orientedAtoms, ownAtoms);

const KovaMessage ownSetters[] = {
    kova_interactorSetter<Rmin>("setRmin"),
    kova_interactorSetter<Rmax>("setRmax"),
    kova_interactorSetter<Pmax>("setPmax"),
    kova_interactorSetter<FN>("setFN"),
    kova_interactorSetter<KN>("setKN"),
    kova_interactorSetter<D>("setD"),
    kova_interactorSetter<dN>("setdN"),
    kova_interactorSetter<dKN>("setdKN"),
};
const auto setters = kova_joinRows(orientedSetters, ownSetters);

const InteractorClass actRing3D = {"actRing3D", "interactor_circle_3D", 14, atoms.data(), setters.data(),
                                   setters.size(), 0, {}, {}};
static_assert(atoms.size() == 14, "one row per atom");

}  // namespace

extern "C" __attribute__((visibility("default"))) void actRing3D_setup(void) { kova_interactorSetup(actRing3D); }
