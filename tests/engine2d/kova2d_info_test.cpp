// Element information, counts and the console listing.
#include "kova2d_fixture.h"

namespace {

// Builds small models by message, or by writing mass and link fields directly, then compares the
// complete text that comes back. Queries such as massInfo answer through the outlet and are read
// with answers(), while print and infosL write to the console and are read with posts() from a
// mark taken beforehand. Because answers() empties the recorder, each comparison covers just the
// messages sent since the previous one.
struct Info2d : Kova2dTest
{
    std::vector<std::string> answers()
    {
        std::vector<std::string> v;
        for (const kt::Message &m : out->messages) v.push_back(m.text());
        out->clear();
        return v;
    }
    std::vector<std::string> posts(size_t mark) { return kt::consoleTexts(mark, kt::Level::Post); }
};

TEST_F(Info2d, MassInfoHasElevenAtoms)
{
    send("mass a 0 4 1 2");
    masses({{3, 4}, {5, 6}});
    // Speeds and forces get four different values, so swapped axes or exchanged pairs would show.
    // The answer ends in speedX, speedY, forceX, forceY, here 1 3 -1 -2.
    mass(1).dEnv = 0.5f;
    mass(1).speedX = 1;
    mass(1).forceY = -2;
    mass(1).speedY = 3;
    mass(1).forceX = -1;
    // An index outside the table is clamped, not dropped: with three masses, 9 answers for mass 2,
    // and -4 further down answers for mass 0.
    send("massInfo 9");
    EXPECT_EQ(answers(), std::vector<std::string>{"massInfo 2 mass 1 1 0 5 6 0 0 0 0"});
    send("massInfo 1");
    EXPECT_EQ(answers(), std::vector<std::string>{"massInfo 1 mass 1 1 0.5 3 4 1 3 -1 -2"});
    send("massInfo a");
    EXPECT_EQ(answers(), std::vector<std::string>{"massInfo 0 a 0 4 0 1 2 0 0 0 0"});
    send("massInfo");
    EXPECT_EQ(answers().size(), 3u);
    send("massInfo -4");
    EXPECT_EQ(answers(), std::vector<std::string>{"massInfo 0 a 0 4 0 1 2 0 0 0 0"});
    // Two arguments fit no form, so nothing comes out although both indices exist.
    send("massInfo 1 2");
    EXPECT_TRUE(answers().empty());
}

TEST_F(Info2d, LinkInfoByKindClosingCountInTheAllFormOnly)
{
    send("linkInfo");
    EXPECT_EQ(answers(), std::vector<std::string>{"linkNumber 0"});
    // An empty table has no link to clamp to, so the index form stays silent where the bare form
    // still sent its count.
    send("linkInfo 0");
    EXPECT_TRUE(answers().empty());

    masses({{0, 0}, {3, 4}, {0, 1}});
    send("link s 0 1 2 0.5");
    send("hinge h 0 1 2");
    send("tLink t 1 2 1 0 0 1");
    send("tabLink b 0 2 kc 2 dc 3");
    send("linkInfo");
    // Link 1 is the hinge: it gets no line, yet linkNumber counts it. Lengths follow from the mass
    // positions: s spans (0,0) to (3,4), giving 5, and t spans (3,4) to (0,1), giving sqrt(18) =
    // 4.24264.
    EXPECT_EQ(answers(), (std::vector<std::string>{
                             "linkInfo link 0 s 1 0 1 2 0.5 1 5 -1e+06 1e+06",
                             "linkInfo tLink 2 t 1 1 2 1 0 1 4.24264 0 1e+06 0 1",
                             "linkInfo tabLink 3 b 1 0 2 1 1 kc 2 dc 3",
                             "linkNumber 4",
                         }));
    send("linkInfo 1");
    send("linkInfo h");
    EXPECT_TRUE(answers().empty());
    send("linkInfo 7");
    EXPECT_EQ(answers(), std::vector<std::string>{"linkInfo tabLink 3 b 1 0 2 1 1 kc 2 dc 3"});
    send("linkInfo t");
    EXPECT_EQ(out->messages.size(), 1u);
    // The size leaves out the selector and starts at the kind word tLink. The Id form sends no
    // closing linkNumber, hence the single message.
    EXPECT_EQ(out->messages[0].size(), 14u);
}

TEST_F(Info2d, CountsIncludeHinges)
{
    masses({{0, 0}, {3, 4}, {0, 1}});
    send("hinge h 0 1 2");
    send("hinge h 2 1 0");
    send("link s 0 1");
    send("massNumber");
    send("massNumber mass");
    send("linkNumber h");
    send("linkNumber");
    // A float argument gets no answer here, so five requests leave four messages.
    send("linkNumber 0");
    EXPECT_EQ(answers(), (std::vector<std::string>{"massNumber 3", "massNumber 3", "linkNumber 2", "linkNumber 3"}));
}

TEST_F(Info2d, ListingDescribesAllFourKinds)
{
    send("mass a 0 2 1 2");
    masses({{0, 0}, {0, 1}});
    send("link s 0 1 2");
    send("tLink t 1 2 1 0 0 1");
    send("tabLink b 0 2 kc 2 dc 3");
    send("hinge h 0 1 2");
    // The listing prints active as stored, so the hinge line must show 7 and not 1.
    link(3).active = 7;
    mass(1).dEnv = 0.25f;
    mass(1).speedX = 0.5f;
    mass(1).speedY = -0.5f;
    mass(1).forceX = 1.5f;
    mass(1).forceY = -1.5f;
    size_t mark = kt::consoleMark();
    send("print");
    std::vector<std::string> lines = posts(mark);
    // The hinge angle is taken at mass 1, at (0,0), between the directions to (1,2) and (0,1). Its
    // size is atan(1/2) = 0.463648.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "list of 3 mass",
                         "number, Id, mobile, mass, damping, positionX Y, speedX Y, forcesX Y",
                         "masse 0: a, 0, 2.000000, 0.000000, 1.000000, 2.000000, 0.000000, 0.000000, 0.000000, "
                         "0.000000",
                         "masse 1: mass, 1, 1.000000, 0.250000, 0.000000, 0.000000, 0.500000, -0.500000, 1.500000, "
                         "-1.500000",
                         "masse 2: mass, 1, 1.000000, 0.000000, 0.000000, 1.000000, 0.000000, 0.000000, 0.000000, "
                         "0.000000",
                         "list of 4 link",
                         "number, Id, active, mass1, mass2, [mass3], K, D, Pow, L, Lmin, Lmax",
                         "link 0: s, 1, 0, 1, 2.000000, 0.000000, 1.000000, 2.236068, -1000000.000000, "
                         "1000000.000000",
                         "tLink 1: t, 1, 1, 2, 1.000000, 0.000000, 1.000000, 1.000000, 0.000000, 1000000.000000, "
                         "0.000000, 1.000000",
                         "tabLink 2: b, 1, 0, 2, 1.000000, 1.000000, kc, 2.000000, dc, 3.000000",
                         "hinge 3: h, 7, 0, 1, 2, 0.000000, 0.000000, 1.000000, -0.463648, -0.463648, -4.000000, "
                         "4.000000",
                     }));
    mark = kt::consoleMark();
    send("infosL");
    EXPECT_EQ(posts(mark), lines);
    EXPECT_TRUE(out->messages.empty());
}

}  // namespace
