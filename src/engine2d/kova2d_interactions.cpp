// Planar interactions: forces that depend on where a mass is, added once to
// the force accumulators of the masses a message reaches (fixed masses too),
// for the next step to use. "iCircle" pulls towards a circle and swirls
// around its centre, "iLine" pulls across a line, "iMatrix" samples a force
// field (two tables) or a potential (one table) on a grid over a rectangle.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "../common/engine_math.h"
#include "../common/pd_array.h"
#include "kova2d_outputs.h"

// Atom i as a float, or `fallback` when it is missing or not a float.
static t_float kova2d_floatOr(int argc, const t_atom *argv, int i, t_float fallback)
{
    return i < argc && kova_isFloat(argv[i]) ? argv[i].a_w.w_float : fallback;
}

static bool kova2d_floats(int argc, const t_atom *argv, int from, int to)
{
    for (int i = from; i <= to; i++)
        if (i >= argc || !kova_isFloat(argv[i])) return false;
    return true;
}

// apply(mass) for the masses the target atom names: every mass (the float -1
// exactly, where `all` allows it), one index in use (outside the table:
// none, silently), or every mass of an Id.
template <class Apply>
static void kova2d_forTarget(t_kova2d *x, const t_atom &target, bool all, Apply apply)
{
    if (kova_isSymbol(target))
    {
        for (int32_t i = 0; i < x->nbMass; i++)
            if (x->masses[i].Id == target.a_w.w_symbol) apply(x->masses[i]);
    }
    else if (kova_isFloat(target))
    {
        if (all && target.a_w.w_float == -1)
        {
            for (int32_t i = 0; i < x->nbMass; i++) apply(x->masses[i]);
            return;
        }
        int32_t i;
        if (kova_inTable(target.a_w.w_float, x->nbMass, i)) apply(x->masses[i]);
    }
}

struct KovaCircle
{
    t_float X, Y, R, K, P, Kt, Rmin, Rmax;
};

// Radial force along the unit vector from the centre, tangential force a
// quarter turn counter-clockwise from it, both from the signed distance to
// the circle, inside the zone (Rmin, Rmax] only.
static void kova2d_iCircle_i(MassRecord2D &m, const KovaCircle &c)
{
    t_float dx = m.posX - c.X, dy = m.posY - c.Y;
    t_float dist = kova2d_norm(dx, dy);
    t_float nx = 0, ny = 0;
    if (dist != 0)
    {
        nx = dx / dist;
        ny = dy / dist;
    }
    t_float e = dist - c.R;
    if (!(c.Rmin < e && e <= c.Rmax)) return;
    t_float p = kova_pow(e, c.P);
    t_float F = -p * c.K;
    m.forceX += nx * F;
    m.forceY += ny * F;
    t_float T = -p * c.Kt;
    m.forceX += -ny * T;
    m.forceY += nx * T;
}

static void kova2d_iCircle(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc < 5 || !kova2d_floats(argc, argv, 1, 3))
    {
        pd_error(x, "bad argument for iCircle");
        return;
    }
    KovaCircle c;
    c.X = argv[1].a_w.w_float;
    c.Y = argv[2].a_w.w_float;
    c.R = argv[3].a_w.w_float;
    c.K = kova2d_floatOr(argc, argv, 4, 0);
    c.P = kova2d_floatOr(argc, argv, 5, 0);
    c.Kt = kova2d_floatOr(argc, argv, 6, 0);
    // atom 7 holds a place and has no effect
    c.Rmin = kova2d_floatOr(argc, argv, 8, 0);
    c.Rmax = kova2d_floatOr(argc, argv, 9, 1000000);
    kova2d_forTarget(x, argv[0], true, [&](MassRecord2D &m) { kova2d_iCircle_i(m, c); });
}

struct KovaLine
{
    t_float nx, ny, q, K, P, Dmin, Dmax;
};

