/*
 * Expands the harness's plugin macro under the name kova3d_outputs_unit, defining no tests itself.
 */
#include "harness.h"

KOVA_TEST_PLUGIN(kova3d_outputs_unit)
