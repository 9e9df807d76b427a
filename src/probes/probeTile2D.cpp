// probeTile2D: is a point of the plane strictly inside the axis-aligned
// rectangle? Sends the flag alone, on its one outlet.

#include <iterator>

#include "probe.h"

namespace {

enum Field { Xmin, Xmax, Ymin, Ymax };

ProbeAnswer probeTile2D_test(t_float *p, t_float x, t_float y, t_float)
{
    return {false, 0, p[Xmin] < x && x < p[Xmax] && p[Ymin] < y && y < p[Ymax]};
}

const ProbeArgument arguments[] = {{Xmin, 1, -1}, {Xmax, 2, 1}, {Ymin, 3, -1}, {Ymax, 4, 1}};

const KovaMessage setters[] = {
    kova_probeSetter<Xmin>("setXmin"),
    kova_probeSetter<Ymin>("setYmin"),
    kova_probeSetter<Xmax>("setXmax"),
    kova_probeSetter<Ymax>("setYmax"),
};

const ProbeClass probeTile2D = {"probeTile2D", 2, false, arguments, std::size(arguments),
                                setters, std::size(setters), probeTile2D_test};

}  // namespace

extern "C" __attribute__((visibility("default"))) void probeTile2D_setup(void) { kova_probeSetup(probeTile2D); }
