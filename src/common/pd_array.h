// Named Pd arrays, looked up at the moment of each request: an array created,
// renamed or resized between two messages is seen as it is now.
#pragma once

#include "pd.h"

struct KovaArray
{
    t_garray *garray = nullptr;
    t_word *words = nullptr;
    int size = 0;
};

// Finds the float array called `name`. On failure reports "<name>: no such
// array" or "<name>: <badTemplate>" against `owner` and returns false.
bool kova_findArray(void *owner, t_symbol *name, const char *badTemplate, KovaArray &out);
