// The `kova3d` class: construction, reset, destruction and registration.

#include "kova3d.h"

#include <iterator>

#include "../common/build_info.h"

// Builds the Pd class and ties the engine's message lists to it, so a selector answers only once
// its list is added in kova3d_setup. That function runs first and fills kova3d_class, which
// kova3d_new later hands to the shared constructor together with kova3d_reset. The same reset also
// serves the "reset" message, and a bang runs one kova3d_step.
static t_class *kova3d_class;

// Only the counts, bounds and grab flag are set back. The tables and their capacities maxLink and
// maxMass are left alone, and old records drop out of use because walks stop at the counts.
static void kova3d_reset(t_kova3d *x)
{
    x->nbLink = 0;
    x->nbMass = 0;
    x->minX = -1000000;
    x->maxX = 1000000;
    x->minY = -1000000;
    x->maxY = 1000000;
    x->minZ = -1000000;
    x->maxZ = 1000000;
    x->grabActive = 0;
}

static void kova3d_free(t_kova3d *x) { kova_freeTables(x); }

static void *kova3d_new(t_symbol *, int argc, t_atom *argv)
{
    return kova_newEngine(kova3d_class, kova3d_reset, argc, argv, "kova3d");
}

static void kova3d_bang(t_kova3d *x) { kova3d_step(x); }

const KovaMessage kova3d_core_messages[] = {
    {"reset", (t_method)kova3d_reset, KovaArgs::None},
};
const size_t kova3d_core_messages_count = std::size(kova3d_core_messages);

extern "C" __attribute__((visibility("default"))) void kova3d_setup(void)
{
    kova3d_class = class_new(gensym("kova3d"), (t_newmethod)kova3d_new, (t_method)kova3d_free,
                             sizeof(t_kova3d), CLASS_DEFAULT, A_GIMME, A_NULL);
    if (!kova3d_class) return;
    kova_printVersion("kova3d", KovaVectors::Avx2);
    class_addbang(kova3d_class, (t_method)kova3d_bang);
    kova_addMessages(kova3d_class, kova3d_core_messages, kova3d_core_messages_count);
    kova_addMessages(kova3d_class, kova3d_element_messages, kova3d_element_messages_count);
    kova_addMessages(kova3d_class, kova3d_setter_messages, kova3d_setter_messages_count);
    kova_addMessages(kova3d_class, kova3d_info_messages, kova3d_info_messages_count);
    kova_addMessages(kova3d_class, kova3d_motion_messages, kova3d_motion_messages_count);
    kova_addMessages(kova3d_class, kova3d_reconnect_messages, kova3d_reconnect_messages_count);
    kova_addMessages(kova3d_class, kova3d_nearest_messages, kova3d_nearest_messages_count);
    kova_addMessages(kova3d_class, kova3d_interaction_messages, kova3d_interaction_messages_count);

    // ---- Output families ----------------------------------------------------
    kova_addMessages(kova3d_class, kova3d_query_messages, kova3d_query_messages_count);
    kova_addMessages(kova3d_class, kova3d_list_messages, kova3d_list_messages_count);
    kova_addMessages(kova3d_class, kova3d_table_messages, kova3d_table_messages_count);
    kova_addMessages(kova3d_class, kova3d_test_messages, kova3d_test_messages_count);
    kova_addMessages(kova3d_class, kova3d_stat_messages, kova3d_stat_messages_count);
    // ---- end of output families ---------------------------------------------
}
