// Moving existing links onto other masses. The link keeps its Id, kind and
// parameters; only its ends and its last measured length change.

#include <iterator>

#include "kova.h"
#include "../common/element_select.h"

// The damping term sees only the length change since the reconnection.
static void kova_remeasure(LinkRecord1D &l) { l.prevLength = kova_signedLength(l); }

static void kova_setConnection1i(t_kova *x, LinkRecord1D &l, int32_t mass)
{
    l.mass1 = &x->masses[mass];
    kova_remeasure(l);
}

static void kova_setConnection2i(t_kova *x, LinkRecord1D &l, int32_t mass)
{
    l.mass2 = &x->masses[mass];
    kova_remeasure(l);
}

// Both ends may land on one mass: such a link has length 0 and no force.
static void kova_setConnectioni(t_kova *x, LinkRecord1D &l, int32_t mass1, int32_t mass2)
{
    l.mass1 = &x->masses[mass1];
    l.mass2 = &x->masses[mass2];
    kova_remeasure(l);
}

// Mass indices are clamped like setter indices; with no mass at all a link
// has nowhere to go and stays as it is.
static bool kova_massArg(t_kova *x, const t_atom &a, int32_t &mass)
{
    return kova_isFloat(a) && kova_clampIndex(a.a_w.w_float, x->nbMass, mass);
}

static void kova_setEnd1(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    int32_t m;
    if (argc != 2 || !kova_massArg(x, argv[1], m)) return;
    kova_selectOne(x->links, x->nbLink, argv[0], [x, m](LinkRecord1D &l) { kova_setConnection1i(x, l, m); });
}

static void kova_setEnd2(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    int32_t m;
    if (argc != 2 || !kova_massArg(x, argv[1], m)) return;
    kova_selectOne(x->links, x->nbLink, argv[0], [x, m](LinkRecord1D &l) { kova_setConnection2i(x, l, m); });
}

static void kova_setEnd(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    int32_t m1, m2;
    if (argc != 3 || !kova_massArg(x, argv[1], m1) || !kova_massArg(x, argv[2], m2)) return;
    kova_selectOne(x->links, x->nbLink, argv[0],
                   [x, m1, m2](LinkRecord1D &l) { kova_setConnectioni(x, l, m1, m2); });
}

const KovaMessage kova_reconnect_messages[] = {
    {"setEnd1", (t_method)kova_setEnd1, KovaArgs::Free},
    {"setEnd2", (t_method)kova_setEnd2, KovaArgs::Free},
    {"setEnd", (t_method)kova_setEnd, KovaArgs::Free},
};
const size_t kova_reconnect_messages_count = std::size(kova_reconnect_messages);
