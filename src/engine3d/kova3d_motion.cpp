// Acting on masses from outside the model: placing them (Cartesian or
// spherical), pushing them, shifting them, the position bounds and the grab.
// No mass moves until the next step, and only the step applies the bounds.

#include <cmath>
#include <iterator>

#include "../common/element_select.h"
#include "kova3d.h"

// Changes masses, bounds and the grab directly in the engine's tables, leaving the consequences to
// the next kova3d_step. Most handlers pass their atoms to kova_selectForms or kova_setterForms,
// which pick the masses and call a small function on each with its values. The form masks say
// which atom layouts a message accepts: placing has the widest set, pushing lacks
// KOVA_OFFSET_FILL, and shifting takes only KOVA_INDEX and KOVA_ID. Placing clears speed and
// force, while the other ways of moving a mass keep them, so the order of messages between two
// steps matters.
static const unsigned KOVA3D_PLACE_FORMS = KOVA_INDEX | KOVA_ID | KOVA_ID_FILL | KOVA_OFFSET_FILL;

// Placing an axis is a hard reset of its motion: the next step starts the
// mass from rest there.
static void kova3d_placeX(MassRecord3D &m, t_float v)
{
    m.posX = v;
    m.speedX = 0;
    // Force gathered so far on this axis is dropped: a push sent before the placement is lost, one
    // sent after it still counts. The other two axes keep their speed and force.
    m.forceX = 0;
}

static void kova3d_placeY(MassRecord3D &m, t_float v)
{
    m.posY = v;
    m.speedY = 0;
    m.forceY = 0;
}

static void kova3d_placeZ(MassRecord3D &m, t_float v)
{
    m.posZ = v;
    m.speedZ = 0;
    m.forceZ = 0;
}

// Goes through the axis functions so that a full placement and three single ones leave a mass in
// the same state.
static void kova3d_place(MassRecord3D &m, t_float x, t_float y, t_float z)
{
    kova3d_placeX(m, x);
    kova3d_placeY(m, y);
    kova3d_placeZ(m, z);
}

static void kova3d_pos(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    // The 3 is the number of values handed over per mass, so the function may read v[0] to v[2]
    // and no further.
    kova_selectForms<3>(x, x->masses, x->nbMass, argc, argv, KOVA3D_PLACE_FORMS,
                        [](MassRecord3D &m, const t_float *v) { kova3d_place(m, v[0], v[1], v[2]); });
}

// r, θ from +X, φ in the Y-Z plane from +Y toward +Z; products in double,
// each coordinate rounded once.
static void kova3d_posSpherical(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_selectForms<3>(x, x->masses, x->nbMass, argc, argv, KOVA3D_PLACE_FORMS,
                        [](MassRecord3D &m, const t_float *v) {
                            // For r 2, theta a quarter turn in radians and phi 0, rs is 2 and the
                            // mass lands at about (0, 2, 0). With theta 0 it lies on the X axis at
                            // r, whatever phi is.
                            double r = v[0], theta = v[1], phi = v[2];
                            double rs = r * std::sin(theta);
                            kova3d_place(m, static_cast<t_float>(r * std::cos(theta)),
                                         static_cast<t_float>(rs * std::cos(phi)),
                                         static_cast<t_float>(rs * std::sin(phi)));
                        });
}

static void kova3d_posX(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    // The placing function itself is the setter, so this message also stops the mass along X.
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA3D_PLACE_FORMS, kova3d_placeX);
}

static void kova3d_posY(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA3D_PLACE_FORMS, kova3d_placeY);
}

static void kova3d_posZ(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA3D_PLACE_FORMS, kova3d_placeZ);
}

static void kova3d_overdamp(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    // The value is stored as given, with no range check, and neither position nor speed is
    // touched.
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID | KOVA_ID_FILL,
                     [](MassRecord3D &m, t_float v) { m.overdamp = v; });
}

// External forces add to the accumulator the next step integrates.
static const unsigned KOVA3D_PUSH_FORMS = KOVA_INDEX | KOVA_ID | KOVA_ID_FILL;

static void kova3d_force(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_selectForms<3>(x, x->masses, x->nbMass, argc, argv, KOVA3D_PUSH_FORMS,
                        [](MassRecord3D &m, const t_float *v) {
                            // Two messages with 1 and 2 between steps leave 3 more on the axis;
                            // nothing is replaced.
                            m.forceX += v[0];
                            m.forceY += v[1];
                            m.forceZ += v[2];
                        });
}

static void kova3d_forceX(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    // Only one component is raised, so pushes on different axes can come as separate messages in
    // any order.
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA3D_PUSH_FORMS,
                     [](MassRecord3D &m, t_float v) { m.forceX += v; });
}

static void kova3d_forceY(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA3D_PUSH_FORMS,
                     [](MassRecord3D &m, t_float v) { m.forceY += v; });
}

static void kova3d_forceZ(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA3D_PUSH_FORMS,
                     [](MassRecord3D &m, t_float v) { m.forceZ += v; });
}

// Position adders shift a mass; its speed and accumulator stay.
static void kova3d_addPos(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    // No fill form is accepted here, unlike for placing and pushing.
    kova_selectForms<3>(x, x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID,
                        [](MassRecord3D &m, const t_float *v) {
                            // Relative to the present position: two shifts of 0.5 move the mass by
                            // 1, and a moving mass keeps its speed.
                            m.posX += v[0];
                            m.posY += v[1];
                            m.posZ += v[2];
                        });
}

static void kova3d_addPosX(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID,
                     [](MassRecord3D &m, t_float v) { m.posX += v; });
}

static void kova3d_addPosY(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID,
                     [](MassRecord3D &m, t_float v) { m.posY += v; });
}

