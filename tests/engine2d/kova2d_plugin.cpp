/*
 * Defines the kova2d_unit test plugin through the harness macro.
 */
#include "harness.h"

KOVA_TEST_PLUGIN(kova2d_unit)
