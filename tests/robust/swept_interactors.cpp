// Every interactor and its alias: setters, bangs, targets with nothing bound,
// with an array bound (no method for the list) and the empty name, and
// receivers that bang or set the interactor in the middle of its broadcast.
#include "sweep.h"

KOVA_SWEEP(interactors,
    {"actField2D", {"", "t", "sweep_arr 1 2 3", "5 nan", "t a b c d e f g h i j k l m n o p q r s t u v w"}, {"bang", "setFX"}},
    {"kova.actField2D", {"t 1 2"}, {"bang", "setFX"}},
    {"actField3D", {"", "t", "sweep_arr 1 2 3", "5 nan", "t a b c d e f g h i j k l m n o p q r s t u v w"}, {"bang", "dXYZ"}},
    {"kova.actField3D", {"t 1 2"}, {"bang", "dXYZ"}},
    {"actWall2D", {"", "t", "sweep_arr 1 2 3", "5 nan", "t a b c d e f g h i j k l m n o p q r s t u v w"}, {"bang", "setX2"}},
    {"kova.actWall2D", {"t 1 2"}, {"bang", "setX2"}},
    {"actBar2D", {"", "t", "sweep_arr 1 2 3", "5 nan", "t a b c d e f g h i j k l m n o p q r s t u v w"}, {"bang", "setPmax"}},
    {"kova.actBar2D", {"t 1 2"}, {"bang", "setPmax"}},
    {"actRing2D", {"", "t", "sweep_arr 1 2 3", "5 nan", "t a b c d e f g h i j k l m n o p q r s t u v w"}, {"bang", "setXY"}},
    {"kova.actRing2D", {"t 1 2"}, {"bang", "setXY"}},
    {"actSheet3D", {"", "t", "sweep_arr 1 2 3", "5 nan", "t a b c d e f g h i j k l m n o p q r s t u v w"}, {"bang", "setVXYZ"}},
    {"kova.actSheet3D", {"t 1 2"}, {"bang", "setVXYZ"}},
    {"actRing3D", {"", "t", "sweep_arr 1 2 3", "5 nan", "t a b c d e f g h i j k l m n o p q r s t u v w"}, {"bang", "setRmax"}},
    {"kova.actRing3D", {"t 1 2"}, {"bang", "setRmax"}},
    {"actTube3D", {"", "t", "sweep_arr 1 2 3", "5 nan", "t a b c d e f g h i j k l m n o p q r s t u v w"}, {"bang", "setVXYZ"}},
    {"kova.actTube3D", {"t 1 2"}, {"bang", "setVXYZ"}},
    {"actBall3D", {"", "t", "sweep_arr 1 2 3", "5 nan", "t a b c d e f g h i j k l m n o p q r s t u v w"}, {"bang", "setXYZ"}},
    {"kova.actBall3D", {"t 1 2"}, {"bang", "setXYZ"}});
