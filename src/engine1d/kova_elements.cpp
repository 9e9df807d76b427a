// Creating and deleting masses and links. Tables stay dense: elements occupy
// 0 .. count-1 in creation order, and every link end refers to a live mass.

#include <iterator>

#include "../common/engine_elements.h"
#include "kova.h"

static void kova_mass(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    if (MassRecord1D *m = kova_storeMass(x, "kova", argc, argv)) m->posX = kova_floatAt(argc, argv, 3, 0);
}

// Stores one link between two mass indices, at rest at its signed length;
// refused pairs store nothing. Returns the stored link, or null.
static LinkRecord1D *kova_create_link(t_kova *x, const KovaLinkParams &p, int32_t end1, int32_t end2,
                                      bool &fullReported)
{
    LinkRecord1D *l = kova_storeLink(x, "kova", p, end1, end2, fullReported);
    if (!l) return nullptr;
    l->L = kova_signedLength(*l);
    l->prevLength = l->L;
    l->forceX = 0;
    return l;
}

static void kova_link(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    KovaLinkParams p;
    p.Id = argc > 0 && kova_isSymbol(argv[0]) ? argv[0].a_w.w_symbol : gensym("link");
    p.K = kova_floatAt(argc, argv, 3, 0);
    p.D = kova_floatAt(argc, argv, 4, 0);
    p.Pow = argc > 5 ? atom_getfloatarg(5, argc, argv) : 1;
    p.Lmin = argc > 6 ? atom_getfloatarg(6, argc, argv) : -1000000;
    p.Lmax = argc > 7 ? atom_getfloatarg(7, argc, argv) : 1000000;
    p.kind = LINK_PLAIN;
    bool fullReported = false;
    auto store = [&](int32_t end1, int32_t end2) { kova_create_link(x, p, end1, end2, fullReported); };
    if (argc < 3 || !kova_linkEndForms(x->masses, x->nbMass, argv[1], argv[2], store)) store(0, 1);
}

static void kova_tabLink(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc < 3) return;
    KovaLinkParams p{atom_getsymbolarg(0, argc, argv), 1, 1, 1, -1000000, 1000000, LINK_TAB};
    bool fullReported = false;
    kova_tabLinkForms(x, argc, argv,
                      [&](int32_t end1, int32_t end2) { return kova_create_link(x, p, end1, end2, fullReported); });
}

static void kova_delLink(t_kova *x, t_symbol *, int argc, t_atom *argv) { kova_delLinkForms(x, argc, argv); }

static void kova_delMass(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_delMassForms(x, argc, argv, KovaTwoEnds{});
}

const KovaMessage kova_element_messages[] = {
    {"mass", (t_method)kova_mass, KovaArgs::Free},
    {"link", (t_method)kova_link, KovaArgs::Free},
    {"tabLink", (t_method)kova_tabLink, KovaArgs::Free},
    {"delLink", (t_method)kova_delLink, KovaArgs::Free},
    {"delMass", (t_method)kova_delMass, KovaArgs::Free},
};
const size_t kova_element_messages_count = std::size(kova_element_messages);
