// List outputs: "massPosL" and kin (selection forms), "massesPosL" and kin
// (whole model).
#include <limits>

#include "kova_fixture.h"

namespace {

// Leaves the selector out, so the callers check the answer's name separately. Comparing the result
// with a Floats is exact, in length as well as in values.
std::vector<t_float> values(const kt::Message &m)
{
    std::vector<t_float> v;
    for (size_t i = 0; i < m.size(); i++) v.push_back(m.f(i));
    return v;
}

using Floats = std::vector<t_float>;

// Masses 0..2 at 1, 2, 4 with Ids a b a; link 0 from mass 0 to mass 1, link 1
// from mass 2 back to mass 1 (a negative end 2 minus end 1), both Id "l".
struct Lists : KovaTest
{
    // The fields are written straight into the table, so each mass has to exist first. No step is
    // sent, so the speeds and forces stay as written until a query reads them.
    void model()
    {
        send("mass a 1 1 1");
        send("mass b 0 1 2");  // fixed masses are reported too
        send("mass a 1 1 4");
        mass(0).speedX = 0.5f;
        mass(1).speedX = -1;
        mass(2).speedX = 3;
        mass(0).forceX = 7;
        mass(1).forceX = -2;
        mass(2).forceX = 0.25f;
        send("link l 0 1");
        send("tabLink l 2 1 kc 1 dc 1");
    }

