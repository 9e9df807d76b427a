#include "sweep.h"

namespace {

// Links and span meters: positions and bangs sent back while they send.
const std::vector<const char *> linkReentrant = {"bang", "reset", "resetL", "resetF", "float"};
const std::vector<const char *> spring2DReentrant = {"bang", "reset", "resetL", "position2D", "position2D2"};
const std::vector<const char *> spring3DReentrant = {"bang", "reset", "resetL", "position3D", "position3D2"};
const std::vector<const char *> linkCreations = {"", "a", "a 1 1 0 0", "b 0 -1 2 3", "c 1e30 1e30 1 1", "a -3 0.5 0.1 0.9"};

}  // namespace

KOVA_SWEEP(elements,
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
