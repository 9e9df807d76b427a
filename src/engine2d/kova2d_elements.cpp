// Creating and deleting masses, links and hinges. Tables stay dense:
// elements occupy 0 .. count-1 in creation order, and every link end (and
// every hinge's third mass) refers to a live mass.

#include <cmath>
#include <iterator>

#include "../common/engine_elements.h"
#include "kova2d.h"

static void kova2d_mass(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    if (MassRecord2D *m = kova_storeMass(x, "kova2d", argc, argv))
    {
        m->posX = kova_floatAt(argc, argv, 3, 0);
        m->posY = kova_floatAt(argc, argv, 4, 0);
    }
}

// Stores one distance link between two mass indices, at rest at its current
// length; refused pairs store nothing. Returns the stored link, or null.
static LinkRecord2D *kova2d_create_link(t_kova2d *x, const KovaLinkParams &p, int32_t end1, int32_t end2,
                                        bool &fullReported)
{
    LinkRecord2D *l = kova_storeLink(x, "kova2d", p, end1, end2, fullReported);
    if (!l) return nullptr;
    l->L = kova2d_distance(*l->mass1, *l->mass2);
    l->prevLength = l->L;
    l->forceX = 0;
    l->forceY = 0;
    return l;
}

static void kova2d_link(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    KovaLinkParams p;
    p.Id = argc > 0 && kova_isSymbol(argv[0]) ? argv[0].a_w.w_symbol : gensym("link");
    p.K = kova_floatAt(argc, argv, 3, 0);
    p.D = kova_floatAt(argc, argv, 4, 0);
    p.Pow = kova_floatAt(argc, argv, 5, 1);
    p.Lmin = kova_floatAt(argc, argv, 6, -1000000);
    p.Lmax = kova_floatAt(argc, argv, 7, 1000000);
    p.kind = LINK_PLAIN;
    bool fullReported = false;
    auto store = [&](int32_t end1, int32_t end2) { kova2d_create_link(x, p, end1, end2, fullReported); };
    if (argc < 3 || !kova_linkEndForms(x->masses, x->nbMass, argv[1], argv[2], store)) store(0, 1);
}

// A link whose force acts through a fixed unit direction.
static void kova2d_tLink(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc < 7) return;
    KovaLinkParams p;
    p.Id = atom_getsymbolarg(0, argc, argv);
    p.K = atom_getfloatarg(3, argc, argv);
    p.D = atom_getfloatarg(4, argc, argv);
    t_float vx = atom_getfloatarg(5, argc, argv), vy = atom_getfloatarg(6, argc, argv);
    t_float n = kova2d_norm(vx, vy);
    // A direction without a length (or without a finite one) has no unit
    // vector: the link is made all the same, so that later indices stay as
    // the patch expects, with direction (0, 0), and the step skips its force.
    t_float VX = 0, VY = 0;
    if (n != 0 && std::isfinite(n))
    {
        VX = vx / n;
        VY = vy / n;
    }
    p.Pow = argc >= 8 ? atom_getfloatarg(7, argc, argv) : 1;
    p.Lmin = argc >= 9 ? atom_getfloatarg(8, argc, argv) : 0;
    p.Lmax = argc >= 10 ? atom_getfloatarg(9, argc, argv) : 1000000;
    p.kind = LINK_TLINK;
    bool fullReported = false;
    kova_linkEndForms(x->masses, x->nbMass, argv[1], argv[2], [&](int32_t end1, int32_t end2) {
        if (LinkRecord2D *l = kova2d_create_link(x, p, end1, end2, fullReported))
        {
            l->VX = VX;
            l->VY = VY;
        }
    });
}

static void kova2d_tabLink(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc < 6) return;
    KovaLinkParams p{atom_getsymbolarg(0, argc, argv), 1, 1, 1, 0, 1000000, LINK_TAB};
    bool fullReported = false;
    kova_tabLinkForms(x, argc, argv,
                      [&](int32_t end1, int32_t end2) { return kova2d_create_link(x, p, end1, end2, fullReported); });
}

// An angular spring at mass2 between the arms to mass1 and mass3, at rest at
// its current (unwrapped) angle.
static void kova2d_hinge(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    t_symbol *Id = argc > 0 && kova_isSymbol(argv[0]) ? argv[0].a_w.w_symbol : gensym("hinge");
    int32_t i1 = kova_toInt(kova_floatAt(argc, argv, 1, 0));
    int32_t i2 = kova_toInt(kova_floatAt(argc, argv, 2, 0));
    int32_t i3 = kova_toInt(kova_floatAt(argc, argv, 3, 0));
    if (!(i3 >= 0 && i3 < x->nbMass && i3 != i1 && i3 != i2)) return;
    KovaLinkParams p{Id, kova_floatAt(argc, argv, 4, 0), kova_floatAt(argc, argv, 5, 0), 1, -4, 4, LINK_HINGE};
    bool fullReported = false;
    LinkRecord2D *l = kova_storeLink(x, "kova2d", p, i1, i2, fullReported);
    if (!l) return;
    l->mass3 = &x->masses[i3];
    l->L = kova2d_getAngle(*l->mass1, *l->mass2, *l->mass3);
    l->prevLength = l->L;
    // A reused slot would otherwise report its last occupant's force until
    // the next step.
    l->forceX = 0;
    l->forceY = 0;
}

static void kova2d_delLink(t_kova2d *x, t_symbol *, int argc, t_atom *argv) { kova_delLinkForms(x, argc, argv); }

// A hinge's third mass counts as an end; the field is stale in the other
// kinds and never read there.
struct Kova2dEnds
{
    template <class Visit>
    void operator()(LinkRecord2D &l, Visit visit) const
    {
        visit(l.mass1);
        visit(l.mass2);
        if (l.kind == LINK_HINGE) visit(l.mass3);
    }
};

static void kova2d_delMass(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_delMassForms(x, argc, argv, Kova2dEnds{});
}

const KovaMessage kova2d_element_messages[] = {
    {"mass", (t_method)kova2d_mass, KovaArgs::Free},
    {"link", (t_method)kova2d_link, KovaArgs::Free},
    {"hinge", (t_method)kova2d_hinge, KovaArgs::Free},
    {"tLink", (t_method)kova2d_tLink, KovaArgs::Free},
    {"tabLink", (t_method)kova2d_tabLink, KovaArgs::Free},
    {"delLink", (t_method)kova2d_delLink, KovaArgs::Free},
    {"delMass", (t_method)kova2d_delMass, KovaArgs::Free},
};
const size_t kova2d_element_messages_count = std::size(kova2d_element_messages);
