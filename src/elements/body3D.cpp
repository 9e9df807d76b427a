// The `body3D` class: one point mass in space (body.h), and its side of the
// five 3D interactor messages. A law only adds to the force and displacement
// accumulators, whether the mass is on or off; it never moves the mass and
// sends nothing.

#include <cmath>

#include "body.h"

using t_body3D = KovaBody<3>;
using Vec3 = t_float[3];

static t_class *body3D_class;
static uint32_t random_nextseed = kova_seedSourceStart;

static uint32_t makeseed3D() { return kova_makeseed(random_nextseed); }
static t_float random_bang3D(t_body3D *x) { return kova_noise(x->seed); }

static void *body3D_new(t_symbol *, int argc, t_atom *argv)
{
    t_body3D *x = reinterpret_cast<t_body3D *>(pd_new(body3D_class));
    body_init(x, makeseed3D(), argc, argv);
    return x;
}

static void body3D_force(t_body3D *x, t_floatarg fx, t_floatarg fy, t_floatarg fz)
{
    body_addForce(x, {fx, fy, fz});
}
static void body3D_dXYZ(t_body3D *x, t_floatarg dx, t_floatarg dy, t_floatarg dz)
{
    body_addDisplacement(x, {dx, dy, dz});
}
static void body3D_setXYZ(t_body3D *x, t_floatarg px, t_floatarg py, t_floatarg pz)
{
    body_setPosition(x, {px, py, pz});
}

// The unit axis of a plane, flat ring or tube from its atoms VX, VY, VZ; the
// zero vector gives (1, 0, 0). A vector so short that its squares vanish has
// no direction to divide out: false, and the law acts on no mass.
static bool body3D_axis(int argc, t_atom *argv, Vec3 &n)
{
    const Vec3 v = {body_atom(argc, argv, 0), body_atom(argc, argv, 1), body_atom(argc, argv, 2)};
    if (v[0] == 0 && v[1] == 0 && v[2] == 0)
    {
        n[0] = 1, n[1] = 0, n[2] = 0;
        return true;
    }
    const t_float len = body_norm(v);
    if (len == 0) return false;
    for (int i = 0; i < 3; i++) n[i] = v[i] / len;
    return true;
}

// The axis n of a plane, flat ring or tube through the point A (atoms 3 to
// 5), its offset q = n · A and the signed distance s of the mass along n;
// false when the axis has no direction.
static bool body3D_alongAxis(t_body3D *x, int argc, t_atom *argv, Vec3 &n, Vec3 &A, t_float &q, t_float &s)
{
    if (!body3D_axis(argc, argv, n)) return false;
    for (int i = 0; i < 3; i++) A[i] = body_atom(argc, argv, 3 + i);
    q = body_dot(n, A);
    s = body_dot(n, x->pos) - q;
    return true;
}

// A coordinate difference squared as the system pow does in double precision:
// the square of a float is exact in double, so the product is the same value.
static double body3D_square(t_float d)
{
    const double v = d;
    return v * v;
}

// A uniform field inside an open box: constant force, random force, damping
// of the mass's own motion, displacement.
static void body3D_inter_ambient(t_body3D *x, t_symbol *, int argc, t_atom *argv)
{
    if (!body_count(x, argc, 17, "bad ambient interraction message")) return;
    auto a = [&](int i) { return body_atom(argc, argv, i); };
    for (int i = 0; i < 3; i++)
        if (!(x->pos[i] > a(8 + 2 * i) && x->pos[i] < a(9 + 2 * i))) return;
    for (int i = 0; i < 3; i++) x->force[i] += a(i);
    for (int i = 0; i < 3; i++) x->force[i] += random_bang3D(x) * a(3 + i);
    const t_float D = a(6);
    if (D != 0)
        for (int i = 0; i < 3; i++) x->force[i] += D * (x->prevPos[i] - x->pos[i]);
    for (int i = 0; i < 3; i++) x->disp[i] += a(14 + i);
}

