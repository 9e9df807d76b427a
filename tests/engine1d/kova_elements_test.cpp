// "mass", "link", "tabLink", "delLink", "delMass".
#include "kova_fixture.h"

namespace {

using Elements = KovaTest;

// Ends of every link, as mass indices, for compact comparisons.
std::vector<std::pair<int, int>> ends(t_kova *k)
{
    std::vector<std::pair<int, int>> e;
    // Reads num through the link's pointers, so the result shows both that a pointer leads to the
    // right slot and that the slot was renumbered.
    for (int i = 0; i < k->nbLink; i++) e.push_back({k->links[i].mass1->num, k->links[i].mass2->num});
    return e;
}

using Ends = std::vector<std::pair<int, int>>;

// The atoms are Id, mobile, M and position, and those left out take defaults. The table keeps the
// inverse of M, so M 2 is stored as 0.5.
TEST_F(Elements, MassArgumentsByPositionAndType)
{
    send("mass a 0 2 5");
    // A float in the Id's place is not used as another argument: the Id becomes "mass" and the
    // rest stay at their defaults.
    send("mass 3");
    send("mass b 1 -2");
    send("mass c 0.5 0 x");
    // Built from atoms to pass a real NaN. NaN is not <= 0, so it is not replaced by 1 and its
    // inverse is NaN too. The 7 shows that mobile is stored as given, not reduced to 0 or 1.
    send("mass", {kt::S("d"), kt::F(7), kt::F(std::nanf("")), kt::F(1)});
    ASSERT_EQ(k->nbMass, 5);
    EXPECT_EQ(mass(0).Id, gensym("a"));
    EXPECT_EQ(mass(0).mobile, 0);
    EXPECT_EQ(mass(0).invMass, 0.5f);
    EXPECT_EQ(mass(0).posX, 5.f);
    EXPECT_EQ(mass(1).Id, gensym("mass"));
    EXPECT_EQ(mass(1).mobile, 1);
    EXPECT_EQ(mass(1).invMass, 1.f);
    EXPECT_EQ(mass(1).posX, 0.f);
    EXPECT_EQ(mass(2).invMass, 1.f);  // M <= 0 becomes 1
    EXPECT_EQ(mass(3).mobile, 0);
    EXPECT_EQ(mass(3).invMass, 1.f);  // M = 0
    EXPECT_EQ(mass(3).posX, 0.f);     // a symbol keeps the default
    EXPECT_EQ(mass(4).mobile, 7);
    EXPECT_TRUE(std::isnan(mass(4).invMass));  // NaN mass kept
    for (int i = 0; i < 5; i++)
    {
        EXPECT_EQ(mass(i).num, i);
        EXPECT_EQ(mass(i).speedX, 0.f);
        EXPECT_EQ(mass(i).forceX, 0.f);
        EXPECT_EQ(mass(i).dEnv, 0.f);
        EXPECT_EQ(mass(i).overdamp, 0.f);
    }
}

TEST_F(Elements, LinkStartsAtRestWithDefaults)
{
    masses({0, 3});
    send("link s 0 1");
    ASSERT_EQ(k->nbLink, 1);
    const LinkRecord1D &l = link(0);
    EXPECT_EQ(l.Id, gensym("s"));
    EXPECT_EQ(l.kind, LINK_PLAIN);
    EXPECT_EQ(l.active, 1);
    // Lengths are signed, first end minus second: 0 - 3 = -3. With prevLength equal to L, a new
    // link starts with neither stretch nor change of length.
    EXPECT_EQ(l.L, -3.f);
    EXPECT_EQ(l.prevLength, -3.f);
    EXPECT_EQ(l.K, 0.f);
    EXPECT_EQ(l.D, 0.f);
    EXPECT_EQ(l.Pow, 1.f);
    EXPECT_EQ(l.Lmin, -1000000.f);
    EXPECT_EQ(l.Lmax, 1000000.f);
    EXPECT_EQ(l.mass1, &mass(0));
    EXPECT_EQ(l.mass2, &mass(1));
}

TEST_F(Elements, LinkParametersByCount)
{
    masses({0, 1});
    // After the two ends come K, D, Pow, Lmin and Lmax, in that order.
    send("link s 0 1 2 3 4 5 6");
    EXPECT_EQ(link(0).K, 2.f);
    EXPECT_EQ(link(0).D, 3.f);
    EXPECT_EQ(link(0).Pow, 4.f);
    EXPECT_EQ(link(0).Lmin, 5.f);
    EXPECT_EQ(link(0).Lmax, 6.f);
    send("link s 0 1 k d p q r");  // symbols: K and D keep defaults, the rest read as 0
    EXPECT_EQ(link(1).K, 0.f);
    EXPECT_EQ(link(1).D, 0.f);
    EXPECT_EQ(link(1).Pow, 0.f);
    EXPECT_EQ(link(1).Lmin, 0.f);
    EXPECT_EQ(link(1).Lmax, 0.f);
    send("link 5 0 1");  // a float Id gives "link"
    EXPECT_EQ(link(2).Id, gensym("link"));
}

TEST_F(Elements, LinkEndForms)
{
    masses({0, 1, 2});
    // Three refusals that must leave the table empty: both ends on one mass, an index past the
    // last mass, and a negative index.
    send("link s 1 1");
    send("link s 0 3");
    send("link s -1 0");
    EXPECT_EQ(k->nbLink, 0);
    send("link s");  // too few atoms: masses 0 and 1
    EXPECT_EQ(ends(k), (Ends{{0, 1}}));
    send("link s 0 1.5 x");  // a symbol in K's place
    // Indices are cut, not rounded: 2.9 selects mass 2, as 1.5 selected mass 1 above. The repeated
    // pair (0,1) is kept as a link of its own.
    send("link s 2.9 0");
    EXPECT_EQ(ends(k), (Ends{{0, 1}, {0, 1}, {2, 0}}));
}

TEST_F(Elements, LinkFallsBackToMassesZeroAndOne)
{
    send("link s");  // no masses: refused
    EXPECT_EQ(k->nbLink, 0);
    masses({0});
    send("link s");  // one mass: refused
    EXPECT_EQ(k->nbLink, 0);
    masses({1, 2});
    // Mass 2 exists and the atoms are enough in number, so getting (0,1) instead of (2,0) shows
    // that the odd type alone causes the fallback.
    std::vector<t_atom> odd = {kt::S("s"), kt::F(2), kt::F(0)};
    SETPOINTER(&odd[1], nullptr);  // a type that fits no end form
    send("link", odd);
    EXPECT_EQ(ends(k), (Ends{{0, 1}}));
}

TEST_F(Elements, LinkIdForms)
{
    send("mass a");
    send("mass b");
    send("mass a");
    // The Id matches masses 0 and 2, and each is linked to mass 1, in table order.
    send("link s a 1");
    EXPECT_EQ(ends(k), (Ends{{0, 1}, {2, 1}}));
    send("reset");

    masses({0, 1, 2}, "a");
    // With the same Id at both ends, each pair is linked once, lower index first: three masses
    // give three links, not nine or six.
    send("link s a a");
    EXPECT_EQ(ends(k), (Ends{{0, 1}, {0, 2}, {1, 2}}));
    send("reset");

    send("mass a");
    send("mass a");
    send("mass b");
    send("link s a b");
    EXPECT_EQ(ends(k), (Ends{{0, 2}, {1, 2}}));
    send("link t 0 a");  // (0,0) refused, then (0,1)
    EXPECT_EQ(ends(k), (Ends{{0, 2}, {1, 2}, {0, 1}}));
    // The ends keep the order of the message, so mass 2, the only b, comes first in both new
    // links. This matters because the sign of the length depends on it.
    send("link u b a");
    EXPECT_EQ(ends(k), (Ends{{0, 2}, {1, 2}, {0, 1}, {2, 0}, {2, 1}}));
    send("link v zz zz");
    EXPECT_EQ(k->nbLink, 5);
}

TEST_F(Elements, TabLinkStoresItsCurves)
{
    masses({0, 1});
    // Each curve name is followed by its scale; a scale of 0 or below, here 0 and -3, is stored as
    // 1.
    send("tabLink t 0 1 kc 0 dc -3");
    ASSERT_EQ(k->nbLink, 1);
    const LinkRecord1D &l = link(0);
    EXPECT_EQ(l.kind, LINK_TAB);
    EXPECT_EQ(l.KTab, gensym("kc"));
    EXPECT_EQ(l.DTab, gensym("dc"));
    EXPECT_EQ(l.LKTab, 1.f);
    EXPECT_EQ(l.LDTab, 1.f);
    EXPECT_EQ(l.K, 1.f);
    EXPECT_EQ(l.D, 1.f);
    EXPECT_EQ(l.Pow, 1.f);
    EXPECT_EQ(l.L, -1.f);
    // A refused tabLink must not touch the link already stored, so its curve name is checked
    // again.
    send("tabLink t 0 0 kx 1 dx 1");
    EXPECT_EQ(k->nbLink, 1);
    EXPECT_EQ(link(0).KTab, gensym("kc"));
    // A float Id gives the empty symbol here, whereas "link" falls back to its own name. The scale
    // 0.5 is kept, and so is NaN, which is not <= 0.
    send("tabLink", {kt::F(3), kt::F(1), kt::F(0), kt::S("kc"), kt::F(0.5f), kt::S("dc"), kt::F(std::nanf(""))});
    ASSERT_EQ(k->nbLink, 2);
    EXPECT_EQ(link(1).Id, &s_);
    EXPECT_EQ(link(1).LKTab, 0.5f);
    EXPECT_TRUE(std::isnan(link(1).LDTab));
}

TEST_F(Elements, TabLinkNeedsThreeAtomsAndEndsOfKnownTypes)
{
    masses({0, 1});
    send("tabLink");
    send("tabLink t");
    send("tabLink t 0");
    // Unlike "link", an end of an odd type does not fall back to masses 0 and 1: no link is made.
    std::vector<t_atom> odd = {kt::S("t"), kt::F(0), kt::F(1)};
    SETPOINTER(&odd[2], nullptr);
    send("tabLink", odd);
    EXPECT_EQ(k->nbLink, 0);
    send("tabLink t 0 1");  // curves named by the empty symbol
    ASSERT_EQ(k->nbLink, 1);
    EXPECT_EQ(link(0).KTab, &s_);
}

TEST_F(Elements, TabLinkIdForms)
{
    masses({0, 1, 2}, "a");
    send("tabLink t a a kc 2 dc 3");
    EXPECT_EQ(ends(k), (Ends{{0, 1}, {0, 2}, {1, 2}}));
    // One message made all three links, and each must carry the scales.
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(link(i).LKTab, 2.f);
        EXPECT_EQ(link(i).LDTab, 3.f);
    }
}

