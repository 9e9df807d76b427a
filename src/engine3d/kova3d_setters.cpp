// Parameter and state setters of existing links and masses. They change
// fields in place and send nothing; a new value takes effect at the next step.

#include <iterator>

#include "../common/element_select.h"
#include "../common/engine_math.h"
#include "kova3d.h"

// Message handlers here turn atoms into field writes on the link and mass records. Each handler
// hands a shared helper the table, its count, the atoms and a mask of the accepted forms; the
// helper picks the records, and a small callback stores into one record at a time. The length kept
// in prevLength ties several handlers together: the rest-length setters read it and activation
// rewrites it. The table at the end binds each handler to its message name. The mask below serves
// the link parameters and the masses' damping; the other setters spell out narrower ones.
static const unsigned KOVA3D_VALUE_AND_FILL_FORMS = KOVA_INDEX | KOVA_ID | KOVA_ID_FILL | KOVA_OFFSET_FILL;

// The callback stores v as it arrives, with no range check of its own, so zero and negative values
// reach K; setD and setPow work the same way.
static void kova3d_setK(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA3D_VALUE_AND_FILL_FORMS,
                     [](LinkRecord3D &l, t_float v) { l.K = v; });
}

static void kova3d_setD(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA3D_VALUE_AND_FILL_FORMS,
                     [](LinkRecord3D &l, t_float v) { l.D = v; });
}

static void kova3d_setPow(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA3D_VALUE_AND_FILL_FORMS,
                     [](LinkRecord3D &l, t_float v) { l.Pow = v; });
}

// The environment damping of masses, also of all of them at once.
static void kova3d_setDEnv(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    // KOVA_ALL is added here and for dEnvOffset only among the value setters; the link parameters
    // do not accept that form.
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA3D_VALUE_AND_FILL_FORMS | KOVA_ALL,
                     [](MassRecord3D &m, t_float v) { m.dEnv = v; });
}

static void kova3d_setDEnvOffset(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_setterForms(x, x->masses, x->nbMass, argc, argv, KOVA3D_VALUE_AND_FILL_FORMS | KOVA_ALL,
                     [](MassRecord3D &m, t_float v) { m.dEnvOffset = v; });
}

// The rest-length setters: with one selecting atom the length of the last
// step is the value.
static void kova3d_setL(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    // A lone atom can only select, so this case has to be split off before the value forms. With
    // prevLength 2.5 and L 1, the one-atom form leaves L at 2.5.
    if (argc == 1)
        kova_selectOnly(x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID,
                        [](LinkRecord3D &l) { l.L = l.prevLength; });
    else
        kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID | KOVA_ID_FILL,
                         [](LinkRecord3D &l, t_float v) { l.L = v; });
}

static void kova3d_addL(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    // Unlike setL, both branches build on the present L, so repeating the message changes the
    // result again. With prevLength 2.5 and L 1, one selecting atom gives 3.5 and a second such
    // message 6; a value of 0.5 instead gives 1.5.
    if (argc == 1)
        kova_selectOnly(x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID,
                        [](LinkRecord3D &l) { l.L = l.prevLength + l.L; });
    else
        kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID | KOVA_ID_FILL,
                         [](LinkRecord3D &l, t_float v) { l.L += v; });
}

// The value here is not a length: it goes to kova_mix as the third argument, beside the present L
// and prevLength. The one-atom form does the same as that of setL, and neither branch takes a fill
// form.
static void kova3d_setLCurrent(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc == 1)
        kova_selectOnly(x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID,
                        [](LinkRecord3D &l) { l.L = l.prevLength; });
    else
        kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID,
                         [](LinkRecord3D &l, t_float m) { l.L = kova_mix(l.L, l.prevLength, m); });
}

// The curve scales divide the length: a value not above 0 is stored as 1.
template <class Set>
static void kova3d_setCurveScale(t_kova3d *x, int argc, t_atom *argv, Set set)
{
    // Both curve setters have to pass through this wrapper, because it corrects the value before
    // set sees it: 0 or -2 arrives there as 1, while 0.5 stays 0.5.
    kova_setterForms(x, x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID,
                     [&](LinkRecord3D &l, t_float v) { set(l, kova_curveScale(v)); });
}

static void kova3d_setLKTab(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_setCurveScale(x, argc, argv, [](LinkRecord3D &l, t_float v) { l.LKTab = v; });
}

static void kova3d_setLDTab(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_setCurveScale(x, argc, argv, [](LinkRecord3D &l, t_float v) { l.LDTab = v; });
}

// "setLinkId"/"setMassId": index or old Id, then the new Id.
static void kova3d_setLinkId(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_renameForms(x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID);
}

// Links reach their masses through the mass1 and mass2 pointers, not by Id, so renaming a mass
// leaves its links attached.
static void kova3d_setMassId(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_renameForms(x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID);
}

// Only the flag changes. Position, speed and force stay in the record, so a later setMobile finds
// whatever they hold by then.
static void kova3d_setFixed(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_selectOnly(x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID, [](MassRecord3D &m) { m.mobile = 0; });
}

static void kova3d_setMobile(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_selectOnly(x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID, [](MassRecord3D &m) { m.mobile = 1; });
}

