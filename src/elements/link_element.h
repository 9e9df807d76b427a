// One visco-elastic link between two element objects as a Pd object, in one,
// two or three dimensions: [link], [spring2D], [spring3D]. It latches the last
// position of each end and, on bang, sends one force per end: an elastic term
// toward the rest length and a damping term on the change of length, both cut
// outside the length window and directed along the link, plus a damping term
// on each end's own motion. Each class's source gives only the table of what
// differs (KovaLinkClass below).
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
struct t_linkElement
{
    t_object x_obj;
    t_float K;           // stiffness
    t_float D;           // damping of the change of length
    t_float D2;          // damping of each end's own motion
    t_float L;           // rest length
    t_float prevLength;  // length at the previous bang
    t_float end1[Dim];   // X1, Y1, Z1: the last position received for end 1
    t_float end2[Dim];   // X2, Y2, Z2
    t_float prevEnd1[Dim];  // the ends at the previous bang
    t_float prevEnd2[Dim];
    t_float Lmin, Lmax;  // length window, closed at both ends
    t_float muscle;      // factor on the rest length ("setM"); 1 in 1D
    t_outlet *force1Outlet;  // outlet 1: force on end 1
    t_outlet *force2Outlet;  // outlet 2: force on end 2
    t_symbol *name;          // bound name
};

// What a class's table gives, as static constexpr members:
//   int dim; const char *name, *alias;
//   bool end2First          the force on end 2 is sent first
//   bool hasMuscle          "setM" scales the rest length
//   bool keepsForceAtZero   coinciding ends send the force unscaled (else 0)
//   bool startsAtRest       a new link's previous length is L (else 0)
template <class C>
struct KovaLinkElement
{
    static constexpr int dim = C::dim;
    using Link = t_linkElement<dim>;
    static inline t_class *linkClass;
    static inline KovaWire wire;

    // Creation arguments: name, L, K, D, D2 (missing floats are 0, a missing
    // name is the empty symbol). Nothing here can fail.
    static void *make(t_symbol *name, t_floatarg L, t_floatarg K, t_floatarg D, t_floatarg D2)
    {
        Link *x = reinterpret_cast<Link *>(pd_new(linkClass));
        x->name = name;
        pd_bind(&x->x_obj.ob_pd, name);
        if constexpr (dim == 1)
            floatinlet_new(&x->x_obj, &x->end2[0]);
        else
            KovaEnds<Link>::renamingInlet(x, wire);
        x->force1Outlet = outlet_new(&x->x_obj, dim == 1 ? &s_float : nullptr);
        x->force2Outlet = outlet_new(&x->x_obj, dim == 1 ? &s_float : nullptr);
        std::fill(std::begin(x->end1), std::end(x->end1), 0.f);
        std::fill(std::begin(x->end2), std::end(x->end2), 0.f);
        std::fill(std::begin(x->prevEnd1), std::end(x->prevEnd1), 0.f);
        std::fill(std::begin(x->prevEnd2), std::end(x->prevEnd2), 0.f);
        x->K = K;
        x->D = D;
        x->D2 = D2;
        x->L = L;
        x->Lmin = 0;
        x->Lmax = 10000;
        x->muscle = 1;
        x->prevLength = C::startsAtRest ? x->L : 0;
        return x;
    }

    static void destroy(Link *x) { pd_unbind(&x->x_obj.ob_pd, x->name); }

