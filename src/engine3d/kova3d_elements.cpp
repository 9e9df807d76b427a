// Creating and deleting masses and links. Tables stay dense: elements occupy
// 0 .. count-1 in creation order, and every link end refers to a live mass.

#include <iterator>

#include "kova3d.h"

static void kova3d_mass(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    bool reported = false;
    int32_t slot = kova_massSlot(x, "kova3d", reported);
    if (slot < 0) return;
    MassRecord3D &m = x->masses[slot];
    m.Id = argc > 0 && kova_isSymbol(argv[0]) ? argv[0].a_w.w_symbol : gensym("mass");
    m.mobile = argc > 1 && kova_isFloat(argv[1]) ? kova_toInt(argv[1].a_w.w_float) : 1;
    t_float M = argc > 2 && kova_isFloat(argv[2]) ? argv[2].a_w.w_float : 1;
    if (M <= 0) M = 1;
    m.invMass = 1 / M;
    m.speedX = m.speedY = m.speedZ = 0;
    m.posX = argc > 3 && kova_isFloat(argv[3]) ? argv[3].a_w.w_float : 0;
    m.posY = argc > 4 && kova_isFloat(argv[4]) ? argv[4].a_w.w_float : 0;
    m.posZ = argc > 5 && kova_isFloat(argv[5]) ? argv[5].a_w.w_float : 0;
    m.forceX = m.forceY = m.forceZ = 0;
    m.num = slot;
    m.dEnv = m.dEnvOffset = m.overdamp = 0;
    x->nbMass = slot + 1;
}

struct Kova3dLinkParams
{
    t_symbol *Id;
    int32_t kind;
    t_float K, D, Pow, Lmin, Lmax;
};

// Stores one link between two different masses in use; other pairs store
// nothing. Returns the stored link, or null.
static LinkRecord3D *kova3d_create_link(t_kova3d *x, const Kova3dLinkParams &p, int32_t i, int32_t j,
                                        bool &fullReported)
{
    if (!(i != j && i >= 0 && j >= 0 && i < x->nbMass && j < x->nbMass)) return nullptr;
    int32_t slot = kova_linkSlot(x, "kova3d", fullReported);
    if (slot < 0) return nullptr;
    LinkRecord3D &l = x->links[slot];
    l.kind = p.kind;
    l.Id = p.Id;
    l.active = 1;
    l.mass1 = &x->masses[i];
    l.mass2 = &x->masses[j];
    l.K = p.K;
    l.D = p.D;
    l.L = kova3d_linkLength(l);
    l.Pow = p.Pow;
    l.Lmin = p.Lmin;
    l.Lmax = p.Lmax;
    l.prevLength = l.L;
    l.forceX = l.forceY = l.forceZ = 0;
    x->nbLink = slot + 1;
    return &l;
}

static t_float kova3d_floatAt(int argc, const t_atom *argv, int i, t_float fallback)
{
    return argc > i && kova_isFloat(argv[i]) ? argv[i].a_w.w_float : fallback;
}

static void kova3d_link(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    Kova3dLinkParams p;
    p.Id = argc > 0 && kova_isSymbol(argv[0]) ? argv[0].a_w.w_symbol : gensym("link");
    p.kind = LINK_PLAIN;
    p.K = kova3d_floatAt(argc, argv, 3, 0);
    p.D = kova3d_floatAt(argc, argv, 4, 0);
    p.Pow = kova3d_floatAt(argc, argv, 5, 1);
    p.Lmin = kova3d_floatAt(argc, argv, 6, -1000000);
    p.Lmax = kova3d_floatAt(argc, argv, 7, 1000000);
    bool fullReported = false;
    auto store = [&](int32_t i, int32_t j) { kova3d_create_link(x, p, i, j, fullReported); };
    if (argc < 3 || !kova_linkEnds(x, argv[1], argv[2], store)) store(0, 1);
}

// A direction-bound link: the force components are weighed by a fixed unit
// direction. A zero or non-finite direction cannot be made unit; such a link
// gets the direction (0, 0, 0) and pulls nothing.
static void kova3d_tLink(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc < 3) return;
    Kova3dLinkParams p;
    p.Id = atom_getsymbolarg(0, argc, argv);
    p.kind = LINK_TLINK;
    p.K = atom_getfloatarg(3, argc, argv);
    p.D = atom_getfloatarg(4, argc, argv);
    t_float VX = atom_getfloatarg(5, argc, argv), VY = atom_getfloatarg(6, argc, argv),
            VZ = atom_getfloatarg(7, argc, argv);
    p.Pow = argc > 8 ? atom_getfloatarg(8, argc, argv) : 1;
    p.Lmin = argc > 9 ? atom_getfloatarg(9, argc, argv) : 0;
    p.Lmax = argc > 10 ? atom_getfloatarg(10, argc, argv) : 1000000;
    t_float n = kova3d_norm(VX, VY, VZ);
    if (n != 0 && n - n == 0)
    {
        VX /= n;
        VY /= n;
        VZ /= n;
    }
    else
        VX = VY = VZ = 0;
    bool fullReported = false;
    kova_linkEnds(x, argv[1], argv[2], [&](int32_t i, int32_t j) {
        if (LinkRecord3D *l = kova3d_create_link(x, p, i, j, fullReported))
        {
            l->VX = VX;
            l->VY = VY;
            l->VZ = VZ;
        }
    });
}

static void kova3d_tabLink(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc < 3) return;
    Kova3dLinkParams p{atom_getsymbolarg(0, argc, argv), LINK_TAB, 1, 1, 1, 0, 1000000};
    t_symbol *KTab = atom_getsymbolarg(3, argc, argv);
    t_float LKTab = atom_getfloatarg(4, argc, argv);
    if (LKTab <= 0) LKTab = 1;
    t_symbol *DTab = atom_getsymbolarg(5, argc, argv);
    t_float LDTab = atom_getfloatarg(6, argc, argv);
    if (LDTab <= 0) LDTab = 1;
    bool fullReported = false;
    kova_linkEnds(x, argv[1], argv[2], [&](int32_t i, int32_t j) {
        if (LinkRecord3D *l = kova3d_create_link(x, p, i, j, fullReported))
        {
            l->KTab = KTab;
            l->LKTab = LKTab;
            l->DTab = DTab;
            l->LDTab = LDTab;
        }
    });
}

static void kova3d_delLink(t_kova3d *x, t_symbol *, int argc, t_atom *argv) { kova_delLinkMessage(x, argc, argv); }

static void kova3d_delMass(t_kova3d *x, t_symbol *, int argc, t_atom *argv) { kova_delMassMessage(x, argc, argv); }

const KovaMessage kova3d_element_messages[] = {
    {"mass", (t_method)kova3d_mass, KovaArgs::Free},
    {"link", (t_method)kova3d_link, KovaArgs::Free},
    {"tLink", (t_method)kova3d_tLink, KovaArgs::Free},
    {"tabLink", (t_method)kova3d_tabLink, KovaArgs::Free},
    {"delLink", (t_method)kova3d_delLink, KovaArgs::Free},
    {"delMass", (t_method)kova3d_delMass, KovaArgs::Free},
};
const size_t kova3d_element_messages_count = std::size(kova3d_element_messages);