    // The one answer to `message`.
    kt::Message answer(const std::string &message)
    {
        // Clearing first makes the count below cover this message alone, whatever was sent before.
        out->clear();
        send(message);
        // An EXPECT lets the function go on and return a value, which a fatal ASSERT can't do in a
        // non-void function; a missing answer then comes back as an empty message instead of an
        // access past the end.
        EXPECT_EQ(out->messages.size(), 1u) << message;
        return out->messages.empty() ? kt::Message{} : out->messages[0];
    }
};

struct ListCase
{
    // The message to send, then the selector expected back, without its values.
    const char *message;
    const char *answer;
    Floats values;
};

TEST_F(Lists, EverySelectorAnswersUnderItsOwnName)
{
    model();
    // Link 0 joins 1 and 2: position (1 + 2) / 2 = 1.5, length 2 - 1 = 1, position speed (0.5 - 1)
    // / 2 = -0.25, length speed -1 - 0.5 = -1.5. Link 1 runs from 4 to 2, so its length is -2 and
    // its length speed -1 - 3 = -4. The "masses" rows answer without the X, the others with it,
    // whichever spelling was sent.
    const ListCase cases[] = {
        {"massPosL", "massPosXL", {1, 2, 4}},
        {"massPosXL", "massPosXL", {1, 2, 4}},
        {"massSpeedL", "massSpeedXL", {0.5f, -1, 3}},
        {"massSpeedXL", "massSpeedXL", {0.5f, -1, 3}},
        {"massForceL", "massForceXL", {7, -2, 0.25f}},
        {"massForceXL", "massForceXL", {7, -2, 0.25f}},
        {"linkPosL", "linkPosXL", {1.5f, 3}},
        {"linkPosXL", "linkPosXL", {1.5f, 3}},
        {"linkLengthL", "linkLengthXL", {1, -2}},
        {"linkLengthXL", "linkLengthXL", {1, -2}},
        {"linkPosSpeedL", "linkPosSpeedXL", {-0.25f, 1}},
        {"linkPosSpeedXL", "linkPosSpeedXL", {-0.25f, 1}},
        {"linkLengthSpeedL", "linkLengthSpeedXL", {-1.5f, -4}},
        {"linkLengthSpeedXL", "linkLengthSpeedXL", {-1.5f, -4}},
        {"massesPosL", "massesPosL", {1, 2, 4}},
        {"massesPosXL", "massesPosL", {1, 2, 4}},
        {"massesSpeedsL", "massesSpeedsL", {0.5f, -1, 3}},
        {"massesSpeedsXL", "massesSpeedsL", {0.5f, -1, 3}},
        {"massesForcesL", "massesForcesL", {7, -2, 0.25f}},
        {"massesForcesXL", "massesForcesL", {7, -2, 0.25f}},
        {"linksPosL", "linksPosXL", {1.5f, 3}},
        {"linksPosXL", "linksPosXL", {1.5f, 3}},
        {"linksLengthL", "linksLengthXL", {1, -2}},
        {"linksLengthXL", "linksLengthXL", {1, -2}},
        {"linksPosSpeedL", "linksPosSpeedXL", {-0.25f, 1}},
        {"linksPosSpeedXL", "linksPosSpeedXL", {-0.25f, 1}},
        {"linksLengthSpeedL", "linksLengthSpeedXL", {-1.5f, -4}},
        {"linksLengthSpeedXL", "linksLengthSpeedXL", {-1.5f, -4}},
    };
    for (const ListCase &c : cases)
    {
        kt::Message m = answer(c.message);
        EXPECT_EQ(m.selector, c.answer) << c.message;
        EXPECT_EQ(values(m), c.values) << c.message;
    }
}

TEST_F(Lists, IdFormPacksTheMatchesInTableOrder)
{
    model();
    // Masses 0 and 2 carry "a"; their speeds stand side by side, with no gap for the skipped mass
    // 1.
    EXPECT_EQ(answer("massSpeedL a").text(), "massSpeedXL 0.5 3");
    EXPECT_EQ(answer("massPosXL b").text(), "massPosXL 2");
    EXPECT_EQ(answer("linkLengthL l").text(), "linkLengthXL 1 -2");
    // An Id without carriers still gets an answer, with the usual selector and no values.
    kt::Message none = answer("massForceL zz");
    EXPECT_EQ(none.selector, "massForceXL");
    EXPECT_EQ(none.size(), 0u);
    // "a" is the Id of masses only, and the link lists match link Ids, so nothing is selected.
    EXPECT_EQ(answer("linkPosSpeedL a").size(), 0u);
}

TEST_F(Lists, IndexFormReportsOneMassInUse)
{
    model();
    // The index is cut towards zero: 2.7 picks mass 2, and -0.5 picks mass 0 instead of counting
    // as negative.
    EXPECT_EQ(answer("massPosL 2.7").text(), "massPosXL 4");
    EXPECT_EQ(answer("massPosL -0.5").text(), "massPosXL 1");
    EXPECT_EQ(answer("massForceXL 1").text(), "massForceXL -2");
    EXPECT_EQ(answer("massSpeedL 0").text(), "massSpeedXL 0.5");
    // An index that names no mass in use sends nothing, reads nothing and
    // prints nothing.
    out->clear();
    size_t mark = kt::consoleMark();
    send("massPosL 3");
    send("massPosL -1");
    // Neither 1e10 nor the NaN and infinity below fit an int, and converting them directly is
    // undefined in C++, so the range must be settled while the index is still a float.
    send("massSpeedL 1e10");
    send("massForceL", {kt::F(std::nanf(""))});
    send("massPosL", {kt::F(std::numeric_limits<t_float>::infinity())});
    EXPECT_TRUE(out->messages.empty());
    send("reset");
    // Index 0 was valid before the reset. On the empty table it stays silent, whereas "massPosL"
    // without an argument would answer with an empty list.
    send("massPosL 0");
    EXPECT_TRUE(out->messages.empty());
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Lists, LayoutsThatFitNoFormSendNothing)
{
    model();
    out->clear();
    size_t mark = kt::consoleMark();
    send("massPosL a 3");
    send("massPosL 1 2");
    send("massSpeedL a b");
    send("linkPosL 0");  // the link lists have no index form
    send("linkLengthXL 1");
    send("linkLengthSpeedL l 0");
    EXPECT_TRUE(out->messages.empty());
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Lists, WholeModelListsIgnoreTheirArguments)
{
    model();
    // Read as a selection, 5 would name no mass, "a" would drop mass 1 and "zz" would match no
    // link; the complete lists show that the arguments are not used.
    EXPECT_EQ(answer("massesPosL 5").text(), "massesPosL 1 2 4");
    EXPECT_EQ(answer("massesForcesXL a").text(), "massesForcesL 7 -2 0.25");
    EXPECT_EQ(answer("linksPosL zz").text(), "linksPosXL 1.5 3");
    EXPECT_EQ(answer("linksLengthSpeedL 0 1").text(), "linksLengthSpeedXL -1.5 -4");
}

TEST_F(Lists, EmptyTablesStillAnswer)
{
    // model() is not called here, so both tables are empty for the selection forms and the
    // whole-model forms alike.
    for (const char *message : {"massPosL", "massPosL a", "massesSpeedsL", "linkLengthL", "linksLengthL",
                                "linksPosSpeedXL"})
    {
        kt::Message m = answer(message);
        EXPECT_EQ(m.size(), 0u) << message;
    }
    EXPECT_EQ(answer("linksLengthL").selector, "linksLengthXL");
    EXPECT_EQ(answer("massesSpeedsXL").selector, "massesSpeedsL");
}

TEST_F(Lists, LinkValuesAreSinglePrecision)
{
    // The ends' sum overflows float before the halving.
    send("mass a 1 1 3e38");
    send("mass b 1 1 3e38");
    send("link l 0 1");
    mass(0).speedX = 1e-8f;
    mass(1).speedX = 1;
    // 3e38 + 3e38 = 6e38 exceeds the float maximum of about 3.4e38, so the position is infinite; a
    // sum in double would give 3e38.
    EXPECT_EQ(values(answer("linkPosL")), Floats{std::numeric_limits<t_float>::infinity()});
    EXPECT_EQ(values(answer("linksLengthL")), Floats{0});
    // Floats just below 1 lie about 6e-8 apart, so 1 - 1e-8f rounds to 1; the sum in the next
    // check rounds to 1 as well and halves to 0.5.
    EXPECT_EQ(values(answer("linkLengthSpeedL")), Floats{1 - 1e-8f});
    EXPECT_EQ(values(answer("linksPosSpeedL")), Floats{(1e-8f + 1) / 2});
}

TEST_F(Lists, AnswersSurviveReceiversThatChangeTheModel)
{
    masses({0, 1, 2, 3});
    send("link l 0 1");
    send("link l 2 3");
    // Deleting, resetting and refilling from inside the answer: the answer
    // is already complete and its buffer keeps its own size.
    out->onMessage = [this](const kt::Message &) {
        // Runs while "massesPosL" is still being sent, and leaves six masses and no links for the
        // messages that follow.
        send("delMass 0");
        send("reset");
        masses({5, 6, 7, 8, 9, 10});
    };
    send("massesPosL");
    ASSERT_EQ(out->messages.size(), 1u);
    EXPECT_EQ(out->messages[0].text(), "massesPosL 0 1 2 3");
    out->onMessage = [this](const kt::Message &) { send("reset"); };
    send("massPosL mass");
    send("linkLengthL");
    send("massPosXL 0");  // no mass left
    // "massPosXL 0" adds no third answer after the first one, because the receiver's reset has
    // emptied the table by then.
    ASSERT_EQ(out->messages.size(), 3u);
    EXPECT_EQ(out->messages[1].text(), "massPosXL 5 6 7 8 9 10");
    EXPECT_EQ(out->messages[2].text(), "linkLengthXL");
    out->onMessage = nullptr;
    masses({4});
    // One value after a list of six: the length follows the current table, not an earlier answer.
    EXPECT_EQ(answer("massesPosL").text(), "massesPosL 4");
}

}  // namespace
