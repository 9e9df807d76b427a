// Creating and deleting masses and links. Tables stay dense: elements occupy
// 0 .. count-1 in creation order, and every link end refers to a live mass.

#include <cstring>
#include <iterator>

#include "kova.h"

static void kova_mass(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    bool fullReported = false;
    int32_t slot = kova_massSlot(x, "kova", fullReported);
    if (slot < 0) return;
    MassRecord1D &m = x->masses[slot];
    m.Id = argc > 0 && kova_isSymbol(argv[0]) ? argv[0].a_w.w_symbol : gensym("mass");
    m.mobile = argc > 1 && kova_isFloat(argv[1]) ? kova_toInt(argv[1].a_w.w_float) : 1;
    t_float M = argc > 2 && kova_isFloat(argv[2]) ? argv[2].a_w.w_float : 1;
    if (M <= 0) M = 1;
    m.invMass = 1 / M;
    m.speedX = 0;
    m.posX = argc > 3 && kova_isFloat(argv[3]) ? argv[3].a_w.w_float : 0;
    m.forceX = 0;
    m.num = slot;
    m.dEnv = 0;
    m.overdamp = 0;
    x->nbMass = slot + 1;
}

struct KovaLinkParams
{
    t_symbol *Id;
    t_float K, D, Pow, Lmin, Lmax;
    int32_t kind;
};

// Stores one link between two mass indices; refused pairs store nothing.
// Returns the stored link, or null.
static LinkRecord1D *kova_create_link(t_kova *x, const KovaLinkParams &p, int32_t end1, int32_t end2,
                                      bool &fullReported)
{
    if (!(x->nbMass > 0 && end1 != end2 && end1 >= 0 && end2 >= 0 && end1 < x->nbMass && end2 < x->nbMass))
        return nullptr;
    int32_t slot = kova_linkSlot(x, "kova", fullReported);
    if (slot < 0) return nullptr;
    LinkRecord1D &l = x->links[slot];
    l.kind = p.kind;
    l.Id = p.Id;
    l.active = 1;
    l.mass1 = &x->masses[end1];
    l.mass2 = &x->masses[end2];
    l.K = p.K;
    l.D = p.D;
    l.Pow = p.Pow;
    l.Lmin = p.Lmin;
    l.Lmax = p.Lmax;
    l.L = kova_signedLength(l);
    l.prevLength = l.L;
    l.forceX = 0;
    x->nbLink = slot + 1;
    return &l;
}

// The four end forms shared by "link" and "tabLink": index or Id for each
// end. Returns false when atoms 1 and 2 fit none of them.
template <class Store>
static bool kova_linkEnds(t_kova *x, const t_atom &a1, const t_atom &a2, Store store)
{
    if (kova_isFloat(a1) && kova_isFloat(a2))
    {
        store(kova_toInt(a1.a_w.w_float), kova_toInt(a2.a_w.w_float));
    }
    else if (kova_isSymbol(a1) && kova_isFloat(a2))
    {
        t_symbol *s = a1.a_w.w_symbol;
        int32_t end2 = kova_toInt(a2.a_w.w_float);
        for (int32_t i = 0; i < x->nbMass; i++)
            if (x->masses[i].Id == s) store(i, end2);
    }
    else if (kova_isFloat(a1) && kova_isSymbol(a2))
    {
        int32_t end1 = kova_toInt(a1.a_w.w_float);
        t_symbol *s = a2.a_w.w_symbol;
        for (int32_t i = 0; i < x->nbMass; i++)
            if (x->masses[i].Id == s) store(end1, i);
    }
    else if (kova_isSymbol(a1) && kova_isSymbol(a2))
    {
        t_symbol *s1 = a1.a_w.w_symbol, *s2 = a2.a_w.w_symbol;
        // With one Id on both sides each pair is linked once, lower index first.
        for (int32_t i = 0; i < x->nbMass; i++)
        {
            if (x->masses[i].Id != s1) continue;
            for (int32_t j = 0; j < x->nbMass; j++)
                if (x->masses[j].Id == s2 && !(s1 == s2 && i > j)) store(i, j);
        }
    }
    else
        return false;
    return true;
}

static void kova_link(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    KovaLinkParams p;
    p.Id = argc > 0 && kova_isSymbol(argv[0]) ? argv[0].a_w.w_symbol : gensym("link");
    p.K = argc > 3 && kova_isFloat(argv[3]) ? argv[3].a_w.w_float : 0;
    p.D = argc > 4 && kova_isFloat(argv[4]) ? argv[4].a_w.w_float : 0;
    p.Pow = argc > 5 ? atom_getfloatarg(5, argc, argv) : 1;
    p.Lmin = argc > 6 ? atom_getfloatarg(6, argc, argv) : -1000000;
    p.Lmax = argc > 7 ? atom_getfloatarg(7, argc, argv) : 1000000;
    p.kind = LINK_PLAIN;
    bool fullReported = false;
    auto store = [&](int32_t end1, int32_t end2) { kova_create_link(x, p, end1, end2, fullReported); };
    if (argc < 3 || !kova_linkEnds(x, argv[1], argv[2], store)) store(0, 1);
}

