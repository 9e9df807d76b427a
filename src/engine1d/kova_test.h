// The test interpreter: a list of option words with their arguments, each a
// condition on one mass or one link, evaluated as a conjunction. Atom 0 of
// the list belongs to the query that calls it and is never read here.
#pragma once

#include <cstdint>

#include "../common/engine_tests.h"
#include "kova.h"

// Both take an index in use (0 <= i < nbMass, resp. nbLink) and only read
// the tables.
int kova_test_1d_mass(int32_t i, t_kova *x, int argc, const t_atom *argv);
int kova_test_1d_link(int32_t i, t_kova *x, int argc, const t_atom *argv);

t_float kova_sqr(t_float x);
