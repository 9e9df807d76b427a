// Nearest masses and pairs of masses, as every message engine finds them:
// the key of a mass (its distance, or squared distance, to a point) and the
// answers are the engine's own; the searches, the ranking of the n best and
// the walk over pairs are the same. Comparisons are strict, so among equal
// keys the lowest index wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "args.h"
#include "scratch.h"

namespace {

// The mass of the lowest key, for a table with at least one mass.
template <class Key>
int32_t kova_nearest(int32_t count, Key key)
{
    int32_t found = 0;
    t_float best = key(0);
    for (int32_t i = 1; i < count; i++)
    {
        t_float k = key(i);
        if (k < best)
        {
            found = i;
            best = k;
        }
    }
    return found;
}

// The mass of Id s with the lowest key below 1e9, into `found`; left as it
// was when no such mass exists.
template <class Record, class Key>
void kova_nearestOfId(const Record *table, int32_t count, t_symbol *s, Key key, int64_t &found)
{
    t_float best = 1e9f;
    for (int32_t i = 0; i < count; i++)
    {
        if (table[i].Id != s) continue;
        t_float k = key(i);
        if (k < best)
        {
            found = i;
            best = k;
        }
    }
}

// The n best masses, kept in descending order of key by bubble steps rather
// than by sorting the whole table: entry 0 is the worst kept, a better mass
// replaces it and sinks into place. Equal keys are never swapped.
class KovaBestN
{
  public:
    explicit KovaBestN(int32_t n) : n_(n), index_(n), key_(n), out_(2 * static_cast<size_t>(n)) {}

    bool ok() const { return index_.ok() && key_.ok() && out_.ok(); }

    // Entries 0 to n - 1 take masses 0 to n - 1, then are ordered.
    template <class Key>
    void seed(Key key)
    {
        for (int32_t i = 0; i < n_; i++)
        {
            index_[i] = i;
            key_[i] = key(i);
        }
        for (int32_t p = 1; p < n_; p++)
            for (int32_t j = 0; j < n_ - p; j++) kova_bulle_order(index_.data(), key_.data(), j);
    }

    // Every entry holds the same filler, which only better masses displace.
    void fill(int64_t index, t_float key)
    {
        for (int32_t i = 0; i < n_; i++)
        {
            index_[i] = index;
            key_[i] = key;
        }
    }

    // Mass i enters when its key beats the worst kept, strictly.
    void offer(int64_t i, t_float key)
    {
        if (!(key < key_[0])) return;
        index_[0] = i;
        key_[0] = key;
        for (int32_t j = 0; j < n_ - 1; j++)
            if (!kova_bulle_order(index_.data(), key_.data(), j)) break;
    }

    // Index, then value(key), best first.
    template <class Value>
    void send(t_outlet *outlet, const char *answer, Value value)
    {
        for (int32_t q = 0; q < n_; q++)
        {
            SETFLOAT(&out_[2 * q], static_cast<t_float>(index_[n_ - 1 - q]));
            SETFLOAT(&out_[2 * q + 1], value(key_[n_ - 1 - q]));
        }
        outlet_anything(outlet, gensym(answer), 2 * n_, out_.data());
    }

    // One bubble step over entries j and j + 1, keeping the larger key first.
    // Returns whether it swapped.
    static int kova_bulle_order(int64_t *index, t_float *key, int64_t j)
    {
        if (!(key[j + 1] > key[j])) return 0;
        std::swap(index[j], index[j + 1]);
        std::swap(key[j], key[j + 1]);
        return 1;
    }

  private:
    const int32_t n_;
    KovaScratch<int64_t> index_;
    KovaScratch<t_float> key_;
    KovaScratch<t_atom> out_;
};

// The count of "closestMassN": atom 0 when a float (1 without), held to
// [0, count].
inline int32_t kova_bestCount(int argc, const t_atom *argv, int32_t count)
{
    int32_t n = argc >= 1 && kova_isFloat(argv[0]) ? kova_toInt(argv[0].a_w.w_float) : 1;
    if (n < 0) n = 0;
    if (n > count) n = count;
    return n;
}

// The pairs of "massDistance", chosen by the layout of the list: all pairs
// i < j; one index against every mass; every mass of an Id against every
// later mass (of a second Id, if given); an index against every mass of an
// Id (the index first, in either order); one pair. answer(i, j) answers
// one pair. Receivers may delete masses between two answers, so both loops
// re-read the count and a pair is skipped when, as it comes up, one of its
// indices is outside the table.
template <class Record, class Answer>
void kova_forEachPair(const Record *table, const int32_t &count, int argc, const t_atom *argv, Answer answer)
{
    auto pair = [&](int32_t i, int32_t j) {
        if (i >= 0 && i < count && j >= 0 && j < count) answer(i, j);
    };
    auto toId = [&](int32_t a, t_symbol *s) {
        for (int32_t j = 0; j < count; j++)
            if (table[j].Id == s) pair(a, j);
    };
    if (argc == 0)
    {
        for (int32_t i = 0; i < count; i++)
            for (int32_t j = i + 1; j < count; j++) pair(i, j);
    }
    else if (argc == 1 && kova_isFloat(argv[0]))
    {
        int32_t a = kova_toInt(argv[0].a_w.w_float);
        for (int32_t j = 0; j < count; j++) pair(a, j);
    }
    else if (argc == 1 && kova_isSymbol(argv[0]))
    {
        t_symbol *s = argv[0].a_w.w_symbol;
        for (int32_t i = 0; i < count; i++)
            if (table[i].Id == s)
                for (int32_t j = i + 1; j < count; j++) pair(i, j);
    }
    else if (argc == 2 && kova_isFloat(argv[0]) && kova_isFloat(argv[1]))
        pair(kova_toInt(argv[0].a_w.w_float), kova_toInt(argv[1].a_w.w_float));
    else if (argc == 2 && kova_isFloat(argv[0]) && kova_isSymbol(argv[1]))
        toId(kova_toInt(argv[0].a_w.w_float), argv[1].a_w.w_symbol);
    else if (argc == 2 && kova_isSymbol(argv[0]) && kova_isFloat(argv[1]))
        toId(kova_toInt(argv[1].a_w.w_float), argv[0].a_w.w_symbol);
    else if (argc == 2 && kova_isSymbol(argv[0]) && kova_isSymbol(argv[1]))
    {
        t_symbol *s = argv[0].a_w.w_symbol, *t = argv[1].a_w.w_symbol;
        for (int32_t i = 0; i < count; i++)
            if (table[i].Id == s)
                for (int32_t j = i + 1; j < count; j++)
                    if (table[j].Id == t) pair(i, j);
    }
}

}  // namespace
