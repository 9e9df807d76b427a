// The table outputs of the message engines: k words per element written into
// a named array, for drawing. Only whole elements are written; words past the
// last one written keep what they held. The records and the k words of each
// element are the engine's own, the writing is the same in every engine.
#pragma once

#include <algorithm>
#include <cstdint>

#include "args.h"
#include "pd_array.h"

namespace {

// Writes one element's k words.
template <class Record>
using KovaPut = void (*)(const Record &, t_word *);

// A one-word output of one quantity.
template <class Record, t_float (*value)(const Record &)>
void kova_putOne(const Record &r, t_word *w)
{
    w[0].w_float = value(r);
}

// "<array>" writes every element from word 0 on; "<array> <Id>" packs the
// elements of that Id from word 0 on. Any other layout does nothing, and the
// array is redrawn after either form, also when nothing was written.
template <class Record, int k, KovaPut<Record> put>
void kova_writeTable(void *owner, const Record *table, int32_t count, int argc, const t_atom *argv)
{
    bool all = argc == 1 && kova_isSymbol(argv[0]);
    bool byId = argc == 2 && kova_isSymbol(argv[0]) && kova_isSymbol(argv[1]);
    if (!all && !byId) return;
    KovaArray a;
    if (!kova_findArray(owner, argv[0].a_w.w_symbol, "bad template for tabwrite", a)) return;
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

}  // namespace
