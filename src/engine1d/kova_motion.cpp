// Acting on masses from outside the model: speed, position, force
// accumulator, pushes and the position bounds. No mass moves until the next
// step, and only the step applies the bounds.

#include <iterator>

#include "kova.h"
#include "../common/element_select.h"

static void kova_setSpeedX(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID,
                     [](MassRecord1D &m, t_float v) { m.speedX = v; });
}

// Replaces the damping and link forces the last step left in the accumulator.
static void kova_setForceX(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID,
                     [](MassRecord1D &m, t_float v) { m.forceX = v; });
}

static void kova_forceX(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID | KOVA_ID_FILL,
                     [](MassRecord1D &m, t_float v) { m.forceX += v; });
}

// Places a mass at rest. The value forms ignore atoms after the value, so a
// float second atom ends the list.
static void kova_posX(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc > 2 && kova_isFloat(argv[1])) argc = 2;
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID | KOVA_ID_FILL | KOVA_OFFSET_FILL,
                     [](MassRecord1D &m, t_float v) {
                         m.posX = v;
                         m.speedX = 0;
                         m.forceX = 0;
                     });
}

static void kova_addPosX(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID,
                     [](MassRecord1D &m, t_float v) { m.posX += v; });
}

// The bounds are stored as given: crossed bounds are the patch's choice.
static void kova_minX(t_kova *x, t_floatarg f) { x->minX = f; }

static void kova_maxX(t_kova *x, t_floatarg f) { x->maxX = f; }

const KovaMessage kova_motion_messages[] = {
    {"setSpeed", (t_method)kova_setSpeedX, KovaArgs::Free},
    {"setSpeedX", (t_method)kova_setSpeedX, KovaArgs::Free},
    {"setForce", (t_method)kova_setForceX, KovaArgs::Free},
    {"setForceX", (t_method)kova_setForceX, KovaArgs::Free},
    {"pos", (t_method)kova_posX, KovaArgs::Free},
    {"posX", (t_method)kova_posX, KovaArgs::Free},
    {"setPos", (t_method)kova_posX, KovaArgs::Free},
    {"setPosX", (t_method)kova_posX, KovaArgs::Free},
    {"force", (t_method)kova_forceX, KovaArgs::Free},
    {"forceX", (t_method)kova_forceX, KovaArgs::Free},
    {"Xmin", (t_method)kova_minX, KovaArgs::Float},
    {"min", (t_method)kova_minX, KovaArgs::Float},
    {"minX", (t_method)kova_minX, KovaArgs::Float},
    {"Xmax", (t_method)kova_maxX, KovaArgs::Float},
    {"max", (t_method)kova_maxX, KovaArgs::Float},
    {"maxX", (t_method)kova_maxX, KovaArgs::Float},
    {"addPos", (t_method)kova_addPosX, KovaArgs::Free},
    {"addPosX", (t_method)kova_addPosX, KovaArgs::Free},
};
const size_t kova_motion_messages_count = std::size(kova_motion_messages);
