// Acting on masses from outside the model: speed, position, force
// accumulator, pushes and the four position bounds. No mass moves until the
// next step, and only the step applies the bounds. The two-value messages
// take an index or an Id with X and Y; their array fills read two words per
// mass, X then Y.

#include <iterator>

#include "../common/element_select.h"
#include "kova2d.h"

// Each message that takes a list of atoms goes through kova2d_massForms, which hands the mass
// table, its count, a set of form flags and a small lambda to kova_selectForms. The lambda gets
// one record and its values and only writes fields of that record, so the flags decide who is
// reached and the lambda decides what changes. The bound messages skip this path and store their
// floats straight into the object. Nothing is sent to an outlet here, and the table at the end
// ties message names to handlers.
static const unsigned KOVA2D_SELECT = KOVA_INDEX | KOVA_ID;

// apply(mass, values[V]) for the masses the message addresses.
template <int V, class Apply>
static void kova2d_massForms(t_kova2d *x, int argc, t_atom *argv, unsigned forms, Apply apply)
{
    // V cannot be deduced from the lambda, so each handler spells it out. It must match what the
    // lambda reads: v[1] is valid only under V = 2.
    kova_selectForms<V>(x, x->masses, x->nbMass, argc, argv, forms, apply);
}

static void kova2d_setSpeed(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    // KOVA2D_SELECT holds no fill flag, so an array fill is not among the forms passed for speeds.
    // Position and accumulated force stay as they are.
    kova2d_massForms<2>(x, argc, argv, KOVA2D_SELECT, [](MassRecord2D &m, const t_float *v) {
        m.speedX = v[0];
        m.speedY = v[1];
    });
}

static void kova2d_setSpeedX(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massForms<1>(x, argc, argv, KOVA2D_SELECT, [](MassRecord2D &m, const t_float *v) { m.speedX = v[0]; });
}

static void kova2d_setSpeedY(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massForms<1>(x, argc, argv, KOVA2D_SELECT, [](MassRecord2D &m, const t_float *v) { m.speedY = v[0]; });
}

// Replaces the damping and link forces the last step left in the accumulator.
static void kova2d_setForce(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    // Assigns where kova2d_force adds: with forceX at 3, a value of 2 leaves 2 here and 5 there.
    kova2d_massForms<2>(x, argc, argv, KOVA2D_SELECT, [](MassRecord2D &m, const t_float *v) {
        m.forceX = v[0];
        m.forceY = v[1];
    });
}

static void kova2d_setForceX(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massForms<1>(x, argc, argv, KOVA2D_SELECT, [](MassRecord2D &m, const t_float *v) { m.forceX = v[0]; });
}

static void kova2d_setForceY(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massForms<1>(x, argc, argv, KOVA2D_SELECT, [](MassRecord2D &m, const t_float *v) { m.forceY = v[0]; });
}

// Places masses at rest on the axes it sets.
static void kova2d_pos(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    // Both fill flags are added here, so a whole shape can be loaded from an array, by Id or from
    // an offset.
    kova2d_massForms<2>(x, argc, argv, KOVA2D_SELECT | KOVA_ID_FILL | KOVA_OFFSET_FILL,
                        [](MassRecord2D &m, const t_float *v) {
                            m.posX = v[0];
                            m.posY = v[1];
                            // Without these two resets, the motion and pushes gathered at the old
                            // place would carry over to the new one.
                            m.speedX = m.speedY = 0;
                            m.forceX = m.forceY = 0;
                        });
}

static void kova2d_posX(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    // The other axis keeps its motion: a mass at (1, 2) with speed (3, 4) that gets 5 ends at (5,
    // 2) with speed (0, 4).
    kova2d_massForms<1>(x, argc, argv, KOVA2D_SELECT | KOVA_ID_FILL | KOVA_OFFSET_FILL,
                        [](MassRecord2D &m, const t_float *v) {
                            m.posX = v[0];
                            m.speedX = 0;
                            m.forceX = 0;
                        });
}

static void kova2d_posY(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    // Mirror of kova2d_posX: only the Y position, speed and force are written, and a fill reads
    // one word per mass.
    kova2d_massForms<1>(x, argc, argv, KOVA2D_SELECT | KOVA_ID_FILL | KOVA_OFFSET_FILL,
                        [](MassRecord2D &m, const t_float *v) {
                            m.posY = v[0];
                            m.speedY = 0;
                            m.forceY = 0;
                        });
}

static void kova2d_force(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    // Pushes add up until the accumulator is used: 1 and then 2 on the same axis raise it by 3.
    // The Id fill is accepted here, but not the offset fill that positions take.
    kova2d_massForms<2>(x, argc, argv, KOVA2D_SELECT | KOVA_ID_FILL, [](MassRecord2D &m, const t_float *v) {
        m.forceX += v[0];
        m.forceY += v[1];
    });
}

