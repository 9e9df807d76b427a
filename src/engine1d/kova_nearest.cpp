// Nearest masses to a point, the grab that drags one of them by hand, and
// differences of position between masses. Masses are ranked by their
// distance |posX - x| to the point; comparisons are strict, so ties go to the
// lowest index.

#include <cmath>
#include <iterator>
#include <utility>

#include "kova.h"
#include "../common/scratch.h"

static t_float kova_key(const t_kova *x, int32_t i, t_float point)
{
    return std::fabs(x->masses[i].posX - point);
}

// The nearest of all masses, for a table with at least one.
static int32_t kova_nearest(const t_kova *x, t_float point)
{
    int32_t found = 0;
    t_float best = kova_key(x, 0, point);
    for (int32_t i = 1; i < x->nbMass; i++)
    {
        t_float key = kova_key(x, i, point);
        if (key < best)
        {
            found = i;
            best = key;
        }
    }
    return found;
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
        x->grabIndex = kova_nearest(x, xpos);
    }
    if (x->grabActive == 1 && kova_grabSlot(x)) x->masses[x->grabIndex].posX = xpos;
}

// Finds the nearest mass, or the nearest of one Id, into grabIndex (which a
// held grab then follows) and answers it with its position. When no mass of
// the Id lies nearer than 1e9 the previous grabIndex is answered.
static void kova_closestMass(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    t_float point = atom_getfloatarg(0, argc, argv);
    if (argc == 2 && kova_isSymbol(argv[1]))
    {
        t_symbol *s = argv[1].a_w.w_symbol;
        t_float best = 1e9f;
        for (int32_t i = 0; i < x->nbMass; i++)
        {
            if (x->masses[i].Id != s) continue;
            t_float key = kova_key(x, i, point);
            if (key < best)
            {
                x->grabIndex = i;
                best = key;
            }
        }
    }
    else if (x->nbMass > 0)
        x->grabIndex = kova_nearest(x, point);

    t_atom out[2];
    SETFLOAT(&out[0], static_cast<t_float>(x->grabIndex));
    SETFLOAT(&out[1], kova_grabSlot(x) ? x->masses[x->grabIndex].posX : 0);
    outlet_anything(x->outlet, gensym("closestMass"), 2, out);
}

// One bubble step over entries j and j + 1, keeping the larger key first.
// Equal keys stay where they are. Returns whether it swapped.
static int kova_bulle_order(int64_t *index, t_float *key, int64_t j)
{
    if (!(key[j + 1] > key[j])) return 0;
    std::swap(index[j], index[j + 1]);
    std::swap(key[j], key[j + 1]);
    return 1;
}

// The n nearest masses to x, nearest first, each with its distance. Only n
// candidates are kept, in descending order of key, so the farthest kept is
// entry 0 and a nearer mass replaces it and sinks into place.
static void kova_closestMassN(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    int32_t n = argc >= 1 && kova_isFloat(argv[0]) ? kova_toInt(argv[0].a_w.w_float) : 1;
    if (n < 0) n = 0;
    if (n > x->nbMass) n = x->nbMass;
    if (n == 0)
    {
        outlet_anything(x->outlet, gensym("closestMassN"), 0, nullptr);
        return;
    }
    t_float point = argc >= 2 && kova_isFloat(argv[1]) ? argv[1].a_w.w_float : 0;

    KovaScratch<int64_t> index(n);
    KovaScratch<t_float> key(n);
    KovaScratch<t_atom> out(2 * static_cast<size_t>(n));
    if (!index.ok() || !key.ok() || !out.ok()) return;
    for (int32_t i = 0; i < n; i++)
    {
        index[i] = i;
        key[i] = kova_key(x, i, point);
    }
    for (int32_t p = 1; p < n; p++)
        for (int32_t j = 0; j < n - p; j++) kova_bulle_order(index.data(), key.data(), j);
    for (int32_t i = n; i < x->nbMass; i++)
    {
        t_float k = kova_key(x, i, point);
        if (!(k < key[0])) continue;
        index[0] = i;
        key[0] = k;
        for (int32_t j = 0; j < n - 1; j++)
            if (!kova_bulle_order(index.data(), key.data(), j)) break;
    }
    for (int32_t q = 0; q < n; q++)
    {
        SETFLOAT(&out[2 * q], static_cast<t_float>(index[n - 1 - q]));
        SETFLOAT(&out[2 * q + 1], key[n - 1 - q]);
    }
    outlet_anything(x->outlet, gensym("closestMassN"), 2 * n, out.data());
}

