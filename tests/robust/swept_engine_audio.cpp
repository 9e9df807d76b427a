#include "sweep.h"

// kova~ has no message outlets, so nothing answers back; DSP blocks run
// between the messages.
KOVA_SWEEP(engine_audio, {"kova~", {"", "2 3 2", "0 30 -5", "20 20 1", "1 1 3", "a b c"}, {}, true});
