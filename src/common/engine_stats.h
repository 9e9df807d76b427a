// The statistics of the message engines: means and population standard
// deviations of a few quantities of the masses or the links, all or those of
// one Id, summarised side by side over the same elements with one count.
// The quantities and answers are the engine's own.
//
// Precision: a quantity is given as a double so that a norm (a square root
// taken in double precision) joins its single-precision sum unrounded, the
// sum being rounded after each addition; a quantity that is a float gives
// exactly the single-precision sum, since a sum or difference of two floats
// formed in double and rounded once is the correctly rounded float result.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "args.h"

namespace {

// What a statistics message summarises: every element, or those whose Id is
// `id`; `none` when its arguments select nothing at all.
struct KovaStatSelection
{
    t_symbol *id = nullptr;
    bool none = false;
};

// A leading symbol is an Id; anything else (a float is no index) means all.
inline KovaStatSelection kova_statSelection(int argc, const t_atom *argv)
{
    KovaStatSelection sel;
    if (argc > 0 && kova_isSymbol(argv[0])) sel.id = argv[0].a_w.w_symbol;
    return sel;
}

// The selection of "linkLengthMean", the one statistic for which a leading
// atom that is no symbol selects no element at all.
inline KovaStatSelection kova_statSelectionOrNone(int argc, const t_atom *argv)
{
    KovaStatSelection sel = kova_statSelection(argc, argv);
    sel.none = argc > 0 && !sel.id;
    return sel;
}

// Whether an empty selection still divides by its zero count (a NaN answer)
// or answers the zero sums as they started.
struct KovaEmptyRule
{
    bool meanDivides;
    bool deviationDivides;
};

constexpr KovaEmptyRule kova_emptyIsNaN = {true, true};
constexpr KovaEmptyRule kova_emptyIsZero = {false, false};

// Means (one pass) or deviations (two passes: the mean, then the squared
// differences from it), divided by the number of selected elements.
template <class Record, class Quantity, size_t N>
void kova_sendStat(t_outlet *outlet, const char *answer, const Record *table, int32_t count, KovaStatSelection sel,
                   const std::array<Quantity, N> &quantities, KovaEmptyRule empty, bool deviation)
{
    auto selected = [&](const Record &r) { return !sel.none && (!sel.id || r.Id == sel.id); };
    std::array<t_float, N> sum{};
    int32_t n = 0;
    for (int32_t i = 0; i < count; i++)
    {
        if (!selected(table[i])) continue;
        for (size_t q = 0; q < N; q++)
            sum[q] = static_cast<t_float>(static_cast<double>(sum[q]) + quantities[q](table[i]));
        n++;
    }
    t_float fn = static_cast<t_float>(n);
    std::array<t_float, N> mean = sum;
    if (n > 0 || empty.meanDivides)
        for (size_t q = 0; q < N; q++) mean[q] = sum[q] / fn;

    std::array<t_float, N> result = mean;
    if (deviation)
    {
        std::array<t_float, N> ss{};
        for (int32_t i = 0; i < count; i++)
        {
            if (!selected(table[i])) continue;
            for (size_t q = 0; q < N; q++)
            {
                t_float d = static_cast<t_float>(quantities[q](table[i]) - static_cast<double>(mean[q]));
                ss[q] += d * d;
            }
        }
        bool divide = n > 0 || empty.deviationDivides;
        for (size_t q = 0; q < N; q++)
            result[q] = divide ? static_cast<t_float>(std::sqrt(static_cast<double>(ss[q] / fn))) : 0;
    }

    t_atom out[N];
    for (size_t q = 0; q < N; q++) SETFLOAT(&out[q], result[q]);
    outlet_anything(outlet, gensym(answer), N, out);
}

}  // namespace
