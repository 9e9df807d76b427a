// Per-element queries: "get" and "massPos" .. "linkLength" answer one message
// per element, each vector as its X atom then its Y atom. Answers go out in
// the middle of a walk and the receiver may send messages back (delete,
// reset), so every walk re-reads the count before each element, reads its
// element afresh and builds the answer on the stack before the outlet call.

#include <iterator>

#include "../common/element_select.h"
#include "kova2d.h"

// One vector quantity of a mass.
struct Kova2dMassVector
{
    t_float MassRecord2D::*x;
    t_float MassRecord2D::*y;
};

static const Kova2dMassVector kova2d_massPosVector = {&MassRecord2D::posX, &MassRecord2D::posY};
static const Kova2dMassVector kova2d_massSpeedVector = {&MassRecord2D::speedX, &MassRecord2D::speedY};
static const Kova2dMassVector kova2d_massForceVector = {&MassRecord2D::forceX, &MassRecord2D::forceY};

// Both link attributes answer "linksPosNo" with the index first in every
// form; only the form decides which links answer.
static const KovaGetAttribute<const Kova2dMassVector *> kova2d_getAttributes[] = {
    {"massesPos", "massesPos", "massesPosNo", "massesPosId", &kova2d_massPosVector, false},
    {"massesPosName", "massesPosName", "massesPosNameNo", "massesPosNameId", &kova2d_massPosVector, true},
    {"massesSpeeds", "massesSpeeds", "massesSpeedsNo", "massesSpeedsId", &kova2d_massSpeedVector, false},
    {"massesSpeedsName", "massesSpeedsName", "massesSpeedsNameNo", "massesSpeedsNameId", &kova2d_massSpeedVector, true},
    {"massesForces", "massesForces", "massesForcesNo", "massesForcesId", &kova2d_massForceVector, false},
    {"massesForcesName", "massesForcesName", "massesForcesNameNo", "massesForcesNameId", &kova2d_massForceVector, true},
    {"linksPos", "linksPosNo", "linksPosNo", "linksPosNo", nullptr, false},
    {"linksPosName", "linksPosNo", "linksPosNo", "linksPosNo", nullptr, false},
};

// The four end coordinates of a link, from out[0].
static void kova2d_setEnds(t_atom *out, const LinkRecord2D &l)
{
    SETFLOAT(&out[0], l.mass1->posX);
    SETFLOAT(&out[1], l.mass1->posY);
    SETFLOAT(&out[2], l.mass2->posX);
    SETFLOAT(&out[3], l.mass2->posY);
}

static void kova2d_get(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    t_symbol *answer;
    const t_atom *selector;
    const auto *attr = kova_getAttribute(x, argc, argv, kova2d_getAttributes, answer, selector);
    if (!attr) return;
    if (!attr->massValue)
    {
        kova_queryWalk(x->links, x->nbLink, selector, [x, answer](int32_t i) {
            t_atom out[5];
            SETFLOAT(&out[0], i);
            kova2d_setEnds(&out[1], x->links[i]);
            outlet_anything(x->outlet, answer, 5, out);
        });
        return;
    }
    const Kova2dMassVector v = *attr->massValue;
    const bool byName = attr->byName;
    kova_queryWalk(x->masses, x->nbMass, selector, [x, answer, v, byName](int32_t i) {
        const MassRecord2D &m = x->masses[i];
        t_atom out[3];
        if (byName)
            SETSYMBOL(&out[0], m.Id);
        else
            SETFLOAT(&out[0], i);
        SETFLOAT(&out[1], m.*v.x);
        SETFLOAT(&out[2], m.*v.y);
        outlet_anything(x->outlet, answer, 3, out);
    });
}

