// probeSheet3D: is a point of space in the layer of depth Pmax behind the
// plane through (X, Y, Z) with the normal (VX, VY, VZ)? The normal is
// normalised in place at every position. The distance sent is the signed
// distance from the plane; the layer is -Pmax < s < 0. The point and the
// normal head the fields: oriented_fields.h.

#include "oriented_fields.h"

namespace {

enum Field { Pmax = VZ + 1 };

ProbeAnswer probeSheet3D_test(t_float *p, t_float x, t_float y, t_float z)
{
    kova_probeNormalise(p[VX], p[VY], p[VZ]);
    t_float s = kova_probeAlong(p[VX], p[VY], p[VZ], p[X], p[Y], p[Z], x, y, z);
    return {true, s, kova_probeInLayer(s, p[Pmax])};
}

const ProbeArgument ownArguments[] = {{Pmax, 7, 10000}};
const auto arguments = kova_joinRows(orientedArguments, ownArguments);

const KovaMessage ownSetters[] = {
    kova_probeSetter<X, Y, Z>("setXYZ"),
    kova_probeSetter<VX, VY, VZ>("setVXYZ"),
    kova_probeSetter<Pmax>("setPmax"),
};
const auto setters = kova_joinRows(orientedSetters, ownSetters);

const ProbeClass probeSheet3D = {"probeSheet3D", 3, true, arguments.data(), arguments.size(),
                                 setters.data(), setters.size(), probeSheet3D_test};

}  // namespace

extern "C" __attribute__((visibility("default"))) void probeSheet3D_setup(void) { kova_probeSetup(probeSheet3D); }
