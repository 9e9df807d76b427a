// probeBox3D: is a point of space strictly inside the axis-aligned box? Sends
// the flag alone, on its one outlet.

#include <iterator>

#include "probe.h"

namespace {

enum Field { Xmin, Xmax, Ymin, Ymax, Zmin, Zmax };

ProbeAnswer probeBox3D_test(t_float *p, t_float x, t_float y, t_float z)
{
    bool inside = p[Xmin] < x && x < p[Xmax] && p[Ymin] < y && y < p[Ymax] && p[Zmin] < z && z < p[Zmax];
    return {false, 0, inside};
}

const ProbeArgument arguments[] = {
    {Xmin, 1, -1}, {Xmax, 2, 1}, {Ymin, 3, -1}, {Ymax, 4, 1}, {Zmin, 5, -1}, {Zmax, 6, 1},
};

const KovaMessage setters[] = {
    kova_probeSetter<Xmin>("setXmin"),
    kova_probeSetter<Ymin>("setYmin"),
    kova_probeSetter<Zmin>("setZmin"),
    kova_probeSetter<Xmax>("setXmax"),
    kova_probeSetter<Ymax>("setYmax"),
    kova_probeSetter<Zmax>("setZmax"),
};

const ProbeClass probeBox3D = {"probeBox3D", 3, false, arguments, std::size(arguments),
                               setters, std::size(setters), probeBox3D_test};

}  // namespace

extern "C" __attribute__((visibility("default"))) void probeBox3D_setup(void) { kova_probeSetup(probeBox3D); }
