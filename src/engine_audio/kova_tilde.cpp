// The `kova~` class: creation, the messages that build and push the network,
// and registration. The step is in kova_tilde_step.cpp.

#include "kova_tilde.h"

#include <cstdint>

#include "../common/args.h"
#include "../common/build_info.h"
#include "../common/message_table.h"
#include "../common/noise.h"

static t_class *kova_tilde_class;

// The seed source of this class, shared by every kova~ of the process.
static uint32_t random_nextseed = kova_seedSourceStart;

static uint32_t makeseed_kova_tilde() { return kova_makeseed(random_nextseed); }

// Writes the record at the count, then counts it, unless it went into the
// last slot: that one is reported and stays uncounted, so a full table
// rewrites it on each further append.
template <class Record, size_t Slots>
static void kova_tilde_append(t_kova_tilde *x, Record (&table)[Slots], int32_t &count, const Record &record,
                              const char *full)
{
    static_assert(Slots >= 2, "a table keeps a last slot beyond the ones it counts");
    const int32_t last = static_cast<int32_t>(Slots) - 1;
    table[count] = record;
    count++;
    if (count - 1 == last) pd_error(x, "%s", full);
    if (count > last) count = last;
}

// Truncated toward zero, then clamped into [0, hi]; NaN reads as 0.
static int32_t kova_tilde_clamp(t_float f, int32_t hi)
{
    int32_t i = kova_toInt(f);
    if (i > hi) i = hi;
    if (i < 0) i = 0;
    return i;
}

// A mass index may name slot nbMass, the one the next "mass" fills.
static MassRecordTilde *kova_tilde_massAt(t_kova_tilde *x, t_float f)
{
    return &x->masses[kova_tilde_clamp(f, x->nbMass)];
}

static void kova_tilde_reset(t_kova_tilde *x)
{
    x->nbLink = 0;
    x->nbNLlink = 0;
    x->nbMass = 0;
    x->nbInPos = 0;
    x->nbInForce = 0;
    x->nbOutPos = 0;
    x->nbOutSpeed = 0;
    x->tablesChanged = true;
}

// Inlet and outlet counts: truncated, then clamped into [1, 20].
static int32_t kova_tilde_channels(t_float f)
{
    int32_t n = kova_toInt(f);
    if (n < 1) n = 1;
    if (n > kova_tilde_maxChannels) n = kova_tilde_maxChannels;
    return n;
}

// Steps per sample: at least 1 (NaN too), without an upper bound but held to
// the range of the counter.
static int64_t kova_tilde_iterations(t_float f)
{
    if (!(f >= 1)) return 1;
    if (f >= 9223372036854775808.0) return INT64_MAX;
    return static_cast<int64_t>(f);
}

// A missing or symbol argument reads 0, which each rule turns into 1.
static void *kova_tilde_new(t_symbol *, int argc, t_atom *argv)
{
    t_kova_tilde *x = reinterpret_cast<t_kova_tilde *>(pd_new(kova_tilde_class));
    kova_tilde_reset(x);
    x->seed = makeseed_kova_tilde();
    x->nbOutlet = kova_tilde_channels(atom_getfloatarg(1, argc, argv));
    for (int32_t i = 0; i < x->nbOutlet; i++) outlet_new(&x->x_obj, &s_signal);
    x->nbInlet = kova_tilde_channels(atom_getfloatarg(0, argc, argv));
    for (int32_t i = 1; i < x->nbInlet; i++) inlet_new(&x->x_obj, &x->x_obj.ob_pd, &s_signal, &s_signal);
    x->nbIteration = kova_tilde_iterations(atom_getfloatarg(2, argc, argv));
    return x;
}

static void kova_tilde_mass(t_kova_tilde *x, t_float M, t_float X, t_float)
{
    MassRecordTilde m;
    m.invMass = M > 0 ? 1 / M : 0;
    m.speedX = 0;
    m.posX = X;
    m.forceX = 0;
    kova_tilde_append(x, x->masses, x->nbMass, m, "to many mass");
    x->tablesChanged = true;
}

// The link about to be written at slot j either continues the run of links
// before it or starts one of its own: a run from each mass to the next
// (length counted up), from each mass to the one before (counted down), or
// none (0).
static void kova_tilde_chain(t_kova_tilde *x, int32_t j, const LinkRecordTilde &l)
{
    const bool up = l.mass2 == l.mass1 + 1, down = l.mass1 == l.mass2 + 1;
    // the last link of the run at chainStart; a rewritten last slot, never
    // counted, joins no run
    const LinkRecordTilde *prev = j > 0 && j < kova_tilde_elementSlots - 1 ? &x->links[j - 1] : nullptr;
    int32_t &run = x->chainLength[x->chainStart];
    if (prev && up && run > 0 && prev->mass2 == l.mass1)
        run++;
    else if (prev && down && run < 0 && prev->mass1 == l.mass2)
        run--;
    else
    {
        x->chainStart = j;
        x->chainLength[j] = up ? 1 : down ? -1 : 0;
    }
    x->linkK[j] = l.K;
    x->linkD[j] = l.D;
}

