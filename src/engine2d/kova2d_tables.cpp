// Table outputs: a planar quantity of every element, or of the elements of
// one Id, written into a named array as vectors (two words per element, X
// then Y), one component or the norm; the link ends in nine shapes; the
// stored link force as a signed pair. The plural and singular selectors of a
// quantity are aliases.

#include <iterator>

#include "../common/engine_tables.h"
#include "kova2d_outputs.h"

// Writes one element's entry in the output array: `quantity` picks a planar value of the mass or
// link, `shape` reduces it to one or two floats, and these land from `w` on. Both choices are
// template parameters, so each instantiation is a plain function of a record and a `t_word`
// pointer, the form that kova_writeTable takes as its last template argument. The handlers made by
// the macros below pass it on with the record array, its count and the message's arguments. The
// caller must leave room for kova2d_words(shape) words at `w`, since nothing here checks the
// space.
template <class Record, KovaVector2<Record> quantity, KovaShape shape>
static void kova2d_put(const Record &r, t_word *w)
{
    // A local float buffer is needed because `t_word` is a union that can be wider than a
    // `t_float`, for instance 8 bytes against 4, so values packed as floats can't be written
    // straight into the array. Its bound must be a compile-time constant, which
    // kova2d_words(shape) is here.
    t_float v[kova2d_words(shape)];
    // The record is read once, before any word is written, and the same shape sets both the size
    // of `v` and what is put in it.
    kova2d_shapeValues<shape>(quantity(r), v);
    // Copies value by value through `w_float`, stepping in whole words: a Vector sets w[0] to X
    // and w[1] to Y, while X, Y and Norm set w[0] alone.
    for (int c = 0; c < kova2d_words(shape); c++) w[c].w_float = v[c];
}

// Fixes the record type of kova2d_put to links, so that what remains to choose is the quantity and
// the shape. The link end outputs use it directly for a single end, and kova2d_putEnds calls it
// twice to write both ends of the same link.
template <KovaVector2<LinkRecord2D> quantity, KovaShape shape>
static void kova2d_putLink(const LinkRecord2D &l, t_word *w)
{
    // The width is still kova2d_words(shape), so a handler built on this function must declare 2
    // words for a Vector and 1 for any other shape.
    kova2d_put<LinkRecord2D, quantity, shape>(l, w);
}

// Both ends in a shape: end 1's words, then end 2's.
template <KovaShape shape>
static void kova2d_putEnds(const LinkRecord2D &l, t_word *w)
{
    // End 1 takes the start of the entry, which makes its words the same ones that the single-end
    // output would write for this link.
    kova2d_putLink<kova2d_linkEnd1, shape>(l, w);
    // End 2 starts right after end 1's words, so an entry is twice as wide as the shape. With
    // Vector it starts at w + 2 and the entry is x1, y1, x2, y2; with X it starts at w + 1 and the
    // entry is x1, x2. The word count given to KOVA2D_LINK_WORDS has to be this doubled width, 4
    // or 2.
    kova2d_putLink<kova2d_linkEnd2, shape>(l, w + kova2d_words(shape));
}

// The norm of the stored force, first with its sign bit flipped (so a link
// without force gives -0, then 0).
static void kova2d_putForceNorm(const LinkRecord2D &l, t_word *w)
{
    // The step clears the stored force of each link before testing whether it is active, so after
    // a step an inactive link has a norm of 0 here, not the value from when it last pulled.
    t_float f = kova2d_norm(kova2d_linkForce(l));
    // A force of (3, 4) has the norm 5 and gives the pair -5, 5. The direction of the force is
    // lost: the sign tells the two words apart and says nothing about push or pull.
    w[0].w_float = -f;
    // The second word is why kova2d_linkEndNormeForce is declared with a width of 2.
    w[1].w_float = f;
}

// A mass or link output of one quantity in one shape, named kova2d_<plural
// selector>.
#define KOVA2D_MASS_TABLE(name, quantity, shape)                                                             \
    static void kova2d_##name(t_kova2d *x, t_symbol *, int argc, t_atom *argv)                               \
    {                                                                                                        \
        kova_writeTable<MassRecord2D, kova2d_words(KovaShape::shape),                                        \
                        kova2d_put<MassRecord2D, quantity, KovaShape::shape>>(x, x->masses, x->nbMass, argc, \
                                                                              argv);                         \
    }
