// Per-element queries: "get" and "massPos" .. "linkLength" answer one message
// per element. Answers go out in the middle of a walk and the receiver may
// send messages back (delete, reset), so every walk re-reads the count
// before each element, and each answer is copied into atoms on the stack
// before its outlet call.

#include <iterator>

#include "../common/element_select.h"
#include "kova3d_outputs.h"

using Kova3dHandler = void (*)(t_kova3d *, t_symbol *, int, t_atom *);

static void kova3d_setVector(t_atom *out, const Kova3dVector &v)
{
    SETFLOAT(&out[0], v.x);
    SETFLOAT(&out[1], v.y);
    SETFLOAT(&out[2], v.z);
}

// Both link attributes answer "linksPosNo" in every form, index first.
static const KovaGetAttribute<Kova3dQuantity<MassRecord3D>> kova3d_getAttributes[] = {
    {"massesPos", "massesPos", "massesPosNo", "massesPosId", kova3d_massPosVector, false},
    {"massesPosName", "massesPosName", "massesPosNameNo", "massesPosNameId", kova3d_massPosVector, true},
    {"massesSpeeds", "massesSpeeds", "massesSpeedsNo", "massesSpeedsId", kova3d_massSpeedVector, false},
    {"massesSpeedsName", "massesSpeedsName", "massesSpeedsNameNo", "massesSpeedsNameId", kova3d_massSpeedVector,
     true},
    {"massesForces", "massesForces", "massesForcesNo", "massesForcesId", kova3d_massForceVector, false},
    {"massesForcesName", "massesForcesName", "massesForcesNameNo", "massesForcesNameId", kova3d_massForceVector,
     true},
    {"linksPos", "linksPosNo", "linksPosNo", "linksPosNo", nullptr, false},
    {"linksPosName", "linksPosNo", "linksPosNo", "linksPosNo", nullptr, false},
};

static void kova3d_get(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    t_symbol *answer;
    const t_atom *selector;
    const auto *attr = kova_getAttribute(x, argc, argv, kova3d_getAttributes, answer, selector);
    if (!attr) return;
    if (!attr->massValue)
    {
        kova_queryWalk(x->links, x->nbLink, selector, [x, answer](int32_t i) {
            const LinkRecord3D &l = x->links[i];
            t_atom out[7];
            SETFLOAT(&out[0], i);
            kova3d_setVector(out + 1, kova3d_linkEnd1Pos(l));
            kova3d_setVector(out + 4, kova3d_linkEnd2Pos(l));
            outlet_anything(x->outlet, answer, 7, out);
        });
    }
    else
    {
        const Kova3dQuantity<MassRecord3D> value = attr->massValue;
        const bool byName = attr->byName;
        kova_queryWalk(x->masses, x->nbMass, selector, [x, answer, byName, value](int32_t i) {
            const MassRecord3D &m = x->masses[i];
            t_atom out[4];
            if (byName)
                SETSYMBOL(&out[0], m.Id);
            else
                SETFLOAT(&out[0], i);
            kova3d_setVector(out + 1, value(m));
            outlet_anything(x->outlet, answer, 4, out);
        });
    }
}

// The per-element queries answer under their own selector with the Id, the
// index and the values, whatever the form; atoms after the first are
// ignored.

// Id, index, then the values of `n` floats that fill(record, atoms) writes.
template <class Record, int n, class Fill>
static void kova3d_elementQuery(t_kova3d *x, t_symbol *answer, int argc, t_atom *argv, Fill fill)
{
    kova_queryWalk(Kova3dTable<Record>::records(x), Kova3dTable<Record>::count(x), kova_querySelector(argc, argv),
                   [x, answer, fill](int32_t i) {
        const Record &r = Kova3dTable<Record>::records(x)[i];
        t_atom out[2 + n];
        SETSYMBOL(&out[0], r.Id);
        SETFLOAT(&out[1], i);
        fill(r, out + 2);
        outlet_anything(x->outlet, answer, 2 + n, out);
    });
}

template <Kova3dQuantity<MassRecord3D> value>
static void kova3d_massQuery(t_kova3d *x, t_symbol *s, int argc, t_atom *argv)
{
    kova3d_elementQuery<MassRecord3D, 3>(x, s, argc, argv,
                                         [](const MassRecord3D &m, t_atom *out) { kova3d_setVector(out, value(m)); });
}

static constexpr auto kova3d_massPos = kova3d_massQuery<kova3d_massPosVector>;
static constexpr auto kova3d_massSpeed = kova3d_massQuery<kova3d_massSpeedVector>;
static constexpr auto kova3d_massForce = kova3d_massQuery<kova3d_massForceVector>;

static void kova3d_linkEnd(t_kova3d *x, t_symbol *s, int argc, t_atom *argv)
{
    kova3d_elementQuery<LinkRecord3D, 6>(x, s, argc, argv, [](const LinkRecord3D &l, t_atom *out) {
        kova3d_setVector(out, kova3d_linkEnd1Pos(l));
        kova3d_setVector(out + 3, kova3d_linkEnd2Pos(l));
    });
}

static void kova3d_linkPos(t_kova3d *x, t_symbol *s, int argc, t_atom *argv)
{
    kova3d_elementQuery<LinkRecord3D, 3>(x, s, argc, argv, [](const LinkRecord3D &l, t_atom *out) {
        kova3d_setVector(out, kova3d_linkMidpoint(l));
    });
}

// Measured afresh, end 1 minus end 2 as the step measures it (unlike the
// list and table outputs), with its norm.
static void kova3d_linkLength(t_kova3d *x, t_symbol *s, int argc, t_atom *argv)
{
    kova3d_elementQuery<LinkRecord3D, 4>(x, s, argc, argv, [](const LinkRecord3D &l, t_atom *out) {
        const MassRecord3D &a = *l.mass1, &b = *l.mass2;
        Kova3dVector d = {a.posX - b.posX, a.posY - b.posY, a.posZ - b.posZ};
        kova3d_setVector(out, d);
        SETFLOAT(&out[3], kova3d_norm(d.x, d.y, d.z));
    });
}

const KovaMessage kova3d_query_messages[] = {
    {"get", (t_method)kova3d_get, KovaArgs::Free},
    {"massPos", (t_method)kova3d_massPos, KovaArgs::Free},
    {"massSpeed", (t_method)kova3d_massSpeed, KovaArgs::Free},
    {"massForce", (t_method)kova3d_massForce, KovaArgs::Free},
    {"linkPos", (t_method)kova3d_linkPos, KovaArgs::Free},
    {"linkEnd", (t_method)kova3d_linkEnd, KovaArgs::Free},
    // The name is also the step's length measure: the handler is picked by its type.
    {"linkLength", (t_method) static_cast<Kova3dHandler>(kova3d_linkLength), KovaArgs::Free},
};
const size_t kova3d_query_messages_count = std::size(kova3d_query_messages);
