// What "linkInfo", "massNumber" and "linkNumber" answer alike in every
// message engine: the kind symbols and the twelve atoms every link answer
// begins with. The mass answers and what a dimension adds stay with their
// engine.
#pragma once

#include <cstdint>

#include "element_select.h"
#include "engine_object.h"

namespace {

// The kind symbol of the answers and listings; null for a value no engine makes.
inline t_symbol *kova_kindName(int32_t kind)
{
    switch (kind)
    {
    case LINK_PLAIN: return gensym("link");
    case LINK_TLINK: return gensym("tLink");
    case LINK_TAB: return gensym("tabLink");
    case LINK_HINGE: return gensym("hinge");
    default: return nullptr;
    }
}

// out[0 .. 11]: kind, index, Id, active, the end indices, K, D, then Pow, L,
// Lmin, Lmax, or for a tabulated link its curves and their scales.
template <class Link>
void kova_linkInfoAtoms(t_atom *out, t_symbol *kind, int32_t index, const Link &l)
{
    SETSYMBOL(&out[0], kind);
    SETFLOAT(&out[1], index);
    SETSYMBOL(&out[2], l.Id);
    SETFLOAT(&out[3], static_cast<t_float>(l.active));
    SETFLOAT(&out[4], l.mass1->num);
    SETFLOAT(&out[5], l.mass2->num);
    SETFLOAT(&out[6], l.K);
    SETFLOAT(&out[7], l.D);
    if (l.kind == LINK_TAB)
    {
        SETSYMBOL(&out[8], l.KTab);
        SETFLOAT(&out[9], l.LKTab);
        SETSYMBOL(&out[10], l.DTab);
        SETFLOAT(&out[11], l.LDTab);
    }
    else
    {
        SETFLOAT(&out[8], l.Pow);
        SETFLOAT(&out[9], l.L);
        SETFLOAT(&out[10], l.Lmin);
        SETFLOAT(&out[11], l.Lmax);
    }
}

// out[0 .. 4] of "massInfo": index, Id, mobile, M = 1 / invMass, dEnv; the
// engine adds the position, speed and force of its axes.
template <class Mass>
void kova_massInfoAtoms(t_atom *out, int32_t index, const Mass &m)
{
    SETFLOAT(&out[0], index);
    SETSYMBOL(&out[1], m.Id);
    SETFLOAT(&out[2], m.mobile);
    SETFLOAT(&out[3], 1 / m.invMass);
    SETFLOAT(&out[4], m.dEnv);
}

// The listing line of a plain or a tabulated link, alike in every engine
// that makes them; returns false, printing nothing, for another kind.
template <class Link>
bool kova_postLinkLine(int32_t i, const Link &l)
{
    int active = static_cast<int>(l.active);
    if (l.kind == LINK_PLAIN)
        post("link %i: %s, %i, %i, %i, %f, %f, %f, %f, %f, %f", i, l.Id->s_name, active, l.mass1->num,
             l.mass2->num, l.K, l.D, l.Pow, l.L, l.Lmin, l.Lmax);
    else if (l.kind == LINK_TAB)
        post("tabLink %i: %s, %i, %i, %i, %f, %f, %s, %f, %s, %f", i, l.Id->s_name, active, l.mass1->num,
             l.mass2->num, l.K, l.D, l.KTab->s_name, l.LKTab, l.DTab->s_name, l.LDTab);
    else
        return false;
    return true;
}

// A count answer: the selector and one float.
inline void kova_sendCount(t_outlet *outlet, const char *answer, int32_t n)
{
    t_atom out;
    SETFLOAT(&out, n);
    outlet_anything(outlet, gensym(answer), 1, &out);
}

// "massNumber"/"linkNumber": the count of the table, or of one Id.
template <class Record>
void kova_numberForms(t_outlet *outlet, const char *answer, const Record *table, int32_t count, int argc,
                      const t_atom *argv)
{
    int32_t n;
    if (kova_countForms(table, count, argc, argv, n)) kova_sendCount(outlet, answer, n);
}

// The "massNumber" and "linkNumber" handlers of every message engine: the
// engine objects share the names of their leading fields.
template <class Engine>
void kova_massNumberMessage(Engine *x, t_symbol *, int argc, t_atom *argv)
{
    kova_numberForms(x->outlet, "massNumber", x->masses, x->nbMass, argc, argv);
}

template <class Engine>
void kova_linkNumberMessage(Engine *x, t_symbol *, int argc, t_atom *argv)
{
    kova_numberForms(x->outlet, "linkNumber", x->links, x->nbLink, argc, argv);
}

}  // namespace
