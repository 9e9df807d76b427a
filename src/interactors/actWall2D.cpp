// actWall2D: the line through (X1, Y1) and (X2, Y2) with an active layer Pmax
// deep behind it, answered by body2D as "interactor_line_2D". Its atoms and
// setters are those of actBar2D (line_atoms.h).

#include "line_atoms.h"

namespace {

const InteractorClass actWall2D = {"actWall2D", "interactor_line_2D", 12, atoms, setters, std::size(setters),
                                   0, {}, {}};

}  // namespace

extern "C" __attribute__((visibility("default"))) void actWall2D_setup(void) { kova_interactorSetup(actWall2D); }