static void kova3d_addPosZ(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID,
                     [](MassRecord3D &m, t_float v) { m.posZ += v; });
}

// The bounds are stored as given: crossed bounds are the patch's choice.
static void kova3d_min(t_kova3d *x, t_floatarg minX, t_floatarg minY, t_floatarg minZ)
{
    // All three lower bounds are replaced together; the single-axis setters below change one and
    // leave the rest. Masses already outside are not moved here.
    x->minX = minX;
    x->minY = minY;
    x->minZ = minZ;
}

static void kova3d_max(t_kova3d *x, t_floatarg maxX, t_floatarg maxY, t_floatarg maxZ)
{
    x->maxX = maxX;
    x->maxY = maxY;
    x->maxZ = maxZ;
}

static void kova3d_minX(t_kova3d *x, t_floatarg f) { x->minX = f; }
static void kova3d_maxX(t_kova3d *x, t_floatarg f) { x->maxX = f; }
static void kova3d_minY(t_kova3d *x, t_floatarg f) { x->minY = f; }
static void kova3d_maxY(t_kova3d *x, t_floatarg f) { x->maxY = f; }
static void kova3d_minZ(t_kova3d *x, t_floatarg f) { x->minZ = f; }
static void kova3d_maxZ(t_kova3d *x, t_floatarg f) { x->maxZ = f; }

// g 1 takes hold of the mass nearest to the point, g 0 lets go; while a mass
// is held, every other call puts it at the point. Speed and force are left
// to the step.
static void kova3d_grabMass(t_kova3d *x, t_floatarg px, t_floatarg py, t_floatarg pz, t_floatarg g)
{
    // Release comes first. With g 0 neither branch below can then run, so the call that lets go
    // does not move the mass.
    if (g == 0) x->grabActive = 0;
    // The nbMass test is required because kova3d_nearest needs at least one mass. While a mass is
    // held this test fails even for g 1, so repeated calls with 1 drag the same mass and do not
    // choose a new one.
    if (x->grabActive == 0 && g == 1 && x->nbMass > 0)
    {
        // The grabbing call only records the index. For example, (1, 0, 0) with g 1 picks a mass
        // and leaves it where it is; (2, 0, 0) with g 1 then puts it at x = 2.
        x->grabActive = 1;
        x->grabIndex = kova3d_nearest(x, px, py, pz);
    }
    else if (x->grabActive == 1 && x->grabIndex >= 0 && x->grabIndex < x->nbMass)
    {
        // The index is checked against the present count on each call, since deletions may have
        // shortened the table after the grab.
        MassRecord3D &m = x->masses[x->grabIndex];
        m.posX = px;
        m.posY = py;
        m.posZ = pz;
    }
}

// Several selectors share a handler: "pos" and "setPos", or "minX" and "Xmin". The casts hide the
// signatures, so each KovaArgs value must match its function: Free for a symbol, count and atoms,
// the float kinds for that many t_floatarg parameters. A mismatch would compile and then misread
// the arguments.
const KovaMessage kova3d_motion_messages[] = {
    {"pos", (t_method)kova3d_pos, KovaArgs::Free},
    {"posX", (t_method)kova3d_posX, KovaArgs::Free},
    {"posY", (t_method)kova3d_posY, KovaArgs::Free},
    {"posZ", (t_method)kova3d_posZ, KovaArgs::Free},
    {"setPos", (t_method)kova3d_pos, KovaArgs::Free},
    {"setPosX", (t_method)kova3d_posX, KovaArgs::Free},
    {"setPosY", (t_method)kova3d_posY, KovaArgs::Free},
    {"setPosZ", (t_method)kova3d_posZ, KovaArgs::Free},
    {"setPosSpherical", (t_method)kova3d_posSpherical, KovaArgs::Free},
    {"setOverdamp", (t_method)kova3d_overdamp, KovaArgs::Free},
    {"force", (t_method)kova3d_force, KovaArgs::Free},
    {"forceX", (t_method)kova3d_forceX, KovaArgs::Free},
    {"forceY", (t_method)kova3d_forceY, KovaArgs::Free},
    {"forceZ", (t_method)kova3d_forceZ, KovaArgs::Free},
    {"min", (t_method)kova3d_min, KovaArgs::ThreeFloats},
    {"max", (t_method)kova3d_max, KovaArgs::ThreeFloats},
    {"minX", (t_method)kova3d_minX, KovaArgs::Float},
    {"maxX", (t_method)kova3d_maxX, KovaArgs::Float},
    {"minY", (t_method)kova3d_minY, KovaArgs::Float},
    {"maxY", (t_method)kova3d_maxY, KovaArgs::Float},
    {"minZ", (t_method)kova3d_minZ, KovaArgs::Float},
    {"maxZ", (t_method)kova3d_maxZ, KovaArgs::Float},
    {"Xmin", (t_method)kova3d_minX, KovaArgs::Float},
    {"Xmax", (t_method)kova3d_maxX, KovaArgs::Float},
    {"Ymin", (t_method)kova3d_minY, KovaArgs::Float},
    {"Ymax", (t_method)kova3d_maxY, KovaArgs::Float},
    {"Zmin", (t_method)kova3d_minZ, KovaArgs::Float},
    {"Zmax", (t_method)kova3d_maxZ, KovaArgs::Float},
    {"addPos", (t_method)kova3d_addPos, KovaArgs::Free},
    {"addPosX", (t_method)kova3d_addPosX, KovaArgs::Free},
    {"addPosY", (t_method)kova3d_addPosY, KovaArgs::Free},
    {"addPosZ", (t_method)kova3d_addPosZ, KovaArgs::Free},
    {"grabMass", (t_method)kova3d_grabMass, KovaArgs::FourFloats},
};
const size_t kova3d_motion_messages_count = std::size(kova3d_motion_messages);
