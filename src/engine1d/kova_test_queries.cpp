// The test queries: a list of test options applied to every mass or every
// link, answered per passing element, as flags in an array or a list, for one
// chosen element, or as a count. Atom 0 is the answer name (or the array
// name); the interpreter gets the whole list and scans from atom 1. A word
// that is no option stops the walk where it is met; what was sent or
// written before it stays.

#include <iterator>

#include "kova_test.h"

static const KovaTestFamily<t_kova> kova_massFamily = {&t_kova::nbMass, kova_test_1d_mass};
static const KovaTestFamily<t_kova> kova_linkFamily = {&t_kova::nbLink, kova_test_1d_link};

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
