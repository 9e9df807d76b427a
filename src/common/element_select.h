// Picking elements of an engine table and filling them from a named array.
// Answers and array reads may run while a receiver sends messages back to
// the engine, so every walk takes the count by reference and re-reads it
// before each element.
#pragma once

#include <cstddef>
#include <cstdint>

#include "args.h"
#include "pd_array.h"

namespace {

// apply(record, index) for every element whose Id is s, in table order.
template <class Record, class Apply>
void kova_forEachId(Record *table, const int32_t &count, t_symbol *s, Apply apply)
{
    for (int32_t j = 0; j < count; j++)
        if (table[j].Id == s) apply(table[j], j);
}

// apply(record, index) for the elements [from, to) still in the table.
template <class Record, class Apply>
void kova_forEachIn(Record *table, const int32_t &count, int32_t from, int32_t to, Apply apply)
{
    for (int32_t j = from; j < to && j < count; j++) apply(table[j], j);
}

// The optional scale of an array fill: argv[2] when it is a float.
inline t_float kova_fillScale(int argc, const t_atom *argv)
{
    return argc >= 3 && kova_isFloat(argv[2]) ? argv[2].a_w.w_float : 1;
}

// Id array fill of W words per element: the k-th element whose Id is argv[0]
// receives scale × words kW .. kW + W - 1 of the array named by argv[1], as
// long as all W words exist. apply(record, values) with values[W]. The
// caller has checked that both atoms are symbols.
template <int W, class Record, class Apply>
void kova_idArrayFillWords(void *owner, Record *table, const int32_t &count, int argc, const t_atom *argv,
                           Apply apply)
{
    KovaArray a;
    if (!kova_findArray(owner, argv[1].a_w.w_symbol, "bad template for tabLink", a)) return;
    t_float scale = kova_fillScale(argc, argv);
    t_symbol *s = argv[0].a_w.w_symbol;
    int64_t k = 0;
    for (int32_t j = 0; j < count && k + W <= a.size; j++)
    {
        if (table[j].Id != s) continue;
        t_float v[W];
        for (int c = 0; c < W; c++) v[c] = scale * a.words[k + c].w_float;
        apply(table[j], v);
        k += W;
    }
}

// Offset array fill of W words per element: element offset + j receives
// scale × words jW .. jW + W - 1. Targets are computed in 64 bits and words
// whose target lies outside the table are skipped, so a negative offset
// starts part-way through the array and a huge or NaN one writes nothing.
template <int W, class Record, class Apply>
void kova_offsetArrayFillWords(void *owner, Record *table, const int32_t &count, int argc, const t_atom *argv,
                               Apply apply)
{
    KovaArray a;
    if (!kova_findArray(owner, argv[1].a_w.w_symbol, "bad template for tabLink", a)) return;
    t_float scale = kova_fillScale(argc, argv);
    int64_t offset = kova_toInt(argv[0].a_w.w_float);
    for (int64_t j = 0; (j + 1) * W <= a.size; j++)
    {
        int64_t target = offset + j;
        if (target < 0) continue;
        if (target >= count) break;
        t_float v[W];
        for (int c = 0; c < W; c++) v[c] = scale * a.words[j * W + c].w_float;
        apply(table[target], v);
    }
}

// The one-word fills of the setters: apply(record, value).
template <class Record, class Apply>
void kova_idArrayFill(void *owner, Record *table, const int32_t &count, int argc, const t_atom *argv, Apply apply)
{
    kova_idArrayFillWords<1>(owner, table, count, argc, argv, [&](Record &r, const t_float *v) { apply(r, v[0]); });
}

template <class Record, class Apply>
void kova_offsetArrayFill(void *owner, Record *table, const int32_t &count, int argc, const t_atom *argv,
                          Apply apply)
{
    kova_offsetArrayFillWords<1>(owner, table, count, argc, argv,
                                 [&](Record &r, const t_float *v) { apply(r, v[0]); });
}

// The forms a setter takes, chosen by the exact count and types of its atoms.
// A list that fits no form the message accepts changes nothing, silently.
enum KovaForm : unsigned
{
    KOVA_INDEX = 1,            // f index, values
    KOVA_ID = 2,               // s Id, values
    KOVA_ALL = 4,              // values alone
    KOVA_ID_FILL = 8,          // s Id, s array [f scale]
    KOVA_OFFSET_FILL = 16,     // f offset, s array [f scale]
    KOVA_RANGE = 32,           // f from, f to, values: half-open range
    KOVA_RANGE_INCLUSIVE = 64, // f from, f to, values: inclusive range
};

inline bool kova_allFloats(int argc, const t_atom *argv)
{
    for (int i = 0; i < argc; i++)
        if (!kova_isFloat(argv[i])) return false;
    return true;
}

// apply(record, values) for every element the message addresses, with V
// float values per element: each value form takes exactly its selector
// atoms and V floats, and the array fills read V words per element. With V
// = 0 the forms are the selector atoms alone (and the all form no atom).
template <int V, class Record, class Apply>
void kova_selectForms(void *owner, Record *table, const int32_t &count, int argc, const t_atom *argv,
                      unsigned forms, Apply apply)
{
    t_float values[V > 0 ? V : 1] = {};
    auto valuesFrom = [&](int first) {
        for (int c = 0; c < V; c++) values[c] = argv[first + c].a_w.w_float;
    };
    if (argc == 1 + V && kova_allFloats(argc, argv))
    {
        int32_t i;
        if ((forms & KOVA_INDEX) && kova_clampIndex(argv[0].a_w.w_float, count, i))
        {
            valuesFrom(1);
            apply(table[i], values);
        }
    }
    else if (argc == 2 + V && kova_allFloats(argc, argv) && (forms & (KOVA_RANGE | KOVA_RANGE_INCLUSIVE)))
    {
        int32_t from, to;
        if (forms & KOVA_RANGE)
            kova_halfOpenRange(argv[0].a_w.w_float, argv[1].a_w.w_float, count, from, to);
        else if (!kova_inclusiveRange(argv[0].a_w.w_float, argv[1].a_w.w_float, count, from, to))
            return;
        valuesFrom(2);
        kova_forEachIn(table, count, from, to, [&](Record &r, int32_t) { apply(r, values); });
    }
    else if (argc == 1 + V && kova_isSymbol(argv[0]) && kova_allFloats(V, argv + 1))
    {
        if (!(forms & KOVA_ID)) return;
        valuesFrom(1);
        kova_forEachId(table, count, argv[0].a_w.w_symbol, [&](Record &r, int32_t) { apply(r, values); });
    }
    else if (argc == V && kova_allFloats(argc, argv))
    {
        if (!(forms & KOVA_ALL)) return;
        valuesFrom(0);
        for (int32_t j = 0; j < count; j++) apply(table[j], values);
    }
    else if (V > 0 && argc >= 2 && kova_isSymbol(argv[0]) && kova_isSymbol(argv[1]))
    {
        if (forms & KOVA_ID_FILL) kova_idArrayFillWords<V>(owner, table, count, argc, argv, apply);
    }
    else if (V > 0 && argc >= 2 && kova_isFloat(argv[0]) && kova_isSymbol(argv[1]))
    {
        if (forms & KOVA_OFFSET_FILL) kova_offsetArrayFillWords<V>(owner, table, count, argc, argv, apply);
    }
}

// The one-value setters: apply(record, value).
template <class Record, class Apply>
void kova_setterForms(void *owner, Record *table, const int32_t &count, int argc, const t_atom *argv, unsigned forms,
                      Apply apply)
{
    kova_selectForms<1>(owner, table, count, argc, argv, forms,
                        [&](Record &r, const t_float *v) { apply(r, v[0]); });
}

// The messages that take selector atoms alone: apply(record).
template <class Record, class Apply>
void kova_selectOnly(Record *table, const int32_t &count, int argc, const t_atom *argv, unsigned forms, Apply apply)
{
    kova_selectForms<0>(nullptr, table, count, argc, argv, forms, [&](Record &r, const t_float *) { apply(r); });
}

// "setLinkId"/"setMassId": the selector atoms of the forms given, then the
// new Id. Every element is compared with the message's own symbol, so
// renaming never changes which later elements match.
template <class Record>
void kova_renameForms(Record *table, const int32_t &count, int argc, const t_atom *argv, unsigned forms)
{
    if (argc < 2 || !kova_isSymbol(argv[argc - 1])) return;
    t_symbol *Id = argv[argc - 1].a_w.w_symbol;
    kova_selectOnly(table, count, argc - 1, argv, forms, [Id](Record &r) { r.Id = Id; });
}

// One selecting atom alone: a float is an index clamped into the table, a
// symbol every element of that Id.
template <class Record, class Apply>
void kova_selectOne(Record *table, const int32_t &count, const t_atom &selector, Apply apply)
{
    kova_selectOnly(table, count, 1, &selector, KOVA_INDEX | KOVA_ID, apply);
}

// The selecting atom of a query: a float is one index, dropped outside the
// table; a symbol every element of that Id; none (null) all elements.
// send(index) runs for each and may change the table under the walk, so it
// reads its element afresh and keeps no record across its outlet call.
template <class Record, class Send>
void kova_queryWalk(Record *const &table, const int32_t &count, const t_atom *selector, Send send)
{
    if (!selector)
    {
        for (int32_t i = 0; i < count; i++) send(i);
    }
    else if (kova_isFloat(*selector))
    {
        int32_t i;
        if (kova_inTable(selector->a_w.w_float, count, i)) send(i);
    }
    else if (kova_isSymbol(*selector))
    {
        t_symbol *s = selector->a_w.w_symbol;
        for (int32_t i = 0; i < count; i++)
            if (table[i].Id == s) send(i);
    }
}

// The selecting atom of the per-element queries: the first, if any (atoms
// after it are ignored).
inline const t_atom *kova_querySelector(int argc, const t_atom *argv) { return argc >= 1 ? &argv[0] : nullptr; }

// One attribute of "get": its name, the answer of each form, the mass
// quantity it reads (null for the link attributes, which send both end
// positions) and whether each answer carries the Id in place of the index.
template <class MassValue>
struct KovaGetAttribute
{
    const char *name;
    const char *allAnswer;
    const char *indexAnswer;
    const char *idAnswer;
    MassValue massValue;
    bool byName;
};

// The "get" message: atom 0 names an attribute of the engine's table, atom 1
// if any selects as for a query.
// Returns the attribute with the answer selector of the form and the
// selecting atom (null: all), or null after "not get attribute" for an
// unknown attribute or a selecting atom of another type.
template <class Attribute, size_t N>
const Attribute *kova_getAttribute(void *owner, int argc, const t_atom *argv, const Attribute (&attributes)[N],
                                   t_symbol *&answer, const t_atom *&selector)
{
    const Attribute *found = nullptr;
    if (argc >= 1 && kova_isSymbol(argv[0]))
        for (const Attribute &a : attributes)
            if (argv[0].a_w.w_symbol == gensym(a.name))
            {
                found = &a;
                break;
            }
    selector = argc >= 2 ? &argv[1] : nullptr;
    if (!found || (selector && !kova_isFloat(*selector) && !kova_isSymbol(*selector)))
    {
        pd_error(owner, "not get attribute");
        return nullptr;
    }
    answer = gensym(!selector ? found->allAnswer : kova_isFloat(*selector) ? found->indexAnswer : found->idAnswer);
    return found;
}

// "massNumber"/"linkNumber": no atom counts the table, one symbol the
// elements of that Id; any other layout answers nothing (returns false).
template <class Record>
bool kova_countForms(const Record *table, int32_t count, int argc, const t_atom *argv, int32_t &n)
{
    if (argc == 0)
        n = count;
    else if (argc == 1 && kova_isSymbol(argv[0]))
    {
        n = 0;
        for (int32_t i = 0; i < count; i++)
            if (table[i].Id == argv[0].a_w.w_symbol) n++;
    }
    else
        return false;
    return true;
}

// Selection of "massInfo" and "linkInfo": no atom all, one symbol an Id, one
// float a clamped index; send(index) as for kova_queryWalk.
template <class Record, class Send>
void kova_infoWalk(Record *const &table, const int32_t &count, int argc, const t_atom *argv, Send send)
{
    if (argc == 0)
        kova_queryWalk(table, count, nullptr, send);
    else if (argc == 1 && kova_isSymbol(argv[0]))
        kova_queryWalk(table, count, &argv[0], send);
    else if (argc == 1 && kova_isFloat(argv[0]))
    {
        int32_t i;
        if (kova_clampIndex(argv[0].a_w.w_float, count, i)) send(i);
    }
}

}  // namespace