// The per-element queries answer under their own selector with the Id, the
// index and the values, whatever the form.
static void kova2d_massQuery(t_kova2d *x, t_symbol *answer, int argc, t_atom *argv, Kova2dMassVector v)
{
    kova_queryWalk(x->masses, x->nbMass, kova_querySelector(argc, argv), [x, answer, v](int32_t i) {
        const MassRecord2D &m = x->masses[i];
        t_atom out[4];
        SETSYMBOL(&out[0], m.Id);
        SETFLOAT(&out[1], i);
        SETFLOAT(&out[2], m.*v.x);
        SETFLOAT(&out[3], m.*v.y);
        outlet_anything(x->outlet, answer, 4, out);
    });
}

static void kova2d_massPos(t_kova2d *x, t_symbol *s, int argc, t_atom *argv)
{
    kova2d_massQuery(x, s, argc, argv, kova2d_massPosVector);
}

static void kova2d_massSpeed(t_kova2d *x, t_symbol *s, int argc, t_atom *argv)
{
    kova2d_massQuery(x, s, argc, argv, kova2d_massSpeedVector);
}

static void kova2d_massForce(t_kova2d *x, t_symbol *s, int argc, t_atom *argv)
{
    kova2d_massQuery(x, s, argc, argv, kova2d_massForceVector);
}

// fill(out, link) writes the values after the Id and the index and returns
// their number.
template <class Fill>
static void kova2d_linkQuery(t_kova2d *x, t_symbol *answer, int argc, t_atom *argv, Fill fill)
{
    kova_queryWalk(x->links, x->nbLink, kova_querySelector(argc, argv), [x, answer, fill](int32_t i) {
        const LinkRecord2D &l = x->links[i];
        t_atom out[6];
        SETSYMBOL(&out[0], l.Id);
        SETFLOAT(&out[1], i);
        int n = fill(&out[2], l);
        outlet_anything(x->outlet, answer, 2 + n, out);
    });
}

// A hinge answers through its first two masses, like every link.
static void kova2d_linkEnd(t_kova2d *x, t_symbol *s, int argc, t_atom *argv)
{
    kova2d_linkQuery(x, s, argc, argv, [](t_atom *out, const LinkRecord2D &l) {
        kova2d_setEnds(out, l);
        return 4;
    });
}

// The sums are rounded to float before the halving.
static void kova2d_linkPos(t_kova2d *x, t_symbol *s, int argc, t_atom *argv)
{
    kova2d_linkQuery(x, s, argc, argv, [](t_atom *out, const LinkRecord2D &l) {
        SETFLOAT(&out[0], (l.mass1->posX + l.mass2->posX) / 2);
        SETFLOAT(&out[1], (l.mass1->posY + l.mass2->posY) / 2);
        return 2;
    });
}

// End 1 minus end 2, measured afresh as the step measures it (unlike the
// list and table outputs), not read from prevLength.
static void kova2d_linkLength(t_kova2d *x, t_symbol *s, int argc, t_atom *argv)
{
    kova2d_linkQuery(x, s, argc, argv, [](t_atom *out, const LinkRecord2D &l) {
        t_float dX = l.mass1->posX - l.mass2->posX, dY = l.mass1->posY - l.mass2->posY;
        SETFLOAT(&out[0], dX);
        SETFLOAT(&out[1], dY);
        SETFLOAT(&out[2], kova2d_norm(dX, dY));
        return 3;
    });
}

const KovaMessage kova2d_query_messages[] = {
    {"get", (t_method)kova2d_get, KovaArgs::Free},
    {"massPos", (t_method)kova2d_massPos, KovaArgs::Free},
    {"massSpeed", (t_method)kova2d_massSpeed, KovaArgs::Free},
    {"massForce", (t_method)kova2d_massForce, KovaArgs::Free},
    {"linkPos", (t_method)kova2d_linkPos, KovaArgs::Free},
    {"linkEnd", (t_method)kova2d_linkEnd, KovaArgs::Free},
    {"linkLength", (t_method)kova2d_linkLength, KovaArgs::Free},
};
const size_t kova2d_query_messages_count = std::size(kova2d_query_messages);
