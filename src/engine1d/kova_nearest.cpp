// Nearest masses to a point, the grab that drags one of them by hand, and
// differences of position between masses. Masses are ranked by their
// distance |posX - x| to the point; comparisons are strict, so ties go to the
// lowest index.

#include <cmath>
#include <iterator>

#include "../common/engine_nearest.h"
#include "kova.h"

static t_float kova_key(const t_kova *x, int32_t i, t_float point)
{
    return std::fabs(x->masses[i].posX - point);
}

// Whether grabIndex names a slot of the table. It only ever takes 0 or
// indices in use, so this fails only on a table of capacity 0.
static bool kova_grabSlot(const t_kova *x) { return x->grabIndex >= 0 && x->grabIndex < x->maxMass; }

// g 1 takes hold of the mass nearest to xpos, g 0 lets go; while a mass is
// held, every call moves it to xpos. Speed and force are left to the step.
static void kova_grabMass(t_kova *x, t_floatarg xpos, t_floatarg g)
{
    if (g == 0) x->grabActive = 0;
    if (x->grabActive == 0 && g == 1 && x->nbMass > 0)
    {
        x->grabActive = 1;
        x->grabIndex = kova_nearest(x->nbMass, [&](int32_t i) { return kova_key(x, i, xpos); });
    }
    if (x->grabActive == 1 && kova_grabSlot(x)) x->masses[x->grabIndex].posX = xpos;
}

// Finds the nearest mass, or the nearest of one Id, into grabIndex (which a
// held grab then follows) and answers it with its position. When no mass of
// the Id lies nearer than 1e9 the previous grabIndex is answered.
static void kova_closestMass(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    t_float point = atom_getfloatarg(0, argc, argv);
    auto key = [&](int32_t i) { return kova_key(x, i, point); };
    if (argc == 2 && kova_isSymbol(argv[1]))
        kova_nearestOfId(x->masses, x->nbMass, argv[1].a_w.w_symbol, key, x->grabIndex);
    else if (x->nbMass > 0)
        x->grabIndex = kova_nearest(x->nbMass, key);

    t_atom out[2];
    SETFLOAT(&out[0], static_cast<t_float>(x->grabIndex));
    SETFLOAT(&out[1], kova_grabSlot(x) ? x->masses[x->grabIndex].posX : 0);
    outlet_anything(x->outlet, gensym("closestMass"), 2, out);
}

// The n nearest masses to x, nearest first, each with its distance. Only n
// candidates are kept, in descending order of key, so the farthest kept is
// entry 0 and a nearer mass replaces it and sinks into place.
static void kova_closestMassN(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    int32_t n = kova_bestCount(argc, argv, x->nbMass);
    if (n == 0)
    {
        outlet_anything(x->outlet, gensym("closestMassN"), 0, nullptr);
        return;
    }
    t_float point = argc >= 2 && kova_isFloat(argv[1]) ? argv[1].a_w.w_float : 0;
    KovaBestN best(n);
    if (!best.ok()) return;
    auto key = [&](int32_t i) { return kova_key(x, i, point); };
    best.seed(key);
    for (int32_t i = n; i < x->nbMass; i++) best.offer(i, key(i));
    best.send(x->outlet, "closestMassN", [](t_float k) { return k; });
}

// One "distance" answer: i, j and posX(i) - posX(j).
static void kova_massDistances_f_f(t_kova *x, int32_t i, int32_t j)
{
    t_atom out[3];
    SETFLOAT(&out[0], i);
    SETFLOAT(&out[1], j);
    SETFLOAT(&out[2], x->masses[i].posX - x->masses[j].posX);
    outlet_anything(x->outlet, gensym("distance"), 3, out);
}

static void kova_massDistances(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_forEachPair(x->masses, x->nbMass, argc, argv,
                     [&](int32_t i, int32_t j) { kova_massDistances_f_f(x, i, j); });
}

const KovaMessage kova_nearest_messages[] = {
    {"grabMass", (t_method)kova_grabMass, KovaArgs::TwoFloats},
    {"closestMass", (t_method)kova_closestMass, KovaArgs::Free},
    {"closestMassN", (t_method)kova_closestMassN, KovaArgs::Free},
    {"massDistance", (t_method)kova_massDistances, KovaArgs::Free},
};
const size_t kova_nearest_messages_count = std::size(kova_nearest_messages);
