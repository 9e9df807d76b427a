// The step skips the root and the divisions of the drive along the motion
// where dEnvOffset is a zero and the speed finite, and runs in two passes, or
// in one for large tables with the masses moved a little ahead of the links
// that read them; either way it must leave the bits of the plain step on any
// table, in any order of the links' ends. A bang on these small tables takes
// the two passes; this plugin's copy of the step, made to take one, the other.
#include "kova3d_fixture.h"
#include "step_paths.h"
#include "vector_levels.h"

namespace {

using Model = kt::StepModel<Kova3dTest>;

void mass(Kova3dTest &t, kt::StepRandom &r, int mobile = 1)
{
    t.send("mass", {kt::S("m"), kt::F(mobile), kt::F(1 + r.uniform(0, 1)), kt::F(r.uniform(-1, 1)),
                    kt::F(r.uniform(-1, 1)), kt::F(r.uniform(-1, 1))});
}

void speeds(Kova3dTest &t, kt::StepRandom &r, t_float amplitude)
{
    for (int i = 0; i < t.k->nbMass; i++)
    {
        t.mass(i).speedX = r.uniform(-amplitude, amplitude);
        t.mass(i).speedY = r.uniform(-amplitude, amplitude);
        t.mass(i).speedZ = r.uniform(-amplitude, amplitude);
    }
}

// Every kind of link between random ends, in no order, some inactive, some
// out of their length range; fixed masses, overdamping, damping, a drive
// along the motion of 0, -0 or more, bounds that clamp.
void tangle(Kova3dTest &t, kt::StepRandom &r, int masses, int links)
{
    kt::makeStepCurves();
    for (int i = 0; i < masses; i++) mass(t, r, i % 7 == 3 ? 0 : 1);
    for (int j = 0; j < links; j++)
    {
        int a = r.index(masses), b = r.index(masses);
        if (j % 13 == 0) a = 0;
        switch (j % 4)
        {
        case 0: t.send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.02f), kt::F(0.01f), kt::F(1)}); break;
        case 1:
            t.send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.02f), kt::F(0.01f), kt::F(1.5f), kt::F(0.1f),
                            kt::F(1.5f)});
            break;
        case 2:
            t.send("tLink", {kt::S("d"), kt::F(a), kt::F(b), kt::F(0.03f), kt::F(0), kt::F(j % 8 == 2 ? 0 : 1),
                             kt::F(-2), kt::F(0.5f)});
            break;
        case 3: t.send("tabLink", {kt::S("t"), kt::F(a), kt::F(b), kt::S("sp_k"), kt::F(2), kt::S("sp_d"), kt::F(0.5f)}); break;
        }
    }
    const int64_t inactive[] = {0, 2, -1};
    for (int j = 5; j < t.k->nbLink; j += 9) t.link(j).active = inactive[j % 3];
    t.send("setL l 0.3");
    t.send("setDEnv 0.01");
    for (int i = 0; i < masses; i++) t.mass(i).dEnvOffset = i % 3 == 0 ? 0.002f : i % 3 == 1 ? 0.f : -0.f;
    t.send("setOverdamp m 0.3");
    t.send("max 0.9 0.9 0.9");
    t.send("min -0.9 -2 -0.9");
    speeds(t, r, 0.1f);
}