static void kova_tabLink(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc < 3) return;
    KovaLinkParams p{atom_getsymbolarg(0, argc, argv), 1, 1, 1, -1000000, 1000000, LINK_TAB};
    t_symbol *KTab = atom_getsymbolarg(3, argc, argv);
    t_float LKTab = atom_getfloatarg(4, argc, argv);
    if (LKTab <= 0) LKTab = 1;
    t_symbol *DTab = atom_getsymbolarg(5, argc, argv);
    t_float LDTab = atom_getfloatarg(6, argc, argv);
    if (LDTab <= 0) LDTab = 1;
    bool fullReported = false;
    kova_linkEnds(x, argv[1], argv[2], [&](int32_t end1, int32_t end2) {
        if (LinkRecord1D *l = kova_create_link(x, p, end1, end2, fullReported))
        {
            l->KTab = KTab;
            l->LKTab = LKTab;
            l->DTab = DTab;
            l->LDTab = LDTab;
        }
    });
}

// Removes every link the predicate picks, the survivors closing up in order.
template <class Pick>
static void kova_removeLinks(t_kova *x, Pick pick)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < x->nbLink; i++)
    {
        if (pick(x->links[i])) continue;
        if (kept != i) x->links[kept] = x->links[i];
        kept++;
    }
    x->nbLink = kept;
}

static void kova_delLink_int(t_kova *x, int32_t index)
{
    if (index < 0 || index >= x->nbLink) return;
    x->nbLink -= 1;
    std::memmove(&x->links[index], &x->links[index + 1],
                 static_cast<size_t>(x->nbLink - index) * sizeof(LinkRecord1D));
}

static void kova_delLink(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc < 1) return;
    if (kova_isFloat(argv[0]))
        kova_delLink_int(x, kova_toInt(argv[0].a_w.w_float));
    else if (kova_isSymbol(argv[0]))
    {
        t_symbol *s = argv[0].a_w.w_symbol;
        kova_removeLinks(x, [s](const LinkRecord1D &l) { return l.Id == s; });
    }
}

static void kova_delMass_int(t_kova *x, int32_t k)
{
    if (k < 0 || k >= x->nbMass) return;
    kova_removeLinks(x, [k](const LinkRecord1D &l) { return l.mass1->num == k || l.mass2->num == k; });
    for (int32_t i = 0; i < x->nbLink; i++)
    {
        LinkRecord1D &l = x->links[i];
        if (l.mass1->num > k) l.mass1 -= 1;
        if (l.mass2->num > k) l.mass2 -= 1;
    }
    x->nbMass -= 1;
    for (int32_t i = k; i < x->nbMass; i++)
    {
        x->masses[i] = x->masses[i + 1];
        x->masses[i].num = i;
    }
}

static void kova_delMass(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    if (argc < 1) return;
    if (kova_isFloat(argv[0]))
    {
        kova_delMass_int(x, kova_toInt(argv[0].a_w.w_float));
        return;
    }
    if (!kova_isSymbol(argv[0])) return;
    t_symbol *s = argv[0].a_w.w_symbol;
    kova_removeLinks(x, [s](const LinkRecord1D &l) { return l.mass1->Id == s || l.mass2->Id == s; });
    int32_t removed = 0;
    for (int32_t k = 0; k < x->nbMass; k++)
    {
        if (x->masses[k].Id == s)
        {
            removed++;
            continue;
        }
        if (removed == 0) continue;
        int32_t to = k - removed;
        x->masses[to] = x->masses[k];
        x->masses[to].num = to;
        for (int32_t i = 0; i < x->nbLink; i++)
        {
            LinkRecord1D &l = x->links[i];
            if (l.mass1->num == k) l.mass1 = &x->masses[to];
            if (l.mass2->num == k) l.mass2 = &x->masses[to];
        }
    }
    x->nbMass -= removed;
}

const KovaMessage kova_element_messages[] = {
    {"mass", (t_method)kova_mass, KovaArgs::Free},
    {"link", (t_method)kova_link, KovaArgs::Free},
    {"tabLink", (t_method)kova_tabLink, KovaArgs::Free},
    {"delLink", (t_method)kova_delLink, KovaArgs::Free},
    {"delMass", (t_method)kova_delMass, KovaArgs::Free},
};
const size_t kova_element_messages_count = std::size(kova_element_messages);
