// The `kova` class: construction, reset, destruction and registration.

#include "kova.h"

#include <cstdint>
#include <iterator>

#include "../common/build_info.h"

// Sets up the Pd class of the 1D engine and the life of its objects. kova_setup must run first: it
// fills kova_class, which kova_new reads later, and binds the bang and the message lists to it. A
// bang then runs one step, and freeing an object hands it to kova_freeTables.
static t_class *kova_class;

static void kova_reset(t_kova *x)
{
    // Zero counts empty both tables while the records and capacities stay as they are, so new
    // elements start again from slot 0.
    x->nbLink = 0;
    x->nbMass = 0;
    x->minX = -1000000;
    x->maxX = 1000000;
    // A grab left active would let kova_grabMass go on writing to slot grabIndex, which is checked
    // against maxMass and not against nbMass.
    x->grabActive = 0;
}

static void kova_free(t_kova *x) { kova_freeTables(x); }

static void *kova_new(t_symbol *, int argc, t_atom *argv)
{
    return kova_newEngine(kova_class, kova_reset, argc, argv, "kova");
}

static void kova_bang(t_kova *x) { kova_step(x); }

const KovaMessage kova_core_messages[] = {
    {"reset", (t_method)kova_reset, KovaArgs::None},
};
const size_t kova_core_messages_count = std::size(kova_core_messages);

extern "C" __attribute__((visibility("default"))) void kova_setup(void)
{
    kova_class = class_new(gensym("kova"), (t_newmethod)kova_new, (t_method)kova_free,
                           sizeof(t_kova), CLASS_DEFAULT, A_GIMME, A_NULL);
    if (!kova_class) return;
    kova_printVersion("kova");
    class_addbang(kova_class, (t_method)kova_bang);
    kova_addMessages(kova_class, kova_core_messages, kova_core_messages_count);
    kova_addMessages(kova_class, kova_element_messages, kova_element_messages_count);
    kova_addMessages(kova_class, kova_info_messages, kova_info_messages_count);
    kova_addMessages(kova_class, kova_setter_messages, kova_setter_messages_count);
    kova_addMessages(kova_class, kova_motion_messages, kova_motion_messages_count);
    kova_addMessages(kova_class, kova_reconnect_messages, kova_reconnect_messages_count);
    kova_addMessages(kova_class, kova_query_messages, kova_query_messages_count);
    kova_addMessages(kova_class, kova_test_messages, kova_test_messages_count);
    kova_addMessages(kova_class, kova_nearest_messages, kova_nearest_messages_count);
    kova_addMessages(kova_class, kova_list_messages, kova_list_messages_count);
    kova_addMessages(kova_class, kova_table_messages, kova_table_messages_count);
    kova_addMessages(kova_class, kova_stat_messages, kova_stat_messages_count);
}
