// probeSheet3D: is a point of space in the layer of depth Pmax behind the
// plane through (X, Y, Z) with the normal (VX, VY, VZ)? The normal is
// normalised in place at every position. The distance sent is the signed
// distance from the plane; the layer is -Pmax < s < 0.

#include <iterator>

#include "probe.h"

namespace {

enum Field { X, Y, Z, VX, VY, VZ, Pmax };

ProbeAnswer probeSheet3D_test(t_float *p, t_float x, t_float y, t_float z)
{
    kova_probeNormalise(p[VX], p[VY], p[VZ]);
    t_float s = kova_probeAlong(p[VX], p[VY], p[VZ], p[X], p[Y], p[Z], x, y, z);
    return {true, s, kova_probeInLayer(s, p[Pmax])};
}

const ProbeArgument arguments[] = {
    {VX, 1, 1}, {VY, 2, 0}, {VZ, 3, 0}, {X, 4, 0}, {Y, 5, 0}, {Z, 6, 0}, {Pmax, 7, 10000},
};

const KovaMessage setters[] = {
    kova_probeSetter<VX>("setVX"),
    kova_probeSetter<VY>("setVY"),
    kova_probeSetter<VZ>("setVZ"),
    kova_probeSetter<X>("setX"),
    kova_probeSetter<Y>("setY"),
    kova_probeSetter<Z>("setZ"),
    kova_probeSetter<X, Y, Z>("setXYZ"),
    kova_probeSetter<VX, VY, VZ>("setVXYZ"),
    kova_probeSetter<Pmax>("setPmax"),
};

const ProbeClass probeSheet3D = {"probeSheet3D", 3, true, arguments, std::size(arguments),
                                 setters, std::size(setters), probeSheet3D_test};

}  // namespace

extern "C" __attribute__((visibility("default"))) void probeSheet3D_setup(void) { kova_probeSetup(probeSheet3D); }
