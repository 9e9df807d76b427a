// The test interpreter of `kova3d`: a list of option words with their
// arguments, each a condition on one mass or one link, evaluated as a
// conjunction. Atom 0 of the list belongs to the query that calls it and is
// never read here.
#pragma once

#include <cstdint>

#include "../common/engine_tests.h"
#include "kova3d.h"

// Both take an index in use (0 <= i < nbMass, resp. nbLink), only read the
// tables and send nothing; they return a KovaTestResult.
int kova3d_test_3d_mass(int32_t i, t_kova3d *x, int argc, const t_atom *argv);
int kova3d_test_3d_link(int32_t i, t_kova3d *x, int argc, const t_atom *argv);