static void kova_tilde_link(t_kova_tilde *x, t_float m1, t_float m2, t_float K, t_float D, t_float)
{
    LinkRecordTilde l;
    l.mass1 = kova_tilde_massAt(x, m1);
    l.mass2 = kova_tilde_massAt(x, m2);
    l.K = K;
    l.D = D;
    kova_tilde_chain(x, x->nbLink, l);
    kova_tilde_append(x, x->links, x->nbLink, l, "to many link");
    x->tablesChanged = true;
}

static void kova_tilde_NLlink(t_kova_tilde *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc != 8)
    {
        pd_error(x, "wrong argument number for NLlink");
        return;
    }
    NLlinkRecordTilde l;
    l.mass1 = kova_tilde_massAt(x, atom_getfloat(&argv[0]));
    l.mass2 = kova_tilde_massAt(x, atom_getfloat(&argv[1]));
    l.K = atom_getfloat(&argv[2]);
    l.D = atom_getfloat(&argv[3]);
    l.Pow = atom_getfloat(&argv[4]);
    l.L = atom_getfloat(&argv[5]);
    l.Lmin = atom_getfloat(&argv[6]);
    l.Lmax = atom_getfloat(&argv[7]);
    kova_tilde_append(x, x->NLlinks, x->nbNLlink, l, "to many NLlink");
    x->tablesChanged = true;
}

static TapRecordTilde kova_tilde_tap(t_kova_tilde *x, t_float channel, int32_t channels, t_float mass, t_float coef)
{
    x->tablesChanged = true;
    TapRecordTilde t;
    t.channel = kova_tilde_clamp(channel, channels - 1);
    t.mass = kova_tilde_massAt(x, mass);
    t.coef = coef;
    return t;
}

static void kova_tilde_inPos(t_kova_tilde *x, t_float channel, t_float mass, t_float coef)
{
    kova_tilde_append(x, x->inPos, x->nbInPos, kova_tilde_tap(x, channel, x->nbInlet, mass, coef), "to many inPos");
}

static void kova_tilde_inForce(t_kova_tilde *x, t_float channel, t_float mass, t_float coef)
{
    kova_tilde_append(x, x->inForce, x->nbInForce, kova_tilde_tap(x, channel, x->nbInlet, mass, coef),
                      "to many inForce");
}

static void kova_tilde_outPos(t_kova_tilde *x, t_float channel, t_float mass, t_float coef)
{
    kova_tilde_append(x, x->outPos, x->nbOutPos, kova_tilde_tap(x, channel, x->nbOutlet, mass, coef),
                      "to many outPos");
}

static void kova_tilde_outSpeed(t_kova_tilde *x, t_float channel, t_float mass, t_float coef)
{
    kova_tilde_append(x, x->outSpeed, x->nbOutSpeed, kova_tilde_tap(x, channel, x->nbOutlet, mass, coef),
                      "to many outSpeed");
}

static void kova_tilde_posX(t_kova_tilde *x, t_float mass, t_float X) { kova_tilde_massAt(x, mass)->posX = X; }

static void kova_tilde_forceX(t_kova_tilde *x, t_float mass, t_float f) { kova_tilde_massAt(x, mass)->forceX += f; }

static void kova_tilde_float(t_kova_tilde *x, t_float f)
{
    for (int32_t i = 0; i < x->nbMass; i++) x->masses[i].forceX += f;
}

static void kova_tilde_bang(t_kova_tilde *x) { kova_tilde_float(x, 1); }

static const KovaMessage kova_tilde_messages[] = {
    {"mass", (t_method)kova_tilde_mass, KovaArgs::ThreeFloats},
    {"link", (t_method)kova_tilde_link, KovaArgs::FiveFloats},
    {"NLlink", (t_method)kova_tilde_NLlink, KovaArgs::Free},
    {"inPos", (t_method)kova_tilde_inPos, KovaArgs::ThreeFloats},
    {"inForce", (t_method)kova_tilde_inForce, KovaArgs::ThreeFloats},
    {"outPos", (t_method)kova_tilde_outPos, KovaArgs::ThreeFloats},
    {"outSpeed", (t_method)kova_tilde_outSpeed, KovaArgs::ThreeFloats},
    {"posX", (t_method)kova_tilde_posX, KovaArgs::TwoFloats},
    {"forceX", (t_method)kova_tilde_forceX, KovaArgs::TwoFloats},
    {"reset", (t_method)kova_tilde_reset, KovaArgs::None},
};

extern "C" __attribute__((visibility("default"))) void kova_tilde_setup(void)
{
    kova_tilde_class = class_new(gensym("kova~"), (t_newmethod)kova_tilde_new, nullptr, sizeof(t_kova_tilde),
                                 CLASS_DEFAULT, A_GIMME, A_NULL);
    if (!kova_tilde_class) return;
    kova_printVersion("kova~", KovaVectors::Avx512);
    CLASS_MAINSIGNALIN(kova_tilde_class, t_kova_tilde, signalScalar);
    class_addbang(kova_tilde_class, (t_method)kova_tilde_bang);
    // After the main signal inlet, so that a float on the left inlet always
    // comes here and never becomes the signal's scalar.
    class_addfloat(kova_tilde_class, (t_method)kova_tilde_float);
    kova_addMessages(kova_tilde_class, kova_tilde_messages);
    kova_tilde_addDsp(kova_tilde_class);
}
