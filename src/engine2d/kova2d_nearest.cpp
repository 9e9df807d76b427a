// Nearest masses to a point of the plane, the grab that drags one of them by
// hand, and offsets and distances between masses. A mass is ranked by its
// squared distance to the point (see engine_nearest.h for the searches).

#include <cmath>
#include <iterator>

#include "../common/engine_nearest.h"
#include "kova2d_outputs.h"

static t_float kova2d_key(const t_kova2d *x, int32_t i, t_float px, t_float py)
{
    return kova2d_sqr(x->masses[i].posX - px) + kova2d_sqr(x->masses[i].posY - py);
}

// Whether grabIndex names a slot of the table. It only ever takes 0 or
// indices in use, so this fails only on a table of capacity 0.
static bool kova2d_grabSlot(const t_kova2d *x) { return x->grabIndex >= 0 && x->grabIndex < x->maxMass; }

// g 1 picks the mass nearest to (px, py) without moving it, g 0 lets go;
// while a mass is held, every later call with g not 0 moves it there, as
// long as it is still in use. Speed and force are left to the step.
static void kova2d_grabMass(t_kova2d *x, t_floatarg px, t_floatarg py, t_floatarg g)
{
    if (g == 0) x->grabActive = 0;
    if (x->grabActive == 0 && g == 1 && x->nbMass > 0)
    {
        x->grabActive = 1;
        x->grabIndex = kova_nearest(x->nbMass, [&](int32_t i) { return kova2d_key(x, i, px, py); });
    }
    else if (x->grabActive == 1 && x->grabIndex >= 0 && x->grabIndex < x->nbMass)
    {
        x->masses[x->grabIndex].posX = px;
        x->masses[x->grabIndex].posY = py;
    }
}

// Finds the nearest mass, or the nearest of one Id (exactly three atoms),
// into grabIndex (which a held grab then follows) and answers it with its
// position. When no mass of the Id lies nearer than 1e9 (a squared distance)
// the previous grabIndex is answered; without any slot, zeros.
static void kova2d_closestMass(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    t_float px = atom_getfloatarg(0, argc, argv);
    t_float py = atom_getfloatarg(1, argc, argv);
    auto key = [&](int32_t i) { return kova2d_key(x, i, px, py); };
    if (argc == 3 && kova_isSymbol(argv[2]))
        kova_nearestOfId(x->masses, x->nbMass, argv[2].a_w.w_symbol, key, x->grabIndex);
    else if (x->nbMass > 0)
        x->grabIndex = kova_nearest(x->nbMass, key);

    bool slot = kova2d_grabSlot(x);
    t_atom out[3];
    SETFLOAT(&out[0], static_cast<t_float>(x->grabIndex));
    SETFLOAT(&out[1], slot ? x->masses[x->grabIndex].posX : 0);
    SETFLOAT(&out[2], slot ? x->masses[x->grabIndex].posY : 0);
    outlet_anything(x->outlet, gensym("closestMass"), 3, out);
}

// The n nearest masses, nearest first, each with its distance. In the Id
// form the n entries start as index -1 at distance 1000 and only masses of
// the Id nearer than that displace them.
static void kova2d_closestMassN(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    int32_t n = kova_bestCount(argc, argv, x->nbMass);
    if (n == 0)
    {
        outlet_anything(x->outlet, gensym("closestMassN"), 0, nullptr);
        return;
    }
    t_float px = argc >= 2 && kova_isFloat(argv[1]) ? argv[1].a_w.w_float : 0;
    t_float py = argc >= 3 && kova_isFloat(argv[2]) ? argv[2].a_w.w_float : 0;
    KovaBestN best(n);
    if (!best.ok()) return;
    auto key = [&](int32_t i) { return kova2d_key(x, i, px, py); };
    if (argc >= 4 && kova_isSymbol(argv[3]))
    {
        t_symbol *s = argv[3].a_w.w_symbol;
        best.fill(-1, 1e6f);
        for (int32_t i = 0; i < x->nbMass; i++)
            if (x->masses[i].Id == s) best.offer(i, key(i));
    }
    else
    {
        best.seed(key);
        for (int32_t i = n; i < x->nbMass; i++) best.offer(i, key(i));
    }
    best.send(x->outlet, "closestMassN",
              [](t_float k) { return static_cast<t_float>(std::sqrt(static_cast<double>(k))); });
}

// One "kova2d_distance" answer: i, j, the offset of i from j and its length.
static void kova2d_massDistances_f_f(t_kova2d *x, int32_t i, int32_t j)
{
    t_float dx = x->masses[i].posX - x->masses[j].posX;
    t_float dy = x->masses[i].posY - x->masses[j].posY;
    t_atom out[5];
    SETFLOAT(&out[0], i);
    SETFLOAT(&out[1], j);
    SETFLOAT(&out[2], dx);
    SETFLOAT(&out[3], dy);
    SETFLOAT(&out[4], kova2d_norm(dx, dy));
    outlet_anything(x->outlet, gensym("kova2d_distance"), 5, out);
}

static void kova2d_massDistances(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_forEachPair(x->masses, x->nbMass, argc, argv,
                     [&](int32_t i, int32_t j) { kova2d_massDistances_f_f(x, i, j); });
}

const KovaMessage kova2d_nearest_messages[] = {
    {"grabMass", (t_method)kova2d_grabMass, KovaArgs::ThreeFloats},
    {"closestMass", (t_method)kova2d_closestMass, KovaArgs::Free},
    {"closestMassN", (t_method)kova2d_closestMassN, KovaArgs::Free},
    {"massDistance", (t_method)kova2d_massDistances, KovaArgs::Free},
};
const size_t kova2d_nearest_messages_count = std::size(kova2d_nearest_messages);
