// Every probe and its alias: positions, setters, degenerate shapes, NaN, and
// receivers that send a position or a setter back in the middle of an answer.
#include "sweep.h"

// Each probe has one row under its own name and one under its "kova." alias, so a new probe needs
// both. The creation strings mix no arguments, symbols in place of numbers and more arguments than
// usual; NaN comes from the random messages instead. The reentrant setter changes the shape while
// an answer is being sent. Its name must be a method of that class, or Pd only reports an error
// and nothing is tested.
KOVA_SWEEP(probes,
    {"probeRing2D", {"", "1 2 0.5 3", "a b c d", "0 0 2 1", "1 2 3 4 5 6"}, {"position2D", "setRmax"}},
    {"kova.probeRing2D", {"1 2", ""}, {"position2D", "setRmax"}},
    {"probeRing3D", {"", "0 0 1 0 0 0 0.5 2 3", "0 0 0", "a", "1 2 3 4 5 6 7 8 9 10 11"}, {"position3D", "setVX"}},
    {"kova.probeRing3D", {"1 2", ""}, {"position3D", "setVX"}},
    {"probeBox3D", {"", "1 -1", "a b c d e f", "-2 2 -2 2 -2 2"}, {"position3D", "setXmin"}},
    {"kova.probeBox3D", {"1 2", ""}, {"position3D", "setXmin"}},
    {"probeTube3D", {"", "0 0 1 0 0 0 1 2 0 10", "0 0 0", "a b", "1 2 3 4 5 6 7 8 9 10 11 12"}, {"position3D", "setVXYZ"}},
    {"kova.probeTube3D", {"1 2", ""}, {"position3D", "setVXYZ"}},
    {"probeWall2D", {"", "1 0 -1 0", "0 0 0 0", "a b c d e"}, {"position2D", "setX2"}},
    {"kova.probeWall2D", {"1 2", ""}, {"position2D", "setX2"}},
    {"probeSheet3D", {"", "0 0 2 0 0 1 0.5", "0 0 0", "a"}, {"position3D", "setVXYZ"}},
    {"kova.probeSheet3D", {"1 2", ""}, {"position3D", "setVXYZ"}},
    {"probeBar2D", {"", "1 0 -1 0", "0 0 0 0 0", "a b c"}, {"position2D", "setX1"}},
    {"kova.probeBar2D", {"1 2", ""}, {"position2D", "setX1"}},
    {"probeBall3D", {"", "1 2 3 0.5 2", "a b c d e"}, {"position3D", "setRmin"}},
    {"kova.probeBall3D", {"1 2", ""}, {"position3D", "setRmin"}},
    {"probeTile2D", {"", "0 2 0 2", "1 -1", "a"}, {"position2D", "setYmax"}},
    {"kova.probeTile2D", {"1 2", ""}, {"position2D", "setYmax"}});
