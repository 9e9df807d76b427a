// What a [body2D] adds when an interactor list reaches it: the field box, the
// line and segment, the ring.
#include <cmath>

#include "laws_fixture.h"

namespace {

using Laws2D = ElementTest;

// The lists of interactors made with no parameters.
const std::vector<t_float> kAmbient = {0, 0, 0, 0, 0, 0, -100000, 100000, -100000, 100000, 0, 0};
// All gains are 0, so a case gets a result only from the terms it sets.
const std::vector<t_float> kLine = {-1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0};  // (-1, 0) to (1, 0), Pmax 1
const std::vector<t_float> kRing = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// These are indexes into the list. Index 5 has no name, so Xmin is set to 6 explicitly and the
// rest count on to dY at 11.
enum Ambient { FX = 0, FY, RndFX, RndFY, D, Xmin = 6, Xmax, Ymin, Ymax, dX, dY };
enum Line { X1 = 0, Y1, X2, Y2, Pmax, FN, FT, KN, DN, DT, dN, dT };
// The enums are unscoped and share one namespace, so ring atoms need names the field and line have
// not taken, such as rFN beside FN. Their order must stay that of the 20 atoms.
enum Ring
{
    rX = 0, rY, Rmin, Rmax, rFN, rFT, KNr, KT, RN, RT, rDN, rDT, dRN, dRT, prevCentreX, prevCentreY, rD, G, rdN, rdT
};

// The numbers are the accepted lengths; checkCount sends one atom fewer, one more and none. The
// error text is compared whole, so its spelling must match to the letter.
TEST_F(Laws2D, WrongCountIsReportedAndChangesNothing)
{
    checkCount<2>(*this, "interactor_ambient_2D", 12, "bad ambient interraction message");
    checkCount<2>(*this, "interactor_line_2D", 12, "bad interact_2D_line message");
    checkCount<2>(*this, "interactor_segment_2D", 12, "bad interact_2D_segment message");
    checkCount<2>(*this, "interactor_circle_2D", 20, "bad interact_2D_circle message");
}

// Positions pass through creation text with six significant digits, which 100000 just fits. The
// damping case has moved from (1, -2) to the origin: 0.5 × (1 - 0) = 0.5 and 0.5 × (-2 - 0) = -1.
TEST_F(Laws2D, AmbientFieldInsideItsOpenBox)
{
    const LawCase cases[] = {
        {"constant force", {{FX, 1}, {FY, -2}}, {0, 0}, {1, -2}, {0, 0}},
        {"on the lower X bound: outside", {{FX, 1}}, {-100000, 0}, {0, 0}, {0, 0}},
        {"on the upper Y bound: outside", {{FX, 1}}, {0, 100000}, {0, 0}, {0, 0}},
        {"box from the list", {{FX, 1}, {Xmin, 0}, {Xmax, 2}}, {1, 0}, {1, 0}, {0, 0}},
        {"left of the box from the list", {{FX, 1}, {Xmin, 0}, {Xmax, 2}}, {-1, 0}, {0, 0}, {0, 0}},
        {"damping of the mass's own motion", {{D, 0.5f}}, {0, 0}, {0.5f, -1}, {0, 0}, {}, {1, -2}},
        {"displacement", {{dX, 1}, {dY, 2}}, {3, 4}, {0, 0}, {1, 2}},
    };
    for (const LawCase &c : cases) checkLaw<2>(*this, "interactor_ambient_2D", kAmbient, c);
}

TEST_F(Laws2D, AmbientRandomForceDrawsFromTheMass)
{
    t_body2D *x = make<t_body2D>("body2D law");
    // Copied before the send, because the law advances the mass's own seed.
    uint32_t seed = x->seed;
    sendToName("law", "interactor_ambient_2D", lawAtoms(kAmbient, {{RndFX, 2}, {RndFY, 3}}));
    // Declarators run left to right, so X takes the first draw and Y the second.
    const t_float drawX = kova_noise(seed), drawY = kova_noise(seed);
    EXPECT_EQ(x->force[0], drawX * 2);
    EXPECT_EQ(x->force[1], drawY * 3);
    // Equal seeds show that the law drew exactly twice.
    EXPECT_EQ(x->seed, seed);
}

// At (0, -0.5) the depth is 0.5, so KN 2 gives 2 × 0.5 = 1 along the normal. Both limits are
// exclusive: depth 0 and depth Pmax give nothing. Where the ends coincide, or 1e-30 squared
// vanishes in single precision, there is no direction and the result must be 0, not a division by
// zero.
TEST_F(Laws2D, LineActsBehindItWithoutEnds)
{
    // the line from (-1, 0) to (1, 0): normal (0, 1), tangent (1, 0)
    const LawCase cases[] = {
        {"far along the line, behind it", {{KN, 2}}, {5, -0.5f}, {0, 1}, {0, 0}},
        {"on the line: outside", {{KN, 2}, {FN, 1}}, {0, 0}, {0, 0}, {0, 0}},
        {"at depth Pmax: outside", {{KN, 2}, {FN, 1}}, {0, -1}, {0, 0}, {0, 0}},
        {"in front: outside", {{KN, 2}, {FN, 1}}, {0, 0.5f}, {0, 0}, {0, 0}},
        {"constant normal force", {{FN, 3}}, {0, -0.5f}, {0, 3}, {0, 0}},
        {"FT against the direction from end 1 to end 2", {{FT, 1}}, {0, -0.5f}, {-1, 0}, {0, 0}},
        {"normal damping", {{DN, 2}}, {0, -0.5f}, {0, 4}, {0, 0}, {0, -2}},
        {"tangential damping", {{DT, 0.5f}}, {0, -0.5f}, {-1.5f, 0}, {0, 0}, {3, 0}},
        {"displacements: dN along the normal, dT against the tangent", {{dN, 2}, {dT, 1}}, {0, -0.5f}, {0, 0},
         {-1, 2}},
        {"turned line: normal (-1, 0) for the line going up", {{X1, 0}, {Y1, -1}, {X2, 0}, {Y2, 1}, {KN, 2}},
         {0.5f, 7}, {-1, 0}, {0, 0}},
        {"ends at one point", {{X1, 1}, {Y1, 1}, {X2, 1}, {Y2, 1}, {KN, 2}, {FN, 1}}, {1, 0.5f}, {0, 0}, {0, 0}},
        {"ends closer than their squares resolve", {{X1, 0}, {X2, 1e-30f}, {KN, 2}, {FN, 1}}, {0, -0.5f}, {0, 0},
         {0, 0}},
    };
    for (const LawCase &c : cases) checkLaw<2>(*this, "interactor_line_2D", kLine, c);
}

// Uses the same list as the line, but (5, -0.5) now gets nothing, and a mass straight below an end
// counts as outside. With all terms at 1, the normal adds (0, 1) and the tangent (-1, 0), hence
// (-1, 1).
TEST_F(Laws2D, SegmentActsBetweenItsEndsOnly)
{
    const LawCase cases[] = {
        {"beyond end 2", {{KN, 2}}, {5, -0.5f}, {0, 0}, {0, 0}},
        {"between the ends", {{KN, 2}}, {0, -0.5f}, {0, 1}, {0, 0}},
        {"below end 2: outside", {{KN, 2}}, {1, -0.5f}, {0, 0}, {0, 0}},
        {"below end 1: outside", {{KN, 2}}, {-1, -0.5f}, {0, 0}, {0, 0}},
        {"all terms", {{FN, 1}, {FT, 1}, {dN, 1}, {dT, 1}}, {0.5f, -0.25f}, {-1, 1}, {-1, 1}},
        {"ends closer than their squares resolve", {{X1, 0}, {X2, 1e-30f}, {KN, 2}, {FN, 1}}, {0, -0.5f}, {0, 0},
         {0, 0}},
    };
    for (const LawCase &c : cases) checkLaw<2>(*this, "interactor_segment_2D", kLine, c);
}

// Distance and depth below Rmax are both 0.5 here: KN gives 2 × 0.5 = 1, RN 1 / 0.5 = 2 and G 1 /
// 0.25 = 4. Signs differ around the ring: FT and KT push along m, while RT, dRT and dT go against
// it. D compares distances from the old and new centres: 4 × (0.25 - 0.5) = -1, but 0 when both
// are 0.5.
TEST_F(Laws2D, RingTermsAlongAndAroundTheRadius)
{
    // the mass at (0.5, 0) of the unit ring: n = (1, 0), m = (0, -1)
    const std::vector<t_float> at = {0.5f, 0};
    const LawCase cases[] = {
        {"FN", {{rFN, 1}}, at, {1, 0}, {0, 0}},
        {"FT", {{rFT, 1}}, at, {0, -1}, {0, 0}},
        {"KN and KT by depth below Rmax", {{KNr, 2}, {KT, 2}}, at, {1, -1}, {0, 0}},
        {"RN and RT over the distance", {{RN, 1}, {RT, 1}}, at, {2, 2}, {0, 0}},
        {"DN and DT damp the speed", {{rDN, 1}, {rDT, 1}}, at, {-1, -1}, {0, 0}, {1, 1}},
        {"dRN and dRT over the distance", {{dRN, 1}, {dRT, 1}}, at, {0, 0}, {2, 2}},
        {"G over the squared distance", {{G, 1}}, at, {4, 0}, {0, 0}},
        {"dN and dT", {{rdN, 1}, {rdT, 1}}, at, {0, 0}, {1, 1}},
        {"D: moving away from the centre pulls back", {{rD, 4}}, at, {-1, 0}, {0, 0}, {}, {0.25f, 0}},
        {"D: moving with the centre feels nothing",
         {{rX, 0.5f}, {rD, 4}, {prevCentreX, 0}},
         {1, 0},
         {0, 0},
         {0, 0},
         {},
         {0.5f, 0}},
        {"on Rmax: outside", {{rFN, 1}}, {1, 0}, {0, 0}, {0, 0}},
        {"beyond Rmax", {{rFN, 1}}, {2, 0}, {0, 0}, {0, 0}},
        {"at the centre with Rmin 0: outside", {{rFN, 1}}, {0, 0}, {0, 0}, {0, 0}},
        // a negative Rmin admits the centre, where there is no direction
        {"at the centre with Rmin below 0",
         {{Rmin, -1}, {rFN, 1}, {rFT, 1}, {KNr, 1}, {KT, 1}, {rDN, 1}, {rDT, 1}, {rdN, 1}, {rdT, 1}, {rD, 1}},
         {0, 0},
         {0, 0},
         {0, 0},
         {1, 1}},
    };
    for (const LawCase &c : cases) checkLaw<2>(*this, "interactor_circle_2D", kRing, c);
}

// Switching the mass off or on must not clear what the laws have added. The bang then moves X by
// force 1 plus displacement 3, and Y by force 2.
TEST_F(Laws2D, LawsActOnAnOffMassAndThroughItsInlet)
{
    t_body2D *x = make<t_body2D>("body2D law");
    send(x, "off");
    sendToName("law", "interactor_ambient_2D", lawAtoms(kAmbient, {{FX, 1}}));
    send(x, "interactor_ambient_2D", lawAtoms(kAmbient, {{FY, 2}, {dX, 3}}));
    EXPECT_EQ(x->force[0], 1.f);
    EXPECT_EQ(x->force[1], 2.f);
    EXPECT_EQ(x->disp[0], 3.f);
    send(x, "on");
    send(x, "bang");
    EXPECT_EQ(x->pos[0], 4.f);
    EXPECT_EQ(x->pos[1], 2.f);
}

// The list keeps its 12 atoms, so it is accepted and FX still acts; only the replaced atom counts
// as 0.
TEST_F(Laws2D, SymbolAtomsReadAsZero)
{
    t_body2D *x = make<t_body2D>("body2D law");
    std::vector<t_atom> atoms = lawAtoms(kAmbient, {{FX, 1}, {FY, 1}});
    atoms[FY] = kt::S("strong");
    sendToName("law", "interactor_ambient_2D", atoms);
    EXPECT_EQ(x->force[0], 1.f);
    EXPECT_EQ(x->force[1], 0.f);
}

}  // namespace
