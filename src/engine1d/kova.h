// The 1D engine: one object holds whole tables of masses and links on one
// axis. Lengths are signed, end 1 minus end 2.
#pragma once

#include <cstdint>

#include "../common/args.h"
#include "../common/engine_math.h"
#include "../common/engine_object.h"
#include "../common/message_table.h"
#include "../common/pd.h"

// Of the link kinds this engine makes "link" and "tabLink" only.

struct MassRecord1D
{
    t_symbol *Id;
    int32_t mobile;
    t_float invMass;
    t_float speedX;
    t_float posX;
    t_float forceX;
    t_float dEnv;
    t_float overdamp;
    int32_t num;  // the record's own slot, kept equal by every deletion
};

struct LinkRecord1D
{
    t_symbol *Id;
    int32_t kind;
    MassRecord1D *mass1;
    MassRecord1D *mass2;
    int64_t active;
    t_float K;
    t_float D;
    t_float L;
    t_float Pow;
    t_float Lmin;
    t_float Lmax;
    t_float prevLength;
    t_symbol *KTab;
    t_symbol *DTab;
    t_float LKTab;
    t_float LDTab;
    t_float forceX;
};

struct t_kova
{
    t_object x_obj;
    LinkRecord1D *links;
    MassRecord1D *masses;
    t_outlet *outlet;
    int32_t nbLink;
    int32_t nbMass;
    int64_t maxLink;
    int64_t maxMass;
    t_float minX;
    t_float maxX;
    int64_t grabActive;
    int64_t grabIndex;
};

// The signed length of a link as the step measures it: end 1 minus end 2.
// Links start at rest at it, and rest lengths taken from the current state
// use it; the list and table outputs alone report end 2 minus end 1.
inline t_float kova_signedLength(const LinkRecord1D &l) { return l.mass1->posX - l.mass2->posX; }

// Each source file of the engine lists its own selectors; kova_setup
// registers every list.
KOVA_MESSAGE_LIST(kova_core_messages)      // kova.cpp
KOVA_MESSAGE_LIST(kova_element_messages)   // kova_elements.cpp
KOVA_MESSAGE_LIST(kova_info_messages)      // kova_info.cpp
KOVA_MESSAGE_LIST(kova_setter_messages)    // kova_setters.cpp
KOVA_MESSAGE_LIST(kova_motion_messages)    // kova_motion.cpp
KOVA_MESSAGE_LIST(kova_reconnect_messages) // kova_reconnect.cpp
KOVA_MESSAGE_LIST(kova_query_messages)     // kova_queries.cpp
KOVA_MESSAGE_LIST(kova_test_messages)      // kova_test_queries.cpp
KOVA_MESSAGE_LIST(kova_nearest_messages)   // kova_nearest.cpp
KOVA_MESSAGE_LIST(kova_list_messages)      // kova_lists.cpp
KOVA_MESSAGE_LIST(kova_table_messages)     // kova_tables.cpp
KOVA_MESSAGE_LIST(kova_stat_messages)      // kova_stats.cpp

// The step; its numeric routines (kova_sign, kova_pow, kova_tabread2) are
// the engines' common ones. A bang runs kova_step; kova_stepPlain is the same
// step in its plainest form, the reference it must equal bit for bit.
void kova_step(t_kova *x);
void kova_stepPlain(t_kova *x);
