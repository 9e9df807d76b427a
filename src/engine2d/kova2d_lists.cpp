// List outputs: one planar quantity of many elements as one message, as
// vectors (two atoms per element, X then Y), one component or the norm.
// Every selector has its own handler and answers under its own name.

#include <iterator>

#include "../common/engine_lists.h"
#include "kova2d_outputs.h"

// Turns one planar quantity of masses or links into a list message through handlers that differ
// only in their template arguments. A handler picks a record type, a quantity function and a
// shape, then calls one of two senders, which hand the engine's table, its count and the filler
// below to the shared list code. The filler computes the quantity for one record, reduces it to
// the shape and writes the result as float atoms. Nothing here changes the model or keeps state
// between messages. The table at the end binds selectors to handlers, so it has to follow the
// macro lines that define them.
template <class Record, KovaVector2<Record> quantity, KovaShape shape>
static void kova2d_fill(const Record &r, t_atom *a)
{
    // The word count serves as an array bound here and as a template argument in the senders, so
    // it has to be a compile-time constant: two for Vector, one for a component or the norm.
    t_float v[kova2d_words(shape)];
    // The quantity is worked out once per record and then reduced, so the four shapes of one
    // quantity agree with each other. For a position of (3, 4), Vector gives 3 then 4, X gives 3,
    // Y gives 4 and Norm gives 5.
    kova2d_shapeValues<shape>(quantity(r), v);
    // Writing starts at a[0] whatever the record's place in the list, so the caller must pass a
    // pointer to this record's own atoms, with room for the shape's word count. SETFLOAT sets both
    // the type and the value, so the atoms need no preparation.
    for (int c = 0; c < kova2d_words(shape); c++) SETFLOAT(&a[c], v[c]);
}

// All, one Id or (masses only) one index.
template <class Record, KovaVector2<Record> quantity, KovaShape shape>
static void kova2d_sendSelected(t_kova2d *x, const char *answer, const Record *table, int32_t count,
                                bool indexForm, int argc, const t_atom *argv)
{
    // The width and the filler must be built from the same shape. If the width said two while the
    // filler wrote one, the second atom of each element would go out unset; the other way round,
    // the filler would write past its element's share. Both derive from the one shape parameter
    // here, which keeps them in step.
    kova_sendSelection<Record, kova2d_words(shape), kova2d_fill<Record, quantity, shape>>(
        x->outlet, answer, table, count, indexForm, argc, argv);
}

// Every element in use, whatever the arguments.
template <class Record, KovaVector2<Record> quantity, KovaShape shape>
static void kova2d_sendEvery(t_kova2d *x, const char *answer, const Record *table, int32_t count)
{
    // Takes the same width and filler pairing as the selection form, but has no argc or argv to
    // pass on, so nothing in the message can narrow the list.
    kova_sendAll<Record, kova2d_words(shape), kova2d_fill<Record, quantity, shape>>(x->outlet, answer, table,
                                                                                     count);
}

// A per-selection mass or link list and a whole-model mass or link list,
// each named kova2d_<selector>. The whole-model mass lists take no
// arguments; the link ones take a free list that they do not read.
#define KOVA2D_MASS_LIST(selector, quantity, shape)                                                           \
    static void kova2d_##selector(t_kova2d *x, t_symbol *, int argc, t_atom *argv)                            \
    {                                                                                                         \
        kova2d_sendSelected<MassRecord2D, quantity, KovaShape::shape>(x, #selector, x->masses, x->nbMass, true, \
                                                                      argc, argv);                            \
    }
// Differs from the mass version in the table it reads and in passing false for the index form, so
// a link list cannot be asked for by index. The # operator makes the answer's name from the same
// token that names the handler: linkPosXL defines kova2d_linkPosXL and answers as "linkPosXL", so
// the two cannot drift apart.
#define KOVA2D_LINK_LIST(selector, quantity, shape)                                                            \
    static void kova2d_##selector(t_kova2d *x, t_symbol *, int argc, t_atom *argv)                             \
    {                                                                                                          \
        kova2d_sendSelected<LinkRecord2D, quantity, KovaShape::shape>(x, #selector, x->links, x->nbLink, false, \
                                                                      argc, argv);                             \
    }
