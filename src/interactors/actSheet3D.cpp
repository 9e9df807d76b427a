// actSheet3D: the plane through (X, Y, Z) with the normal (VX, VY, VZ) and an
// active layer Pmax deep behind it, answered by body3D as
// "interactor_plane_3D". The normal goes out as set: the mass normalises it.

#include <iterator>

#include "interactor.h"

namespace {

enum Atom
{
    VX, VY, VZ, X, Y, Z, FN, KN, D, Pmax, dN, dKN,
};

// index, name, creation argument (0: none), default
const InteractorAtom atoms[] = {
    {VX, "VX", 1, 1},
    {VY, "VY", 2, 0},
    {VZ, "VZ", 3, 0},
    {X, "X", 4, 0},
    {Y, "Y", 5, 0},
    {Z, "Z", 6, 0},
    {FN, "FN", 7, 0},
    {KN, "KN", 8, 0},
    {D, "D", 9, 0},
    {Pmax, "Pmax", 10, 10000},
    {dN, "dN", 11, 0},
    {dKN, "dKN", 12, 0},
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
    kova_interactorSetter<Pmax>("setPmax"),
    kova_interactorSetter<FN>("setFN"),
    kova_interactorSetter<KN>("setKN"),
    kova_interactorSetter<D>("setD"),
    kova_interactorSetter<dN>("setdN"),
    kova_interactorSetter<dKN>("setdKN"),
};

const InteractorClass actSheet3D = {"actSheet3D", "interactor_plane_3D", 12, atoms, setters, std::size(setters),
                                    0, {}, {}};
static_assert(std::size(atoms) == 12, "one row per atom");

}  // namespace

extern "C" __attribute__((visibility("default"))) void actSheet3D_setup(void) { kova_interactorSetup(actSheet3D); }
