// Taking links out of the step and back, and moving them onto other masses.
// A link keeps its Id, kind, parameters, curves and direction; what it
// measured at its last step is measured again, so that its damping sees
// only the change since the message.

#include <iterator>

#include "../common/element_select.h"
#include "../common/engine_elements.h"
#include "kova2d.h"

static void kova2d_remeasure(LinkRecord2D &l) { l.prevLength = kova2d_measure(l); }

static void kova2d_setActivei(LinkRecord2D &l)
{
    l.active = 1;
    kova2d_remeasure(l);
}

// No atom: every link; one float: a clamped index; one symbol: an Id; two
// floats: an inclusive range, so that at least one link is reached.
static void kova2d_setActive(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_selectOnly(x->links, x->nbLink, argc, argv, KOVA_ALL | KOVA_INDEX | KOVA_ID | KOVA_RANGE_INCLUSIVE,
                    kova2d_setActivei);
}

// As "setActive", but over a half-open range.
static void kova2d_setInactive(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_selectOnly(x->links, x->nbLink, argc, argv, KOVA_ALL | KOVA_INDEX | KOVA_ID | KOVA_RANGE,
                    [](LinkRecord2D &l) { l.active = 0; });
}

// Both ends may land on one mass: such a link has length 0 and no force. A
// hinge's third mass never moves here.
static void kova2d_setEnd1(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setEndForms(x, KovaEnds::First, argc, argv, kova2d_remeasure);
}

static void kova2d_setEnd2(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setEndForms(x, KovaEnds::Second, argc, argv, kova2d_remeasure);
}

static void kova2d_setEnd(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setEndForms(x, KovaEnds::Both, argc, argv, kova2d_remeasure);
}

const KovaMessage kova2d_reconnect_messages[] = {
    {"setActive", (t_method)kova2d_setActive, KovaArgs::Free},
    {"setInactive", (t_method)kova2d_setInactive, KovaArgs::Free},
    {"setEnd1", (t_method)kova2d_setEnd1, KovaArgs::Free},
    {"setEnd2", (t_method)kova2d_setEnd2, KovaArgs::Free},
    {"setEnd", (t_method)kova2d_setEnd, KovaArgs::Free},
};
const size_t kova2d_reconnect_messages_count = std::size(kova2d_reconnect_messages);
