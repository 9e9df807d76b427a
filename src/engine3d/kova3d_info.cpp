// Element information, counts and the console listing. Answers go out in the
// middle of a walk and the receiver may send messages back (delete, reset),
// so each answer is built on the stack from the record as it is then.

#include <iterator>

#include "../common/element_select.h"
#include "../common/engine_info.h"
#include "kova3d.h"

// Answers questions about single elements through the outlet and prints whole tables to the
// console. The info messages go through kova_infoWalk, which calls a sender with an index; the
// sender looks the record up in the table, fills a local atom array and makes one outlet call as
// its last act. The console listing reads the same tables but sends nothing through the outlet.
static void kova3d_sendMassInfo(t_kova3d *x, int32_t i)
{
    const MassRecord3D &m = x->masses[i];
    t_atom out[14];
    kova_massInfoAtoms(out, i, m);
    SETFLOAT(&out[5], m.posX);
    SETFLOAT(&out[6], m.posY);
    SETFLOAT(&out[7], m.posZ);
    SETFLOAT(&out[8], m.speedX);
    SETFLOAT(&out[9], m.speedY);
    SETFLOAT(&out[10], m.speedZ);
    SETFLOAT(&out[11], m.forceX);
    SETFLOAT(&out[12], m.forceY);
    SETFLOAT(&out[13], m.forceZ);
    outlet_anything(x->outlet, gensym("massInfo"), 14, out);
}

// Plain, tabulated and direction-bound links; a direction-bound one adds its
// direction. This engine makes no other kind.
static void kova3d_sendLinkInfo(t_kova3d *x, int32_t i)
{
    // This reference points into the link table, so it must not be read after the outlet call
    // below.
    const LinkRecord3D &l = x->links[i];
    if (l.kind != LINK_PLAIN && l.kind != LINK_TLINK && l.kind != LINK_TAB) return;
    t_atom out[15];
    kova_linkInfoAtoms(out, kova_kindName(l.kind), i, l);
    // Twelve atoms suit a plain or tabulated link. A tLink adds three, giving 15; otherwise atoms
    // 12 to 14 stay unset and must not be sent.
    int n = 12;
    if (l.kind == LINK_TLINK)
    {
        SETFLOAT(&out[12], l.VX);
        SETFLOAT(&out[13], l.VY);
        SETFLOAT(&out[14], l.VZ);
        n = 15;
    }
    outlet_anything(x->outlet, gensym("linkInfo"), n, out);
}

static void kova3d_massInfo(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    // The walk passes an index and not a record, so each answer starts from a fresh look at
    // x->masses.
    kova_infoWalk(x->masses, x->nbMass, argc, argv, [x](int32_t i) { kova3d_sendMassInfo(x, i); });
}

static void kova3d_linkInfo(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_infoWalk(x->links, x->nbLink, argc, argv, [x](int32_t i) { kova3d_sendLinkInfo(x, i); });
}

static void kova3d_infosL(t_kova3d *x)
{
    post("list of %d mass", x->nbMass);
    post("number, Id, mobile, mass, Damping, positionX Y Z, speedX Y Z, forcesX Y Z");
    for (int32_t i = 0; i < x->nbMass; i++)
    {
        const MassRecord3D &m = x->masses[i];
        // The record holds the inverse, so an invMass of 0.5 prints as 2 and an invMass of 0
        // prints as infinity.
        t_float M = 1 / m.invMass;
        post("masse %i: %s, %d, %f, %f, %f, %f, %f, %f, %f, %f, %f, %f, %f", i, m.Id->s_name, m.mobile, M, m.dEnv,
             m.posX, m.posY, m.posZ, m.speedX, m.speedY, m.speedZ, m.forceX, m.forceY, m.forceZ);
    }
    post("list of %d link", x->nbLink);
    post("number, Id, active, mass1, mass2, K, D, Pow, L, Lmin, Lmax");
    for (int32_t i = 0; i < x->nbLink; i++)
    {
        // Link ends are printed as table indices through mass1->num and mass2->num, which is right
        // only while num equals the slot.
        const LinkRecord3D &l = x->links[i];
        if (l.kind == LINK_TLINK)
            post("tLink %i: %s, %i, %i, %i, %f, %f, %f, %f, %f, %f, %f, %f, %f", i, l.Id->s_name,
                 static_cast<int>(l.active), l.mass1->num, l.mass2->num, l.K, l.D, l.Pow, l.L, l.Lmin, l.Lmax, l.VX,
                 l.VY, l.VZ);
        else
            kova_postLinkLine(i, l);
    }
}

const KovaMessage kova3d_info_messages[] = {
    {"massInfo", (t_method)kova3d_massInfo, KovaArgs::Free},
    {"linkInfo", (t_method)kova3d_linkInfo, KovaArgs::Free},
    {"massNumber", (t_method)kova_massNumberMessage<t_kova3d>, KovaArgs::Free},
    {"linkNumber", (t_method)kova_linkNumberMessage<t_kova3d>, KovaArgs::Free},
    {"infosL", (t_method)kova3d_infosL, KovaArgs::None},
    {"print", (t_method)kova3d_infosL, KovaArgs::None},
};
const size_t kova3d_info_messages_count = std::size(kova3d_info_messages);
