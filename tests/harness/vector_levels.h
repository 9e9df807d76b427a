// For the tests of the vector kernels: runs a check at every vector level
// this processor has, through the one place that sets the level of this
// plugin's copy of the steps. The objects' own deliverables run the level
// they chose at load (KOVA_VECTORS caps it: see tests/CMakeLists.txt).
#pragma once

#include "common/vectors.h"

namespace kt {

constexpr KovaVectors allVectorLevels[] = {KovaVectors::Plain, KovaVectors::Avx2, KovaVectors::Avx512};

// check(level) at each level the processor has, the level of the plugin
// restored after.
template <class Check>
void atEveryVectorLevel(Check check)
{
    const KovaVectors before = kova_vectors();
    for (KovaVectors level : allVectorLevels)
        if (kova_setVectors(level) == level) check(level);
    kova_setVectors(before);
}

}  // namespace kt