// Differs from the mass macro in the record type and in reading x->links and x->nbLink. Both are
// read when the message arrives, so the output covers the links that exist at that moment. The
// width and the writer are built from the same `shape` argument and can't disagree. The selector
// symbol is left unnamed and dropped, which is why the two selectors of a quantity can share one
// handler with no difference in the result.
#define KOVA2D_LINK_TABLE(name, quantity, shape)                                                          \
    static void kova2d_##name(t_kova2d *x, t_symbol *, int argc, t_atom *argv)                            \
    {                                                                                                     \
        kova_writeTable<LinkRecord2D, kova2d_words(KovaShape::shape),                                     \
                        kova2d_put<LinkRecord2D, quantity, KovaShape::shape>>(x, x->links, x->nbLink, argc, \
                                                                              argv);                      \
    }
// A link output of k words written by `put`.
#define KOVA2D_LINK_WORDS(name, k, put)                                             \
    static void kova2d_##name(t_kova2d *x, t_symbol *, int argc, t_atom *argv)      \
    {                                                                               \
        kova_writeTable<LinkRecord2D, k, put>(x, x->links, x->nbLink, argc, argv); \
    }

// Each line expands to one static handler, and the message table further down binds it to its
// selectors. A new output therefore needs a line here and a row there. In the KOVA2D_LINK_WORDS
// lines the width is typed by hand and must equal what the writer stores: 4 for both ends as
// vectors, 2 for one end as a vector or for both ends in one component, 1 for one component of one
// end. The parentheses around the writer keep the comma between its template arguments from
// splitting the macro argument.
KOVA2D_MASS_TABLE(massesPosT, kova2d_massPos, Vector)
KOVA2D_MASS_TABLE(massesSpeedsT, kova2d_massSpeed, Vector)
KOVA2D_MASS_TABLE(massesForcesT, kova2d_massForce, Vector)
KOVA2D_MASS_TABLE(massesPosXT, kova2d_massPos, X)
KOVA2D_MASS_TABLE(massesSpeedsXT, kova2d_massSpeed, X)
KOVA2D_MASS_TABLE(massesForcesXT, kova2d_massForce, X)
KOVA2D_MASS_TABLE(massesPosYT, kova2d_massPos, Y)
KOVA2D_MASS_TABLE(massesSpeedsYT, kova2d_massSpeed, Y)
KOVA2D_MASS_TABLE(massesForcesYT, kova2d_massForce, Y)
KOVA2D_MASS_TABLE(massesPosNormT, kova2d_massPos, Norm)
KOVA2D_MASS_TABLE(massesSpeedsNormT, kova2d_massSpeed, Norm)
KOVA2D_MASS_TABLE(massesForcesNormT, kova2d_massForce, Norm)
KOVA2D_LINK_TABLE(linksPosT, kova2d_linkPos, Vector)
KOVA2D_LINK_TABLE(linksLengthT, kova2d_linkLength, Vector)
KOVA2D_LINK_TABLE(linksPosSpeedT, kova2d_linkPosSpeed, Vector)
KOVA2D_LINK_TABLE(linksLengthSpeedT, kova2d_linkLengthSpeed, Vector)
KOVA2D_LINK_TABLE(linksPosXT, kova2d_linkPos, X)
KOVA2D_LINK_TABLE(linksLengthXT, kova2d_linkLength, X)
KOVA2D_LINK_TABLE(linksPosSpeedXT, kova2d_linkPosSpeed, X)
KOVA2D_LINK_TABLE(linksLengthSpeedXT, kova2d_linkLengthSpeed, X)
KOVA2D_LINK_TABLE(linksPosYT, kova2d_linkPos, Y)
KOVA2D_LINK_TABLE(linksLengthYT, kova2d_linkLength, Y)
KOVA2D_LINK_TABLE(linksPosSpeedYT, kova2d_linkPosSpeed, Y)
KOVA2D_LINK_TABLE(linksLengthSpeedYT, kova2d_linkLengthSpeed, Y)
KOVA2D_LINK_TABLE(linksPosNormT, kova2d_linkPos, Norm)
KOVA2D_LINK_TABLE(linksLengthNormT, kova2d_linkLength, Norm)
KOVA2D_LINK_TABLE(linksPosSpeedNormT, kova2d_linkPosSpeed, Norm)
KOVA2D_LINK_TABLE(linksLengthSpeedNormT, kova2d_linkLengthSpeed, Norm)
KOVA2D_LINK_WORDS(linkEndT, 4, (kova2d_putEnds<KovaShape::Vector>))
KOVA2D_LINK_WORDS(linkEnd1T, 2, (kova2d_putLink<kova2d_linkEnd1, KovaShape::Vector>))
KOVA2D_LINK_WORDS(linkEnd2T, 2, (kova2d_putLink<kova2d_linkEnd2, KovaShape::Vector>))
KOVA2D_LINK_WORDS(linkEndXT, 2, (kova2d_putEnds<KovaShape::X>))
KOVA2D_LINK_WORDS(linkEnd1XT, 1, (kova2d_putLink<kova2d_linkEnd1, KovaShape::X>))
KOVA2D_LINK_WORDS(linkEnd2XT, 1, (kova2d_putLink<kova2d_linkEnd2, KovaShape::X>))
KOVA2D_LINK_WORDS(linkEndYT, 2, (kova2d_putEnds<KovaShape::Y>))
KOVA2D_LINK_WORDS(linkEnd1YT, 1, (kova2d_putLink<kova2d_linkEnd1, KovaShape::Y>))
KOVA2D_LINK_WORDS(linkEnd2YT, 1, (kova2d_putLink<kova2d_linkEnd2, KovaShape::Y>))
KOVA2D_LINK_WORDS(linkEndNormeForce, 2, kova2d_putForceNorm)

