// Geometric force fields applied at the moment of the message: a cylinder
// (radial and swirl terms), a plane and a sphere. Each adds to the force
// accumulators of the masses it targets; the next step integrates them.

#include <iterator>

#include "../common/element_select.h"
#include "../common/engine_elements.h"
#include "../common/engine_math.h"
#include "kova3d.h"

namespace {

// Turns one message into a force on each targeted mass, computed from the positions held at that
// moment. A handler checks its atoms, packs them into a Cylinder, Plane or Sphere with directions
// already made unit, and lets kova3d_forTargets run the matching per-mass function. Those
// functions measure a distance, test it against the limits and call kova3d_addForce. Positions and
// speeds are never written here, so the order of the masses does not matter.
struct Vec3
{
    t_float x, y, z;
};

// An exponent read as 0 when missing, and 0 taken as 1.
t_float kova3d_exponentArg(int argc, const t_atom *argv, int i)
{
    // A missing exponent and an explicit 0 both give a linear field, so a constant force cannot be
    // asked for with 0.
    t_float p = kova_floatAt(argc, argv, i, 0);
    return p == 0 ? 1 : p;
}

// Both ends of the range are included. The count is tested first so that argv[last] exists before
// it is read: a range of 1 to 7 needs at least 8 atoms, counting the target at 0.
bool kova3d_floatsAt(int argc, const t_atom *argv, int first, int last)
{
    if (argc <= last) return false;
    for (int i = first; i <= last; i++)
        if (!kova_isFloat(argv[i])) return false;
    return true;
}

// A direction made unit; the zero vector becomes +X.
Vec3 kova3d_unit(Vec3 v)
{
    t_float n = kova3d_norm(v.x, v.y, v.z);
    if (n == 0) return {1, 0, 0};
    return {v.x / n, v.y / n, v.z / n};
}

t_float kova3d_dot(Vec3 a, Vec3 b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }

void kova3d_addForce(MassRecord3D &m, t_float f, Vec3 u)
{
    // Adding, and not assigning, lets several fields and pushes sent between two steps sum up on
    // one mass.
    m.forceX += f * u.x;
    m.forceY += f * u.y;
    m.forceZ += f * u.z;
}

// Atom 0 picks the masses: exactly -1 all of them, another float the one
// mass at that index (an index outside the table picks none), a symbol
// every mass of that Id.
template <class Apply>
void kova3d_forTargets(t_kova3d *x, const t_atom &target, Apply apply)
{
    // An atom that is neither a float nor a symbol picks no mass.
    if (kova_isFloat(target))
    {
        t_float f = target.a_w.w_float;
        int32_t i;
        if (f == -1)
            for (int32_t j = 0; j < x->nbMass; j++) apply(x->masses[j]);
        else if (kova_inTable(f, x->nbMass, i))
            apply(x->masses[i]);
    }
    else if (kova_isSymbol(target))
        kova_forEachId(x->masses, x->nbMass, target.a_w.w_symbol, [&](MassRecord3D &m, int32_t) { apply(m); });
}

// a is the unit axis, p a point on it and o their dot product. Kn and Pn shape the radial force,
// Kt and Pt the swirl, and both share the radius R and the limits.
struct Cylinder
{
    Vec3 a, p;
    t_float o, R, Kn, Pn, Kt, Pt, Rmin, Rmax;
};

void kova3d_iCylinder_i(MassRecord3D &m, const Cylinder &c)
{
    // Take the axis (1, 0, 0) through the origin and a mass at (5, 3, 4): t is 5, r is (0, 3, 4),
    // H is 5 and u is (0, 0.6, 0.8). With R 10, Kn 2 and Pn 1 the radial force is 10 along u, that
    // is (0, 6, 8).
    Vec3 q{m.posX, m.posY, m.posZ};
    t_float t = kova3d_dot(c.a, q) - c.o;
    // Taking t times the axis away from q - p leaves the part at right angles to the axis. This
    // holds only because the axis has length 1.
    Vec3 r{(q.x - c.p.x) + (-t) * c.a.x, (q.y - c.p.y) + (-t) * c.a.y, (q.z - c.p.z) + (-t) * c.a.z};
    t_float H = kova3d_norm(r.x, r.y, r.z);
    Vec3 u{0, 0, 0};
    // On the axis there is no outward direction; u stays zero, and so does s, so a finite force
    // adds nothing.
    if (H != 0) u = {r.x / H, r.y / H, r.z / H};
    // The cross product of axis and u points around the cylinder: (0, -0.8, 0.6) in the example
    // above.
    Vec3 s{c.a.y * u.z - c.a.z * u.y, c.a.z * u.x - c.a.x * u.z, c.a.x * u.y - c.a.y * u.x};
    // The lower limit is excluded and the upper included, so two shells meeting at radius 2 do not
    // both act on a mass at exactly 2.
    if (c.Rmin < H && H <= c.Rmax)
    {
        // The stiffness is inside the power: Kn 2, a gap of 3 and Pn 2 give 36. The plane keeps K
        // outside, where the same numbers give 18.
        kova3d_addForce(m, kova3d_pow(c.Kn * (c.R - H), c.Pn), u);
        kova3d_addForce(m, kova3d_pow(c.Kt * (c.R - H), c.Pt), s);
    }
}

struct Plane
{
    Vec3 n;
    t_float o, K, P, dmin, dmax;
};

void kova3d_iPlane_i(MassRecord3D &m, const Plane &p)
{
    // d is signed: positive on the side n points to. With K 3 and P 1, a mass at d = -2 gets +6
    // along n, so a positive K drives it toward the plane.
    t_float d = kova3d_dot(p.n, Vec3{m.posX, m.posY, m.posZ}) - p.o;
    if (p.dmin < d && d <= p.dmax) kova3d_addForce(m, p.K * kova3d_pow(-d, p.P), p.n);
}

struct Sphere
{
    Vec3 c;
    t_float R, K, P, Rmin, Rmax;
};

void kova3d_iSphere_i(MassRecord3D &m, const Sphere &s)
{
    Vec3 v{m.posX - s.c.x, m.posY - s.c.y, m.posZ - s.c.z};
    t_float dist = kova3d_norm(v.x, v.y, v.z);
    Vec3 u{0, 0, 0};
    // At the exact centre u stays zero; the default Rmin of 0 leaves that point out as well.
    // Elsewhere a positive K pushes outward when dist is below R.
    if (dist != 0) u = {v.x / dist, v.y / dist, v.z / dist};
    if (s.Rmin < dist && dist <= s.Rmax) kova3d_addForce(m, kova3d_pow(s.K * (s.R - dist), s.P), u);
}

}  // namespace

