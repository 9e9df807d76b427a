// Table outputs of masses and links: the words each writes, both argument
// forms with their bounds, the spherical output, and the array errors.
#include <cmath>
#include <limits>

#include "kova3d_outputs_fixture.h"

namespace {

// Checks, word by word, what the engine object puts into a Pd array when it is asked for
// positions, speeds, forces, norms or link ends. Each test builds a model and mostly goes through
// written(), which refills the array "t" with U, sends one message and reads the array back, so a
// word still equal to U was not written. Array sizes sit around multiples of the words one element
// takes, which is what exposes the bounds. Values are compared with ==, so expected floats must be
// computed with the rounding of the tested code. Some tests set k->nbMass or k->nbLink directly to
// shorten or empty the tables.
const t_float U = -99;  // what every word holds before a write

struct Tables : Kova3dOutputsTest
{
    t_object *table = nullptr;
    // No caller asks for -1 words, so the first call of array() makes the array.
    int tableSize = -1;

    // The array "t" of `size` words, all U.
    void array(int size)
    {
        // The array is rebuilt only when the size changes, and the old one is destroyed first so
        // that two arrays never share the name "t".
        if (size != tableSize)
        {
            if (table) kt::destroy(table);
            table = kt::makeArray("t", size);
            tableSize = size;
        }
        // The refill also runs when the array is reused; otherwise words left by the previous
        // message could pass for new writes.
        kt::writeArray("t", Floats(static_cast<size_t>(size), U));
    }
    Floats written(const std::string &message, int size)
    {
        array(size);
        send(message);
        return kt::readArray("t");
    }

