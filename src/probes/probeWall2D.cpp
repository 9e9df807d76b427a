// probeWall2D: is a point of the plane in the layer of depth Pmax behind the
// line through (X1, Y1) and (X2, Y2)? The distance sent is the signed distance
// from the line, positive on the side of its normal (the direction from the
// first point to the second turned a quarter turn counter-clockwise); the
// layer is -Pmax < s < 0. Two coincident points make no line: the probe then
// sends the flag 0 alone. Fields, arguments and setters: line_fields.h.

#include "line_fields.h"

namespace {

ProbeAnswer probeWall2D_test(t_float *p, t_float x, t_float y, t_float)
{
    ProbeLine line = kova_probeLine(p[X1], p[Y1], p[X2], p[Y2], x, y);
    if (!line.defined) return {false, 0, false};
    return {true, line.s, kova_probeInLayer(line.s, p[Pmax])};
}

const ProbeClass probeWall2D = {"probeWall2D", 2, true, arguments, std::size(arguments),
                                setters, std::size(setters), probeWall2D_test};

}  // namespace

extern "C" __attribute__((visibility("default"))) void probeWall2D_setup(void) { kova_probeSetup(probeWall2D); }
