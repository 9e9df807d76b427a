// Every class registers its selectors from a table of rows, so that a
// selector's handler is found by reading one line.
#pragma once

#include <cstddef>

#include "pd.h"

enum class KovaArgs
{
    Free,        // the handler reads (selector, argc, argv) itself
    None,        // the handler takes only the object
    Float,       // one optional float, 0 when missing
    TwoFloats,   // two optional floats, 0 when missing
    ThreeFloats, // three optional floats, 0 when missing
    FourFloats,  // four optional floats, 0 when missing
    FiveFloats,  // five optional floats, 0 when missing
};

struct KovaMessage
{
    const char *selector;
    t_method handler;
    KovaArgs args;
};

void kova_addMessages(t_class *c, const KovaMessage *rows, size_t count);

// Each source file of an engine lists its own selectors in a table of this
// name (and name_count); the engine's setup registers every list.
#define KOVA_MESSAGE_LIST(name) \
    extern const KovaMessage name[]; \
    extern const size_t name##_count;

template <size_t N>
void kova_addMessages(t_class *c, const KovaMessage (&rows)[N])
{
    kova_addMessages(c, rows, N);
}