// Force along the line's normal from the signed distance to it, inside the
// zone (Dmin, Dmax] only.
static void kova2d_iLine_i(MassRecord2D &m, const KovaLine &l)
{
    t_float d = l.nx * m.posX + l.ny * m.posY + l.q;
    if (!(l.Dmin < d && d <= l.Dmax)) return;
    t_float F = -kova_pow(d, l.P) * l.K;
    m.forceX += l.nx * F;
    m.forceY += l.ny * F;
}

static void kova2d_iLine(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc < 6 || !kova2d_floats(argc, argv, 1, 5))
    {
        pd_error(x, "bad argument for iLine");
        return;
    }
    t_float X1 = argv[1].a_w.w_float, Y1 = argv[2].a_w.w_float;
    t_float X2 = argv[3].a_w.w_float, Y2 = argv[4].a_w.w_float;
    KovaLine l;
    // The direction from the first point to the second, turned a quarter
    // turn clockwise; two equal points make the vertical line through them.
    l.nx = Y2 - Y1;
    l.ny = X1 - X2;
    t_float len = kova2d_norm(l.nx, l.ny);
    if (len == 0)
    {
        l.nx = 1;
        l.ny = 0;
        len = 1;
    }
    l.nx = l.nx / len;
    l.ny = l.ny / len;
    l.q = -(l.nx * X1 + l.ny * Y1);
    l.K = argv[5].a_w.w_float;
    l.P = kova2d_floatOr(argc, argv, 6, 1);
    if (l.P == 0) l.P = 1;
    l.Dmin = kova2d_floatOr(argc, argv, 7, -1000000);
    l.Dmax = kova2d_floatOr(argc, argv, 8, 1000000);
    kova2d_forTarget(x, argv[0], true, [&](MassRecord2D &m) { kova2d_iLine_i(m, l); });
}

struct KovaGrid
{
    t_float K, Xmin, Xmax, Ymin, Ymax;
    int64_t sizeX, sizeY;
};

// Where a mass falls on the grid: the word of the cell's lower left point
// and the fractions across the cell. False outside the rectangle (inclusive
// below, strict above) and for a position that normalises to no number. The
// cell is held inside the grid, so the points to its right and above it
// always exist, whatever the rounding.
static bool kova2d_gridCell(const MassRecord2D &m, const KovaGrid &g, int64_t &idx, t_float &tx, t_float &ty)
{
    if (!(g.Xmin <= m.posX && m.posX < g.Xmax && g.Ymin <= m.posY && m.posY < g.Ymax)) return false;
    t_float u = (m.posX - g.Xmin) / (g.Xmax - g.Xmin);
    t_float v = (m.posY - g.Ymin) / (g.Ymax - g.Ymin);
    if (!std::isfinite(u) || !std::isfinite(v)) return false;
    u = std::fmin(std::fmax(u, 0.f), 1.f);
    v = std::fmin(std::fmax(v, 0.f), 1.f);
    t_float fx = static_cast<t_float>(u * (static_cast<double>(g.sizeX) - 1.001));
    t_float fy = static_cast<t_float>(v * (static_cast<double>(g.sizeY) - 1.001));
    int64_t ix = std::min<int64_t>(std::max<int64_t>(static_cast<int64_t>(fx), 0), g.sizeX - 2);
    int64_t iy = std::min<int64_t>(std::max<int64_t>(static_cast<int64_t>(fy), 0), g.sizeY - 2);
    tx = std::fmin(std::fmax(fx - static_cast<t_float>(ix), 0.f), 1.f);
    ty = std::fmin(std::fmax(fy - static_cast<t_float>(iy), 0.f), 1.f);
    idx = ix + g.sizeX * iy;
    return true;
}

// Bilinear interpolation of a table over the cell.
static t_float kova2d_gridValue(const t_word *T, int64_t idx, int64_t sizeX, t_float tx, t_float ty)
{
    return (1 - ty) * ((1 - tx) * T[idx].w_float + tx * T[idx + 1].w_float) +
           ty * ((1 - tx) * T[idx + sizeX].w_float + tx * T[idx + sizeX + 1].w_float);
}

