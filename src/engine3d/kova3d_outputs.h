// The quantities that the queries, list outputs and table outputs report,
// computed afresh from the records at the moment of the message. The list and
// table outputs measure a link from end 1 to end 2 (p2 - p1), the opposite of
// the step and of "linkLength".
#pragma once

#include <cstdint>

#include "kova3d.h"

struct Kova3dVector
{
    t_float x, y, z;
};

// One three-component quantity of one element.
template <class Record>
using Kova3dQuantity = Kova3dVector (*)(const Record &);

inline Kova3dVector kova3d_massPosVector(const MassRecord3D &m) { return {m.posX, m.posY, m.posZ}; }
inline Kova3dVector kova3d_massSpeedVector(const MassRecord3D &m) { return {m.speedX, m.speedY, m.speedZ}; }
inline Kova3dVector kova3d_massForceVector(const MassRecord3D &m) { return {m.forceX, m.forceY, m.forceZ}; }

inline Kova3dVector kova3d_linkEnd1Pos(const LinkRecord3D &l) { return kova3d_massPosVector(*l.mass1); }
inline Kova3dVector kova3d_linkEnd2Pos(const LinkRecord3D &l) { return kova3d_massPosVector(*l.mass2); }

// Sums are rounded to float before the halving.
inline Kova3dVector kova3d_linkMidpoint(const LinkRecord3D &l)
{
    const MassRecord3D &a = *l.mass1, &b = *l.mass2;
    return {(a.posX + b.posX) / 2, (a.posY + b.posY) / 2, (a.posZ + b.posZ) / 2};
}

inline Kova3dVector kova3d_linkSpan(const LinkRecord3D &l)
{
    const MassRecord3D &a = *l.mass1, &b = *l.mass2;
    return {b.posX - a.posX, b.posY - a.posY, b.posZ - a.posZ};
}

inline Kova3dVector kova3d_linkMeanSpeed(const LinkRecord3D &l)
{
    const MassRecord3D &a = *l.mass1, &b = *l.mass2;
    return {(a.speedX + b.speedX) / 2, (a.speedY + b.speedY) / 2, (a.speedZ + b.speedZ) / 2};
}

inline Kova3dVector kova3d_linkSpeedDifference(const LinkRecord3D &l)
{
    const MassRecord3D &a = *l.mass1, &b = *l.mass2;
    return {b.speedX - a.speedX, b.speedY - a.speedY, b.speedZ - a.speedZ};
}

// Which part of a quantity an output carries: the vector, one component or
// the Euclidean norm.
enum class Kova3dPart
{
    Vector,
    X,
    Y,
    Z,
    Norm,
};

constexpr int kova3d_words(Kova3dPart part) { return part == Kova3dPart::Vector ? 3 : 1; }

template <Kova3dPart part>
inline void kova3d_putPart(const Kova3dVector &v, t_float *out)
{
    switch (part)
    {
    case Kova3dPart::Vector:
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
        break;
    case Kova3dPart::X: out[0] = v.x; break;
    case Kova3dPart::Y: out[0] = v.y; break;
    case Kova3dPart::Z: out[0] = v.z; break;
    case Kova3dPart::Norm: out[0] = kova3d_norm(v.x, v.y, v.z); break;
    }
}

// Where an output's elements live: the table and its count, read afresh.
template <class Record>
struct Kova3dTable;

template <>
struct Kova3dTable<MassRecord3D>
{
    static MassRecord3D *records(t_kova3d *x) { return x->masses; }
    static const int32_t &count(const t_kova3d *x) { return x->nbMass; }
};

template <>
struct Kova3dTable<LinkRecord3D>
{
    static LinkRecord3D *records(t_kova3d *x) { return x->links; }
    static const int32_t &count(const t_kova3d *x) { return x->nbLink; }
};

// An output of k floats per element: one part of one quantity.
template <class R, Kova3dQuantity<R> quantity, Kova3dPart part>
struct Kova3dOutput
{
    using Record = R;
    static constexpr int k = kova3d_words(part);
    static void put(const Record &r, t_float *out) { kova3d_putPart<part>(quantity(r), out); }
};
