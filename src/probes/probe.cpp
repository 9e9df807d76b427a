// The one implementation of the probes: creation, the position messages and
// the answer, registration. Compiled into each probe's deliverable, which
// hands it its table.

#include "probe.h"

#include <string>

#include "../common/build_info.h"

static t_class *probe_class;
static const ProbeClass *probe_kind;

static void *probe_new(t_symbol *, int argc, t_atom *argv)
{
    t_probe *x = reinterpret_cast<t_probe *>(pd_new(probe_class));
    x->insideOutlet = outlet_new(&x->x_obj, &s_float);
    if (probe_kind->distance)
    {
        x->distanceOutlet = outlet_new(&x->x_obj, &s_float);
        x->changeOutlet = outlet_new(&x->x_obj, &s_float);
    }
    x->prevDistance = 0;
    for (size_t i = 0; i < probe_kind->argumentCount; i++)
    {
        const ProbeArgument &a = probe_kind->arguments[i];
        x->params[a.field] = argc >= a.argument ? atom_getfloatarg(a.argument - 1, argc, argv) : a.value;
    }
    return x;
}

// The new previous distance is stored before anything is sent, so that a
// receiver sending a position back measures its change from this one.
static void probe_answer(t_probe *x, t_float px, t_float py, t_float pz)
{
    ProbeAnswer a = probe_kind->test(x->params, px, py, pz);
    if (a.hasDistance)
    {
        t_float change = a.distance - x->prevDistance;
        x->prevDistance = a.distance;
        outlet_float(x->changeOutlet, change);
        outlet_float(x->distanceOutlet, a.distance);
    }
    outlet_float(x->insideOutlet, a.inside ? 1 : 0);
}

static void probe_position2D(t_probe *x, t_floatarg px, t_floatarg py) { probe_answer(x, px, py, 0); }

static void probe_position3D(t_probe *x, t_floatarg px, t_floatarg py, t_floatarg pz)
{
    probe_answer(x, px, py, pz);
}

void kova_probeSetup(const ProbeClass &probe)
{
    probe_kind = &probe;
    probe_class = class_new(gensym(probe.name), reinterpret_cast<t_newmethod>(probe_new), nullptr,
                            sizeof(t_probe), CLASS_DEFAULT, A_GIMME, A_NULL);
    if (!probe_class) return;
    kova_printVersion(probe.name);
    class_addcreator(reinterpret_cast<t_newmethod>(probe_new), gensym(("kova." + std::string(probe.name)).c_str()),
                     A_GIMME, A_NULL);
    const KovaMessage position = probe.dimensions == 2
        ? KovaMessage{"position2D", reinterpret_cast<t_method>(probe_position2D), KovaArgs::TwoFloats}
        : KovaMessage{"position3D", reinterpret_cast<t_method>(probe_position3D), KovaArgs::ThreeFloats};
    kova_addMessages(probe_class, &position, 1);
    kova_addMessages(probe_class, probe.setters, probe.setterCount);
}