    static void bang(Link *x)
    {
        t_float d[dim];
        const t_float len = kova_span<dim>(x->end1, x->end2, d);
        t_float F = x->K * (len - x->L * x->muscle) + x->D * (len - x->prevLength);
        if (len > x->Lmax) F = 0;
        if (len < x->Lmin) F = 0;
        t_float force1[dim], force2[dim];
        for (int i = 0; i < dim; i++)
        {
            t_float along = len != 0 ? F * d[i] / len : C::keepsForceAtZero ? F : 0;
            force1[i] = x->D2 * (x->prevEnd1[i] - x->end1[i]) + along;
            force2[i] = x->D2 * (x->prevEnd2[i] - x->end2[i]) - along;
        }
        // State first, then the sends: a mass stepped from one of these sends
        // may feed its new position straight back into this link.
        std::copy(std::begin(x->end1), std::end(x->end1), x->prevEnd1);
        std::copy(std::begin(x->end2), std::end(x->end2), x->prevEnd2);
        x->prevLength = len;
        if (C::end2First)
        {
            send(x->force2Outlet, force2);
            send(x->force1Outlet, force1);
        }
        else
        {
            send(x->force1Outlet, force1);
            send(x->force2Outlet, force2);
        }
    }

    static void send(t_outlet *outlet, const t_float (&force)[dim])
    {
        if constexpr (dim == 1)
            outlet_float(outlet, force[0]);
        else
            kova_sendFloats(outlet, wire.force, force);
    }

    static void atEnd1(Link *x, t_floatarg X1) { x->end1[0] = X1; }

    static void reset(Link *x)
    {
        std::fill(std::begin(x->end1), std::end(x->end1), 0.f);
        std::fill(std::begin(x->end2), std::end(x->end2), 0.f);
        std::fill(std::begin(x->prevEnd1), std::end(x->prevEnd1), 0.f);
        std::fill(std::begin(x->prevEnd2), std::end(x->prevEnd2), 0.f);
        x->prevLength = x->L;
    }

    // The rest length alone: with a muscle factor other than 1 the link is
    // not at rest afterwards.
    static void resetL(Link *x)
    {
        t_float d[dim];
        x->L = kova_span<dim>(x->end1, x->end2, d);
    }

    static void resetF(Link *x)
    {
        std::copy(std::begin(x->end1), std::end(x->end1), x->prevEnd1);
        std::copy(std::begin(x->end2), std::end(x->end2), x->prevEnd2);
        x->prevLength = x->L;
    }

    template <t_float Link::*field>
    static void set(Link *x, t_floatarg f)
    {
        x->*field = f;
    }

    static inline const KovaMessage messages[] = {
        {"reset", (t_method)reset, KovaArgs::None},
        {"resetL", (t_method)resetL, KovaArgs::None},
        {"resetF", (t_method)resetF, KovaArgs::None},
        {"setD", (t_method)set<&Link::D>, KovaArgs::Float},
        {"setD2", (t_method)set<&Link::D2>, KovaArgs::Float},
        {"setK", (t_method)set<&Link::K>, KovaArgs::Float},
        {"setL", (t_method)set<&Link::L>, KovaArgs::Float},
        {"setLmin", (t_method)set<&Link::Lmin>, KovaArgs::Float},
        {"setLmax", (t_method)set<&Link::Lmax>, KovaArgs::Float},
    };
    static inline const KovaMessage muscleMessages[] = {
        {"setM", (t_method)set<&Link::muscle>, KovaArgs::Float},
    };

    static void setup()
    {
        linkClass = class_new(gensym(C::name), (t_newmethod)make, (t_method)destroy, sizeof(Link),
                              CLASS_DEFAULT, A_DEFSYM, A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_NULL);
        if (!linkClass) return;
        kova_printVersion(C::name);
        class_addcreator((t_newmethod)make, gensym(C::alias), A_DEFSYM, A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT,
                         A_DEFFLOAT, A_NULL);
        if constexpr (dim == 1) class_addfloat(linkClass, (t_method)atEnd1);
        class_addbang(linkClass, (t_method)bang);
        kova_addMessages(linkClass, messages);
        if constexpr (C::hasMuscle) kova_addMessages(linkClass, muscleMessages);
        if constexpr (dim > 1)
        {
            wire = kova_wire(dim);
            KovaEnds<Link>::addMessages(linkClass, dim, wire);
        }
    }
};

}  // namespace
