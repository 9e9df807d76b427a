// The test queries of `kova3d`: those of the shared drivers (engine_tests.h),
// walking the tables in index order, lowest first.

#include <iterator>

#include "kova3d_test.h"

// Pairs the member holding the number of records with the test for one index, which is what a
// driver needs to walk a table. It is named as a template argument below, so it must keep static
// storage.
static const KovaTestFamily<t_kova3d> kova3d_massFamily = {&t_kova3d::nbMass, kova3d_test_3d_mass};
static const KovaTestFamily<t_kova3d> kova3d_linkFamily = {&t_kova3d::nbLink, kova3d_test_3d_link};

using E = t_kova3d;

// Each driver appears twice, once per family. Only the family argument decides whether masses or
// links are tested, so it must agree with the selector.
const KovaMessage kova3d_test_messages[] = {
    {"testMass", (t_method)kova_testEachMessage<E, kova3d_massFamily>, KovaArgs::Free},
    {"testLink", (t_method)kova_testEachMessage<E, kova3d_linkFamily>, KovaArgs::Free},
    {"testMassT", (t_method)kova_testTableMessage<E, kova3d_massFamily>, KovaArgs::Free},
    {"testLinkT", (t_method)kova_testTableMessage<E, kova3d_linkFamily>, KovaArgs::Free},
    {"testMassL", (t_method)kova_testListMessage<E, kova3d_massFamily>, KovaArgs::Free},
    {"testLinkL", (t_method)kova_testListMessage<E, kova3d_linkFamily>, KovaArgs::Free},
    {"testMassN", (t_method)kova_testOneMessage<E, kova3d_massFamily>, KovaArgs::Free},
    {"testLinkN", (t_method)kova_testOneMessage<E, kova3d_linkFamily>, KovaArgs::Free},
    {"testMassNumber", (t_method)kova_testCountMessage<E, kova3d_massFamily>, KovaArgs::Free},
    {"testLinkNumber", (t_method)kova_testCountMessage<E, kova3d_linkFamily>, KovaArgs::Free},
};
// Follows the array, so a new row is counted without further change.
const size_t kova3d_test_messages_count = std::size(kova3d_test_messages);
