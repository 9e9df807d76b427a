// Moving existing links onto other masses. The link keeps its Id, kind and
// parameters; only its ends and its last measured length change.

#include <iterator>

#include "../common/element_select.h"
#include "kova3d.h"

// The damping term sees only the length change since the reconnection.
static void kova3d_remeasure(LinkRecord3D &l) { l.prevLength = kova3d_linkLength(l); }

static void kova3d_setConnection1i(t_kova3d *x, LinkRecord3D &l, int32_t mass)
{
    l.mass1 = &x->masses[mass];
    kova3d_remeasure(l);
}

static void kova3d_setConnection2i(t_kova3d *x, LinkRecord3D &l, int32_t mass)
{
    l.mass2 = &x->masses[mass];
    kova3d_remeasure(l);
}

// Both ends may land on one mass: such a link has length 0 and no force.
static void kova3d_setConnectioni(t_kova3d *x, LinkRecord3D &l, int32_t mass1, int32_t mass2)
{
    l.mass1 = &x->masses[mass1];
    l.mass2 = &x->masses[mass2];
    kova3d_remeasure(l);
}

// Mass indices are clamped like setter indices; with no mass at all a link
// has nowhere to go and stays as it is.
static bool kova3d_massArg(t_kova3d *x, const t_atom &a, int32_t &mass)
{
    return kova_isFloat(a) && kova_clampIndex(a.a_w.w_float, x->nbMass, mass);
}

static void kova3d_setEnd1(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    int32_t m;
    if (argc != 2 || !kova3d_massArg(x, argv[1], m)) return;
    kova_selectOnly(x->links, x->nbLink, 1, argv, KOVA_INDEX | KOVA_ID,
                    [x, m](LinkRecord3D &l) { kova3d_setConnection1i(x, l, m); });
}

static void kova3d_setEnd2(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    int32_t m;
    if (argc != 2 || !kova3d_massArg(x, argv[1], m)) return;
    kova_selectOnly(x->links, x->nbLink, 1, argv, KOVA_INDEX | KOVA_ID,
                    [x, m](LinkRecord3D &l) { kova3d_setConnection2i(x, l, m); });
}

static void kova3d_setEnd(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    int32_t m1, m2;
    if (argc != 3 || !kova3d_massArg(x, argv[1], m1) || !kova3d_massArg(x, argv[2], m2)) return;
    kova_selectOnly(x->links, x->nbLink, 1, argv, KOVA_INDEX | KOVA_ID,
                    [x, m1, m2](LinkRecord3D &l) { kova3d_setConnectioni(x, l, m1, m2); });
}

const KovaMessage kova3d_reconnect_messages[] = {
    {"setEnd1", (t_method)kova3d_setEnd1, KovaArgs::Free},
    {"setEnd2", (t_method)kova3d_setEnd2, KovaArgs::Free},
    {"setEnd", (t_method)kova3d_setEnd, KovaArgs::Free},
};
const size_t kova3d_reconnect_messages_count = std::size(kova3d_reconnect_messages);
