// Element selection (index, the two ranges, Id, all, array fills) through
// the parameter setters.
#include <limits>

#include "kova2d_fixture.h"

namespace {

// The tests drive the engine with text messages and then read its tables back whole. Comparing the
// full list of values catches a write outside the selection as well as a missing one. Most cases
// first put the table in a known state, because the messages of a loop all act on the same engine.
struct Setters2d : Kova2dTest
{
    // n links in a row of n + 1 masses, and their K.
    void chain(int n)
    {
        // The masses come first because each link names its two ends by index: link i joins masses
        // i and i + 1.
        for (int i = 0; i <= n; i++) masses({{t_float(i), 0}});
        for (int i = 0; i < n; i++) send("link s " + std::to_string(i) + " " + std::to_string(i + 1));
    }
    std::vector<t_float> Ks()
    {
        std::vector<t_float> v;
        for (int i = 0; i < k->nbLink; i++) v.push_back(link(i).K);
        return v;
    }
    std::vector<int> mobiles()
    {
        std::vector<int> v;
        for (int i = 0; i < k->nbMass; i++) v.push_back(mass(i).mobile);
        return v;
    }
};

TEST_F(Setters2d, IndexClampsAndTheHalfOpenRangeClampsIntoTheTable)
{
    chain(10);
    struct Case
    {
        const char *message;
        std::vector<int> set;
    } cases[] = {
        {"setK 7 1", {7}},      {"setK 99 1", {9}},     {"setK -3 1", {0}},     {"setK 1.9 1", {1}},
        {"setK 2 5 1", {2, 3, 4}}, {"setK 8 20 1", {8, 9}}, {"setK -3 2 1", {0, 1}}, {"setK 5 2 1", {}},
        {"setK 12 15 1", {}},   {"setK 2 2 1", {}},     {"setK 1 2 3 4", {}},   {"setK 1", {}},
        {"setK", {}},
    };
    for (const Case &c : cases)
    {
        // The half-open range 0 to 10 covers all ten links. Without this reset, a case that should
        // select nothing would still see the ones left by the case before it.
        send("setK 0 10 0");
        send(c.message);
        std::vector<t_float> expected(10, 0);
        for (int i : c.set) expected[i] = 1;
        EXPECT_EQ(Ks(), expected) << c.message;
    }
    const t_float NaN = std::numeric_limits<t_float>::quiet_NaN();
    send("setK 0 10 0");
    send("setK", {kt::F(NaN), kt::F(1)});  // NaN lands on the first element
    // 3e9 does not fit a 32-bit int, yet it must clamp to the last link like any index that is too
    // large.
    send("setK", {kt::F(3e9f), kt::F(2)});
    EXPECT_EQ(link(0).K, 1.f);
    EXPECT_EQ(link(9).K, 2.f);
}

TEST_F(Setters2d, InclusiveRangesOfSetFixedAndSetLCurrent)
{
    for (int i = 0; i < 6; i++) masses({{0, 0}});
    struct Case
    {
        const char *message;
        std::vector<int> mobile;
    } cases[] = {
        {"setFixed 2 5", {1, 1, 0, 0, 0, 0}}, {"setFixed 3 1", {1, 1, 1, 0, 1, 1}},
        {"setFixed 10 20", {1, 1, 1, 1, 1, 0}}, {"setFixed -2 0", {0, 1, 1, 1, 1, 1}},
        {"setFixed 4", {1, 1, 1, 1, 0, 1}},   {"setMobile 2 5", {0, 0, 1, 1, 1, 0}},
        {"setMobile 3 1", {0, 0, 0, 0, 0, 0}}, {"setMobile 0 4", {1, 1, 1, 1, 0, 0}},
        {"setMobile 1", {0, 1, 0, 0, 0, 0}},  {"setFixed", {1, 1, 1, 1, 1, 1}},
    };
    for (const Case &c : cases)
    {
        // Each message is tested from the opposite state, or its effect would not show. The bounds
        // differ because "setMobile" excludes its end and "setFixed" includes it: 0 6 and 0 5 both
        // cover the six masses.
        const char *reset = std::string(c.message).rfind("setFixed", 0) == 0 ? "setMobile 0 6" : "setFixed 0 5";
        send(reset);
        send(c.message);
        EXPECT_EQ(mobiles(), c.mobile) << c.message;
    }
    masses({{0, 0}}, "a");
    send("setFixed a");
    EXPECT_EQ(mass(6).mobile, 0);
    send("setMobile a");
    EXPECT_EQ(mass(6).mobile, 1);

    // An empty table has no first or last element to clamp onto, so both messages must return
    // without touching one.
    make("");
    send("setFixed 1 3");  // empty table
    send("setLCurrent 0 1 1");
    EXPECT_EQ(k->nbMass, 0);
}

TEST_F(Setters2d, IdAndAllForms)
{
    masses({{0, 0}, {1, 0}}, "a");
    masses({{2, 0}}, "b");
    // The Id "a" returns after a "b", so a selection by Id has to scan the whole table instead of
    // stopping at the first mismatch.
    masses({{3, 0}}, "a");
    send("setDEnv a 0.5");
    EXPECT_EQ(mass(0).dEnv, 0.5f);
    EXPECT_EQ(mass(2).dEnv, 0.f);
    EXPECT_EQ(mass(3).dEnv, 0.5f);
    send("setDEnvOffset 3 0.5");
    EXPECT_EQ(mass(3).dEnvOffset, 0.5f);
    // A lone float is the value for every mass, not an index.
    send("setDEnvOffset 0.25");
    for (int i = 0; i < 4; i++) EXPECT_EQ(mass(i).dEnvOffset, 0.25f);
    send("setOverdamp 1 3 2");
    EXPECT_EQ(mass(0).overdamp, 0.f);
    EXPECT_EQ(mass(1).overdamp, 2.f);
    EXPECT_EQ(mass(2).overdamp, 2.f);
    send("setOverdamp 4");  // no all form
    EXPECT_EQ(mass(0).overdamp, 0.f);
    send("setDEnv nobody 3");
    EXPECT_EQ(mass(2).dEnv, 0.f);
}

TEST_F(Setters2d, ArrayFills)
{
    chain(5);
    // Link 1 keeps the Id "s". An Id fill gives the next word to each match, not to each index:
    // with w3, links 0, 2 and 3 take 1, 2 and 3, and link 4 keeps its 0 because the words have run
    // out. A float after the array name scales the words.
    for (int i : {0, 2, 3, 4}) link(i).Id = gensym("a");
    ASSERT_NE(kt::makeArray("w3", 3), nullptr);
    kt::writeArray("w3", {1, 2, 3});
    ASSERT_NE(kt::makeArray("w10", 10), nullptr);
    kt::writeArray("w10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    struct Case
    {
        const char *message;
        std::vector<t_float> K;
    } cases[] = {
        {"setK a w3", {1, 0, 2, 3, 0}},
        {"setK a w3 2", {2, 0, 4, 6, 0}},
        {"setK a w3 x", {1, 0, 2, 3, 0}},
        {"setK 2 w10", {0, 0, 1, 2, 3}},
        {"setK 5 w10", {0, 0, 0, 0, 0}},
        {"setK -8 w10", {9, 10, 0, 0, 0}},
        {"setK 3e9 w10", {0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases)
    {
        send("setK 0 5 0");
        send(c.message);
        EXPECT_EQ(Ks(), c.K) << c.message;
    }
    send("setK 0 5 0");
    // As an offset NaN fills nothing, whereas as an index it selects the first link. With numeric
    // offsets, link i takes word i - offset, so -8 starts at word 8, which holds 9.
    send("setK", {kt::F(std::numeric_limits<t_float>::quiet_NaN()), kt::S("w10")});
    EXPECT_EQ(Ks(), std::vector<t_float>(5, 0));

    size_t mark = kt::consoleMark();
    // Four links match, but the missing array is reported once.
    send("setD a nowhere");
    EXPECT_EQ(errors(mark), std::vector<std::string>{"nowhere: no such array"});
    send("setOverdamp 0 w3");  // no offset fill
    EXPECT_EQ(mass(0).overdamp, 0.f);
    send("setOverdamp mass w3");
    EXPECT_EQ(mass(2).overdamp, 3.f);
    // The offset is 1, so mass 3 takes word 2.
    send("setDEnvOffset 1 w3");
    EXPECT_EQ(mass(3).dEnvOffset, 3.f);
}

TEST_F(Setters2d, RestLengthsFromTheLastStep)
{
    masses({{0, 0}, {3, 4}, {0, 1}});
    send("link s 0 1");
    link(0).L = 1;
    // The ends are 5 apart, so a stored length of 2 shows whether a message reads the last step or
    // measures again. "setLCurrent" moves L by the ratio towards the stored length: 1 + 0.25 x (2
    // - 1) = 1.25.
    link(0).prevLength = 2;
    send("setLCurrent 0 0.25");
    EXPECT_EQ(link(0).L, 1.25f);
    send("setL 0 1");
    mass(1).posX = 30;  // the one-atom forms do not measure again
    send("setL 0");
    EXPECT_EQ(link(0).L, 2.f);
    send("addL 0");
    EXPECT_EQ(link(0).L, 4.f);
    send("addL 0 0.5");
    EXPECT_EQ(link(0).L, 4.5f);
    // Three atoms make a half-open range: 0 to 1 is link 0 alone, which gains 0.5.
    send("addL 0 1 0.5");
    EXPECT_EQ(link(0).L, 5.f);
    send("setLCurrent s");
    EXPECT_EQ(link(0).L, 2.f);

    send("hinge h 0 1 2");
    link(1).L = 3;
    // For a hinge the wrapped difference counts: from 3 to -3 is 0.283185 once a turn is added, so
    // the rest angle moves a little forward instead of swinging back by 6.
    link(1).prevLength = -3;
    send("setLCurrent 1 1");
    EXPECT_EQ(link(1).L, 3.283185f);  // the measured angle plus one turn
    link(1).L = 3;
    send("setLCurrent 0 1 0");  // inclusive range, ratio 0
    EXPECT_EQ(link(1).L, 3.f);
}

// "setLCurrent" takes an inclusive range: a reversed pair reaches its first
// link, a pair past the end the last one.
TEST_F(Setters2d, SetLCurrentRangeIsInclusive)
{
    chain(10);
    struct Case
    {
        const char *message;
        std::vector<int> set;
    } cases[] = {
        {"setLCurrent 4 1 1", {4}}, {"setLCurrent 2 4 1", {2, 3, 4}}, {"setLCurrent 20 30 1", {9}},
        {"setLCurrent -2 0 1", {0}}, {"setLCurrent 1 2 0.5 1", {}},
    };
    for (const Case &c : cases)
    {
        for (int i = 0; i < 10; i++)
        {
            // L starts at 0 and the stored length is 2, so a ratio of 1 leaves exactly 2 on each
            // selected link.
            link(i).L = 0;
            link(i).prevLength = 2;
        }
        send(c.message);
        std::vector<t_float> expected(10, 0), L;
        for (int i : c.set) expected[i] = 2;
        for (int i = 0; i < 10; i++) L.push_back(link(i).L);
        EXPECT_EQ(L, expected) << c.message;
    }
}

TEST_F(Setters2d, CurveScalesAndRenames)
{
    chain(5);
    // A scale of zero or below is stored as 1, as the -1 here and the 0 further down show.
    send("setLKTab 0 3 -1");
    send("setLDTab 4 0.5");
    for (int i = 0; i < 5; i++) link(i).LKTab += 0;
    EXPECT_EQ(link(0).LKTab, 1.f);
    EXPECT_EQ(link(2).LKTab, 1.f);
    EXPECT_EQ(link(3).LKTab, 0.f);  // half-open: the range ends before 3
    EXPECT_EQ(link(4).LDTab, 0.5f);
    // Starting from 7 proves that the 1 read afterwards was written by the message.
    link(3).LKTab = 7;
    send("setLKTab 3 0");
    EXPECT_EQ(link(3).LKTab, 1.f);

    send("setLinkId 0 2 drum");
    EXPECT_EQ(link(0).Id, gensym("drum"));
    EXPECT_EQ(link(1).Id, gensym("drum"));
    EXPECT_EQ(link(2).Id, gensym("s"));
    // This turns links 0 and 1 back to "s", so all five links share the Id that the next message
    // replaces.
    send("setLinkId drum s");
    send("setLinkId s drum");  // every link matched the message's own symbol
    for (int i = 0; i < 5; i++) EXPECT_EQ(link(i).Id, gensym("drum"));
    // Index 9 clamps to the last of the six masses.
    send("setMassId 9 last");
    EXPECT_EQ(mass(5).Id, gensym("last"));
    send("setMassId 1 2 3");  // the new Id must be a symbol
    EXPECT_EQ(mass(1).Id, gensym("mass"));
}

}  // namespace
