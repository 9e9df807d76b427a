// probeBar2D: probeWall2D's layer limited to the segment between its two
// points, all bounds strict. The distance sent is the signed distance from the
// line. Fields, arguments and setters: line_fields.h.

#include "line_fields.h"

namespace {

ProbeAnswer probeBar2D_test(t_float *p, t_float x, t_float y, t_float)
{
    ProbeLine line = kova_probeLine(p[X1], p[Y1], p[X2], p[Y2], x, y);
    if (!line.defined) return {false, 0, false};
    // The unit direction from the first point to the second.
    t_float tx = line.ny, ty = -line.nx;
    t_float q = tx * x + ty * y;
    t_float q1 = tx * p[X1] + ty * p[Y1];
    t_float q2 = tx * p[X2] + ty * p[Y2];
    return {true, line.s, kova_probeInLayer(line.s, p[Pmax]) && q > q1 && q < q2};
}

const ProbeClass probeBar2D = {"probeBar2D", 2, true, arguments, std::size(arguments),
                               setters, std::size(setters), probeBar2D_test};

}  // namespace

extern "C" __attribute__((visibility("default"))) void probeBar2D_setup(void) { kova_probeSetup(probeBar2D); }
