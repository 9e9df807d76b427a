// The `kova2d` class: construction, reset, destruction and registration.

#include "kova2d.h"

#include <iterator>

#include "../common/build_info.h"

// Makes the object known to Pd and ties its life cycle together. kova2d_setup creates the class
// and registers every message list; kova2d_new then builds objects from this pointer, with
// kova2d_reset giving the starting state, and kova2d_free releases their tables. Each bang runs
// one step.
static t_class *kova2d_class;

static void kova2d_reset(t_kova2d *x)
{
    // Only the counts are cleared: tables and capacities stay, and old records are simply out of
    // range.
    x->nbLink = 0;
    x->nbMass = 0;
    x->minX = x->minY = -1000000;
    x->maxX = x->maxY = 1000000;
    x->grabActive = 0;
}

static void kova2d_free(t_kova2d *x) { kova_freeTables(x); }

static void *kova2d_new(t_symbol *, int argc, t_atom *argv)
{
    return kova_newEngine(kova2d_class, kova2d_reset, argc, argv, "kova2d");
}

static void kova2d_bang(t_kova2d *x) { kova2d_step(x); }

// The handler takes the object alone, hence KovaArgs::None in place of Free.
const KovaMessage kova2d_core_messages[] = {
    {"reset", (t_method)kova2d_reset, KovaArgs::None},
};
const size_t kova2d_core_messages_count = std::size(kova2d_core_messages);

extern "C" __attribute__((visibility("default"))) void kova2d_setup(void)
{
    kova2d_class = class_new(gensym("kova2d"), (t_newmethod)kova2d_new, (t_method)kova2d_free,
                             sizeof(t_kova2d), CLASS_DEFAULT, A_GIMME, A_NULL);
    if (!kova2d_class) return;
    kova_printVersion("kova2d", KovaVectors::Avx2);
    class_addbang(kova2d_class, (t_method)kova2d_bang);

    // Model side.
    kova_addMessages(kova2d_class, kova2d_core_messages, kova2d_core_messages_count);
    kova_addMessages(kova2d_class, kova2d_element_messages, kova2d_element_messages_count);
    kova_addMessages(kova2d_class, kova2d_setter_messages, kova2d_setter_messages_count);
    kova_addMessages(kova2d_class, kova2d_motion_messages, kova2d_motion_messages_count);
    kova_addMessages(kova2d_class, kova2d_reconnect_messages, kova2d_reconnect_messages_count);
    kova_addMessages(kova2d_class, kova2d_query_messages, kova2d_query_messages_count);
    kova_addMessages(kova2d_class, kova2d_info_messages, kova2d_info_messages_count);

    // Output side.
    kova_addMessages(kova2d_class, kova2d_list_messages, kova2d_list_messages_count);
    kova_addMessages(kova2d_class, kova2d_table_messages, kova2d_table_messages_count);
    kova_addMessages(kova2d_class, kova2d_test_messages, kova2d_test_messages_count);
    kova_addMessages(kova2d_class, kova2d_nearest_messages, kova2d_nearest_messages_count);
    kova_addMessages(kova2d_class, kova2d_stat_messages, kova2d_stat_messages_count);
    kova_addMessages(kova2d_class, kova2d_interaction_messages, kova2d_interaction_messages_count);
}