// The terms of the plane and of the flat ring, along the normal n, for a
// mass at signed distance s (negative behind the plane) from the plane of
// offset q. Atoms by index: FN, KN, D, dN, dKN.
static void body3D_planeTerms(t_body3D *x, const Vec3 &n, t_float q, t_float s, t_float FN, t_float KN, t_float D,
                              t_float dN, t_float dKN)
{
    body_addAlong(x->force, FN, n);
    body_addAlong(x->force, -(s * KN), n);
    // Damps the change of depth since the previous step.
    const t_float sp = body_dot(n, x->prevPos) - q;
    body_addAlong(x->force, -((s - sp) * D), n);
    body_addAlong(x->disp, dN, n);
    body_addAlong(x->disp, -(s * dKN), n);
}

// A plane through the point (X, Y, Z) with normal (VX, VY, VZ) acts on the
// masses less than Pmax behind it.
static void body3D_inter_plane(t_body3D *x, t_symbol *, int argc, t_atom *argv)
{
    if (!body_count(x, argc, 12, "bad plane interraction message")) return;
    auto a = [&](int i) { return body_atom(argc, argv, i); };
    Vec3 n, A;
    t_float q, s;
    if (!body3D_alongAxis(x, argc, argv, n, A, q, s)) return;
    if (!(s < 0 && s > -a(9))) return;
    body3D_planeTerms(x, n, q, s, a(6), a(7), a(8), a(10), a(11));
}

// The plane's law for the masses whose distance from the axis through the
// centre lies between Rmin and Rmax.
static void body3D_inter_circle(t_body3D *x, t_symbol *, int argc, t_atom *argv)
{
    if (!body_count(x, argc, 14, "bad circle interraction message")) return;
    auto a = [&](int i) { return body_atom(argc, argv, i); };
    Vec3 n, A;
    t_float q, s;
    if (!body3D_alongAxis(x, argc, argv, n, A, q, s)) return;
    const double squares = body3D_square(x->pos[0] - A[0]) + body3D_square(x->pos[1] - A[1]) +
                           body3D_square(x->pos[2] - A[2]) - static_cast<double>(s * s);
    const t_float rho = static_cast<t_float>(std::sqrt(squares));
    if (!(s < 0 && s > -a(11) && rho > a(6) && rho < a(7))) return;
    body3D_planeTerms(x, n, q, s, a(8), a(9), a(10), a(12), a(13));
}

// A ball around (X, Y, Z) acts on the masses whose distance r from the
// centre lies between Rmin and Rmax, along n, from the centre to the mass.
static void body3D_inter_sphere(t_body3D *x, t_symbol *, int argc, t_atom *argv)
{
    if (!body_count(x, argc, 17, "bad interact_3D_sphere message")) return;
    auto a = [&](int i) { return body_atom(argc, argv, i); };
    const t_float Rmin = a(3), Rmax = a(4), FN = a(5), KN = a(6), FRN = a(7), DN = a(8), dN = a(9), G = a(13),
                  dKN = a(14), dRN = a(15), dGN = a(16);
    const Vec3 e = {x->pos[0] - a(0), x->pos[1] - a(1), x->pos[2] - a(2)};
    const t_float r = body_norm(e);
    if (!(r > Rmin && r < Rmax)) return;
    // At the very centre (a negative Rmin admits it) there is no direction:
    // every term along it adds 0.
    Vec3 n = {0, 0, 0};
    if (r != 0)
        for (int i = 0; i < 3; i++) n[i] = e[i] / r;
    body_addAlong(x->force, FN, n);
    body_addAlong(x->force, (Rmax - r) * KN, n);
    if (r != 0 && FRN != 0) body_addAlong(x->force, FRN / r, n);
    body_addAlong(x->force, -(body_dot(x->speed, n) * DN), n);
    body_addAlong(x->disp, dN, n);
    if (r != 0 && G != 0) body_addAlong(x->force, G / (r * r), n);
    body_addAlong(x->disp, (Rmax - r) * dKN, n);
    if (r != 0 && dRN != 0) body_addAlong(x->disp, dRN / r, n);
    if (r != 0 && dGN != 0) body_addAlong(x->disp, dGN / (r * r), n);
}