TEST_F(Elements, DelMassRepointsTheRemainingLinks)
{
    masses({0, 1, 2, 3});
    send("link s 0 1");
    send("link s 2 3");
    send("link s 0 3");
    // Link 0-1 goes with its mass. Masses 2 and 3 move down a slot, so link 2-3 becomes 1-2 and
    // link 0-3 becomes 0-2; pointers left alone would lead to the wrong mass or past the end.
    send("delMass 1");
    EXPECT_EQ(k->nbMass, 3);
    EXPECT_EQ(ends(k), (Ends{{1, 2}, {0, 2}}));
    for (int i = 0; i < 3; i++) EXPECT_EQ(mass(i).num, i);
    EXPECT_EQ(mass(1).posX, 2.f);
    EXPECT_EQ(link(0).mass1, &mass(1));
    // Three masses remain, so 3 is already out of range. Like a negative or absent index, it
    // deletes nothing.
    send("delMass 3");
    send("delMass -1");
    send("delMass");
    EXPECT_EQ(k->nbMass, 3);
}

TEST_F(Elements, DelMassById)
{
    send("mass a 1 1 0");
    send("mass b 1 1 1");
    send("mass a 1 1 2");
    send("mass c 1 1 3");
    send("mass b 1 1 4");
    send("link s 0 1");  // a-b: removed
    send("link s 1 3");  // b-c: removed
    send("link s 0 3");  // a-c
    send("link s 2 0");  // a-a
    // Slots 1 and 4 go, and the masses from slots 0, 2 and 3 close up to 0, 1 and 2. So a-c turns
    // from 0-3 into 0-2, and a-a from 2-0 into 1-0.
    send("delMass b");
    EXPECT_EQ(k->nbMass, 3);
    EXPECT_EQ(ends(k), (Ends{{0, 2}, {1, 0}}));
    for (int i = 0; i < 3; i++) EXPECT_EQ(mass(i).num, i);
    EXPECT_EQ(mass(2).posX, 3.f);
    EXPECT_EQ(link(0).mass2, &mass(2));
    // Both remaining links touch an a, so none survives, and c moves down to slot 0.
    send("delMass a");
    EXPECT_EQ(k->nbMass, 1);
    EXPECT_EQ(k->nbLink, 0);
    EXPECT_EQ(mass(0).Id, gensym("c"));
}

