// Interactors: objects that hold the parameter list of one geometric
// interaction and, on every bang, hand it to every object bound to their
// target name, then send it out of their outlet. The 2D and 3D mass objects
// bound to that name apply it to themselves. Each class is a table (its atoms
// with their creation arguments and defaults, its setters) handed to the one
// implementation in interactor.cpp; act<Class>.cpp holds the class's own.
#pragma once

#include <cstddef>

#include "../common/message_table.h"
#include "../common/pd.h"

constexpr int kInteractorMaxAtoms = 21;

struct t_interactor
{
    t_object x_obj;
    // The message list itself, lent to every receiver: floats from creation
    // on, as many as the class sends.
    t_atom InteractorParams[kInteractorMaxAtoms];
    t_outlet *outlet;
    t_symbol *target;
    // The moving centre (actRing2D, actBall3D): the centre as the previous
    // bang sent it, and the centre now, always equal to the centre atoms.
    t_float prevCentre[3];
    t_float curCentre[3];
};

// Atom `index` takes creation argument `argument` (counted from 0, the target
// name being argument 0) when the list is longer than that, else `value`. An
// atom without creation argument (argument 0) always starts at `value`.
struct InteractorAtom
{
    int index;
    const char *name;
    int argument;
    t_float value;
};

struct InteractorClass
{
    const char *name;
    const char *selector;
    int atomCount;
    const InteractorAtom *atoms;  // atomCount rows
    const KovaMessage *setters;   // in registration order
    size_t setterCount;
    // The moving centre: how many coordinates (0: none), the atoms of the
    // centre and those that carry the centre of the previous bang.
    int centreDimensions;
    int centreAtoms[3];
    int prevCentreAtoms[3];
};

// The body of each class's setup.
void kova_interactorSetup(const InteractorClass &interactor);

// After a centre setter: the current centre follows the centre atoms.
void kova_interactorFollowCentre(t_interactor *x);

namespace {

template <int>
using InteractorFloat = t_floatarg;

// A setter writes its floats into the named atoms, first to last; nothing is
// checked and nothing sent.
template <int... Atom>
void kova_interactorSet(t_interactor *x, InteractorFloat<Atom>... f)
{
    static_assert(((Atom >= 0 && Atom < kInteractorMaxAtoms) && ...), "an atom of the record");
    (SETFLOAT(&x->InteractorParams[Atom], f), ...);
}

// A setter of the moving centre writes the current centre too.
template <int... Atom>
void kova_interactorSetCentre(t_interactor *x, InteractorFloat<Atom>... f)
{
    kova_interactorSet<Atom...>(x, f...);
    kova_interactorFollowCentre(x);
}

constexpr KovaArgs kova_interactorFloats(size_t n)
{
    return n == 1 ? KovaArgs::Float : n == 2 ? KovaArgs::TwoFloats : KovaArgs::ThreeFloats;
}

template <int... Atom>
KovaMessage kova_interactorSetter(const char *selector)
{
    static_assert(sizeof...(Atom) >= 1 && sizeof...(Atom) <= 3, "setters take one to three floats");
    return {selector, reinterpret_cast<t_method>(kova_interactorSet<Atom...>), kova_interactorFloats(sizeof...(Atom))};
}

template <int... Atom>
KovaMessage kova_interactorCentreSetter(const char *selector)
{
    static_assert(sizeof...(Atom) >= 1 && sizeof...(Atom) <= 3, "setters take one to three floats");
    return {selector, reinterpret_cast<t_method>(kova_interactorSetCentre<Atom...>),
            kova_interactorFloats(sizeof...(Atom))};
}

}  // namespace
