// The record of the `mass` class: one point mass on one axis.
#pragma once

#include <cstdint>

#include "../common/pd.h"

struct t_mass
{
    t_object x_obj;
    t_float X;
    t_float prevX;
    t_float X0;      // creation position: "reset" returns to it, "loadbang" sends it
    t_float forceX;  // summed between steps
    t_float M;
    t_float dX;      // summed "dX", added to the position at the next step
    t_float Xmin;
    t_float Xmax;
    t_outlet *positionOutlet;
    t_outlet *velocityOutlet;
    t_outlet *forceOutlet;
    t_symbol *name;
    uint32_t seed;
};
