// The 3D engine: one object holds whole tables of masses and links in space.
// The step and "linkLength" measure end 1 minus end 2; the list and table
// outputs report end 2 minus end 1.
#pragma once

#include <cmath>
#include <cstdint>

#include "../common/args.h"
#include "../common/engine_math.h"
#include "../common/engine_object.h"
#include "../common/message_table.h"
#include "../common/pd.h"

struct MassRecord3D
{
    t_symbol *Id;
    int32_t mobile;
    t_float invMass;
    t_float speedX, speedY, speedZ;
    t_float posX, posY, posZ;
    t_float forceX, forceY, forceZ;
    t_float dEnv;
    t_float dEnvOffset;
    t_float overdamp;
    int32_t num;  // the record's own slot, kept equal by every deletion
};

struct LinkRecord3D
{
    t_symbol *Id;
    int32_t kind;
    MassRecord3D *mass1;
    MassRecord3D *mass2;
    int64_t active;
    t_float K;
    t_float D;
    t_float L;
    t_float Pow;
    t_float Lmin;
    t_float Lmax;
    t_float prevLength;
    t_float VX, VY, VZ;  // unit direction of a tLink
    t_symbol *KTab;
    t_symbol *DTab;
    t_float LKTab;
    t_float LDTab;
    t_float forceX, forceY, forceZ;  // last force on mass2 (mass1 got the opposite)
};

struct t_kova3d
{
    t_object x_obj;
    LinkRecord3D *links;
    MassRecord3D *masses;
    t_outlet *outlet;
    int32_t nbLink;
    int32_t nbMass;
    int64_t maxLink;
    int64_t maxMass;
    t_float minX, maxX, minY, maxY, minZ, maxZ;
    int64_t grabActive;
    int64_t grabIndex;
};

// Squares, norms and lengths as every measure of the engine forms them; the
// sign and curve reader are the engines' shared ones (common/engine_math.h).
inline t_float kova3d_sqr(t_float x) { return x * x; }

// The signed power takes a zero base, of either sign, as the zero whose power
// is negated: kova3d_pow(0, p) is -0 for p > 0, -1 for p = 0 and -inf for
// p < 0, the same for +0 and -0 (a link exactly at its rest length measures
// +0). kova_pow would give +0 and +inf from +0.
inline t_float kova3d_powBase(t_float b) { return b == 0 ? -0.f : b; }
inline t_float kova3d_pow(t_float b, t_float p) { return kova_pow(kova3d_powBase(b), p); }
// sqrt((a² + b²) + c²): squares and sums in float, the root in double and
// rounded to float. The single-precision root gives those very bits and is
// faster: a double carries more than twice a float's precision, and for a
// square root rounding twice that way never differs from rounding once.
inline t_float kova3d_norm(t_float a, t_float b, t_float c)
{
    t_float s = (kova3d_sqr(a) + kova3d_sqr(b)) + kova3d_sqr(c);
    return std::sqrt(s);
}

// The link length as the step measures it, from end 1 minus end 2.
inline t_float kova3d_linkLength(const LinkRecord3D &l)
{
    return kova3d_norm(l.mass1->posX - l.mass2->posX, l.mass1->posY - l.mass2->posY,
                       l.mass1->posZ - l.mass2->posZ);
}
// A bang runs kova3d_step; kova3d_stepPlain is the step in its plainest
// form, the reference it must equal bit for bit. kova3d_step takes one pass
// over tables of kova3d_onePassFrom bytes (masses and links) or more.
void kova3d_step(t_kova3d *x);
void kova3d_stepPlain(t_kova3d *x);
extern int64_t kova3d_onePassFrom;
// The mass nearest to a point, for an engine with at least one mass.
int32_t kova3d_nearest(const t_kova3d *x, t_float px, t_float py, t_float pz);

// Each source file of the engine lists its own selectors; kova3d_setup
// registers every list.
KOVA_MESSAGE_LIST(kova3d_core_messages)        // kova3d.cpp
KOVA_MESSAGE_LIST(kova3d_element_messages)     // kova3d_elements.cpp
KOVA_MESSAGE_LIST(kova3d_setter_messages)      // kova3d_setters.cpp
KOVA_MESSAGE_LIST(kova3d_info_messages)        // kova3d_info.cpp
KOVA_MESSAGE_LIST(kova3d_motion_messages)      // kova3d_motion.cpp
KOVA_MESSAGE_LIST(kova3d_reconnect_messages)   // kova3d_reconnect.cpp
KOVA_MESSAGE_LIST(kova3d_nearest_messages)     // kova3d_nearest.cpp
KOVA_MESSAGE_LIST(kova3d_interaction_messages) // kova3d_interactions.cpp

// ---- Output families (queries, lists, tables, tests, statistics) ----------
// Their files declare their lists here and kova3d_setup registers them in the
// matching block.
KOVA_MESSAGE_LIST(kova3d_query_messages)       // kova3d_queries.cpp
KOVA_MESSAGE_LIST(kova3d_list_messages)        // kova3d_lists.cpp
KOVA_MESSAGE_LIST(kova3d_table_messages)       // kova3d_tables.cpp
KOVA_MESSAGE_LIST(kova3d_test_messages)        // kova3d_test_queries.cpp
KOVA_MESSAGE_LIST(kova3d_stat_messages)        // kova3d_stats.cpp
// ---- end of output families ------------------------------------------------
