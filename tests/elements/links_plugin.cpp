/*
 * Instantiates the harness's test plugin macro under the name links_unit.
 */
#include "harness.h"

KOVA_TEST_PLUGIN(links_unit)
