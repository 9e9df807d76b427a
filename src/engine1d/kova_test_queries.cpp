// The test queries: a list of test options applied to every mass or every
// link, answered per passing element, as flags in an array or a list, for one
// chosen element, or as a count. Atom 0 is the answer name (or the array
// name); the interpreter gets the whole list and scans from atom 1. A word
// that is no option stops the walk where it is met; what was sent or
// written before it stays.

#include <algorithm>
#include <iterator>

#include "../common/pd_array.h"
#include "../common/scratch.h"
#include "kova_test.h"

// Masses or links: the count in use, read afresh at every step of a walk,
// and the interpreter for one element.
struct KovaTestFamily
{
    int32_t t_kova::*count;
    int (*test)(int32_t, t_kova *, int, const t_atom *);
};

static const KovaTestFamily kova_massFamily = {&t_kova::nbMass, kova_test_1d_mass};
static const KovaTestFamily kova_linkFamily = {&t_kova::nbLink, kova_test_1d_link};

// One answer (name, index) per passing element, sent before the next element
// is tested: the receiver may create or delete elements meanwhile.
static void kova_testEach(t_kova *x, const KovaTestFamily &f, const char *answer, int argc, t_atom *argv)
{
    for (int32_t i = 0; i < x->*f.count; i++)
    {
        int r = f.test(i, x, argc, argv);
        if (r == KOVA_TEST_UNKNOWN) return;
        if (r != KOVA_TEST_PASS) continue;
        t_atom out[2];
        SETSYMBOL(&out[0], atom_getsymbolarg(0, argc, argv));
        SETFLOAT(&out[1], i);
        outlet_anything(x->outlet, gensym(answer), 2, out);
    }
}

// A 1/0 word per element, for as many elements as the array has words; the
// rest of the array keeps its values. Redrawn also after a stop.
static void kova_testTable(t_kova *x, const KovaTestFamily &f, int argc, t_atom *argv)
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
static void kova_testList(t_kova *x, const KovaTestFamily &f, const char *answer, int argc, t_atom *argv)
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
static void kova_testOne(t_kova *x, const KovaTestFamily &f, const char *answer, int argc, t_atom *argv)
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
static void kova_testCount(t_kova *x, const KovaTestFamily &f, const char *answer, int argc, t_atom *argv)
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

static void kova_testMass(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testEach(x, kova_massFamily, "testMass", argc, argv);
}

static void kova_testLink(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testEach(x, kova_linkFamily, "testLink", argc, argv);
}

static void kova_testMassT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testTable(x, kova_massFamily, argc, argv);
}

static void kova_testLinkT(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testTable(x, kova_linkFamily, argc, argv);
}

static void kova_testMassL(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testList(x, kova_massFamily, "testMassL", argc, argv);
}

static void kova_testLinkL(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testList(x, kova_linkFamily, "testLinkL", argc, argv);
}

static void kova_testMassN(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testOne(x, kova_massFamily, "testMassN", argc, argv);
}

static void kova_testLinkN(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testOne(x, kova_linkFamily, "testLinkN", argc, argv);
}

static void kova_testMassNumber(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testCount(x, kova_massFamily, "testMassNumber", argc, argv);
}

static void kova_testLinkNumber(t_kova *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testCount(x, kova_linkFamily, "testLinkNumber", argc, argv);
}

const KovaMessage kova_test_messages[] = {
    {"testMass", (t_method)kova_testMass, KovaArgs::Free},
    {"testLink", (t_method)kova_testLink, KovaArgs::Free},
    {"testMassT", (t_method)kova_testMassT, KovaArgs::Free},
    {"testLinkT", (t_method)kova_testLinkT, KovaArgs::Free},
    {"testMassL", (t_method)kova_testMassL, KovaArgs::Free},
    {"testLinkL", (t_method)kova_testLinkL, KovaArgs::Free},
    {"testMassN", (t_method)kova_testMassN, KovaArgs::Free},
    {"testLinkN", (t_method)kova_testLinkN, KovaArgs::Free},
    {"testMassNumber", (t_method)kova_testMassNumber, KovaArgs::Free},
    {"testLinkNumber", (t_method)kova_testLinkNumber, KovaArgs::Free},
};
const size_t kova_test_messages_count = std::size(kova_test_messages);
