// The test queries: a list of test options applied to every mass or every
// link, answered per passing element, as flags in an array or a list, for one
// chosen element, or as a count. Atom 0 is the answer name (or the array
// name); the interpreter gets the whole list and scans from atom 1. A word
// that is no option stops the walk where it is met; what was sent or
// written before it stays.

#include <iterator>

#include "kova_test.h"

using KovaTests = KovaTestQueries<t_kova, kova_test_1d_mass, kova_test_1d_link, false>;

const KovaMessage kova_test_messages[] = {
    {"testMass", (t_method)KovaTests::testMass, KovaArgs::Free},
    {"testLink", (t_method)KovaTests::testLink, KovaArgs::Free},
    {"testMassT", (t_method)KovaTests::testMassT, KovaArgs::Free},
    {"testLinkT", (t_method)KovaTests::testLinkT, KovaArgs::Free},
    {"testMassL", (t_method)KovaTests::testMassL, KovaArgs::Free},
    {"testLinkL", (t_method)KovaTests::testLinkL, KovaArgs::Free},
    {"testMassN", (t_method)KovaTests::testMassN, KovaArgs::Free},
    {"testLinkN", (t_method)KovaTests::testLinkN, KovaArgs::Free},
    {"testMassNumber", (t_method)KovaTests::testMassNumber, KovaArgs::Free},
    {"testLinkNumber", (t_method)KovaTests::testLinkNumber, KovaArgs::Free},
};
const size_t kova_test_messages_count = std::size(kova_test_messages);
