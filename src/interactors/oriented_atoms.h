// The head of the lists of actSheet3D, actRing3D and actTube3D: the normal of
// the plane or the axis, then a point of it, with the same creation arguments,
// defaults and setters in the three classes. The vector goes out as set.
#pragma once

#include "../common/table_rows.h"
#include "interactor.h"

namespace {

enum OrientedAtom
{
    VX, VY, VZ, X, Y, Z,
};

// index, name, creation argument, default
const InteractorAtom orientedAtoms[] = {
    {VX, "VX", 1, 1},
    {VY, "VY", 2, 0},
    {VZ, "VZ", 3, 0},
    {X, "X", 4, 0},
    {Y, "Y", 5, 0},
    {Z, "Z", 6, 0},
};

// The first setters of each of the three classes.
const KovaMessage orientedSetters[] = {
    kova_interactorSetter<VX>("setVX"),
    kova_interactorSetter<VY>("setVY"),
    kova_interactorSetter<VZ>("setVZ"),
    kova_interactorSetter<VX, VY, VZ>("setVXYZ"),
    kova_interactorSetter<X>("setX"),
    kova_interactorSetter<Y>("setY"),
    kova_interactorSetter<Z>("setZ"),
    kova_interactorSetter<X, Y, Z>("setXYZ"),
};

}  // namespace
