// The step of large tables runs in one pass, the masses moved a little ahead
// of the links that read them (a hinge reads its three masses); that of
// tables in cache moves masses and links eight at a time in lanes where the
// processor has them. Every way must leave the bits of the plain step
// (masses, then links) on any table, in any order of the links' ends, with NaN
// of either sign among its values. This plugin's copy of the step is run at each
// vector level, in one pass on tables of any size and in two; a bang runs
// the engine's own, at the level the processor gives it.
#include "kova2d_fixture.h"
#include "step_paths.h"
#include "vector_levels.h"

namespace {

using Model = kt::StepModel<Kova2dTest>;

void mass(Kova2dTest &t, kt::StepRandom &r, int mobile = 1)
{
    t.send("mass", {kt::S("m"), kt::F(mobile), kt::F(1 + r.uniform(0, 1)), kt::F(r.uniform(-1, 1)), kt::F(r.uniform(-1, 1))});
}

// Every kind of link between random ends, in no order, some inactive, some
// out of their length range; tLinks with and without a direction; hinges
// whose third mass is their highest; fixed masses, overdamping, damping with
// and without a drive along the motion, bounds that clamp.
void tangle(Kova2dTest &t, kt::StepRandom &r, int masses, int links)
{
    kt::makeStepCurves();
    for (int i = 0; i < masses; i++) mass(t, r, i % 7 == 3 ? 0 : 1);
    for (int j = 0; j < links; j++)
    {
        int a = r.index(masses), b = r.index(masses), c = r.index(masses);
        if (j % 13 == 0) a = 0;
        switch (j % 6)
        {
        case 0: t.send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.02f), kt::F(0.01f)}); break;
        case 1:
            t.send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.02f), kt::F(0.01f), kt::F(1.5f), kt::F(0.1f),
                            kt::F(1.5f)});
            break;
        case 2:
            t.send("tLink", {kt::S("d"), kt::F(a), kt::F(b), kt::F(0.03f), kt::F(0), kt::F(j % 12 == 2 ? 0 : 1),
                             kt::F(-2), kt::F(0.5f)});
            break;
        case 3: t.send("tabLink", {kt::S("t"), kt::F(a), kt::F(b), kt::S("sp_k"), kt::F(2), kt::S("sp_d"), kt::F(0.5f)}); break;
        case 4: t.send("hinge", {kt::S("h"), kt::F(a), kt::F(b), kt::F(masses - 1 - j % 5), kt::F(0.01f), kt::F(0.002f)}); break;
        case 5: t.send("hinge", {kt::S("h"), kt::F(a), kt::F(b), kt::F(c), kt::F(0.01f), kt::F(0.002f)}); break;
        }
    }
    const int64_t inactive[] = {0, 2, -1};
    for (int j = 5; j < t.k->nbLink; j += 9) t.link(j).active = inactive[j % 3];
    t.send("setL l 0.3");
    t.send("setDEnv 0.01");
    for (int i = 0; i < masses; i += 4) t.mass(i).dEnvOffset = i % 8 ? 0.002f : -0.f;
    t.send("setOverdamp m 0.3");
    t.send("max 0.9 0.9");
    t.send("min -0.9 -2");
    for (int i = 0; i < masses; i++)
    {
        t.mass(i).speedX = r.uniform(-0.1f, 0.1f);
        t.mass(i).speedY = r.uniform(-0.1f, 0.1f);
    }
}

