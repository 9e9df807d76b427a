// The test queries of `kova2d`: those of `kova` (see engine_tests.h), except
// that "testMass" and "testLink" walk from the last element down to the
// first, so their answers come out in descending index order.

#include <iterator>

#include "kova2d_test.h"

using Kova2dTests = KovaTestQueries<t_kova2d, kova2d_test_2d_mass, kova2d_test_2d_link, true>;

const KovaMessage kova2d_test_messages[] = {
    {"testMass", (t_method)Kova2dTests::testMass, KovaArgs::Free},
    {"testLink", (t_method)Kova2dTests::testLink, KovaArgs::Free},
    {"testMassT", (t_method)Kova2dTests::testMassT, KovaArgs::Free},
    {"testLinkT", (t_method)Kova2dTests::testLinkT, KovaArgs::Free},
    {"testMassL", (t_method)Kova2dTests::testMassL, KovaArgs::Free},
    {"testLinkL", (t_method)Kova2dTests::testLinkL, KovaArgs::Free},
    {"testMassN", (t_method)Kova2dTests::testMassN, KovaArgs::Free},
    {"testLinkN", (t_method)Kova2dTests::testLinkN, KovaArgs::Free},
    {"testMassNumber", (t_method)Kova2dTests::testMassNumber, KovaArgs::Free},
    {"testLinkNumber", (t_method)Kova2dTests::testLinkNumber, KovaArgs::Free},
};
const size_t kova2d_test_messages_count = std::size(kova2d_test_messages);
