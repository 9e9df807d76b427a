// Creating and deleting masses and links. Tables stay dense: elements occupy
// 0 .. count-1 in creation order, and every link end refers to a live mass.

#include <iterator>

#include "../common/engine_elements.h"
#include "kova3d.h"

static void kova3d_mass(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    MassRecord3D *m = kova_storeMass(x, "kova3d", argc, argv);
    if (!m) return;
    m->posX = kova_floatAt(argc, argv, 3, 0);
    m->posY = kova_floatAt(argc, argv, 4, 0);
    m->posZ = kova_floatAt(argc, argv, 5, 0);
}

// The shared part of link creation, then what space adds: the link starts at
// rest at its present length.
static LinkRecord3D *kova3d_create_link(t_kova3d *x, const KovaLinkParams &p, int32_t i, int32_t j,
                                        bool &fullReported)
{
    LinkRecord3D *l = kova_storeLink(x, "kova3d", p, i, j, fullReported);
    if (!l) return nullptr;
    l->L = l->prevLength = kova3d_linkLength(*l);
    l->forceX = l->forceY = l->forceZ = 0;
    return l;
}

template <class Store>
static bool kova3d_linkEnds(t_kova3d *x, int argc, const t_atom *argv, Store store)
{
    return argc >= 3 && kova_linkEndForms(x->masses, x->nbMass, argv[1], argv[2], store);
}

static void kova3d_link(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    KovaLinkParams p;
    p.Id = argc > 0 && kova_isSymbol(argv[0]) ? argv[0].a_w.w_symbol : gensym("link");
    p.kind = LINK_PLAIN;
    p.K = kova_floatAt(argc, argv, 3, 0);
    p.D = kova_floatAt(argc, argv, 4, 0);
    p.Pow = kova_floatAt(argc, argv, 5, 1);
    p.Lmin = kova_floatAt(argc, argv, 6, -1000000);
    p.Lmax = kova_floatAt(argc, argv, 7, 1000000);
    bool fullReported = false;
    auto store = [&](int32_t i, int32_t j) { kova3d_create_link(x, p, i, j, fullReported); };
    if (!kova3d_linkEnds(x, argc, argv, store)) store(0, 1);
}

// A direction-bound link: the force components are weighed by a fixed unit
// direction. A zero or non-finite direction cannot be made unit; such a link
// gets the direction (0, 0, 0) and pulls nothing.
static void kova3d_tLink(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    KovaLinkParams p;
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
    kova3d_linkEnds(x, argc, argv, [&](int32_t i, int32_t j) {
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
    KovaLinkParams p{atom_getsymbolarg(0, argc, argv), 1, 1, 1, 0, 1000000, LINK_TAB};
    bool fullReported = false;
    kova_tabLinkForms(x, argc, argv,
                      [&](int32_t i, int32_t j) { return kova3d_create_link(x, p, i, j, fullReported); });
}

static void kova3d_delLink(t_kova3d *x, t_symbol *, int argc, t_atom *argv) { kova_delLinkForms(x, argc, argv); }

static void kova3d_delMass(t_kova3d *x, t_symbol *, int argc, t_atom *argv) { kova_delMassForms(x, argc, argv, KovaTwoEnds{}); }

const KovaMessage kova3d_element_messages[] = {
    {"mass", (t_method)kova3d_mass, KovaArgs::Free},
    {"link", (t_method)kova3d_link, KovaArgs::Free},
    {"tLink", (t_method)kova3d_tLink, KovaArgs::Free},
    {"tabLink", (t_method)kova3d_tabLink, KovaArgs::Free},
    {"delLink", (t_method)kova3d_delLink, KovaArgs::Free},
    {"delMass", (t_method)kova3d_delMass, KovaArgs::Free},
};
const size_t kova3d_element_messages_count = std::size(kova3d_element_messages);