const Model models[] = {
    {"tangle", [](Kova2dTest &t, kt::StepRandom &r) { tangle(t, r, 60, 240); }},
    // A mesh in table order, every mass displaced.
    {"mesh",
     [](Kova2dTest &t, kt::StepRandom &r) {
         const int side = 12;
         for (int i = 0; i < side * side; i++)
             t.send("mass", {kt::S("m"), kt::F(1), kt::F(1), kt::F(i % side), kt::F(i / side)});
         for (int i = 0; i < side * side; i++)
         {
             if (i % side + 1 < side) t.send("link", {kt::S("l"), kt::F(i), kt::F(i + 1), kt::F(0.1f), kt::F(0.01f)});
             if (i + side < side * side) t.send("link", {kt::S("l"), kt::F(i), kt::F(i + side), kt::F(0.1f)});
         }
         for (int i = 0; i < side * side; i++)
         {
             t.mass(i).posX += r.uniform(-0.1f, 0.1f);
             t.mass(i).posY += r.uniform(-0.1f, 0.1f);
         }
     }},
    // The first link a hinge whose third mass is the last one: it is read
    // before any other link reaches it.
    {"hinge reaching ahead",
     [](Kova2dTest &t, kt::StepRandom &r) {
         for (int i = 0; i < 40; i++) mass(t, r);
         t.send("hinge", {kt::S("h"), kt::F(0), kt::F(1), kt::F(39), kt::F(0.05f), kt::F(0.01f)});
         for (int i = 1; i + 1 < 40; i++) t.send("link", {kt::S("l"), kt::F(i), kt::F(i + 1), kt::F(0.1f)});
         for (int i = 0; i < 40; i++) t.mass(i).forceX = r.uniform(-0.1f, 0.1f);
     }},
    {"masses past the links",
     [](Kova2dTest &t, kt::StepRandom &r) {
         for (int i = 0; i < 80; i++) mass(t, r);
         for (int i = 0; i < 3; i++) t.send("link", {kt::S("l"), kt::F(i + 1), kt::F(i), kt::F(0.1f)});
         for (int i = 0; i < 80; i++) t.mass(i).forceY = r.uniform(-0.1f, 0.1f);
     }},
    // NaN and infinities in positions, speeds, forces, stiffnesses and
    // drives; zeros of both signs; subnormal values; speeds whose squares
    // overflow.
    {"special values",
     [](Kova2dTest &t, kt::StepRandom &r) {
         tangle(t, r, 40, 150);
         for (int i = 0; i + 2 < 40; i += 3)
         {
             t.mass(i).posX = kt::oddValue(i);
             t.mass(i + 1).speedY = kt::oddValue(i + 3);
             t.mass(i + 2).forceX = kt::oddValue(i + 5);
             t.mass(i + 2).dEnvOffset = i % 2 ? 0 : kt::oddValue(i);
         }
         t.mass(37).speedX = 3e19f;
         t.mass(37).speedY = -3e19f;
         for (int j = 0; j < t.k->nbLink; j += 5) t.link(j).K = kt::oddValue(j);
     }},
    // Masses no link touches and nothing damps, moving both ways: the force
    // a step leaves them is a zero whose sign comes from the drive term.
    {"undamped lone masses",
     [](Kova2dTest &t, kt::StepRandom &r) {
         for (int i = 0; i < 19; i++) mass(t, r);
         for (int i = 0; i < 19; i++)
         {
             MassRecord2D &m = t.mass(i);
             m.dEnv = 0;
             m.speedX = i % 2 ? r.uniform(-0.05f, 0.05f) : 0;
             m.speedY = i % 3 ? r.uniform(-0.05f, 0.05f) : 0;
         }
     }},
    // Masses moved eight at a time beside masses off that path in the same
    // eight: fixed, overdamped, driven along the motion, leaving the bounds,
    // at rest, with squares of speeds that overflow or are NaN; and a count
    // that leaves a tail of masses after the last eight.
    {"masses off the lanes",
     [](Kova2dTest &t, kt::StepRandom &r) {
         const int n = 61;
         for (int i = 0; i < n; i++) mass(t, r, i % 9 == 4 ? 0 : 1);
         for (int i = 0; i + 1 < n; i++) t.send("link", {kt::S("l"), kt::F(i), kt::F(i + 1), kt::F(0.05f), kt::F(0.01f)});
         t.send("setDEnv 0.01");
         t.send("max 0.95 0.95");
         t.send("min -0.95 -0.95");
         for (int i = 0; i < n; i++)
         {
             MassRecord2D &m = t.mass(i);
             m.speedX = r.uniform(-0.05f, 0.05f);
             m.speedY = r.uniform(-0.05f, 0.05f);
             switch (i % 11)
             {
             case 1: m.overdamp = 0.3f; break;
             case 3: m.dEnvOffset = 0.002f; break;
             case 5: m.posX = 0.94f, m.speedX = 0.05f; break;  // leaves the bounds
             case 6: m.speedX = m.speedY = m.forceX = m.forceY = 0; break;
             case 7: m.speedX = 3e19f; break;
             case 8: m.speedY = kt::oddValue(i); break;
             case 9: m.overdamp = -0.f, m.dEnvOffset = -0.f, m.dEnv = i % 2 ? 0 : 0.01f; break;
             case 10: m.forceX = kt::oddValue(i + 1), m.forceY = kt::oddValue(i + 5); break;
             }
         }
     }},
    // Eights of masses all mobile and inside the bounds but for one mass
    // the lanes do not take: overdamped against its motion, driven along
    // it, with a drive of -0.
    {"one mass of eight off the lanes",
     [](Kova2dTest &t, kt::StepRandom &r) {
         for (int i = 0; i < 32; i++) mass(t, r);
         t.send("setDEnv 0.01");
         for (int i = 0; i < 32; i++)
         {
             MassRecord2D &m = t.mass(i);
             m.speedX = r.uniform(-0.05f, 0.05f);
             m.speedY = r.uniform(-0.05f, 0.05f);
             m.forceX = -m.speedX;
             m.forceY = -m.speedY;
         }
         t.mass(3).overdamp = 0.3f;
         t.mass(9).dEnvOffset = 0.002f;
         t.mass(21).dEnvOffset = -0.f;
         t.mass(30).overdamp = 0.3f;
         t.mass(30).dEnvOffset = -0.f;
     }},
    // Plain links, which go eight at a time, beside links off that path in
    // the same eight: inactive, of other kinds, of other exponents, out of
    // their length range, of length 0, with both ends on one mass, ends
    // shared within the eight, ends at NaN or infinite positions; eights
    // whose first link is off the path; a tail after the last eight.
    {"links off the lanes",
     [](Kova2dTest &t, kt::StepRandom &r) {
         kt::makeStepCurves();
         const int n = 41;
         for (int i = 0; i < n; i++) mass(t, r, i % 13 == 5 ? 0 : 1);
         t.mass(3).posX = kt::oddValue(0);   // NaN
         t.mass(4).posY = kt::oddValue(2);   // inf
         t.mass(9).posX = t.mass(8).posX;    // 8 and 9 coincide
         t.mass(9).posY = t.mass(8).posY;
         const int links = 8 * 13 + 5;
         for (int j = 0; j < links; j++)
         {
             const int a = r.index(n), b = r.index(n);
             auto link = [&](int e1, int e2, std::vector<t_atom> more = {}) {
                 std::vector<t_atom> args = {kt::S("l"), kt::F(e1), kt::F(e2), kt::F(0.05f), kt::F(0.01f)};
                 args.insert(args.end(), more.begin(), more.end());
                 t.send("link", args);
             };
             switch (j % 19)
             {
             case 0: link(a, a); break;
             case 1: link(8, 9); break;
             case 2: t.send("tabLink", {kt::S("t"), kt::F(a), kt::F(b), kt::S("sp_k"), kt::F(2), kt::S("sp_d"), kt::F(0.5f)}); break;
             case 3: t.send("tLink", {kt::S("d"), kt::F(a), kt::F(b), kt::F(0.03f), kt::F(0), kt::F(1), kt::F(-2)}); break;
             case 4: t.send("hinge", {kt::S("h"), kt::F(a), kt::F(b), kt::F((a + 1) % n), kt::F(0.01f), kt::F(0.002f)}); break;
             case 5: link(a, b, {kt::F(1.5f)}); break;
             case 6: link(a, b, {kt::F(1), kt::F(5), kt::F(6)}); break;  // out of its range
             case 7: link(a, b, {kt::F(1), kt::F(0), kt::F(0.4f)}); break; // in or out of it
             case 8: link(3, b); break;
             case 9: link(a, 4); break;
             case 10: link(j % n, (j + 1) % n); break;
             case 11: link((j + 1) % n, j % n); break;  // the same ends, turned
             default: link(a, b); break;
             }
         }
         const int64_t inactive[] = {0, -1, 2, std::numeric_limits<int64_t>::min()};
         for (int j = 12; j < t.k->nbLink; j += 17) t.link(j).active = inactive[j % 4];
         t.send("setL l 0.2");
     }},
    // NaN of both signs meeting in every operation that takes two operands:
    // in a plain link's length and force, in the sums of the masses' forces,
    // in the motion of masses that no link reads.
    {"NaN meeting NaN",
     [](Kova2dTest &t, kt::StepRandom &r) {
         const t_float nan = kt::oddValue(0), negNan = kt::oddValue(1);
         // Digit d (base 3) of i: a value, NaN or the other NaN.
         auto pick = [&](int i, int d, t_float value) {
             for (; d > 0; d--) i /= 3;
             return i % 3 == 0 ? value : i % 3 == 1 ? nan : negNan;
         };
         const int chain = 3 * 3 * 3 * 3 + 1, lone = 3 * 3 * 3 * 3 * 3;
         for (int i = 0; i < chain + lone; i++)
             t.send("mass", {kt::S("m"), kt::F(1), kt::F(1), kt::F(0.4f * i + r.uniform(0, 0.1f)), kt::F(r.uniform(-0.1f, 0.1f))});
         t.send("setDEnv 0.01");
         for (int i = 0; i + 1 < chain; i++) t.send("link", {kt::S("l"), kt::F(i), kt::F(i + 1), kt::F(0.05f), kt::F(0.01f)});
         for (int j = 0; j + 1 < chain; j++)
         {
             LinkRecord2D &l = t.link(j);
             l.K = pick(j, 0, l.K);
             l.D = pick(j, 1, l.D);
             l.L = pick(j, 2, l.L);
             l.prevLength = pick(j, 3, 0.5f);
             // forces of NaN once the masses have moved
             t.mass(j).dEnv = j % 2 ? nan : negNan;
             t.mass(j).speedX = t.mass(j).speedY = 0.01f;
         }
         // A length of NaN from an X of NaN and a Y of the other NaN.
         t.send("link", {kt::S("l"), kt::F(chain), kt::F(chain + 1), kt::F(0.05f)});
         t.mass(chain).posX = nan;
         t.mass(chain + 1).posY = negNan;
         for (int i = 2; i < lone; i++)
         {
             MassRecord2D &m = t.mass(chain + i);
             m.invMass = pick(i, 0, m.invMass);
             m.dEnv = pick(i, 4, m.dEnv);
             t_float *x[] = {&m.forceX, &m.speedX, &m.posX}, *y[] = {&m.forceY, &m.speedY, &m.posY};
             for (int d = 0; d < 3; d++)
             {
                 *x[d] = pick(i, d + 1, 0.01f);
                 *y[d] = pick(i, 3 - d, -0.01f);
             }
         }
     }},
    // Plain links in lanes at lengths exactly their Lmin or their Lmax.
    {"lengths at the window's edges",
     [](Kova2dTest &t, kt::StepRandom &) {
         kt::linksAtTheWindowsEdges<Kova2dTest, 2>(
             t, {{3, 4}, {-4, 3}, {5, 12}, {-8, -15}, {6, -8}, {0, 7}, {20, 21}, {-9, -40}});
     }},
};

