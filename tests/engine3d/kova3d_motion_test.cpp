// Placing masses (Cartesian and spherical), overdamp, external forces, the
// bounds, position adders and the grab.
#include "kova3d_fixture.h"

namespace {

// Sends text messages to the 3D mass engine and reads its mass records and fields back directly.
// moving() gives masses a known non-zero speed and accumulator, which separates a mass that a
// message skipped from one that it placed at the origin, since placing clears the motion. array()
// fills a named table that a message can then take its values from. Within a test, "reset" empties
// the engine before a new set of masses, so their indices start again at 0.
struct Motion : Kova3dTest
{
    // Mass i moving at (1, 1, 1) with the accumulator (2, 2, 2).
    void moving(int n, const std::vector<std::string> &ids = {})
    {
        // Needs an empty engine: mass(i) is the mass just added only if the indices start at 0.
        for (int i = 0; i < n; i++)
        {
            addMass(0, 0, 0, i < static_cast<int>(ids.size()) ? ids[i] : "mass");
            MassRecord3D &m = mass(i);
            m.speedX = m.speedY = m.speedZ = 1;
            m.forceX = m.forceY = m.forceZ = 2;
        }
    }
    void array(const char *name, const std::vector<t_float> &words)
    {
        kt::makeArray(name, static_cast<int>(words.size()));
        kt::writeArray(name, words);
    }
    // The speed is the telling half: a mass placed at (0, 0, 0) would pass on position alone but
    // has lost its speed.
    bool untouched(int i) { return posOf(mass(i)) == V3{0, 0, 0} && speedOf(mass(i)) == V3{1, 1, 1}; }
};

TEST_F(Motion, PlacingResetsTheMotionOfThePlacedAxes)
{
    moving(2);
    send("pos 1 10 20 30");
    EXPECT_EQ(posOf(mass(1)), (V3{10, 20, 30}));
    EXPECT_EQ(speedOf(mass(1)), (V3{0, 0, 0}));
    EXPECT_EQ(forceOf(mass(1)), (V3{0, 0, 0}));
    // One axis clears only its own share: the speed goes from (1, 1, 1) to (1, 0, 1), the
    // accumulator from (2, 2, 2) to (2, 0, 2).
    send("posY 0 5");
    EXPECT_EQ(posOf(mass(0)), (V3{0, 5, 0}));
    EXPECT_EQ(speedOf(mass(0)), (V3{1, 0, 1}));
    EXPECT_EQ(forceOf(mass(0)), (V3{2, 0, 2}));
    send("setPosX 0 3");
    send("setPosZ mass 4");
    EXPECT_EQ(posOf(mass(0)), (V3{3, 5, 4}));
    EXPECT_EQ(mass(1).posZ, 4.f);
    // exact atom counts only
    for (const char *m : {"pos 1 2 3", "pos 0 1 2 3 4", "posX 0", "posX 0 1 2", "setPos 0 a 1 2"}) send(m);
    EXPECT_EQ(posOf(mass(0)), (V3{3, 5, 4}));
    // Index 7 is past the end and clamps to the last mass, 1.
    send("setPos 7 1 2 3");
    EXPECT_EQ(posOf(mass(1)), (V3{1, 2, 3}));
}

TEST_F(Motion, SphericalPlacement)
{
    moving(1);
    send("setPosSpherical 0 2 0 0");
    EXPECT_EQ(posOf(mass(0)), (V3{2, 0, 0}));
    EXPECT_EQ(speedOf(mass(0)), (V3{0, 0, 0}));
    const t_float halfPi = static_cast<t_float>(M_PI / 2);
    // halfPi as a float lies slightly above pi/2, so its cosine is about -4.37e-8 and x is 2 times
    // that instead of 0.
    send("setPosSpherical", {kt::F(0), kt::F(2), kt::F(halfPi), kt::F(0)});
    EXPECT_EQ(posOf(mass(0)), (V3{-8.742278e-8f, 2, 0}));
    send("setPosSpherical", {kt::F(0), kt::F(2), kt::F(halfPi), kt::F(halfPi)});
    // Worked out in double and narrowed once at the end; rounding in between could change the last
    // bit, and the comparison is exact.
    double rs = 2.0 * std::sin(static_cast<double>(halfPi));
    EXPECT_EQ(mass(0).posY, static_cast<t_float>(rs * std::cos(static_cast<double>(halfPi))));
    EXPECT_EQ(mass(0).posZ, 2.f);
    array("sph", {2, 0, 0});
    send("setPosSpherical 0 sph 0.5");
    EXPECT_EQ(posOf(mass(0)), (V3{1, 0, 0}));
    // the angles at r = 0 are kept as given, NaN stays NaN
    send("setPosSpherical", {kt::F(0), kt::F(0), kt::F(NaN), kt::F(0)});
    // 0 times NaN is NaN, so a shortcut to the origin at r = 0 would fail here.
    EXPECT_TRUE(std::isnan(mass(0).posX));
}

TEST_F(Motion, IdArrayFillTakesThreeWordsPerMass)
{
    moving(4, {"a", "b", "a", "a"});
    array("seven", {1, 2, 3, 4, 5, 6, 7});
    // Mass 1 has another id and uses up no words, so mass 2 takes 4, 5, 6. The one word left is no
    // full triple, and mass 3 stays as it was.
    send("pos a seven");
    EXPECT_EQ(posOf(mass(0)), (V3{1, 2, 3}));
    EXPECT_EQ(speedOf(mass(0)), (V3{0, 0, 0}));
    EXPECT_TRUE(untouched(1));
    EXPECT_EQ(posOf(mass(2)), (V3{4, 5, 6}));
    EXPECT_TRUE(untouched(3));
}

TEST_F(Motion, OffsetArrayFill)
{
    moving(3);
    array("nine", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    send("pos 1 nine");
    EXPECT_TRUE(untouched(0));
    EXPECT_EQ(posOf(mass(1)), (V3{1, 2, 3}));
    EXPECT_EQ(posOf(mass(2)), (V3{4, 5, 6}));

    send("reset");
    moving(5);
    array("three", {1, 2, 3});
    send("pos 0 three 10");
    EXPECT_EQ(posOf(mass(0)), (V3{10, 20, 30}));
    array("eight", {1, 2, 3, 4, 5, 6, 7, 8});
    // Eight words hold two full triples; 7 and 8 are dropped rather than half placing mass 2.
    send("pos 0 eight");
    EXPECT_EQ(posOf(mass(1)), (V3{4, 5, 6}));
    for (int i = 2; i < 5; i++) EXPECT_TRUE(untouched(i)) << i;
    // a negative offset skips the words before mass 0; a huge one writes nothing
    send("pos -1 nine");
    EXPECT_EQ(posOf(mass(0)), (V3{4, 5, 6}));
    EXPECT_EQ(posOf(mass(1)), (V3{7, 8, 9}));
    send("pos 1e20 nine");
    send("pos", {kt::F(NaN), kt::S("nine")});
    for (int i = 2; i < 5; i++) EXPECT_TRUE(untouched(i)) << i;

    send("reset");
    moving(4);
    array("ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    send("posX 2 ten");
    EXPECT_EQ(mass(2).posX, 1.f);
    EXPECT_EQ(mass(3).posX, 2.f);
    EXPECT_EQ(mass(2).speedY, 1.f);
    EXPECT_TRUE(untouched(1));
}

TEST_F(Motion, OneAxisIdFillAndOverdamp)
{
    moving(3, {"a", "a", "a"});
    array("two", {0.5f, 0.25f});
    send("posX a two");
    EXPECT_EQ(mass(0).posX, 0.5f);
    EXPECT_EQ(mass(1).posX, 0.25f);
    EXPECT_TRUE(untouched(2));

    send("reset");
    moving(3, {"a", "b", "a"});
    // One word per matching mass, times 2: 0.5 gives 1 and 0.25 gives 0.5.
    send("setOverdamp a two 2");
    EXPECT_EQ(mass(0).overdamp, 1.f);
    EXPECT_EQ(mass(1).overdamp, 0.f);
    EXPECT_EQ(mass(2).overdamp, 0.5f);
    size_t mark = kt::consoleMark();
    // An index with a table is ignored without an error: mass 0 keeps 1, where the first word
    // would have given 0.5.
    send("setOverdamp 0 two");
    EXPECT_EQ(mass(0).overdamp, 1.f);
    EXPECT_TRUE(errors(mark).empty());
    send("setOverdamp 1 0.3");
    EXPECT_EQ(mass(1).overdamp, 0.3f);
    EXPECT_TRUE(untouched(1));

    mark = kt::consoleMark();
    for (const char *m : {"pos a nosuch", "posZ 0 nosuch", "setPosSpherical a nosuch", "force a nosuch"}) send(m);
    EXPECT_EQ(errors(mark), std::vector<std::string>(4, "nosuch: no such array"));
}

TEST_F(Motion, ForcesAddToTheAccumulator)
{
    addMass(0);
    send("force 0 1 2 3");
    send("force 0 1 2 3");
    EXPECT_EQ(forceOf(mass(0)), (V3{2, 4, 6}));
    send("forceX 0 1");
    send("forceY mass 1");
    send("forceZ 5 1");
    EXPECT_EQ(forceOf(mass(0)), (V3{3, 5, 7}));
    send("force 0 six");  // no offset fill
    EXPECT_EQ(forceOf(mass(0)), (V3{3, 5, 7}));

    send("reset");
    for (int i = 0; i < 3; i++) addMass(0, 0, 0, "a");
    // gains lists what each mass should receive; five words fill one triple, so two masses get
    // nothing.
    struct Case
    {
        std::vector<t_float> words;
        std::vector<V3> gains;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6}, {{1, 2, 3}, {4, 5, 6}, {0, 0, 0}}},
        {{1, 2, 3}, {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}}},
        {{1, 2, 3, 4, 5}, {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}}},
    };
    int n = 0;
    for (const Case &c : cases)
    {
        std::string name = "words" + std::to_string(n++);
        array(name.c_str(), c.words);
        // Forces add up, so the gains of the previous row must be cleared first.
        for (int i = 0; i < 3; i++) mass(i).forceX = mass(i).forceY = mass(i).forceZ = 0;
        send("force", {kt::S("a"), kt::S(name.c_str())});
        for (int i = 0; i < 3; i++) EXPECT_EQ(forceOf(mass(i)), c.gains[i]) << name << " mass " << i;
    }

    send("reset");
    massesOnX({0, 0, 0, 0}, {"a", "b", "a", "a"});
    array("ys", {1, 2});
    send("forceY a ys -1");
    EXPECT_EQ(mass(0).forceY, -1.f);
    EXPECT_EQ(mass(1).forceY, 0.f);
    EXPECT_EQ(mass(2).forceY, -2.f);
    EXPECT_EQ(mass(3).forceY, 0.f);
}

