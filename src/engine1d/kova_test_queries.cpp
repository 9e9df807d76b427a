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

using E = t_kova;

const KovaMessage kova_test_messages[] = {
    {"testMass", (t_method)kova_testEachMessage<E, kova_massFamily>, KovaArgs::Free},
    {"testLink", (t_method)kova_testEachMessage<E, kova_linkFamily>, KovaArgs::Free},
    {"testMassT", (t_method)kova_testTableMessage<E, kova_massFamily>, KovaArgs::Free},
    {"testLinkT", (t_method)kova_testTableMessage<E, kova_linkFamily>, KovaArgs::Free},
    {"testMassL", (t_method)kova_testListMessage<E, kova_massFamily>, KovaArgs::Free},
    {"testLinkL", (t_method)kova_testListMessage<E, kova_linkFamily>, KovaArgs::Free},
    {"testMassN", (t_method)kova_testOneMessage<E, kova_massFamily>, KovaArgs::Free},
    {"testLinkN", (t_method)kova_testOneMessage<E, kova_linkFamily>, KovaArgs::Free},
    {"testMassNumber", (t_method)kova_testCountMessage<E, kova_massFamily>, KovaArgs::Free},
    {"testLinkNumber", (t_method)kova_testCountMessage<E, kova_linkFamily>, KovaArgs::Free},
};
const size_t kova_test_messages_count = std::size(kova_test_messages);