const KovaMessage kova2d_table_messages[] = {
    {"massesPosT", (t_method)kova2d_massesPosT, KovaArgs::Free},
    {"massPosT", (t_method)kova2d_massesPosT, KovaArgs::Free},
    {"massesSpeedsT", (t_method)kova2d_massesSpeedsT, KovaArgs::Free},
    {"massSpeedT", (t_method)kova2d_massesSpeedsT, KovaArgs::Free},
    {"massesForcesT", (t_method)kova2d_massesForcesT, KovaArgs::Free},
    {"massForceT", (t_method)kova2d_massesForcesT, KovaArgs::Free},
    {"massesPosXT", (t_method)kova2d_massesPosXT, KovaArgs::Free},
    {"massPosXT", (t_method)kova2d_massesPosXT, KovaArgs::Free},
    {"massesSpeedsXT", (t_method)kova2d_massesSpeedsXT, KovaArgs::Free},
    {"massSpeedXT", (t_method)kova2d_massesSpeedsXT, KovaArgs::Free},
    {"massesForcesXT", (t_method)kova2d_massesForcesXT, KovaArgs::Free},
    {"massForceXT", (t_method)kova2d_massesForcesXT, KovaArgs::Free},
    {"massesPosYT", (t_method)kova2d_massesPosYT, KovaArgs::Free},
    {"massPosYT", (t_method)kova2d_massesPosYT, KovaArgs::Free},
    {"massesSpeedsYT", (t_method)kova2d_massesSpeedsYT, KovaArgs::Free},
    {"massSpeedYT", (t_method)kova2d_massesSpeedsYT, KovaArgs::Free},
    {"massesForcesYT", (t_method)kova2d_massesForcesYT, KovaArgs::Free},
    {"massForceYT", (t_method)kova2d_massesForcesYT, KovaArgs::Free},
    {"massesPosNormT", (t_method)kova2d_massesPosNormT, KovaArgs::Free},
    {"massPosNormT", (t_method)kova2d_massesPosNormT, KovaArgs::Free},
    {"massesSpeedsNormT", (t_method)kova2d_massesSpeedsNormT, KovaArgs::Free},
    {"massSpeedNormT", (t_method)kova2d_massesSpeedsNormT, KovaArgs::Free},
    {"massesForcesNormT", (t_method)kova2d_massesForcesNormT, KovaArgs::Free},
    {"massForceNormT", (t_method)kova2d_massesForcesNormT, KovaArgs::Free},
    {"linksPosT", (t_method)kova2d_linksPosT, KovaArgs::Free},
    {"linkPosT", (t_method)kova2d_linksPosT, KovaArgs::Free},
    {"linksLengthT", (t_method)kova2d_linksLengthT, KovaArgs::Free},
    {"linkLengthT", (t_method)kova2d_linksLengthT, KovaArgs::Free},
    {"linksPosSpeedT", (t_method)kova2d_linksPosSpeedT, KovaArgs::Free},
    {"linkPosSpeedT", (t_method)kova2d_linksPosSpeedT, KovaArgs::Free},
    {"linksLengthSpeedT", (t_method)kova2d_linksLengthSpeedT, KovaArgs::Free},
    {"linkLengthSpeedT", (t_method)kova2d_linksLengthSpeedT, KovaArgs::Free},
    {"linksPosXT", (t_method)kova2d_linksPosXT, KovaArgs::Free},
    {"linkPosXT", (t_method)kova2d_linksPosXT, KovaArgs::Free},
    {"linksLengthXT", (t_method)kova2d_linksLengthXT, KovaArgs::Free},
    {"linkLengthXT", (t_method)kova2d_linksLengthXT, KovaArgs::Free},
    {"linksPosSpeedXT", (t_method)kova2d_linksPosSpeedXT, KovaArgs::Free},
    {"linkPosSpeedXT", (t_method)kova2d_linksPosSpeedXT, KovaArgs::Free},
    {"linksLengthSpeedXT", (t_method)kova2d_linksLengthSpeedXT, KovaArgs::Free},
    {"linkLengthSpeedXT", (t_method)kova2d_linksLengthSpeedXT, KovaArgs::Free},
    {"linksPosYT", (t_method)kova2d_linksPosYT, KovaArgs::Free},
    {"linkPosYT", (t_method)kova2d_linksPosYT, KovaArgs::Free},
    {"linksLengthYT", (t_method)kova2d_linksLengthYT, KovaArgs::Free},
    {"linkLengthYT", (t_method)kova2d_linksLengthYT, KovaArgs::Free},
    {"linksPosSpeedYT", (t_method)kova2d_linksPosSpeedYT, KovaArgs::Free},
    {"linkPosSpeedYT", (t_method)kova2d_linksPosSpeedYT, KovaArgs::Free},
    {"linksLengthSpeedYT", (t_method)kova2d_linksLengthSpeedYT, KovaArgs::Free},
    {"linkLengthSpeedYT", (t_method)kova2d_linksLengthSpeedYT, KovaArgs::Free},
    {"linksPosNormT", (t_method)kova2d_linksPosNormT, KovaArgs::Free},
    {"linkPosNormT", (t_method)kova2d_linksPosNormT, KovaArgs::Free},
    {"linksLengthNormT", (t_method)kova2d_linksLengthNormT, KovaArgs::Free},
    {"linkLengthNormT", (t_method)kova2d_linksLengthNormT, KovaArgs::Free},
    {"linksPosSpeedNormT", (t_method)kova2d_linksPosSpeedNormT, KovaArgs::Free},
    {"linkPosSpeedNormT", (t_method)kova2d_linksPosSpeedNormT, KovaArgs::Free},
    {"linksLengthSpeedNormT", (t_method)kova2d_linksLengthSpeedNormT, KovaArgs::Free},
    {"linkLengthSpeedNormT", (t_method)kova2d_linksLengthSpeedNormT, KovaArgs::Free},
    {"linkEndT", (t_method)kova2d_linkEndT, KovaArgs::Free},
    {"linkEnd1T", (t_method)kova2d_linkEnd1T, KovaArgs::Free},
    {"linkEnd2T", (t_method)kova2d_linkEnd2T, KovaArgs::Free},
    {"linkEndXT", (t_method)kova2d_linkEndXT, KovaArgs::Free},
    {"linkEnd1XT", (t_method)kova2d_linkEnd1XT, KovaArgs::Free},
    {"linkEnd2XT", (t_method)kova2d_linkEnd2XT, KovaArgs::Free},
    {"linkEndYT", (t_method)kova2d_linkEndYT, KovaArgs::Free},
    {"linkEnd1YT", (t_method)kova2d_linkEnd1YT, KovaArgs::Free},
    {"linkEnd2YT", (t_method)kova2d_linkEnd2YT, KovaArgs::Free},
    {"linkEndForceNorm", (t_method)kova2d_linkEndNormeForce, KovaArgs::Free},
};
// Taken from the array itself, so adding or removing a row can't leave the count stale. It has to
// stand in this file, where the array's full size is known. A const at namespace scope is local to
// its file unless an extern declaration comes first, so the declaration must stay visible here for
// other files to link to it.
const size_t kova2d_table_messages_count = std::size(kova2d_table_messages);
