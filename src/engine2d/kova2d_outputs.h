// The planar quantities that the list and table outputs report, computed
// afresh from the records, and the four shapes they take: the vector (X then
// Y), one component, or the Euclidean norm. Unlike the step, these outputs
// measure a link from end 1 to end 2. A hinge counts through its first mass
// and its vertex; its third mass is never read here.
#pragma once

#include <cmath>

#include "kova2d.h"

struct KovaVec2
{
    t_float x, y;
};

// The norm of kova2d_norm before its rounding: the statistics add the root
// unrounded; everything else reports kova2d_norm.
inline double kova2d_normD(KovaVec2 v)
{
    return std::sqrt(static_cast<double>(kova2d_sqr(v.x) + kova2d_sqr(v.y)));
}
inline t_float kova2d_norm(KovaVec2 v) { return kova2d_norm(v.x, v.y); }

// One vector quantity of one element.
template <class Record>
using KovaVector2 = KovaVec2 (*)(const Record &);

inline KovaVec2 kova2d_massPos(const MassRecord2D &m) { return {m.posX, m.posY}; }
inline KovaVec2 kova2d_massSpeed(const MassRecord2D &m) { return {m.speedX, m.speedY}; }
inline KovaVec2 kova2d_massForce(const MassRecord2D &m) { return {m.forceX, m.forceY}; }

// Sums are rounded to float before the halving.
inline KovaVec2 kova2d_linkPos(const LinkRecord2D &l)
{
    return {(l.mass1->posX + l.mass2->posX) / 2, (l.mass1->posY + l.mass2->posY) / 2};
}
inline KovaVec2 kova2d_linkLength(const LinkRecord2D &l)
{
    return {l.mass2->posX - l.mass1->posX, l.mass2->posY - l.mass1->posY};
}
inline KovaVec2 kova2d_linkPosSpeed(const LinkRecord2D &l)
{
    return {(l.mass1->speedX + l.mass2->speedX) / 2, (l.mass1->speedY + l.mass2->speedY) / 2};
}
inline KovaVec2 kova2d_linkLengthSpeed(const LinkRecord2D &l)
{
    return {l.mass2->speedX - l.mass1->speedX, l.mass2->speedY - l.mass1->speedY};
}
inline KovaVec2 kova2d_linkEnd1(const LinkRecord2D &l) { return {l.mass1->posX, l.mass1->posY}; }
inline KovaVec2 kova2d_linkEnd2(const LinkRecord2D &l) { return {l.mass2->posX, l.mass2->posY}; }
inline KovaVec2 kova2d_linkForce(const LinkRecord2D &l) { return {l.forceX, l.forceY}; }

enum class KovaShape
{
    Vector,  // X, then Y
    X,
    Y,
    Norm,
};

constexpr int kova2d_words(KovaShape shape) { return shape == KovaShape::Vector ? 2 : 1; }

// The values of one element in a shape, into out[0 .. words - 1].
template <KovaShape shape>
inline void kova2d_shapeValues(KovaVec2 v, t_float *out)
{
    if constexpr (shape == KovaShape::Vector)
    {
        out[0] = v.x;
        out[1] = v.y;
    }
    else if constexpr (shape == KovaShape::X)
        out[0] = v.x;
    else if constexpr (shape == KovaShape::Y)
        out[0] = v.y;
    else
        out[0] = kova2d_norm(v);
}