// Speed and force accumulator: the whole vector (three values) or one axis.
template <int V, class Set>
static void kova3d_massVector(t_kova3d *x, int argc, t_atom *argv, Set set)
{
    // V is the number of values per record and must match what set reads: the callbacks for 3 use
    // v[0] to v[2], those for 1 only v[0].
    kova_selectForms<V>(x, x->masses, x->nbMass, argc, argv, KOVA_INDEX | KOVA_ID, set);
}

static void kova3d_setSpeed(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_massVector<3>(x, argc, argv, [](MassRecord3D &m, const t_float *v) {
        m.speedX = v[0];
        m.speedY = v[1];
        m.speedZ = v[2];
    });
}

// The one-axis forms leave the other two components alone: a speed of (1, 2, 3) given 5 becomes
// (5, 2, 3).
static void kova3d_setSpeedX(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_massVector<1>(x, argc, argv, [](MassRecord3D &m, const t_float *v) { m.speedX = v[0]; });
}

static void kova3d_setSpeedY(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_massVector<1>(x, argc, argv, [](MassRecord3D &m, const t_float *v) { m.speedY = v[0]; });
}

static void kova3d_setSpeedZ(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_massVector<1>(x, argc, argv, [](MassRecord3D &m, const t_float *v) { m.speedZ = v[0]; });
}

// Replaces what the last step and earlier messages left in the accumulator.
static void kova3d_setForce(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    // These are assignments, not sums: an accumulator of (1, 0, 0) given 0 2 0 ends as (0, 2, 0).
    kova3d_massVector<3>(x, argc, argv, [](MassRecord3D &m, const t_float *v) {
        m.forceX = v[0];
        m.forceY = v[1];
        m.forceZ = v[2];
    });
}

// Clears or replaces the force of one axis while the others keep what they have gathered: (1, 2,
// 3) given 0 becomes (0, 2, 3).
static void kova3d_setForceX(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_massVector<1>(x, argc, argv, [](MassRecord3D &m, const t_float *v) { m.forceX = v[0]; });
}

static void kova3d_setForceY(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_massVector<1>(x, argc, argv, [](MassRecord3D &m, const t_float *v) { m.forceY = v[0]; });
}

static void kova3d_setForceZ(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_massVector<1>(x, argc, argv, [](MassRecord3D &m, const t_float *v) { m.forceZ = v[0]; });
}

// The damping term of a reactivated link starts again from its present length.
static void kova3d_setActivei(LinkRecord3D &l)
{
    // With a stored length of 2 and ends now 5 apart, skipping this would let the damping term see
    // a jump of 3. A link that is already active is remeasured too, and a one-atom setL sent
    // afterwards takes this new length.
    l.prevLength = kova3d_linkLength(l);
    l.active = 1;
}

static void kova3d_setActive(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_selectOnly(x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID | KOVA_ALL, kova3d_setActivei);
}

static void kova3d_setInactive(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    // prevLength is left as it is, which is why activation has to measure again instead of just
    // setting the flag.
    kova_selectOnly(x->links, x->nbLink, argc, argv, KOVA_INDEX | KOVA_ID | KOVA_ALL,
                    [](LinkRecord3D &l) { l.active = 0; });
}

// The cast to t_method hides a handler's real parameters from the compiler, so a new row must name
// a function with the same signature as the others: object, symbol, atom count, atoms.
const KovaMessage kova3d_setter_messages[] = {
    {"setK", (t_method)kova3d_setK, KovaArgs::Free},
    {"setD", (t_method)kova3d_setD, KovaArgs::Free},
    {"setPow", (t_method)kova3d_setPow, KovaArgs::Free},
    {"setDEnv", (t_method)kova3d_setDEnv, KovaArgs::Free},
    {"setDEnvOffset", (t_method)kova3d_setDEnvOffset, KovaArgs::Free},
    {"setL", (t_method)kova3d_setL, KovaArgs::Free},
    {"addL", (t_method)kova3d_addL, KovaArgs::Free},
    {"setLCurrent", (t_method)kova3d_setLCurrent, KovaArgs::Free},
    {"setLKTab", (t_method)kova3d_setLKTab, KovaArgs::Free},
    {"setLDTab", (t_method)kova3d_setLDTab, KovaArgs::Free},
    {"setLinkId", (t_method)kova3d_setLinkId, KovaArgs::Free},
    {"setMassId", (t_method)kova3d_setMassId, KovaArgs::Free},
    {"setFixed", (t_method)kova3d_setFixed, KovaArgs::Free},
    {"setMobile", (t_method)kova3d_setMobile, KovaArgs::Free},
    {"setSpeed", (t_method)kova3d_setSpeed, KovaArgs::Free},
    {"setSpeedX", (t_method)kova3d_setSpeedX, KovaArgs::Free},
    {"setSpeedY", (t_method)kova3d_setSpeedY, KovaArgs::Free},
    {"setSpeedZ", (t_method)kova3d_setSpeedZ, KovaArgs::Free},
    {"setForce", (t_method)kova3d_setForce, KovaArgs::Free},
    {"setForceX", (t_method)kova3d_setForceX, KovaArgs::Free},
    {"setForceY", (t_method)kova3d_setForceY, KovaArgs::Free},
    {"setForceZ", (t_method)kova3d_setForceZ, KovaArgs::Free},
    {"setActive", (t_method)kova3d_setActive, KovaArgs::Free},
    {"setInactive", (t_method)kova3d_setInactive, KovaArgs::Free},
};
// Taken from the array itself, so adding a row needs no second edit here.
const size_t kova3d_setter_messages_count = std::size(kova3d_setter_messages);
