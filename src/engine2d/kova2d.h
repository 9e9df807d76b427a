// The 2D engine: one object holds whole tables of masses and links in the
// plane, with direction-bound links and hinges over three masses.
#pragma once

#include <cmath>
#include <cstdint>

#include "../common/args.h"
#include "../common/engine_math.h"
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

// Planar geometry, as the step measures it: squares and sums in single
// precision, roots and arc tangents in double, rounded to single.
inline t_float kova2d_sqr(t_float v) { return v * v; }

inline t_float kova2d_norm(t_float dx, t_float dy)
{
    return static_cast<t_float>(std::sqrt(static_cast<double>(kova2d_sqr(dx) + kova2d_sqr(dy))));
}

inline t_float kova2d_distance(const MassRecord2D &a, const MassRecord2D &b)
{
    return kova2d_norm(a.posX - b.posX, a.posY - b.posY);
}

// The angle at the vertex m2 from the arm to m1 to the arm to m3, each arm's
// direction measured from +Y towards +X (the X difference comes first); not
// wrapped, in [-2π, 2π].
inline t_float kova2d_getAngle(const MassRecord2D &m1, const MassRecord2D &m2, const MassRecord2D &m3)
{
    t_float t1 = static_cast<t_float>(
        std::atan2(static_cast<double>(m1.posX - m2.posX), static_cast<double>(m1.posY - m2.posY)));
    t_float t3 = static_cast<t_float>(
        std::atan2(static_cast<double>(m3.posX - m2.posX), static_cast<double>(m3.posY - m2.posY)));
    return t3 - t1;
}

// Wraps an angle into about (-π, π] with the engine's own constants, so that
// 0 wraps to 9.74e-8, not 0: a hinge at rest keeps a small torque.
inline t_float kova2d_mod2Pi(t_float v)
{
    t_float a = std::fmod(static_cast<t_float>(static_cast<double>(v) - 3.1415926), 6.283185f);
    return a > 0 ? static_cast<t_float>(static_cast<double>(a) - 3.1415926)
                 : static_cast<t_float>(static_cast<double>(a) + 3.1415926);
}

// What a link's prevLength holds: a hinge's wrapped angle, every other
// kind's distance end 1 to end 2. Only a hinge's mass3 is ever read.
inline t_float kova2d_measure(const LinkRecord2D &l)
{
    if (l.kind == LINK_HINGE) return kova2d_mod2Pi(kova2d_getAngle(*l.mass1, *l.mass2, *l.mass3));
    return kova2d_distance(*l.mass1, *l.mass2);
}

// A bang runs kova2d_step; kova2d_stepPlain is the same step in its plainest
// form, the reference it must equal bit for bit. kova2d_step takes one pass
// over tables of kova2d_onePassFrom bytes (masses and links) or more.
void kova2d_step(t_kova2d *x);
void kova2d_stepPlain(t_kova2d *x);
extern int64_t kova2d_onePassFrom;

// Each source file of the engine lists its own selectors (KOVA_MESSAGE_LIST);
// kova2d_setup registers every list.

// Model side: construction, step, elements, selection, setters, motion,
// reconnection, queries, information.
KOVA_MESSAGE_LIST(kova2d_core_messages)      // kova2d.cpp
KOVA_MESSAGE_LIST(kova2d_element_messages)   // kova2d_elements.cpp
KOVA_MESSAGE_LIST(kova2d_setter_messages)    // kova2d_setters.cpp
KOVA_MESSAGE_LIST(kova2d_motion_messages)    // kova2d_motion.cpp
KOVA_MESSAGE_LIST(kova2d_reconnect_messages) // kova2d_reconnect.cpp
KOVA_MESSAGE_LIST(kova2d_query_messages)     // kova2d_queries.cpp
KOVA_MESSAGE_LIST(kova2d_info_messages)      // kova2d_info.cpp

// Output side: lists, tables, test queries, nearest mass, statistics,
// interactions.
KOVA_MESSAGE_LIST(kova2d_list_messages)         // kova2d_lists.cpp
KOVA_MESSAGE_LIST(kova2d_table_messages)        // kova2d_tables.cpp
KOVA_MESSAGE_LIST(kova2d_test_messages)         // kova2d_test_queries.cpp
KOVA_MESSAGE_LIST(kova2d_nearest_messages)      // kova2d_nearest.cpp
KOVA_MESSAGE_LIST(kova2d_stat_messages)         // kova2d_stats.cpp
KOVA_MESSAGE_LIST(kova2d_interaction_messages)  // kova2d_interactions.cpp
