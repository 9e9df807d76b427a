// Element information, counts and the console listing. Answers go out in the
// middle of a walk and the receiver may send messages back (delete, reset),
// so every walk re-reads the count before each element and the answer atoms
// live on the stack.

#include <iterator>

#include "../common/element_select.h"
#include "kova.h"

static t_symbol *kova_kindName(int32_t kind)
{
    switch (kind)
    {
    case LINK_PLAIN: return gensym("link");
    case LINK_TAB: return gensym("tabLink");
    default: return nullptr;  // this engine makes no other kind
    }
}

static void kova_sendMassInfo(t_kova *x, int32_t i)
{
    const MassRecord1D &m = x->masses[i];
    t_atom out[8];
    SETFLOAT(&out[0], i);
    SETSYMBOL(&out[1], m.Id);
    SETFLOAT(&out[2], m.mobile);
    SETFLOAT(&out[3], 1 / m.invMass);
    SETFLOAT(&out[4], m.dEnv);
    SETFLOAT(&out[5], m.posX);
    SETFLOAT(&out[6], m.speedX);
    SETFLOAT(&out[7], m.forceX);
    outlet_anything(x->outlet, gensym("massInfo"), 8, out);
}

static void kova_sendLinkInfo(t_kova *x, int32_t i)
{
    const LinkRecord1D &l = x->links[i];
    t_symbol *kind = kova_kindName(l.kind);
    if (!kind) return;
    t_atom out[12];
    SETSYMBOL(&out[0], kind);
    SETFLOAT(&out[1], i);
    SETSYMBOL(&out[2], l.Id);
    SETFLOAT(&out[3], static_cast<t_float>(l.active));
    SETFLOAT(&out[4], l.mass1->num);
    SETFLOAT(&out[5], l.mass2->num);
    SETFLOAT(&out[6], l.K);
    SETFLOAT(&out[7], l.D);
    if (l.kind == LINK_TAB)
    {
        SETSYMBOL(&out[8], l.KTab);
        SETFLOAT(&out[9], l.LKTab);
        SETSYMBOL(&out[10], l.DTab);
        SETFLOAT(&out[11], l.LDTab);
    }
    else
    {
        SETFLOAT(&out[8], l.Pow);
        SETFLOAT(&out[9], l.L);
        SETFLOAT(&out[10], l.Lmin);
        SETFLOAT(&out[11], l.Lmax);
    }
    outlet_anything(x->outlet, gensym("linkInfo"), 12, out);
}

static void kova_massInfo(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_infoWalk(x->masses, x->nbMass, argc, argv, [x](int32_t i) { kova_sendMassInfo(x, i); });
}

static void kova_linkInfo(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_infoWalk(x->links, x->nbLink, argc, argv, [x](int32_t i) { kova_sendLinkInfo(x, i); });
}

static void kova_sendCount(t_kova *x, const char *answer, int32_t n)
{
    t_atom out;
    SETFLOAT(&out, n);
    outlet_anything(x->outlet, gensym(answer), 1, &out);
}

static void kova_massNumber(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    int32_t n;
    if (kova_countForms(x->masses, x->nbMass, argc, argv, n)) kova_sendCount(x, "massNumber", n);
}

static void kova_linkNumber(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    int32_t n;
    if (kova_countForms(x->links, x->nbLink, argc, argv, n)) kova_sendCount(x, "linkNumber", n);
}

static void kova_infosL(t_kova *x)
{
    post("list of %d mass", x->nbMass);
    post("number, Id, mobile, mass, Damping, position, speed, forces");
    for (int32_t i = 0; i < x->nbMass; i++)
    {
        const MassRecord1D &m = x->masses[i];
        t_float M = 1 / m.invMass;
        post("masse %i: %s, %d, %f, %f, %f, %f, %f", i, m.Id->s_name, m.mobile, M, m.dEnv, m.posX, m.speedX,
             m.forceX);
    }
    post("list of %d link", x->nbLink);
    post("number, Id, active, mass1, mass2, K, D, Pow, L, Lmin, Lmax");
    for (int32_t i = 0; i < x->nbLink; i++)
    {
        const LinkRecord1D &l = x->links[i];
        int active = static_cast<int>(l.active);
        if (l.kind == LINK_PLAIN)
            post("link %i: %s, %i, %i, %i, %f, %f, %f, %f, %f, %f", i, l.Id->s_name, active, l.mass1->num,
                 l.mass2->num, l.K, l.D, l.Pow, l.L, l.Lmin, l.Lmax);
        else if (l.kind == LINK_TAB)
            post("tabLink %i: %s, %i, %i, %i, %f, %f, %s, %f, %s, %f", i, l.Id->s_name, active, l.mass1->num,
                 l.mass2->num, l.K, l.D, l.KTab->s_name, l.LKTab, l.DTab->s_name, l.LDTab);
    }
}

const KovaMessage kova_info_messages[] = {
    {"massInfo", (t_method)kova_massInfo, KovaArgs::Free},
    {"linkInfo", (t_method)kova_linkInfo, KovaArgs::Free},
    {"massNumber", (t_method)kova_massNumber, KovaArgs::Free},
    {"linkNumber", (t_method)kova_linkNumber, KovaArgs::Free},
    {"infosL", (t_method)kova_infosL, KovaArgs::None},
    {"print", (t_method)kova_infosL, KovaArgs::None},
};
const size_t kova_info_messages_count = std::size(kova_info_messages);
