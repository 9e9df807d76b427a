// Table outputs: a quantity of every element, or of the elements of one Id,
// written into a named array for drawing. Only whole elements are written;
// words past the last one written keep what they held.

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "../common/pd_array.h"
#include "kova_outputs.h"

// Writes one element's k words.
template <class Record>
using KovaPut = void (*)(const Record &, t_word *);

template <class Record, t_float (*value)(const Record &)>
static void kova_putOne(const Record &r, t_word *w)
{
    w[0].w_float = value(r);
}

static void kova_putEnds(const LinkRecord1D &l, t_word *w)
{
    w[0].w_float = kova_linkEnd1Value(l);
    w[1].w_float = kova_linkEnd2Value(l);
}

// "<array>" writes every element from word 0 on; "<array> <Id>" packs the
// elements of that Id from word 0 on. Any other layout does nothing.
template <class Record, int k, KovaPut<Record> put>
static void kova_writeTable(t_kova *x, const Record *table, int32_t count, int argc, const t_atom *argv)
{
    bool all = argc == 1 && kova_isSymbol(argv[0]);
    bool byId = argc == 2 && kova_isSymbol(argv[0]) && kova_isSymbol(argv[1]);
    if (!all && !byId) return;
    KovaArray a;
    if (!kova_findArray(x, argv[0].a_w.w_symbol, "bad template for tabwrite", a)) return;
    if (all)
    {
        int64_t n = std::min<int64_t>(count, a.size / k);
        for (int64_t e = 0; e < n; e++) put(table[e], a.words + k * e);
    }
    else
    {
        // Signed, so that an array shorter than one element takes nothing.
        t_symbol *s = argv[1].a_w.w_symbol;
        int64_t last = static_cast<int64_t>(a.size) - k;
        int64_t w = 0;
        for (int32_t j = 0; j < count && w <= last; j++)
        {
            if (table[j].Id != s) continue;
            put(table[j], a.words + w);
            w += k;
        }
    }
    garray_redraw(a.garray);
}

template <t_float (*value)(const MassRecord1D &)>
static void kova_writeMasses(t_kova *x, int argc, const t_atom *argv)
{
    kova_writeTable<MassRecord1D, 1, kova_putOne<MassRecord1D, value>>(x, x->masses, x->nbMass, argc, argv);
}

template <t_float (*value)(const LinkRecord1D &)>
static void kova_writeLinks(t_kova *x, int argc, const t_atom *argv)
{
    kova_writeTable<LinkRecord1D, 1, kova_putOne<LinkRecord1D, value>>(x, x->links, x->nbLink, argc, argv);
}

static void kova_massesPosT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeMasses<kova_massPosValue>(x, argc, argv);
}

static void kova_massesSpeedsT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeMasses<kova_massSpeedValue>(x, argc, argv);
}

static void kova_massesForcesT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeMasses<kova_massForceValue>(x, argc, argv);
}

static void kova_linksPosT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeLinks<kova_linkPosValue>(x, argc, argv);
}

static void kova_linksLengthT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeLinks<kova_linkLengthValue>(x, argc, argv);
}

static void kova_linksPosSpeedT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeLinks<kova_linkPosSpeedValue>(x, argc, argv);
}

static void kova_linksLengthSpeedT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeLinks<kova_linkLengthSpeedValue>(x, argc, argv);
}

static void kova_linkEndT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeTable<LinkRecord1D, 2, kova_putEnds>(x, x->links, x->nbLink, argc, argv);
}

static void kova_linkEnd1T(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeLinks<kova_linkEnd1Value>(x, argc, argv);
}

static void kova_linkEnd2T(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_writeLinks<kova_linkEnd2Value>(x, argc, argv);
}

const KovaMessage kova_table_messages[] = {
    {"massesPosT", (t_method)kova_massesPosT, KovaArgs::Free},
    {"massesPosXT", (t_method)kova_massesPosT, KovaArgs::Free},
    {"massPosT", (t_method)kova_massesPosT, KovaArgs::Free},
    {"massPosXT", (t_method)kova_massesPosT, KovaArgs::Free},
    {"massesSpeedsT", (t_method)kova_massesSpeedsT, KovaArgs::Free},
    {"massesSpeedsXT", (t_method)kova_massesSpeedsT, KovaArgs::Free},
    {"massSpeedT", (t_method)kova_massesSpeedsT, KovaArgs::Free},
    {"massSpeedXT", (t_method)kova_massesSpeedsT, KovaArgs::Free},
    {"massesForcesT", (t_method)kova_massesForcesT, KovaArgs::Free},
    {"massesForcesXT", (t_method)kova_massesForcesT, KovaArgs::Free},
    {"massForceT", (t_method)kova_massesForcesT, KovaArgs::Free},
    {"massForceXT", (t_method)kova_massesForcesT, KovaArgs::Free},
    {"linksPosT", (t_method)kova_linksPosT, KovaArgs::Free},
    {"linksPosXT", (t_method)kova_linksPosT, KovaArgs::Free},
    {"linkPosT", (t_method)kova_linksPosT, KovaArgs::Free},
    {"linkPosXT", (t_method)kova_linksPosT, KovaArgs::Free},
    {"linksLengthT", (t_method)kova_linksLengthT, KovaArgs::Free},
    {"linksLengthXT", (t_method)kova_linksLengthT, KovaArgs::Free},
    {"linkLengthT", (t_method)kova_linksLengthT, KovaArgs::Free},
    {"linkLengthXT", (t_method)kova_linksLengthT, KovaArgs::Free},
    {"linksPosSpeedT", (t_method)kova_linksPosSpeedT, KovaArgs::Free},
    {"linksPosSpeedXT", (t_method)kova_linksPosSpeedT, KovaArgs::Free},
    {"linkPosSpeedT", (t_method)kova_linksPosSpeedT, KovaArgs::Free},
    {"linkPosSpeedXT", (t_method)kova_linksPosSpeedT, KovaArgs::Free},
    {"linksLengthSpeedT", (t_method)kova_linksLengthSpeedT, KovaArgs::Free},
    {"linksLengthSpeedXT", (t_method)kova_linksLengthSpeedT, KovaArgs::Free},
    {"linkLengthSpeedT", (t_method)kova_linksLengthSpeedT, KovaArgs::Free},
    {"linkLengthSpeedXT", (t_method)kova_linksLengthSpeedT, KovaArgs::Free},
    {"linksEndT", (t_method)kova_linkEndT, KovaArgs::Free},
    {"linkEndXT", (t_method)kova_linkEndT, KovaArgs::Free},
    {"linkEnd1T", (t_method)kova_linkEnd1T, KovaArgs::Free},
    {"linkEnd1XT", (t_method)kova_linkEnd1T, KovaArgs::Free},
    {"linkEnd2T", (t_method)kova_linkEnd2T, KovaArgs::Free},
    {"linkEnd2XT", (t_method)kova_linkEnd2T, KovaArgs::Free},
};
const size_t kova_table_messages_count = std::size(kova_table_messages);
