// A bang runs the step in one pass over the tables, the masses moved a little
// ahead of the links that read them, with the sign of the stretch formed
// without a branch; it must leave the bits of the plain step (masses, then
// links) on any table, in any order of the links' ends.
#include "kova_fixture.h"
#include "step_paths.h"

namespace {

using Model = kt::StepModel<KovaTest>;

// Links of every kind and exponent between random ends, in no order (end 1
// above end 2 as often as below, some reaching back to mass 0 late in the
// table), some inactive, some out of their length range; fixed masses,
// overdamping, damping, bounds that clamp.
void tangle(KovaTest &t, kt::StepRandom &r, int masses, int links)
{
    kt::makeStepCurves();
    for (int i = 0; i < masses; i++)
        t.send("mass", {kt::S("m"), kt::F(i % 7 == 3 ? 0 : 1), kt::F(1 + 0.5f * (i % 3)), kt::F(r.uniform(-1, 1))});
    for (int j = 0; j < links; j++)
    {
        int a = r.index(masses), b = r.index(masses);
        if (j % 13 == 0) a = 0;
        switch (j % 4)
        {
        case 0: t.send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.02f), kt::F(0.01f)}); break;
        case 1:
            t.send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.02f), kt::F(0.01f), kt::F(1.5f), kt::F(-0.8f),
                            kt::F(0.8f)});
            break;
        case 2: t.send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.03f), kt::F(0), kt::F(0.5f)}); break;
        case 3: t.send("tabLink", {kt::S("t"), kt::F(a), kt::F(b), kt::S("sp_k"), kt::F(2), kt::S("sp_d"), kt::F(0.5f)}); break;
        }
    }
    const int64_t inactive[] = {0, 2, -1};
    for (int j = 5; j < t.k->nbLink; j += 9) t.link(j).active = inactive[j % 3];
    t.send("setL l 0.1");
    t.send("setDEnv 0.01");
    t.send("setOverdamp m 0.3");
    t.send("Xmin -0.9");
    t.send("Xmax 0.9");
    for (int i = 0; i < masses; i++) t.mass(i).speedX = r.uniform(-0.1f, 0.1f);
}

const Model models[] = {
    {"tangle", [](KovaTest &t, kt::StepRandom &r) { tangle(t, r, 60, 200); }},
    // A chain in table order, every link stretched one way or the other, some
    // exactly at rest (a zero stretch takes the sign -1).
    {"chain",
     [](KovaTest &t, kt::StepRandom &r) {
         for (int i = 0; i < 300; i++) t.masses({static_cast<t_float>(i)});
         for (int i = 0; i + 1 < 300; i++) t.send("link", {kt::S("l"), kt::F(i), kt::F(i + 1), kt::F(0.1f)});
         for (int i = 0; i < 300; i++)
             if (i % 5) t.mass(i).posX += r.uniform(-0.2f, 0.2f);
     }},
    // Links in reverse order of their masses, end 1 above end 2.
    {"descending",
     [](KovaTest &t, kt::StepRandom &r) {
         for (int i = 0; i < 100; i++) t.masses({r.uniform(-1, 1)});
         for (int i = 99; i > 0; i--) t.send("link", {kt::S("l"), kt::F(i), kt::F(i - 1), kt::F(0.1f), kt::F(0.02f)});
     }},
    // The first masses linked, many after them, the last linked alone at the
    // end of the table.
    {"masses past the links",
     [](KovaTest &t, kt::StepRandom &r) {
         for (int i = 0; i < 80; i++) t.masses({r.uniform(-1, 1)});
         for (int i = 0; i < 3; i++) t.send("link", {kt::S("l"), kt::F(i), kt::F(i + 1), kt::F(0.1f)});
         t.send("link", {kt::S("l"), kt::F(79), kt::F(40), kt::F(0.1f)});
         for (int i = 0; i < 80; i++) t.mass(i).forceX = r.uniform(-0.1f, 0.1f);
     }},
    {"no links",
     [](KovaTest &t, kt::StepRandom &r) {
         for (int i = 0; i < 20; i++) t.masses({r.uniform(-1, 1)});
         for (int i = 0; i < 20; i++) t.mass(i).speedX = r.uniform(-0.1f, 0.1f);
     }},
    // NaN and infinities in positions, speeds, forces, stiffnesses and
    // dampings; zeros of both signs; subnormal values.
    {"special values",
     [](KovaTest &t, kt::StepRandom &r) {
         tangle(t, r, 40, 120);
         for (int i = 0; i + 2 < 40; i += 3)
         {
             t.mass(i).posX = kt::oddValue(i);
             t.mass(i + 1).speedX = kt::oddValue(i + 3);
             t.mass(i + 2).forceX = kt::oddValue(i + 5);
         }
         for (int j = 0; j < t.k->nbLink; j += 5) t.link(j).K = kt::oddValue(j);
         for (int j = 2; j < t.k->nbLink; j += 7) t.link(j).D = kt::oddValue(j);
     }},
};

struct StepPaths : KovaTest, testing::WithParamInterface<Model>
{
};

TEST_P(StepPaths, BangLeavesThePlainBits)
{
    kt::StepRandom r;
    GetParam().build(*this, r);
    for (int steps : {1, 2, 25}) ASSERT_TRUE(kt::bangLeavesThePlainBits(obj, k, kova_stepPlain, steps));
}

INSTANTIATE_TEST_SUITE_P(Models, StepPaths, testing::ValuesIn(models), kt::stepModelName<Model>);

// A bang's step keeps the curves it has found for the rest of that step only.
struct CurvePaths : KovaTest
{
};

TEST_F(CurvePaths, BangReadsAndReportsAsThePlainStep)
{
    EXPECT_TRUE(kt::curvesReadAsInThePlainStep(*this, kova_stepPlain, 1, 8));
}

}  // namespace
