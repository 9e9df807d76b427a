// probeTube3D: is a point of space in the hollow cylinder Rmin < r < Rmax
// around the axis through (X, Y, Z) along (VX, VY, VZ), between the axial
// positions Pmin < p < Pmax? All bounds strict; the axis is normalised in
// place at every position. The distance sent is r, the distance from the axis.
// The point and the axis head the fields: oriented_fields.h.

#include "oriented_fields.h"

namespace {

enum Field { Pmin = VZ + 1, Pmax, Rmin, Rmax };

ProbeAnswer probeTube3D_test(t_float *p, t_float x, t_float y, t_float z)
{
    kova_probeNormalise(p[VX], p[VY], p[VZ]);
    t_float along = kova_probeAlong(p[VX], p[VY], p[VZ], p[X], p[Y], p[Z], x, y, z);
    // The radial vector, then its length with the squares and their sum in
    // double precision.
    double rx = -along * p[VX] + (x - p[X]);
    double ry = -along * p[VY] + (y - p[Y]);
    double rz = -along * p[VZ] + (z - p[Z]);
    t_float r = kova_probeRoot((rx * rx + ry * ry) + rz * rz);
    bool inside = p[Pmin] < along && along < p[Pmax] && p[Rmin] < r && r < p[Rmax];
    return {true, r, inside};
}

const ProbeArgument ownArguments[] = {{Rmin, 7, 0}, {Rmax, 8, 1}, {Pmin, 9, -1000}, {Pmax, 10, 1000}};
const auto arguments = kova_joinRows(orientedArguments, ownArguments);

const KovaMessage ownSetters[] = {
    kova_probeSetter<Rmin>("setRmin"),
    kova_probeSetter<Rmax>("setRmax"),
    kova_probeSetter<X, Y, Z>("setXYZ"),
    kova_probeSetter<VX, VY, VZ>("setVXYZ"),
    kova_probeSetter<Pmin>("setPmin"),
    kova_probeSetter<Pmax>("setPmax"),
};
const auto setters = kova_joinRows(orientedSetters, ownSetters);

const ProbeClass probeTube3D = {"probeTube3D", 3, true, arguments.data(), arguments.size(),
                                setters.data(), setters.size(), probeTube3D_test};

}  // namespace

extern "C" __attribute__((visibility("default"))) void probeTube3D_setup(void) { kova_probeSetup(probeTube3D); }
