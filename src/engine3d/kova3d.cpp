// The `kova3d` class: construction, reset, destruction and registration.

#include "kova3d.h"

#include <cstdint>
#include <iterator>

#include "../common/build_info.h"

static t_class *kova3d_class;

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

static void kova3d_free(t_kova3d *x)
{
    if (x->masses) freebytes(x->masses, static_cast<size_t>(x->maxMass) * sizeof(MassRecord3D));
    if (x->links) freebytes(x->links, static_cast<size_t>(x->maxLink) * sizeof(LinkRecord3D));
}

// Allocates a zero-filled table, refusing byte counts that do not fit.
template <class Record>
static Record *kova3d_allocTable(int64_t count)
{
    if (count == 0) return nullptr;
    if (static_cast<uint64_t>(count) > SIZE_MAX / sizeof(Record)) return nullptr;
    return static_cast<Record *>(getbytes(static_cast<size_t>(count) * sizeof(Record)));
}

// A capacity argument: taken only when a float >= 0 (NaN fails), and held to
// the 32-bit range the element counts live in.
static bool kova3d_capacityArg(int argc, t_atom *argv, int index, int64_t &capacity)
{
    if (argc <= index || !kova_isFloat(argv[index])) return false;
    t_float f = argv[index].a_w.w_float;
    if (!(f >= 0)) return false;
    capacity = kova_toInt(f);
    return true;
}

static void *kova3d_new(t_symbol *, int argc, t_atom *argv)
{
    t_kova3d *x = reinterpret_cast<t_kova3d *>(pd_new(kova3d_class));
    kova3d_reset(x);
    x->outlet = outlet_new(&x->x_obj, nullptr);
    x->maxMass = x->maxLink = 10000;
    int64_t capacity;
    if (kova3d_capacityArg(argc, argv, 0, capacity)) x->maxMass = x->maxLink = capacity;
    if (kova3d_capacityArg(argc, argv, 1, capacity)) x->maxLink = capacity;

    x->masses = kova3d_allocTable<MassRecord3D>(x->maxMass);
    x->links = kova3d_allocTable<LinkRecord3D>(x->maxLink);
    if ((x->maxMass && !x->masses) || (x->maxLink && !x->links))
    {
        pd_error(x, "kova3d: cannot allocate %lld masses and %lld links",
                 static_cast<long long>(x->maxMass), static_cast<long long>(x->maxLink));
        pd_free(&x->x_obj.ob_pd);
        return nullptr;
    }
    return x;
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
    kova_printVersion("kova3d");
    class_addbang(kova3d_class, (t_method)kova3d_bang);
    kova_addMessages(kova3d_class, kova3d_core_messages, kova3d_core_messages_count);

    // ---- Output families ----------------------------------------------------
    // ---- end of output families ---------------------------------------------
}
