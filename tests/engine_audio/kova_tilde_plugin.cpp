/*
 * Expands the harness's plugin macro for kova_tilde_unit, apart from the tests.
 */
#include "harness.h"

KOVA_TEST_PLUGIN(kova_tilde_unit)
