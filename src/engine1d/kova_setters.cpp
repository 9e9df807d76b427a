// Parameter setters of existing links and masses. They change fields in
// place and send nothing; a new value takes effect at the next step.

#include <iterator>

#include "kova.h"
#include "../common/element_select.h"

// Handlers here share one pattern: each passes a record table, its live count and a small lambda
// to a selection helper. The helper finds the addressed records, and the lambda alone decides
// which field changes and how. Lists with float values go through kova_setterForms, a lone
// selecting atom through kova_selectOne, and new Ids through kova_renameForms. Since this mask
// leaves out KOVA_ALL, "setK 50" matches the one-float form and changes nothing.
static const unsigned KOVA_VALUE_AND_FILL_FORMS = KOVA_INDEX | KOVA_ID | KOVA_ID_FILL | KOVA_OFFSET_FILL;

static void kova_setK(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // With ten links, "setK 2 50" writes 50 to links[2], while "setK 99 50" is clamped into the
    // table instead of being dropped.
    kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA_VALUE_AND_FILL_FORMS,
                     [](LinkRecord1D &l, t_float v) { l.K = v; });
}

static void kova_setD(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA_VALUE_AND_FILL_FORMS,
                     [](LinkRecord1D &l, t_float v) { l.D = v; });
}

static void kova_setPow(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // A value of exactly 1 puts the link on the step's linear path. Links of kind LINK_TAB read
    // their force from tables and use neither Pow nor L.
    kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA_VALUE_AND_FILL_FORMS,
                     [](LinkRecord1D &l, t_float v) { l.Pow = v; });
}

// "setDEnv": the environment damping of masses, also of all of them at once.
static void kova_setD2(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // KOVA_ALL is added for this message alone, so a single float reaches every mass.
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA_VALUE_AND_FILL_FORMS | KOVA_ALL,
                     [](MassRecord1D &m, t_float v) { m.dEnv = v; });
}

static void kova_overdamp(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Zero switches the correction in kova_moveMass off. Array fills are not in the mask and are
    // ignored.
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID,
                     [](MassRecord1D &m, t_float v) { m.overdamp = v; });
}

static void kova_setL(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // The atom count must be tested first: a lone atom selects links here and carries no value.
    // "setL 3" takes link 3's rest length from the present positions, while "setL 3 20" stores 20.
    // The measured length is signed, so L may become negative.
    if (argc == 1)
        kova_selectOne(x->links, x->nbLink, argv[0], [](LinkRecord1D &l) { l.L = kova_signedLength(l); });
    else
        kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID | KOVA_ID_FILL,
                         [](LinkRecord1D &l, t_float v) { l.L = v; });
}

static void kova_addL(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Each message adds to what is already there: with L at 10, "addL 3 -2" gives 8, and sending
    // it again gives 6. The one-atom form adds the present signed length instead.
    if (argc == 1)
        kova_selectOne(x->links, x->nbLink, argv[0], [](LinkRecord1D &l) { l.L += kova_signedLength(l); });
    else
        kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID | KOVA_ID_FILL,
                         [](LinkRecord1D &l, t_float v) { l.L += v; });
}

// Rest length from the length of the last step, fully or by a ratio.
static void kova_setLCurrent(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // prevLength is refreshed by the step for active links only, so moving a mass between steps
    // does not show here, unlike in "setL" with one atom.
    if (argc == 1)
        kova_selectOne(x->links, x->nbLink, argv[0], [](LinkRecord1D &l) { l.L = l.prevLength; });
    else
        kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID,
                         [](LinkRecord1D &l, t_float m) { l.L = kova_mix(l.L, l.prevLength, m); });
}

static void kova_setLKTab(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // The step divides the length by LKTab before the table lookup, so the value goes through
    // kova_curveScale first.
    kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID,
                     [](LinkRecord1D &l, t_float v) { l.LKTab = kova_curveScale(v); });
}

static void kova_setLDTab(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // Same treatment as LKTab, as the step divides the change of length by this one.
    kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID,
                     [](LinkRecord1D &l, t_float v) { l.LDTab = kova_curveScale(v); });
}

// "setLinkId"/"setMassId": index or old Id, then the new Id.
static void kova_setLinkId(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    // The new value is an Id, which the float-valued kova_setterForms cannot carry.
    kova_renameForms(x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID);
}

static void kova_setMassId(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_renameForms(x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID);
}

static void kova_setMobility(t_kova *x, int argc, t_atom *argv, int32_t mobile)
{
    // Any other atom count is ignored.
    if (argc == 1) kova_selectOne(x->masses, x->nbMass, argv[0], [mobile](MassRecord1D &m) { m.mobile = mobile; });
}

// At 0 the step skips kova_moveMass, so position and speed hold while links go on adding to
// forceX.
static void kova_setFixed(t_kova *x, t_symbol *, int argc, t_atom *argv) { kova_setMobility(x, argc, argv, 0); }

// The step tests mobile > 0, so 1 lets the mass integrate again from the next step, starting with
// whatever forceX holds by then.
static void kova_setMobile(t_kova *x, t_symbol *, int argc, t_atom *argv) { kova_setMobility(x, argc, argv, 1); }

const KovaMessage kova_setter_messages[] = {
    {"setK", (t_method)kova_setK, KovaArgs::Free},
    {"setD", (t_method)kova_setD, KovaArgs::Free},
    {"setPow", (t_method)kova_setPow, KovaArgs::Free},
    {"setDEnv", (t_method)kova_setD2, KovaArgs::Free},
    {"setL", (t_method)kova_setL, KovaArgs::Free},
    {"addL", (t_method)kova_addL, KovaArgs::Free},
    {"setLCurrent", (t_method)kova_setLCurrent, KovaArgs::Free},
    {"setLKTab", (t_method)kova_setLKTab, KovaArgs::Free},
    {"setLDTab", (t_method)kova_setLDTab, KovaArgs::Free},
    {"setLinkId", (t_method)kova_setLinkId, KovaArgs::Free},
    {"setMassId", (t_method)kova_setMassId, KovaArgs::Free},
    {"setFixed", (t_method)kova_setFixed, KovaArgs::Free},
    {"setMobile", (t_method)kova_setMobile, KovaArgs::Free},
    {"setOverdamp", (t_method)kova_overdamp, KovaArgs::Free},
};
const size_t kova_setter_messages_count = std::size(kova_setter_messages);
