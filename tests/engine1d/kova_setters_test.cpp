// Parameter setters of links and masses: every form, clamping, array fills
// and the layouts that fit no form.
#include <cmath>
#include <functional>

#include "kova_fixture.h"

namespace {

// Drives the parameter setters by message and reads the fields back from the link and mass
// records. The forms differ in how they pick elements: a plain index is clamped, an Id picks all
// its carriers, and an array fill spreads words over carriers or from an offset. chain() builds
// the usual test bed, and the plainSetters table runs the same checks over setters that differ
// only in selector and field. State carries over between sends, so their order within a test
// matters.
struct Setters : KovaTest
{
    // n masses at 0, 1, 2 .. and a link between each neighbour pair.
    void chain(int n, const std::string &id = "s")
    {
        for (int i = 0; i < n; i++) masses({static_cast<t_float>(i)});
        // Gives n - 1 links, none for n below 2. Each has length i - (i + 1) = -1, which is the L
        // that later tests expect.
        for (int i = 0; i + 1 < n; i++) send("link " + id + " " + std::to_string(i) + " " + std::to_string(i + 1));
    }
};

// The value fields the plain setters write, each read back per element.
struct PlainSetter
{
    const char *selector;
    bool onLinks;
    // Takes the fixture and an index rather than a record, so the element is looked up afresh at
    // each read.
    std::function<t_float(KovaTest &, int)> field;
};

// setL and addL read the same field. The addL row therefore starts from what the setL row left,
// and the loops below treat it as a sum.
const PlainSetter plainSetters[] = {
    {"setK", true, [](KovaTest &t, int i) { return t.link(i).K; }},
    {"setD", true, [](KovaTest &t, int i) { return t.link(i).D; }},
    {"setPow", true, [](KovaTest &t, int i) { return t.link(i).Pow; }},
    {"setDEnv", false, [](KovaTest &t, int i) { return t.mass(i).dEnv; }},
    {"setOverdamp", false, [](KovaTest &t, int i) { return t.mass(i).overdamp; }},
    {"setL", true, [](KovaTest &t, int i) { return t.link(i).L; }},
    {"addL", true, [](KovaTest &t, int i) { return t.link(i).L; }},
    {"setLKTab", true, [](KovaTest &t, int i) { return t.link(i).LKTab; }},
    {"setLDTab", true, [](KovaTest &t, int i) { return t.link(i).LDTab; }},
};

TEST_F(Setters, IndexFormClampsIntoItsOwnTable)
{
    chain(4);  // 4 masses, 3 links
    for (const PlainSetter &p : plainSetters)
    {
        // Index 7 must land on the last element of the setter's own table: link 2 or mass 3.
        int n = p.onLinks ? 3 : 4;
        // Read before the sends because addL builds on the old values. After the setL row the last
        // link holds 0.5, so addL 7 0.5 must give 1.
        t_float last = p.field(*this, n - 1), first = p.field(*this, 0), second = p.field(*this, 1);
        send(std::string(p.selector) + " 7 0.5");
        send(std::string(p.selector) + " -3 0.25");
        send(std::string(p.selector) + " 1.9 0.125");
        bool adds = std::string(p.selector) == "addL";
        EXPECT_EQ(p.field(*this, n - 1), adds ? last + 0.5f : 0.5f) << p.selector;
        EXPECT_EQ(p.field(*this, 0), adds ? first + 0.25f : 0.25f) << p.selector;
        EXPECT_EQ(p.field(*this, 1), adds ? second + 0.125f : 0.125f) << p.selector;
    }
    send("setDEnv", {kt::F(std::nanf("")), kt::F(9)});  // NaN index lands on 0
    EXPECT_EQ(mass(0).dEnv, 9.f);
    // Positive infinity clamps to the last link, whereas NaN above went to the first element.
    send("setK", {kt::F(HUGE_VALF), kt::F(9)});
    EXPECT_EQ(link(2).K, 9.f);
}

TEST_F(Setters, NothingToAddressOnEmptyTables)
{
    size_t mark = kt::consoleMark();
    for (const PlainSetter &p : plainSetters)
    {
        send(std::string(p.selector) + " 0 1");
        send(std::string(p.selector) + " s 1");
    }
    send("setDEnv 0.1");
    send("setL 0");
    send("setLCurrent 0");
    send("setFixed 0");
    send("setMassId 0 b");
    masses({0});
    // The mass count must not stand in for the link count. The check on dEnv also shows that the
    // all form sent earlier left nothing behind for later masses.
    send("setK 0 1");  // masses but no link
    EXPECT_EQ(mass(0).dEnv, 0.f);
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Setters, IdFormAddressesEveryCarrier)
{
    chain(3, "a");
    send("link b 0 2");
    send("link a 1 0");
    // Links 0, 1 and 3 carry a. Link 2 carries b and keeps its K of 0.
    send("setK a 2");
    send("setD zz 5");
    for (int i : {0, 1, 3}) EXPECT_EQ(link(i).K, 2.f) << i;
    EXPECT_EQ(link(2).K, 0.f);
    for (int i = 0; i < 4; i++) EXPECT_EQ(link(i).D, 0.f);
    // Masses made without a given Id answer to the Id mass.
    send("setOverdamp mass 0.5");
    for (int i = 0; i < 3; i++) EXPECT_EQ(mass(i).overdamp, 0.5f);
}

TEST_F(Setters, DEnvAllForm)
{
    masses({0, 1, 2});
    send("setDEnv 0.1");
    for (int i = 0; i < 3; i++) EXPECT_EQ(mass(i).dEnv, 0.1f);
    send("setOverdamp 0.1");  // only "setDEnv" has an all form
    send("setK 0.1");
    for (int i = 0; i < 3; i++) EXPECT_EQ(mass(i).overdamp, 0.f);
}

TEST_F(Setters, IdArrayFillTakesOneWordPerCarrier)
{
    ASSERT_NE(kt::makeArray("setters_w3", 3), nullptr);
    kt::writeArray("setters_w3", {1, 2, 3});
    masses({0, 1, 2, 3, 4, 5});
    for (int i = 0; i < 5; i++) send("link " + std::string(i == 1 ? "b" : "a") + " " + std::to_string(i) + " 5");
    // Words are counted per carrier, not per link number: link 1 uses none, so links 0, 2 and 3
    // get 1 * 2, 2 * 2 and 3 * 2.
    send("setK a setters_w3 2");
    // links a: 0, 2, 3, 4; the array ends after the third of them
    EXPECT_EQ(link(0).K, 2.f);
    EXPECT_EQ(link(1).K, 0.f);
    EXPECT_EQ(link(2).K, 4.f);
    EXPECT_EQ(link(3).K, 6.f);
    EXPECT_EQ(link(4).K, 0.f);
    send("setD b setters_w3 sym 7");  // a symbol leaves the scale at 1
    EXPECT_EQ(link(1).D, 1.f);
    send("setDEnv mass setters_w3 0.5");
    EXPECT_EQ(mass(0).dEnv, 0.5f);
    EXPECT_EQ(mass(2).dEnv, 1.5f);
    EXPECT_EQ(mass(3).dEnv, 0.f);
    send("setL a setters_w3");
    EXPECT_EQ(link(3).L, 3.f);
    // The scaled word is added to the stored length: link 3 holds 3 and gets 3 * -1, which makes
    // 0.
    send("addL a setters_w3 -1");
    EXPECT_EQ(link(3).L, 0.f);
    EXPECT_EQ(link(4).L, 4.f - 5.f);  // untouched: its length at creation
}

TEST_F(Setters, OffsetArrayFillStaysInsideTheTable)
{
    ASSERT_NE(kt::makeArray("setters_w10", 10), nullptr);
    kt::writeArray("setters_w10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    chain(6);  // 5 links
    // Word i goes to link 2 + i, so links 2 to 4 take 1, 2 and 3 and the other seven words are
    // dropped.
    send("setK 2 setters_w10");
    EXPECT_EQ(link(1).K, 0.f);
    EXPECT_EQ(link(2).K, 1.f);
    EXPECT_EQ(link(4).K, 3.f);
    // An offset past the end is not clamped as an index would be; clamping would have written to
    // link 4.
    send("setD 5 setters_w10");
    for (int i = 0; i < 5; i++) EXPECT_EQ(link(i).D, 0.f);
    // below element 0 the words are skipped, the rest land from 0 on
    send("setD -2 setters_w10");
    EXPECT_EQ(link(0).D, 3.f);
    EXPECT_EQ(link(4).D, 7.f);
    // These offsets don't fit an int, and C++ leaves such a conversion undefined, so the range has
    // to be tested on the float. NaN also writes nothing here, though as a plain index it means 0.
    send("setPow -1e30 setters_w10");
    send("setPow 1e30 setters_w10");
    send("setPow", {kt::F(std::nanf("")), kt::S("setters_w10")});
    for (int i = 0; i < 5; i++) EXPECT_EQ(link(i).Pow, 1.f);
    // Eight words are skipped; 9 * 0.5 and 10 * 0.5 land on masses 0 and 1, and then the array
    // ends.
    send("setDEnv -8 setters_w10 0.5");
    EXPECT_EQ(mass(0).dEnv, 4.5f);
    EXPECT_EQ(mass(1).dEnv, 5.f);
    EXPECT_EQ(mass(2).dEnv, 0.f);
}

TEST_F(Setters, ArrayFillErrorsChangeNothing)
{
    chain(3);
    size_t mark = kt::consoleMark();
    send("setK s nowhere");
    send("setK 0 nowhere 2");
    EXPECT_EQ(errors(mark), (std::vector<std::string>{"nowhere: no such array", "nowhere: no such array"}));
    EXPECT_EQ(link(0).K, 0.f);
}

TEST_F(Setters, LayoutsThatFitNoForm)
{
    ASSERT_NE(kt::makeArray("setters_w1", 1), nullptr);
    kt::writeArray("setters_w1", {9});
    chain(3);
    masses({5}, "m");
    // Mass 3 starts fixed so that a wrongly accepted setMobile would show, just as mobile mass 0
    // would reveal a wrongly accepted setFixed.
    send("setFixed m");
    const t_float lkTab = link(0).LKTab;
    size_t mark = kt::consoleMark();
    send("setK 0 1 2");
    send("setK");
    send("setK s");
    send("setD s 1 extra");
    send("setOverdamp m setters_w1");
    send("setOverdamp 0 setters_w1");
    send("setL 0 setters_w1");
    send("addL 0 setters_w1");
    send("setLKTab s setters_w1");
    send("setLCurrent 0 setters_w1");
    send("setLCurrent 0 1 2");
    send("setFixed");
    send("setFixed 0 1");
    send("setMobile m m");
    send("setMobile 3 1");
    send("setMobile");
    send("setMassId 0");
    send("setMassId 0 1");
    send("setLinkId s t u");
    for (int i = 0; i < 2; i++)
    {
        EXPECT_EQ(link(i).K, 0.f);
        EXPECT_EQ(link(i).D, 0.f);
        EXPECT_EQ(link(i).L, -1.f);
        EXPECT_EQ(link(i).Id, gensym("s"));
    }
    EXPECT_EQ(link(0).LKTab, lkTab);
    EXPECT_EQ(mass(3).overdamp, 0.f);
    EXPECT_EQ(mass(0).overdamp, 0.f);
    EXPECT_EQ(mass(3).mobile, 0);
    EXPECT_EQ(mass(0).mobile, 1);
    EXPECT_EQ(mass(0).Id, gensym("mass"));
    // A layout that fits no form is dropped silently, unlike a missing array, which prints an
    // error.
    EXPECT_TRUE(kt::consoleSince(mark).empty());
}

TEST_F(Setters, CurrentLengthIsTheSignedLengthOfTheStep)
{
    masses({3, 1});
    send("link s 0 1 1");  // L = 2, at rest
    send("setL 0 5");
    send("setL 0");
    EXPECT_EQ(link(0).L, 2.f);
    // Without a value, addL adds the current length to L: 2 + 2 = 4.
    send("addL 0");
    EXPECT_EQ(link(0).L, 4.f);
    // "setL i" leaves the link at rest: a step brings no force
    send("setL 0");
    mass(0).mobile = mass(1).mobile = 0;
    send("bang");
    EXPECT_EQ(link(0).forceX, 0.f);
    EXPECT_EQ(mass(0).forceX, 0.f);

    // the Id forms measure each carrier on its own
    masses({-4, 6});
    send("link s 2 3");
    send("link t 1 3");
    send("setL s 7");
    // Link 0 measures 3 - 1 = 2 and link 1 measures -4 - 6 = -10. The addL below then doubles link
    // 1 to -20.
    send("setL s");
    EXPECT_EQ(link(0).L, 2.f);
    EXPECT_EQ(link(1).L, -10.f);
    send("addL s");
    EXPECT_EQ(link(1).L, -20.f);
    EXPECT_EQ(link(2).L, -5.f);
    // the current positions count, not the length of the last step
    mass(3).posX = 2;
    send("setL 2");
    EXPECT_EQ(link(2).L, -1.f);
    // Only L is rewritten; the length stored by the last step is left for the next one.
    EXPECT_EQ(link(2).prevLength, -5.f);
}

TEST_F(Setters, LCurrentFromTheLastStep)
{
    masses({0, 2});
    send("link s 1 0");  // prevLength 2
    link(0).L = 1;
    mass(1).posX = 100;  // not measured: the last step's length counts
    send("setLCurrent 0 0.25");
    EXPECT_EQ(link(0).L, 1.25f);
    link(0).L = 1;
    // The factor is not limited to 0..1. With L 1 and prevLength 2, 1.5 goes beyond the stored
    // length: -0.5 * 1 + 1.5 * 2 = 2.5.
    send("setLCurrent 0 1.5");
    EXPECT_EQ(link(0).L, 2.5f);
    send("setLCurrent s 0");
    EXPECT_EQ(link(0).L, 2.5f);
    link(0).L = 1;
    // Leaving out the factor acts like 1, so L becomes prevLength.
    send("setLCurrent 0");
    EXPECT_EQ(link(0).L, 2.f);
    link(0).L = 0.3f;
    link(0).prevLength = 0.7f;
    send("setLCurrent s 0.1");
    // The comparison is exact, so both products are formed in float, in this shape; another way of
    // writing the blend could round differently.
    t_float a = (1 - 0.1f) * 0.3f, b = 0.1f * 0.7f;
    EXPECT_EQ(link(0).L, a + b);
    send("setLCurrent s");
    EXPECT_EQ(link(0).L, 0.7f);
}

TEST_F(Setters, CurveScalesAreKeptAboveZero)
{
    chain(3);
    // Zero and negative scales are replaced by 1, not by their absolute value: -2 is stored as 1.
    const std::pair<t_float, t_float> cases[] = {{-2, 1}, {0, 1}, {0.5f, 0.5f}, {3, 3}};
    for (auto [given, stored] : cases)
    {
        send("setLKTab", {kt::F(0), kt::F(given)});
        send("setLDTab", {kt::S("s"), kt::F(given)});
        EXPECT_EQ(link(0).LKTab, stored) << given;
        EXPECT_EQ(link(1).LDTab, stored) << given;
    }
}

TEST_F(Setters, RenamingComparesWithTheMessagesSymbol)
{
    send("mass a");
    send("mass x");
    send("mass a");
    // Mass 0 is renamed first. Comparing against its Id after that would look for b and miss mass
    // 2, so the search must hold on to the symbol from the message.
    send("setMassId a b");
    EXPECT_EQ(mass(0).Id, gensym("b"));
    EXPECT_EQ(mass(1).Id, gensym("x"));
    EXPECT_EQ(mass(2).Id, gensym("b"));
    send("setMassId 9 c");
    EXPECT_EQ(mass(2).Id, gensym("c"));
    send("setMassId b b");
    EXPECT_EQ(mass(0).Id, gensym("b"));

    send("link p 0 1");
    send("link q 1 2");
    // -4 clamps to link 0, so both links carry q before the next rename.
    send("setLinkId -4 q");
    send("setLinkId q r");
    EXPECT_EQ(link(0).Id, gensym("r"));
    EXPECT_EQ(link(1).Id, gensym("r"));
}

TEST_F(Setters, FixedAndMobile)
{
    masses({0, 0, 0}, "a");
    masses({0}, "b");
    send("setFixed a");
    for (int i = 0; i < 3; i++) EXPECT_EQ(mass(i).mobile, 0) << i;
    EXPECT_EQ(mass(3).mobile, 1);
    send("setMobile 1.5");
    EXPECT_EQ(mass(1).mobile, 1);
    send("setFixed 99");
    EXPECT_EQ(mass(3).mobile, 0);
    // speed and force stay, and a fixed mass does not move
    mass(3).speedX = 2;
    mass(3).forceX = 3;
    send("bang");
    EXPECT_EQ(mass(3).posX, 0.f);
    send("setMobile b");
    EXPECT_EQ(mass(3).speedX, 2.f);
    EXPECT_EQ(mass(3).forceX, 3.f);
    // The kept force and speed now take effect: speed 2 + 3 = 5, and position 0 + 5 = 5. Had the
    // fixed step cleared the force, the mass would stop at 2.
    send("bang");
    EXPECT_EQ(mass(3).posX, 5.f);
}

TEST_F(Setters, ValuesAreStoredUnchecked)
{
    chain(2);
    send("setK 0 -3");
    send("setD", {kt::F(0), kt::F(std::nanf(""))});
    send("setPow", {kt::F(0), kt::F(-HUGE_VALF)});
    send("setLKTab", {kt::F(0), kt::F(std::nanf(""))});  // NaN is not <= 0
    EXPECT_EQ(link(0).K, -3.f);
    // NaN never equals itself, so EXPECT_EQ could not confirm it.
    EXPECT_TRUE(std::isnan(link(0).D));
    EXPECT_EQ(link(0).Pow, -HUGE_VALF);
    EXPECT_TRUE(std::isnan(link(0).LKTab));
}

}  // namespace
