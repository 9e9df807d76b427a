// Table outputs: "massesPosT", "linksEndT" and kin write into named arrays.
#include <limits>

#include "kova_fixture.h"

namespace {

using Floats = std::vector<t_float>;

constexpr t_float U = -99;  // a word no output has touched

// Masses 0..3 at 1, 2, 3, 4 with Ids x a x a; link 0 from mass 0 to mass 2,
// link 1 from mass 3 back to mass 1 (a tabulated one), link 2 from mass 1 to
// mass 2; links 0 and 2 bear the Id "l".
struct Tables : KovaTest
{
    void model()
    {
        send("mass x 1 1 1");
        send("mass a 0 1 2");
        send("mass x 1 1 3");
        send("mass a 1 1 4");
        const t_float speeds[] = {2, -1, 0.5f, 4};
        const t_float forces[] = {-3, 0.25f, 8, 1};
        for (int i = 0; i < 4; i++)
        {
            mass(i).speedX = speeds[i];
            mass(i).forceX = forces[i];
        }
        send("link l 0 2");
        send("tabLink m 3 1 kc 1 dc 1");
        send("link l 1 2");
    }

    // A fresh array of `size` untouched words.
    void array(const std::string &name, int size)
    {
        if (!pd_findbyclass(gensym(name.c_str()), garray_class))
        {
            ASSERT_NE(kt::makeArray(name, size), nullptr);
        }
        kt::writeArray(name, Floats(size, U));
    }
};

struct TableCase
{
    const char *selectors[4];
    Floats words;  // of the all form into a ten-word array
};

TEST_F(Tables, EverySelectorWritesItsQuantity)
{
    model();
    const TableCase cases[] = {
        {{"massesPosT", "massesPosXT", "massPosT", "massPosXT"}, {1, 2, 3, 4, U, U, U, U, U, U}},
        {{"massesSpeedsT", "massesSpeedsXT", "massSpeedT", "massSpeedXT"}, {2, -1, 0.5f, 4, U, U, U, U, U, U}},
        {{"massesForcesT", "massesForcesXT", "massForceT", "massForceXT"}, {-3, 0.25f, 8, 1, U, U, U, U, U, U}},
        // end 2 minus end 1, midpoints and mean speeds halved sums
        {{"linksPosT", "linksPosXT", "linkPosT", "linkPosXT"}, {2, 3, 2.5f, U, U, U, U, U, U, U}},
        {{"linksLengthT", "linksLengthXT", "linkLengthT", "linkLengthXT"}, {2, -2, 1, U, U, U, U, U, U, U}},
        {{"linksPosSpeedT", "linksPosSpeedXT", "linkPosSpeedT", "linkPosSpeedXT"},
         {1.25f, 1.5f, -0.25f, U, U, U, U, U, U, U}},
        {{"linksLengthSpeedT", "linksLengthSpeedXT", "linkLengthSpeedT", "linkLengthSpeedXT"},
         {-1.5f, -5, 1.5f, U, U, U, U, U, U, U}},
        {{"linksEndT", "linkEndXT"}, {1, 3, 4, 2, 2, 3, U, U, U, U}},
        {{"linkEnd1T", "linkEnd1XT"}, {1, 4, 2, U, U, U, U, U, U, U}},
        {{"linkEnd2T", "linkEnd2XT"}, {3, 2, 3, U, U, U, U, U, U, U}},
    };
    for (const TableCase &c : cases)
        for (const char *selector : c.selectors)
        {
            if (!selector) continue;
            array("tab", 10);
            send(selector, {kt::S("tab")});
            EXPECT_EQ(kt::readArray("tab"), c.words) << selector;
        }
    EXPECT_TRUE(out->messages.empty());
}

TEST_F(Tables, IdFormPacksTheMatchesFromWordZero)
{
    model();
    array("tab", 10);
    send("massesPosT tab a");
    EXPECT_EQ(kt::readArray("tab"), (Floats{2, 4, U, U, U, U, U, U, U, U}));
    array("tab", 10);
    send("linkLengthT tab l");
    EXPECT_EQ(kt::readArray("tab"), (Floats{2, 1, U, U, U, U, U, U, U, U}));
    array("tab", 10);
    send("linksEndT tab l");
    EXPECT_EQ(kt::readArray("tab"), (Floats{1, 3, 2, 3, U, U, U, U, U, U}));
    array("tab", 10);
    send("massSpeedT tab zz");
    send("linkPosT tab a");
    EXPECT_EQ(kt::readArray("tab"), Floats(10, U));
}

TEST_F(Tables, ShortArraysTakeWholeElementsOnly)
{
    model();
    array("three", 3);
    send("massPosXT three");
    EXPECT_EQ(kt::readArray("three"), (Floats{1, 2, 3}));
    // Two words per link: five words hold two links, the fifth stays.
    send("link l 0 3");
    array("five", 5);
    send("linksEndT five");
    EXPECT_EQ(kt::readArray("five"), (Floats{1, 3, 4, 2, U}));
    array("five", 5);
    send("linkEndXT five l");
    EXPECT_EQ(kt::readArray("five"), (Floats{1, 3, 2, 3, U}));
    // An array shorter than one element takes nothing in either form.
    array("one", 1);
    send("linksEndT one");
    send("linksEndT one l");
    EXPECT_EQ(kt::readArray("one"), (Floats{U}));
    send("massesForcesT one x");
    EXPECT_EQ(kt::readArray("one"), (Floats{-3}));
}

TEST_F(Tables, EmptyTablesWriteNothing)
{
    array("tab", 4);
    size_t mark = kt::consoleMark();
    send("massesPosT tab");
    send("linksEndT tab");
    send("linkLengthT tab l");
    EXPECT_EQ(kt::readArray("tab"), Floats(4, U));
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Tables, OtherLayoutsDoNothingSilently)
{
    model();
    array("tab", 10);
    size_t mark = kt::consoleMark();
    send("massesPosT");
    send("massesPosT 3");
    send("massesPosT tab a b");
    send("massesPosT tab 3");
    send("massesPosT 3 tab");
    send("linksEndT nowhere 1");  // not looked up: no error either
    send("linksLengthT", {kt::S("tab"), kt::F(std::nanf(""))});
    EXPECT_EQ(kt::readArray("tab"), Floats(10, U));
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Tables, MissingArrayIsReported)
{
    model();
    size_t mark = kt::consoleMark();
    send("massesPosT nowhere");
    send("linkEnd2T nowhere l");
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"nowhere: no such array", "nowhere: no such array"}));
}

TEST_F(Tables, LinkEndTIsNoMessage)
{
    model();
    array("tab", 10);
    size_t mark = kt::consoleMark();
    send("linkEndT tab");
    EXPECT_EQ(kt::readArray("tab"), Floats(10, U));
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"kova: no method for 'linkEndT'"}));
}

TEST_F(Tables, ArraysAreFoundAsTheyAreNow)
{
    model();
    size_t mark = kt::consoleMark();
    send("massesPosT later");
    array("later", 2);
    send("massesPosT later");
    EXPECT_EQ(kt::readArray("later"), (Floats{1, 2}));
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"later: no such array"}));
}

TEST_F(Tables, ValuesAreSinglePrecision)
{
    send("mass a 1 1 3e38");
    send("mass b 1 1 3e38");
    send("link l 0 1");
    array("tab", 1);
    send("linksPosT tab");  // the ends' sum overflows float before the halving
    EXPECT_EQ(kt::readArray("tab"), Floats{std::numeric_limits<t_float>::infinity()});
}

}  // namespace