const Model models[] = {
    {"tangle", [](Kova3dTest &t, kt::StepRandom &r) { tangle(t, r, 60, 200); }},
    // A cloth in table order, every mass displaced, no drive.
    {"cloth",
     [](Kova3dTest &t, kt::StepRandom &r) {
         const int side = 12;
         for (int i = 0; i < side * side; i++)
             t.send("mass", {kt::S("m"), kt::F(1), kt::F(1), kt::F(i % side), kt::F(i / side), kt::F(0)});
         for (int i = 0; i < side * side; i++)
         {
             if (i % side + 1 < side) t.send("link", {kt::S("l"), kt::F(i), kt::F(i + 1), kt::F(0.1f), kt::F(0.01f), kt::F(1)});
             if (i + side < side * side) t.send("link", {kt::S("l"), kt::F(i), kt::F(i + side), kt::F(0.1f), kt::F(0), kt::F(1)});
         }
         for (int i = 0; i < side * side; i++) t.mass(i).posZ += r.uniform(-0.1f, 0.1f);
     }},
    {"masses past the links",
     [](Kova3dTest &t, kt::StepRandom &r) {
         for (int i = 0; i < 80; i++) mass(t, r);
         for (int i = 0; i < 3; i++) t.send("link", {kt::S("l"), kt::F(i + 1), kt::F(i), kt::F(0.1f), kt::F(0), kt::F(1)});
         speeds(t, r, 0.1f);
     }},
    // NaN and infinities in positions, speeds, forces, stiffnesses and
    // drives; zeros of both signs; subnormal values; finite speeds whose
    // squares overflow; speeds so small that their squares flush to zero.
    {"special values",
     [](Kova3dTest &t, kt::StepRandom &r) {
         tangle(t, r, 48, 150);
         for (int i = 0; i + 2 < 40; i += 3)
         {
             t.mass(i).posX = kt::oddValue(i);
             t.mass(i + 1).speedY = kt::oddValue(i + 3);
             t.mass(i + 2).forceZ = kt::oddValue(i + 5);
             t.mass(i + 2).dEnvOffset = i % 2 ? 0 : kt::oddValue(i);
         }
         const t_float huge = 3e19f, small = 1e-23f;
         const t_float odd[][3] = {{huge, -huge, huge}, {huge, 0, 0}, {small, -small, 0}, {-small, 0, small}};
         for (int i = 0; i < 8; i++)
         {
             MassRecord3D &m = t.mass(40 + i);
             m.speedX = odd[i % 4][0];
             m.speedY = odd[i % 4][1];
             m.speedZ = odd[i % 4][2];
             m.dEnvOffset = i < 4 ? 0.f : -0.f;
         }
         for (int j = 0; j < t.k->nbLink; j += 5) t.link(j).K = kt::oddValue(j);
     }},
    // Masses no link touches and nothing damps, moving both ways: the force
    // a step leaves them is a zero whose sign comes from the drive term.
    {"undamped lone masses",
     [](Kova3dTest &t, kt::StepRandom &r) {
         for (int i = 0; i < 19; i++) mass(t, r);
         for (int i = 0; i < 19; i++)
         {
             MassRecord3D &m = t.mass(i);
             m.dEnv = 0;
             m.speedX = i % 2 ? r.uniform(-0.05f, 0.05f) : 0;
             m.speedY = i % 3 ? r.uniform(-0.05f, 0.05f) : 0;
             m.speedZ = i % 4 ? r.uniform(-0.05f, 0.05f) : 0;
         }
     }},
    // Masses moved eight at a time beside masses off that path in the same
    // eight: fixed, overdamped, driven along the motion (a drive of -0
    // included, on a zero force), leaving the bounds, at rest, with squares
    // of speeds that overflow or are NaN, with NaN in speed, force and
    // position; and a tail after the last eight.
    {"masses off the lanes",
     [](Kova3dTest &t, kt::StepRandom &r) {
         const int n = 61;
         for (int i = 0; i < n; i++) mass(t, r, i % 9 == 4 ? 0 : 1);
         for (int i = 0; i + 1 < n; i++) t.send("link", {kt::S("l"), kt::F(i), kt::F(i + 1), kt::F(0.05f), kt::F(0.01f)});
         t.send("setDEnv 0.01");
         t.send("max 0.95 0.95 0.95");
         t.send("min -0.95 -0.95 -0.95");
         speeds(t, r, 0.05f);
         for (int i = 0; i < n; i++)
         {
             MassRecord3D &m = t.mass(i);
             switch (i % 11)
             {
             case 1: m.overdamp = 0.3f; break;
             case 2:  // NaN of both signs meeting in the sums
                 m.speedX = kt::oddValue(1), m.forceX = kt::oddValue(0);
                 m.speedY = kt::oddValue(0), m.forceY = kt::oddValue(1), m.posY = kt::oddValue(i % 2);
                 m.speedZ = kt::oddValue(1), m.posZ = kt::oddValue(0);
                 break;
             case 3: m.dEnvOffset = 0.002f; break;
             case 5: m.posZ = 0.94f, m.speedZ = 0.05f; break;  // leaves the bounds
             case 6: m.speedX = m.speedY = m.speedZ = m.forceX = m.forceY = m.forceZ = 0; break;
             case 7: m.speedY = 3e19f; break;
             case 8: m.speedZ = kt::oddValue(i); break;
             case 9: m.overdamp = -0.f, m.dEnvOffset = -0.f, m.dEnv = i % 2 ? 0 : 0.01f; break;
             case 10: m.forceX = kt::oddValue(i + 1), m.forceZ = kt::oddValue(i + 5); break;
             }
         }
     }},
    // Links taken eight at a time beside links off that path in the same
    // eight: plain links of exponent 1 in no order of their ends, a run of
    // links on one mass, links from a mass to itself, links between masses
    // at one place (length 0), out of their length range, inactive, of
    // another exponent or kind; NaN, infinite and huge positions and
    // stiffnesses, NaN of both signs meeting in one product or sum; and a
    // tail after the last eight.
    {"links off the lanes",
     [](Kova3dTest &t, kt::StepRandom &r) {
         kt::makeStepCurves();
         const int n = 50;
         for (int i = 0; i < n; i++) mass(t, r, i % 11 == 5 ? 0 : 1);
         for (int j = 0; j < 203; j++)
         {
             const int a = j % 24 < 6 ? 7 : r.index(n), b = r.index(n);
             switch (j % 29)
             {
             case 3: t.send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.02f), kt::F(0.01f), kt::F(1.5f)}); break;
             case 11:
                 t.send("tLink", {kt::S("d"), kt::F(a), kt::F(b), kt::F(0.03f), kt::F(0.01f), kt::F(1), kt::F(0), kt::F(2)});
                 break;
             case 19:
                 t.send("tabLink", {kt::S("t"), kt::F(a), kt::F(b), kt::S("sp_k"), kt::F(2), kt::S("sp_d"), kt::F(0.5f)});
                 break;
             default: t.send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.02f), kt::F(0.01f)}); break;
             }
         }
         speeds(t, r, 0.05f);
         for (int j = 0; j < t.k->nbLink; j++)
         {
             LinkRecord3D &l = t.link(j);
             l.L = r.uniform(0, 0.5f);
             l.prevLength = r.uniform(0, 1);
             switch (j % 17)
             {
             case 1: l.K = kt::oddValue(0), l.L = kt::oddValue(1); break;  // NaN of both signs meeting
             case 2: l.mass2 = l.mass1; break;
             case 3: l.D = kt::oddValue(1), l.prevLength = kt::oddValue(0); break;
             case 5: l.K = kt::oddValue(j), l.D = kt::oddValue(j + 1); break;
             case 4: l.Lmin = 2; break;
             case 6: l.Lmax = 0.5f; break;
             case 8: l.active = j % 2 ? 0 : 2; break;
             case 10: l.K = kt::oddValue(j); break;
             case 12: l.D = kt::oddValue(j + 1), l.prevLength = kt::oddValue(j + 3); break;
             case 14: l.L = l.prevLength; break;
             case 16: l.Pow = kt::oddValue(j); break;
             }
         }
         // Masses 20 and 21 at one place; odd positions on others.
         t.mass(21).posX = t.mass(20).posX, t.mass(21).posY = t.mass(20).posY, t.mass(21).posZ = t.mass(20).posZ;
         t.send("link", {kt::S("l"), kt::F(20), kt::F(21), kt::F(0.02f), kt::F(0.01f)});
         for (int i = 30; i < 38; i++) (i % 2 ? t.mass(i).posY : t.mass(i).posZ) = kt::oddValue(i);
         t.mass(40).posX = 3e19f;
     }},
    // Runs of links the lanes take between longer and longer runs of links
    // they do not: every link is stepped, whichever way its eight goes.
    {"runs of kinds",
     [](Kova3dTest &t, kt::StepRandom &r) {
         kt::makeStepCurves();
         const int n = 40;
         for (int i = 0; i < n; i++) mass(t, r);
         const int runs[][2] = {{0, 17}, {1, 8}, {2, 40}, {0, 9}, {3, 100}, {0, 30}, {1, 3}};
         for (const auto &run : runs)
             for (int j = 0; j < run[1]; j++)
             {
                 const int a = r.index(n), b = (a + 1 + r.index(n - 1)) % n;
                 switch (run[0])
                 {
                 case 0: t.send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.02f), kt::F(0.01f)}); break;
                 case 1:
                     t.send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.02f), kt::F(0.01f), kt::F(1.5f)});
                     break;
                 case 2:
                     t.send("tabLink",
                            {kt::S("t"), kt::F(a), kt::F(b), kt::S("sp_k"), kt::F(2), kt::S("sp_d"), kt::F(0.5f)});
                     break;
                 case 3:
                     t.send("tLink",
                            {kt::S("d"), kt::F(a), kt::F(b), kt::F(0.03f), kt::F(0), kt::F(1), kt::F(-2), kt::F(0.5f)});
                     break;
                 }
             }
         speeds(t, r, 0.05f);
     }},
    // Plain links in lanes at lengths exactly their Lmin or their Lmax.
    {"lengths at the window's edges",
     [](Kova3dTest &t, kt::StepRandom &) {
         kt::linksAtTheWindowsEdges<Kova3dTest, 3>(
             t, {{1, 2, 2}, {-2, 3, 6}, {1, -4, 8}, {2, 6, -9}, {4, 4, 7}, {-3, -4, -12}, {2, 10, 11}, {0, 3, 4}});
     }},
};

