// The `body2D` class: one point mass in the plane (body.h), and its side of
// the four 2D interactor messages. A law only adds to the force and
// displacement accumulators, whether the mass is on or off; it never moves the
// mass and sends nothing.

#include "body.h"

using t_body2D = KovaBody<2>;
using Vec2 = t_float[2];

static t_class *body2D_class;
static uint32_t random_nextseed = kova_seedSourceStart;

static uint32_t makeseed2D() { return kova_makeseed(random_nextseed); }
static t_float random_bang2D(t_body2D *x) { return kova_noise(x->seed); }

static void *body2D_new(t_symbol *, int argc, t_atom *argv)
{
    t_body2D *x = reinterpret_cast<t_body2D *>(pd_new(body2D_class));
    body_init(x, makeseed2D(), argc, argv);
    return x;
}

static void body2D_force(t_body2D *x, t_floatarg fx, t_floatarg fy) { body_addForce(x, {fx, fy}); }
static void body2D_displace(t_body2D *x, t_floatarg dx, t_floatarg dy) { body_addDisplacement(x, {dx, dy}); }
static void body2D_setXY(t_body2D *x, t_floatarg px, t_floatarg py) { body_setPosition(x, {px, py}); }

// A uniform field inside an open box: constant force, random force, damping
// of the mass's own motion, displacement.
static void body2D_inter_ambient(t_body2D *x, t_symbol *, int argc, t_atom *argv)
{
    if (!body_count(x, argc, 12, "bad ambient interraction message")) return;
    auto a = [&](int i) { return body_atom(argc, argv, i); };
    const t_float *P = x->pos;
    if (!(P[0] > a(6) && P[0] < a(7) && P[1] > a(8) && P[1] < a(9))) return;
    x->force[0] += a(0);
    x->force[1] += a(1);
    x->force[0] += random_bang2D(x) * a(2);
    x->force[1] += random_bang2D(x) * a(3);
    x->force[0] += a(4) * (x->prevPos[0] - P[0]);
    x->force[1] += a(4) * (x->prevPos[1] - P[1]);
    x->disp[0] += a(10);
    x->disp[1] += a(11);
}

// The line and the segment through (X1, Y1) and (X2, Y2) act on the masses
// less than Pmax deep on the side away from their normal n, which is the
// direction from end 1 to end 2 (the tangent t) turned a quarter turn
// counter-clockwise. The segment also wants the mass between its ends.
static void body2D_lineLaw(t_body2D *x, int argc, t_atom *argv, bool bounded)
{
    auto a = [&](int i) { return body_atom(argc, argv, i); };
    const Vec2 P1 = {a(0), a(1)}, P2 = {a(2), a(3)};
    const t_float Pmax = a(4), FN = a(5), FT = a(6), KN = a(7), DN = a(8), DT = a(9), dN = a(10), dT = a(11);
    const Vec2 normal = {P1[1] - P2[1], P2[0] - P1[0]};
    if (normal[0] == 0 && normal[1] == 0) return;
    const t_float len = body_norm(normal);
    // Ends so close that their squares vanish coincide too.
    if (len == 0) return;
    const Vec2 n = {normal[0] / len, normal[1] / len};
    const Vec2 t = {n[1], -n[0]};
    const t_float s = body_dot(n, x->pos) - body_dot(n, P1);
    if (!(s < 0 && s > -Pmax)) return;
    if (bounded)
    {
        const t_float along = body_dot(t, x->pos);
        if (!(body_dot(t, P1) < along && along < body_dot(t, P2))) return;
    }
    body_addAlong(x->force, FN, n);
    body_addAlong(x->force, -FT, t);
    body_addAlong(x->force, -(s * KN), n);
    body_addAlong(x->force, -(body_dot(x->speed, n) * DN), n);
    body_addAlong(x->force, -(body_dot(x->speed, t) * DT), t);
    body_addAlong(x->disp, dN, n);
    body_addAlong(x->disp, -dT, t);
}

static void body2D_inter_line(t_body2D *x, t_symbol *, int argc, t_atom *argv)
{
    if (body_count(x, argc, 12, "bad interact_2D_line message")) body2D_lineLaw(x, argc, argv, false);
}

static void body2D_inter_seg(t_body2D *x, t_symbol *, int argc, t_atom *argv)
{
    if (body_count(x, argc, 12, "bad interact_2D_segment message")) body2D_lineLaw(x, argc, argv, true);
}

// A ring around (X, Y) acts on the masses whose distance r from the centre
// lies between Rmin and Rmax, along n (from the centre to the mass) and m (n
// turned a quarter turn clockwise). Its displacement terms are added as they
// come, its force once, at the end.
static void body2D_inter_circle(t_body2D *x, t_symbol *, int argc, t_atom *argv)
{
    if (!body_count(x, argc, 20, "bad interact_2D_circle message")) return;
    auto a = [&](int i) { return body_atom(argc, argv, i); };
    const t_float Rmin = a(2), Rmax = a(3), FN = a(4), FT = a(5), KN = a(6), KT = a(7), RN = a(8), RT = a(9),
                  DN = a(10), DT = a(11), dRN = a(12), dRT = a(13), D = a(16), G = a(17), dN = a(18), dT = a(19);
    const Vec2 e = {x->pos[0] - a(0), x->pos[1] - a(1)};
    const t_float r = body_norm(e);
    if (!(r > Rmin && r < Rmax)) return;
    // At the very centre (a negative Rmin admits it) there is no direction:
    // every term along it adds 0.
    const Vec2 n = {r != 0 ? e[0] / r : 0, r != 0 ? e[1] / r : 0};
    const Vec2 m = {n[1], -n[0]};
    t_float fN = 0, fT = 0;
    fN += FN;
    fT += FT;
    fN += (Rmax - r) * KN;
    fT += (Rmax - r) * KT;
    if (r != 0) fN += RN / r;
    if (r != 0) fT -= RT / r;
    fN -= body_dot(x->speed, n) * DN;
    fT -= (x->speed[0] * n[1] - x->speed[1] * n[0]) * DT;
    if (r != 0) body_addAlong(x->disp, dRN / r, n);
    if (r != 0) body_addAlong(x->disp, -(dRT / r), m);
    if (D != 0)
    {
        // The distance at the previous step, to the centre as it was then.
        const Vec2 ep = {a(14) - x->prevPos[0], a(15) - x->prevPos[1]};
        fN -= (r - body_norm(ep)) * D;
    }
    if (r != 0) fN += G / (r * r);
    body_addAlong(x->disp, dN, n);
    body_addAlong(x->disp, -dT, m);
    x->force[0] += fN * n[0] + fT * m[0];
    x->force[1] += fN * n[1] + fT * m[1];
}

static const KovaMessage body2D_messages[] = {
    {"force2D", (t_method)body2D_force, KovaArgs::TwoFloats},
    {"dXY", (t_method)body2D_displace, KovaArgs::TwoFloats},
    {"setXY", (t_method)body2D_setXY, KovaArgs::TwoFloats},
    {"interactor_ambient_2D", (t_method)body2D_inter_ambient, KovaArgs::Free},
    {"interactor_line_2D", (t_method)body2D_inter_line, KovaArgs::Free},
    {"interactor_segment_2D", (t_method)body2D_inter_seg, KovaArgs::Free},
    {"interactor_circle_2D", (t_method)body2D_inter_circle, KovaArgs::Free},
};

extern "C" __attribute__((visibility("default"))) void body2D_setup(void)
{
    body2D_class = body_setup<2>("body2D", "masse2D", (t_newmethod)body2D_new, body2D_messages);
}
