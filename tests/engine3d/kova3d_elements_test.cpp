// "mass", "link", "tLink", "tabLink", "delLink", "delMass".
#include "kova3d_fixture.h"

namespace {

using Elements = Kova3dTest;

// The atoms are Id, mobile, M, X, Y, Z, each with its own default. The record stores the inverse
// of M, so M 2 is checked as 0.5 and M 4 as 0.25.
TEST_F(Elements, MassReadsEachAtomOnlyWhenItFits)
{
    send("mass foo 1 2 0 0 0");
    EXPECT_EQ(mass(0).Id, gensym("foo"));
    EXPECT_EQ(mass(0).mobile, 1);
    EXPECT_EQ(mass(0).invMass, 0.5f);
    // A float in the Id place is not taken for the mobile flag either: the Id falls back to the
    // message's own name and mobile stays 1.
    send("mass 5");
    EXPECT_EQ(mass(1).Id, gensym("mass"));
    EXPECT_EQ(mass(1).mobile, 1);
    // A negative M is replaced by 1 before it is inverted, so the stored value is 1 and not -1/3.
    send("mass a 1 -3");
    EXPECT_EQ(mass(2).invMass, 1.f);
    send("mass a 0");
    EXPECT_EQ(mass(3).mobile, 0);
    // The mobile atom is truncated but not reduced to 0 or 1: 2.9 is stored as 2.
    send("mass a 2.9 4 1 2 3");
    EXPECT_EQ(mass(4).mobile, 2);
    EXPECT_EQ(posOf(mass(4)), (V3{1, 2, 3}));
    // a symbol where a float belongs leaves that field at its default only
    send("mass a b 4 x 2 y");
    EXPECT_EQ(mass(5).mobile, 1);
    EXPECT_EQ(mass(5).invMass, 0.25f);
    EXPECT_EQ(posOf(mass(5)), (V3{0, 2, 0}));
    for (int i = 0; i < k->nbMass; i++)
    {
        EXPECT_EQ(mass(i).num, i);
        EXPECT_EQ(speedOf(mass(i)), (V3{0, 0, 0}));
        EXPECT_EQ(forceOf(mass(i)), (V3{0, 0, 0}));
        // One sum checks that the three damping fields all start at zero.
        EXPECT_EQ(mass(i).dEnv + mass(i).dEnvOffset + mass(i).overdamp, 0.f);
    }
    // a NaN M stays NaN
    send("mass", {kt::S("n"), kt::F(1), kt::F(NaN)});
    // NaN compares unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(mass(6).invMass));
}

TEST_F(Elements, LinkDefaultsAndTheFallbackBetweenMassesZeroAndOne)
{
    send("link");
    EXPECT_EQ(k->nbLink, 0);  // fewer than two masses
    addMass(0);
    addMass(1);
    // With no atoms at all the ends are masses 0 and 1, which is why the same message did nothing
    // while the table was empty.
    send("link");
    ASSERT_EQ(k->nbLink, 1);
    const LinkRecord3D &l = link(0);
    EXPECT_EQ(l.Id, gensym("link"));
    EXPECT_EQ(l.kind, LINK_PLAIN);
    EXPECT_EQ(l.mass1, &mass(0));
    EXPECT_EQ(l.mass2, &mass(1));
    EXPECT_EQ(l.K, 0.f);
    EXPECT_EQ(l.D, 0.f);
    EXPECT_EQ(l.Pow, 1.f);
    EXPECT_EQ(l.Lmin, -1000000.f);
    EXPECT_EQ(l.Lmax, 1000000.f);
    EXPECT_EQ(l.active, 1);
    // A link from a mass to itself is dropped, so the count stays at 1.
    send("link x 0 0");
    EXPECT_EQ(k->nbLink, 1);
    send("link x 0 1 10");
    ASSERT_EQ(k->nbLink, 2);
    EXPECT_EQ(link(1).K, 10.f);
    // The rest length is measured from the masses when the link is made: they stand at x 0 and x
    // 1. The previous length starts at the same value.
    EXPECT_EQ(link(1).L, 1.f);
    EXPECT_EQ(link(1).prevLength, 1.f);
    // After the two ends come K, D, Pow, Lmin and Lmax, so the atoms 1 to 5 land in that order.
    send("link y 1 0 1 2 3 4 5");
    EXPECT_EQ(link(2).Pow, 3.f);
    EXPECT_EQ(link(2).Lmin, 4.f);
    EXPECT_EQ(link(2).Lmax, 5.f);
    EXPECT_EQ(link(2).mass1, &mass(1));
}

// The ends differ by (3, 4, 12), and 9 + 16 + 144 = 169, the square of 13. All three axes must
// enter the sum to give a whole number.
TEST_F(Elements, LinkLengthIsTheSpatialDistance)
{
    addMass(1, 2, 3);
    addMass(4, 6, 15);
    send("link l 0 1");
    EXPECT_EQ(link(0).L, 13.f);
    EXPECT_EQ(link(0).prevLength, 13.f);
    EXPECT_EQ(kova3d_linkLength(link(0)), 13.f);
}

TEST_F(Elements, EndFormsByIndexAndId)
{
    // Each end is an index or an Id, and an Id stands for every mass that bears it. The pairs are
    // listed in creation order with mass1 first. The same Id at both ends links each couple once,
    // (0, 1) but not (1, 0), while "a" against index 1 keeps the written order and gives (2, 1).
    // An end that matches nothing, or is absent from "tabLink", makes no link.
    struct Case
    {
        std::vector<std::string> ids;
        const char *message;
        std::vector<std::pair<int, int>> pairs;
    } cases[] = {
        {{"g", "g", "g"}, "link s g g", {{0, 1}, {0, 2}, {1, 2}}},
        {{"a", "a", "b"}, "link s a b", {{0, 2}, {1, 2}}},
        {{"a", "b", "a"}, "link s a 1", {{0, 1}, {2, 1}}},
        {{"a", "b", "a"}, "link s 0 a", {{0, 2}}},  // (0, 0) is dropped
        {{"a", "b", "a"}, "link s 0 nobody", {}},
        {{"a", "b", "a"}, "tLink s a 1 1 0 1 0 0", {{0, 1}, {2, 1}}},
        {{"a", "b", "a"}, "tabLink s 1 a kc 1 dc 1", {{1, 0}, {1, 2}}},
        {{"a", "b", "a"}, "tLink s 0 0 1 0 1 0 0", {}},
        {{"a", "b", "a"}, "tabLink s 0 7 kc 1 dc 1", {}},
        {{"a", "b", "a"}, "tabLink s 0", {}},
    };
    for (const Case &c : cases)
    {
        // Each case starts from an empty table, so the index of a mass is its place in the Id
        // list.
        send("reset");
        for (size_t i = 0; i < c.ids.size(); i++) addMass(static_cast<t_float>(i), 0, 0, c.ids[i]);
        send(c.message);
        ASSERT_EQ(static_cast<size_t>(k->nbLink), c.pairs.size()) << c.message;
        for (size_t i = 0; i < c.pairs.size(); i++)
        {
            EXPECT_EQ(link(i).mass1->num, c.pairs[i].first) << c.message << " link " << i;
            EXPECT_EQ(link(i).mass2->num, c.pairs[i].second) << c.message << " link " << i;
        }
    }
}

TEST_F(Elements, DirectionBoundLinkNormalisesItsDirection)
{
    addMass(0);
    addMass(1);
    // The atoms after the ends are K, D and the direction. (0, 0, 3) has length 3 and is stored as
    // (0, 0, 1).
    send("tLink t 0 1 1 0 0 0 3");
    ASSERT_EQ(k->nbLink, 1);
    EXPECT_EQ(link(0).kind, LINK_TLINK);
    EXPECT_EQ((V3{link(0).VX, link(0).VY, link(0).VZ}), (V3{0, 0, 1}));
    EXPECT_EQ(link(0).Pow, 1.f);
    // The lower limit defaults to 0 here, where a plain link defaults to -1000000.
    EXPECT_EQ(link(0).Lmin, 0.f);
    EXPECT_EQ(link(0).Lmax, 1000000.f);
    send("tLink 7 0 1 2 3 1 2 2 4 5 6");
    EXPECT_EQ(link(1).Id, &s_);  // a float Id reads as the empty symbol
    EXPECT_EQ(link(1).K, 2.f);
    EXPECT_EQ(link(1).D, 3.f);
    // The direction (1, 2, 2) has length 3, since 1 + 4 + 4 = 9, so each component is divided by
    // 3.
    EXPECT_EQ((V3{link(1).VX, link(1).VY, link(1).VZ}), (V3{1 / 3.f, 2 / 3.f, 2 / 3.f}));
    EXPECT_EQ(link(1).Pow, 4.f);
    EXPECT_EQ(link(1).Lmin, 5.f);
    EXPECT_EQ(link(1).Lmax, 6.f);
    // no unit vector: the link exists with the direction (0, 0, 0)
    send("tLink z 0 1 1 0 0 0 0");
    ASSERT_EQ(k->nbLink, 3);
    EXPECT_EQ((V3{link(2).VX, link(2).VY, link(2).VZ}), (V3{0, 0, 0}));
    // Ends alone are enough: the link is still added when K, D and the direction are all missing.
    send("tLink t 0 1");
    EXPECT_EQ(k->nbLink, 4);
}

// Each table name is followed by its scale. A scale that is not above zero is replaced by 1, which
// both 0 and -2 show; 2 and 3 are kept.
TEST_F(Elements, TabulatedLinkScalesAboveZero)
{
    addMass(0);
    addMass(1);
    send("tabLink t 0 1 curveK 0 curveD -2");
    ASSERT_EQ(k->nbLink, 1);
    const LinkRecord3D &l = link(0);
    EXPECT_EQ(l.kind, LINK_TAB);
    EXPECT_EQ(l.KTab, gensym("curveK"));
    EXPECT_EQ(l.DTab, gensym("curveD"));
    EXPECT_EQ(l.LKTab, 1.f);
    EXPECT_EQ(l.LDTab, 1.f);
    EXPECT_EQ(l.K, 1.f);
    EXPECT_EQ(l.D, 1.f);
    EXPECT_EQ(l.Pow, 1.f);
    EXPECT_EQ(l.Lmin, 0.f);
    EXPECT_EQ(l.Lmax, 1000000.f);
    send("tabLink t 1 0 kc 2 dc 3");
    EXPECT_EQ(link(1).LKTab, 2.f);
    EXPECT_EQ(link(1).LDTab, 3.f);
}

TEST_F(Elements, DelMassRenumbersAndKeepsEveryEndOnItsMass)
{
    for (int i = 0; i < 5; i++) addMass(static_cast<t_float>(i));
    for (auto [a, b] : {std::pair{0, 1}, {1, 2}, {3, 4}, {2, 4}})
        send("link", {kt::S("l"), kt::F(a), kt::F(b)});
    // Links 0-1 and 1-2 go with mass 1. The others close up in order and follow their masses: 3-4
    // becomes 2-3 and 2-4 becomes 1-3. The positions checked below, 3 and 2, show that each end
    // still refers to the mass it had before the move, not to whatever now fills its old slot.
    send("delMass 1");
    ASSERT_EQ(k->nbMass, 4);
    ASSERT_EQ(k->nbLink, 2);
    EXPECT_EQ(link(0).mass1->num, 2);
    EXPECT_EQ(link(0).mass2->num, 3);
    EXPECT_EQ(link(1).mass1->num, 1);
    EXPECT_EQ(link(1).mass2->num, 3);
    EXPECT_EQ(link(0).mass1->posX, 3.f);
    EXPECT_EQ(link(1).mass1->posX, 2.f);
    for (int i = 0; i < 4; i++) EXPECT_EQ(mass(i).num, i);
    // An index outside the table or a missing one deletes nothing; it is not clamped to the
    // nearest mass.
    for (const char *m : {"delMass -1", "delMass 99", "delMass"}) send(m);
    EXPECT_EQ(k->nbMass, 4);
}

TEST_F(Elements, DelMassByIdCompacts)
{
    massesOnX({0, 1, 2, 3}, {"a", "x", "b", "x"});
    send("link l 0 2");
    send("link l 0 1");
    send("link l 3 2");
    // Masses 1 and 3 go in one message, taking the links 0-1 and 3-2 with them. Mass "b" moves
    // from slot 2 to slot 1, and the end of the remaining link must move with it.
    send("delMass x");
    ASSERT_EQ(k->nbMass, 2);
    ASSERT_EQ(k->nbLink, 1);
    EXPECT_EQ(mass(1).Id, gensym("b"));
    EXPECT_EQ(mass(1).num, 1);
    EXPECT_EQ(link(0).mass2, &mass(1));
}

TEST_F(Elements, DelLinkByIndexAndId)
{
    massesOnX({0, 1, 2});
    for (const char *id : {"a", "b", "a", "c"}) send("link", {kt::S(id), kt::F(0), kt::F(1)});
    // The index is truncated to 2, which removes the second "a" and lets "c" slide into its slot.
    // One "a" is left for the deletion by Id below.
    send("delLink 2.9");
    ASSERT_EQ(k->nbLink, 3);
    EXPECT_EQ(link(2).Id, gensym("c"));
    for (const char *m : {"delLink -1", "delLink 99", "delLink"}) send(m);
    EXPECT_EQ(k->nbLink, 3);
    send("delLink a");
    ASSERT_EQ(k->nbLink, 2);
    EXPECT_EQ(link(0).Id, gensym("b"));
    EXPECT_EQ(link(1).Id, gensym("c"));
}

}  // namespace
