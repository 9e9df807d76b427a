/*
 * Sets up the test plugin interactors_unit through the harness's macro, holding no tests itself.
 */
#include "harness.h"

KOVA_TEST_PLUGIN(interactors_unit)