static void kova2d_forceX(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massForms<1>(x, argc, argv, KOVA2D_SELECT | KOVA_ID_FILL,
                        [](MassRecord2D &m, const t_float *v) { m.forceX += v[0]; });
}

static void kova2d_forceY(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massForms<1>(x, argc, argv, KOVA2D_SELECT | KOVA_ID_FILL,
                        [](MassRecord2D &m, const t_float *v) { m.forceY += v[0]; });
}

// Moves masses and keeps their speed and force.
static void kova2d_addPos(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    // The values are displacements, so repeating the message moves the mass again: from X 1,
    // adding 2 twice gives 5. The jump is not turned into speed.
    kova2d_massForms<2>(x, argc, argv, KOVA2D_SELECT, [](MassRecord2D &m, const t_float *v) {
        m.posX += v[0];
        m.posY += v[1];
    });
}

static void kova2d_addPosX(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massForms<1>(x, argc, argv, KOVA2D_SELECT, [](MassRecord2D &m, const t_float *v) { m.posX += v[0]; });
}

static void kova2d_addPosY(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massForms<1>(x, argc, argv, KOVA2D_SELECT, [](MassRecord2D &m, const t_float *v) { m.posY += v[0]; });
}

// The bounds are stored as given: crossed bounds are the patch's choice.
static void kova2d_min(t_kova2d *x, t_floatarg fx, t_floatarg fy)
{
    // Both axes are overwritten together; kova2d_minX and kova2d_minY change one and keep the
    // other.
    x->minX = fx;
    x->minY = fy;
}

static void kova2d_max(t_kova2d *x, t_floatarg fx, t_floatarg fy)
{
    x->maxX = fx;
    x->maxY = fy;
}

static void kova2d_minX(t_kova2d *x, t_floatarg f) { x->minX = f; }
static void kova2d_maxX(t_kova2d *x, t_floatarg f) { x->maxX = f; }
static void kova2d_minY(t_kova2d *x, t_floatarg f) { x->minY = f; }
static void kova2d_maxY(t_kova2d *x, t_floatarg f) { x->maxY = f; }

// The cast to t_method hides each handler's real signature from the compiler, so the KovaArgs
// value must agree with it: Free for symbol, argc and argv, TwoFloats or Float for plain numbers.
// Some handlers have two names, such as "pos" and "setPos", or "Xmin" and "minX"; a change to one
// of these handlers changes both messages.
const KovaMessage kova2d_motion_messages[] = {
    {"setSpeed", (t_method)kova2d_setSpeed, KovaArgs::Free},
    {"setSpeedX", (t_method)kova2d_setSpeedX, KovaArgs::Free},
    {"setSpeedY", (t_method)kova2d_setSpeedY, KovaArgs::Free},
    {"setForce", (t_method)kova2d_setForce, KovaArgs::Free},
    {"setForceX", (t_method)kova2d_setForceX, KovaArgs::Free},
    {"setForceY", (t_method)kova2d_setForceY, KovaArgs::Free},
    {"pos", (t_method)kova2d_pos, KovaArgs::Free},
    {"setPos", (t_method)kova2d_pos, KovaArgs::Free},
    {"posX", (t_method)kova2d_posX, KovaArgs::Free},
    {"setPosX", (t_method)kova2d_posX, KovaArgs::Free},
    {"posY", (t_method)kova2d_posY, KovaArgs::Free},
    {"setPosY", (t_method)kova2d_posY, KovaArgs::Free},
    {"force", (t_method)kova2d_force, KovaArgs::Free},
    {"forceX", (t_method)kova2d_forceX, KovaArgs::Free},
    {"forceY", (t_method)kova2d_forceY, KovaArgs::Free},
    {"min", (t_method)kova2d_min, KovaArgs::TwoFloats},
    {"max", (t_method)kova2d_max, KovaArgs::TwoFloats},
    {"Xmin", (t_method)kova2d_minX, KovaArgs::Float},
    {"minX", (t_method)kova2d_minX, KovaArgs::Float},
    {"Xmax", (t_method)kova2d_maxX, KovaArgs::Float},
    {"maxX", (t_method)kova2d_maxX, KovaArgs::Float},
    {"Ymin", (t_method)kova2d_minY, KovaArgs::Float},
    {"minY", (t_method)kova2d_minY, KovaArgs::Float},
    {"Ymax", (t_method)kova2d_maxY, KovaArgs::Float},
    {"maxY", (t_method)kova2d_maxY, KovaArgs::Float},
    {"addPos", (t_method)kova2d_addPos, KovaArgs::Free},
    {"addPosX", (t_method)kova2d_addPosX, KovaArgs::Free},
    {"addPosY", (t_method)kova2d_addPosY, KovaArgs::Free},
};
// Taken from the array's own type, so a new row is counted without further edits.
const size_t kova2d_motion_messages_count = std::size(kova2d_motion_messages);
