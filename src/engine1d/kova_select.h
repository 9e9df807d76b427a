// The forms a `kova` setter takes, chosen by the exact count and types of its
// atoms: index (clamped), Id, all, Id array fill and offset array fill. A
// list that fits no form the message accepts changes nothing, silently.
#pragma once

#include "../common/element_select.h"
#include "kova.h"

enum KovaForm : unsigned
{
    KOVA_INDEX = 1,        // f index, f value
    KOVA_ID = 2,           // s Id, f value
    KOVA_ALL = 4,          // f value
    KOVA_ID_FILL = 8,      // s Id, s array [f scale]
    KOVA_OFFSET_FILL = 16, // f offset, s array [f scale]
};

// apply(record, value) for every element the message addresses.
template <class Record, class Apply>
void kova_setterForms(t_kova *x, Record *table, const int32_t &count, int argc, const t_atom *argv, unsigned forms,
                      Apply apply)
{
    if (argc == 2 && kova_isFloat(argv[0]) && kova_isFloat(argv[1]))
    {
        int32_t i;
        if ((forms & KOVA_INDEX) && kova_clampIndex(argv[0].a_w.w_float, count, i))
            apply(table[i], argv[1].a_w.w_float);
    }
    else if (argc == 2 && kova_isSymbol(argv[0]) && kova_isFloat(argv[1]))
    {
        if (forms & KOVA_ID)
        {
            t_float v = argv[1].a_w.w_float;
            kova_forEachId(table, count, argv[0].a_w.w_symbol, [&](Record &r, int32_t) { apply(r, v); });
        }
    }
    else if (argc == 1 && kova_isFloat(argv[0]))
    {
        if (forms & KOVA_ALL)
            for (int32_t j = 0; j < count; j++) apply(table[j], argv[0].a_w.w_float);
    }
    else if (argc >= 2 && kova_isSymbol(argv[0]) && kova_isSymbol(argv[1]))
    {
        if (forms & KOVA_ID_FILL) kova_idArrayFill(x, table, count, argc, argv, apply);
    }
    else if (argc >= 2 && kova_isFloat(argv[0]) && kova_isSymbol(argv[1]))
    {
        if (forms & KOVA_OFFSET_FILL) kova_offsetArrayFill(x, table, count, argc, argv, apply);
    }
}

// apply(record) for the elements one selecting atom addresses: a float is an
// index clamped into the table, a symbol every element of that Id. The
// messages whose values are not floats, or that take no value, select so.
template <class Record, class Apply>
void kova_selectOne(Record *table, const int32_t &count, const t_atom &selector, Apply apply)
{
    if (kova_isFloat(selector))
    {
        int32_t i;
        if (kova_clampIndex(selector.a_w.w_float, count, i)) apply(table[i]);
    }
    else if (kova_isSymbol(selector))
        kova_forEachId(table, count, selector.a_w.w_symbol, [&](Record &r, int32_t) { apply(r); });
}
