// The test interpreter of `kova2d`: option lists (see engine_tests.h) on one
// mass or one link, with options on both axes, on the magnitudes of speed
// and force, on the distance to a point and on the element's index.
#pragma once

#include <cstdint>

#include "../common/engine_tests.h"
#include "kova2d.h"

// Both take an index in use (0 <= i < nbMass, resp. nbLink) and only read
// the tables.
int kova2d_test_2d_mass(int32_t i, t_kova2d *x, int argc, const t_atom *argv);
int kova2d_test_2d_link(int32_t i, t_kova2d *x, int argc, const t_atom *argv);
