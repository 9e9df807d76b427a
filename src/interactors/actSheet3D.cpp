// actSheet3D: the plane through (X, Y, Z) with the normal (VX, VY, VZ) and an
// active layer Pmax deep behind it, answered by body3D as
// "interactor_plane_3D". The normal goes out as set: the mass normalises it.
// The normal and the point head the list: oriented_atoms.h.

#include "oriented_atoms.h"

namespace {

enum Atom
{
    FN = Z + 1, KN, D, Pmax, dN, dKN,
};

// index, name, creation argument, default
const InteractorAtom ownAtoms[] = {
    {FN, "FN", 7, 0},
    {KN, "KN", 8, 0},
    {D, "D", 9, 0},
    {Pmax, "Pmax", 10, 10000},
    {dN, "dN", 11, 0},
    {dKN, "dKN", 12, 0},
};
const auto atoms = kova_joinRows(orientedAtoms, ownAtoms);

const KovaMessage ownSetters[] = {
    kova_interactorSetter<Pmax>("setPmax"),
    kova_interactorSetter<FN>("setFN"),
    kova_interactorSetter<KN>("setKN"),
    kova_interactorSetter<D>("setD"),
    kova_interactorSetter<dN>("setdN"),
    kova_interactorSetter<dKN>("setdKN"),
};
const auto setters = kova_joinRows(orientedSetters, ownSetters);

const InteractorClass actSheet3D = {"actSheet3D", "interactor_plane_3D", 12, atoms.data(), setters.data(),
                                    setters.size(), 0, {}, {}};
static_assert(atoms.size() == 12, "one row per atom");

}  // namespace

extern "C" __attribute__((visibility("default"))) void actSheet3D_setup(void) { kova_interactorSetup(actSheet3D); }
