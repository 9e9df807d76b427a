// Nearest masses to a point and the vectors between masses. Masses are
// ranked by their squared distance to the point, in single precision;
// comparisons are strict, so ties go to the lowest index.

#include <cmath>
#include <iterator>

#include "../common/engine_elements.h"
#include "../common/engine_nearest.h"
#include "kova3d.h"

static t_float kova3d_key(const t_kova3d *x, int32_t i, t_float px, t_float py, t_float pz)
{
    const MassRecord3D &m = x->masses[i];
    return (kova3d_sqr(m.posX - px) + kova3d_sqr(m.posY - py)) + kova3d_sqr(m.posZ - pz);
}

int32_t kova3d_nearest(const t_kova3d *x, t_float px, t_float py, t_float pz)
{
    return kova_nearest(x->nbMass, [&](int32_t i) { return kova3d_key(x, i, px, py, pz); });
}

// Finds the nearest mass, or the nearest of one Id, into grabIndex (which a
// held grab then follows) and answers it with its position. When no mass of
// the Id lies nearer than 1e9 the previous grabIndex is answered; an engine
// without masses answers it at the origin.
static void kova3d_closestMass(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    t_float px = atom_getfloatarg(0, argc, argv), py = atom_getfloatarg(1, argc, argv),
            pz = atom_getfloatarg(2, argc, argv);
    if (argc == 4 && kova_isSymbol(argv[3]))
        kova_nearestOfId(x->masses, x->nbMass, argv[3].a_w.w_symbol,
                         [&](int32_t i) { return kova3d_key(x, i, px, py, pz); }, x->grabIndex);
    else if (x->nbMass > 0)
        x->grabIndex = kova3d_nearest(x, px, py, pz);

    t_atom out[4];
    SETFLOAT(&out[0], static_cast<t_float>(x->grabIndex));
    SETFLOAT(&out[1], 0);
    SETFLOAT(&out[2], 0);
    SETFLOAT(&out[3], 0);
    if (x->nbMass > 0 && x->grabIndex >= 0 && x->grabIndex < x->maxMass)
    {
        const MassRecord3D &m = x->masses[x->grabIndex];
        SETFLOAT(&out[1], m.posX);
        SETFLOAT(&out[2], m.posY);
        SETFLOAT(&out[3], m.posZ);
    }
    outlet_anything(x->outlet, gensym("closestMass"), 4, out);
}

// The n nearest masses to a point, nearest first, each with its distance.
static void kova3d_closestMassN(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    int32_t n = kova_bestCount(argc, argv, x->nbMass);
    if (n == 0)
    {
        outlet_anything(x->outlet, gensym("closestMassN"), 0, nullptr);
        return;
    }
    t_float px = kova_floatAt(argc, argv, 1, 0), py = kova_floatAt(argc, argv, 2, 0),
            pz = kova_floatAt(argc, argv, 3, 0);
    KovaBestN best(n);
    if (!best.ok()) return;
    auto key = [&](int32_t i) { return kova3d_key(x, i, px, py, pz); };
    best.seed(key);
    for (int32_t i = n; i < x->nbMass; i++) best.offer(i, key(i));
    best.send(x->outlet, "closestMassN",
              [](t_float k) { return static_cast<t_float>(std::sqrt(static_cast<double>(k))); });
}

// One "distance" answer: i, j, the vector from mass j to mass i and its norm.
static void kova3d_massDistances_f_f(t_kova3d *x, int32_t i, int32_t j)
{
    const MassRecord3D &a = x->masses[i], &b = x->masses[j];
    t_float dx = a.posX - b.posX, dy = a.posY - b.posY, dz = a.posZ - b.posZ;
    t_atom out[6];
    SETFLOAT(&out[0], i);
    SETFLOAT(&out[1], j);
    SETFLOAT(&out[2], dx);
    SETFLOAT(&out[3], dy);
    SETFLOAT(&out[4], dz);
    SETFLOAT(&out[5], kova3d_norm(dx, dy, dz));
    outlet_anything(x->outlet, gensym("distance"), 6, out);
}

static void kova3d_massDistances(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_forEachPair(x->masses, x->nbMass, argc, argv,
                     [&](int32_t i, int32_t j) { kova3d_massDistances_f_f(x, i, j); });
}

const KovaMessage kova3d_nearest_messages[] = {
    {"closestMass", (t_method)kova3d_closestMass, KovaArgs::Free},
    {"closestMassN", (t_method)kova3d_closestMassN, KovaArgs::Free},
    {"massDistance", (t_method)kova3d_massDistances, KovaArgs::Free},
};
const size_t kova3d_nearest_messages_count = std::size(kova3d_nearest_messages);
