// The 2D engine: one object holds whole tables of masses and links in the
// plane, with direction-bound links and hinges over three masses.
#pragma once

#include <cstdint>

#include "../common/args.h"
#include "../common/engine_object.h"
#include "../common/message_table.h"
#include "../common/pd.h"

// This engine makes all four link kinds (LinkKind).

struct MassRecord2D
{
    t_symbol *Id;
    int32_t mobile;
    t_float invMass;
    t_float speedX, speedY;
    t_float posX, posY;
    t_float forceX, forceY;
    t_float dEnv;
    t_float dEnvOffset;  // constant force along the direction of motion
    t_float overdamp;
    int32_t num;  // the record's own slot, kept equal by every deletion
};

struct LinkRecord2D
{
    t_symbol *Id;
    int32_t kind;
    MassRecord2D *mass1;  // hinge: the first arm's mass
    MassRecord2D *mass2;  // hinge: the vertex
    MassRecord2D *mass3;  // hinge only, the second arm's mass; stale for the other kinds
    int64_t active;
    t_float K, D;
    t_float L;  // rest length; rest angle in radians for a hinge
    t_float Pow;
    t_float Lmin, Lmax;
    t_float prevLength;  // hinge: the wrapped angle
    t_float VX, VY;      // tLink only: unit direction
    t_symbol *KTab, *DTab;
    t_float LKTab, LDTab;
    t_float forceX, forceY;  // added to mass2 (hinge: to mass1) at the last step
};

struct t_kova2d
{
    t_object x_obj;
    LinkRecord2D *links;
    MassRecord2D *masses;
    t_outlet *outlet;
    int32_t nbLink;
    int32_t nbMass;
    int64_t maxLink;
    int64_t maxMass;
    t_float minX, maxX, minY, maxY;
    int64_t grabActive;
    int64_t grabIndex;
};

// Each source file of the engine lists its own selectors (KOVA_MESSAGE_LIST);
// kova2d_setup registers every list.

// Model side: construction, step, elements, selection, setters, motion,
// reconnection, queries, information.
KOVA_MESSAGE_LIST(kova2d_core_messages)     // kova2d.cpp

// Output side: lists, tables, test queries, nearest mass, statistics,
// interactions. (Their lists are declared here.)
