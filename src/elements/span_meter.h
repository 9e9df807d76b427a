// A span meter takes a link's place in a patch: the same two inlets, a bound
// name, and every control message of a link accepted and ignored, so that a
// message broadcast to a group of links reaches it harmlessly. On bang it
// reports the geometry of the two positions it last received, right to left:
// midpoint (outlet 4), direction (outlet 3), change of length (outlet 2),
// length (outlet 1). [spanMeter2D] and [spanMeter3D] differ only in the
// direction, which each class's source gives (KovaSpanMeterClass below).
#pragma once

#include <algorithm>
#include <iterator>

#include "../common/build_info.h"
#include "../common/message_table.h"
#include "../common/pd.h"
#include "ends.h"
#include "wire.h"

namespace {

template <int Dim>
struct t_spanMeter
{
    t_object x_obj;
    t_float prevLength;  // length at the previous bang
    t_float end1[Dim];   // X1, Y1, Z1
    t_float end2[Dim];   // X2, Y2, Z2
    t_outlet *lengthOutlet;     // outlet 1: length
    t_outlet *changeOutlet;     // outlet 2: previous length minus length
    t_outlet *directionOutlet;  // outlet 3: angle in degrees (2D), unit vector (3D)
    t_outlet *midpointOutlet;   // outlet 4: "position2D"/"position3D"
    t_symbol *name;             // bound name
};

// What a class's table gives:
//   static constexpr int dim; static constexpr const char *name, *alias;
//   struct Direction;  static void setup();  (looks up what the sends need)
//   static Direction direction(const t_float (&d)[dim], t_float len);
//   static void send(t_outlet *, const Direction &);
template <class C>
struct KovaSpanMeter
{
    static constexpr int dim = C::dim;
    using Meter = t_spanMeter<dim>;
    static inline t_class *meterClass;
    static inline KovaWire wire;

    static void *make(t_symbol *name)
    {
        Meter *x = reinterpret_cast<Meter *>(pd_new(meterClass));
        x->name = name;
        pd_bind(&x->x_obj.ob_pd, name);
        KovaEnds<Meter>::renamingInlet(x, wire);
        x->lengthOutlet = outlet_new(&x->x_obj, &s_float);
        x->changeOutlet = outlet_new(&x->x_obj, &s_float);
        x->directionOutlet = outlet_new(&x->x_obj, nullptr);
        x->midpointOutlet = outlet_new(&x->x_obj, nullptr);
        x->prevLength = 0;
        std::fill(std::begin(x->end1), std::end(x->end1), 0.f);
        std::fill(std::begin(x->end2), std::end(x->end2), 0.f);
        return x;
    }

    static void destroy(Meter *x) { pd_unbind(&x->x_obj.ob_pd, x->name); }

    static void bang(Meter *x)
    {
        t_float d[dim];
        const t_float len = kova_span<dim>(x->end1, x->end2, d);
        const t_float change = x->prevLength - len;
        t_float midpoint[dim];
        for (int i = 0; i < dim; i++) midpoint[i] = (x->end2[i] + x->end1[i]) / 2;
        const typename C::Direction direction = C::direction(d, len);
        // State first, then the sends, which may lead back into this meter.
        x->prevLength = len;
        kova_sendFloats(x->midpointOutlet, wire.position, midpoint);
        C::send(x->directionOutlet, direction);
        outlet_float(x->changeOutlet, change);
        outlet_float(x->lengthOutlet, len);
    }

    // The link interface: accepted so that a group broadcast reaches the
    // meter harmlessly, and ignored.
    static void ignore(Meter *) {}
    static void ignoreFloat(Meter *, t_floatarg) {}

    static inline const KovaMessage linkInterface[] = {
        {"reset", (t_method)ignore, KovaArgs::None},
        {"resetL", (t_method)ignore, KovaArgs::None},
        {"resetF", (t_method)ignore, KovaArgs::None},
        {"setD", (t_method)ignoreFloat, KovaArgs::Float},
        {"setD2", (t_method)ignoreFloat, KovaArgs::Float},
        {"setK", (t_method)ignoreFloat, KovaArgs::Float},
        {"setL", (t_method)ignoreFloat, KovaArgs::Float},
        {"setLmin", (t_method)ignoreFloat, KovaArgs::Float},
        {"setLmax", (t_method)ignoreFloat, KovaArgs::Float},
    };

    static void setup()
    {
        meterClass = class_new(gensym(C::name), (t_newmethod)make, (t_method)destroy, sizeof(Meter),
                               CLASS_DEFAULT, A_DEFSYM, A_NULL);
        if (!meterClass) return;
        kova_printVersion(C::name);
        class_addcreator((t_newmethod)make, gensym(C::alias), A_DEFSYM, A_NULL);
        class_addbang(meterClass, (t_method)bang);
        wire = kova_wire(dim);
        C::setup();
        KovaEnds<Meter>::addMessages(meterClass, dim, wire);
        kova_addMessages(meterClass, linkInterface);
    }
};

}  // namespace
