/*
 * Instantiates the harness's test plugin macro under the name elements_unit.
 */
#include "harness.h"

KOVA_TEST_PLUGIN(elements_unit)
