// The wire messages the 2D and 3D elements read and send over patch cords:
// positions of masses and link ends, forces on them, the masses' reports. Every
// atom is a float; the selector alone tells the layout. One-dimensional
// elements send bare floats and need none of this.
#pragma once

#include "../common/pd.h"

namespace {

// The selectors of one dimension, looked up once when a class is set up so
// that the steps send without a symbol lookup.
struct KovaWire
{
    t_symbol *position;   // "position2D": a mass's position, end 1 of a link
    t_symbol *position2;  // "position2D2": end 2, as a link's right inlet renames it
    t_symbol *force;      // "force2D": a link's force on one end, a mass's report
    t_symbol *velocity;   // "velocity2D": a mass's displacement report
};

inline KovaWire kova_wire(int dim)
{
    if (dim == 2)
        return {gensym("position2D"), gensym("position2D2"), gensym("force2D"), gensym("velocity2D")};
    return {gensym("position3D"), gensym("position3D2"), gensym("force3D"), gensym("velocity3D")};
}

// Sends the floats under the selector; the atoms are lent for the call only.
template <int N>
inline void kova_sendFloats(t_outlet *outlet, t_symbol *selector, const t_float (&values)[N])
{
    t_atom atoms[N];
    for (int i = 0; i < N; i++) SETFLOAT(&atoms[i], values[i]);
    outlet_anything(outlet, selector, N, atoms);
}

}  // namespace
