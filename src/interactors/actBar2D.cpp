// actBar2D: actWall2D's list sent as "interactor_segment_2D": body2D applies
// it only between the two ends. Its atoms and setters: line_atoms.h.

#include "line_atoms.h"

namespace {

const InteractorClass actBar2D = {"actBar2D", "interactor_segment_2D", 12, atoms, setters, std::size(setters),
                                  0, {}, {}};

}  // namespace

extern "C" __attribute__((visibility("default"))) void actBar2D_setup(void) { kova_interactorSetup(actBar2D); }