static void kova3d_iCylinder(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    if (!kova3d_floatsAt(argc, argv, 1, 8))
    {
        pd_error(x, "bad argument for iCylinder");
        return;
    }
    // Reads the float without looking at the atom's type, so it may be used only for the atoms
    // checked above.
    auto f = [&](int i) { return argv[i].a_w.w_float; };
    Cylinder c;
    c.a = kova3d_unit({f(1), f(2), f(3)});
    c.p = {f(4), f(5), f(6)};
    // Computed from the unit axis, not from the atoms as given, since kova3d_iCylinder_i subtracts
    // it from a product with that same unit axis.
    c.o = kova3d_dot(c.a, c.p);
    c.R = f(7);
    c.Kn = f(8);
    c.Pn = kova3d_exponentArg(argc, argv, 9);
    c.Kt = kova_floatAt(argc, argv, 10, 0);
    c.Pt = kova3d_exponentArg(argc, argv, 11);
    // Present limits that are not floats read as 0, as the host's reader gives.
    c.Rmin = argc > 12 ? atom_getfloatarg(12, argc, argv) : -1;
    c.Rmax = argc > 13 ? atom_getfloatarg(13, argc, argv) : 1e6f;
    kova3d_forTargets(x, argv[0], [&](MassRecord3D &m) { kova3d_iCylinder_i(m, c); });
}

static void kova3d_iPlane(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    if (!kova3d_floatsAt(argc, argv, 1, 7))
    {
        pd_error(x, "bad argument for iPlane");
        return;
    }
    auto f = [&](int i) { return argv[i].a_w.w_float; };
    Plane p;
    p.n = kova3d_unit({f(1), f(2), f(3)});
    p.o = kova3d_dot(p.n, Vec3{f(4), f(5), f(6)});
    p.K = f(7);
    p.P = kova3d_exponentArg(argc, argv, 8);
    p.dmin = kova_floatAt(argc, argv, 9, -1e6f);
    p.dmax = kova_floatAt(argc, argv, 10, 1e6f);
    kova3d_forTargets(x, argv[0], [&](MassRecord3D &m) { kova3d_iPlane_i(m, p); });
}

static void kova3d_iSphere(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    // Atom 5 must be present, though the float check covers only the centre and the radius.
    if (argc < 6 || !kova3d_floatsAt(argc, argv, 1, 4))
    {
        pd_error(x, "bad argument for iSphere");
        return;
    }
    auto f = [&](int i) { return argv[i].a_w.w_float; };
    Sphere s;
    s.c = {f(1), f(2), f(3)};
    s.R = f(4);
    s.K = kova_floatAt(argc, argv, 5, 0);
    s.P = kova3d_exponentArg(argc, argv, 6);
    s.Rmin = kova_floatAt(argc, argv, 7, 0);
    s.Rmax = kova_floatAt(argc, argv, 8, 1e6f);
    kova3d_forTargets(x, argv[0], [&](MassRecord3D &m) { kova3d_iSphere_i(m, s); });
}

const KovaMessage kova3d_interaction_messages[] = {
    {"iCylinder", (t_method)kova3d_iCylinder, KovaArgs::Free},
    {"iPlane", (t_method)kova3d_iPlane, KovaArgs::Free},
    {"iSphere", (t_method)kova3d_iSphere, KovaArgs::Free},
};
const size_t kova3d_interaction_messages_count = std::size(kova3d_interaction_messages);
