// "massInfo", "linkInfo", "massNumber", "linkNumber", "infosL"/"print".
#include "kova_fixture.h"

namespace {

using Info = KovaTest;

// Asks the model about itself: queries answer on the outlet, one message per element or count, and
// the listing goes to the console. The tests build a small model, send a query and compare the
// recorded atoms by position, so the order of the fields is part of what they fix. The last test
// lets the receiver change the model while an answer is still being sent out.
TEST_F(Info, MassInfoClampsItsIndex)
{
    masses({0, 1, 2, 3, 4});
    // With five masses, 7.9 is cut to 7 and then limited to 4, and -3 is raised to 0. A second
    // argument gives no answer at all.
    send("massInfo 7.9");
    send("massInfo -3");
    send("massInfo 2 3");
    ASSERT_EQ(out->messages.size(), 2u);
    EXPECT_EQ(out->messages[0].f(0), 4.f);
    EXPECT_EQ(out->messages[1].f(0), 0.f);
    // NaN answers for mass 0, while "delMass" ignores it: a wrong guess here only reads.
    send("massInfo", {kt::F(std::nanf(""))});
    ASSERT_EQ(out->messages.size(), 3u);
    EXPECT_EQ(out->messages[2].f(0), 0.f);
}

TEST_F(Info, MassInfoAnswersEveryField)
{
    send("mass a 0 0 1.5");  // M 0 reads back as 1
    send("mass b 1 4 -2");
    // Written straight into the table, so that each field has a value of its own and two swapped
    // fields would show.
    mass(1).dEnv = 0.25f;
    mass(1).speedX = 3;
    mass(1).forceX = -7;
    send("massInfo");
    ASSERT_EQ(out->messages.size(), 2u);
    const kt::Message &m0 = out->messages[0];
    EXPECT_EQ(m0.selector, "massInfo");
    ASSERT_EQ(m0.size(), 8u);
    EXPECT_EQ(m0.f(0), 0.f);
    EXPECT_EQ(m0.s(1), "a");
    EXPECT_EQ(m0.f(2), 0.f);
    EXPECT_EQ(m0.f(3), 1.f);
    EXPECT_EQ(m0.f(5), 1.5f);
    const kt::Message &m1 = out->messages[1];
    // M is turned back from the stored inverse 1/4. The 0.25 in the next field is dEnv, not that
    // inverse.
    EXPECT_EQ(m1.f(3), 4.f);
    EXPECT_EQ(m1.f(4), 0.25f);
    EXPECT_EQ(m1.f(5), -2.f);
    EXPECT_EQ(m1.f(6), 3.f);
    EXPECT_EQ(m1.f(7), -7.f);
    out->clear();
    send("massInfo b");
    // An Id without masses gives no message, not an empty one.
    send("massInfo zz");
    ASSERT_EQ(out->messages.size(), 1u);
    EXPECT_EQ(out->messages[0].f(0), 1.f);
}

TEST_F(Info, LinkInfoByKind)
{
    send("linkInfo 0");
    EXPECT_TRUE(out->messages.empty());
    masses({0, 1, 3});
    // The ends are given high to low, so that the answer must keep their order and the length
    // comes out positive.
    send("link s 2 0 1 2 3 -5 9");
    send("tabLink t 1 2 kc 2 dc 0");
    send("linkInfo");
    ASSERT_EQ(out->messages.size(), 2u);
    const kt::Message &a = out->messages[0];
    ASSERT_EQ(a.size(), 12u);
    EXPECT_EQ(a.selector, "linkInfo");
    EXPECT_EQ(a.s(0), "link");
    EXPECT_EQ(a.f(1), 0.f);
    EXPECT_EQ(a.s(2), "s");
    EXPECT_EQ(a.f(3), 1.f);
    EXPECT_EQ(a.f(4), 2.f);
    EXPECT_EQ(a.f(5), 0.f);
    EXPECT_EQ(a.f(6), 1.f);
    EXPECT_EQ(a.f(7), 2.f);
    EXPECT_EQ(a.f(8), 3.f);
    EXPECT_EQ(a.f(9), 3.f);  // L = 3 - 0
    EXPECT_EQ(a.f(10), -5.f);
    EXPECT_EQ(a.f(11), 9.f);
    const kt::Message &b = out->messages[1];
    // Both kinds answer with twelve atoms, but here the last four are each curve's name and scale
    // instead of Pow, L, Lmin and Lmax. A receiver must read atom 0 first. The scale given as 0
    // reads back as 1.
    ASSERT_EQ(b.size(), 12u);
    EXPECT_EQ(b.s(0), "tabLink");
    EXPECT_EQ(b.f(1), 1.f);
    EXPECT_EQ(b.f(4), 1.f);
    EXPECT_EQ(b.f(5), 2.f);
    EXPECT_EQ(b.f(6), 1.f);
    EXPECT_EQ(b.f(7), 1.f);
    EXPECT_EQ(b.s(8), "kc");
    EXPECT_EQ(b.f(9), 2.f);
    EXPECT_EQ(b.s(10), "dc");
    EXPECT_EQ(b.f(11), 1.f);
    out->clear();
    send("linkInfo 9");
    send("linkInfo t");
    send("linkInfo t 1");
    // Three messages bring two answers, both about the tabLink in slot 1.
    ASSERT_EQ(out->messages.size(), 2u);
    EXPECT_EQ(out->messages[0].f(1), 1.f);
    EXPECT_EQ(out->messages[1].s(0), "tabLink");
}

TEST_F(Info, LinkInfoPassesOverOtherKinds)
{
    masses({0, 1});
    send("link s 0 1");
    // Set by hand to a kind that has no answer format, so the walk must skip it.
    link(0).kind = LINK_HINGE;
    send("linkInfo");
    EXPECT_TRUE(out->messages.empty());
}

TEST_F(Info, Counts)
{
    send("mass a");
    send("mass b");
    send("mass a");
    send("massNumber");
    send("massNumber a");
    // An unknown Id is still answered, with 0. A float or a second argument is not, so six
    // messages give four answers.
    send("massNumber zz");
    send("massNumber 1");
    send("massNumber a b");
    send("linkNumber");
    ASSERT_EQ(out->messages.size(), 4u);
    EXPECT_EQ(out->messages[0].text(), "massNumber 3");
    EXPECT_EQ(out->messages[1].text(), "massNumber 2");
    EXPECT_EQ(out->messages[2].text(), "massNumber 0");
    EXPECT_EQ(out->messages[3].text(), "linkNumber 0");
}

TEST_F(Info, ListingOfAnEmptyModel)
{
    size_t mark = kt::consoleMark();
    send("print");
    EXPECT_EQ(kt::consoleTexts(mark, kt::Level::Post),
              (std::vector<std::string>{"list of 0 mass",
                                        "number, Id, mobile, mass, Damping, position, speed, forces",
                                        "list of 0 link",
                                        "number, Id, active, mass1, mass2, K, D, Pow, L, Lmin, Lmax"}));
    // Counts lines of every level, so a stray error or verbose line would fail here though the
    // check above passes.
    EXPECT_EQ(kt::consoleSince(mark).size(), 4u);
}

TEST_F(Info, ListingLinesReadAsTheirFormats)
{
    masses({0, 0});
    send("mass a 1 2 1.5");
    send("mass %s%n 0 1 0");  // names reach the console only as arguments
    send("link s 0 2 1 0.5");
    send("tabLink t 1 2 kc 2 dc 0");
    size_t mark = kt::consoleMark();
    send("infosL");
    auto lines = kt::consoleTexts(mark, kt::Level::Post);
    // Two heading lines and four masses, then two heading lines and two links.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "list of 4 mass");
    EXPECT_EQ(lines[4], "masse 2: a, 1, 2.000000, 0.000000, 1.500000, 0.000000, 0.000000");
    EXPECT_EQ(lines[5], "masse 3: %s%n, 0, 1.000000, 0.000000, 0.000000, 0.000000, 0.000000");
    EXPECT_EQ(lines[6], "list of 2 link");
    // The eighth value is L, 0 - 1.5 = -1.5; the limits are the defaults.
    EXPECT_EQ(lines[8],
              "link 0: s, 1, 0, 2, 1.000000, 0.500000, 1.000000, -1.500000, -1000000.000000, 1000000.000000");
    EXPECT_EQ(lines[9], "tabLink 1: t, 1, 1, 2, 1.000000, 1.000000, kc, 2.000000, dc, 1.000000");
}

TEST_F(Info, WalksSurviveReceiversThatDeleteAndReset)
{
    masses({0, 1, 2, 3});
    send("link s 0 1");
    send("link s 1 2");
    send("link s 2 3");
    // The receiver runs inside the outlet call, so the table shrinks in the middle of the walk.
    // Index 0 is answered and three masses remain, index 1 is answered and two remain, and index 2
    // is then past the end.
    out->onMessage = [this](const kt::Message &) { send("delMass 0"); };
    send("massInfo");
    EXPECT_EQ(out->messages.size(), 2u);  // 4 masses, one removed per answer
    out->clear();
    masses({0, 1, 2});
    // One link is left from the deletions above. Its answer triggers the reset, so the walk must
    // stop there, and "massInfo mass" then finds no masses.
    out->onMessage = [this](const kt::Message &) { send("reset"); };
    send("linkInfo");
    send("massInfo mass");
    EXPECT_EQ(out->messages.size(), 1u);
}

}  // namespace
