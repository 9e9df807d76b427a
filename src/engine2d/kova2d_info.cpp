// Element information, counts and the console listing. Answers go out in the
// middle of a walk and the receiver may send messages back (delete, reset),
// so every walk re-reads the count before each element, reads its element
// afresh and builds the answer on the stack before the outlet call.

#include <iterator>

#include "../common/element_select.h"
#include "../common/engine_info.h"
#include "kova2d.h"

static void kova2d_sendMassInfo(t_kova2d *x, int32_t i)
{
    const MassRecord2D &m = x->masses[i];
    t_atom out[11];
    kova_massInfoAtoms(out, i, m);
    SETFLOAT(&out[5], m.posX);
    SETFLOAT(&out[6], m.posY);
    SETFLOAT(&out[7], m.speedX);
    SETFLOAT(&out[8], m.speedY);
    SETFLOAT(&out[9], m.forceX);
    SETFLOAT(&out[10], m.forceY);
    outlet_anything(x->outlet, gensym("massInfo"), 11, out);
}

// Hinges are described by the listing only.
static void kova2d_sendLinkInfo(t_kova2d *x, int32_t i)
{
    const LinkRecord2D &l = x->links[i];
    if (l.kind == LINK_HINGE) return;
    t_atom out[14];
    kova_linkInfoAtoms(out, kova_kindName(l.kind), i, l);
    int n = 12;
    if (l.kind == LINK_TLINK)
    {
        SETFLOAT(&out[12], l.VX);
        SETFLOAT(&out[13], l.VY);
        n = 14;
    }
    outlet_anything(x->outlet, gensym("linkInfo"), n, out);
}

static void kova2d_massInfo(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_infoWalk(x->masses, x->nbMass, argc, argv, [x](int32_t i) { kova2d_sendMassInfo(x, i); });
}

// The all form closes with the count of every link, hinges included.
static void kova2d_linkInfo(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_infoWalk(x->links, x->nbLink, argc, argv, [x](int32_t i) { kova2d_sendLinkInfo(x, i); });
    if (argc == 0) kova_sendCount(x->outlet, "linkNumber", x->nbLink);
}

static void kova2d_infosL(t_kova2d *x)
{
    post("list of %d mass", x->nbMass);
    post("number, Id, mobile, mass, damping, positionX Y, speedX Y, forcesX Y");
    for (int32_t i = 0; i < x->nbMass; i++)
    {
        const MassRecord2D &m = x->masses[i];
        t_float M = 1 / m.invMass;
        post("masse %i: %s, %d, %f, %f, %f, %f, %f, %f, %f, %f", i, m.Id->s_name, m.mobile, M, m.dEnv, m.posX,
             m.posY, m.speedX, m.speedY, m.forceX, m.forceY);
    }
    post("list of %d link", x->nbLink);
    post("number, Id, active, mass1, mass2, [mass3], K, D, Pow, L, Lmin, Lmax");
    for (int32_t i = 0; i < x->nbLink; i++)
    {
        const LinkRecord2D &l = x->links[i];
        if (kova_postLinkLine(i, l)) continue;
        int active = static_cast<int>(l.active);
        const char *Id = l.Id->s_name;
        int end1 = l.mass1->num, end2 = l.mass2->num;
        if (l.kind == LINK_TLINK)
            post("tLink %i: %s, %i, %i, %i, %f, %f, %f, %f, %f, %f, %f, %f", i, Id, active, end1, end2, l.K, l.D,
                 l.Pow, l.L, l.Lmin, l.Lmax, l.VX, l.VY);
        else if (l.kind == LINK_HINGE)
            post("hinge %i: %s, %i, %i, %i, %i, %f, %f, %f, %f, %f, %f, %f", i, Id, active, end1, end2, l.mass3->num,
                 l.K, l.D, l.Pow, l.L, l.prevLength, l.Lmin, l.Lmax);
    }
}

const KovaMessage kova2d_info_messages[] = {
    {"massInfo", (t_method)kova2d_massInfo, KovaArgs::Free},
    {"linkInfo", (t_method)kova2d_linkInfo, KovaArgs::Free},
    {"massNumber", (t_method)kova_massNumberMessage<t_kova2d>, KovaArgs::Free},
    {"linkNumber", (t_method)kova_linkNumberMessage<t_kova2d>, KovaArgs::Free},
    {"infosL", (t_method)kova2d_infosL, KovaArgs::None},
    {"print", (t_method)kova2d_infosL, KovaArgs::None},
};
const size_t kova2d_info_messages_count = std::size(kova2d_info_messages);