struct StepPaths : Kova3dTest, testing::WithParamInterface<Model>
{
};

// The step at every vector level the processor has. A bang runs the level
// set at load; this plugin's copy of the step, the others.
testing::AssertionResult everyLevelLeavesThePlainBits(t_kova3d *k)
{
    testing::AssertionResult result = testing::AssertionSuccess();
    kt::atEveryVectorLevel([&](KovaVectors level) {
        for (int steps : {1, 2, 25})
            if (result)
            {
                result = kt::stepLeavesThePlainBits(k, [k] { kova3d_step(k); }, kova3d_stepPlain, steps);
                if (!result) result << " (" << kova_vectorsName(level) << ")";
            }
    });
    return result;
}

TEST_P(StepPaths, BangLeavesThePlainBits)
{
    kt::StepRandom r;
    GetParam().build(*this, r);
    for (int steps : {1, 2, 25}) EXPECT_TRUE(kt::bangLeavesThePlainBits(obj, k, kova3d_stepPlain, steps));
    EXPECT_TRUE(everyLevelLeavesThePlainBits(k));
}

TEST_P(StepPaths, OnePassLeavesThePlainBits)
{
    kt::StepRandom r;
    GetParam().build(*this, r);
    const int64_t from = kova3d_onePassFrom;
    kova3d_onePassFrom = 0;
    EXPECT_TRUE(everyLevelLeavesThePlainBits(k));
    kova3d_onePassFrom = from;
}

INSTANTIATE_TEST_SUITE_P(Models, StepPaths, testing::ValuesIn(models), kt::stepModelName<Model>);

// A bang's step keeps the curves it has found for the rest of that step only,
// in two passes and in one (this plugin's copy of the step, which the lowered
// threshold reaches).
struct CurvePaths : Kova3dTest
{
};

TEST_F(CurvePaths, BangReadsAndReportsAsThePlainStep)
{
    EXPECT_TRUE(kt::curvesReadAsInThePlainStep(*this, kova3d_stepPlain, 3, 8));
}

TEST_F(CurvePaths, OnePassReadsAndReportsAsThePlainStep)
{
    const int64_t from = kova3d_onePassFrom;
    kova3d_onePassFrom = 0;
    EXPECT_TRUE(kt::curvesReadAsInThePlainStep(*this, kova3d_stepPlain, 3, 8, kova3d_step));
    kova3d_onePassFrom = from;
}

}  // namespace
