/*
 * Registers the probes_unit test plugin through the harness's KOVA_TEST_PLUGIN macro.
 */
#include "harness.h"

KOVA_TEST_PLUGIN(probes_unit)
