// The test interpreter and the test queries of the message engines. An
// option list (a word with its arguments, then the next, ...) is a
// conjunction of conditions on one mass or one link; each engine has its own
// vocabulary, and the scan, the link counts, "connectedTo" and the five
// query shapes are the same in every engine. Atom 0 of the list belongs to
// the query (answer or array name) and is never read by the interpreter.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "args.h"
#include "pd_array.h"
#include "scratch.h"

// Results of an interpreter.
enum KovaTestResult : int
{
    KOVA_TEST_UNKNOWN = -1,  // a word that is no option; the error is printed
    KOVA_TEST_FAIL = 0,
    KOVA_TEST_PASS = 1,
};

namespace {

template <class Option>
struct KovaOptionWord
{
    const char *word;
    Option option;
    int atoms;  // the word and its arguments
};

// The words are interned on first use; from then on an option is found by
// comparing symbol identities, one per word, in table order.
template <class Option, size_t N>
const KovaOptionWord<Option> *kova_findOption(const KovaOptionWord<Option> (&words)[N], t_symbol *(&symbols)[N],
                                              t_symbol *s)
{
    if (!symbols[0])
        for (size_t k = 0; k < N; k++) symbols[k] = gensym(words[k].word);
    for (size_t k = 0; k < N; k++)
        if (symbols[k] == s) return &words[k];
    return nullptr;
}

// Stray atoms between options are passed over, an option always consumes its
// fixed number of atoms whatever their types, and the first failing option
// ends the evaluation, so later words are never looked at. eval(option, i,
// consumed) tells whether the option at atom i passes; it may lower
// `consumed`, which starts at the option's atom count.
template <class Option, size_t N, class Eval>
int kova_scanOptions(void *owner, const KovaOptionWord<Option> (&words)[N], t_symbol *(&symbols)[N], int argc,
                     const t_atom *argv, Eval eval)
{
    int i = 1;
    while (i < argc)
    {
        if (!kova_isSymbol(argv[i]))
        {
            i++;
            continue;
        }
        const KovaOptionWord<Option> *w = kova_findOption(words, symbols, argv[i].a_w.w_symbol);
        if (!w)
        {
            pd_error(owner, "Option \"%s\" not reconized, stoping test", argv[i].a_w.w_symbol->s_name);
            return KOVA_TEST_UNKNOWN;
        }
        int consumed = w->atoms;
        if (!eval(w->option, i, consumed)) return KOVA_TEST_FAIL;
        i += consumed;
    }
    return KOVA_TEST_PASS;
}

// Links in use with end 1 or end 2 at mass m, each counted once; with an Id,
// only the links of that Id. A hinge's third mass does not count.
template <class Engine, class Mass>
t_float kova_linkCount(const Engine *x, const Mass &m, t_symbol *id)
{
    int32_t count = 0;
    for (int32_t j = 0; j < x->nbLink; j++)
    {
        const auto &l = x->links[j];
        if ((l.mass1->num == m.num || l.mass2->num == m.num) && (!id || l.Id == id)) count++;
    }
    return static_cast<t_float>(count);
}

// "connectedTo" at atom i: an end named by Id or by index. Anything else,
// the end of the list included, is reported, consumes the word alone and
// decides nothing (the element passes it).
template <class Link>
bool kova_connectedTo(void *owner, const Link &l, int i, int argc, const t_atom *argv, int &consumed)
{
    if (i + 1 < argc && kova_isSymbol(argv[i + 1]))
    {
        t_symbol *s = argv[i + 1].a_w.w_symbol;
        return l.mass1->Id == s || l.mass2->Id == s;
    }
    if (i + 1 < argc && kova_isFloat(argv[i + 1]))
    {
        t_float t = argv[i + 1].a_w.w_float;
        return static_cast<t_float>(l.mass1->num) == t || static_cast<t_float>(l.mass2->num) == t;
    }
    pd_error(owner, "bad argument for connectedTo");
    consumed = 1;
    return true;
}

// The masses or the links of an engine: the count in use, read afresh at
// every step of a walk, and the interpreter for one element in use.
template <class Engine>
struct KovaTestFamily
{
    int32_t Engine::*count;
    int (*test)(int32_t, Engine *, int, const t_atom *);
};

template <class Engine>
void kova_testAnswer(Engine *x, const char *answer, int argc, const t_atom *argv, int32_t i)
{
    t_atom out[2];
    SETSYMBOL(&out[0], atom_getsymbolarg(0, argc, argv));
    SETFLOAT(&out[1], i);
    outlet_anything(x->outlet, gensym(answer), 2, out);
}

// One answer (name, index) per passing element, lowest index first, sent
// before the next element is tested: the receiver may create or delete
// elements meanwhile, and the walk goes as far as the table then reaches.
template <class Engine>
void kova_testEach(Engine *x, const KovaTestFamily<Engine> &f, const char *answer, int argc, const t_atom *argv)
{
    for (int32_t i = 0; i < x->*f.count; i++)
    {
        int r = f.test(i, x, argc, argv);
        if (r == KOVA_TEST_UNKNOWN) return;
        if (r == KOVA_TEST_PASS) kova_testAnswer(x, answer, argc, argv, i);
    }
}

// The same, highest index first. The walk starts from the count at arrival
// and visits nothing added later; an index a receiver's deletion put out of
// use is lowered to the last element in use before it is tested.
template <class Engine>
void kova_testEachDown(Engine *x, const KovaTestFamily<Engine> &f, const char *answer, int argc,
                       const t_atom *argv)
{
    for (int32_t i = x->*f.count - 1; i >= 0; i--)
    {
        i = std::min(i, x->*f.count - 1);
        if (i < 0) return;
        int r = f.test(i, x, argc, argv);
        if (r == KOVA_TEST_UNKNOWN) return;
        if (r == KOVA_TEST_PASS) kova_testAnswer(x, answer, argc, argv, i);
    }
}

// A 1/0 word per element, for as many elements as the array has words; the
// rest of the array keeps its values. Redrawn also after a stop.
template <class Engine>
void kova_testTable(Engine *x, const KovaTestFamily<Engine> &f, int argc, const t_atom *argv)
{
    if (argc < 1 || !kova_isSymbol(argv[0])) return;
    KovaArray a;
    if (!kova_findArray(x, argv[0].a_w.w_symbol, "bad template for tabwrite", a)) return;
    int32_t m = std::min(x->*f.count, a.size);
    for (int32_t i = 0; i < m; i++)
    {
        int r = f.test(i, x, argc, argv);
        if (r == KOVA_TEST_UNKNOWN) break;
        a.words[i].w_float = static_cast<t_float>(r);
    }
    garray_redraw(a.garray);
}

// The name, then the flags of the elements tested before any stop.
template <class Engine>
void kova_testList(Engine *x, const KovaTestFamily<Engine> &f, const char *answer, int argc, const t_atom *argv)
{
    int32_t n = x->*f.count;
    KovaScratch<t_atom> out(static_cast<size_t>(n) + 1);
    if (!out.ok()) return;
    int32_t k = 0;
    for (; k < n; k++)
    {
        int r = f.test(k, x, argc, argv);
        if (r == KOVA_TEST_UNKNOWN) break;
        SETFLOAT(&out[k + 1], static_cast<t_float>(r));
    }
    SETSYMBOL(&out[0], atom_getsymbolarg(0, argc, argv));
    outlet_anything(x->outlet, gensym(answer), k + 1, out.data());
}

// The element at atom 1, clamped into the table; an empty table has none to
// test and answers nothing.
template <class Engine>
void kova_testOne(Engine *x, const KovaTestFamily<Engine> &f, const char *answer, int argc, const t_atom *argv)
{
    int32_t i;
    if (!kova_clampIndex(atom_getfloatarg(1, argc, argv), x->*f.count, i)) return;
    int r = f.test(i, x, argc, argv);
    if (r == KOVA_TEST_UNKNOWN) return;
    t_atom out[3];
    SETSYMBOL(&out[0], atom_getsymbolarg(0, argc, argv));
    SETFLOAT(&out[1], i);
    SETFLOAT(&out[2], r == KOVA_TEST_PASS ? 1 : 0);
    outlet_anything(x->outlet, gensym(answer), 3, out);
}

// The number of passing elements among those tested before any stop.
template <class Engine>
void kova_testCount(Engine *x, const KovaTestFamily<Engine> &f, const char *answer, int argc, const t_atom *argv)
{
    int32_t count = 0;
    for (int32_t i = 0; i < x->*f.count; i++)
    {
        int r = f.test(i, x, argc, argv);
        if (r == KOVA_TEST_UNKNOWN) break;
        if (r == KOVA_TEST_PASS) count++;
    }
    t_atom out[2];
    SETSYMBOL(&out[0], atom_getsymbolarg(0, argc, argv));
    SETFLOAT(&out[1], count);
    outlet_anything(x->outlet, gensym(answer), 2, out);
}

// The test messages as handlers: each answers under its own selector, so an
// engine registers them from its two families alone.
template <class Engine, const KovaTestFamily<Engine> &f>
void kova_testEachMessage(Engine *x, t_symbol *s, int argc, t_atom *argv)
{
    kova_testEach(x, f, s->s_name, argc, argv);
}

// "testMass" and "testLink" of an engine that walks from the last element down.
template <class Engine, const KovaTestFamily<Engine> &f>
void kova_testEachDownMessage(Engine *x, t_symbol *s, int argc, t_atom *argv)
{
    kova_testEachDown(x, f, s->s_name, argc, argv);
}

template <class Engine, const KovaTestFamily<Engine> &f>
void kova_testTableMessage(Engine *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testTable(x, f, argc, argv);
}

template <class Engine, const KovaTestFamily<Engine> &f>
void kova_testListMessage(Engine *x, t_symbol *s, int argc, t_atom *argv)
{
    kova_testList(x, f, s->s_name, argc, argv);
}

template <class Engine, const KovaTestFamily<Engine> &f>
void kova_testOneMessage(Engine *x, t_symbol *s, int argc, t_atom *argv)
{
    kova_testOne(x, f, s->s_name, argc, argv);
}

template <class Engine, const KovaTestFamily<Engine> &f>
void kova_testCountMessage(Engine *x, t_symbol *s, int argc, t_atom *argv)
{
    kova_testCount(x, f, s->s_name, argc, argv);
}

}  // namespace
