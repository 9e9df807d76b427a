// The test queries of `kova2d`: those of `kova` (see engine_tests.h), except
// that "testMass" and "testLink" walk from the last element down to the
// first, so their answers come out in descending index order.

#include <iterator>

#include "kova2d_test.h"

static const KovaTestFamily<t_kova2d> kova2d_massFamily = {&t_kova2d::nbMass, kova2d_test_2d_mass};
static const KovaTestFamily<t_kova2d> kova2d_linkFamily = {&t_kova2d::nbLink, kova2d_test_2d_link};

using E = t_kova2d;

const KovaMessage kova2d_test_messages[] = {
    {"testMass", (t_method)kova_testEachDownMessage<E, kova2d_massFamily>, KovaArgs::Free},
    {"testLink", (t_method)kova_testEachDownMessage<E, kova2d_linkFamily>, KovaArgs::Free},
    {"testMassT", (t_method)kova_testTableMessage<E, kova2d_massFamily>, KovaArgs::Free},
    {"testLinkT", (t_method)kova_testTableMessage<E, kova2d_linkFamily>, KovaArgs::Free},
    {"testMassL", (t_method)kova_testListMessage<E, kova2d_massFamily>, KovaArgs::Free},
    {"testLinkL", (t_method)kova_testListMessage<E, kova2d_linkFamily>, KovaArgs::Free},
    {"testMassN", (t_method)kova_testOneMessage<E, kova2d_massFamily>, KovaArgs::Free},
    {"testLinkN", (t_method)kova_testOneMessage<E, kova2d_linkFamily>, KovaArgs::Free},
    {"testMassNumber", (t_method)kova_testCountMessage<E, kova2d_massFamily>, KovaArgs::Free},
    {"testLinkNumber", (t_method)kova_testCountMessage<E, kova2d_linkFamily>, KovaArgs::Free},
};
const size_t kova2d_test_messages_count = std::size(kova2d_test_messages);
