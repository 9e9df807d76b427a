// probeRing2D: is a point of the plane in the ring Rmin <= d < Rmax around the
// centre (X, Y)? The distance sent is d, the distance from the centre.

#include <iterator>

#include "probe.h"

namespace {

enum Field { X, Y, Rmin, Rmax };

ProbeAnswer probeRing2D_test(t_float *p, t_float x, t_float y, t_float)
{
    t_float dx = x - p[X], dy = y - p[Y];
    t_float d = kova_probeRoot(dx * dx + dy * dy);
    return {true, d, p[Rmin] <= d && d < p[Rmax]};
}

const ProbeArgument arguments[] = {{X, 1, 0}, {Y, 2, 0}, {Rmin, 3, 0}, {Rmax, 4, 1}};

const KovaMessage setters[] = {
    kova_probeSetter<X, Y>("setXY"),
    kova_probeSetter<X>("setX"),
    kova_probeSetter<Y>("setY"),
    kova_probeSetter<Rmin>("setRmin"),
    kova_probeSetter<Rmax>("setRmax"),
};

const ProbeClass probeRing2D = {"probeRing2D", 2, true, arguments, std::size(arguments),
                                setters, std::size(setters), probeRing2D_test};

}  // namespace

extern "C" __attribute__((visibility("default"))) void probeRing2D_setup(void) { kova_probeSetup(probeRing2D); }
