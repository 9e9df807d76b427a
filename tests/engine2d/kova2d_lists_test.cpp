// List outputs of [kova2d]: "massPosL" .. "linksLengthSpeedNormL", as
// vectors, components and norms, by selection and for the whole model.
#include <cmath>
#include <limits>

#include "kova2d_outputs_fixture.h"

namespace {

using Floats = Kova2dOutputs::Floats;
using Vectors = std::vector<std::pair<t_float, t_float>>;

// Checks the list outputs against a table of expected vectors for the model that SetUp() builds.
// The main test puts selector names together from kQuantities and kShapes, and shaped() reduces
// the same vectors to the components or norms that each selector should send. The other tests
// cover what the table can't: indices and layouts that give no answer, empty tables, float
// overflow, and receivers that alter the model during output. Changing the model therefore means
// changing kQuantities and the literal values in the later tests as well.
struct Lists2d : Kova2dOutputs
{
    void SetUp() override
    {
        Kova2dOutputs::SetUp();
        model();
    }
};

// The values of one element per quantity, in table order.
struct Quantity
{
    // Selects the plural prefix as well as the Id used in the test: "mass" leads to "masses" and
    // Id a, anything else to "links" and Id l.
    const char *family;    // "mass" or "link"
    const char *name;      // after the family
    // Kept apart from name because the two can differ: massSpeedL pairs with massesSpeedsL, but
    // massPosL with massesPosL.
    const char *wholeName; // after "masses" or "links"
    Vectors vectors;
};

// The link rows follow from the mass rows. Link 0 joins masses 0 and 1, so its length is (6,8) -
// (3,4) = (3,4). Link 1 runs from mass 2 to mass 1, which gives (6,8) - (-5,12) = (11,-4).
const Quantity kQuantities[] = {
    {"mass", "Pos", "Pos", {{3, 4}, {6, 8}, {-5, 12}}},
    {"mass", "Speed", "Speeds", {{0, 2}, {-3, -4}, {1, 0}}},
    {"mass", "Force", "Forces", {{8, 6}, {0, -0.5f}, {5, 12}}},
    // midpoints; end 2 minus end 1; mean end speeds; end speed differences
    {"link", "Pos", "Pos", {{4.5f, 6}, {0.5f, 10}, {4.5f, 6}}},
    {"link", "Length", "Length", {{3, 4}, {11, -4}, {3, 4}}},
    {"link", "PosSpeed", "PosSpeed", {{-1.5f, -1}, {-1, -2}, {-1.5f, -1}}},
    {"link", "LengthSpeed", "LengthSpeed", {{-3, -6}, {-4, -4}, {-3, -6}}},
};

// The empty shape stands for whole vectors, sent as x y pairs.
const char *const kShapes[] = {"", "X", "Y", "Norm"};

// The result keeps the order of elements. An empty shape gives two values per element, interleaved
// as x0 y0 x1 y1, and the others give one. A shape other than "", "X" or "Y" is taken as the norm.
Floats shaped(const Vectors &v, const std::string &shape, const std::vector<int> &elements)
{
    Floats f;
    for (int e : elements)
    {
        auto [x, y] = v[e];
        if (shape.empty())
        {
            f.push_back(x);
            f.push_back(y);
        }
        else if (shape == "X")
            f.push_back(x);
        else if (shape == "Y")
            f.push_back(y);
        else
            f.push_back(Kova2dOutputs::norm(x, y));
    }
    return f;
}

TEST_F(Lists2d, EverySelectorAnswersUnderItsOwnNameInEveryForm)
{
    int selectors = 0;
    for (const Quantity &q : kQuantities)
        for (const char *shape : kShapes)
        {
            bool masses = std::string(q.family) == "mass";
            std::string one = std::string(q.family) + q.name + shape + "L";
            std::string whole = std::string(masses ? "masses" : "links") + q.wholeName + shape + "L";
            Floats all = shaped(q.vectors, shape, {0, 1, 2});
            for (const std::string &sel : {one, whole})
            {
                kt::Message m = answer(sel);
                EXPECT_EQ(m.selector, sel);
                EXPECT_EQ(values(m), all) << sel;
                selectors++;
            }
            // Id form: the matches in table order; a whole-model list
            // ignores the symbol.
            std::string id = masses ? "a" : "l";
            // Elements 0 and 2 carry the Id in both tables, so a match that stopped at the first
            // hit or ran on as a range would fail.
            kt::Message byId = answer(one + " " + id);
            EXPECT_EQ(byId.selector, one);
            EXPECT_EQ(values(byId), shaped(q.vectors, shape, {0, 2})) << one << " " << id;
            EXPECT_EQ(values(answer(whole + " " + id)), all) << whole;
            if (masses)
            {
                // The index is cut to a whole number, 1.9 to 1. Links are left out because their
                // selectors have no index form.
                kt::Message byIndex = answer(one + " 1.9");
                EXPECT_EQ(byIndex.selector, one);
                EXPECT_EQ(values(byIndex), shaped(q.vectors, shape, {1})) << one << " 1.9";
            }
        }
    // 7 quantities × 4 shapes × 2 selectors = 56. A new row in the table adds 8.
    EXPECT_EQ(selectors, 56);
}

TEST_F(Lists2d, ExactValuesOfTheEdgeCases)
{
    EXPECT_EQ(answer("massPosL 1").text(), "massPosL 6 8");
    EXPECT_EQ(answer("massPosNormL 0").text(), "massPosNormL 5");
    EXPECT_EQ(answer("massesPosNormL").text(), "massesPosNormL 5 10 13");
    // Cutting goes towards zero, so -0.5 still names mass 0, whereas -1 lies outside the table.
    EXPECT_EQ(answer("massPosL -0.5").text(), "massPosL 3 4");
    // An Id without a match still answers, with the selector and no values, unlike an index
    // outside the table.
    EXPECT_EQ(answer("massForceYL zz").text(), "massForceYL");
    // The norm of (11,-4) is no round number, so floats are compared here instead of printed text.
    EXPECT_EQ(values(answer("linkLengthNormL")), (Floats{5, norm(11, -4), 5}));
    EXPECT_EQ(answer("linkPosNormL l").text(), "linkPosNormL 7.5 7.5");
    EXPECT_EQ(values(answer("linksPosSpeedL")).size(), 6u);
}

TEST_F(Lists2d, IndexOutsideTheTableSendsNothing)
{
    out->clear();
    size_t mark = kt::consoleMark();
    send("massPosL 3");
    send("massPosNormL -1");
    send("massSpeedXL 1e10");
    send("massForceL", {kt::F(std::nanf(""))});
    send("massPosYL", {kt::F(std::numeric_limits<t_float>::infinity())});
    send("reset");
    // After the reset even index 0 is outside the table.
    send("massPosL 0");
    EXPECT_TRUE(out->messages.empty());
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Lists2d, LayoutsThatFitNoFormSendNothing)
{
    out->clear();
    size_t mark = kt::consoleMark();
    for (const char *message : {"massPosL a 3", "massPosNormL 1 2", "massSpeedL a b", "linkPosL 3", "linkLengthXL 0",
                                "linkLengthSpeedNormL l 0"})
        send(message);
    send("massPosL", {pointer()});
    EXPECT_TRUE(out->messages.empty());
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Lists2d, EmptyTablesAnswerTheBareSelector)
{
    send("reset");
    for (const char *message : {"massPosL", "massPosL a", "massesSpeedsNormL", "linkLengthL", "linksLengthL",
                                "linksPosSpeedXL", "linkPosNormL l"})
    {
        kt::Message m = answer(message);
        // The expected selector is the message up to its first space. Without a space, find()
        // returns npos and substr() keeps the whole string.
        EXPECT_EQ(m.selector, std::string(message).substr(0, std::string(message).find(' '))) << message;
        EXPECT_EQ(m.size(), 0u) << message;
    }
}

TEST_F(Lists2d, ComponentsAreSinglePrecision)
{
    send("reset");
    place(3e38f, 1e-8f);
    place(3e38f, 1);
    join(0, 1);
    // Twice 3e38 is above the largest float, about 3.4e38, so a sum or square formed in double
    // would give a finite value and fail here.
    const t_float inf = std::numeric_limits<t_float>::infinity();
    // the ends' sum overflows before the halving; the squares overflow
    // before the root
    EXPECT_EQ(values(answer("linkPosL")), (Floats{inf, (1e-8f + 1) / 2}));
    EXPECT_EQ(values(answer("massesPosNormL")), (Floats{inf, inf}));
    // The difference of the equal x values is 0, so the length stays finite where the midpoint
    // does not.
    EXPECT_EQ(values(answer("linksLengthL")), (Floats{0, 1 - 1e-8f}));
}

TEST_F(Lists2d, AnswersSurviveReceiversThatChangeTheModel)
{
    // The answer is complete before it goes out, and its buffer keeps its
    // own size when the receiver empties and refills the tables.
    out->onMessage = [this](const kt::Message &) {
        // This runs during each answer. The first one replaces three masses and their links by six
        // masses and no link, which is the state the next two requests meet.
        send("reset");
        for (int i = 0; i < 6; i++) place(i, -i);
    };
    send("massesPosL");
    send("linkLengthNormL");
    send("massPosXL 0");
    ASSERT_EQ(out->messages.size(), 3u);
    EXPECT_EQ(out->messages[0].text(), "massesPosL 3 4 6 8 -5 12");
    EXPECT_EQ(out->messages[1].size(), 0u);  // no link left
    EXPECT_EQ(out->messages[2].text(), "massPosXL 0");
}

}  // namespace
