// The head of probeSheet3D, probeRing3D and probeTube3D: a point of the plane
// or axis, then its normal or direction (normalised in place at every
// position), with the same creation arguments, defaults and first setters in
// the three classes.
#pragma once

#include "../common/table_rows.h"
#include "probe.h"

namespace {

enum OrientedField
{
    X, Y, Z, VX, VY, VZ,
};

const ProbeArgument orientedArguments[] = {
    {VX, 1, 1}, {VY, 2, 0}, {VZ, 3, 0}, {X, 4, 0}, {Y, 5, 0}, {Z, 6, 0},
};

const KovaMessage orientedSetters[] = {
    kova_probeSetter<VX>("setVX"),
    kova_probeSetter<VY>("setVY"),
    kova_probeSetter<VZ>("setVZ"),
    kova_probeSetter<X>("setX"),
    kova_probeSetter<Y>("setY"),
    kova_probeSetter<Z>("setZ"),
};

}  // namespace