TEST_F(Motion, BoundsSetters)
{
    // Arguments left out count as 0, so y and z read 0 here and the bare "maxX" below overwrites 1
    // with 0.
    send("min -1");
    EXPECT_EQ((V3{k->minX, k->minY, k->minZ}), (V3{-1, 0, 0}));
    send("max 1 2 3");
    EXPECT_EQ((V3{k->maxX, k->maxY, k->maxZ}), (V3{1, 2, 3}));
    send("maxX");
    EXPECT_EQ(k->maxX, 0.f);
    send("Zmin 3");
    EXPECT_EQ(k->minZ, 3.f);
    send("minZ 4");
    EXPECT_EQ(k->minZ, 4.f);
    struct Case
    {
        const char *selector;
        t_float t_kova3d::*field;
    } cases[] = {{"minX", &t_kova3d::minX}, {"Xmin", &t_kova3d::minX}, {"maxX", &t_kova3d::maxX},
                 {"Xmax", &t_kova3d::maxX}, {"minY", &t_kova3d::minY}, {"Ymin", &t_kova3d::minY},
                 {"maxY", &t_kova3d::maxY}, {"Ymax", &t_kova3d::maxY}, {"Zmax", &t_kova3d::maxZ},
                 {"maxZ", &t_kova3d::maxZ}};
    // The value rises per row, so an alias that wrote nothing would still show the value of the
    // row before.
    t_float v = 10;
    for (const Case &c : cases)
    {
        send(c.selector, {kt::F(v)});
        EXPECT_EQ(k->*c.field, v) << c.selector;
        v += 1;
    }
}

