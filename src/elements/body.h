// One point mass in the plane (N = 2, `body2D`) or in space (N = 3, `body3D`)
// as a Pd object: the record, the step and the messages both classes share.
// Each class's source adds its selectors, its interaction laws, its seed
// source and its registration.
#pragma once

#include <cmath>
#include <cstdint>

#include "../common/build_info.h"
#include "../common/message_table.h"
#include "../common/noise.h"
#include "../common/pd.h"
#include "wire.h"

namespace {

template <int N>
struct KovaBody
{
    t_object x_obj;
    // Per axis, X first.
    t_float pos[N];
    t_float prevPos[N];   // position before the last step
    t_float startPos[N];  // creation position, restored by "reset"
    t_float force[N];     // summed between steps
    t_float speed[N];     // displacement of the last step, read by the interaction laws
    t_float disp[N];      // summed displacements, added at the next step
    t_float on;           // 0: "bang" does nothing
    t_float M;            // 0 freezes the Verlet term
    t_float seuil;        // static friction on the walls; 0 or less is off
    t_float D;            // damping toward the previous position
    t_float lower[N];     // the window
    t_float upper[N];
    t_atom positionAtoms[N];      // as last sent or prepared
    t_atom velocityAtoms[N + 1];  // speeds and their norm
    t_atom forceAtoms[N + 1];     // the force the step used and its norm
    t_outlet *positionOutlet;
    t_outlet *velocityOutlet;
    t_outlet *forceOutlet;
    t_symbol *name;
    uint32_t seed;
};

// The wire selectors of the class, looked up once at setup.
template <int N>
inline KovaWire body_wire;

// Vector helpers in single precision, components added in axis order.
template <int N>
t_float body_dot(const t_float (&a)[N], const t_float (&b)[N])
{
    t_float sum = a[0] * b[0];
    for (int i = 1; i < N; i++) sum = sum + a[i] * b[i];
    return sum;
}

// Sum of squares in single precision, its root in double, rounded to float.
template <int N>
t_float body_norm(const t_float (&v)[N])
{
    return static_cast<t_float>(std::sqrt(static_cast<double>(body_dot(v, v))));
}

// acc += a × u, one axis after the other.
template <int N>
void body_addAlong(t_float (&acc)[N], t_float a, const t_float (&u)[N])
{
    for (int i = 0; i < N; i++) acc[i] += a * u[i];
}

template <int N>
void body_setAtoms(t_atom *atoms, const t_float (&v)[N])
{
    for (int i = 0; i < N; i++) SETFLOAT(&atoms[i], v[i]);
}

// The values and their norm.
template <int N>
void body_setAtomsWithNorm(t_atom *atoms, const t_float (&v)[N])
{
    body_setAtoms(atoms, v);
    SETFLOAT(&atoms[N], body_norm(v));
}

template <int N>
void body_sendPosition(KovaBody<N> *x)
{
    outlet_anything(x->positionOutlet, body_wire<N>.position, N, x->positionAtoms);
}

// Right to left: velocity, force, position.
template <int N>
void body_sendReports(KovaBody<N> *x)
{
    outlet_anything(x->velocityOutlet, body_wire<N>.velocity, N + 1, x->velocityAtoms);
    outlet_anything(x->forceOutlet, body_wire<N>.force, N + 1, x->forceAtoms);
    body_sendPosition(x);
}

// Creation from a free list read with the host's float reader (a symbol
// gives 0): name, M, the creation position, the window bound pairs, seuil, D.
// The caller has made the object and drawn its seed.
template <int N>
void body_init(KovaBody<N> *x, uint32_t seed, int argc, t_atom *argv)
{
    auto arg = [&](int k, t_float fallback) { return argc > k ? atom_getfloatarg(k, argc, argv) : fallback; };
    x->name = atom_getsymbolarg(0, argc, argv);
    x->seed = seed;
    pd_bind(&x->x_obj.ob_pd, x->name);
    x->positionOutlet = outlet_new(&x->x_obj, nullptr);
    x->forceOutlet = outlet_new(&x->x_obj, nullptr);
    x->velocityOutlet = outlet_new(&x->x_obj, nullptr);
    x->M = arg(1, 1);
    x->on = 1;
    for (int i = 0; i < N; i++)
    {
        x->force[i] = x->speed[i] = x->disp[i] = 0;
        x->startPos[i] = arg(2 + i, 0);
        x->pos[i] = x->prevPos[i] = x->startPos[i];
        x->lower[i] = arg(2 + N + 2 * i, -100000);
        x->upper[i] = arg(3 + N + 2 * i, 100000);
    }
    body_setAtoms(x->positionAtoms, x->startPos);
    const t_float zero[N] = {};
    body_setAtomsWithNorm(x->velocityAtoms, zero);
    body_setAtomsWithNorm(x->forceAtoms, zero);
    x->seuil = arg(2 + 3 * N, 0);
    x->D = arg(3 + 3 * N, 0);
}

template <int N>
void body_free(KovaBody<N> *x)
{
    pd_unbind(&x->x_obj.ob_pd, x->name);
}

// Static friction: an axis along a wall freezes when the force pressing into
// the wall, times seuil, reaches the force along it. Tested with the forces
// as accumulated, before damping. A mass is on a wall when its coordinate
// equals the bound exactly.
template <int N>
void body_friction(const KovaBody<N> *x, bool (&move)[N])
{
    for (int i = 0; i < N; i++) move[i] = true;
    if (!(x->seuil > 0)) return;
    for (int wall = N - 1; wall >= 0; wall--)
    {
        // The force along the wall: in the plane the other axis' force, in
        // space the norm of the other two, whose root is compared in double
        // precision as it comes, never rounded to a float.
        double along;
        if constexpr (N == 2)
            along = std::fabs(x->force[1 - wall]);
        else
        {
            const t_float a = x->force[wall == 0 ? 1 : 0], b = x->force[wall == 2 ? 1 : 2];
            along = std::sqrt(static_cast<double>(a * a + b * b));
        }
        // The force pressing into the lower and into the upper wall, times seuil.
        const t_float intoLower = x->seuil * -x->force[wall], intoUpper = x->seuil * x->force[wall];
        const bool onLower = x->pos[wall] == x->lower[wall] && intoLower >= along;
        const bool onUpper = x->pos[wall] == x->upper[wall] && intoUpper >= along;
        if (onLower || onUpper)
            for (int i = 0; i < N; i++)
                if (i != wall) move[i] = false;
    }
}

// Into the window, the lower bound winning when the bounds cross. The plane
// takes the upper bound unless n is below it (a NaN lands on the upper
// bound); space takes n unless it is above (a NaN lands on the lower bound).
template <int N>
t_float body_clamp(t_float n, t_float lower, t_float upper)
{
    t_float t;
    if constexpr (N == 2)
        t = n < upper ? n : upper;
    else
        t = n > upper ? upper : n;
    return t > lower ? t : lower;
}

// One step. The state is complete before the reports go out.
template <int N>
void body_bang(KovaBody<N> *x)
{
    if (x->on == 0) return;
    bool move[N];
    body_friction(x, move);
    t_float next[N];
    for (int i = 0; i < N; i++)
    {
        x->force[i] += x->D * (x->prevPos[i] - x->pos[i]);
        next[i] = x->M != 0 ? (x->pos[i] + x->pos[i]) + x->force[i] / x->M - x->prevPos[i] : x->pos[i];
        if (!move[i]) next[i] = x->pos[i];
        next[i] = body_clamp<N>(next[i], x->lower[i], x->upper[i]);
        // The displacement shifts the old and the new position alike.
        next[i] += x->disp[i];
        x->pos[i] += x->disp[i];
    }
    body_setAtoms(x->positionAtoms, next);
    for (int i = 0; i < N; i++)
    {
        x->prevPos[i] = x->pos[i];
        x->pos[i] = next[i];
    }
    body_setAtomsWithNorm(x->forceAtoms, x->force);
    for (int i = 0; i < N; i++)
        x->force[i] = static_cast<t_float>(static_cast<double>(kova_noise(x->seed)) * 1e-25);
    for (int i = 0; i < N; i++)
    {
        x->disp[i] = 0;
        x->speed[i] = x->pos[i] - x->prevPos[i];
    }
    body_setAtomsWithNorm(x->velocityAtoms, x->speed);
    body_sendReports(x);
}

// Adds a wire force ("force2D", "force3D"); a report's norm never reaches here.
template <int N>
void body_addForce(KovaBody<N> *x, const t_float (&f)[N])
{
    for (int i = 0; i < N; i++) x->force[i] += f[i];
}

template <int N>
void body_addDisplacement(KovaBody<N> *x, const t_float (&d)[N])
{
    for (int i = 0; i < N; i++) x->disp[i] += d[i];
}

// Places the mass on every axis at once, without speed and without that
// axis' force, and sends the position.
template <int N>
void body_setPosition(KovaBody<N> *x, const t_float (&p)[N])
{
    for (int i = 0; i < N; i++)
    {
        x->pos[i] = x->prevPos[i] = p[i];
        x->force[i] = 0;
        SETFLOAT(&x->positionAtoms[i], p[i]);
    }
    body_sendPosition(x);
}

// Handlers of one axis: "setX", "dX", "setXmin", "setXmax" and their kin.
template <int N, int A>
void body_setAxis(KovaBody<N> *x, t_floatarg f)
{
    x->pos[A] = x->prevPos[A] = f;
    x->force[A] = 0;
    SETFLOAT(&x->positionAtoms[A], f);
    body_sendPosition(x);
}

template <int N, int A>
void body_dAxis(KovaBody<N> *x, t_floatarg f)
{
    x->disp[A] += f;
}

template <int N, int A>
void body_minAxis(KovaBody<N> *x, t_floatarg f)
{
    x->lower[A] = f;
}

template <int N, int A>
void body_maxAxis(KovaBody<N> *x, t_floatarg f)
{
    x->upper[A] = f;
}

template <int N>
void body_seuil(KovaBody<N> *x, t_floatarg f)
{
    x->seuil = f;
}

template <int N>
void body_setM(KovaBody<N> *x, t_floatarg f)
{
    x->M = f;
}

template <int N>
void body_damp(KovaBody<N> *x, t_floatarg f)
{
    x->D = f;
}

template <int N>
void body_on(KovaBody<N> *x)
{
    x->on = 1;
}

template <int N>
void body_off(KovaBody<N> *x)
{
    x->on = 0;
}

// Back to the creation position, at rest, on, without static friction; the
// mass, the damping and the window stay.
template <int N>
void body_reset(KovaBody<N> *x)
{
    for (int i = 0; i < N; i++)
    {
        x->pos[i] = x->prevPos[i] = x->startPos[i];
        x->force[i] = x->speed[i] = x->disp[i] = 0;
    }
    x->seuil = 0;
    x->on = 1;
    body_setAtoms(x->positionAtoms, x->startPos);
    body_setAtomsWithNorm(x->velocityAtoms, x->speed);
    body_setAtomsWithNorm(x->forceAtoms, x->force);
    body_sendReports(x);
}

template <int N>
void body_resetf(KovaBody<N> *x)
{
    for (int i = 0; i < N; i++) x->force[i] = x->disp[i] = 0;
}

// Pd calls "loadbang" with its action: only loading (0) sends, not the init
// of an abstraction (1) or the closing of the patch (2).
template <int N>
void body_loadbang(KovaBody<N> *x, t_floatarg action)
{
    if (action == 0) body_sendPosition(x);
}

// The messages both classes answer alike; each adds the rest.
template <int N>
const KovaMessage body_messages[] = {
    {"setT", (t_method)body_seuil<N>, KovaArgs::Float},
    {"setM", (t_method)body_setM<N>, KovaArgs::Float},
    {"setD", (t_method)body_damp<N>, KovaArgs::Float},
    {"on", (t_method)body_on<N>, KovaArgs::None},
    {"off", (t_method)body_off<N>, KovaArgs::None},
    {"reset", (t_method)body_reset<N>, KovaArgs::None},
    {"resetF", (t_method)body_resetf<N>, KovaArgs::None},
    {"loadbang", (t_method)body_loadbang<N>, KovaArgs::Float},
    {"setX", (t_method)body_setAxis<N, 0>, KovaArgs::Float},
    {"setY", (t_method)body_setAxis<N, 1>, KovaArgs::Float},
    {"dX", (t_method)body_dAxis<N, 0>, KovaArgs::Float},
    {"dY", (t_method)body_dAxis<N, 1>, KovaArgs::Float},
    {"setXmin", (t_method)body_minAxis<N, 0>, KovaArgs::Float},
    {"setXmax", (t_method)body_maxAxis<N, 0>, KovaArgs::Float},
    {"setYmin", (t_method)body_minAxis<N, 1>, KovaArgs::Float},
    {"setYmax", (t_method)body_maxAxis<N, 1>, KovaArgs::Float},
};

// The count check every interaction law starts with: a list of another length
// is reported with the law's own text and changes nothing.
template <int N>
bool body_count(KovaBody<N> *x, int argc, int expected, const char *error)
{
    if (argc == expected) return true;
    pd_error(x, "%s", error);
    return false;
}

// Registers the class: its free creation list, its version line, its alias,
// the step, the shared messages and its own.
template <int N, size_t R>
t_class *body_setup(const char *name, const char *alias, t_newmethod make, const KovaMessage (&own)[R])
{
    t_class *c = class_new(gensym(name), make, (t_method)body_free<N>, sizeof(KovaBody<N>), CLASS_DEFAULT, A_GIMME,
                           A_NULL);
    if (!c) return nullptr;
    kova_printVersion(name);
    body_wire<N> = kova_wire(N);
    class_addcreator(make, gensym(alias), A_GIMME, A_NULL);
    class_addbang(c, (t_method)body_bang<N>);
    kova_addMessages(c, body_messages<N>);
    kova_addMessages(c, own);
    return c;
}

// A law's atom, read by index: a symbol reads as 0.
inline t_float body_atom(int argc, t_atom *argv, int i)
{
    return atom_getfloatarg(i, argc, argv);
}

}  // namespace
