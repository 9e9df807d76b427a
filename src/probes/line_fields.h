// The line of probeWall2D and probeBar2D: the two classes share their fields,
// creation arguments and setters, and differ in their test.
#pragma once

#include <iterator>

#include "probe.h"

namespace {

enum Field { X1, X2, Y1, Y2, Pmax };

const ProbeArgument arguments[] = {{X1, 1, -1}, {Y1, 2, 0}, {X2, 3, 1}, {Y2, 4, 0}, {Pmax, 5, 1}};

const KovaMessage setters[] = {
    kova_probeSetter<X1>("setX1"),
    kova_probeSetter<Y1>("setY1"),
    kova_probeSetter<X2>("setX2"),
    kova_probeSetter<Y2>("setY2"),
    kova_probeSetter<Pmax>("setPmax"),
};

}  // namespace
