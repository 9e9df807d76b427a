// Table outputs of [kova2d]: "massesPosT" .. "linkEndForceNorm" write k
// words per element into named arrays.
#include <cmath>

#include "kova2d_outputs_fixture.h"

namespace {

using Floats = Kova2dOutputs::Floats;

// Arrays are filled with this value before a message is sent, so a word left alone can be told
// from one written as 0. The expected lists carry it wherever an output must stop, which makes
// each comparison check the extent of the write as well as its values.
constexpr t_float U = -99;  // a word no output has touched

struct Tables2d : Kova2dOutputs
{
    // The words of `array` after `message`.
    Floats written(const std::string &message, const std::string &name, int size)
    {
        // The fill is repeated for every message, so words written by an earlier selector cannot
        // pass for the output of this one.
        array(name, size, U);
        send(message);
        return kt::readArray(name);
    }

    // The size must be at least the number of words, since a smaller one would cut the expectation
    // short.
    static Floats padded(Floats words, int size)
    {
        words.resize(size, U);
        return words;
    }
};

struct TableCase
{
    // The alias is null for the "linkEnd" selectors, which have no second name here.
    const char *selectors[2];  // the plural selector and its singular alias
    Floats words;              // of the model, all form
};

TEST_F(Tables2d, EverySelectorWritesItsQuantity)
{
    model();
    // Lengths and their speeds are signed, end 2 minus end 1. Link 1 runs from (-5, 12) to (6, 8),
    // which gives the length (11, -4) and the middle (0.5, 10). Its ends move at (1, 0) and (-3,
    // -4), which gives the mean speed (-1, -2) and the difference (-4, -4).
    const TableCase cases[] = {
        {{"massesPosT", "massPosT"}, {3, 4, 6, 8, -5, 12}},
        {{"massesSpeedsT", "massSpeedT"}, {0, 2, -3, -4, 1, 0}},
        {{"massesForcesT", "massForceT"}, {8, 6, 0, -0.5f, 5, 12}},
        {{"massesPosXT", "massPosXT"}, {3, 6, -5}},
        {{"massesSpeedsXT", "massSpeedXT"}, {0, -3, 1}},
        {{"massesForcesXT", "massForceXT"}, {8, 0, 5}},
        {{"massesPosYT", "massPosYT"}, {4, 8, 12}},
        {{"massesSpeedsYT", "massSpeedYT"}, {2, -4, 0}},
        {{"massesForcesYT", "massForceYT"}, {6, -0.5f, 12}},
        {{"massesPosNormT", "massPosNormT"}, {5, 10, 13}},
        {{"massesSpeedsNormT", "massSpeedNormT"}, {2, 5, 1}},
        {{"massesForcesNormT", "massForceNormT"}, {10, 0.5f, 13}},
        // a hinge counts as the link from its first mass to its vertex
        {{"linksPosT", "linkPosT"}, {4.5f, 6, 0.5f, 10, 4.5f, 6}},
        {{"linksLengthT", "linkLengthT"}, {3, 4, 11, -4, 3, 4}},
        {{"linksPosSpeedT", "linkPosSpeedT"}, {-1.5f, -1, -1, -2, -1.5f, -1}},
        {{"linksLengthSpeedT", "linkLengthSpeedT"}, {-3, -6, -4, -4, -3, -6}},
        {{"linksPosXT", "linkPosXT"}, {4.5f, 0.5f, 4.5f}},
        {{"linksLengthXT", "linkLengthXT"}, {3, 11, 3}},
        {{"linksPosSpeedXT", "linkPosSpeedXT"}, {-1.5f, -1, -1.5f}},
        {{"linksLengthSpeedXT", "linkLengthSpeedXT"}, {-3, -4, -3}},
        {{"linksPosYT", "linkPosYT"}, {6, 10, 6}},
        {{"linksLengthYT", "linkLengthYT"}, {4, -4, 4}},
        {{"linksPosSpeedYT", "linkPosSpeedYT"}, {-1, -2, -1}},
        {{"linksLengthSpeedYT", "linkLengthSpeedYT"}, {-6, -4, -6}},
        {{"linksPosNormT", "linkPosNormT"}, {7.5f, norm(0.5f, 10), 7.5f}},
        {{"linksLengthNormT", "linkLengthNormT"}, {5, norm(11, -4), 5}},
        {{"linksPosSpeedNormT", "linkPosSpeedNormT"}, {norm(-1.5f, -1), norm(-1, -2), norm(-1.5f, -1)}},
        {{"linksLengthSpeedNormT", "linkLengthSpeedNormT"}, {norm(-3, -6), norm(-4, -4), norm(-3, -6)}},
        {{"linkEndT", nullptr}, {3, 4, 6, 8, -5, 12, 6, 8, 3, 4, 6, 8}},
        {{"linkEndXT", nullptr}, {3, 6, -5, 6, 3, 6}},
        {{"linkEndYT", nullptr}, {4, 8, 12, 8, 4, 8}},
        {{"linkEnd1T", nullptr}, {3, 4, -5, 12, 3, 4}},
        {{"linkEnd1XT", nullptr}, {3, -5, 3}},
        {{"linkEnd1YT", nullptr}, {4, 12, 4}},
        {{"linkEnd2T", nullptr}, {6, 8, 6, 8, 6, 8}},
        {{"linkEnd2XT", nullptr}, {6, 6, 6}},
        {{"linkEnd2YT", nullptr}, {8, 8, 8}},
    };
    int selectors = 0;
    for (const TableCase &c : cases)
        for (const char *sel : c.selectors)
        {
            if (!sel) continue;
            // The longest answer is "linkEndT", with 3 links of 4 words. An array of 14 therefore
            // leaves at least two words that must stay untouched.
            EXPECT_EQ(written(std::string(sel) + " t", "t", 14), padded(c.words, 14)) << sel;
            selectors++;
        }
    // 28 rows have two names and 9 have one, so a row lost from the table fails here.
    EXPECT_EQ(selectors, 65);  // and "linkEndForceNorm"
}

TEST_F(Tables2d, OnlyWholeElementsFit)
{
    place(1, 10);
    place(2, 20);
    place(3, 30);
    // Five words hold two pairs. The fifth stays untouched rather than taking the X of the third
    // mass.
    EXPECT_EQ(written("massesPosT five", "five", 5), (Floats{1, 10, 2, 20, U}));
    EXPECT_EQ(written("massesPosYT five", "five", 5), (Floats{10, 20, 30, U, U}));
    EXPECT_EQ(written("massesPosT five mass", "five", 5), (Floats{1, 10, 2, 20, U}));
    join(0, 1);
    join(1, 2);
    // A link takes four words, so seven hold one link and the three left over are not partly
    // filled.
    EXPECT_EQ(written("linkEndT seven", "seven", 7), (Floats{1, 10, 2, 20, U, U, U}));
    EXPECT_EQ(written("linkEndT seven link", "seven", 7), (Floats{1, 10, 2, 20, U, U, U}));
    // arrays shorter than one element take nothing, in both forms
    for (const char *message : {"linkEndT three", "linkEndT three link", "massesPosT one", "massesPosT one mass"})
    {
        std::string name = std::string(message).substr(std::string(message).find(' ') + 1);
        // Without a second space, find returns npos and substr keeps the whole name.
        name = name.substr(0, name.find(' '));
        // Both sizes are one word or more short of an element: 3 of the 4 that "linkEndT" needs, 1
        // of the 2 for "massesPosT".
        int size = name == "three" ? 3 : 1;
        EXPECT_EQ(written(message, name, size), Floats(size, U)) << message;
    }
}

TEST_F(Tables2d, AnArrayOfExactlyTheElementsTakesThemAll)
{
    // The last element fits exactly: the all form takes size / k elements
    // and the Id form still writes when w = size - k.
    place(1, 10);
    place(2, 20);
    place(3, 30);
    join(0, 1);
    join(1, 2);
    struct
    {
        const char *message;
        int size;
        Floats words;
    } cases[] = {
        {"massesPosT six", 6, {1, 10, 2, 20, 3, 30}},
        {"massesPosT six mass", 6, {1, 10, 2, 20, 3, 30}},
        {"massesPosYT three", 3, {10, 20, 30}},
        {"massesPosYT three mass", 3, {10, 20, 30}},
        {"linkEndT eight", 8, {1, 10, 2, 20, 2, 20, 3, 30}},
        {"linkEndT eight link", 8, {1, 10, 2, 20, 2, 20, 3, 30}},
        {"linkEndForceNorm four link", 4, {0, 0, 0, 0}},
    };
    for (auto &c : cases)
    {
        std::string name = std::string(c.message).substr(std::string(c.message).find(' ') + 1);
        name = name.substr(0, name.find(' '));
        // This comparison takes -0 for 0, so the signs in the "linkEndForceNorm" row are not
        // checked here.
        EXPECT_EQ(written(c.message, name, c.size), c.words) << c.message;
    }
}

TEST_F(Tables2d, IdFormPacksTheMatchesFromWordZero)
{
    model();
    // Masses 0 and 2 bear the Id "a", and their values land in words 0 and 1, not at their own
    // indices.
    EXPECT_EQ(written("massesPosXT t a", "t", 10), padded({3, -5}, 10));
    EXPECT_EQ(written("linksLengthT t l", "t", 10), padded({3, 4, 3, 4}, 10));
    EXPECT_EQ(written("linkEndT t m", "t", 10), padded({-5, 12, 6, 8}, 10));
    EXPECT_EQ(written("massesPosT t zz", "t", 10), padded({}, 10));
    // links 2 and 5 of an Id: their norms land in words 0 and 1
    send("reset");
    for (int i = 0; i < 7; i++) place(i, 0);
    // Link i has its middle at (i + 0.5, 0), so each norm tells which link it came from: 2.5 for
    // link 2 and 5.5 for link 5.
    for (int i = 0; i < 6; i++) join(i, i + 1, i == 2 || i == 5 ? "a" : "b");
    EXPECT_EQ(written("linksPosNormT t a", "t", 10), padded({2.5f, 5.5f}, 10));
}

TEST_F(Tables2d, LinkEndForceNormIsASignedPair)
{
    place(0, 0);
    place(3, 4);
    join(0, 1);
    join(1, 0);
    // The force is set by hand and no step runs, so the output can only come from the stored
    // fields: the norm of (3, -4) is 5, written as -5 and then 5.
    link(1).forceX = 3;
    link(1).forceY = -4;
    Floats w = written("linkEndForceNorm t", "t", 6);
    EXPECT_EQ(w, (Floats{0, 0, -5, 5, U, U}));
    EXPECT_TRUE(std::signbit(w[0]));  // a link without force gives -0, then 0
    EXPECT_FALSE(std::signbit(w[1]));
    // Three words hold one pair. The second link would need words 2 and 3, so word 2 stays
    // untouched.
    EXPECT_EQ(written("linkEndForceNorm u link", "u", 3), (Floats{0, 0, U}));
}

TEST_F(Tables2d, LinkEndForceNormReadsWhatTheStepStored)
{
    // A stretched link of stiffness 2 between fixed masses: its force is
    // 2 x (5 - 3) along X after a step, and stays so when an end moves
    // afterwards; an inactive link's force is cleared by the next step.
    send("mass a 0 1 0 0");
    send("mass b 0 1 3 0");
    // The link is created while its ends are 3 apart, and that distance becomes its rest length.
    // Moving mass 1 must come afterwards for the link to be stretched.
    send("link s 0 1 2");
    Floats fresh = written("linkEndForceNorm t", "t", 2);
    EXPECT_EQ(fresh, (Floats{0, 0}));
    EXPECT_TRUE(std::signbit(fresh[0]));
    send("pos 1 5 0");
    send("bang");
    EXPECT_EQ(written("linkEndForceNorm t", "t", 2), (Floats{-4, 4}));
    // No step follows this move, so the answer must still be the force for a length of 5.
    send("pos 1 9 0");
    EXPECT_EQ(written("linkEndForceNorm t s", "t", 2), (Floats{-4, 4}));
    send("setInactive 0");
    // The step is needed before reading, because it is what zeroes the stored force of an inactive
    // link.
    send("bang");
    EXPECT_EQ(written("linkEndForceNorm t", "t", 2), (Floats{0, 0}));
}

TEST_F(Tables2d, OtherLayoutsAndMissingArrays)
{
    model();
    array("t", 4, U);
    size_t mark = kt::consoleMark();
    // None of these layouts is an array name followed by at most one Id symbol. They must write
    // nothing and also print nothing, unlike a well-formed message that names a missing array.
    for (const char *message : {"massesPosNormT", "massesPosNormT 3", "massesPosNormT t a b", "massesPosNormT t 1",
                                "linkEndT 1 t", "linkEndForceNorm"})
        send(message);
    EXPECT_EQ(kt::readArray("t"), Floats(4, U));
    EXPECT_TRUE(kt::consoleSince(mark).empty());
    send("linksPosT nowhere");
    // No link of the model bears the Id "a", yet the error is still expected: a missing array is
    // reported even when the selection is empty.
    send("linkEndForceNorm nowhere a");
    EXPECT_EQ(errors(mark), (Texts{"nowhere: no such array", "nowhere: no such array"}));
}

TEST_F(Tables2d, NotMessagesOfThisEngine)
{
    t_class *c = pd_class(&obj->ob_pd);
    // The method table of the class is searched directly. Symbols are interned, so comparing
    // pointers is enough to compare names.
    for (const char *selector : {"linksEndT", "massesPosXXT", "linkEndZT"})
        for (int i = 0; i < c->c_nmethod; i++) EXPECT_NE(c->c_methods[i].me_name, gensym(selector)) << selector;
}

}  // namespace