// Two tables: the force's X and Y components, interpolated.
static void kova2d_iMatrix_XY_i(MassRecord2D &m, const KovaGrid &g, const t_word *A, const t_word *B)
{
    int64_t idx;
    t_float tx, ty;
    if (!kova2d_gridCell(m, g, idx, tx, ty)) return;
    m.forceX += g.K * kova2d_gridValue(A, idx, g.sizeX, tx, ty);
    m.forceY += g.K * kova2d_gridValue(B, idx, g.sizeX, tx, ty);
}

// One table, a potential: its differences along one grid step push towards
// lower values.
static void kova2d_iMatrix_delta_i(MassRecord2D &m, const KovaGrid &g, const t_word *A)
{
    int64_t idx;
    t_float tx, ty;
    if (!kova2d_gridCell(m, g, idx, tx, ty)) return;
    m.forceX += g.K * (A[idx].w_float - A[idx + 1].w_float);
    m.forceY += g.K * (A[idx].w_float - A[idx + g.sizeX].w_float);
}

static bool kova2d_finitePositive(t_float v) { return std::isfinite(v) && v > 0; }

// The tables are found (A first, then B) and checked for sizeX × sizeY
// words, counted in 64 bits; a rectangle of no finite positive width or
// height then makes the message do nothing.
static void kova2d_iMatrix_run(t_kova2d *x, const t_atom *argv, bool twoTables)
{
    KovaGrid g;
    g.K = argv[1].a_w.w_float;
    g.Xmin = argv[2].a_w.w_float;
    g.Xmax = argv[3].a_w.w_float;
    g.Ymin = argv[4].a_w.w_float;
    g.Ymax = argv[5].a_w.w_float;
    g.sizeX = std::max<int64_t>(kova_toInt(argv[6].a_w.w_float), 2);
    g.sizeY = std::max<int64_t>(kova_toInt(argv[7].a_w.w_float), 2);
    KovaArray A, B;
    if (!kova_findArray(x, argv[8].a_w.w_symbol, "bad template for tabLink", A)) return;
    if (twoTables && !kova_findArray(x, argv[9].a_w.w_symbol, "bad template for tabLink", B)) return;
    int64_t points = g.sizeX * g.sizeY;
    if (A.size < points || (twoTables && B.size < points))
    {
        pd_error(x, "not enough point in tables for iTable");
        return;
    }
    if (!kova2d_finitePositive(g.Xmax - g.Xmin) || !kova2d_finitePositive(g.Ymax - g.Ymin)) return;
    kova2d_forTarget(x, argv[0], false, [&](MassRecord2D &m) {
        if (twoTables)
            kova2d_iMatrix_XY_i(m, g, A.words, B.words);
        else
            kova2d_iMatrix_delta_i(m, g, A.words);
    });
}

static void kova2d_iMatrix_XY(t_kova2d *x, const t_atom *argv) { kova2d_iMatrix_run(x, argv, true); }

static void kova2d_iMatrix_delta(t_kova2d *x, const t_atom *argv) { kova2d_iMatrix_run(x, argv, false); }

static void kova2d_iMatrix(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc < 9 || !kova2d_floats(argc, argv, 1, 7) || !kova_isSymbol(argv[8]))
    {
        pd_error(x, "bad argument for iTable");
        return;
    }
    if (argc >= 10 && kova_isSymbol(argv[9]))
        kova2d_iMatrix_XY(x, argv);
    else
        kova2d_iMatrix_delta(x, argv);
}

const KovaMessage kova2d_interaction_messages[] = {
    {"iCircle", (t_method)kova2d_iCircle, KovaArgs::Free},
    {"iLine", (t_method)kova2d_iLine, KovaArgs::Free},
    {"iMatrix", (t_method)kova2d_iMatrix, KovaArgs::Free},
};
const size_t kova2d_interaction_messages_count = std::size(kova2d_interaction_messages);
