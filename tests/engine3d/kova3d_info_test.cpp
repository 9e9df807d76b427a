// "massInfo", "linkInfo", "massNumber", "linkNumber", "infosL" and "print".
#include "kova3d_fixture.h"

namespace {

using Info = Kova3dTest;

// The answer lists index, Id, mobile, M, damping, then position, speed and force. The nine vector
// components are the distinct values 1 to 9, so a swapped or repeated field shows in the text.
TEST_F(Info, MassInfoCarriesEveryFieldOfTheMass)
{
    send("mass m 1 4 1 2 3");
    send("setDEnv 0 0.5");
    send("setSpeed 0 4 5 6");
    send("setForce 0 7 8 9");
    send("massInfo");
    ASSERT_EQ(out->messages.size(), 1u);
    const kt::Message &m = out->messages[0];
    EXPECT_EQ(m.text(), "massInfo 0 m 1 4 0.5 1 2 3 4 5 6 7 8 9");
    send("mass z 1 0");
    out->clear();
    send("massInfo 1");
    ASSERT_EQ(out->messages.size(), 1u);
    EXPECT_EQ(out->messages[0].f(3), 1.f);  // M 0 became 1
}

TEST_F(Info, InfoSelection)
{
    massesOnX({0, 1, 2}, {"a", "b", "a"});
    struct Case
    {
        std::vector<t_atom> args;
        std::vector<t_float> indices;
    } cases[] = {
        {{}, {0, 1, 2}},           {{kt::F(7)}, {2}},         {{kt::F(-4)}, {0}},
        {{kt::F(1.7f)}, {1}},      {{kt::S("a")}, {0, 2}},    {{kt::S("nobody")}, {}},
        {{kt::F(0), kt::F(1)}, {}}, {{kt::F(NaN)}, {0}},
    };
    for (const Case &c : cases)
    {
        out->clear();
        send("massInfo", c.args);
        std::vector<t_float> got;
        for (const kt::Message &m : out->messages) got.push_back(m.f(0));
        EXPECT_EQ(got, c.indices);
    }
    // With an empty table there is no index to clamp to, so even a request for element 0 stays
    // silent.
    send("reset");
    out->clear();
    send("massInfo 0");
    send("massInfo");
    send("linkInfo 0");
    EXPECT_TRUE(out->messages.empty());
}

TEST_F(Info, LinkInfoByKind)
{
    for (int i = 0; i < 6; i++) addMass(static_cast<t_float>(i));
    send("link l 0 1 2 3 4 5 6");
    send("tLink t 1 2 1 2 0 3 4");
    send("tabLink tab 2 3 kc 2 dc 3");
    send("delMass 5");  // ends renumber: no change below mass 5
    // Mass 0 was an end of the plain link, which disappears with it. The other two links therefore
    // become numbers 0 and 1, and their ends 1-2 and 2-3 are reported as 0-1 and 1-2.
    send("delMass 0");  // every end moves down one
    send("linkInfo");
    ASSERT_EQ(out->messages.size(), 2u);
    // The direction (0, 3, 4) has length 5 and comes out as (0, 0.6, 0.8) at the end of the
    // message.
    EXPECT_EQ(out->messages[0].text(), "linkInfo tLink 0 t 1 0 1 1 2 1 1 0 1e+06 0 0.6 0.8");
    EXPECT_EQ(out->messages[1].text(), "linkInfo tabLink 1 tab 1 1 2 1 1 kc 2 dc 3");
    // The selector is not counted in the size; the kind is the first atom.
    EXPECT_EQ(out->messages[0].size(), 15u);
    EXPECT_EQ(out->messages[1].size(), 12u);
    out->clear();
    send("reset");
    for (int i = 0; i < 2; i++) addMass(static_cast<t_float>(i));
    send("link l 0 1 2 3 4 5 6");
    send("setInactive 0");
    send("linkInfo l");
    ASSERT_EQ(out->messages.size(), 1u);
    // An inactive link is still reported, with 0 after its Id. The 1 between Pow 4 and Lmin 5 is
    // the rest length, the distance between the two masses.
    EXPECT_EQ(out->messages[0].text(), "linkInfo link 0 l 0 0 1 2 3 4 1 5 6");
    // another kind sends nothing
    link(0).kind = LINK_HINGE;
    // The kind was written straight into the record, so the link exists and index 0 is valid; only
    // its kind keeps it from being answered.
    out->clear();
    send("linkInfo 0");
    EXPECT_TRUE(out->messages.empty());
}

// An Id that matches nothing still answers, with 0, whereas a float argument or more than one atom
// gets no answer at all. A patch waiting for a count can rely on the first case but not on the
// second.
TEST_F(Info, Counts)
{
    massesOnX({0, 1, 2}, {"a", "b", "a"});
    chain(3);
    struct Case
    {
        const char *message;
        std::vector<std::string> answers;
    } cases[] = {
        {"massNumber", {"massNumber 3"}}, {"massNumber a", {"massNumber 2"}}, {"massNumber zz", {"massNumber 0"}},
        {"massNumber 3", {}},             {"linkNumber", {"linkNumber 2"}},   {"linkNumber link", {"linkNumber 2"}},
        {"linkNumber a b", {}},
    };
    for (const Case &c : cases)
    {
        out->clear();
        send(c.message);
        std::vector<std::string> got;
        for (const kt::Message &m : out->messages) got.push_back(m.text());
        EXPECT_EQ(got, c.answers) << c.message;
    }
}

TEST_F(Info, ListingOnTheConsole)
{
    size_t mark = kt::consoleMark();
    send("print");
    // Both headings and their column lines are printed even when the tables are empty.
    EXPECT_EQ(posts(mark), (std::vector<std::string>{
                               "list of 0 mass",
                               "number, Id, mobile, mass, Damping, positionX Y Z, speedX Y Z, forcesX Y Z",
                               "list of 0 link", "number, Id, active, mass1, mass2, K, D, Pow, L, Lmin, Lmax"}));
    send("mass m 1 2 1 2 3");
    send("mass n 0 1 0 0 0");
    send("link l 0 1 1 2");
    send("tLink t 1 0 1 2 0 0 1");
    send("tabLink tb 0 1 kc 2 dc 3");
    mark = kt::consoleMark();
    send("infosL");
    std::vector<std::string> lines = posts(mark);
    // Two heading lines for the masses, two masses, two heading lines for the links and three
    // links make nine.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "masse 0: m, 1, 2.000000, 0.000000, 1.000000, 2.000000, 3.000000, 0.000000, 0.000000, "
                        "0.000000, 0.000000, 0.000000, 0.000000");
    EXPECT_EQ(lines[3].substr(0, 14), "masse 1: n, 0,");
    EXPECT_EQ(lines[4], "list of 3 link");
    // The ends lie at (1, 2, 3) and the origin, so the rest length is the root of 14, 3.741657.
    EXPECT_EQ(lines[6], "link 0: l, 1, 0, 1, 1.000000, 2.000000, 1.000000, 3.741657, -1000000.000000, "
                        "1000000.000000");
    // The length is the full distance between the masses, not the 3 that separates them along the
    // link's Z direction.
    EXPECT_EQ(lines[7], "tLink 1: t, 1, 1, 0, 1.000000, 2.000000, 1.000000, 3.741657, 0.000000, 1000000.000000, "
                        "0.000000, 0.000000, 1.000000");
    EXPECT_EQ(lines[8], "tabLink 2: tb, 1, 0, 1, 1.000000, 1.000000, kc, 2.000000, dc, 3.000000");
}

}  // namespace
