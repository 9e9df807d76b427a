// The quantities that the list and table outputs report, one float per
// element, computed afresh from the end masses. Unlike the step, these
// outputs measure a link from end 1 to end 2: a link from 0 to 3 is +3 long.
#pragma once

#include "kova.h"

// One quantity of one element.
template <class Record>
using KovaValue = t_float (*)(const Record &);

inline t_float kova_massPosValue(const MassRecord1D &m) { return m.posX; }
inline t_float kova_massSpeedValue(const MassRecord1D &m) { return m.speedX; }
inline t_float kova_massForceValue(const MassRecord1D &m) { return m.forceX; }

// The sum is rounded to float before the halving.
inline t_float kova_linkPosValue(const LinkRecord1D &l) { return (l.mass1->posX + l.mass2->posX) / 2; }
inline t_float kova_linkLengthValue(const LinkRecord1D &l) { return l.mass2->posX - l.mass1->posX; }
inline t_float kova_linkPosSpeedValue(const LinkRecord1D &l) { return (l.mass1->speedX + l.mass2->speedX) / 2; }
inline t_float kova_linkLengthSpeedValue(const LinkRecord1D &l) { return l.mass2->speedX - l.mass1->speedX; }
inline t_float kova_linkEnd1Value(const LinkRecord1D &l) { return l.mass1->posX; }
inline t_float kova_linkEnd2Value(const LinkRecord1D &l) { return l.mass2->posX; }
