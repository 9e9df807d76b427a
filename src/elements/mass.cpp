// The `mass` class: one point mass on one axis. Forces arrive as floats and
// are summed; each bang moves the mass one Verlet step inside its window and
// sends velocity, force and position, right to left.

#include "mass.h"

#include "../common/build_info.h"
#include "../common/message_table.h"
#include "../common/noise.h"

static t_class *mass_class;
static uint32_t random_nextseed = kova_seedSourceStart;

static uint32_t makeseed() { return kova_makeseed(random_nextseed); }
static t_float random_bang(t_mass *x) { return kova_noise(x->seed); }

static void *mass_new(t_symbol *name, t_floatarg M, t_floatarg X0)
{
    t_mass *x = reinterpret_cast<t_mass *>(pd_new(mass_class));
    x->name = name;
    pd_bind(&x->x_obj.ob_pd, name);
    x->positionOutlet = outlet_new(&x->x_obj, &s_float);
    x->forceOutlet = outlet_new(&x->x_obj, &s_float);
    x->velocityOutlet = outlet_new(&x->x_obj, &s_float);
    x->X0 = x->X = x->prevX = X0;
    x->forceX = 0;
    x->dX = 0;
    x->M = M;
    x->Xmin = -100000;
    x->Xmax = 100000;
    if (x->M <= 0) x->M = 1;
    x->seed = makeseed();
    return x;
}

static void mass_free(t_mass *x) { pd_unbind(&x->x_obj.ob_pd, x->name); }

// The whole state is committed before the first output goes out: a receiver
// that answers at once (a link feeding a force straight back, a "setX") acts
// on the new state and is neither wiped nor overwritten afterwards.
static void mass_bang(t_mass *x)
{
    t_float p = x->M > 0 ? (x->X + x->X) + x->forceX / x->M - x->prevX : x->X;
    t_float t = p > x->Xmax ? x->Xmax : p;
    p = t > x->Xmin ? t : x->Xmin;
    // The displacement shifts the old and the new position alike: no speed.
    p += x->dX;
    x->X += x->dX;
    const t_float velocity = x->X - x->prevX;
    const t_float force = x->forceX;

    x->prevX = x->X;
    x->X = p;
    x->forceX = static_cast<t_float>(static_cast<double>(random_bang(x)) * 1e-25);
    x->dX = 0;

    outlet_float(x->velocityOutlet, velocity);
    outlet_float(x->forceOutlet, force);
    outlet_float(x->positionOutlet, p);
}

static void mass_float(t_mass *x, t_floatarg f) { x->forceX += f; }
static void mass_set_mass(t_mass *x, t_floatarg f) { x->M = f; }
static void mass_dX(t_mass *x, t_floatarg f) { x->dX += f; }
static void mass_resetF(t_mass *x) { x->forceX = 0; }
static void mass_minX(t_mass *x, t_floatarg f) { x->Xmin = f; }
static void mass_maxX(t_mass *x, t_floatarg f) { x->Xmax = f; }

static void mass_setX(t_mass *x, t_floatarg f)
{
    x->X = x->prevX = f;
    x->forceX = 0;
    outlet_float(x->positionOutlet, f);
}

static void mass_reset(t_mass *x)
{
    x->X = x->prevX = x->X0;
    x->forceX = 0;
    outlet_float(x->positionOutlet, x->X0);
}

// Pd calls "loadbang" with its action: only loading (0) sends, not the init
// of an abstraction (1) or the closing of the patch (2).
static void mass_loadbang(t_mass *x, t_floatarg action)
{
    if (action == 0) outlet_float(x->positionOutlet, x->X0);
}

static const KovaMessage mass_messages[] = {
    {"setM", (t_method)mass_set_mass, KovaArgs::Float},
    {"setX", (t_method)mass_setX, KovaArgs::Float},
    {"dX", (t_method)mass_dX, KovaArgs::Float},
    {"reset", (t_method)mass_reset, KovaArgs::None},
    {"resetF", (t_method)mass_resetF, KovaArgs::None},
    {"setXmin", (t_method)mass_minX, KovaArgs::Float},
    {"setXmax", (t_method)mass_maxX, KovaArgs::Float},
    {"loadbang", (t_method)mass_loadbang, KovaArgs::Float},
};

extern "C" __attribute__((visibility("default"))) void mass_setup(void)
{
    mass_class = class_new(gensym("mass"), (t_newmethod)mass_new, (t_method)mass_free, sizeof(t_mass),
                           CLASS_DEFAULT, A_DEFSYM, A_DEFFLOAT, A_DEFFLOAT, A_NULL);
    if (!mass_class) return;
    kova_printVersion("mass");
    class_addcreator((t_newmethod)mass_new, gensym("masse"), A_DEFSYM, A_DEFFLOAT, A_DEFFLOAT, A_NULL);
    class_addfloat(mass_class, (t_method)mass_float);
    class_addbang(mass_class, (t_method)mass_bang);
    kova_addMessages(mass_class, mass_messages);
}
