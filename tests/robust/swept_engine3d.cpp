#include "sweep.h"

// Receivers also add elements and move link ends in the middle of answers.
KOVA_SWEEP(engine3d, {"kova3d", {"0", "1", "0 3", "3 0", "4 4", "12 30", ""},
                      {"bang", "reset", "delMass", "delLink", "mass", "link", "setEnd1"}});
