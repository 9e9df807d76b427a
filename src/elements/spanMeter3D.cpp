// [spanMeter3D] (alias [tLia3D]): the span of two positions in space; the
// direction is the unit vector from end 1 to end 2, as "vector3D".

#include "span_meter.h"
#include "wire.h"

namespace {

struct SpanMeter3DClass
{
    static constexpr int dim = 3;
    static constexpr const char *name = "spanMeter3D";
    static constexpr const char *alias = "tLia3D";

    struct Direction
    {
        t_float u[3];
    };

    static inline t_symbol *vector3D;
    static void setup() { vector3D = gensym("vector3D"); }

    // Coinciding ends have no direction: the vector is sent as 0 0 0 rather
    // than as the three NaN of 0 / 0.
    static Direction direction(const t_float (&d)[3], t_float len)
    {
        if (len == 0) return {{0, 0, 0}};
        return {{d[0] / len, d[1] / len, d[2] / len}};
    }

    static void send(t_outlet *outlet, const Direction &v) { kova_sendFloats(outlet, vector3D, v.u); }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void spanMeter3D_setup(void)
{
    KovaSpanMeter<SpanMeter3DClass>::setup();
}
