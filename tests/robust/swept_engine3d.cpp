#include "sweep.h"

KOVA_SWEEP(engine3d, {"kova3d", {"0", "1", "0 3", "3 0", "4 4", "12 30", ""}});
