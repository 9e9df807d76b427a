// [spanMeter2D] (alias [tLia2D]): the span of two positions in the plane; the
// direction is an angle in degrees counter-clockwise from +X, in [0, 360).

#include <cmath>

#include "span_meter.h"

namespace {

struct SpanMeter2DClass
{
    static constexpr int dim = 2;
    static constexpr const char *name = "spanMeter2D";
    static constexpr const char *alias = "tLia2D";

    using Direction = t_float;

    static void setup() {}

    static Direction direction(const t_float (&d)[2], t_float)
    {
        const t_float dx = d[0], dy = d[1];
        if (dx == 0) return dy < 0 ? 270 : 90;  // coinciding ends read 90
        // 180 / 3.14159, not 180 / pi: 45 degrees read 45.00004. The quotient
        // is taken in double, as the rest of the angle: in single precision
        // (3, 4) would read 53.13015 where 53.130146 is due.
        t_float a = static_cast<t_float>(57.295827908797776 * std::atan(static_cast<double>(dy) / dx));
        if (dx < 0) a = a + 180;
        if (a < 0) a = a + 360;
        return a;
    }

    static void send(t_outlet *outlet, Direction angle) { outlet_float(outlet, angle); }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void spanMeter2D_setup(void)
{
    KovaSpanMeter<SpanMeter2DClass>::setup();
}