// One "distance" answer: i, j and posX(i) - posX(j). A pair with an index
// outside the table, as it is when the pair comes up, is skipped: receivers
// may delete masses between two answers.
static void kova_massDistances_f_f(t_kova *x, int32_t i, int32_t j)
{
    if (i < 0 || i >= x->nbMass || j < 0 || j >= x->nbMass) return;
    t_atom out[3];
    SETFLOAT(&out[0], i);
    SETFLOAT(&out[1], j);
    SETFLOAT(&out[2], x->masses[i].posX - x->masses[j].posX);
    outlet_anything(x->outlet, gensym("distance"), 3, out);
}

// The given index paired with every mass of an Id, the index first.
static void kova_distancesToId(t_kova *x, int32_t a, t_symbol *s)
{
    for (int32_t j = 0; j < x->nbMass; j++)
        if (x->masses[j].Id == s) kova_massDistances_f_f(x, a, j);
}

// Pairs by layout: all pairs i < j; one index against every mass; every mass
// of an Id against every later mass (of a second Id, if given); an index
// against every mass of an Id (the index first, in either order); one pair.
static void kova_massDistances(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc == 0)
    {
        for (int32_t i = 0; i < x->nbMass; i++)
            for (int32_t j = i + 1; j < x->nbMass; j++) kova_massDistances_f_f(x, i, j);
    }
    else if (argc == 1 && kova_isFloat(argv[0]))
    {
        int32_t a = kova_toInt(argv[0].a_w.w_float);
        for (int32_t j = 0; j < x->nbMass; j++) kova_massDistances_f_f(x, a, j);
    }
    else if (argc == 1 && kova_isSymbol(argv[0]))
    {
        t_symbol *s = argv[0].a_w.w_symbol;
        for (int32_t i = 0; i < x->nbMass; i++)
            if (x->masses[i].Id == s)
                for (int32_t j = i + 1; j < x->nbMass; j++) kova_massDistances_f_f(x, i, j);
    }
    else if (argc == 2 && kova_isFloat(argv[0]) && kova_isFloat(argv[1]))
    {
        kova_massDistances_f_f(x, kova_toInt(argv[0].a_w.w_float), kova_toInt(argv[1].a_w.w_float));
    }
    else if (argc == 2 && kova_isFloat(argv[0]) && kova_isSymbol(argv[1]))
    {
        kova_distancesToId(x, kova_toInt(argv[0].a_w.w_float), argv[1].a_w.w_symbol);
    }
    else if (argc == 2 && kova_isSymbol(argv[0]) && kova_isFloat(argv[1]))
    {
        kova_distancesToId(x, kova_toInt(argv[1].a_w.w_float), argv[0].a_w.w_symbol);
    }
    else if (argc == 2 && kova_isSymbol(argv[0]) && kova_isSymbol(argv[1]))
    {
        t_symbol *s = argv[0].a_w.w_symbol, *t = argv[1].a_w.w_symbol;
        for (int32_t i = 0; i < x->nbMass; i++)
            if (x->masses[i].Id == s)
                for (int32_t j = i + 1; j < x->nbMass; j++)
                    if (x->masses[j].Id == t) kova_massDistances_f_f(x, i, j);
    }
}

const KovaMessage kova_nearest_messages[] = {
    {"grabMass", (t_method)kova_grabMass, KovaArgs::TwoFloats},
    {"closestMass", (t_method)kova_closestMass, KovaArgs::Free},
    {"closestMassN", (t_method)kova_closestMassN, KovaArgs::Free},
    {"massDistance", (t_method)kova_massDistances, KovaArgs::Free},
};
const size_t kova_nearest_messages_count = std::size(kova_nearest_messages);
