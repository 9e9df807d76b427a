// actField2D: a uniform field inside an axis-aligned box of the plane: a
// constant force, a random force per axis, a damping of each mass's own motion
// and a displacement, answered by body2D as "interactor_ambient_2D".
// No argument and no setter reach `reserved`: argument 5 is D, argument 6 Xmin.

#include <iterator>

#include "interactor.h"

namespace {

enum Atom
{
    FX, FY, RndFX, RndFY, D, reserved, Xmin, Xmax, Ymin, Ymax, dX, dY,
};

// index, name, creation argument (0: none), default
const InteractorAtom atoms[] = {
    {FX, "FX", 1, 0},
    {FY, "FY", 2, 0},
    {RndFX, "RndFX", 3, 0},
    {RndFY, "RndFY", 4, 0},
    {D, "D", 5, 0},
    {reserved, "reserved", 0, 0},
    {Xmin, "Xmin", 6, -100000},
    {Xmax, "Xmax", 7, 100000},
    {Ymin, "Ymin", 8, -100000},
    {Ymax, "Ymax", 9, 100000},
    {dX, "dX", 10, 0},
    {dY, "dY", 11, 0},
};

const KovaMessage setters[] = {
    kova_interactorSetter<FX, FY>("setFXY"),
    kova_interactorSetter<FX>("setFX"),
    kova_interactorSetter<FY>("setFY"),
    kova_interactorSetter<RndFX>("setRndFX"),
    kova_interactorSetter<RndFY>("setRndFY"),
    kova_interactorSetter<D>("setD"),
    kova_interactorSetter<Xmin>("setXmin"),
    kova_interactorSetter<Xmax>("setXmax"),
    kova_interactorSetter<Ymin>("setYmin"),
    kova_interactorSetter<Ymax>("setYmax"),
    kova_interactorSetter<dX>("setdX"),
    kova_interactorSetter<dY>("setdY"),
    kova_interactorSetter<dX, dY>("setdXY"),
};

const InteractorClass actField2D = {"actField2D", "interactor_ambient_2D", 12, atoms, setters, std::size(setters),
                                    0, {}, {}};
static_assert(std::size(atoms) == 12, "one row per atom");

}  // namespace

extern "C" __attribute__((visibility("default"))) void actField2D_setup(void) { kova_interactorSetup(actField2D); }
