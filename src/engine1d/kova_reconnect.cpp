// Moving existing links onto other masses. The link keeps its Id, kind and
// parameters; only its ends and its last measured length change.

#include <iterator>

#include "../common/engine_elements.h"
#include "kova.h"

// The damping term sees only the length change since the reconnection.
static void kova_remeasure(LinkRecord1D &l) { l.prevLength = kova_signedLength(l); }

static void kova_setEnd1(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setEndForms(x, KovaEnds::First, argc, argv, kova_remeasure);
}

static void kova_setEnd2(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setEndForms(x, KovaEnds::Second, argc, argv, kova_remeasure);
}

static void kova_setEnd(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setEndForms(x, KovaEnds::Both, argc, argv, kova_remeasure);
}

const KovaMessage kova_reconnect_messages[] = {
    {"setEnd1", (t_method)kova_setEnd1, KovaArgs::Free},
    {"setEnd2", (t_method)kova_setEnd2, KovaArgs::Free},
    {"setEnd", (t_method)kova_setEnd, KovaArgs::Free},
};
const size_t kova_reconnect_messages_count = std::size(kova_reconnect_messages);
