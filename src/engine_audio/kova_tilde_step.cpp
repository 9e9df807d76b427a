// The moving half of kova~: the "dsp" method and the perform routine. Per
// audio sample the network takes nbIteration steps (input taps, links,
// NLlinks, then masses 1 to nbMass - 1); the output taps are summed after
// the last one.

#include <cmath>
#include <cstdint>

#include "kova_tilde.h"
#include "kova_tilde_noise.h"

static inline void kova_tilde_inputs(t_kova_tilde *x, const t_sample *const *in, int s)
{
    for (const TapRecordTilde *t = x->inPos, *e = t + x->nbInPos; t < e; t++)
        t->mass->posX = t->coef * in[t->channel][s];
    for (const TapRecordTilde *t = x->inForce, *e = t + x->nbInForce; t < e; t++)
        t->mass->forceX = t->coef * in[t->channel][s] + t->mass->forceX;
}

static inline void kova_tilde_links(t_kova_tilde *x)
{
    for (const LinkRecordTilde *l = x->links, *e = l + x->nbLink; l < e; l++)
    {
        MassRecordTilde *a = l->mass1, *b = l->mass2;
        t_float F = l->K * (a->posX - b->posX);
        F = l->D * (a->speedX - b->speedX) + F;
        a->forceX -= F;
        b->forceX += F;
    }
}

// K |x|^Pow with the sign of x (0 counts as positive), the power and the
// product in double. A power of exactly 1 is |x| itself, and the product of
// two floats is exact in double: its rounding is the float product.
static inline t_float kova_tilde_NLforce(t_float K, t_float x, t_float Pow)
{
    t_float F;
    if (Pow == 1)
        F = K * std::fabs(x);
    else
        F = static_cast<t_float>(static_cast<double>(K) *
                                 std::pow(std::fabs(static_cast<double>(x)), static_cast<double>(Pow)));
    return x < 0 ? -F : F;
}

static inline void kova_tilde_NLlinks(t_kova_tilde *x)
{
    for (const NLlinkRecordTilde *l = x->NLlinks, *e = l + x->nbNLlink; l < e; l++)
    {
        MassRecordTilde *a = l->mass1, *b = l->mass2;
        t_float d = (a->posX - b->posX) - l->L;
        if (!(l->Lmin < d && d < l->Lmax)) continue;
        t_float F = kova_tilde_NLforce(l->K, d, l->Pow);
        F = l->D * (a->speedX - b->speedX) + F;
        a->forceX -= F;
        b->forceX += F;
    }
}

static inline void kova_tilde_moveMass(MassRecordTilde &m, uint32_t state)
{
    m.speedX = m.forceX * m.invMass + m.speedX;
    m.forceX = kova_tilde_noiseForce(kova_tilde_noiseDraw(state));
    m.posX = m.speedX + m.posX;
}

// Masses 1 to nbMass - 1 (mass 0 is never integrated), each leaving its
// noise force. Runs of masses take their states from one jump of the
// generator each, so the draws do not wait on one another.
static inline void kova_tilde_masses(t_kova_tilde *x)
{
    MassRecordTilde *m = x->masses + 1;
    const int32_t count = x->nbMass - 1;
    uint32_t seed = x->seed;
    int32_t i = 0;
    for (; i + kova_tilde_noiseRun <= count; i += kova_tilde_noiseRun)
    {
        for (int k = 0; k < kova_tilde_noiseRun; k++)
            kova_tilde_moveMass(m[i + k], kova_tilde_jump.a[k + 1] * seed + kova_tilde_jump.c[k + 1]);
        seed = kova_tilde_jump.a[kova_tilde_noiseRun] * seed + kova_tilde_jump.c[kova_tilde_noiseRun];
    }
    for (; i < count; i++)
    {
        seed = seed * kova_tilde_noiseA + kova_tilde_noiseC;
        kova_tilde_moveMass(m[i], seed);
    }
    x->seed = seed;
}

static inline void kova_tilde_outputs(t_kova_tilde *x, t_sample *const *out, int s)
{
    t_float *acc = x->outAccumulator;
    for (const TapRecordTilde *t = x->outPos, *e = t + x->nbOutPos; t < e; t++)
        acc[t->channel] = t->mass->posX * t->coef + acc[t->channel];
    for (const TapRecordTilde *t = x->outSpeed, *e = t + x->nbOutSpeed; t < e; t++)
        acc[t->channel] = t->mass->speedX * t->coef + acc[t->channel];
    for (int32_t o = 0; o < x->nbOutlet; o++)
    {
        out[o][s] = acc[o];
        acc[o] = 0;
    }
}

static t_int *kova_tilde_perform(t_int *w)
{
    t_kova_tilde *x = reinterpret_cast<t_kova_tilde *>(w[1]);
    const int n = static_cast<int>(w[2]);
    // Cursors for the block: the vectors change only in the "dsp" method.
    const t_sample *in[kova_tilde_maxChannels];
    t_sample *out[kova_tilde_maxChannels];
    for (int32_t i = 0; i < x->nbInlet; i++) in[i] = x->inVec[i];
    for (int32_t o = 0; o < x->nbOutlet; o++) out[o] = x->outVec[o];

    for (int s = 0; s < n; s++)
    {
        // Every step of one sample reads the same input sample; the outputs
        // are written after the last, so an inlet and an outlet may share
        // one vector.
        for (x->iteration = 0; x->iteration < x->nbIteration; x->iteration++)
        {
            kova_tilde_inputs(x, in, s);
            kova_tilde_links(x);
            kova_tilde_NLlinks(x);
            kova_tilde_masses(x);
        }
        kova_tilde_outputs(x, out, s);
    }
    return w + 3;
}

// The host's signals: the inlets' (leftmost first), then the outlets'.
static void kova_tilde_dsp(t_kova_tilde *x, t_signal **sp)
{
    for (int32_t i = 0; i < x->nbInlet; i++) x->inVec[i] = sp[i]->s_vec;
    for (int32_t o = 0; o < x->nbOutlet; o++) x->outVec[o] = sp[x->nbInlet + o]->s_vec;
    dsp_add(kova_tilde_perform, 2, x, static_cast<t_int>(sp[0]->s_n));
}

void kova_tilde_addDsp(t_class *c) { class_addmethod(c, (t_method)kova_tilde_dsp, gensym("dsp"), A_CANT, A_NULL); }
