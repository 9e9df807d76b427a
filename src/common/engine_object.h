// What every message engine object shares: the link kinds, the creation
// capacities, the two tables allocated once and released by the destructor,
// and the rule for a full table. The engines' objects and records differ;
// this code reads only the fields they all have (masses, links, nbMass,
// nbLink, maxMass, maxLink).
#pragma once

#include <cstdint>
#include <type_traits>

#include "args.h"

enum LinkKind : int32_t
{
    LINK_PLAIN = 0,  // "link"
    LINK_TLINK = 1,  // "tLink", bound to a fixed direction
    LINK_TAB = 2,    // "tabLink", laws read from arrays
    LINK_HINGE = 3,  // "hinge", an angle over three masses (the plane only)
};

namespace {

// A capacity argument: taken only when a float >= 0 (NaN fails), and held to
// the 32-bit range the element counts live in. `asked` keeps the float as it
// came, for the console.
inline bool kova_capacityArg(int argc, const t_atom *argv, int index, int64_t &capacity, t_float &asked)
{
    if (argc <= index || !kova_isFloat(argv[index])) return false;
    t_float f = argv[index].a_w.w_float;
    if (!(f >= 0)) return false;
    capacity = kova_toInt(f);
    asked = f;
    return true;
}

// A zero-filled table from the host, refusing byte counts that do not fit.
template <class Record>
Record *kova_allocTable(int64_t count)
{
    if (count <= 0) return nullptr;
    if (static_cast<uint64_t>(count) > SIZE_MAX / sizeof(Record)) return nullptr;
    return static_cast<Record *>(getbytes(static_cast<size_t>(count) * sizeof(Record)));
}

// Capacities from the creation atoms (an optional mass count, then an
// optional link count, 10000 each by default) and both tables. On failure
// reports "<class>: cannot allocate N masses and M links", N and M as they
// were asked for and as Pd prints floats ("1e+38", not the saturated count),
// and returns false; the constructor then frees the object (kova_freeTables
// releases what was obtained) and refuses creation.
template <class Engine>
bool kova_allocTables(Engine *x, int argc, const t_atom *argv, const char *className)
{
    using Mass = std::remove_pointer_t<decltype(x->masses)>;
    using Link = std::remove_pointer_t<decltype(x->links)>;
    x->maxMass = x->maxLink = 10000;
    t_float askedMasses = 10000, askedLinks = 10000;
    int64_t capacity;
    t_float asked;
    if (kova_capacityArg(argc, argv, 0, capacity, asked))
    {
        x->maxMass = x->maxLink = capacity;
        askedMasses = askedLinks = asked;
    }
    if (kova_capacityArg(argc, argv, 1, capacity, asked))
    {
        x->maxLink = capacity;
        askedLinks = asked;
    }

    x->masses = kova_allocTable<Mass>(x->maxMass);
    x->links = kova_allocTable<Link>(x->maxLink);
    if ((x->maxMass && !x->masses) || (x->maxLink && !x->links))
    {
        pd_error(x, "%s: cannot allocate %g masses and %g links", className, static_cast<double>(askedMasses),
                 static_cast<double>(askedLinks));
        return false;
    }
    return true;
}

// The constructor of every engine: the object, "reset", the one outlet, then
// the capacities and tables; refuses creation (null) when they cannot be had.
template <class Engine>
void *kova_newEngine(t_class *c, void (*reset)(Engine *), int argc, const t_atom *argv, const char *className)
{
    Engine *x = reinterpret_cast<Engine *>(pd_new(c));
    reset(x);
    x->outlet = outlet_new(&x->x_obj, nullptr);
    if (!kova_allocTables(x, argc, argv, className))
    {
        pd_free(&x->x_obj.ob_pd);
        return nullptr;
    }
    return x;
}

template <class Engine>
void kova_freeTables(Engine *x)
{
    if (x->masses) freebytes(x->masses, static_cast<size_t>(x->maxMass) * sizeof(*x->masses));
    if (x->links) freebytes(x->links, static_cast<size_t>(x->maxLink) * sizeof(*x->links));
}

// Table-full rule: a full table overwrites its last slot, and the line
// "<class> <what> number exceeded, please increase max <what> number" is
// printed once per incoming message, however many elements it creates.
// Returns the slot to write, or -1 when the table has no slot at all.
inline int32_t kova_tableSlot(void *owner, int32_t &count, int64_t capacity, const char *className,
                              const char *what, bool &reported)
{
    if (count >= capacity)
    {
        if (!reported)
            pd_error(owner, "%s %s number exceeded, please increase max %s number", className, what, what);
        reported = true;
        if (capacity == 0) return -1;
        count = static_cast<int32_t>(capacity - 1);
    }
    return count;
}

template <class Engine>
int32_t kova_massSlot(Engine *x, const char *className, bool &reported)
{
    return kova_tableSlot(x, x->nbMass, x->maxMass, className, "masses", reported);
}

template <class Engine>
int32_t kova_linkSlot(Engine *x, const char *className, bool &reported)
{
    return kova_tableSlot(x, x->nbLink, x->maxLink, className, "links", reported);
}

}  // namespace