TEST_F(Elements, DelLinkByIndexAndId)
{
    masses({0, 1, 2});
    send("link a 0 1");
    send("link b 1 2");
    send("link a 0 2");
    send("link c 2 0");
    send("delLink 7");
    send("delLink -1");
    EXPECT_EQ(k->nbLink, 4);
    // Removes both links with this Id in one message; the others close up in their old order.
    send("delLink a");
    EXPECT_EQ(ends(k), (Ends{{1, 2}, {2, 0}}));
    EXPECT_EQ(link(0).Id, gensym("b"));
    // 0.9 is cut to 0, which now selects b.
    send("delLink 0.9");
    EXPECT_EQ(ends(k), (Ends{{2, 0}}));
    EXPECT_EQ(link(0).Id, gensym("c"));
    EXPECT_TRUE(out->messages.empty());
}

TEST_F(Elements, HugeAndNaNIndicesSelectNothing)
{
    masses({0, 1});
    send("link s 0 1");
    // None of these fits an int (3e9 is past 2147483647), and converting such a float is undefined
    // in C++. They must be turned away before the conversion, or one could end up as a valid index
    // and delete something.
    for (t_float f : {std::nanf(""), HUGE_VALF, -HUGE_VALF, 3e9f, -3e9f})
    {
        send("delMass", {kt::F(f)});
        send("delLink", {kt::F(f)});
        send("link", {kt::S("s"), kt::F(f), kt::F(1)});
    }
    EXPECT_EQ(k->nbMass, 2);
    EXPECT_EQ(k->nbLink, 1);
}

}  // namespace
