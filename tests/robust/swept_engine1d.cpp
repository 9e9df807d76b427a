/*
 * Sweeps kova with seven creation strings and the default reentrant messages.
 */
#include "sweep.h"

KOVA_SWEEP(engine1d, {"kova", {"0", "1", "0 3", "3 0", "4 4", "12 30", ""}});