// The handler takes the object alone, which has to match KovaArgs::None in the table below. The
// cast to t_method hides the real signature from the compiler, so a mismatch would build and then
// be called with the wrong arguments.
#define KOVA2D_MASSES_LIST(selector, quantity, shape)                                                 \
    static void kova2d_##selector(t_kova2d *x)                                                        \
    {                                                                                                 \
        kova2d_sendEvery<MassRecord2D, quantity, KovaShape::shape>(x, #selector, x->masses, x->nbMass); \
    }
// The unused parameters stay in the signature because these selectors are registered as
// KovaArgs::Free and are called with a selector, a count and atoms. Dropping them here would mean
// changing the table entries as well.
#define KOVA2D_LINKS_LIST(selector, quantity, shape)                                                \
    static void kova2d_##selector(t_kova2d *x, t_symbol *, int, t_atom *)                           \
    {                                                                                               \
        kova2d_sendEvery<LinkRecord2D, quantity, KovaShape::shape>(x, #selector, x->links, x->nbLink); \
    }

// Each line defines one handler, four shapes for each quantity. A new list needs a line here and
// an entry in the table below, since a handler without an entry is never reached by a message. The
// per-selection and whole-model families share their quantity functions, so a change to
// kova2d_massForce affects massForceL and massesForcesL alike.
KOVA2D_MASS_LIST(massPosL, kova2d_massPos, Vector)
KOVA2D_MASS_LIST(massPosXL, kova2d_massPos, X)
KOVA2D_MASS_LIST(massPosYL, kova2d_massPos, Y)
KOVA2D_MASS_LIST(massPosNormL, kova2d_massPos, Norm)
KOVA2D_MASS_LIST(massForceL, kova2d_massForce, Vector)
KOVA2D_MASS_LIST(massForceXL, kova2d_massForce, X)
KOVA2D_MASS_LIST(massForceYL, kova2d_massForce, Y)
KOVA2D_MASS_LIST(massForceNormL, kova2d_massForce, Norm)
KOVA2D_MASS_LIST(massSpeedL, kova2d_massSpeed, Vector)
KOVA2D_MASS_LIST(massSpeedXL, kova2d_massSpeed, X)
KOVA2D_MASS_LIST(massSpeedYL, kova2d_massSpeed, Y)
KOVA2D_MASS_LIST(massSpeedNormL, kova2d_massSpeed, Norm)
KOVA2D_LINK_LIST(linkPosL, kova2d_linkPos, Vector)
KOVA2D_LINK_LIST(linkPosXL, kova2d_linkPos, X)
KOVA2D_LINK_LIST(linkPosYL, kova2d_linkPos, Y)
KOVA2D_LINK_LIST(linkPosNormL, kova2d_linkPos, Norm)
KOVA2D_LINK_LIST(linkLengthL, kova2d_linkLength, Vector)
KOVA2D_LINK_LIST(linkLengthXL, kova2d_linkLength, X)
KOVA2D_LINK_LIST(linkLengthYL, kova2d_linkLength, Y)
KOVA2D_LINK_LIST(linkLengthNormL, kova2d_linkLength, Norm)
KOVA2D_LINK_LIST(linkPosSpeedL, kova2d_linkPosSpeed, Vector)
KOVA2D_LINK_LIST(linkPosSpeedXL, kova2d_linkPosSpeed, X)
KOVA2D_LINK_LIST(linkPosSpeedYL, kova2d_linkPosSpeed, Y)
KOVA2D_LINK_LIST(linkPosSpeedNormL, kova2d_linkPosSpeed, Norm)
KOVA2D_LINK_LIST(linkLengthSpeedL, kova2d_linkLengthSpeed, Vector)
KOVA2D_LINK_LIST(linkLengthSpeedXL, kova2d_linkLengthSpeed, X)
KOVA2D_LINK_LIST(linkLengthSpeedYL, kova2d_linkLengthSpeed, Y)
KOVA2D_LINK_LIST(linkLengthSpeedNormL, kova2d_linkLengthSpeed, Norm)
KOVA2D_MASSES_LIST(massesPosL, kova2d_massPos, Vector)
KOVA2D_MASSES_LIST(massesPosXL, kova2d_massPos, X)
KOVA2D_MASSES_LIST(massesPosYL, kova2d_massPos, Y)
KOVA2D_MASSES_LIST(massesPosNormL, kova2d_massPos, Norm)
KOVA2D_MASSES_LIST(massesForcesL, kova2d_massForce, Vector)
KOVA2D_MASSES_LIST(massesForcesXL, kova2d_massForce, X)
KOVA2D_MASSES_LIST(massesForcesYL, kova2d_massForce, Y)
KOVA2D_MASSES_LIST(massesForcesNormL, kova2d_massForce, Norm)
KOVA2D_MASSES_LIST(massesSpeedsL, kova2d_massSpeed, Vector)
KOVA2D_MASSES_LIST(massesSpeedsXL, kova2d_massSpeed, X)
KOVA2D_MASSES_LIST(massesSpeedsYL, kova2d_massSpeed, Y)
KOVA2D_MASSES_LIST(massesSpeedsNormL, kova2d_massSpeed, Norm)
KOVA2D_LINKS_LIST(linksPosL, kova2d_linkPos, Vector)
KOVA2D_LINKS_LIST(linksPosXL, kova2d_linkPos, X)
KOVA2D_LINKS_LIST(linksPosYL, kova2d_linkPos, Y)
KOVA2D_LINKS_LIST(linksPosNormL, kova2d_linkPos, Norm)
KOVA2D_LINKS_LIST(linksLengthL, kova2d_linkLength, Vector)
KOVA2D_LINKS_LIST(linksLengthXL, kova2d_linkLength, X)
KOVA2D_LINKS_LIST(linksLengthYL, kova2d_linkLength, Y)
KOVA2D_LINKS_LIST(linksLengthNormL, kova2d_linkLength, Norm)
KOVA2D_LINKS_LIST(linksPosSpeedL, kova2d_linkPosSpeed, Vector)
KOVA2D_LINKS_LIST(linksPosSpeedXL, kova2d_linkPosSpeed, X)
KOVA2D_LINKS_LIST(linksPosSpeedYL, kova2d_linkPosSpeed, Y)
KOVA2D_LINKS_LIST(linksPosSpeedNormL, kova2d_linkPosSpeed, Norm)
KOVA2D_LINKS_LIST(linksLengthSpeedL, kova2d_linkLengthSpeed, Vector)
KOVA2D_LINKS_LIST(linksLengthSpeedXL, kova2d_linkLengthSpeed, X)
KOVA2D_LINKS_LIST(linksLengthSpeedYL, kova2d_linkLengthSpeed, Y)
KOVA2D_LINKS_LIST(linksLengthSpeedNormL, kova2d_linkLengthSpeed, Norm)

const KovaMessage kova2d_list_messages[] = {
    {"massPosL", (t_method)kova2d_massPosL, KovaArgs::Free},
    {"massPosXL", (t_method)kova2d_massPosXL, KovaArgs::Free},
    {"massPosYL", (t_method)kova2d_massPosYL, KovaArgs::Free},
    {"massPosNormL", (t_method)kova2d_massPosNormL, KovaArgs::Free},
    {"massForceL", (t_method)kova2d_massForceL, KovaArgs::Free},
    {"massForceXL", (t_method)kova2d_massForceXL, KovaArgs::Free},
    {"massForceYL", (t_method)kova2d_massForceYL, KovaArgs::Free},
    {"massForceNormL", (t_method)kova2d_massForceNormL, KovaArgs::Free},
    {"massSpeedL", (t_method)kova2d_massSpeedL, KovaArgs::Free},
    {"massSpeedXL", (t_method)kova2d_massSpeedXL, KovaArgs::Free},
    {"massSpeedYL", (t_method)kova2d_massSpeedYL, KovaArgs::Free},
    {"massSpeedNormL", (t_method)kova2d_massSpeedNormL, KovaArgs::Free},
    {"linkPosL", (t_method)kova2d_linkPosL, KovaArgs::Free},
    {"linkPosXL", (t_method)kova2d_linkPosXL, KovaArgs::Free},
    {"linkPosYL", (t_method)kova2d_linkPosYL, KovaArgs::Free},
    {"linkPosNormL", (t_method)kova2d_linkPosNormL, KovaArgs::Free},
    {"linkLengthL", (t_method)kova2d_linkLengthL, KovaArgs::Free},
    {"linkLengthXL", (t_method)kova2d_linkLengthXL, KovaArgs::Free},
    {"linkLengthYL", (t_method)kova2d_linkLengthYL, KovaArgs::Free},
    {"linkLengthNormL", (t_method)kova2d_linkLengthNormL, KovaArgs::Free},
    {"linkPosSpeedL", (t_method)kova2d_linkPosSpeedL, KovaArgs::Free},
    {"linkPosSpeedXL", (t_method)kova2d_linkPosSpeedXL, KovaArgs::Free},
    {"linkPosSpeedYL", (t_method)kova2d_linkPosSpeedYL, KovaArgs::Free},
    {"linkPosSpeedNormL", (t_method)kova2d_linkPosSpeedNormL, KovaArgs::Free},
    {"linkLengthSpeedL", (t_method)kova2d_linkLengthSpeedL, KovaArgs::Free},
    {"linkLengthSpeedXL", (t_method)kova2d_linkLengthSpeedXL, KovaArgs::Free},
    {"linkLengthSpeedYL", (t_method)kova2d_linkLengthSpeedYL, KovaArgs::Free},
    {"linkLengthSpeedNormL", (t_method)kova2d_linkLengthSpeedNormL, KovaArgs::Free},
    {"massesPosL", (t_method)kova2d_massesPosL, KovaArgs::None},
    {"massesPosXL", (t_method)kova2d_massesPosXL, KovaArgs::None},
    {"massesPosYL", (t_method)kova2d_massesPosYL, KovaArgs::None},
    {"massesPosNormL", (t_method)kova2d_massesPosNormL, KovaArgs::None},
    {"massesForcesL", (t_method)kova2d_massesForcesL, KovaArgs::None},
    {"massesForcesXL", (t_method)kova2d_massesForcesXL, KovaArgs::None},
    {"massesForcesYL", (t_method)kova2d_massesForcesYL, KovaArgs::None},
    {"massesForcesNormL", (t_method)kova2d_massesForcesNormL, KovaArgs::None},
    {"massesSpeedsL", (t_method)kova2d_massesSpeedsL, KovaArgs::None},
    {"massesSpeedsXL", (t_method)kova2d_massesSpeedsXL, KovaArgs::None},
    {"massesSpeedsYL", (t_method)kova2d_massesSpeedsYL, KovaArgs::None},
    {"massesSpeedsNormL", (t_method)kova2d_massesSpeedsNormL, KovaArgs::None},
    {"linksPosL", (t_method)kova2d_linksPosL, KovaArgs::Free},
    {"linksPosXL", (t_method)kova2d_linksPosXL, KovaArgs::Free},
    {"linksPosYL", (t_method)kova2d_linksPosYL, KovaArgs::Free},
    {"linksPosNormL", (t_method)kova2d_linksPosNormL, KovaArgs::Free},
    {"linksLengthL", (t_method)kova2d_linksLengthL, KovaArgs::Free},
    {"linksLengthXL", (t_method)kova2d_linksLengthXL, KovaArgs::Free},
    {"linksLengthYL", (t_method)kova2d_linksLengthYL, KovaArgs::Free},
    {"linksLengthNormL", (t_method)kova2d_linksLengthNormL, KovaArgs::Free},
    {"linksPosSpeedL", (t_method)kova2d_linksPosSpeedL, KovaArgs::Free},
    {"linksPosSpeedXL", (t_method)kova2d_linksPosSpeedXL, KovaArgs::Free},
    {"linksPosSpeedYL", (t_method)kova2d_linksPosSpeedYL, KovaArgs::Free},
    {"linksPosSpeedNormL", (t_method)kova2d_linksPosSpeedNormL, KovaArgs::Free},
    {"linksLengthSpeedL", (t_method)kova2d_linksLengthSpeedL, KovaArgs::Free},
    {"linksLengthSpeedXL", (t_method)kova2d_linksLengthSpeedXL, KovaArgs::Free},
    {"linksLengthSpeedYL", (t_method)kova2d_linksLengthSpeedYL, KovaArgs::Free},
    {"linksLengthSpeedNormL", (t_method)kova2d_linksLengthSpeedNormL, KovaArgs::Free},
};
// Taken from the array itself, so it follows when entries are added or removed; it is 56 now, 28
// per-selection lists and 28 whole-model ones. std::size needs the array's full type, which code
// seeing only a declaration without a bound does not have, hence a separate constant.
const size_t kova2d_list_messages_count = std::size(kova2d_list_messages);