    // Masses a, b, a, a; links l 0-1, m 2-3, l 3-0, with speeds.
    void model()
    {
        // Id a sits on masses 0, 2 and 3, so an Id query has to skip mass 1 and close the gap in
        // its output.
        const char *ids[] = {"a", "b", "a", "a"};
        for (int i = 0; i < 4; i++)
        {
            // Each component has its own range, so a swapped axis or mass shows: mass 2 is at (3,
            // 12, 102) with speed (2, 2, -2) and force (0.5, 8, 3).
            MassRecord3D &m = putMass(ids[i], 1 + i, 10 + i, 100 + i);
            m.speedX = static_cast<t_float>(i);
            m.speedY = 2;
            // For mass 0 this gives -0.f, which == treats as equal to 0.
            m.speedZ = -static_cast<t_float>(i);
            m.forceX = 0.5f;
            m.forceY = static_cast<t_float>(i) * 4;
            m.forceZ = 3;
        }
        putLink("l", 0, 1);
        putLink("m", 2, 3);
        // This link runs from the last mass back to the first, so its end 1 has the higher index,
        // and it repeats the Id of link 0.
        putLink("l", 3, 0);
    }
};

TEST_F(Tables, MassOutputsWriteTheirWordsPerMass)
{
    model();
    struct Case
    {
        const char *selectors[2];  // the two names of one output
        // Four masses of three words take 12, and the 13th must stay U. A one-word output fills
        // four words and leaves nine.
        Floats words;               // in an array of 13 words
    };
    t_float n = kova3d_norm(1, 10, 100);
    const Case cases[] = {
        {{"massesPosT", "massPosT"}, {1, 10, 100, 2, 11, 101, 3, 12, 102, 4, 13, 103, U}},
        {{"massesSpeedsT", "massSpeedT"}, {0, 2, -0.f, 1, 2, -1, 2, 2, -2, 3, 2, -3, U}},
        {{"massesForcesT", "massForceT"}, {0.5f, 0, 3, 0.5f, 4, 3, 0.5f, 8, 3, 0.5f, 12, 3, U}},
        {{"massesPosXT", "massPosXT"}, {1, 2, 3, 4, U, U, U, U, U, U, U, U, U}},
        {{"massesSpeedsXT", "massSpeedXT"}, {0, 1, 2, 3, U, U, U, U, U, U, U, U, U}},
        {{"massesForcesXT", "massForceXT"}, {0.5f, 0.5f, 0.5f, 0.5f, U, U, U, U, U, U, U, U, U}},
        {{"massesPosYT", "massPosYT"}, {10, 11, 12, 13, U, U, U, U, U, U, U, U, U}},
        {{"massesSpeedsYT", "massSpeedYT"}, {2, 2, 2, 2, U, U, U, U, U, U, U, U, U}},
        {{"massesForcesYT", "massForceYT"}, {0, 4, 8, 12, U, U, U, U, U, U, U, U, U}},
        {{"massesPosZT", "massPosZT"}, {100, 101, 102, 103, U, U, U, U, U, U, U, U, U}},
        {{"massesSpeedsZT", "massSpeedZT"}, {-0.f, -1, -2, -3, U, U, U, U, U, U, U, U, U}},
        {{"massesForcesZT", "massForceZT"}, {3, 3, 3, 3, U, U, U, U, U, U, U, U, U}},
        {{"massesPosNormT", "massPosNormT"},
         {n, kova3d_norm(2, 11, 101), kova3d_norm(3, 12, 102), kova3d_norm(4, 13, 103), U, U, U, U, U, U, U, U, U}},
        {{"massesSpeedsNormT", "massSpeedNormT"},
         {2, kova3d_norm(1, 2, -1), kova3d_norm(2, 2, -2), kova3d_norm(3, 2, -3), U, U, U, U, U, U, U, U, U}},
        {{"massesForcesNormT", "massForceNormT"},
         {kova3d_norm(0.5f, 0, 3), kova3d_norm(0.5f, 4, 3), kova3d_norm(0.5f, 8, 3), kova3d_norm(0.5f, 12, 3), U, U,
          U, U, U, U, U, U, U}},
    };
    // written() refills the array before each selector, so the second name of an output cannot
    // pass on words written by the first.
    for (const Case &c : cases)
        for (const char *selector : c.selectors)
            EXPECT_EQ(written(std::string(selector) + " t", 13), c.words) << selector;
}

TEST_F(Tables, WholeTableFormWritesTheElementsThatFit)
{
    model();
    // With a fifth mass the model needs 15 words for positions, more than the arrays below offer.
    putMass("c", 5, 15, 105);
    // Ten words hold three whole masses. Word 9 could take the X of mass 3 but stays U, since a
    // mass is written whole or not at all.
    EXPECT_EQ(written("massesPosT t", 10), (Floats{1, 10, 100, 2, 11, 101, 3, 12, 102, U}));
    EXPECT_EQ(written("massPosXT t", 3), (Floats{1, 2, 3}));
    // Two words are less than one mass, so nothing is written.
    EXPECT_EQ(written("massesSpeedsT t", 2), (Floats{U, U}));
    // Arrays that hold exactly the elements, and one word less.
    k->nbMass = 4;
    EXPECT_EQ(written("massesPosT t", 12), (Floats{1, 10, 100, 2, 11, 101, 3, 12, 102, 4, 13, 103}));
    EXPECT_EQ(written("massesPosT t", 11), (Floats{1, 10, 100, 2, 11, 101, 3, 12, 102, U, U}));
    // Three links of six words fill 18 exactly.
    Floats ends = written("linkEndT t", 18);
    // The last six words are link 2: end 1 is mass 3 at (4, 13, 103), end 2 is mass 0 at (1, 10,
    // 100).
    EXPECT_EQ(Floats(ends.begin() + 12, ends.end()), (Floats{4, 13, 103, 1, 10, 100}));
    // 17 words hold two links, so word 12, where the third would begin, is untouched.
    EXPECT_EQ(written("linkEndT t", 17)[12], U);
}

TEST_F(Tables, IdFormPacksTheMatchesAndNeverWritesPart)
{
    model();
    // Masses 0, 2, 3 are a: in 7 words masses 0 and 2 fit, mass 3 would need 3.
    EXPECT_EQ(written("massesPosT t a", 7), (Floats{1, 10, 100, 3, 12, 102, U}));
    // Nine words are just enough for the three matches, and mass 1 leaves no gap between them.
    EXPECT_EQ(written("massesPosT t a", 9), (Floats{1, 10, 100, 3, 12, 102, 4, 13, 103}));
    // At one word a mass, two words take the Y of masses 0 and 2, and the match at mass 3 is
    // dropped.
    EXPECT_EQ(written("massPosYT t a", 2), (Floats{10, 12}));
    EXPECT_EQ(written("massesPosT t a", 2), (Floats{U, U}));
    EXPECT_EQ(written("massesPosT t zz", 4), (Floats{U, U, U, U}));
    // The norm comes from the matching mass.
    mass(0).Id = gensym("b");
    // Mass 0 becomes a b with norm 100 and mass 1 an a at (0, 3, 4) with norm 5. A norm taken from
    // the mass at the output position, instead of the matching one, would give 100.
    mass(0).posX = mass(0).posY = 0;
    mass(1).Id = gensym("a");
    mass(1).posX = 0;
    mass(1).posY = 3;
    mass(1).posZ = 4;
    mass(0).posZ = 100;
    EXPECT_EQ(written("massesPosNormT t a", 1), (Floats{5}));
}

TEST_F(Tables, SphericalPositions)
{
    const t_float pi = static_cast<t_float>(M_PI);
    const t_float halfPi = static_cast<t_float>(M_PI / 2);
    struct Case
    {
        t_float x, y, z;
        Floats words;
    };
    // The words are r, θ = acos(x / r) measured from the X axis, and φ = atan2(z, y). For (1, 0,
    // -1) that is √2, acos(1 / √2) = π/4 and atan2(-1, 0) = -π/2. For (-2, 0, 0) it is 2, acos(-1)
    // = π and atan2(0, 0) = 0.
    const Case cases[] = {
        {0, 1, 0, {1, halfPi, 0}},
        {0, 0, 1, {1, halfPi, halfPi}},
        {-2, 0, 0, {2, pi, 0}},
        {1, 0, -1, {static_cast<t_float>(std::sqrt(2.0)), static_cast<t_float>(M_PI / 4), -halfPi}},
    };
    for (const Case &c : cases)
    {
        // Emptying the table first leaves the mass of this case as the only one.
        k->nbMass = 0;
        putMass("a", c.x, c.y, c.z);
        EXPECT_EQ(written("massPosSphericalT t", 4), (Floats{c.words[0], c.words[1], c.words[2], U}))
            << c.x << " " << c.y << " " << c.z;
    }
    // At the origin the direction is undefined: θ is written as NaN.
    k->nbMass = 0;
    putMass("a", 0, 0, 0);
    Floats w = written("massPosSphericalT t", 3);
    EXPECT_EQ(w[0], 0);
    // NaN is unequal even to itself, so the words are checked one at a time instead of as a Floats
    // comparison.
    EXPECT_TRUE(std::isnan(w[1]));
    // φ does not divide by r, and atan2(0, 0) is 0, so it stays defined here.
    EXPECT_EQ(w[2], 0);
    // The Id form.
    putMass("b", 0, 1, 0);
    // Mass b is the second mass but its words begin at word 0; the a at the origin contributes
    // nothing.
    EXPECT_EQ(written("massPosSphericalT t b", 3), (Floats{1, halfPi, 0}));
}

// r = √(x² + (y² + z²)), the quotient x / r rounded to float before acos:
// at these points the other order of the squares, or a quotient left in
// double, gives another float.
TEST_F(Tables, SphericalRoundsWhereTheEngineRounds)
{
    const t_float points[][3] = {{5.19f, 2.2f, -1.87f}, {-8.14f, 3.85f, 0.36f}, {9.74f, -2.1f, -2.26f}};
    for (const auto &p : points)
    {
        const t_float x = p[0], y = p[1], z = p[2];
        // Each square is stored as a t_float, so it is rounded before the sums below use it.
        const t_float xx = x * x, yy = y * y, zz = z * z;
        // The sum is formed in t_float and widened to double only for the root.
        const t_float r = static_cast<t_float>(std::sqrt(static_cast<double>(xx + (yy + zz))));
        const t_float q = x / r;
        const t_float theta = static_cast<t_float>(std::acos(static_cast<double>(q)));
        const t_float phi = static_cast<t_float>(std::atan2(static_cast<double>(z), static_cast<double>(y)));
        // These two assertions guard the choice of points: if another order or precision gave the
        // same float, the comparison below could not tell the variants apart.
        ASSERT_NE(r, static_cast<t_float>(std::sqrt(static_cast<double>((xx + yy) + zz))));
        ASSERT_NE(theta, static_cast<t_float>(std::acos(static_cast<double>(x) / static_cast<double>(r))));
        k->nbMass = 0;
        putMass("a", x, y, z);
        EXPECT_EQ(written("massPosSphericalT t", 3), (Floats{r, theta, phi})) << x << " " << y << " " << z;
    }
}

TEST_F(Tables, LinkOutputsWriteEnd2MinusEnd1)
{
    putMass("a", 0, 0, 0).speedX = 1;
    // With end 1 at the origin, the middle of the link is (1, 2, 3) and end 2 minus end 1 is (2,
    // 4, 6). The X speeds 1 and 3 have mean 2 and difference 2.
    putMass("b", 2, 4, 6).speedX = 3;
    putLink("l", 0, 1);
    // The length is √(4 + 16 + 36).
    t_float n56 = static_cast<t_float>(std::sqrt(56.0));
    struct Case
    {
        const char *selectors[2];
        // One word more than linkEndT needs, so each output has at least one word that must stay
        // U.
        Floats words;  // in an array of 7
    };
    // The linkEnd outputs have one name, given twice so that they fit the two-name loop.
    const Case cases[] = {
        {{"linksPosT", "linkPosT"}, {1, 2, 3, U, U, U, U}},
        {{"linksLengthT", "linkLengthT"}, {2, 4, 6, U, U, U, U}},
        {{"linksPosSpeedT", "linkPosSpeedT"}, {2, 0, 0, U, U, U, U}},
        {{"linksLengthSpeedT", "linkLengthSpeedT"}, {2, 0, 0, U, U, U, U}},
        {{"linksPosXT", "linkPosXT"}, {1, U, U, U, U, U, U}},
        {{"linksLengthXT", "linkLengthXT"}, {2, U, U, U, U, U, U}},
        {{"linksPosSpeedXT", "linkPosSpeedXT"}, {2, U, U, U, U, U, U}},
        {{"linksLengthSpeedXT", "linkLengthSpeedXT"}, {2, U, U, U, U, U, U}},
        {{"linksPosYT", "linkPosYT"}, {2, U, U, U, U, U, U}},
        {{"linksLengthYT", "linkLengthYT"}, {4, U, U, U, U, U, U}},
        {{"linksPosSpeedYT", "linkPosSpeedYT"}, {0, U, U, U, U, U, U}},
        {{"linksLengthSpeedYT", "linkLengthSpeedYT"}, {0, U, U, U, U, U, U}},
        {{"linksPosZT", "linkPosZT"}, {3, U, U, U, U, U, U}},
        {{"linksLengthZT", "linkLengthZT"}, {6, U, U, U, U, U, U}},
        {{"linksPosSpeedZT", "linkPosSpeedZT"}, {0, U, U, U, U, U, U}},
        {{"linksLengthSpeedZT", "linkLengthSpeedZT"}, {0, U, U, U, U, U, U}},
        {{"linksPosNormT", "linkPosNormT"}, {kova3d_norm(1, 2, 3), U, U, U, U, U, U}},
        {{"linksLengthNormT", "linkLengthNormT"}, {n56, U, U, U, U, U, U}},
        {{"linksPosSpeedNormT", "linkPosSpeedNormT"}, {2, U, U, U, U, U, U}},
        {{"linksLengthSpeedNormT", "linkLengthSpeedNormT"}, {2, U, U, U, U, U, U}},
        {{"linkEndT", "linkEndT"}, {0, 0, 0, 2, 4, 6, U}},
        {{"linkEndXT", "linkEndXT"}, {0, 2, U, U, U, U, U}},
        {{"linkEndYT", "linkEndYT"}, {0, 4, U, U, U, U, U}},
        {{"linkEndZT", "linkEndZT"}, {0, 6, U, U, U, U, U}},
        {{"linkEnd1T", "linkEnd1T"}, {0, 0, 0, U, U, U, U}},
        {{"linkEnd1XT", "linkEnd1XT"}, {0, U, U, U, U, U, U}},
        {{"linkEnd1YT", "linkEnd1YT"}, {0, U, U, U, U, U, U}},
        {{"linkEnd1ZT", "linkEnd1ZT"}, {0, U, U, U, U, U, U}},
        {{"linkEnd2T", "linkEnd2T"}, {2, 4, 6, U, U, U, U}},
        {{"linkEnd2XT", "linkEnd2XT"}, {2, U, U, U, U, U, U}},
        {{"linkEnd2YT", "linkEnd2YT"}, {4, U, U, U, U, U, U}},
        {{"linkEnd2ZT", "linkEnd2ZT"}, {6, U, U, U, U, U, U}},
    };
    for (const Case &c : cases)
        for (const char *selector : c.selectors)
            EXPECT_EQ(written(std::string(selector) + " t", 7), c.words) << selector;
    // Inactive links are written alike.
    link(0).active = 0;
    EXPECT_EQ(written("linksLengthT t", 3), (Floats{2, 4, 6}));
}

TEST_F(Tables, LinkIdFormAndBounds)
{
    model();
    // Links 0 and 2 are l; the Id form writes what the whole form writes for them.
    Floats whole = written("linkLengthT t", 9);
    // Words 3 to 5 of the whole form belong to link m, so the Id form must equal words 0 to 2
    // followed by 6 to 8.
    EXPECT_EQ(written("linkLengthT t l", 6), (Floats{whole[0], whole[1], whole[2], whole[6], whole[7], whole[8]}));
    // linkEndT needs 6 words a link: 11 words hold one, in both forms.
    Floats ends = written("linkEndT t", 11);
    EXPECT_EQ(ends, (Floats{1, 10, 100, 2, 11, 101, U, U, U, U, U}));
    // The second match, link 2, would need words 6 to 11, and the array ends at word 10.
    EXPECT_EQ(written("linkEndT t l", 11), ends);
    EXPECT_EQ(written("linkEndT t l", 5), (Floats{U, U, U, U, U}));
    // This output takes two words a link, so three words hold only link 0, whose ends have X 1 and
    // 2.
    EXPECT_EQ(written("linkEndXT t l", 3), (Floats{1, 2, U}));
    // Without an Id, links 0 and 1 fill the two words; their second ends are masses 1 and 3, with
    // Y 11 and 13.
    EXPECT_EQ(written("linkEnd2YT t", 2), (Floats{11, 13}));
    // Ids b b a a, two words: links 2 and 3 only.
    k->nbLink = 0;
    putLink("b", 0, 1);
    putLink("b", 1, 2);
    putLink("a", 2, 3);
    putLink("a", 3, 0);
    // Link 2 joins masses 2 and 3, with middle (3.5, 12.5, 102.5), and link 3 joins masses 3 and
    // 0. A bound tested on the link index instead of the packed position would reject both, as 2
    // and 3 lie past a two-word array.
    EXPECT_EQ(written("linkPosNormT t a", 2), (Floats{kova3d_norm(3.5f, 12.5f, 102.5f), kova3d_norm(2.5f, 11.5f, 101.5f)}));
}

TEST_F(Tables, OtherLayoutsAreIgnoredSilently)
{
    model();
    array(6);
    size_t mark = kt::consoleMark();
    // The accepted layouts are one symbol or two. These have no atom, a float in either place, or
    // a third symbol.
    const std::vector<std::vector<t_atom>> layouts = {
        {},
        {kt::F(1)},
        {kt::S("t"), kt::F(1)},
        {kt::F(0), kt::S("t")},
        {kt::S("t"), kt::S("a"), kt::S("b")},
    };
    for (const char *selector : {"massesPosT", "linkEndT", "massPosSphericalT", "linksLengthNormT"})
        for (const std::vector<t_atom> &args : layouts) send(selector, args);
    // The array is filled once, before the loop, so a write by any of the 20 messages would still
    // show here.
    EXPECT_EQ(kt::readArray("t"), (Floats{U, U, U, U, U, U}));
    EXPECT_TRUE(kt::consoleSince(mark).empty());
    EXPECT_TRUE(out->messages.empty());
}

TEST_F(Tables, MissingAndUnusableArraysAreReported)
{
    model();
    size_t mark = kt::consoleMark();
    send("massesPosT nowhere");
    send("linkLengthT nowhere l");
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"nowhere: no such array", "nowhere: no such array"}));
    // A name bound to something that is no array is no array either.
    kt::create("r notarray");
    // A new mark keeps the two errors above out of this count.
    mark = kt::consoleMark();
    send("massPosXT notarray");
    EXPECT_EQ(errors(mark), std::vector<std::string>{"notarray: no such array"});
    // An empty model writes nothing and still redraws, silently.
    k->nbMass = k->nbLink = 0;
    mark = kt::consoleMark();
    EXPECT_EQ(written("massesPosT t", 3), (Floats{U, U, U}));
    EXPECT_EQ(written("linkEndT t l", 6), (Floats{U, U, U, U, U, U}));
    EXPECT_TRUE(errors(mark).empty());
}

}  // namespace
