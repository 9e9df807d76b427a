/*
 * Lists the element classes for the shared Sweep test, from masses to links and span meters.
 * Classes that take the same messages share a reentrant list, and the link classes also share
 * their creation strings. The lists are defined before the macro because it copies them into its
 * table when the program starts.
 */
#include "sweep.h"

namespace {

// Mass elements: a step, a reset or a new position sent back while they send.
const std::vector<const char *> massReentrant = {"bang", "reset", "setX", "float", "loadbang"};
// Links and span meters: positions and bangs sent back while they send.
const std::vector<const char *> linkReentrant = {"bang", "reset", "resetL", "resetF", "float"};
const std::vector<const char *> spring2DReentrant = {"bang", "reset", "resetL", "position2D", "position2D2"};
const std::vector<const char *> spring3DReentrant = {"bang", "reset", "resetL", "position3D", "position3D2"};
// The 1e30 pair gives extreme values, while the empty string creates the object without arguments.
const std::vector<const char *> linkCreations = {"", "a", "a 1 1 0 0", "b 0 -1 2 3", "c 1e30 1e30 1 1", "a -3 0.5 0.1 0.9"};

}  // namespace

// Each row fills className, creations and reentrant in that order; dsp stays false, so no DSP
// blocks run.
KOVA_SWEEP(elements,
           {"mass", {"", "m", "m 0", "m 2 3", "m -1 5"}, massReentrant},
           {"masse", {"", "m 1 1"}, massReentrant},
           {"body2D", {"", "b", "b 0", "b 2 1 2 -1 1 -1 1 0.5 0.1", "b foo 1 2", "3 4"}, massReentrant},
           {"masse2D", {"", "b 1 1 1"}, massReentrant},
           {"body3D", {"", "b", "b 0", "b 2 1 2 3 -1 1 -1 1 -1 1 0.5 0.1", "b foo 1 2 3", "3 4"}, massReentrant},
           {"masse3D", {"", "b 1 1 1 1"}, massReentrant},
           {"link", linkCreations, linkReentrant},
           {"lia", linkCreations, linkReentrant},
           {"spring2D", linkCreations, spring2DReentrant},
           {"lia2D", linkCreations, spring2DReentrant},
           {"spring3D", linkCreations, spring3DReentrant},
           {"lia3D", linkCreations, spring3DReentrant},
           {"spanMeter2D", {"", "a"}, spring2DReentrant},
           {"tLia2D", {"", "a"}, spring2DReentrant},
           {"spanMeter3D", {"", "a"}, spring3DReentrant},
           {"tLia3D", {"", "a"}, spring3DReentrant});