struct StepPaths : Kova2dTest, testing::WithParamInterface<Model>
{
};

// With masses and links in lanes where the processor has them, and without;
// in one pass and in two.
TEST_P(StepPaths, EveryPathLeavesThePlainBits)
{
    kt::StepRandom r;
    GetParam().build(*this, r);
    const int64_t from = kova2d_onePassFrom;
    kt::atEveryVectorLevel([&](KovaVectors level) {
        for (int64_t onePassFrom : {from, int64_t(0)})
        {
            kova2d_onePassFrom = onePassFrom;
            for (int steps : {1, 2, 25})
                EXPECT_TRUE(kt::stepLeavesThePlainBits(k, [this] { kova2d_step(k); }, kova2d_stepPlain, steps))
                    << kova_vectorsName(level) << ", one pass " << (onePassFrom == 0);
        }
    });
    kova2d_onePassFrom = from;
}

TEST_P(StepPaths, BangLeavesThePlainBits)
{
    kt::StepRandom r;
    GetParam().build(*this, r);
    for (int steps : {1, 25}) EXPECT_TRUE(kt::bangLeavesThePlainBits(obj, k, kova2d_stepPlain, steps));
}

INSTANTIATE_TEST_SUITE_P(Models, StepPaths, testing::ValuesIn(models), kt::stepModelName<Model>);

// A bang's step keeps the curves it has found for the rest of that step only,
// in two passes and in one, with the lanes and without (this plugin's copy of
// the step, which the lowered threshold and the lane flag reach).
struct CurvePaths : Kova2dTest
{
};

TEST_F(CurvePaths, BangReadsAndReportsAsThePlainStep)
{
    EXPECT_TRUE(kt::curvesReadAsInThePlainStep(*this, kova2d_stepPlain, 2, 8));
}

TEST_F(CurvePaths, OnePassReadsAndReportsAsThePlainStep)
{
    const int64_t from = kova2d_onePassFrom;
    kova2d_onePassFrom = 0;
    EXPECT_TRUE(kt::curvesReadAsInThePlainStep(*this, kova2d_stepPlain, 2, 8, kova2d_step));
    kova2d_onePassFrom = from;
}

TEST_F(CurvePaths, WithoutLanesReadsAndReportsAsThePlainStep)
{
    const KovaVectors level = kova_vectors();
    kova_setVectors(KovaVectors::Plain);
    EXPECT_TRUE(kt::curvesReadAsInThePlainStep(*this, kova2d_stepPlain, 2, 8, kova2d_step));
    kova_setVectors(level);
}

}  // namespace
