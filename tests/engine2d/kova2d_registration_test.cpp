// The message table of [kova2d], read back from the class record the host
// keeps: all 228 selectors with their argument signatures, aliases bound to
// one handler, bang, and nothing else.
#include <string>
#include <vector>

#include "kova2d_fixture.h"
#include "registration.h"

namespace {

using kt::Registration;
using kt::Sig;

// A row holds the selector, the handler's name and the argument signature. The tables together
// must match the class exactly, so a message added to or removed from the class needs the same
// change here and in the totals checked below.
const Registration kCore[] = {
    {"reset", "kova2d_reset", Sig::None},
};
// All of these take a free argument list, so this table pins down no argument counts or types for
// creating and deleting elements.
const Registration kElements[] = {
    {"mass", "kova2d_mass", Sig::Free},
    {"link", "kova2d_link", Sig::Free},
    {"hinge", "kova2d_hinge", Sig::Free},
    {"tLink", "kova2d_tLink", Sig::Free},
    {"tabLink", "kova2d_tabLink", Sig::Free},
    {"delLink", "kova2d_delLink", Sig::Free},
    {"delMass", "kova2d_delMass", Sig::Free},
};
// The selector setOverdamp is bound to kova2d_overdamp, without the set prefix that the other
// handlers here carry. The handler column therefore cannot be derived from the selector.
const Registration kSetters[] = {
    {"setK", "kova2d_setK", Sig::Free},
    {"setD", "kova2d_setD", Sig::Free},
    {"setPow", "kova2d_setPow", Sig::Free},
    {"setDEnv", "kova2d_setDEnv", Sig::Free},
    {"setDEnvOffset", "kova2d_setDEnvOffset", Sig::Free},
    {"setL", "kova2d_setL", Sig::Free},
    {"addL", "kova2d_addL", Sig::Free},
    {"setLCurrent", "kova2d_setLCurrent", Sig::Free},
    {"setLKTab", "kova2d_setLKTab", Sig::Free},
    {"setLDTab", "kova2d_setLDTab", Sig::Free},
    {"setLinkId", "kova2d_setLinkId", Sig::Free},
    {"setMassId", "kova2d_setMassId", Sig::Free},
    {"setFixed", "kova2d_setFixed", Sig::Free},
    {"setMobile", "kova2d_setMobile", Sig::Free},
    {"setOverdamp", "kova2d_overdamp", Sig::Free},
};
// Seven handlers have two selectors each. The three position setters answer with and without the
// set prefix, and the four single-axis limits accept the axis before or after, as in Xmin and
// minX. The force messages are not such pairs: force and setForce have separate handlers. The
// limits are the only rows here with typed arguments, two floats for min and max and one for a
// single axis.
const Registration kMotion[] = {
    {"setSpeed", "kova2d_setSpeed", Sig::Free},
    {"setSpeedX", "kova2d_setSpeedX", Sig::Free},
    {"setSpeedY", "kova2d_setSpeedY", Sig::Free},
    {"setForce", "kova2d_setForce", Sig::Free},
    {"setForceX", "kova2d_setForceX", Sig::Free},
    {"setForceY", "kova2d_setForceY", Sig::Free},
    {"pos", "kova2d_pos", Sig::Free},
    {"setPos", "kova2d_pos", Sig::Free},
    {"posX", "kova2d_posX", Sig::Free},
    {"setPosX", "kova2d_posX", Sig::Free},
    {"posY", "kova2d_posY", Sig::Free},
    {"setPosY", "kova2d_posY", Sig::Free},
    {"force", "kova2d_force", Sig::Free},
    {"forceX", "kova2d_forceX", Sig::Free},
    {"forceY", "kova2d_forceY", Sig::Free},
    {"min", "kova2d_min", Sig::TwoFloats},
    {"max", "kova2d_max", Sig::TwoFloats},
    {"Xmin", "kova2d_minX", Sig::Float},
    {"minX", "kova2d_minX", Sig::Float},
    {"Xmax", "kova2d_maxX", Sig::Float},
    {"maxX", "kova2d_maxX", Sig::Float},
    {"Ymin", "kova2d_minY", Sig::Float},
    {"minY", "kova2d_minY", Sig::Float},
    {"Ymax", "kova2d_maxY", Sig::Float},
    {"maxY", "kova2d_maxY", Sig::Float},
    {"addPos", "kova2d_addPos", Sig::Free},
    {"addPosX", "kova2d_addPosX", Sig::Free},
    {"addPosY", "kova2d_addPosY", Sig::Free},
};
// The end setters have a free signature, so the host does not reject a wrong argument count; the
// handler has to deal with it.
const Registration kActivation[] = {
    {"setActive", "kova2d_setActive", Sig::Free},
    {"setInactive", "kova2d_setInactive", Sig::Free},
    {"setEnd1", "kova2d_setEnd1", Sig::Free},
    {"setEnd2", "kova2d_setEnd2", Sig::Free},
    {"setEnd", "kova2d_setEnd", Sig::Free},
};
// The get message is one handler for all its attributes, so attribute names do not appear as
// selectors here. The other six each have a handler of their own.
const Registration kQueries[] = {
    {"get", "kova2d_get", Sig::Free},
    {"massPos", "kova2d_massPos", Sig::Free},
    {"massSpeed", "kova2d_massSpeed", Sig::Free},
    {"massForce", "kova2d_massForce", Sig::Free},
    {"linkPos", "kova2d_linkPos", Sig::Free},
    {"linkEnd", "kova2d_linkEnd", Sig::Free},
    {"linkLength", "kova2d_linkLength", Sig::Free},
};
// The selectors infosL and print share one handler and take no arguments, while the other four
// have a free list.
const Registration kInformation[] = {
    {"massInfo", "kova2d_massInfo", Sig::Free},
    {"linkInfo", "kova2d_linkInfo", Sig::Free},
    {"massNumber", "kova2d_massNumber", Sig::Free},
    {"linkNumber", "kova2d_linkNumber", Sig::Free},
    {"infosL", "kova2d_infosL", Sig::None},
    {"print", "kova2d_infosL", Sig::None},
};
// Singular and plural names are different handlers here, unlike in the T table below, so massPosL
// and massesPosL must not be merged as aliases. Their signatures differ too: the twelve masses
// rows take no arguments, whereas the mass, link and links rows take a free list. Each quantity
// comes in four forms: both axes, X, Y and Norm.
const Registration kLists[] = {
    {"massPosL", "kova2d_massPosL", Sig::Free},
    {"massSpeedL", "kova2d_massSpeedL", Sig::Free},
    {"massForceL", "kova2d_massForceL", Sig::Free},
    {"massPosXL", "kova2d_massPosXL", Sig::Free},
    {"massSpeedXL", "kova2d_massSpeedXL", Sig::Free},
    {"massForceXL", "kova2d_massForceXL", Sig::Free},
    {"massPosYL", "kova2d_massPosYL", Sig::Free},
    {"massSpeedYL", "kova2d_massSpeedYL", Sig::Free},
    {"massForceYL", "kova2d_massForceYL", Sig::Free},
    {"massPosNormL", "kova2d_massPosNormL", Sig::Free},
    {"massSpeedNormL", "kova2d_massSpeedNormL", Sig::Free},
    {"massForceNormL", "kova2d_massForceNormL", Sig::Free},
    {"linkPosL", "kova2d_linkPosL", Sig::Free},
    {"linkLengthL", "kova2d_linkLengthL", Sig::Free},
    {"linkPosSpeedL", "kova2d_linkPosSpeedL", Sig::Free},
    {"linkLengthSpeedL", "kova2d_linkLengthSpeedL", Sig::Free},
    {"linkPosXL", "kova2d_linkPosXL", Sig::Free},
    {"linkLengthXL", "kova2d_linkLengthXL", Sig::Free},
    {"linkPosSpeedXL", "kova2d_linkPosSpeedXL", Sig::Free},
    {"linkLengthSpeedXL", "kova2d_linkLengthSpeedXL", Sig::Free},
    {"linkPosYL", "kova2d_linkPosYL", Sig::Free},
    {"linkLengthYL", "kova2d_linkLengthYL", Sig::Free},
    {"linkPosSpeedYL", "kova2d_linkPosSpeedYL", Sig::Free},
    {"linkLengthSpeedYL", "kova2d_linkLengthSpeedYL", Sig::Free},
    {"linkPosNormL", "kova2d_linkPosNormL", Sig::Free},
    {"linkLengthNormL", "kova2d_linkLengthNormL", Sig::Free},
    {"linkPosSpeedNormL", "kova2d_linkPosSpeedNormL", Sig::Free},
    {"linkLengthSpeedNormL", "kova2d_linkLengthSpeedNormL", Sig::Free},
    {"massesPosL", "kova2d_massesPosL", Sig::None},
    {"massesSpeedsL", "kova2d_massesSpeedsL", Sig::None},
    {"massesForcesL", "kova2d_massesForcesL", Sig::None},
    {"massesPosXL", "kova2d_massesPosXL", Sig::None},
    {"massesSpeedsXL", "kova2d_massesSpeedsXL", Sig::None},
    {"massesForcesXL", "kova2d_massesForcesXL", Sig::None},
    {"massesPosYL", "kova2d_massesPosYL", Sig::None},
    {"massesSpeedsYL", "kova2d_massesSpeedsYL", Sig::None},
    {"massesForcesYL", "kova2d_massesForcesYL", Sig::None},
    {"massesPosNormL", "kova2d_massesPosNormL", Sig::None},
    {"massesSpeedsNormL", "kova2d_massesSpeedsNormL", Sig::None},
    {"massesForcesNormL", "kova2d_massesForcesNormL", Sig::None},
    {"linksPosL", "kova2d_linksPosL", Sig::Free},
    {"linksLengthL", "kova2d_linksLengthL", Sig::Free},
    {"linksPosSpeedL", "kova2d_linksPosSpeedL", Sig::Free},
    {"linksLengthSpeedL", "kova2d_linksLengthSpeedL", Sig::Free},
    {"linksPosXL", "kova2d_linksPosXL", Sig::Free},
    {"linksLengthXL", "kova2d_linksLengthXL", Sig::Free},
    {"linksPosSpeedXL", "kova2d_linksPosSpeedXL", Sig::Free},
    {"linksLengthSpeedXL", "kova2d_linksLengthSpeedXL", Sig::Free},
    {"linksPosYL", "kova2d_linksPosYL", Sig::Free},
    {"linksLengthYL", "kova2d_linksLengthYL", Sig::Free},
    {"linksPosSpeedYL", "kova2d_linksPosSpeedYL", Sig::Free},
    {"linksLengthSpeedYL", "kova2d_linksLengthSpeedYL", Sig::Free},
    {"linksPosNormL", "kova2d_linksPosNormL", Sig::Free},
    {"linksLengthNormL", "kova2d_linksLengthNormL", Sig::Free},
    {"linksPosSpeedNormL", "kova2d_linksPosSpeedNormL", Sig::Free},
    {"linksLengthSpeedNormL", "kova2d_linksLengthSpeedNormL", Sig::Free},
};
// The first 56 rows are 28 pairs in which the plural and singular selectors lead to the handler
// with the plural name, so massPosT and massesPosT are one method. The linkEnd rows at the end
// break that pattern: they exist in the singular only, and a test below checks that linksEndT is
// absent. The last row, linkEndForceNorm, is bound to kova2d_linkEndNormeForce, whose words are
// spelled and ordered differently.
const Registration kTables[] = {
    {"massesPosT", "kova2d_massesPosT", Sig::Free},
    {"massPosT", "kova2d_massesPosT", Sig::Free},
    {"massesSpeedsT", "kova2d_massesSpeedsT", Sig::Free},
    {"massSpeedT", "kova2d_massesSpeedsT", Sig::Free},
    {"massesForcesT", "kova2d_massesForcesT", Sig::Free},
    {"massForceT", "kova2d_massesForcesT", Sig::Free},
    {"massesPosXT", "kova2d_massesPosXT", Sig::Free},
    {"massPosXT", "kova2d_massesPosXT", Sig::Free},
    {"massesSpeedsXT", "kova2d_massesSpeedsXT", Sig::Free},
    {"massSpeedXT", "kova2d_massesSpeedsXT", Sig::Free},
    {"massesForcesXT", "kova2d_massesForcesXT", Sig::Free},
    {"massForceXT", "kova2d_massesForcesXT", Sig::Free},
    {"massesPosYT", "kova2d_massesPosYT", Sig::Free},
    {"massPosYT", "kova2d_massesPosYT", Sig::Free},
    {"massesSpeedsYT", "kova2d_massesSpeedsYT", Sig::Free},
    {"massSpeedYT", "kova2d_massesSpeedsYT", Sig::Free},
    {"massesForcesYT", "kova2d_massesForcesYT", Sig::Free},
    {"massForceYT", "kova2d_massesForcesYT", Sig::Free},
    {"massesPosNormT", "kova2d_massesPosNormT", Sig::Free},
    {"massPosNormT", "kova2d_massesPosNormT", Sig::Free},
    {"massesSpeedsNormT", "kova2d_massesSpeedsNormT", Sig::Free},
    {"massSpeedNormT", "kova2d_massesSpeedsNormT", Sig::Free},
    {"massesForcesNormT", "kova2d_massesForcesNormT", Sig::Free},
    {"massForceNormT", "kova2d_massesForcesNormT", Sig::Free},
    {"linksPosT", "kova2d_linksPosT", Sig::Free},
    {"linkPosT", "kova2d_linksPosT", Sig::Free},
    {"linksLengthT", "kova2d_linksLengthT", Sig::Free},
    {"linkLengthT", "kova2d_linksLengthT", Sig::Free},
    {"linksPosSpeedT", "kova2d_linksPosSpeedT", Sig::Free},
    {"linkPosSpeedT", "kova2d_linksPosSpeedT", Sig::Free},
    {"linksLengthSpeedT", "kova2d_linksLengthSpeedT", Sig::Free},
    {"linkLengthSpeedT", "kova2d_linksLengthSpeedT", Sig::Free},
    {"linksPosXT", "kova2d_linksPosXT", Sig::Free},
    {"linkPosXT", "kova2d_linksPosXT", Sig::Free},
    {"linksLengthXT", "kova2d_linksLengthXT", Sig::Free},
    {"linkLengthXT", "kova2d_linksLengthXT", Sig::Free},
    {"linksPosSpeedXT", "kova2d_linksPosSpeedXT", Sig::Free},
    {"linkPosSpeedXT", "kova2d_linksPosSpeedXT", Sig::Free},
    {"linksLengthSpeedXT", "kova2d_linksLengthSpeedXT", Sig::Free},
    {"linkLengthSpeedXT", "kova2d_linksLengthSpeedXT", Sig::Free},
    {"linksPosYT", "kova2d_linksPosYT", Sig::Free},
    {"linkPosYT", "kova2d_linksPosYT", Sig::Free},
    {"linksLengthYT", "kova2d_linksLengthYT", Sig::Free},
    {"linkLengthYT", "kova2d_linksLengthYT", Sig::Free},
    {"linksPosSpeedYT", "kova2d_linksPosSpeedYT", Sig::Free},
    {"linkPosSpeedYT", "kova2d_linksPosSpeedYT", Sig::Free},
    {"linksLengthSpeedYT", "kova2d_linksLengthSpeedYT", Sig::Free},
    {"linkLengthSpeedYT", "kova2d_linksLengthSpeedYT", Sig::Free},
    {"linksPosNormT", "kova2d_linksPosNormT", Sig::Free},
    {"linkPosNormT", "kova2d_linksPosNormT", Sig::Free},
    {"linksLengthNormT", "kova2d_linksLengthNormT", Sig::Free},
    {"linkLengthNormT", "kova2d_linksLengthNormT", Sig::Free},
    {"linksPosSpeedNormT", "kova2d_linksPosSpeedNormT", Sig::Free},
    {"linkPosSpeedNormT", "kova2d_linksPosSpeedNormT", Sig::Free},
    {"linksLengthSpeedNormT", "kova2d_linksLengthSpeedNormT", Sig::Free},
    {"linkLengthSpeedNormT", "kova2d_linksLengthSpeedNormT", Sig::Free},
    {"linkEndT", "kova2d_linkEndT", Sig::Free},
    {"linkEnd1T", "kova2d_linkEnd1T", Sig::Free},
    {"linkEnd2T", "kova2d_linkEnd2T", Sig::Free},
    {"linkEndXT", "kova2d_linkEndXT", Sig::Free},
    {"linkEnd1XT", "kova2d_linkEnd1XT", Sig::Free},
    {"linkEnd2XT", "kova2d_linkEnd2XT", Sig::Free},
    {"linkEndYT", "kova2d_linkEndYT", Sig::Free},
    {"linkEnd1YT", "kova2d_linkEnd1YT", Sig::Free},
    {"linkEnd2YT", "kova2d_linkEnd2YT", Sig::Free},
    {"linkEndForceNorm", "kova2d_linkEndNormeForce", Sig::Free},
};
// Five forms, each for masses and for links. The N and Number forms look like aliases but have
// separate handlers, so both must stay in the table.
const Registration kTests[] = {
    {"testMass", "kova2d_testMass", Sig::Free},
    {"testLink", "kova2d_testLink", Sig::Free},
    {"testMassT", "kova2d_testMassT", Sig::Free},
    {"testLinkT", "kova2d_testLinkT", Sig::Free},
    {"testMassL", "kova2d_testMassL", Sig::Free},
    {"testLinkL", "kova2d_testLinkL", Sig::Free},
    {"testMassN", "kova2d_testMassN", Sig::Free},
    {"testLinkN", "kova2d_testLinkN", Sig::Free},
    {"testMassNumber", "kova2d_testMassNumber", Sig::Free},
    {"testLinkNumber", "kova2d_testLinkNumber", Sig::Free},
};
// Only grabMass has a fixed signature, of three floats. The selector massDistance is singular
// while its handler, kova2d_massDistances, is plural.
const Registration kNearest[] = {
    {"grabMass", "kova2d_grabMass", Sig::ThreeFloats},
    {"closestMass", "kova2d_closestMass", Sig::Free},
    {"closestMassN", "kova2d_closestMassN", Sig::Free},
    {"massDistance", "kova2d_massDistances", Sig::Free},
};
// As with the lists, singular and plural selectors have separate handlers. The singular force and
// speed rows need care: massForceMean leads to kova2d_massForcesMean, while massesForcesMean leads
// to kova2d_massesForcesMean. Links have singular forms only, with no links rows.
const Registration kStatistics[] = {
    {"massPosMean", "kova2d_massPosMean", Sig::Free},
    {"massPosStd", "kova2d_massPosStd", Sig::Free},
    {"massForceMean", "kova2d_massForcesMean", Sig::Free},
    {"massForceStd", "kova2d_massForcesStd", Sig::Free},
    {"massSpeedMean", "kova2d_massSpeedsMean", Sig::Free},
    {"massSpeedStd", "kova2d_massSpeedsStd", Sig::Free},
    {"linkPosMean", "kova2d_linkPosMean", Sig::Free},
    {"linkLengthMean", "kova2d_linkLengthMean", Sig::Free},
    {"linkPosSpeedMean", "kova2d_linkPosSpeedMean", Sig::Free},
    {"linkLengthSpeedMean", "kova2d_linkLengthSpeedMean", Sig::Free},
    {"linkPosStd", "kova2d_linkPosStd", Sig::Free},
    {"linkLengthStd", "kova2d_linkLengthStd", Sig::Free},
    {"linkPosSpeedStd", "kova2d_linkPosSpeedStd", Sig::Free},
    {"linkLengthSpeedStd", "kova2d_linkLengthSpeedStd", Sig::Free},
    {"massesPosMean", "kova2d_massesPosMean", Sig::Free},
    {"massesPosStd", "kova2d_massesPosStd", Sig::Free},
    {"massesForcesMean", "kova2d_massesForcesMean", Sig::Free},
    {"massesForcesStd", "kova2d_massesForcesStd", Sig::Free},
    {"massesSpeedsMean", "kova2d_massesSpeedsMean", Sig::Free},
    {"massesSpeedsStd", "kova2d_massesSpeedsStd", Sig::Free},
};
// Three interactions with free argument lists and no aliases.
const Registration kInteractions[] = {
    {"iCircle", "kova2d_iCircle", Sig::Free},
    {"iLine", "kova2d_iLine", Sig::Free},
    {"iMatrix", "kova2d_iMatrix", Sig::Free},
};

// The list that both the per-family test and allRows read. A table left out here would be checked
// by no test of its own, and its rows would be missing from the totals, so a new table must be
// added here as well.
const kt::Family kFamilies[] = {
    KT_FAMILY(Core),        KT_FAMILY(Elements), KT_FAMILY(Setters),     KT_FAMILY(Motion),
    KT_FAMILY(Activation),  KT_FAMILY(Queries),  KT_FAMILY(Information), KT_FAMILY(Lists),
    KT_FAMILY(Tables),      KT_FAMILY(Tests),    KT_FAMILY(Nearest),     KT_FAMILY(Statistics),
    KT_FAMILY(Interactions),
};

// Joins the families into one list for the checks that span tables, such as duplicate selectors,
// which a look at one family alone could miss.
std::vector<Registration> allRows() { return kt::rowsOf(kFamilies, std::size(kFamilies)); }

// Base for the tests that inspect the class as a whole; it needs an object, because the class is
// reached through one.
struct Methods2d : Kova2dTest
{
    // Reads the class from the live object's header, so the tests see what the host really
    // registered and need no access to the plugin's own class variable.
    const t_class *kova2dClass() { return pd_class(&obj->ob_pd); }
};

// The parameter interface is mixed in separately because Kova2dTest is already a GoogleTest
// fixture; testing::TestWithParam would bring in testing::Test a second time.
struct Registered2d : Methods2d, testing::WithParamInterface<kt::Family>
{
};

// Runs once per family, so a failure points to the group of messages concerned.
TEST_P(Registered2d, EverySelectorOnceWithItsSignature)
{
    kt::expectRegistered(kova2dClass(), GetParam().rows, GetParam().count);
}

// GoogleTest needs a unique name for each instance, which kt::familyName supplies from the family.
INSTANTIATE_TEST_SUITE_P(Kova2d, Registered2d, testing::ValuesIn(kFamilies), kt::familyName);

// Checks the tables themselves and not the class, so that a duplicated or forgotten row is noticed
// here first.
TEST_F(Methods2d, TableHoldsEveryMessageOnce)
{
    kt::TableCounts c = kt::countsOf(allRows());
    // Equal row and selector counts mean that no selector is listed twice. The handlers are fewer
    // by the 36 second names: 7 in Motion, 1 in Information and 28 in Tables, so 228 - 36 = 192.
    EXPECT_EQ(c.rows, 228u);
    EXPECT_EQ(c.selectors, 228u);
    EXPECT_EQ(c.handlers, 192u);  // and bang: 193
}

// Rows that name the same handler, such as pos and setPos, must lead to the same method in the
// class.
TEST_F(Methods2d, AliasesShareOneHandler) { kt::expectAliases(kova2dClass(), allRows()); }

TEST_F(Methods2d, NothingElseIsRegistered)
{
    // Pure Data keeps bang in a slot of its own and not in the method list, so the count is 228
    // without it. An extra message would raise this number even if its name were unknown to the
    // tables.
    EXPECT_EQ(kova2dClass()->c_nmethod, 228);
    kt::expectNothingElse(kova2dClass(), allRows());
    // Names close to real ones: a plural of linkEndT, a misspelling of massesForcesMean and a Z
    // axis that a two-dimensional object does not have.
    for (const char *absent : {"linksEndT", "massesForecesMean", "massPosZL"})
        EXPECT_TRUE(kt::methodsOf(kova2dClass(), absent).empty()) << absent;
}

// The object takes a bang as its step, but a bare float, list or symbol must be left to the host's
// default handling.
TEST_F(Methods2d, BangAndNoFloatListOrSymbolMethod)
{
    // The bang is tested separately because it has no row in the tables.
    EXPECT_TRUE(kt::hasOwnBang(kova2dClass()));
    // A class without methods of its own carries the host's defaults.
    static t_class *plain = class_new(gensym("kova2d_registration_plain"), nullptr, nullptr, sizeof(t_object),
                                      CLASS_DEFAULT, A_NULL);
    // Equal pointers show that the object has not replaced the host's defaults. The comparison
    // class is static, so it is created once per process even when the test is repeated.
    EXPECT_EQ(kova2dClass()->c_floatmethod, plain->c_floatmethod);
    EXPECT_EQ(kova2dClass()->c_listmethod, plain->c_listmethod);
    EXPECT_EQ(kova2dClass()->c_symbolmethod, plain->c_symbolmethod);
}

}  // namespace
