// Per-element queries: "get" and "massPos" .. "linkLength" answer one message
// per element. Answers go out in the middle of a walk and the receiver may
// send messages back (delete, reset), so every walk re-reads the count
// before each element and the answer atoms live on the stack.

#include <iterator>

#include "../common/element_select.h"
#include "kova_outputs.h"

static const KovaGetAttribute<KovaValue<MassRecord1D>> kova_getAttributes[] = {
    {"massesPos", "massesPos", "massesPosNo", "massesPosId", kova_massPosValue, false},
    {"massesPosName", "massesPosName", "massesPosNameNo", "massesPosNameId", kova_massPosValue, true},
    {"massesSpeeds", "massesSpeeds", "massesSpeedsNo", "massesSpeedsId", kova_massSpeedValue, false},
    {"massesSpeedsName", "massesSpeedsName", "massesSpeedsNameNo", "massesSpeedsNameId", kova_massSpeedValue, true},
    {"massesForces", "massesForces", "massesForcesNo", "massesForcesId", kova_massForceValue, false},
    {"massesForcesName", "massesForcesName", "massesForcesNameNo", "massesForcesNameId", kova_massForceValue, true},
    {"linksPos", "linksPos", "linksPosNo", "linksPosId", nullptr, false},
    {"linksPosName", "linksPosName", "linksPosNameNo", "linksPosNameId", nullptr, true},
};

static void kova_get(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    t_symbol *answer;
    const t_atom *selector;
    const auto *attr = kova_getAttribute(x, argc, argv, kova_getAttributes, answer, selector);
    if (!attr) return;
    const bool byName = attr->byName;
    if (!attr->massValue)
    {
        kova_queryWalk(x->links, x->nbLink, selector, [x, answer, byName](int32_t i) {
            const LinkRecord1D &l = x->links[i];
            t_atom out[3];
            if (byName)
                SETSYMBOL(&out[0], l.Id);
            else
                SETFLOAT(&out[0], i);
            SETFLOAT(&out[1], l.mass1->posX);
            SETFLOAT(&out[2], l.mass2->posX);
            outlet_anything(x->outlet, answer, 3, out);
        });
    }
    else
    {
        const KovaValue<MassRecord1D> value = attr->massValue;
        kova_queryWalk(x->masses, x->nbMass, selector, [x, answer, byName, value](int32_t i) {
            const MassRecord1D &m = x->masses[i];
            t_atom out[2];
            if (byName)
                SETSYMBOL(&out[0], m.Id);
            else
                SETFLOAT(&out[0], i);
            SETFLOAT(&out[1], value(m));
            outlet_anything(x->outlet, answer, 2, out);
        });
    }
}

// The per-element queries answer under their own selector with the Id, the
// index and the values, whatever the form.
static void kova_massQuery(t_kova *x, t_symbol *answer, int argc, t_atom *argv, KovaValue<MassRecord1D> value)
{
    kova_queryWalk(x->masses, x->nbMass, kova_querySelector(argc, argv), [x, answer, value](int32_t i) {
        const MassRecord1D &m = x->masses[i];
        t_atom out[3];
        SETSYMBOL(&out[0], m.Id);
        SETFLOAT(&out[1], i);
        SETFLOAT(&out[2], value(m));
        outlet_anything(x->outlet, answer, 3, out);
    });
}

static void kova_massPos(t_kova *x, t_symbol *s, int argc, t_atom *argv)
{
    kova_massQuery(x, s, argc, argv, kova_massPosValue);
}

static void kova_massSpeed(t_kova *x, t_symbol *s, int argc, t_atom *argv)
{
    kova_massQuery(x, s, argc, argv, kova_massSpeedValue);
}

static void kova_massForce(t_kova *x, t_symbol *s, int argc, t_atom *argv)
{
    kova_massQuery(x, s, argc, argv, kova_massForceValue);
}

static void kova_linkEnd(t_kova *x, t_symbol *s, int argc, t_atom *argv)
{
    kova_queryWalk(x->links, x->nbLink, kova_querySelector(argc, argv), [x, s](int32_t i) {
        const LinkRecord1D &l = x->links[i];
        t_atom out[4];
        SETSYMBOL(&out[0], l.Id);
        SETFLOAT(&out[1], i);
        SETFLOAT(&out[2], l.mass1->posX);
        SETFLOAT(&out[3], l.mass2->posX);
        outlet_anything(x->outlet, s, 4, out);
    });
}

// One value computed from a link's two end positions.
static void kova_linkQuery(t_kova *x, t_symbol *answer, int argc, t_atom *argv, KovaValue<LinkRecord1D> value)
{
    kova_queryWalk(x->links, x->nbLink, kova_querySelector(argc, argv), [x, answer, value](int32_t i) {
        const LinkRecord1D &l = x->links[i];
        t_atom out[3];
        SETSYMBOL(&out[0], l.Id);
        SETFLOAT(&out[1], i);
        SETFLOAT(&out[2], value(l));
        outlet_anything(x->outlet, answer, 3, out);
    });
}

static void kova_linkPos(t_kova *x, t_symbol *s, int argc, t_atom *argv)
{
    kova_linkQuery(x, s, argc, argv, kova_linkPosValue);
}

// Measured afresh, end 1 minus end 2 as the step measures it (unlike the
// list and table outputs); it differs from prevLength once masses have moved
// since the last step.
static void kova_linkLength(t_kova *x, t_symbol *s, int argc, t_atom *argv)
{
    kova_linkQuery(x, s, argc, argv, kova_signedLength);
}

const KovaMessage kova_query_messages[] = {
    {"get", (t_method)kova_get, KovaArgs::Free},
    {"massPos", (t_method)kova_massPos, KovaArgs::Free},
    {"massSpeed", (t_method)kova_massSpeed, KovaArgs::Free},
    {"massForce", (t_method)kova_massForce, KovaArgs::Free},
    {"linkPos", (t_method)kova_linkPos, KovaArgs::Free},
    {"linkEnd", (t_method)kova_linkEnd, KovaArgs::Free},
    {"linkLength", (t_method)kova_linkLength, KovaArgs::Free},
};
const size_t kova_query_messages_count = std::size(kova_query_messages);
