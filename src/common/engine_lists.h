// The list outputs of the message engines: one quantity of many elements as
// one message, k float atoms per element. The answer is built completely
// before the one outlet call, and after that call nothing of the engine is
// read again, so the receiver may delete elements or reset meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>

#include "args.h"
#include "scratch.h"

namespace {

// Writes one element's k atoms.
template <class Record>
using KovaFill = void (*)(const Record &, t_atom *);

// A one-atom list of one quantity.
template <class Record, t_float (*value)(const Record &)>
void kova_fillOne(const Record &r, t_atom *a)
{
    SETFLOAT(a, value(r));
}

// Every element in use, in table order. An empty table still answers the
// bare selector; only a failed allocation sends nothing.
template <class Record, int k, KovaFill<Record> fill>
void kova_sendAll(t_outlet *outlet, const char *answer, const Record *table, int32_t count)
{
    KovaScratch<t_atom> out(static_cast<size_t>(count) * k);
    if (!out.ok()) return;
    for (int32_t i = 0; i < count; i++) fill(table[i], out.data() + static_cast<size_t>(k) * i);
    outlet_anything(outlet, gensym(answer), k * count, out.data());
}

// Every element whose Id is s, packed in table order; no match still answers.
template <class Record, int k, KovaFill<Record> fill>
void kova_sendId(t_outlet *outlet, const char *answer, const Record *table, int32_t count, t_symbol *s)
{
    KovaScratch<t_atom> out(static_cast<size_t>(count) * k);
    if (!out.ok()) return;
    int m = 0;
    for (int32_t i = 0; i < count; i++)
    {
        if (table[i].Id != s) continue;
        fill(table[i], out.data() + static_cast<size_t>(k) * m);
        m++;
    }
    outlet_anything(outlet, gensym(answer), k * m, out.data());
}

// The per-selection lists: all, one Id, or (masses only) one index. An index
// that names no element in use sends nothing, as the per-element queries do.
// Any other layout sends nothing.
template <class Record, int k, KovaFill<Record> fill>
void kova_sendSelection(t_outlet *outlet, const char *answer, const Record *table, int32_t count, bool indexForm,
                        int argc, const t_atom *argv)
{
    if (argc == 0)
        kova_sendAll<Record, k, fill>(outlet, answer, table, count);
    else if (argc == 1 && kova_isSymbol(argv[0]))
        kova_sendId<Record, k, fill>(outlet, answer, table, count, argv[0].a_w.w_symbol);
    else if (argc == 1 && kova_isFloat(argv[0]) && indexForm)
    {
        int32_t i;
        if (!kova_inTable(argv[0].a_w.w_float, count, i)) return;
        t_atom a[k];
        fill(table[i], a);
        outlet_anything(outlet, gensym(answer), k, a);
    }
}

}  // namespace
