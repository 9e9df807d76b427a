// The two ends of a 2D or 3D link or span meter. "position2D" ("position3D")
// on the left inlet sets end 1; the right inlet renames the same message to
// "position2D2" ("position3D2"), which sets end 2, so a mass wired to either
// inlet needs no change. The left inlet also takes the renamed form directly.
#pragma once

#include <cmath>

#include "../common/message_table.h"
#include "../common/pd.h"
#include "wire.h"

namespace {

// The span from end 1 to end 2: writes the differences (end 2 minus end 1, in
// single precision) into d and returns the length. In 2D and 3D the squares
// are summed and rooted in double and the root rounded to float (the square of
// a float is exact in double, as the system pow gives it); in 1D the length is
// the magnitude of the one difference.
template <int Dim>
inline t_float kova_span(const t_float *end1, const t_float *end2, t_float *d)
{
    if constexpr (Dim == 1)
    {
        d[0] = end2[0] - end1[0];
        return std::fabs(d[0]);
    }
    double sum = 0;
    for (int i = 0; i < Dim; i++)
    {
        d[i] = end2[i] - end1[i];
        sum += static_cast<double>(d[i]) * static_cast<double>(d[i]);
    }
    return static_cast<t_float>(std::sqrt(sum));
}

// X is an object with `t_float end1[Dim], end2[Dim]`. Pd hands a method
// exactly the floats it was registered with, hence one handler per arity;
// missing floats arrive as 0, floats beyond the layout are dropped.
template <class X>
struct KovaEnds
{
    static void end1In2D(X *x, t_floatarg X1, t_floatarg Y1) { set(x->end1, X1, Y1); }
    static void end2In2D(X *x, t_floatarg X2, t_floatarg Y2) { set(x->end2, X2, Y2); }
    static void end1In3D(X *x, t_floatarg X1, t_floatarg Y1, t_floatarg Z1) { set(x->end1, X1, Y1, Z1); }
    static void end2In3D(X *x, t_floatarg X2, t_floatarg Y2, t_floatarg Z2) { set(x->end2, X2, Y2, Z2); }

    template <class... F>
    static void set(t_float *end, F... coordinates)
    {
        int i = 0;
        ((end[i++] = static_cast<t_float>(coordinates)), ...);
    }

    // The position handlers of dimension `dim` under the selectors of `wire`.
    static void addMessages(t_class *c, int dim, const KovaWire &wire)
    {
        const KovaMessage rows2D[] = {
            {wire.position->s_name, (t_method)end1In2D, KovaArgs::TwoFloats},
            {wire.position2->s_name, (t_method)end2In2D, KovaArgs::TwoFloats},
        };
        const KovaMessage rows3D[] = {
            {wire.position->s_name, (t_method)end1In3D, KovaArgs::ThreeFloats},
            {wire.position2->s_name, (t_method)end2In3D, KovaArgs::ThreeFloats},
        };
        if (dim == 2)
            kova_addMessages(c, rows2D);
        else
            kova_addMessages(c, rows3D);
    }

    // The right inlet: "position2D" arriving there is delivered as "position2D2".
    static void renamingInlet(X *x, const KovaWire &wire)
    {
        inlet_new(&x->x_obj, &x->x_obj.ob_pd, wire.position, wire.position2);
    }
};

}  // namespace
