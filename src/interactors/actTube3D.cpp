// actTube3D: a cylinder around the axis through (X, Y, Z) along (VX, VY, VZ),
// between the radii Rmin and Rmax and the axial positions Pmin and Pmax,
// answered by body3D as "interactor_cylinder_3D". The axis goes out as set.
// The axis and its point head the list: oriented_atoms.h.

#include "oriented_atoms.h"

namespace {

enum Atom
{
    Rmin = Z + 1, Rmax, FN, KN, D, RN, G, Pmin, Pmax, FT, KT, dN, dT, dKN, dKT,
};

// index, name, creation argument, default
const InteractorAtom ownAtoms[] = {
    {Rmin, "Rmin", 7, 0},
    {Rmax, "Rmax", 8, 1},
    {FN, "FN", 9, 0},
    {KN, "KN", 10, 0},
    {D, "D", 11, 0},
    {RN, "RN", 12, 0},
    {G, "G", 13, 0},
    {Pmin, "Pmin", 14, -1000},
    {Pmax, "Pmax", 15, 1000},
    {FT, "FT", 16, 0},
    {KT, "KT", 17, 0},
    {dN, "dN", 18, 0},
    {dT, "dT", 19, 0},
    {dKN, "dKN", 20, 0},
    {dKT, "dKT", 21, 0},
};
const auto atoms = kova_joinRows(orientedAtoms, ownAtoms);

const KovaMessage ownSetters[] = {
    kova_interactorSetter<Rmin>("setRmin"),
    kova_interactorSetter<Rmax>("setRmax"),
    kova_interactorSetter<Pmin>("setPmin"),
    kova_interactorSetter<Pmax>("setPmax"),
    kova_interactorSetter<FN>("setFN"),
    kova_interactorSetter<KN>("setKN"),
    kova_interactorSetter<D>("setD"),
    kova_interactorSetter<RN>("setRN"),
    kova_interactorSetter<G>("setG"),
    kova_interactorSetter<FT>("setFT"),
    kova_interactorSetter<KT>("setKT"),
    kova_interactorSetter<dN>("setdN"),
    kova_interactorSetter<dT>("setdT"),
    kova_interactorSetter<dKN>("setdKN"),
    kova_interactorSetter<dKT>("setdKT"),
};
const auto setters = kova_joinRows(orientedSetters, ownSetters);

const InteractorClass actTube3D = {"actTube3D", "interactor_cylinder_3D", 21, atoms.data(), setters.data(),
                                   setters.size(), 0, {}, {}};
static_assert(atoms.size() == 21, "one row per atom");

}  // namespace

extern "C" __attribute__((visibility("default"))) void actTube3D_setup(void) { kova_interactorSetup(actTube3D); }
