// Creating and deleting elements, the parts every message engine does alike:
// the mass and link slots with their common fields, the four end forms of
// link creation with their pair rule, and the deletions that keep the tables
// dense, the survivors in order, every link end on a live mass and every
// mass's num equal to its slot. What a dimension adds (positions, lengths,
// directions, a hinge's third mass) stays with its engine.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "args.h"
#include "element_select.h"
#include "engine_math.h"
#include "engine_object.h"

namespace {

// Atom i read as a float when it is present and a float, else the default.
inline t_float kova_floatAt(int argc, const t_atom *argv, int i, t_float otherwise)
{
    return argc > i && kova_isFloat(argv[i]) ? argv[i].a_w.w_float : otherwise;
}

// The common part of "mass": the slot by the table-full rule, then Id (atom 0
// when a symbol, else "mass"), mobile (atom 1 truncated, else 1), 1/M (atom 2,
// M = 1 when absent or not above 0), num, and every other field 0. Returns
// the record for the engine's positions, or null when the table has no slot.
template <class Engine>
auto *kova_storeMass(Engine *x, const char *className, int argc, const t_atom *argv)
{
    using Mass = std::remove_pointer_t<decltype(x->masses)>;
    bool reported = false;
    int32_t slot = kova_massSlot(x, className, reported);
    if (slot < 0) return static_cast<Mass *>(nullptr);
    Mass &m = x->masses[slot];
    m = Mass{};
    m.Id = argc > 0 && kova_isSymbol(argv[0]) ? argv[0].a_w.w_symbol : gensym("mass");
    m.mobile = argc > 1 && kova_isFloat(argv[1]) ? kova_toInt(argv[1].a_w.w_float) : 1;
    t_float M = kova_floatAt(argc, argv, 2, 1);
    if (M <= 0) M = 1;
    m.invMass = 1 / M;
    m.num = slot;
    x->nbMass = slot + 1;
    return &m;
}

struct KovaLinkParams
{
    t_symbol *Id;
    t_float K, D, Pow, Lmin, Lmax;
    int32_t kind;
};

// The common part of link creation between two mass indices: refused
// silently unless they differ and both lie in the table; then the slot by
// the table-full rule and the fields every kind has, active 1. Returns the
// record for the engine's length, rest length and force, or null.
template <class Engine>
auto *kova_storeLink(Engine *x, const char *className, const KovaLinkParams &p, int32_t end1, int32_t end2,
                     bool &fullReported)
{
    using Link = std::remove_pointer_t<decltype(x->links)>;
    if (!(end1 != end2 && end1 >= 0 && end2 >= 0 && end1 < x->nbMass && end2 < x->nbMass))
        return static_cast<Link *>(nullptr);
    int32_t slot = kova_linkSlot(x, className, fullReported);
    if (slot < 0) return static_cast<Link *>(nullptr);
    Link &l = x->links[slot];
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
    x->nbLink = slot + 1;
    return &l;
}

// The four end forms of link creation, by the types of atoms a1 and a2:
// index or Id for each end; store(end1, end2) for each pair. With one Id on
// both sides each pair is linked once, lower index first. Returns false when
// the atoms fit none of the forms.
template <class Mass, class Store>
bool kova_linkEndForms(Mass *masses, const int32_t &nbMass, const t_atom &a1, const t_atom &a2, Store store)
{
    if (kova_isFloat(a1) && kova_isFloat(a2))
    {
        store(kova_toInt(a1.a_w.w_float), kova_toInt(a2.a_w.w_float));
    }
    else if (kova_isSymbol(a1) && kova_isFloat(a2))
    {
        t_symbol *s = a1.a_w.w_symbol;
        int32_t end2 = kova_toInt(a2.a_w.w_float);
        for (int32_t i = 0; i < nbMass; i++)
            if (masses[i].Id == s) store(i, end2);
    }
    else if (kova_isFloat(a1) && kova_isSymbol(a2))
    {
        int32_t end1 = kova_toInt(a1.a_w.w_float);
        t_symbol *s = a2.a_w.w_symbol;
        for (int32_t i = 0; i < nbMass; i++)
            if (masses[i].Id == s) store(end1, i);
    }
    else if (kova_isSymbol(a1) && kova_isSymbol(a2))
    {
        t_symbol *s1 = a1.a_w.w_symbol, *s2 = a2.a_w.w_symbol;
        for (int32_t i = 0; i < nbMass; i++)
        {
            if (masses[i].Id != s1) continue;
            for (int32_t j = 0; j < nbMass; j++)
                if (masses[j].Id == s2 && !(s1 == s2 && i > j)) store(i, j);
        }
    }
    else
        return false;
    return true;
}

// "tabLink" after the engine's own count test: every pair of the end forms of
// atoms 1 and 2 gets a link of the parameters p and the curves of atoms 3 to
// 6 (KTab, LKTab, DTab, LDTab; a scale not above 0 becomes 1). create(end1,
// end2) is the engine's link creation, returning the stored link or null.
template <class Engine, class Create>
void kova_tabLinkForms(Engine *x, int argc, const t_atom *argv, Create create)
{
    t_symbol *KTab = atom_getsymbolarg(3, argc, argv);
    t_float LKTab = kova_curveScale(atom_getfloatarg(4, argc, argv));
    t_symbol *DTab = atom_getsymbolarg(5, argc, argv);
    t_float LDTab = kova_curveScale(atom_getfloatarg(6, argc, argv));
    kova_linkEndForms(x->masses, x->nbMass, argv[1], argv[2], [&](int32_t end1, int32_t end2) {
        if (auto *l = create(end1, end2))
        {
            l->KTab = KTab;
            l->LKTab = LKTab;
            l->DTab = DTab;
            l->LDTab = LDTab;
        }
    });
}

// Removes every link the predicate picks, the survivors closing up in order.
template <class Engine, class Pick>
void kova_removeLinks(Engine *x, Pick pick)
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

template <class Engine>
void kova_delLink_int(Engine *x, int32_t index)
{
    if (index < 0 || index >= x->nbLink) return;
    x->nbLink -= 1;
    std::memmove(&x->links[index], &x->links[index + 1],
                 static_cast<size_t>(x->nbLink - index) * sizeof(*x->links));
}

// "delLink": an index, or every link of an Id.
template <class Engine>
void kova_delLinkForms(Engine *x, int argc, const t_atom *argv)
{
    if (argc < 1) return;
    if (kova_isFloat(argv[0]))
        kova_delLink_int(x, kova_toInt(argv[0].a_w.w_float));
    else if (kova_isSymbol(argv[0]))
    {
        t_symbol *s = argv[0].a_w.w_symbol;
        kova_removeLinks(x, [s](const auto &l) { return l.Id == s; });
    }
}

// The ends of a link that mass deletion examines and re-points:
// ends(link, visit) calls visit(Mass *&end) for each. Most links have two;
// the plane's hinge adds its third mass.
struct KovaTwoEnds
{
    template <class Link, class Visit>
    void operator()(Link &l, Visit visit) const
    {
        visit(l.mass1);
        visit(l.mass2);
    }
};

template <class Link, class Ends, class Test>
bool kova_anyEnd(Link &l, Ends ends, Test test)
{
    bool hit = false;
    ends(l, [&](auto *&m) { hit = hit || test(*m); });
    return hit;
}

// Removes mass k with every link that has an end on it; the later masses
// move down one slot and the ends on them follow.
template <class Engine, class Ends>
void kova_delMass_int(Engine *x, int32_t k, Ends ends)
{
    if (k < 0 || k >= x->nbMass) return;
    kova_removeLinks(x, [&](auto &l) { return kova_anyEnd(l, ends, [k](const auto &m) { return m.num == k; }); });
    for (int32_t i = 0; i < x->nbLink; i++)
        ends(x->links[i], [k](auto *&m) {
            if (m->num > k) m -= 1;
        });
    x->nbMass -= 1;
    for (int32_t i = k; i < x->nbMass; i++)
    {
        x->masses[i] = x->masses[i + 1];
        x->masses[i].num = i;
    }
}

// Removes every mass of Id s and every link with an end on one, in one
// compacting pass; each moved mass re-points the ends that referred to it.
template <class Engine, class Ends>
void kova_delMassId(Engine *x, t_symbol *s, Ends ends)
{
    kova_removeLinks(x, [&](auto &l) { return kova_anyEnd(l, ends, [s](const auto &m) { return m.Id == s; }); });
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
            ends(x->links[i], [&](auto *&m) {
                if (m->num == k) m = &x->masses[to];
            });
    }
    x->nbMass -= removed;
}

