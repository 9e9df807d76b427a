// Element information, counts and the console listing. Answers go out in the
// middle of a walk and the receiver may send messages back (delete, reset),
// so every walk re-reads the count before each element and the answer atoms
// live on the stack.

#include <iterator>

#include "../common/element_select.h"
#include "../common/engine_info.h"
#include "kova.h"

static void kova_sendMassInfo(t_kova *x, int32_t i)
{
    const MassRecord1D &m = x->masses[i];
    t_atom out[8];
    kova_massInfoAtoms(out, i, m);
    SETFLOAT(&out[5], m.posX);
    SETFLOAT(&out[6], m.speedX);
    SETFLOAT(&out[7], m.forceX);
    outlet_anything(x->outlet, gensym("massInfo"), 8, out);
}

// This engine makes plain and tabulated links only.
static void kova_sendLinkInfo(t_kova *x, int32_t i)
{
    const LinkRecord1D &l = x->links[i];
    if (l.kind != LINK_PLAIN && l.kind != LINK_TAB) return;
    t_atom out[12];
    kova_linkInfoAtoms(out, kova_kindName(l.kind), i, l);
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
    for (int32_t i = 0; i < x->nbLink; i++) kova_postLinkLine(i, x->links[i]);
}

const KovaMessage kova_info_messages[] = {
    {"massInfo", (t_method)kova_massInfo, KovaArgs::Free},
    {"linkInfo", (t_method)kova_linkInfo, KovaArgs::Free},
    {"massNumber", (t_method)kova_massNumberMessage<t_kova>, KovaArgs::Free},
    {"linkNumber", (t_method)kova_linkNumberMessage<t_kova>, KovaArgs::Free},
    {"infosL", (t_method)kova_infosL, KovaArgs::None},
    {"print", (t_method)kova_infosL, KovaArgs::None},
};
const size_t kova_info_messages_count = std::size(kova_info_messages);
