#include "sweep.h"

// Receivers answer the mass elements with a step, a reset or a new position
// while the elements are still sending.
const std::vector<const char *> kMassAnswers = {"bang", "reset", "setX", "float", "loadbang"};

KOVA_SWEEP(elements,
           {"mass", {"", "m", "m 0", "m 2 3", "m -1 5"}, kMassAnswers},
           {"masse", {"", "m 1 1"}, kMassAnswers},
           {"body2D", {"", "b", "b 0", "b 2 1 2 -1 1 -1 1 0.5 0.1", "b foo 1 2", "3 4"}, kMassAnswers},
           {"masse2D", {"", "b 1 1 1"}, kMassAnswers},
           {"body3D", {"", "b", "b 0", "b 2 1 2 3 -1 1 -1 1 -1 1 0.5 0.1", "b foo 1 2 3", "3 4"}, kMassAnswers},
           {"masse3D", {"", "b 1 1 1 1"}, kMassAnswers});
