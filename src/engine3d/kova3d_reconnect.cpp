// Moving existing links onto other masses. The link keeps its Id, kind,
// parameters, curves and direction; only its ends and its last measured
// length change.

#include <iterator>

#include "../common/engine_elements.h"
#include "kova3d.h"

static void kova3d_remeasure(LinkRecord3D &l) { l.prevLength = kova3d_linkLength(l); }

static void kova3d_setEnd1(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setEndForms(x, KovaEnds::First, argc, argv, kova3d_remeasure);
}

static void kova3d_setEnd2(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setEndForms(x, KovaEnds::Second, argc, argv, kova3d_remeasure);
}

static void kova3d_setEnd(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setEndForms(x, KovaEnds::Both, argc, argv, kova3d_remeasure);
}

const KovaMessage kova3d_reconnect_messages[] = {
    {"setEnd1", (t_method)kova3d_setEnd1, KovaArgs::Free},
    {"setEnd2", (t_method)kova3d_setEnd2, KovaArgs::Free},
    {"setEnd", (t_method)kova3d_setEnd, KovaArgs::Free},
};
const size_t kova3d_reconnect_messages_count = std::size(kova3d_reconnect_messages);
