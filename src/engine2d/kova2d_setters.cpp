// Parameter setters of existing links and masses. They change fields in
// place and send nothing; a new value takes effect at the next step. Most
// take an index, a half-open range or an Id with their value, and array
// fills; the table of each handler says which.

#include <iterator>

#include "../common/element_select.h"
#include "kova2d.h"

static const unsigned KOVA2D_VALUE_FORMS = KOVA_INDEX | KOVA_RANGE | KOVA_ID;
static const unsigned KOVA2D_VALUE_AND_FILL_FORMS = KOVA2D_VALUE_FORMS | KOVA_ID_FILL | KOVA_OFFSET_FILL;

template <class Apply>
static void kova2d_linkSetter(t_kova2d *x, int argc, t_atom *argv, unsigned forms, Apply apply)
{
    kova_setterForms(x, x->links, x->nbLink, argc, argv, forms, apply);
}

template <class Apply>
static void kova2d_massSetter(t_kova2d *x, int argc, t_atom *argv, unsigned forms, Apply apply)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, forms, apply);
}

static void kova2d_setK(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_linkSetter(x, argc, argv, KOVA2D_VALUE_AND_FILL_FORMS, [](LinkRecord2D &l, t_float v) { l.K = v; });
}

static void kova2d_setD(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_linkSetter(x, argc, argv, KOVA2D_VALUE_AND_FILL_FORMS, [](LinkRecord2D &l, t_float v) { l.D = v; });
}

static void kova2d_setPow(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_linkSetter(x, argc, argv, KOVA2D_VALUE_AND_FILL_FORMS, [](LinkRecord2D &l, t_float v) { l.Pow = v; });
}

static void kova2d_setDEnv(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massSetter(x, argc, argv, KOVA2D_VALUE_AND_FILL_FORMS | KOVA_ALL,
                      [](MassRecord2D &m, t_float v) { m.dEnv = v; });
}

static void kova2d_setDEnvOffset(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massSetter(x, argc, argv, KOVA2D_VALUE_AND_FILL_FORMS | KOVA_ALL,
                      [](MassRecord2D &m, t_float v) { m.dEnvOffset = v; });
}

static void kova2d_overdamp(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_massSetter(x, argc, argv, KOVA2D_VALUE_FORMS | KOVA_ID_FILL,
                      [](MassRecord2D &m, t_float v) { m.overdamp = v; });
}

// One atom alone (index or Id) takes the length (a hinge's angle) of the
// last step, prevLength; the positions are not measured again.
static void kova2d_setL(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc == 1)
        kova_selectOne(x->links, x->nbLink, argv[0], [](LinkRecord2D &l) { l.L = l.prevLength; });
    else
        kova2d_linkSetter(x, argc, argv, KOVA2D_VALUE_AND_FILL_FORMS, [](LinkRecord2D &l, t_float v) { l.L = v; });
}

static void kova2d_addL(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc == 1)
        kova_selectOne(x->links, x->nbLink, argv[0], [](LinkRecord2D &l) { l.L += l.prevLength; });
    else
        kova2d_linkSetter(x, argc, argv, KOVA2D_VALUE_AND_FILL_FORMS,
                          [](LinkRecord2D &l, t_float v) { l.L += v; });
}

// Rest length from the last step's, fully or by a ratio. A hinge's rest
// angle moves toward the measured angle along the shorter arc.
static void kova2d_setLCurrent(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc == 1)
        kova_selectOne(x->links, x->nbLink, argv[0], [](LinkRecord2D &l) { l.L = l.prevLength; });
    else
        kova2d_linkSetter(x, argc, argv, KOVA_INDEX | KOVA_RANGE_INCLUSIVE | KOVA_ID, [](LinkRecord2D &l, t_float m) {
            if (l.kind != LINK_HINGE)
                l.L = kova_mix(l.L, l.prevLength, m);
            else
            {
                t_float a = kova2d_mod2Pi(l.L - l.prevLength);
                l.L = kova_mix(l.L, l.L - a, m);
            }
        });
}

static void kova2d_setLKTab(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_linkSetter(x, argc, argv, KOVA2D_VALUE_FORMS,
                      [](LinkRecord2D &l, t_float v) { l.LKTab = kova_curveScale(v); });
}

static void kova2d_setLDTab(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova2d_linkSetter(x, argc, argv, KOVA2D_VALUE_FORMS,
                      [](LinkRecord2D &l, t_float v) { l.LDTab = kova_curveScale(v); });
}

// "setLinkId"/"setMassId": index, half-open range or old Id, then the new Id.
static void kova2d_setLinkId(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_renameForms(x->links, x->nbLink, argc, argv, KOVA2D_VALUE_FORMS);
}

static void kova2d_setMassId(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_renameForms(x->masses, x->nbMass, argc, argv, KOVA2D_VALUE_FORMS);
}

// Fixing takes an inclusive range, freeing a half-open one.
static void kova2d_setFixed(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_selectOnly(x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_RANGE_INCLUSIVE | KOVA_ID,
                    [](MassRecord2D &m) { m.mobile = 0; });
}

static void kova2d_setMobile(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_selectOnly(x->masses, x->nbMass, argc, argv, KOVA2D_VALUE_FORMS, [](MassRecord2D &m) { m.mobile = 1; });
}

const KovaMessage kova2d_setter_messages[] = {
    {"setK", (t_method)kova2d_setK, KovaArgs::Free},
    {"setD", (t_method)kova2d_setD, KovaArgs::Free},
    {"setPow", (t_method)kova2d_setPow, KovaArgs::Free},
    {"setDEnv", (t_method)kova2d_setDEnv, KovaArgs::Free},
    {"setDEnvOffset", (t_method)kova2d_setDEnvOffset, KovaArgs::Free},
    {"setL", (t_method)kova2d_setL, KovaArgs::Free},
    {"addL", (t_method)kova2d_addL, KovaArgs::Free},
    {"setLCurrent", (t_method)kova2d_setLCurrent, KovaArgs::Free},
    {"setLKTab", (t_method)kova2d_setLKTab, KovaArgs::Free},
    {"setLDTab", (t_method)kova2d_setLDTab, KovaArgs::Free},
    {"setLinkId", (t_method)kova2d_setLinkId, KovaArgs::Free},
    {"setMassId", (t_method)kova2d_setMassId, KovaArgs::Free},
    {"setFixed", (t_method)kova2d_setFixed, KovaArgs::Free},
    {"setMobile", (t_method)kova2d_setMobile, KovaArgs::Free},
    {"setOverdamp", (t_method)kova2d_overdamp, KovaArgs::Free},
};
const size_t kova2d_setter_messages_count = std::size(kova2d_setter_messages);
