// What a [body3D] adds when an interactor list reaches it: the field box, the
// plane, the flat ring, the ball and the tube.
#include <cmath>

#include "laws_fixture.h"

namespace {

using Laws3D = ElementTest;

// The lists of interactors made with no parameters.
const std::vector<t_float> kAmbient = {0, 0, 0, 0, 0, 0, 0, 0, -10000, 10000, -10000, 10000, -10000, 10000, 0, 0, 0};
// The normal defaults to X, so a case that wants another direction must also set VX to 0.
const std::vector<t_float> kPlane = {1, 0, 0, 0, 0, 0, 0, 0, 0, 10000, 0, 0};
const std::vector<t_float> kFlatRing = {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 10000, 0, 0};
const std::vector<t_float> kBall = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<t_float> kTube = {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, -1000, 1000, 0, 0, 0, 0, 0, 0};

// Index 7 has no name, so Xmin is set to 8 explicitly.
enum Ambient { FX = 0, FY, FZ, RndFX, RndFY, RndFZ, aD, Xmin = 8, Xmax, Ymin, Ymax, Zmin, Zmax, adX, adY, adZ };
enum Plane { VX = 0, VY, VZ, pX, pY, pZ, pFN, pKN, pD, pPmax, pdN, pdKN };
// Numbering starts at 6 because the first six atoms, normal and point, share the plane's names VX
// to pZ.
enum FlatRing { cRmin = 6, cRmax, cFN, cKN, cD, cPmax, cdN, cdKN };
// Indexes 0 to 2 and 10 to 12 have no names here; the explicit 3 and 13 keep the others on their
// atoms.
enum Ball { bRmin = 3, bRmax, bFN, bKN, FRN, bDN, bdN, bG = 13, bdKN, dRN, dGN };
// The tube also takes VX to pZ from the plane for its first six atoms, then counts on from 6 to
// dKT at 20.
enum Tube { tRmin = 6, tRmax, tFN, tKN, tD, RN, tG, Pmin, Pmax, FT, KT, tdN, dT, tdKN, dKT };

// A new atom in a law's list changes its count here, its default list and its enum together.
TEST_F(Laws3D, WrongCountIsReportedAndChangesNothing)
{
    checkCount<3>(*this, "interactor_ambient_3D", 17, "bad ambient interraction message");
    checkCount<3>(*this, "interactor_plane_3D", 12, "bad plane interraction message");
    checkCount<3>(*this, "interactor_circle_3D", 14, "bad circle interraction message");
    checkCount<3>(*this, "interactor_sphere_3D", 17, "bad interact_3D_sphere message");
    checkCount<3>(*this, "interactor_cylinder_3D", 21, "bad cylinder interraction message");
}

// Damping works on the last move, from (1, -2, 4) to the origin: 0.5 times that gives (0.5, -1,
// 2). A mass exactly on a bound gets nothing, even when only one axis is at its limit.
TEST_F(Laws3D, AmbientFieldInsideItsOpenBox)
{
    const LawCase cases[] = {
        {"constant force", {{FX, 1}, {FY, -2}, {FZ, 3}}, {0, 0, 0}, {1, -2, 3}, {0, 0, 0}},
        {"on the upper X bound: outside", {{FX, 1}}, {10000, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"on the lower Z bound: outside", {{FX, 1}}, {0, 0, -10000}, {0, 0, 0}, {0, 0, 0}},
        {"damping of the mass's own motion", {{aD, 0.5f}}, {0, 0, 0}, {0.5f, -1, 2}, {0, 0, 0}, {}, {1, -2, 4}},
        {"displacement", {{adX, 1}, {adY, 2}, {adZ, 3}}, {0, 0, 0}, {0, 0, 0}, {1, 2, 3}},
    };
    for (const LawCase &c : cases) checkLaw<3>(*this, "interactor_ambient_3D", kAmbient, c);
}

// One seed serves the three axes, so drawing them in another order would give other forces even
// with the same gains. The final comparison shows that three draws were made.
TEST_F(Laws3D, AmbientRandomForceDrawsXThenYThenZ)
{
    t_body3D *x = make<t_body3D>("body3D law");
    uint32_t seed = x->seed;
    sendToName("law", "interactor_ambient_3D", lawAtoms(kAmbient, {{RndFX, 2}, {RndFY, 3}, {RndFZ, 4}}));
    const t_float dx = kova_noise(seed), dy = kova_noise(seed), dz = kova_noise(seed);
    EXPECT_EQ(x->force[0], dx * 2);
    EXPECT_EQ(x->force[1], dy * 3);
    EXPECT_EQ(x->force[2], dz * 4);
    EXPECT_EQ(x->seed, seed);
}

// A mass is behind the plane when it lies on the side opposite to the normal. The normal (0, 0, 4)
// must be scaled to length 1 first: depth 0.5 × KN 2 = 1, where the raw normal would give a depth
// of 2. D compares depths: from 0 to 0.5 with D 2 gives 1. With the point at Z 3, a mass at 2.5 is
// again 0.5 deep.
TEST_F(Laws3D, PlaneActsBehindItAlongItsNormal)
{
    const std::vector<std::pair<int, t_float>> up = {{VX, 0}, {VY, 0}, {VZ, 1}, {pPmax, 1}};
    auto with = [&](std::vector<std::pair<int, t_float>> more) {
        // The shared atoms go in front because lawAtoms applies changes in order, so a case that
        // names the same index wins.
        more.insert(more.begin(), up.begin(), up.end());
        return more;
    };
    // Results such as -(-0.2f * 10) repeat the single-precision arithmetic, since the comparison
    // is exact.
    const LawCase cases[] = {
        {"KN by depth", with({{pKN, 10}}), {0, 0, -0.2f}, {0, 0, -(-0.2f * 10)}, {0, 0, 0}},
        {"on the plane: outside", with({{pKN, 10}, {pFN, 1}}), {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"at depth Pmax: outside", with({{pKN, 10}, {pFN, 1}}), {0, 0, -1}, {0, 0, 0}, {0, 0, 0}},
        {"FN", with({{pFN, 2}}), {5, 5, -0.5f}, {0, 0, 2}, {0, 0, 0}},
        {"D damps the change of depth", with({{pD, 2}}), {0, 0, -0.5f}, {0, 0, 1}, {0, 0, 0}, {}, {0, 0, 0}},
        {"dN and dKN", with({{pdN, 1}, {pdKN, 2}}), {0, 0, -0.5f}, {0, 0, 0}, {0, 0, 2}},
        {"an unnormalised normal", {{VX, 0}, {VZ, 4}, {pPmax, 1}, {pKN, 2}}, {0, 0, -0.5f}, {0, 0, 1}, {0, 0, 0}},
        {"through a point off the origin", with({{pZ, 3}, {pKN, 2}}), {0, 0, 2.5f}, {0, 0, 1}, {0, 0, 0}},
        {"a zero normal is (1, 0, 0)", {{VX, 0}, {pKN, 1}}, {-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}},
        // not zero, but its squares vanish: no direction, and no mass is behind it
        {"a normal too short to square", {{VX, 0}, {VY, 1e-30f}, {pKN, 1}, {pFN, 1}}, {-0.5f, 0, 0}, {0, 0, 0},
         {0, 0, 0}},
    };
    for (const LawCase &c : cases) checkLaw<3>(*this, "interactor_plane_3D", kPlane, c);
}

// Distance from the axis only decides whether the ring acts; force and displacement stay along the
// normal. In the last case depth goes from 0 to 0.5, so FN 1 + D 2 × 0.5 = 2 and dN 1 + dKN 2 ×
// 0.5 = 2. The axis case needs a depth like 0.3: the square of 0.5 is exact in single precision
// and would leave no remainder.
TEST_F(Laws3D, FlatRingSelectsByDistanceFromItsAxis)
{
    const std::vector<std::pair<int, t_float>> up = {{VX, 0}, {VZ, 1}, {cPmax, 1}, {cKN, 10}};
    const LawCase cases[] = {
        {"inside", up, {0.5f, 0, -0.2f}, {0, 0, -(-0.2f * 10)}, {0, 0, 0}},
        {"beyond Rmax though under the plane", up, {2, 0, -0.2f}, {0, 0, 0}, {0, 0, 0}},
        {"above the plane", up, {0.5f, 0, 0.2f}, {0, 0, 0}, {0, 0, 0}},
        {"a normal too short to square", {{VX, 0}, {VZ, 1e-30f}, {cPmax, 1}, {cKN, 10}, {cFN, 1}},
         {-0.2f, 0.5f, 0}, {0, 0, 0}, {0, 0, 0}},
        // the squares in double less s squared in single leave a distance of
        // about 6e-5 on the axis itself: above Rmin 0
        {"on the axis at depth 0.3", up, {0, 0, -0.3f}, {0, 0, -(-0.3f * 10)}, {0, 0, 0}},
        {"FN, D, dN, dKN along the normal only",
         {{VX, 0}, {VZ, 1}, {cPmax, 1}, {cFN, 1}, {cD, 2}, {cdN, 1}, {cdKN, 2}},
         {0, 0.5f, -0.5f},
         {0, 0, 2},
         {0, 0, 2},
         {},
         {0, 0.5f, 0}},
    };
    for (const LawCase &c : cases) checkLaw<3>(*this, "interactor_circle_3D", kFlatRing, c);
}

// At distance 0.5 the four displacements add up: dN 1, dKN 2 × 0.5 = 1, dRN 1 / 0.5 = 2 and dGN 1
// / 0.25 = 4, in all 8. DN reads the speed along the radius only, so the 5s across it leave no
// trace.
TEST_F(Laws3D, BallTermsAlongTheRadius)
{
    // the mass at (0.5, 0, 0) of the unit ball: n = (1, 0, 0)
    const std::vector<t_float> at = {0.5f, 0, 0};
    const LawCase cases[] = {
        {"KN by depth below Rmax", {{bKN, 1}}, at, {0.5f, 0, 0}, {0, 0, 0}},
        {"FN", {{bFN, 1}}, at, {1, 0, 0}, {0, 0, 0}},
        {"FRN over the distance", {{FRN, 1}}, at, {2, 0, 0}, {0, 0, 0}},
        {"DN damps the radial speed", {{bDN, 1}}, at, {-1, 0, 0}, {0, 0, 0}, {1, 5, 5}},
        {"G over the squared distance", {{bG, 1}}, at, {4, 0, 0}, {0, 0, 0}},
        {"displacements dN, dKN, dRN, dGN", {{bdN, 1}, {bdKN, 2}, {dRN, 1}, {dGN, 1}}, at, {0, 0, 0}, {8, 0, 0}},
        {"below the centre", {{bFN, 1}}, {0, 0, -0.5f}, {0, 0, -1}, {0, 0, 0}},
        {"on Rmax: outside", {{bFN, 1}}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}},
        // squares summed in single precision: r is 0.22360681 (in double it
        // would be 0.223606795, inside)
        {"on Rmax by the single-precision squares", {{bFN, 1}, {bRmax, 0.22360681f}}, {0.1f, 0.2f, 0}, {0, 0, 0},
         {0, 0, 0}},
        {"at the centre with Rmin 0: outside", {{bFN, 1}}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        // a negative Rmin admits the centre, where there is no direction
        {"at the centre with Rmin below 0",
         {{bRmin, -1}, {bFN, 1}, {bKN, 1}, {bDN, 1}, {bdN, 1}, {bdKN, 1}, {FRN, 1}, {bG, 1}},
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1}},
    };
    for (const LawCase &c : cases) checkLaw<3>(*this, "interactor_sphere_3D", kBall, c);
}

// The direction t is the axis crossed with e, which is why the default X axis with the mass on Y
// gives FT along -Z. FT acts against t, but KT, dT and dKT act along it. At distance 0.5, RN and G
// give 2 + 4 = 6. D ignores motion along the axis: the Z change from 9 to 0 adds nothing to 4 ×
// (0.25 - 0.5) = -1.
TEST_F(Laws3D, TubeTermsAwayFromAndAroundItsAxis)
{
    // the tube along Z: at (0.5, 0, 0) e = (1, 0, 0) and t = (0, 1, 0)
    auto alongZ = [](std::vector<std::pair<int, t_float>> more) {
        // VX must be cleared as well, or the default X axis would tilt the tube between X and Z.
        more.insert(more.begin(), {{VX, 0}, {VZ, 1}});
        return more;
    };
    const std::vector<t_float> at = {0.5f, 0, 0};
    const LawCase cases[] = {
        {"FT against t", alongZ({{FT, 1}}), at, {0, -1, 0}, {0, 0, 0}},
        {"FN and KN along e", alongZ({{tFN, 1}, {tKN, 2}}), at, {2, 0, 0}, {0, 0, 0}},
        {"RN and G", alongZ({{RN, 1}, {tG, 1}}), at, {6, 0, 0}, {0, 0, 0}},
        {"D: moving away from the axis pulls back", alongZ({{tD, 4}}), at, {-1, 0, 0}, {0, 0, 0}, {},
         {0.25f, 0, 9}},
        {"KT along t", alongZ({{KT, 2}}), at, {0, 1, 0}, {0, 0, 0}},
        {"displacements along e and t", alongZ({{tdN, 1}, {tdKN, 2}, {dT, 1}, {dKT, 2}}), at, {0, 0, 0},
         {2, 2, 0}},
        {"anywhere along the axis", alongZ({{FT, 1}}), {0.5f, 0, 999}, {0, -1, 0}, {0, 0, 0}},
        {"beyond Pmax", alongZ({{FT, 1}}), {0.5f, 0, 1000}, {0, 0, 0}, {0, 0, 0}},
        {"beyond Rmax", alongZ({{FT, 1}, {tFN, 1}}), {0, 1.5f, 0}, {0, 0, 0}, {0, 0, 0}},
        {"the default axis is X", {{FT, 1}}, {0, 0.5f, 0}, {0, 0, -1}, {0, 0, 0}},
        {"an axis too short to square acts on no mass", {{VX, 1e-30f}, {FT, 1}, {tFN, 1}}, {0, 0.5f, 0},
         {0, 0, 0}, {0, 0, 0}},
        // squares by pow in double: rho is 0.223606795, inside the Rmax that
        // single-precision squares would reach
        {"inside Rmax by the double squares", alongZ({{tFN, 1}, {tRmax, 0.22360681f}}), {0.1f, 0.2f, 0},
         {0.1f / 0.223606795f, 0.2f / 0.223606795f, 0}, {0, 0, 0}},
        // a negative Rmin admits the axis, where there is no direction
        {"on the axis with Rmin below 0",
         alongZ({{tRmin, -1}, {tFN, 1}, {tKN, 1}, {tD, 1}, {FT, 1}, {KT, 1}, {tdN, 1}, {dT, 1}, {tdKN, 1}, {dKT, 1}}),
         {0, 0, 3},
         {0, 0, 0},
         {0, 0, 0},
         {},
         {1, 0, 3}},
    };
    for (const LawCase &c : cases) checkLaw<3>(*this, "interactor_cylinder_3D", kTube, c);
}

// The list sent by name and the one sent to the inlet add up: FZ 1 + 2 = 3. The sums must survive
// off and on, so the bang moves Z by the force and X by the displacement.
TEST_F(Laws3D, LawsActOnAnOffMassAndThroughItsInlet)
{
    t_body3D *x = make<t_body3D>("body3D law");
    send(x, "off");
    sendToName("law", "interactor_ambient_3D", lawAtoms(kAmbient, {{FZ, 1}}));
    send(x, "interactor_ambient_3D", lawAtoms(kAmbient, {{FZ, 2}, {adX, 3}}));
    EXPECT_EQ(x->force[2], 3.f);
    EXPECT_EQ(x->disp[0], 3.f);
    send(x, "on");
    send(x, "bang");
    EXPECT_EQ(x->pos[0], 3.f);
    EXPECT_EQ(x->pos[2], 3.f);
}

}  // namespace
