// probeTube3D: is a point of space in the hollow cylinder Rmin < r < Rmax
// around the axis through (X, Y, Z) along (VX, VY, VZ), between the axial
// positions Pmin < p < Pmax? All bounds strict; the axis is normalised in
// place at every position. The distance sent is r, the distance from the axis.

#include <iterator>

#include "probe.h"

namespace {

enum Field { X, Y, Z, VX, VY, VZ, Pmin, Pmax, Rmin, Rmax };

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

const ProbeArgument arguments[] = {
    {VX, 1, 1}, {VY, 2, 0}, {VZ, 3, 0}, {X, 4, 0}, {Y, 5, 0},
    {Z, 6, 0}, {Rmin, 7, 0}, {Rmax, 8, 1}, {Pmin, 9, -1000}, {Pmax, 10, 1000},
};

const KovaMessage setters[] = {
    kova_probeSetter<VX>("setVX"),
    kova_probeSetter<VY>("setVY"),
    kova_probeSetter<VZ>("setVZ"),
    kova_probeSetter<X>("setX"),
    kova_probeSetter<Y>("setY"),
    kova_probeSetter<Z>("setZ"),
    kova_probeSetter<Rmin>("setRmin"),
    kova_probeSetter<Rmax>("setRmax"),
    kova_probeSetter<X, Y, Z>("setXYZ"),
    kova_probeSetter<VX, VY, VZ>("setVXYZ"),
    kova_probeSetter<Pmin>("setPmin"),
    kova_probeSetter<Pmax>("setPmax"),
};

const ProbeClass probeTube3D = {"probeTube3D", 3, true, arguments, std::size(arguments),
                                setters, std::size(setters), probeTube3D_test};

}  // namespace

extern "C" __attribute__((visibility("default"))) void probeTube3D_setup(void) { kova_probeSetup(probeTube3D); }
