// probeRing3D: probeSheet3D's layer limited to the ring Rmin < rho < Rmax
// around the normal through the centre (X, Y, Z), all bounds strict. The
// distance sent is the signed distance from the plane. The centre and the
// normal head the fields: oriented_fields.h.

#include "oriented_fields.h"

namespace {

enum Field { Pmax = VZ + 1, Rmin, Rmax };

ProbeAnswer probeRing3D_test(t_float *p, t_float x, t_float y, t_float z)
{
    kova_probeNormalise(p[VX], p[VY], p[VZ]);
    t_float s = kova_probeAlong(p[VX], p[VY], p[VZ], p[X], p[Y], p[Z], x, y, z);
    // Distance from the line through the centre along the normal: the squares
    // of the differences and their sum in double precision, s² in single. On
    // that line rounding can take the value below 0: NaN, and the flag 0.
    double dx = x - p[X], dy = y - p[Y], dz = z - p[Z];
    t_float rho = kova_probeRoot(((dx * dx + dy * dy) + dz * dz) - static_cast<double>(s * s));
    return {true, s, kova_probeInLayer(s, p[Pmax]) && rho > p[Rmin] && rho < p[Rmax]};
}

const ProbeArgument ownArguments[] = {{Rmin, 7, 0}, {Rmax, 8, 1}, {Pmax, 9, 10000}};
const auto arguments = kova_joinRows(orientedArguments, ownArguments);

const KovaMessage ownSetters[] = {
    kova_probeSetter<Rmin>("setRmin"),
    kova_probeSetter<Rmax>("setRmax"),
    kova_probeSetter<X, Y, Z>("setXYZ"),
    kova_probeSetter<VX, VY, VZ>("setVXYZ"),
    kova_probeSetter<Pmax>("setPmax"),
};
const auto setters = kova_joinRows(orientedSetters, ownSetters);

const ProbeClass probeRing3D = {"probeRing3D", 3, true, arguments.data(), arguments.size(),
                                setters.data(), setters.size(), probeRing3D_test};

}  // namespace

extern "C" __attribute__((visibility("default"))) void probeRing3D_setup(void) { kova_probeSetup(probeRing3D); }