// "delMass": an index, or every mass of an Id.
template <class Engine, class Ends>
void kova_delMassForms(Engine *x, int argc, const t_atom *argv, Ends ends)
{
    if (argc < 1) return;
    if (kova_isFloat(argv[0]))
        kova_delMass_int(x, kova_toInt(argv[0].a_w.w_float), ends);
    else if (kova_isSymbol(argv[0]))
        kova_delMassId(x, argv[0].a_w.w_symbol, ends);
}

// Which ends "setEnd1", "setEnd2" and "setEnd" move.
enum class KovaEnds
{
    First,   // "setEnd1": link, mass
    Second,  // "setEnd2": link, mass
    Both,    // "setEnd": link, mass 1, mass 2
};

// Reconnection: the link at a clamped index, or every link of an Id, takes
// the masses at clamped indices as its end or ends (they may coincide), and
// remeasure(link) then measures it anew, so that its damping sees only the
// change of length since the message. Masses are named by index only; with
// no mass at all a link has nowhere to go and stays as it is.
template <class Engine, class Remeasure>
void kova_setEndForms(Engine *x, KovaEnds which, int argc, const t_atom *argv, Remeasure remeasure)
{
    int ends = which == KovaEnds::Both ? 2 : 1;
    if (argc != 1 + ends) return;
    int32_t m[2] = {0, 0};
    for (int e = 0; e < ends; e++)
        if (!kova_isFloat(argv[1 + e]) || !kova_clampIndex(argv[1 + e].a_w.w_float, x->nbMass, m[e])) return;
    kova_selectOne(x->links, x->nbLink, argv[0], [&](auto &l) {
        if (which != KovaEnds::Second) l.mass1 = &x->masses[m[0]];
        if (which == KovaEnds::Second) l.mass2 = &x->masses[m[0]];
        if (which == KovaEnds::Both) l.mass2 = &x->masses[m[1]];
        remeasure(l);
    });
}

}  // namespace