TEST_F(Motion, PositionAddersKeepTheMotion)
{
    addMass(1, 2, 3);
    send("setSpeed 0 5 5 5");
    send("addPos 0 1 1 1");
    EXPECT_EQ(posOf(mass(0)), (V3{2, 3, 4}));
    EXPECT_EQ(speedOf(mass(0)), (V3{5, 5, 5}));
    send("addPosX mass 1");
    send("addPosY 0 1");
    send("addPosZ -3 1");
    EXPECT_EQ(posOf(mass(0)), (V3{3, 4, 5}));
    send("addPos 0 1 1");
    send("addPosX 0 one");
    EXPECT_EQ(posOf(mass(0)), (V3{3, 4, 5}));
}

TEST_F(Motion, GrabDragAndRelease)
{
    addMass(0);
    addMass(1);
    addMass(-1);
    // 0.5 is equally far from masses 0 and 1, and the tie goes to index 0. The first call picks
    // the mass without moving it; the next one drags it.
    send("grabMass 0.5 0 0 1");
    EXPECT_EQ(k->grabActive, 1);
    EXPECT_EQ(k->grabIndex, 0);
    EXPECT_EQ(posOf(mass(0)), (V3{0, 0, 0}));
    send("grabMass 5 5 5 1");
    EXPECT_EQ(posOf(mass(0)), (V3{5, 5, 5}));
    send("grabMass 9 9 9 0");
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(posOf(mass(0)), (V3{5, 5, 5}));
    send("grabMass 9 9 9 2");
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(posOf(mass(0)), (V3{5, 5, 5}));

    // "closestMass" during a grab redirects the drag
    send("reset");
    addMass(0);
    addMass(1);
    addMass(-1);
    send("grabMass 0.5 0 0 1");
    send("closestMass -1 0 0");
    send("grabMass 7 7 7 1");
    EXPECT_EQ(posOf(mass(2)), (V3{7, 7, 7}));
    EXPECT_EQ(posOf(mass(0)), (V3{0, 0, 0}));
    // "reset" during a grab: the next g = 1 grabs afresh
    send("reset");
    addMass(3);
    addMass(8);
    // Had the grab outlived the reset, this would drag by the old index, 2, instead of choosing
    // mass 1.
    send("grabMass 8 0 0 1");
    EXPECT_EQ(k->grabIndex, 1);
}

TEST_F(Motion, GrabOnAnEmptyEngineAndAfterDeletion)
{
    send("grabMass 0 0 0 1");
    EXPECT_EQ(k->grabActive, 0);
    addMass(0);
    addMass(1);
    send("grabMass 1 0 0 1");
    ASSERT_EQ(k->grabIndex, 1);
    send("delMass 1");
    send("grabMass 4 4 4 1");  // the held index is no longer in the table
    EXPECT_EQ(posOf(mass(0)), (V3{0, 0, 0}));
    // This reads the slot past the live count: its old x of 1 shows that the drag wrote nothing
    // there.
    EXPECT_EQ(mass(1).posX, 1.f);
}

}  // namespace