// The offset R of a point from the tube's axis (n through A), and its length.
static t_float body3D_fromAxis(const Vec3 &n, const Vec3 &A, t_float q, const t_float (&P)[3], Vec3 &R)
{
    const t_float h = body_dot(n, P) - q;
    for (int i = 0; i < 3; i++) R[i] = (-h * n[i]) + (P[i] - A[i]);
    return static_cast<t_float>(std::sqrt(body3D_square(R[0]) + body3D_square(R[1]) + body3D_square(R[2])));
}

// A tube around the axis (VX, VY, VZ) through (X, Y, Z) acts on the masses
// between Pmin and Pmax along the axis and between Rmin and Rmax from it,
// along e (away from the axis) and t (around it). FT acts against t, KT, dT
// and dKT along it.
static void body3D_inter_cylinder(t_body3D *x, t_symbol *, int argc, t_atom *argv)
{
    if (!body_count(x, argc, 21, "bad cylinder interraction message")) return;
    auto a = [&](int i) { return body_atom(argc, argv, i); };
    const t_float Rmin = a(6), Rmax = a(7), FN = a(8), KN = a(9), D = a(10), RN = a(11), G = a(12), Pmin = a(13),
                  Pmax = a(14), FT = a(15), KT = a(16), dN = a(17), dT = a(18), dKN = a(19), dKT = a(20);
    Vec3 n, A;
    t_float q, h;
    if (!body3D_alongAxis(x, argc, argv, n, A, q, h)) return;
    Vec3 R;
    const t_float rho = body3D_fromAxis(n, A, q, x->pos, R);
    Vec3 e = {0, 0, 0};
    if (rho != 0)
        for (int i = 0; i < 3; i++) e[i] = R[i] / rho;
    const Vec3 t = {n[1] * e[2] - n[2] * e[1], n[2] * e[0] - n[0] * e[2], n[0] * e[1] - n[1] * e[0]};
    if (!(h < Pmax && h > Pmin && rho < Rmax && rho > Rmin)) return;
    body_addAlong(x->force, FN, e);
    body_addAlong(x->force, (Rmax - rho) * KN, e);
    Vec3 Rp;
    const t_float rhop = body3D_fromAxis(n, A, q, x->prevPos, Rp);
    body_addAlong(x->force, -((rho - rhop) * D), e);
    if (rho != 0) body_addAlong(x->force, RN / rho, e);
    if (rho != 0) body_addAlong(x->force, G / (rho * rho), e);
    body_addAlong(x->force, -FT, t);
    body_addAlong(x->force, (Rmax - rho) * KT, t);
    body_addAlong(x->disp, dN, e);
    body_addAlong(x->disp, (Rmax - rho) * dKN, e);
    body_addAlong(x->disp, dT, t);
    body_addAlong(x->disp, (Rmax - rho) * dKT, t);
}

static const KovaMessage body3D_messages[] = {
    {"force3D", (t_method)body3D_force, KovaArgs::ThreeFloats},
    {"dXYZ", (t_method)body3D_dXYZ, KovaArgs::ThreeFloats},
    {"setXYZ", (t_method)body3D_setXYZ, KovaArgs::ThreeFloats},
    {"setZ", (t_method)body_setAxis<3, 2>, KovaArgs::Float},
    {"dZ", (t_method)body_dAxis<3, 2>, KovaArgs::Float},
    {"setZmin", (t_method)body_minAxis<3, 2>, KovaArgs::Float},
    {"setZmax", (t_method)body_maxAxis<3, 2>, KovaArgs::Float},
    {"interactor_ambient_3D", (t_method)body3D_inter_ambient, KovaArgs::Free},
    {"interactor_sphere_3D", (t_method)body3D_inter_sphere, KovaArgs::Free},
    {"interactor_plane_3D", (t_method)body3D_inter_plane, KovaArgs::Free},
    {"interactor_circle_3D", (t_method)body3D_inter_circle, KovaArgs::Free},
    {"interactor_cylinder_3D", (t_method)body3D_inter_cylinder, KovaArgs::Free},
};

extern "C" __attribute__((visibility("default"))) void body3D_setup(void)
{
    body3D_class = body_setup<3>("body3D", "masse3D", (t_newmethod)body3D_new, body3D_messages);
}
