// The test queries of `kova2d`: those of `kova` (see engine_tests.h), except
// that "testMass" and "testLink" walk from the last element down to the
// first, so their answers come out in descending index order.

#include <iterator>

#include "kova2d_test.h"

static const KovaTestFamily<t_kova2d> kova2d_massFamily = {&t_kova2d::nbMass, kova2d_test_2d_mass};
static const KovaTestFamily<t_kova2d> kova2d_linkFamily = {&t_kova2d::nbLink, kova2d_test_2d_link};

static void kova2d_testMass(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testEachDown(x, kova2d_massFamily, "testMass", argc, argv);
}

static void kova2d_testLink(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testEachDown(x, kova2d_linkFamily, "testLink", argc, argv);
}

static void kova2d_testMassT(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testTable(x, kova2d_massFamily, argc, argv);
}

static void kova2d_testLinkT(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testTable(x, kova2d_linkFamily, argc, argv);
}

static void kova2d_testMassL(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testList(x, kova2d_massFamily, "testMassL", argc, argv);
}

static void kova2d_testLinkL(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testList(x, kova2d_linkFamily, "testLinkL", argc, argv);
}

static void kova2d_testMassN(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testOne(x, kova2d_massFamily, "testMassN", argc, argv);
}

static void kova2d_testLinkN(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testOne(x, kova2d_linkFamily, "testLinkN", argc, argv);
}

static void kova2d_testMassNumber(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testCount(x, kova2d_massFamily, "testMassNumber", argc, argv);
}

static void kova2d_testLinkNumber(t_kova2d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testCount(x, kova2d_linkFamily, "testLinkNumber", argc, argv);
}

const KovaMessage kova2d_test_messages[] = {
    {"testMass", (t_method)kova2d_testMass, KovaArgs::Free},
    {"testLink", (t_method)kova2d_testLink, KovaArgs::Free},
    {"testMassT", (t_method)kova2d_testMassT, KovaArgs::Free},
    {"testLinkT", (t_method)kova2d_testLinkT, KovaArgs::Free},
    {"testMassL", (t_method)kova2d_testMassL, KovaArgs::Free},
    {"testLinkL", (t_method)kova2d_testLinkL, KovaArgs::Free},
    {"testMassN", (t_method)kova2d_testMassN, KovaArgs::Free},
    {"testLinkN", (t_method)kova2d_testLinkN, KovaArgs::Free},
    {"testMassNumber", (t_method)kova2d_testMassNumber, KovaArgs::Free},
    {"testLinkNumber", (t_method)kova2d_testLinkNumber, KovaArgs::Free},
};
const size_t kova2d_test_messages_count = std::size(kova2d_test_messages);
