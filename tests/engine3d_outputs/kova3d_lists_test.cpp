// List outputs: the selection lists ("massPosL" .. "linkLengthSpeedNormL")
// and the whole-model lists ("massesPosL" .. "linksLengthSpeedNormL").
#include <cmath>
#include <utility>

#include "kova3d_outputs_fixture.h"

namespace {

struct Lists : Kova3dOutputsTest
{
    // Masses a, b, a; link l from mass 0 to mass 1 (1, 2, 3) -> (4, 6, 3), link
    // m from mass 2 to mass 0.
    void model()
    {
        MassRecord3D &m0 = putMass("a", 1, 2, 3);
        MassRecord3D &m1 = putMass("b", 4, 6, 3);
        MassRecord3D &m2 = putMass("a", 0, -2, 1);
        m0.speedX = 1;
        m1.speedX = -1;
        m1.speedY = 3;
        m1.speedZ = 4;
        m2.speedZ = 0.5f;
        m0.forceX = 2;
        m1.forceY = -6;
        m2.forceZ = 0.25f;
        putLink("l", 0, 1);
        putLink("m", 2, 0);
    }
};

t_float norm(t_float x, t_float y, t_float z) { return kova3d_norm(x, y, z); }

// Each family under its own selector, whole model and selection alike.
TEST_F(Lists, EveryFamilyAnswersItsQuantityUnderItsOwnSelector)
{
    model();
    struct Case
    {
        const char *family;  // the selection list; "masses"/"links" + the rest is the whole-model one
        const char *whole;
        Floats values;
    };
    // Link l: midpoint (2.5, 4, 3), span (3, 4, 0), mean speed (0, 1.5, 2),
    // speed difference (-2, 3, 4). Link m: from (0, -2, 1) to (1, 2, 3).
    const Case cases[] = {
        {"massPosL", "massesPosL", {1, 2, 3, 4, 6, 3, 0, -2, 1}},
        {"massPosXL", "massesPosXL", {1, 4, 0}},
        {"massPosYL", "massesPosYL", {2, 6, -2}},
        {"massPosZL", "massesPosZL", {3, 3, 1}},
        {"massPosNormL", "massesPosNormL", {norm(1, 2, 3), norm(4, 6, 3), norm(0, -2, 1)}},
        {"massSpeedL", "massesSpeedsL", {1, 0, 0, -1, 3, 4, 0, 0, 0.5f}},
        {"massSpeedXL", "massesSpeedsXL", {1, -1, 0}},
        {"massSpeedYL", "massesSpeedsYL", {0, 3, 0}},
        {"massSpeedZL", "massesSpeedsZL", {0, 4, 0.5f}},
        {"massSpeedNormL", "massesSpeedsNormL", {1, norm(-1, 3, 4), 0.5f}},
        {"massForceL", "massesForcesL", {2, 0, 0, 0, -6, 0, 0, 0, 0.25f}},
        {"massForceXL", "massesForcesXL", {2, 0, 0}},
        {"massForceYL", "massesForcesYL", {0, -6, 0}},
        {"massForceZL", "massesForcesZL", {0, 0, 0.25f}},
        {"massForceNormL", "massesForcesNormL", {2, 6, 0.25f}},
        {"linkPosL", "linksPosL", {2.5f, 4, 3, 0.5f, 0, 2}},
        {"linkPosXL", "linksPosXL", {2.5f, 0.5f}},
        {"linkPosYL", "linksPosYL", {4, 0}},
        {"linkPosZL", "linksPosZL", {3, 2}},
        {"linkPosNormL", "linksPosNormL", {norm(2.5f, 4, 3), norm(0.5f, 0, 2)}},
        {"linkLengthL", "linksLengthL", {3, 4, 0, 1, 4, 2}},
        {"linkLengthXL", "linksLengthXL", {3, 1}},
        {"linkLengthYL", "linksLengthYL", {4, 4}},
        {"linkLengthZL", "linksLengthZL", {0, 2}},
        {"linkLengthNormL", "linksLengthNormL", {5, norm(1, 4, 2)}},
        {"linkPosSpeedL", "linksPosSpeedL", {0, 1.5f, 2, 0.5f, 0, 0.25f}},
        {"linkPosSpeedXL", "linksPosSpeedXL", {0, 0.5f}},
        {"linkPosSpeedYL", "linksPosSpeedYL", {1.5f, 0}},
        {"linkPosSpeedZL", "linksPosSpeedZL", {2, 0.25f}},
        {"linkPosSpeedNormL", "linksPosSpeedNormL", {2.5f, norm(0.5f, 0, 0.25f)}},
        {"linkLengthSpeedL", "linksLengthSpeedL", {-2, 3, 4, 1, 0, -0.5f}},
        {"linkLengthSpeedXL", "linksLengthSpeedXL", {-2, 1}},
        {"linkLengthSpeedYL", "linksLengthSpeedYL", {3, 0}},
        {"linkLengthSpeedZL", "linksLengthSpeedZL", {4, -0.5f}},
        {"linkLengthSpeedNormL", "linksLengthSpeedNormL", {norm(-2, 3, 4), norm(1, 0, -0.5f)}},
    };
    for (const Case &c : cases)
        for (const char *selector : {c.family, c.whole})
        {
            kt::Message m = answer(selector);
            EXPECT_EQ(m.selector, selector);
            EXPECT_EQ(floatsOf(m), c.values) << selector;
        }
}

// Every norm adds X² and Y² first, then Z², in float, and roots in double:
// for this vector the other order gives another float. The mass's position
// is also the span of a link from the origin to it, and minus the length
// vector that "linkLength" measures.
TEST_F(Lists, NormsAddXAndYFirst)
{
    const t_float x = -8.44f, y = -6.85f, z = 2.31f;
    const t_float xx = x * x, yy = y * y, zz = z * z;
    const t_float n = static_cast<t_float>(std::sqrt(static_cast<double>((xx + yy) + zz)));
    ASSERT_NE(n, static_cast<t_float>(std::sqrt(static_cast<double>(xx + (yy + zz)))));
    putMass("o", 0, 0, 0);
    putMass("a", x, y, z);
    putLink("l", 0, 1);
    // The last atom of each answer is the norm of mass 1 or of link 0.
    for (const char *message : {"massesPosNormL", "massPosNormL", "massPosNormL a", "linkLengthNormL",
                                "linksLengthNormL", "massPosMean a"})
    {
        kt::Message m = answer(message);
        ASSERT_GE(m.size(), 1u) << message;
        EXPECT_EQ(m.f(m.size() - 1), n) << message;
    }
    EXPECT_EQ(floatsOf(answer("linkLength 0"), 2), (Floats{-x, -y, -z, n}));
    t_object *table = kt::makeArray("norms", 2);
    const std::pair<const char *, Floats> writes[] = {{"massesPosNormT norms", {0, n}},
                                                      {"linkLengthNormT norms", {n, -1}}};
    for (const auto &w : writes)
    {
        kt::writeArray("norms", Floats{-1, -1});
        send(w.first);
        EXPECT_EQ(kt::readArray("norms"), w.second) << w.first;
    }
    kt::destroy(table);
}

TEST_F(Lists, SelectionForms)
{
    model();
    struct Case
    {
        const char *message;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"massPosL a", {"massPosL 1 2 3 0 -2 1"}},
        {"massPosXL a", {"massPosXL 1 0"}},
        {"massSpeedZL a", {"massSpeedZL 0 0.5"}},
        {"massPosL 1.7", {"massPosL 4 6 3"}},
        {"massPosL -0.5", {"massPosL 1 2 3"}},
        {"massPosL 3", {}},
        {"massPosL -2", {}},
        {"massPosL 1e30", {}},
        {"massPosL zz", {"massPosL"}},
        {"linkLengthL m", {"linkLengthL 1 4 2"}},
        {"linkLengthL zz", {"linkLengthL"}},
        {"linkPosL 0", {}},  // link families take no index
        {"massPosL 0 1", {}},
        {"massPosL a b", {}},
        {"linkPosL l l", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(textsOf(answers(c.message)), c.answers) << c.message;
    EXPECT_EQ(floatsOf(answer("massSpeedNormL 1")), Floats{norm(-1, 3, 4)});
    EXPECT_EQ(floatsOf(answer("linkLengthSpeedNormL l")), Floats{norm(-2, 3, 4)});
}

TEST_F(Lists, WholeModelListsIgnoreTheirAtoms)
{
    model();
    for (const char *message : {"massesPosYL a", "massesPosYL 7", "massesPosYL 0 zz 1"})
        EXPECT_EQ(answer(message).text(), "massesPosYL 2 6 -2") << message;
    EXPECT_EQ(floatsOf(answer("linksLengthNormL m 3")), (Floats{5, norm(1, 4, 2)}));
}

TEST_F(Lists, EmptyTablesSendTheBareSelector)
{
    for (const char *selector :
         {"massForceL", "massesForcesL", "massPosNormL", "linkPosL", "linksPosL", "massesSpeedsNormL", "linkLengthSpeedXL"})
    {
        kt::Message m = answer(selector);
        EXPECT_EQ(m.selector, selector);
        EXPECT_EQ(m.size(), 0u) << selector;
    }
    putMass("a", 0, 0, 0);
    EXPECT_EQ(answer("linksPosL").size(), 0u);
    EXPECT_TRUE(answers("massPosL 1").empty());
}

// The list is complete before its one outlet call: a receiver that empties
// the model during the call still reads the whole list.
TEST_F(Lists, TheListBelongsToTheMessage)
{
    model();
    out->onMessage = [this](const kt::Message &) {
        k->nbMass = 0;
        k->nbLink = 0;
    };
    EXPECT_EQ(answer("massesPosXL").text(), "massesPosXL 1 4 0");
    k->nbMass = 3;
    k->nbLink = 2;
    EXPECT_EQ(answer("linkLengthXL").text(), "linkLengthXL 3 1");
}

}  // namespace
