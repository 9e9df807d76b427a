// probeBall3D: is a point of space in the shell Rmin < d < Rmax around the
// centre (X, Y, Z)? Both bounds are strict. The distance sent is d.

#include <iterator>

#include "probe.h"

namespace {

enum Field { X, Y, Z, Rmin, Rmax };

ProbeAnswer probeBall3D_test(t_float *p, t_float x, t_float y, t_float z)
{
    t_float dx = x - p[X], dy = y - p[Y], dz = z - p[Z];
    t_float d = kova_probeRoot((dx * dx + dy * dy) + dz * dz);
    return {true, d, p[Rmin] < d && d < p[Rmax]};
}

const ProbeArgument arguments[] = {{X, 1, 0}, {Y, 2, 0}, {Z, 3, 0}, {Rmin, 4, 0}, {Rmax, 5, 1}};

const KovaMessage setters[] = {
    kova_probeSetter<X>("setX"),
    kova_probeSetter<Y>("setY"),
    kova_probeSetter<Z>("setZ"),
    kova_probeSetter<X, Y, Z>("setXYZ"),
    kova_probeSetter<Rmax>("setRmax"),
    kova_probeSetter<Rmin>("setRmin"),
};

const ProbeClass probeBall3D = {"probeBall3D", 3, true, arguments, std::size(arguments),
                                setters, std::size(setters), probeBall3D_test};

}  // namespace

extern "C" __attribute__((visibility("default"))) void probeBall3D_setup(void) { kova_probeSetup(probeBall3D); }
