// The list of actWall2D and actBar2D: the two classes send the same 12
// atoms, under their own selectors, and body2D applies the segment's only
// between its ends.
#pragma once

#include <iterator>

#include "interactor.h"

namespace {

enum Atom
{
    X1, Y1, X2, Y2, Pmax, FN, FT, KN, DN, DT, dN, dT,
};

// index, name, creation argument (0: none), default
const InteractorAtom atoms[] = {
    {X1, "X1", 1, -1},
    {Y1, "Y1", 2, 0},
    {X2, "X2", 3, 1},
    {Y2, "Y2", 4, 0},
    {Pmax, "Pmax", 5, 1},
    {FN, "FN", 6, 0},
    {FT, "FT", 7, 0},
    {KN, "KN", 8, 0},
    {DN, "DN", 9, 0},
    {DT, "DT", 10, 0},
    {dN, "dN", 11, 0},
    {dT, "dT", 12, 0},
};

const KovaMessage setters[] = {
    kova_interactorSetter<X1>("setX1"),
    kova_interactorSetter<Y1>("setY1"),
    kova_interactorSetter<X2>("setX2"),
    kova_interactorSetter<Y2>("setY2"),
    kova_interactorSetter<Pmax>("setPmax"),
    kova_interactorSetter<FN>("setFN"),
    kova_interactorSetter<FT>("setFT"),
    kova_interactorSetter<KN>("setKN"),
    kova_interactorSetter<DN>("setDN"),
    kova_interactorSetter<DT>("setDT"),
    kova_interactorSetter<dN>("setdN"),
    kova_interactorSetter<dT>("setdT"),
};
static_assert(std::size(atoms) == 12, "one row per atom");

}  // namespace
