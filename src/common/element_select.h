// Picking elements of an engine table by Id and filling them from a named
// array. Answers and array reads may run while a receiver sends messages
// back to the engine, so every walk re-reads the count before each element.
#pragma once

#include <cstdint>

#include "args.h"
#include "pd_array.h"

// apply(record, index) for every element whose Id is s, in table order.
template <class Record, class Apply>
void kova_forEachId(Record *table, const int32_t &count, t_symbol *s, Apply apply)
{
    for (int32_t j = 0; j < count; j++)
        if (table[j].Id == s) apply(table[j], j);
}

// The optional scale of an array fill: argv[2] when it is a float.
inline t_float kova_fillScale(int argc, const t_atom *argv)
{
    return argc >= 3 && kova_isFloat(argv[2]) ? argv[2].a_w.w_float : 1;
}

// Id array fill: the k-th element whose Id is argv[0] receives scale × word k
// of the array named by argv[1]. The caller has checked both are symbols.
template <class Record, class Apply>
void kova_idArrayFill(void *owner, Record *table, const int32_t &count, int argc, const t_atom *argv, Apply apply)
{
    KovaArray a;
    if (!kova_findArray(owner, argv[1].a_w.w_symbol, "bad template for tabLink", a)) return;
    t_float scale = kova_fillScale(argc, argv);
    t_symbol *s = argv[0].a_w.w_symbol;
    int k = 0;
    for (int32_t j = 0; j < count && k < a.size; j++)
        if (table[j].Id == s) apply(table[j], scale * a.words[k++].w_float);
}

// Offset array fill: element offset + k receives scale × word k. Targets are
// computed in 64 bits and words whose target lies outside the table are
// skipped, so a negative or huge offset never writes outside it.
template <class Record, class Apply>
void kova_offsetArrayFill(void *owner, Record *table, const int32_t &count, int argc, const t_atom *argv,
                          Apply apply)
{
    KovaArray a;
    if (!kova_findArray(owner, argv[1].a_w.w_symbol, "bad template for tabLink", a)) return;
    t_float scale = kova_fillScale(argc, argv);
    int64_t offset = kova_toInt(argv[0].a_w.w_float);
    for (int k = 0; k < a.size; k++)
    {
        int64_t target = offset + k;
        if (target < 0) continue;
        if (target >= count) break;
        apply(table[target], scale * a.words[k].w_float);
    }
}
