// Element information, counts and the console listing. Answers go out in the
// middle of a walk and the receiver may send messages back (delete, reset),
// so each answer is built on the stack from the record as it is then.

#include <iterator>

#include "../common/element_select.h"
#include "kova3d.h"

static t_symbol *kova3d_kindName(int32_t kind)
{
    switch (kind)
    {
    case LINK_PLAIN: return gensym("link");
    case LINK_TLINK: return gensym("tLink");
    case LINK_TAB: return gensym("tabLink");
    default: return nullptr;  // this engine makes no other kind
    }
}

static void kova3d_sendMassInfo(t_kova3d *x, int32_t i)
{
    const MassRecord3D &m = x->masses[i];
    t_atom out[14];
    SETFLOAT(&out[0], i);
    SETSYMBOL(&out[1], m.Id);
    SETFLOAT(&out[2], m.mobile);
    SETFLOAT(&out[3], 1 / m.invMass);
    SETFLOAT(&out[4], m.dEnv);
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

static void kova3d_sendLinkInfo(t_kova3d *x, int32_t i)
{
    const LinkRecord3D &l = x->links[i];
    t_symbol *kind = kova3d_kindName(l.kind);
    if (!kind) return;
    t_atom out[15];
    int n = 12;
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
    kova_infoWalk(x->masses, x->nbMass, argc, argv, [x](int32_t i) { kova3d_sendMassInfo(x, i); });
}

static void kova3d_linkInfo(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_infoWalk(x->links, x->nbLink, argc, argv, [x](int32_t i) { kova3d_sendLinkInfo(x, i); });
}

// No atom counts the table, one symbol the elements of that Id.
template <class Record>
static void kova3d_count(t_kova3d *x, const char *answer, const Record *table, int32_t count, int argc,
                         t_atom *argv)
{
    int32_t n = 0;
    if (argc == 0)
        n = count;
    else if (argc == 1 && kova_isSymbol(argv[0]))
        kova_forEachId(table, count, argv[0].a_w.w_symbol, [&n](const Record &, int32_t) { n++; });
    else
        return;
    t_atom out;
    SETFLOAT(&out, n);
    outlet_anything(x->outlet, gensym(answer), 1, &out);
}

static void kova3d_massNumber(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_count(x, "massNumber", x->masses, x->nbMass, argc, argv);
}

static void kova3d_linkNumber(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova3d_count(x, "linkNumber", x->links, x->nbLink, argc, argv);
}

static void kova3d_infosL(t_kova3d *x)
{
    post("list of %d mass", x->nbMass);
    post("number, Id, mobile, mass, Damping, positionX Y Z, speedX Y Z, forcesX Y Z");
    for (int32_t i = 0; i < x->nbMass; i++)
    {
        const MassRecord3D &m = x->masses[i];
        t_float M = 1 / m.invMass;
        post("masse %i: %s, %d, %f, %f, %f, %f, %f, %f, %f, %f, %f, %f, %f", i, m.Id->s_name, m.mobile, M, m.dEnv,
             m.posX, m.posY, m.posZ, m.speedX, m.speedY, m.speedZ, m.forceX, m.forceY, m.forceZ);
    }
    post("list of %d link", x->nbLink);
    post("number, Id, active, mass1, mass2, K, D, Pow, L, Lmin, Lmax");
    for (int32_t i = 0; i < x->nbLink; i++)
    {
        const LinkRecord3D &l = x->links[i];
        int active = static_cast<int>(l.active);
        if (l.kind == LINK_PLAIN)
            post("link %i: %s, %i, %i, %i, %f, %f, %f, %f, %f, %f", i, l.Id->s_name, active, l.mass1->num,
                 l.mass2->num, l.K, l.D, l.Pow, l.L, l.Lmin, l.Lmax);
        else if (l.kind == LINK_TLINK)
            post("tLink %i: %s, %i, %i, %i, %f, %f, %f, %f, %f, %f, %f, %f, %f", i, l.Id->s_name, active,
                 l.mass1->num, l.mass2->num, l.K, l.D, l.Pow, l.L, l.Lmin, l.Lmax, l.VX, l.VY, l.VZ);
        else if (l.kind == LINK_TAB)
            post("tabLink %i: %s, %i, %i, %i, %f, %f, %s, %f, %s, %f", i, l.Id->s_name, active, l.mass1->num,
                 l.mass2->num, l.K, l.D, l.KTab->s_name, l.LKTab, l.DTab->s_name, l.LDTab);
    }
}

const KovaMessage kova3d_info_messages[] = {
    {"massInfo", (t_method)kova3d_massInfo, KovaArgs::Free},
    {"linkInfo", (t_method)kova3d_linkInfo, KovaArgs::Free},
    {"massNumber", (t_method)kova3d_massNumber, KovaArgs::Free},
    {"linkNumber", (t_method)kova3d_linkNumber, KovaArgs::Free},
    {"infosL", (t_method)kova3d_infosL, KovaArgs::None},
    {"print", (t_method)kova3d_infosL, KovaArgs::None},
};
const size_t kova3d_info_messages_count = std::size(kova3d_info_messages);
