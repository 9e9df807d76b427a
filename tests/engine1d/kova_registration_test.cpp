// The message table of [kova], read back from the class record the host
// keeps: every selector with its argument signature, aliases bound to one
// handler, bang, and nothing else.
#include <string>
#include <vector>

#include "kova_fixture.h"
#include "registration.h"

namespace {

using kt::Registration;
using kt::Sig;

// Lists the expected selectors in tables by topic, each row pairing a selector with its handler's
// symbol name and its signature, and compares them with the class of a live object. kFamilies
// gathers the tables; the parameterised test takes them one at a time, while allRows() joins them
// for the checks that span tables: totals, aliases and leftovers. A message added to or taken from
// the class therefore needs its row changed here and the totals in TableHoldsEveryMessageOnce
// adjusted.
const Registration kCore[] = {
    {"reset", "kova_reset", Sig::None},
};
const Registration kElements[] = {
    {"mass", "kova_mass", Sig::Free},
    {"link", "kova_link", Sig::Free},
    {"tabLink", "kova_tabLink", Sig::Free},
    {"delLink", "kova_delLink", Sig::Free},
    {"delMass", "kova_delMass", Sig::Free},
};
// No aliases here: 14 selectors, 14 handlers. The handler name can't be derived from the selector,
// as setDEnv goes to kova_setD2 and setOverdamp to kova_overdamp. Index, Id and array forms share
// one selector, so the arguments can be floats or symbols and the handler has to sort them out.
const Registration kSetters[] = {
    {"setK", "kova_setK", Sig::Free},
    {"setD", "kova_setD", Sig::Free},
    {"setPow", "kova_setPow", Sig::Free},
    {"setDEnv", "kova_setD2", Sig::Free},
    {"setL", "kova_setL", Sig::Free},
    {"addL", "kova_addL", Sig::Free},
    {"setLCurrent", "kova_setLCurrent", Sig::Free},
    {"setLKTab", "kova_setLKTab", Sig::Free},
    {"setLDTab", "kova_setLDTab", Sig::Free},
    {"setLinkId", "kova_setLinkId", Sig::Free},
    {"setMassId", "kova_setMassId", Sig::Free},
    {"setFixed", "kova_setFixed", Sig::Free},
    {"setMobile", "kova_setMobile", Sig::Free},
    {"setOverdamp", "kova_overdamp", Sig::Free},
};
// 18 selectors share 7 handlers. pos, posX, setPos and setPosX are one function, but force and
// setForce are two different ones, so the set prefix matters for forces and not for positions. The
// six limit selectors take a plain float.
const Registration kMotion[] = {
    {"setSpeed", "kova_setSpeedX", Sig::Free},
    {"setSpeedX", "kova_setSpeedX", Sig::Free},
    {"setForce", "kova_setForceX", Sig::Free},
    {"setForceX", "kova_setForceX", Sig::Free},
    {"pos", "kova_posX", Sig::Free},
    {"posX", "kova_posX", Sig::Free},
    {"setPos", "kova_posX", Sig::Free},
    {"setPosX", "kova_posX", Sig::Free},
    {"force", "kova_forceX", Sig::Free},
    {"forceX", "kova_forceX", Sig::Free},
    {"Xmin", "kova_minX", Sig::Float},
    {"min", "kova_minX", Sig::Float},
    {"minX", "kova_minX", Sig::Float},
    {"Xmax", "kova_maxX", Sig::Float},
    {"max", "kova_maxX", Sig::Float},
    {"maxX", "kova_maxX", Sig::Float},
    {"addPos", "kova_addPosX", Sig::Free},
    {"addPosX", "kova_addPosX", Sig::Free},
};
// The selector decides which end moves, so each of the three has its own handler.
const Registration kReconnection[] = {
    {"setEnd1", "kova_setEnd1", Sig::Free},
    {"setEnd2", "kova_setEnd2", Sig::Free},
    {"setEnd", "kova_setEnd", Sig::Free},
};
const Registration kQueries[] = {
    {"get", "kova_get", Sig::Free},
    {"massPos", "kova_massPos", Sig::Free},
    {"massSpeed", "kova_massSpeed", Sig::Free},
    {"massForce", "kova_massForce", Sig::Free},
    {"linkPos", "kova_linkPos", Sig::Free},
    {"linkEnd", "kova_linkEnd", Sig::Free},
    {"linkLength", "kova_linkLength", Sig::Free},
};
// print is a second name for infosL; both must keep the empty signature because they share a
// function.
const Registration kInformation[] = {
    {"massInfo", "kova_massInfo", Sig::Free},
    {"linkInfo", "kova_linkInfo", Sig::Free},
    {"massNumber", "kova_massNumber", Sig::Free},
    {"linkNumber", "kova_linkNumber", Sig::Free},
    {"infosL", "kova_infosL", Sig::None},
    {"print", "kova_infosL", Sig::None},
};
// Each handler has two selectors, with and without the X, which makes 28 rows for 14 handlers.
// Singular and plural stay apart: massPosL reaches kova_massPosXL, but massesPosL reaches
// kova_massesPosL. The plural mass lists take no arguments, while the plural link lists do.
const Registration kLists[] = {
    {"massPosL", "kova_massPosXL", Sig::Free},
    {"massPosXL", "kova_massPosXL", Sig::Free},
    {"massSpeedL", "kova_massSpeedXL", Sig::Free},
    {"massSpeedXL", "kova_massSpeedXL", Sig::Free},
    {"massForceL", "kova_massForceXL", Sig::Free},
    {"massForceXL", "kova_massForceXL", Sig::Free},
    {"linkPosL", "kova_linkPosXL", Sig::Free},
    {"linkPosXL", "kova_linkPosXL", Sig::Free},
    {"linkLengthL", "kova_linkLengthXL", Sig::Free},
    {"linkLengthXL", "kova_linkLengthXL", Sig::Free},
    {"linkPosSpeedL", "kova_linkPosSpeedXL", Sig::Free},
    {"linkPosSpeedXL", "kova_linkPosSpeedXL", Sig::Free},
    {"linkLengthSpeedL", "kova_linkLengthSpeedXL", Sig::Free},
    {"linkLengthSpeedXL", "kova_linkLengthSpeedXL", Sig::Free},
    {"massesPosL", "kova_massesPosL", Sig::None},
    {"massesPosXL", "kova_massesPosL", Sig::None},
    {"massesSpeedsL", "kova_massesSpeedsL", Sig::None},
    {"massesSpeedsXL", "kova_massesSpeedsL", Sig::None},
    {"massesForcesL", "kova_massesForcesL", Sig::None},
    {"massesForcesXL", "kova_massesForcesL", Sig::None},
    {"linksPosL", "kova_linksPosL", Sig::Free},
    {"linksPosXL", "kova_linksPosL", Sig::Free},
    {"linksLengthL", "kova_linksLengthL", Sig::Free},
    {"linksLengthXL", "kova_linksLengthL", Sig::Free},
    {"linksPosSpeedL", "kova_linksPosSpeedL", Sig::Free},
    {"linksPosSpeedXL", "kova_linksPosSpeedL", Sig::Free},
    {"linksLengthSpeedL", "kova_linksLengthSpeedL", Sig::Free},
    {"linksLengthSpeedXL", "kova_linksLengthSpeedL", Sig::Free},
};
// Unlike the lists, singular and plural meet in one handler here, so seven handlers have four
// names each. The three end handlers have two names each, which gives 7 * 4 + 3 * 2 = 34 rows. The
// first end pair is linksEndT and linkEndXT, one plural and one singular.
const Registration kTables[] = {
    {"massesPosT", "kova_massesPosT", Sig::Free},
    {"massesPosXT", "kova_massesPosT", Sig::Free},
    {"massPosT", "kova_massesPosT", Sig::Free},
    {"massPosXT", "kova_massesPosT", Sig::Free},
    {"massesSpeedsT", "kova_massesSpeedsT", Sig::Free},
    {"massesSpeedsXT", "kova_massesSpeedsT", Sig::Free},
    {"massSpeedT", "kova_massesSpeedsT", Sig::Free},
    {"massSpeedXT", "kova_massesSpeedsT", Sig::Free},
    {"massesForcesT", "kova_massesForcesT", Sig::Free},
    {"massesForcesXT", "kova_massesForcesT", Sig::Free},
    {"massForceT", "kova_massesForcesT", Sig::Free},
    {"massForceXT", "kova_massesForcesT", Sig::Free},
    {"linksPosT", "kova_linksPosT", Sig::Free},
    {"linksPosXT", "kova_linksPosT", Sig::Free},
    {"linkPosT", "kova_linksPosT", Sig::Free},
    {"linkPosXT", "kova_linksPosT", Sig::Free},
    {"linksLengthT", "kova_linksLengthT", Sig::Free},
    {"linksLengthXT", "kova_linksLengthT", Sig::Free},
    {"linkLengthT", "kova_linksLengthT", Sig::Free},
    {"linkLengthXT", "kova_linksLengthT", Sig::Free},
    {"linksPosSpeedT", "kova_linksPosSpeedT", Sig::Free},
    {"linksPosSpeedXT", "kova_linksPosSpeedT", Sig::Free},
    {"linkPosSpeedT", "kova_linksPosSpeedT", Sig::Free},
    {"linkPosSpeedXT", "kova_linksPosSpeedT", Sig::Free},
    {"linksLengthSpeedT", "kova_linksLengthSpeedT", Sig::Free},
    {"linksLengthSpeedXT", "kova_linksLengthSpeedT", Sig::Free},
    {"linkLengthSpeedT", "kova_linksLengthSpeedT", Sig::Free},
    {"linkLengthSpeedXT", "kova_linksLengthSpeedT", Sig::Free},
    {"linksEndT", "kova_linkEndT", Sig::Free},
    {"linkEndXT", "kova_linkEndT", Sig::Free},
    {"linkEnd1T", "kova_linkEnd1T", Sig::Free},
    {"linkEnd1XT", "kova_linkEnd1T", Sig::Free},
    {"linkEnd2T", "kova_linkEnd2T", Sig::Free},
    {"linkEnd2XT", "kova_linkEnd2T", Sig::Free},
};
// The N and Number endings are no aliases: testMassN and testMassNumber have separate handlers, as
// do the link pair.
const Registration kTests[] = {
    {"testMass", "kova_testMass", Sig::Free},
    {"testLink", "kova_testLink", Sig::Free},
    {"testMassT", "kova_testMassT", Sig::Free},
    {"testLinkT", "kova_testLinkT", Sig::Free},
    {"testMassL", "kova_testMassL", Sig::Free},
    {"testLinkL", "kova_testLinkL", Sig::Free},
    {"testMassN", "kova_testMassN", Sig::Free},
    {"testLinkN", "kova_testLinkN", Sig::Free},
    {"testMassNumber", "kova_testMassNumber", Sig::Free},
    {"testLinkNumber", "kova_testLinkNumber", Sig::Free},
};
// grabMass is the one row in all the tables with two typed floats. massDistance is bound to a
// handler with a plural name.
const Registration kNearest[] = {
    {"grabMass", "kova_grabMass", Sig::TwoFloats},
    {"closestMass", "kova_closestMass", Sig::Free},
    {"closestMassN", "kova_closestMassN", Sig::Free},
    {"massDistance", "kova_massDistances", Sig::Free},
};
// Singular and plural selectors have separate handlers here, in contrast to kTables, so the 20
// rows name 20 functions.
const Registration kStatistics[] = {
    {"massPosMean", "kova_massPosMean", Sig::Free},
    {"massPosStd", "kova_massPosStd", Sig::Free},
    {"massForceMean", "kova_massForceMean", Sig::Free},
    {"massForceStd", "kova_massForceStd", Sig::Free},
    {"massSpeedMean", "kova_massSpeedMean", Sig::Free},
    {"massSpeedStd", "kova_massSpeedStd", Sig::Free},
    {"linkPosMean", "kova_linkPosMean", Sig::Free},
    {"linkLengthMean", "kova_linkLengthMean", Sig::Free},
    {"linkPosSpeedMean", "kova_linkPosSpeedMean", Sig::Free},
    {"linkLengthSpeedMean", "kova_linkLengthSpeedMean", Sig::Free},
    {"linkPosStd", "kova_linkPosStd", Sig::Free},
    {"linkLengthStd", "kova_linkLengthStd", Sig::Free},
    {"linkPosSpeedStd", "kova_linkPosSpeedStd", Sig::Free},
    {"linkLengthSpeedStd", "kova_linkLengthSpeedStd", Sig::Free},
    {"massesPosMean", "kova_massesPosMean", Sig::Free},
    {"massesPosStd", "kova_massesPosStd", Sig::Free},
    {"massesForcesMean", "kova_massesForcesMean", Sig::Free},
    {"massesForcesStd", "kova_massesForcesStd", Sig::Free},
    {"massesSpeedsMean", "kova_massesSpeedsMean", Sig::Free},
    {"massesSpeedsStd", "kova_massesSpeedsStd", Sig::Free},
};

// The tests see a table only through this list. One left out would go unchecked by the
// parameterised test and would lower the totals below 150.
const kt::Family kFamilies[] = {
    KT_FAMILY(Core),
    KT_FAMILY(Elements),
    KT_FAMILY(Setters),
    KT_FAMILY(Motion),
    KT_FAMILY(Reconnection),
    KT_FAMILY(Queries),
    KT_FAMILY(Information),
    KT_FAMILY(Lists),
    KT_FAMILY(Tables),
    KT_FAMILY(Tests),
    KT_FAMILY(Nearest),
    KT_FAMILY(Statistics),
};

// Joining the tables lets the checks catch what a single family can't show, such as a selector
// listed in two of them.
std::vector<Registration> allRows() { return kt::rowsOf(kFamilies, std::size(kFamilies)); }

struct Methods : KovaTest
{
    // Reads the class from the object itself, so the checks apply to what the host really
    // dispatches on.
    const t_class *kovaClass() { return pd_class(&obj->ob_pd); }
};

// Adds the family parameter to the same fixture, so Methods stays usable for the tests that need
// no parameter.
struct Registered : Methods, testing::WithParamInterface<kt::Family>
{
};

TEST_P(Registered, EverySelectorOnceWithItsSignature)
{
    kt::expectRegistered(kovaClass(), GetParam().rows, GetParam().count);
}

// One test instance per table, named after it, so a failure points at the family.
INSTANTIATE_TEST_SUITE_P(Kova, Registered, testing::ValuesIn(kFamilies), kt::familyName);

TEST_F(Methods, TableHoldsEveryMessageOnce)
{
    // As many selectors as rows means that no selector is listed twice. Handlers are fewer because
    // aliases repeat them: the motion rows count 18 but add 7, the tables 34 but add 10.
    kt::TableCounts c = kt::countsOf(allRows());
    EXPECT_EQ(c.rows, 150u);
    EXPECT_EQ(c.selectors, 150u);
    EXPECT_EQ(c.handlers, 100u);  // and bang: 101
}

// Aliases reach one function, and different handlers different functions.
TEST_F(Methods, AliasesShareOneHandler) { kt::expectAliases(kovaClass(), allRows()); }

TEST_F(Methods, NothingElseIsRegistered)
{
    kt::expectNothingElse(kovaClass(), allRows());
    // These two names are also asked for directly, so the check on them does not depend on the
    // rows above.
    EXPECT_TRUE(kt::methodsOf(kovaClass(), "setActive").empty());
    EXPECT_TRUE(kt::methodsOf(kovaClass(), "setInactive").empty());
}

// Pd keeps the bang method in a slot of its own in the class, outside the selector list, so it has
// no row and is checked apart.
TEST_F(Methods, BangIsRegistered) { EXPECT_TRUE(kt::hasOwnBang(kovaClass())); }

}  // namespace
