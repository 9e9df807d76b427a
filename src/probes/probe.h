// Probes: objects that tell whether a position lies inside a shape. Each class
// is a table (its creation arguments, its setters, its test) handed to the one
// implementation in probe.cpp; probe<Class>.cpp holds the class's own.
//
// A probe takes the "position2D" or "position3D" messages the mass objects
// send and answers right to left: the change of its distance since the last
// position, the distance, then the inside flag. The box probes send the flag
// alone.
#pragma once

#include <cmath>
#include <cstddef>

#include "../common/message_table.h"
#include "../common/pd.h"

constexpr int kProbeMaxParams = 10;

struct t_probe
{
    t_object x_obj;
    t_float params[kProbeMaxParams];  // the shape, in the class's field order
    t_float prevDistance;             // distance probes only
    t_outlet *insideOutlet;
    t_outlet *distanceOutlet;  // distance probes only
    t_outlet *changeOutlet;    // distance probes only
};

// What a test finds for one point. A test without distance sends the flag
// alone.
struct ProbeAnswer
{
    bool hasDistance;
    t_float distance;
    bool inside;
};

// Runs on the class's parameters, which a test may rewrite (the stored
// direction is normalised in place). A 2D test gets z = 0.
using ProbeTest = ProbeAnswer (*)(t_float *params, t_float x, t_float y, t_float z);

// Creation argument `argument` (counted from 1) fills `field`; when the list
// is shorter the field takes `value`.
struct ProbeArgument
{
    int field;
    int argument;
    t_float value;
};

struct ProbeClass
{
    const char *name;
    int dimensions;       // 2: "position2D" x y, 3: "position3D" x y z
    bool distance;        // three outlets (else the flag alone)
    const ProbeArgument *arguments;
    size_t argumentCount;
    const KovaMessage *setters;  // in registration order
    size_t setterCount;
    ProbeTest test;
};

// The body of each class's setup.
void kova_probeSetup(const ProbeClass &probe);

namespace {

template <int>
using ProbeFloat = t_floatarg;

// A setter writes its floats into the named fields, first to last.
template <int... Field>
void kova_probeSet(t_probe *x, ProbeFloat<Field>... f)
{
    static_assert(((Field >= 0 && Field < kProbeMaxParams) && ...), "a field of the record");
    ((x->params[Field] = f), ...);
}

template <int... Field>
KovaMessage kova_probeSetter(const char *selector)
{
    static_assert(sizeof...(Field) >= 1 && sizeof...(Field) <= 3, "setters take one to three floats");
    constexpr KovaArgs args[] = {KovaArgs::Float, KovaArgs::TwoFloats, KovaArgs::ThreeFloats};
    return {selector, reinterpret_cast<t_method>(kova_probeSet<Field...>), args[sizeof...(Field) - 1]};
}

// Square roots take their single-precision argument in double precision and
// round the result back to float.
inline t_float kova_probeRoot(t_float v) { return static_cast<t_float>(std::sqrt(static_cast<double>(v))); }
inline t_float kova_probeRoot(double v) { return static_cast<t_float>(std::sqrt(v)); }

// Normalises the stored direction in place; a zero vector becomes (1, 0, 0).
// A NaN norm is not 0: the vector is divided by it.
inline void kova_probeNormalise(t_float &vx, t_float &vy, t_float &vz)
{
    t_float n = kova_probeRoot((vx * vx + vy * vy) + vz * vz);
    if (n != 0)
    {
        vx = vx / n;
        vy = vy / n;
        vz = vz / n;
    }
    else
    {
        vx = 1;
        vy = 0;
        vz = 0;
    }
}

// Signed position of (x, y, z) along the unit vector V, from the point A.
inline t_float kova_probeAlong(t_float vx, t_float vy, t_float vz, t_float ax, t_float ay, t_float az,
                               t_float x, t_float y, t_float z)
{
    return (vz * z + (vx * x + vy * y)) - (vz * az + (vx * ax + vy * ay));
}

// The line through (X1, Y1) and (X2, Y2) with its unit normal, the direction
// from the first point to the second turned a quarter turn counter-clockwise.
// A line through one point has no normal: `defined` is false.
struct ProbeLine
{
    bool defined;
    t_float nx, ny;
    t_float s;  // signed distance of the point, positive on the normal's side
};

inline ProbeLine kova_probeLine(t_float x1, t_float y1, t_float x2, t_float y2, t_float x, t_float y)
{
    t_float a = y1 - y2, b = x2 - x1;
    if (a == 0 && b == 0) return {false, 0, 0, 0};
    t_float len = kova_probeRoot(a * a + b * b);
    t_float nx = a / len, ny = b / len;
    return {true, nx, ny, (nx * x + ny * y) - (nx * x1 + ny * y1)};
}

// The layer of depth pmax behind a line or plane: -pmax < s < 0.
inline bool kova_probeInLayer(t_float s, t_float pmax) { return s < 0 && s > -pmax; }

}  // namespace
