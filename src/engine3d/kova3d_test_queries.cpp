// The test queries of `kova3d`: a list of test options applied to every mass
// or every link, answered per passing element, as flags in an array or a
// list, for one chosen element, or as a count. Atom 0 is the answer name (or
// the array name); the interpreter gets the whole list and scans from
// atom 1. A word that is no option stops the walk where it is met; what was
// sent or written before it stays.

#include <iterator>

#include "kova3d_test.h"

using Kova3dTestFamily = KovaTestFamily<t_kova3d>;

static const Kova3dTestFamily kova3d_massFamily = {&t_kova3d::nbMass, kova3d_test_3d_mass};
static const Kova3dTestFamily kova3d_linkFamily = {&t_kova3d::nbLink, kova3d_test_3d_link};

static void kova3d_testMass(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testEach(x, kova3d_massFamily, "testMass", argc, argv);
}

static void kova3d_testLink(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testEach(x, kova3d_linkFamily, "testLink", argc, argv);
}

static void kova3d_testMassT(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testTable(x, kova3d_massFamily, argc, argv);
}

static void kova3d_testLinkT(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testTable(x, kova3d_linkFamily, argc, argv);
}

static void kova3d_testMassL(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testList(x, kova3d_massFamily, "testMassL", argc, argv);
}

static void kova3d_testLinkL(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testList(x, kova3d_linkFamily, "testLinkL", argc, argv);
}

static void kova3d_testMassN(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testOne(x, kova3d_massFamily, "testMassN", argc, argv);
}

static void kova3d_testLinkN(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testOne(x, kova3d_linkFamily, "testLinkN", argc, argv);
}

static void kova3d_testMassNumber(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testCount(x, kova3d_massFamily, "testMassNumber", argc, argv);
}

static void kova3d_testLinkNumber(t_kova3d *x, t_symbol *, int argc, t_atom *argv)
{
    kova_testCount(x, kova3d_linkFamily, "testLinkNumber", argc, argv);
}

const KovaMessage kova3d_test_messages[] = {
    {"testMass", (t_method)kova3d_testMass, KovaArgs::Free},
    {"testLink", (t_method)kova3d_testLink, KovaArgs::Free},
    {"testMassT", (t_method)kova3d_testMassT, KovaArgs::Free},
    {"testLinkT", (t_method)kova3d_testLinkT, KovaArgs::Free},
    {"testMassL", (t_method)kova3d_testMassL, KovaArgs::Free},
    {"testLinkL", (t_method)kova3d_testLinkL, KovaArgs::Free},
    {"testMassN", (t_method)kova3d_testMassN, KovaArgs::Free},
    {"testLinkN", (t_method)kova3d_testLinkN, KovaArgs::Free},
    {"testMassNumber", (t_method)kova3d_testMassNumber, KovaArgs::Free},
    {"testLinkNumber", (t_method)kova3d_testLinkNumber, KovaArgs::Free},
};
const size_t kova3d_test_messages_count = std::size(kova3d_test_messages);
