// Creating and deleting masses, links, tLinks, tabLinks and hinges, and the
// table-full rule.
#include "kova2d_fixture.h"

namespace {

using Elements2d = Kova2dTest;

// Builds two-dimensional models by message and checks the records that creation and deletion leave
// behind. Creation messages read their atoms by place, fall back to defaults and append to tables
// of fixed size; when a table is full its last slot is overwritten and an error is reported. Links
// point at their end masses, so deleting a mass drops the links that use it, moves later masses
// down, renumbers them and repoints the surviving links. The deletion tests compare link ends by
// mass number to see all of this together.
TEST_F(Elements2d, MassTakesItsAtomsOnlyWhenPresentAndTyped)
{
    send("mass a 1 1 2 3");
    send("mass b 0 -2 5");
    send("mass 3");
    send("mass c x 4 y 7");
    ASSERT_EQ(k->nbMass, 4);
    EXPECT_EQ(mass(0).Id, gensym("a"));
    EXPECT_EQ(mass(0).mobile, 1);
    EXPECT_EQ(mass(0).posX, 2.f);
    EXPECT_EQ(mass(0).posY, 3.f);
    EXPECT_EQ(mass(1).mobile, 0);
    EXPECT_EQ(mass(1).invMass, 1.f);  // M <= 0 becomes 1
    EXPECT_EQ(mass(1).posX, 5.f);
    EXPECT_EQ(mass(1).posY, 0.f);
    EXPECT_EQ(mass(2).Id, gensym("mass"));
    EXPECT_EQ(mass(2).posX, 0.f);
    EXPECT_EQ(mass(3).mobile, 1);
    EXPECT_EQ(mass(3).invMass, 0.25f);
    EXPECT_EQ(mass(3).posX, 0.f);  // a symbol keeps the default
    EXPECT_EQ(mass(3).posY, 7.f);
    for (int i = 0; i < 4; i++)
    {
        const MassRecord2D &m = mass(i);
        EXPECT_EQ(m.num, i);
        EXPECT_EQ(m.speedX + m.speedY + m.forceX + m.forceY + m.dEnv + m.dEnvOffset + m.overdamp, 0.f);
    }
}

// The length is the distance between the ends, sqrt(9 + 16) = 5. It becomes both the rest length
// and the previous length, so a new link starts with no stretch and no length change.
TEST_F(Elements2d, LinkStartsAtRestAtItsDistance)
{
    masses({{0, 0}, {3, 4}});
    send("link s 0 1 2 0.5 x 3");
    const LinkRecord2D &l = link(0);
    EXPECT_EQ(l.kind, LINK_PLAIN);
    EXPECT_EQ(l.L, 5.f);
    EXPECT_EQ(l.prevLength, 5.f);
    EXPECT_EQ(l.K, 2.f);
    EXPECT_EQ(l.D, 0.5f);
    EXPECT_EQ(l.Pow, 1.f);  // a symbol keeps the default
    EXPECT_EQ(l.Lmin, 3.f);
    EXPECT_EQ(l.Lmax, 1000000.f);
    EXPECT_EQ(l.active, 1);
    EXPECT_EQ(l.forceX + l.forceY, 0.f);
    EXPECT_EQ(l.mass1, &mass(0));
    EXPECT_EQ(l.mass2, &mass(1));
}

// With an Id at both ends each pair is linked once and no mass with itself: a a over masses 0 and
// 1 gives just 0-1. Left-out ends read as indexes 0 and 1, and an index out of range makes no
// link.
TEST_F(Elements2d, LinkEndFormsAndThePairRule)
{
    masses({{0, 0}, {1, 0}}, "a");
    masses({{2, 0}}, "b");
    struct Case
    {
        const char *message;
        std::vector<std::pair<int, int>> pairs;
    } cases[] = {
        {"link s a a", {{0, 1}}},
        {"link s a b", {{0, 2}, {1, 2}}},
        {"link s b 0", {{2, 0}}},
        {"link s 2 a", {{2, 0}, {2, 1}}},
        {"link s 1 1", {}},
        {"link s 0 7", {}},
        {"link s", {{0, 1}}},
        {"link", {{0, 1}}},
        {"tLink t a b 1 0 1 0", {{0, 2}, {1, 2}}},
        {"tabLink t a a kc 1 dc", {{0, 1}}},
    };
    for (const Case &c : cases)
    {
        // Empties the link table but keeps the masses for the next case.
        k->nbLink = 0;
        send(c.message);
        std::vector<std::pair<int, int>> made;
        for (int i = 0; i < k->nbLink; i++) made.push_back({link(i).mass1->num, link(i).mass2->num});
        EXPECT_EQ(made, c.pairs) << c.message;
    }
}

// The direction is divided by its length: (3, 4) / 5 = (0.6, 0.8) and (0, -2) / 2 = (0, -1). The
// first message has six atoms, without the second direction component, and creates nothing.
TEST_F(Elements2d, TLinkNeedsSevenAtomsAndStoresItsUnitDirection)
{
    masses({{0, 0}, {3, 4}});
    send("tLink t 0 1 1 0 3");
    EXPECT_EQ(k->nbLink, 0);
    send("tLink t 0 1 2 0.5 3 4");
    ASSERT_EQ(k->nbLink, 1);
    EXPECT_EQ(link(0).kind, LINK_TLINK);
    EXPECT_EQ(link(0).VX, 0.6f);
    EXPECT_EQ(link(0).VY, 0.8f);
    EXPECT_EQ(link(0).K, 2.f);
    EXPECT_EQ(link(0).D, 0.5f);
    EXPECT_EQ(link(0).Pow, 1.f);
    EXPECT_EQ(link(0).Lmin, 0.f);
    EXPECT_EQ(link(0).Lmax, 1000000.f);
    EXPECT_EQ(link(0).L, 5.f);
    send("tLink t 0 1 2 0.5 0 -2 1.5 -1 9");
    EXPECT_EQ(link(1).VX, 0.f);
    EXPECT_EQ(link(1).VY, -1.f);
    EXPECT_EQ(link(1).Pow, 1.5f);
    EXPECT_EQ(link(1).Lmin, -1.f);
    EXPECT_EQ(link(1).Lmax, 9.f);
}

// A curve divisor that is not above 0 becomes 1, here the given -2, and so does the one left out
// after dc.
TEST_F(Elements2d, TabLinkNeedsSixAtomsAndOpensItsWindowAtZero)
{
    masses({{0, 0}, {3, 4}});
    send("tabLink t 0 1 kc 2");
    EXPECT_EQ(k->nbLink, 0);
    send("tabLink t 0 1 kc -2 dc");
    ASSERT_EQ(k->nbLink, 1);
    const LinkRecord2D &l = link(0);
    EXPECT_EQ(l.kind, LINK_TAB);
    EXPECT_EQ(l.KTab, gensym("kc"));
    EXPECT_EQ(l.DTab, gensym("dc"));
    EXPECT_EQ(l.LKTab, 1.f);
    EXPECT_EQ(l.LDTab, 1.f);
    EXPECT_EQ(l.K + l.D + l.Pow, 3.f);
    EXPECT_EQ(l.Lmin, 0.f);
    EXPECT_EQ(l.Lmax, 1000000.f);
    EXPECT_EQ(l.L, 5.f);
}

TEST_F(Elements2d, HingeStoresItsUnwrappedAngle)
{
    masses({{1, 0}, {0, 0}, {0, 1}});
    send("hinge h 0 1 2");
    ASSERT_EQ(k->nbLink, 1);
    const LinkRecord2D &l = link(0);
    EXPECT_EQ(l.kind, LINK_HINGE);
    EXPECT_EQ(l.Id, gensym("h"));
    // Seen from mass 1, mass 0 lies at angle 0 and mass 2 at pi / 2; the first minus the second is
    // -pi / 2. Swapping the outer masses, as the next hinge does, flips the sign.
    EXPECT_EQ(l.L, -1.5707964f);
    EXPECT_EQ(l.prevLength, -1.5707964f);
    EXPECT_EQ(l.Lmin, -4.f);
    EXPECT_EQ(l.Lmax, 4.f);
    EXPECT_EQ(l.Pow, 1.f);
    EXPECT_EQ(l.K, 0.f);
    EXPECT_EQ(l.D, 0.f);
    EXPECT_EQ(l.mass3, &mass(2));
    send("hinge 9 2 1 0 3 0.5");  // a float in place of the Id is skipped
    EXPECT_EQ(link(1).Id, gensym("hinge"));
    EXPECT_EQ(link(1).K, 3.f);
    EXPECT_EQ(link(1).D, 0.5f);
    EXPECT_EQ(link(1).L, 1.5707964f);

    // A hinge needs three different masses in range. A repeated index, 3 with only three masses,
    // and -1 are refused rather than clamped.
    for (const char *refused : {"hinge h 0 0 1", "hinge h 0 1 1", "hinge h 1 0 1", "hinge h 0 1 3", "hinge h -1 1 2",
                                "hinge"})
    {
        send(refused);
        EXPECT_EQ(k->nbLink, 2) << refused;
    }
}

TEST_F(Elements2d, HingeInAReusedSlotReportsNoStaleForce)
{
    masses({{0, 0}, {3, 4}, {0, 1}});
    send("setFixed 0 2");
    send("link s 0 1 1");
    send("setL 0 1");
    send("bang");
    // Makes sure the slot really holds an old force; otherwise the zeros below would prove
    // nothing.
    ASSERT_NE(link(0).forceX, 0.f);
    send("delLink 0");
    send("hinge h 0 1 2");
    EXPECT_EQ(link(0).forceX, 0.f);
    EXPECT_EQ(link(0).forceY, 0.f);
}

TEST_F(Elements2d, FullTablesOverwriteTheirLastSlotAndReportOncePerMessage)
{
    make("3 2");
    masses({{0, 0}, {1, 0}, {2, 0}}, "a");
    size_t mark = kt::consoleMark();
    masses({{7, 8}}, "a");
    EXPECT_EQ(k->nbMass, 3);
    EXPECT_EQ(mass(2).posX, 7.f);
    EXPECT_EQ(mass(2).num, 2);
    EXPECT_EQ(errors(mark),
              std::vector<std::string>{"kova2d masses number exceeded, please increase max masses number"});

    mark = kt::consoleMark();
    send("link s a a");  // links (0,1) (0,2) (1,2) into two slots
    EXPECT_EQ(k->nbLink, 2);
    // The third pair, 1-2, has replaced 0-2 in the last slot.
    EXPECT_EQ(link(1).mass1->num, 1);
    EXPECT_EQ(link(1).mass2->num, 2);
    send("hinge h 0 1 2");
    EXPECT_EQ(link(1).kind, LINK_HINGE);
    EXPECT_EQ(errors(mark),
              std::vector<std::string>(2, "kova2d links number exceeded, please increase max links number"));
}

TEST_F(Elements2d, ZeroCapacityStoresNothing)
{
    make("0");
    size_t mark = kt::consoleMark();
    masses({{1, 1}});
    // No mass was stored, so the hinge has no ends to join and is refused without an error of its
    // own.
    send("hinge h 0 1 2");
    EXPECT_EQ(k->nbMass, 0);
    EXPECT_EQ(k->nbLink, 0);
    EXPECT_EQ(errors(mark),
              std::vector<std::string>{"kova2d masses number exceeded, please increase max masses number"});
    make("3 0");
    masses({{0, 0}, {1, 0}, {2, 0}});
    mark = kt::consoleMark();
    send("hinge h 0 1 2");
    send("tLink t 0 1 1 1 1 0");
    EXPECT_EQ(k->nbLink, 0);
    EXPECT_EQ(errors(mark).size(), 2u);
}

TEST_F(Elements2d, DelLinkByIndexOrId)
{
    masses({{0, 0}, {1, 0}, {2, 0}});
    send("link a 0 1");
    send("link b 1 2");
    send("link a 0 2");
    // An index past the end deletes nothing, whereas 0.5 below is truncated to 0 and deletes the
    // first link.
    send("delLink 7");
    EXPECT_EQ(k->nbLink, 3);
    send("delLink a");
    ASSERT_EQ(k->nbLink, 1);
    EXPECT_EQ(link(0).Id, gensym("b"));
    send("delLink 0.5");
    EXPECT_EQ(k->nbLink, 0);
}

// Lists the mass numbers at the ends of each link. The third mass is read for hinges alone, since
// in other kinds that pointer may be stale.
std::vector<std::vector<int>> ends(Kova2dTest &t)
{
    std::vector<std::vector<int>> e;
    for (int i = 0; i < t.k->nbLink; i++)
    {
        const LinkRecord2D &l = t.link(i);
        std::vector<int> row{l.mass1->num, l.mass2->num};
        if (l.kind == LINK_HINGE) row.push_back(l.mass3->num);
        e.push_back(row);
    }
    return e;
}

TEST_F(Elements2d, DelMassTreatsAHingesThirdMassAsAnEnd)
{
    masses({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 0}});
    send("link s 0 1");
    send("hinge h 1 2 3");
    send("hinge g 0 2 4");
    send("link s 3 4");
    // Drops h and the link 3-4. Mass 4 moves down to slot 3, and the third end of g follows it.
    send("delMass 3");  // the third mass of h
    EXPECT_EQ(ends(*this), (std::vector<std::vector<int>>{{0, 1}, {0, 2, 3}}));
    EXPECT_EQ(link(1).mass3, &mass(3));
    send("delMass 1");  // below g's third mass: it follows to its new slot
    EXPECT_EQ(ends(*this), (std::vector<std::vector<int>>{{0, 1, 2}}));
    for (int i = 0; i < k->nbMass; i++) EXPECT_EQ(mass(i).num, i);
}

TEST_F(Elements2d, DelMassByIdRepointsEveryEndAndNeverReadsAStaleThirdMass)
{
    masses({{0, 0}}, "a");
    masses({{1, 0}, {2, 0}}, "b");
    masses({{3, 1}}, "a");
    masses({{4, 0}}, "b");
    send("link s 1 2");
    send("hinge h 1 2 4");
    send("hinge g 2 4 3");  // its third mass carries a
    send("link s 4 1");
    // a plain link whose stale third mass points at a mass of the Id
    link(0).mass3 = &mass(0);
    link(3).mass3 = &mass(3);
    // Masses 0 and 3 go, so 1, 2 and 4 become 0, 1 and 2. g goes with its third mass, while links
    // 0 and 3 stay, because their third pointer does not count as an end.
    send("delMass a");
    ASSERT_EQ(k->nbMass, 3);
    EXPECT_EQ(ends(*this), (std::vector<std::vector<int>>{{0, 1}, {0, 1, 2}, {2, 0}}));
    for (int i = 0; i < k->nbMass; i++) EXPECT_EQ(mass(i).num, i);
    send("delMass nobody");
    send("delMass");
    EXPECT_EQ(k->nbMass, 3);
}

}  // namespace
