// actField3D: a uniform field inside an axis-aligned box of space, answered by
// body3D as "interactor_ambient_3D". Its zone defaults to +-10000 (the 2D
// field's is +-100000), and its combined displacement setter is "dXYZ".
// No argument reaches `reserved` (argument 7 is D, 8 Xmin) nor dZ (arguments
// 14 and 15 are dX and dY, a further one is ignored).

#include <iterator>

#include "interactor.h"

namespace {

enum Atom
{
    FX, FY, FZ, RndFX, RndFY, RndFZ, D, reserved, Xmin, Xmax, Ymin, Ymax, Zmin, Zmax, dX, dY, dZ,
};

// index, name, creation argument (0: none), default
const InteractorAtom atoms[] = {
    {FX, "FX", 1, 0},
    {FY, "FY", 2, 0},
    {FZ, "FZ", 3, 0},
    {RndFX, "RndFX", 4, 0},
    {RndFY, "RndFY", 5, 0},
    {RndFZ, "RndFZ", 6, 0},
    {D, "D", 7, 0},
    {reserved, "reserved", 0, 0},
    {Xmin, "Xmin", 8, -10000},
    {Xmax, "Xmax", 9, 10000},
    {Ymin, "Ymin", 10, -10000},
    {Ymax, "Ymax", 11, 10000},
    {Zmin, "Zmin", 12, -10000},
    {Zmax, "Zmax", 13, 10000},
    {dX, "dX", 14, 0},
    {dY, "dY", 15, 0},
    {dZ, "dZ", 0, 0},
};

const KovaMessage setters[] = {
    kova_interactorSetter<FX, FY, FZ>("setFXYZ"),
    kova_interactorSetter<FX>("setFX"),
    kova_interactorSetter<FY>("setFY"),
    kova_interactorSetter<FZ>("setFZ"),
    kova_interactorSetter<RndFX>("setRndFX"),
    kova_interactorSetter<RndFY>("setRndFY"),
    kova_interactorSetter<RndFZ>("setRndFZ"),
    kova_interactorSetter<D>("setD"),
    kova_interactorSetter<Xmin>("setXmin"),
    kova_interactorSetter<Xmax>("setXmax"),
    kova_interactorSetter<Ymin>("setYmin"),
    kova_interactorSetter<Ymax>("setYmax"),
    kova_interactorSetter<Zmin>("setZmin"),
    kova_interactorSetter<Zmax>("setZmax"),
    kova_interactorSetter<dX, dY, dZ>("dXYZ"),
    kova_interactorSetter<dX>("setdX"),
    kova_interactorSetter<dY>("setdY"),
    kova_interactorSetter<dZ>("setdZ"),
};

const InteractorClass actField3D = {"actField3D", "interactor_ambient_3D", 17, atoms, setters, std::size(setters),
                                    0, {}, {}};
static_assert(std::size(atoms) == 17, "one row per atom");

}  // namespace

extern "C" __attribute__((visibility("default"))) void actField3D_setup(void) { kova_interactorSetup(actField3D); }
