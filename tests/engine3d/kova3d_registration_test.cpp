// The message table of [kova3d], read back from the class record the host
// keeps: every selector with its argument signature, aliases bound to one
// handler, bang, and nothing else.
#include <string>
#include <vector>

#include "kova3d_fixture.h"
#include "registration.h"

namespace {

using kt::Registration;
using kt::Sig;

// Compares a hand-written list of messages with the method list that Pure Data holds for the
// engine's class. The rows are grouped into families; kFamilies feeds the parameterised test one
// family at a time, so a failure names its group. allRows() joins the families for the checks that
// need the full set: the totals, the shared handlers and the search for strays. A new message
// needs a row here and new totals below, and a new array must also be entered in kFamilies, or its
// rows go untested.
const Registration kCore[] = {
    {"reset", "kova3d_reset", Sig::None},
};
// These take a free argument list because their layouts mix symbols and numbers, as in "link l 0
// 1", where an id comes before two mass indices. The handler has to sort out the layout itself.
const Registration kElements[] = {
    {"mass", "kova3d_mass", Sig::Free},
    {"link", "kova3d_link", Sig::Free},
    {"tLink", "kova3d_tLink", Sig::Free},
    {"tabLink", "kova3d_tabLink", Sig::Free},
    {"delLink", "kova3d_delLink", Sig::Free},
    {"delMass", "kova3d_delMass", Sig::Free},
};
// The target of a setter may be an index or an id, so the first argument has no fixed type and a
// float signature would turn the id form away.
const Registration kSetters[] = {
    {"setK", "kova3d_setK", Sig::Free},
    {"setD", "kova3d_setD", Sig::Free},
    {"setPow", "kova3d_setPow", Sig::Free},
    {"setDEnv", "kova3d_setDEnv", Sig::Free},
    {"setDEnvOffset", "kova3d_setDEnvOffset", Sig::Free},
    {"setL", "kova3d_setL", Sig::Free},
    {"addL", "kova3d_addL", Sig::Free},
    {"setLCurrent", "kova3d_setLCurrent", Sig::Free},
    {"setLKTab", "kova3d_setLKTab", Sig::Free},
    {"setLDTab", "kova3d_setLDTab", Sig::Free},
};
// "print" is an alias of "infosL", so these six rows stand for five handlers. Both rows must carry
// the same signature, as they reach the same function, which takes no arguments.
const Registration kInformation[] = {
    {"massInfo", "kova3d_massInfo", Sig::Free},
    {"linkInfo", "kova3d_linkInfo", Sig::Free},
    {"massNumber", "kova3d_massNumber", Sig::Free},
    {"linkNumber", "kova3d_linkNumber", Sig::Free},
    {"infosL", "kova3d_infosL", Sig::None},
    {"print", "kova3d_infosL", Sig::None},
};
// Fourteen rows without an alias: speed and force come in four forms each, the whole vector and
// one per axis, and the other six set ids or switch a state on or off.
const Registration kState[] = {
    {"setLinkId", "kova3d_setLinkId", Sig::Free},
    {"setMassId", "kova3d_setMassId", Sig::Free},
    {"setFixed", "kova3d_setFixed", Sig::Free},
    {"setMobile", "kova3d_setMobile", Sig::Free},
    {"setSpeed", "kova3d_setSpeed", Sig::Free},
    {"setSpeedX", "kova3d_setSpeedX", Sig::Free},
    {"setSpeedY", "kova3d_setSpeedY", Sig::Free},
    {"setSpeedZ", "kova3d_setSpeedZ", Sig::Free},
    {"setForce", "kova3d_setForce", Sig::Free},
    {"setForceX", "kova3d_setForceX", Sig::Free},
    {"setForceY", "kova3d_setForceY", Sig::Free},
    {"setForceZ", "kova3d_setForceZ", Sig::Free},
    {"setActive", "kova3d_setActive", Sig::Free},
    {"setInactive", "kova3d_setInactive", Sig::Free},
};
// The plain and the "set" names of the four placing messages share a handler, so ten rows stand
// for six handlers. The last two have no second name: "posSpherical" and "overdamp" occur in the
// handler names only, and sending them as messages would find no method.
const Registration kPositions[] = {
    {"pos", "kova3d_pos", Sig::Free},
    {"posX", "kova3d_posX", Sig::Free},
    {"posY", "kova3d_posY", Sig::Free},
    {"posZ", "kova3d_posZ", Sig::Free},
    {"setPos", "kova3d_pos", Sig::Free},
    {"setPosX", "kova3d_posX", Sig::Free},
    {"setPosY", "kova3d_posY", Sig::Free},
    {"setPosZ", "kova3d_posZ", Sig::Free},
    {"setPosSpherical", "kova3d_posSpherical", Sig::Free},
    {"setOverdamp", "kova3d_overdamp", Sig::Free},
};
// Three separate handlers, since "setEnd" takes two masses where the other two take one.
const Registration kReconnection[] = {
    {"setEnd1", "kova3d_setEnd1", Sig::Free},
    {"setEnd2", "kova3d_setEnd2", Sig::Free},
    {"setEnd", "kova3d_setEnd", Sig::Free},
};
// The bounds and the grab have fixed float signatures, so Pure Data checks and unpacks their
// arguments before the handler runs; a missing one arrives as 0. Each single-axis bound has two
// spellings, "minX" and "Xmin", on one handler. That makes 23 rows for 17 handlers. The force and
// position adders stay free because they also accept an id in place of the index.
const Registration kMotion[] = {
    {"force", "kova3d_force", Sig::Free},
    {"forceX", "kova3d_forceX", Sig::Free},
    {"forceY", "kova3d_forceY", Sig::Free},
    {"forceZ", "kova3d_forceZ", Sig::Free},
    {"min", "kova3d_min", Sig::ThreeFloats},
    {"max", "kova3d_max", Sig::ThreeFloats},
    {"minX", "kova3d_minX", Sig::Float},
    {"maxX", "kova3d_maxX", Sig::Float},
    {"minY", "kova3d_minY", Sig::Float},
    {"maxY", "kova3d_maxY", Sig::Float},
    {"minZ", "kova3d_minZ", Sig::Float},
    {"maxZ", "kova3d_maxZ", Sig::Float},
    {"Xmin", "kova3d_minX", Sig::Float},
    {"Xmax", "kova3d_maxX", Sig::Float},
    {"Ymin", "kova3d_minY", Sig::Float},
    {"Ymax", "kova3d_maxY", Sig::Float},
    {"Zmin", "kova3d_minZ", Sig::Float},
    {"Zmax", "kova3d_maxZ", Sig::Float},
    {"addPos", "kova3d_addPos", Sig::Free},
    {"addPosX", "kova3d_addPosX", Sig::Free},
    {"addPosY", "kova3d_addPosY", Sig::Free},
    {"addPosZ", "kova3d_addPosZ", Sig::Free},
    {"grabMass", "kova3d_grabMass", Sig::FourFloats},
};
// The handler of "massDistance" has a plural name. The handler column has to repeat the function's
// name exactly, not one derived from the selector.
const Registration kNearest[] = {
    {"closestMass", "kova3d_closestMass", Sig::Free},
    {"closestMassN", "kova3d_closestMassN", Sig::Free},
    {"massDistance", "kova3d_massDistances", Sig::Free},
};
// No aliases here, so the three rows add three to both totals.
const Registration kInteractions[] = {
    {"iCylinder", "kova3d_iCylinder", Sig::Free},
    {"iPlane", "kova3d_iPlane", Sig::Free},
    {"iSphere", "kova3d_iSphere", Sig::Free},
};
// The singular names here differ from the list names below by the missing final L. Selectors are
// matched as whole words, so "massPos" and "massPosL" are unrelated to the host and each needs a
// row.
const Registration kQueries[] = {
    {"get", "kova3d_get", Sig::Free},
    {"massPos", "kova3d_massPos", Sig::Free},
    {"massSpeed", "kova3d_massSpeed", Sig::Free},
    {"massForce", "kova3d_massForce", Sig::Free},
    {"linkPos", "kova3d_linkPos", Sig::Free},
    {"linkEnd", "kova3d_linkEnd", Sig::Free},
    {"linkLength", "kova3d_linkLength", Sig::Free},
};
// The rows form a grid: seven quantities, three for masses and four for links, times five forms,
// namely the whole vector, X, Y, Z and Norm. That gives 35, a quick check that no row is missing
// after an edit. None of them is an alias, so 35 handlers are expected too.
const Registration kLists[] = {
    {"massPosL", "kova3d_massPosL", Sig::Free},
    {"massPosXL", "kova3d_massPosXL", Sig::Free},
    {"massPosYL", "kova3d_massPosYL", Sig::Free},
    {"massPosZL", "kova3d_massPosZL", Sig::Free},
    {"massPosNormL", "kova3d_massPosNormL", Sig::Free},
    {"massSpeedL", "kova3d_massSpeedL", Sig::Free},
    {"massSpeedXL", "kova3d_massSpeedXL", Sig::Free},
    {"massSpeedYL", "kova3d_massSpeedYL", Sig::Free},
    {"massSpeedZL", "kova3d_massSpeedZL", Sig::Free},
    {"massSpeedNormL", "kova3d_massSpeedNormL", Sig::Free},
    {"massForceL", "kova3d_massForceL", Sig::Free},
    {"massForceXL", "kova3d_massForceXL", Sig::Free},
    {"massForceYL", "kova3d_massForceYL", Sig::Free},
    {"massForceZL", "kova3d_massForceZL", Sig::Free},
    {"massForceNormL", "kova3d_massForceNormL", Sig::Free},
    {"linkPosL", "kova3d_linkPosL", Sig::Free},
    {"linkPosXL", "kova3d_linkPosXL", Sig::Free},
    {"linkPosYL", "kova3d_linkPosYL", Sig::Free},
    {"linkPosZL", "kova3d_linkPosZL", Sig::Free},
    {"linkPosNormL", "kova3d_linkPosNormL", Sig::Free},
    {"linkLengthL", "kova3d_linkLengthL", Sig::Free},
    {"linkLengthXL", "kova3d_linkLengthXL", Sig::Free},
    {"linkLengthYL", "kova3d_linkLengthYL", Sig::Free},
    {"linkLengthZL", "kova3d_linkLengthZL", Sig::Free},
    {"linkLengthNormL", "kova3d_linkLengthNormL", Sig::Free},
    {"linkPosSpeedL", "kova3d_linkPosSpeedL", Sig::Free},
    {"linkPosSpeedXL", "kova3d_linkPosSpeedXL", Sig::Free},
    {"linkPosSpeedYL", "kova3d_linkPosSpeedYL", Sig::Free},
    {"linkPosSpeedZL", "kova3d_linkPosSpeedZL", Sig::Free},
    {"linkPosSpeedNormL", "kova3d_linkPosSpeedNormL", Sig::Free},
    {"linkLengthSpeedL", "kova3d_linkLengthSpeedL", Sig::Free},
    {"linkLengthSpeedXL", "kova3d_linkLengthSpeedXL", Sig::Free},
    {"linkLengthSpeedYL", "kova3d_linkLengthSpeedYL", Sig::Free},
    {"linkLengthSpeedZL", "kova3d_linkLengthSpeedZL", Sig::Free},
    {"linkLengthSpeedNormL", "kova3d_linkLengthSpeedNormL", Sig::Free},
};
// The same grid of seven times five as kLists, under plural names. Each row has a handler of its
// own, so "massesPosL" is not an alias of "massPosL", unlike the table messages below, where
// plural and singular share one function.
const Registration kWholeLists[] = {
    {"massesPosL", "kova3d_massesPosL", Sig::Free},
    {"massesPosXL", "kova3d_massesPosXL", Sig::Free},
    {"massesPosYL", "kova3d_massesPosYL", Sig::Free},
    {"massesPosZL", "kova3d_massesPosZL", Sig::Free},
    {"massesPosNormL", "kova3d_massesPosNormL", Sig::Free},
    {"massesSpeedsL", "kova3d_massesSpeedsL", Sig::Free},
    {"massesSpeedsXL", "kova3d_massesSpeedsXL", Sig::Free},
    {"massesSpeedsYL", "kova3d_massesSpeedsYL", Sig::Free},
    {"massesSpeedsZL", "kova3d_massesSpeedsZL", Sig::Free},
    {"massesSpeedsNormL", "kova3d_massesSpeedsNormL", Sig::Free},
    {"massesForcesL", "kova3d_massesForcesL", Sig::Free},
    {"massesForcesXL", "kova3d_massesForcesXL", Sig::Free},
    {"massesForcesYL", "kova3d_massesForcesYL", Sig::Free},
    {"massesForcesZL", "kova3d_massesForcesZL", Sig::Free},
    {"massesForcesNormL", "kova3d_massesForcesNormL", Sig::Free},
    {"linksPosL", "kova3d_linksPosL", Sig::Free},
    {"linksPosXL", "kova3d_linksPosXL", Sig::Free},
    {"linksPosYL", "kova3d_linksPosYL", Sig::Free},
    {"linksPosZL", "kova3d_linksPosZL", Sig::Free},
    {"linksPosNormL", "kova3d_linksPosNormL", Sig::Free},
    {"linksLengthL", "kova3d_linksLengthL", Sig::Free},
    {"linksLengthXL", "kova3d_linksLengthXL", Sig::Free},
    {"linksLengthYL", "kova3d_linksLengthYL", Sig::Free},
    {"linksLengthZL", "kova3d_linksLengthZL", Sig::Free},
    {"linksLengthNormL", "kova3d_linksLengthNormL", Sig::Free},
    {"linksPosSpeedL", "kova3d_linksPosSpeedL", Sig::Free},
    {"linksPosSpeedXL", "kova3d_linksPosSpeedXL", Sig::Free},
    {"linksPosSpeedYL", "kova3d_linksPosSpeedYL", Sig::Free},
    {"linksPosSpeedZL", "kova3d_linksPosSpeedZL", Sig::Free},
    {"linksPosSpeedNormL", "kova3d_linksPosSpeedNormL", Sig::Free},
    {"linksLengthSpeedL", "kova3d_linksLengthSpeedL", Sig::Free},
    {"linksLengthSpeedXL", "kova3d_linksLengthSpeedXL", Sig::Free},
    {"linksLengthSpeedYL", "kova3d_linksLengthSpeedYL", Sig::Free},
    {"linksLengthSpeedZL", "kova3d_linksLengthSpeedZL", Sig::Free},
    {"linksLengthSpeedNormL", "kova3d_linksLengthSpeedNormL", Sig::Free},
};
// Rows come in pairs, and both names of a pair lead to the handler with the plural name. Three
// quantities times five forms times two names make 30, and "massPosSphericalT", which has no
// plural twin although its handler's name is plural, makes 31. The distinct handlers number 16.
const Registration kMassTables[] = {
    {"massesPosT", "kova3d_massesPosT", Sig::Free},
    {"massPosT", "kova3d_massesPosT", Sig::Free},
    {"massesPosXT", "kova3d_massesPosXT", Sig::Free},
    {"massPosXT", "kova3d_massesPosXT", Sig::Free},
    {"massesPosYT", "kova3d_massesPosYT", Sig::Free},
    {"massPosYT", "kova3d_massesPosYT", Sig::Free},
    {"massesPosZT", "kova3d_massesPosZT", Sig::Free},
    {"massPosZT", "kova3d_massesPosZT", Sig::Free},
    {"massesPosNormT", "kova3d_massesPosNormT", Sig::Free},
    {"massPosNormT", "kova3d_massesPosNormT", Sig::Free},
    {"massesSpeedsT", "kova3d_massesSpeedsT", Sig::Free},
    {"massSpeedT", "kova3d_massesSpeedsT", Sig::Free},
    {"massesSpeedsXT", "kova3d_massesSpeedsXT", Sig::Free},
    {"massSpeedXT", "kova3d_massesSpeedsXT", Sig::Free},
    {"massesSpeedsYT", "kova3d_massesSpeedsYT", Sig::Free},
    {"massSpeedYT", "kova3d_massesSpeedsYT", Sig::Free},
    {"massesSpeedsZT", "kova3d_massesSpeedsZT", Sig::Free},
    {"massSpeedZT", "kova3d_massesSpeedsZT", Sig::Free},
    {"massesSpeedsNormT", "kova3d_massesSpeedsNormT", Sig::Free},
    {"massSpeedNormT", "kova3d_massesSpeedsNormT", Sig::Free},
    {"massesForcesT", "kova3d_massesForcesT", Sig::Free},
    {"massForceT", "kova3d_massesForcesT", Sig::Free},
    {"massesForcesXT", "kova3d_massesForcesXT", Sig::Free},
    {"massForceXT", "kova3d_massesForcesXT", Sig::Free},
    {"massesForcesYT", "kova3d_massesForcesYT", Sig::Free},
    {"massForceYT", "kova3d_massesForcesYT", Sig::Free},
    {"massesForcesZT", "kova3d_massesForcesZT", Sig::Free},
    {"massForceZT", "kova3d_massesForcesZT", Sig::Free},
    {"massesForcesNormT", "kova3d_massesForcesNormT", Sig::Free},
    {"massForceNormT", "kova3d_massesForcesNormT", Sig::Free},
    {"massPosSphericalT", "kova3d_massesPosSphericalT", Sig::Free},
};
// Here the shared handler has the singular name, the other way round from kMassTables, so a row
// copied from there needs its handler changed. Four quantities times five forms times two names
// make 40 rows. The link ends add 12: three selectors in four forms, with no Norm and no plural
// alias. In all, 52 rows stand for 32 handlers.
const Registration kLinkTables[] = {
    {"linksPosT", "kova3d_linkPosT", Sig::Free},
    {"linkPosT", "kova3d_linkPosT", Sig::Free},
    {"linksPosXT", "kova3d_linkPosXT", Sig::Free},
    {"linkPosXT", "kova3d_linkPosXT", Sig::Free},
    {"linksPosYT", "kova3d_linkPosYT", Sig::Free},
    {"linkPosYT", "kova3d_linkPosYT", Sig::Free},
    {"linksPosZT", "kova3d_linkPosZT", Sig::Free},
    {"linkPosZT", "kova3d_linkPosZT", Sig::Free},
    {"linksPosNormT", "kova3d_linkPosNormT", Sig::Free},
    {"linkPosNormT", "kova3d_linkPosNormT", Sig::Free},
    {"linksLengthT", "kova3d_linkLengthT", Sig::Free},
    {"linkLengthT", "kova3d_linkLengthT", Sig::Free},
    {"linksLengthXT", "kova3d_linkLengthXT", Sig::Free},
    {"linkLengthXT", "kova3d_linkLengthXT", Sig::Free},
    {"linksLengthYT", "kova3d_linkLengthYT", Sig::Free},
    {"linkLengthYT", "kova3d_linkLengthYT", Sig::Free},
    {"linksLengthZT", "kova3d_linkLengthZT", Sig::Free},
    {"linkLengthZT", "kova3d_linkLengthZT", Sig::Free},
    {"linksLengthNormT", "kova3d_linkLengthNormT", Sig::Free},
    {"linkLengthNormT", "kova3d_linkLengthNormT", Sig::Free},
    {"linksPosSpeedT", "kova3d_linkPosSpeedT", Sig::Free},
    {"linkPosSpeedT", "kova3d_linkPosSpeedT", Sig::Free},
    {"linksPosSpeedXT", "kova3d_linkPosSpeedXT", Sig::Free},
    {"linkPosSpeedXT", "kova3d_linkPosSpeedXT", Sig::Free},
    {"linksPosSpeedYT", "kova3d_linkPosSpeedYT", Sig::Free},
    {"linkPosSpeedYT", "kova3d_linkPosSpeedYT", Sig::Free},
    {"linksPosSpeedZT", "kova3d_linkPosSpeedZT", Sig::Free},
    {"linkPosSpeedZT", "kova3d_linkPosSpeedZT", Sig::Free},
    {"linksPosSpeedNormT", "kova3d_linkPosSpeedNormT", Sig::Free},
    {"linkPosSpeedNormT", "kova3d_linkPosSpeedNormT", Sig::Free},
    {"linksLengthSpeedT", "kova3d_linkLengthSpeedT", Sig::Free},
    {"linkLengthSpeedT", "kova3d_linkLengthSpeedT", Sig::Free},
    {"linksLengthSpeedXT", "kova3d_linkLengthSpeedXT", Sig::Free},
    {"linkLengthSpeedXT", "kova3d_linkLengthSpeedXT", Sig::Free},
    {"linksLengthSpeedYT", "kova3d_linkLengthSpeedYT", Sig::Free},
    {"linkLengthSpeedYT", "kova3d_linkLengthSpeedYT", Sig::Free},
    {"linksLengthSpeedZT", "kova3d_linkLengthSpeedZT", Sig::Free},
    {"linkLengthSpeedZT", "kova3d_linkLengthSpeedZT", Sig::Free},
    {"linksLengthSpeedNormT", "kova3d_linkLengthSpeedNormT", Sig::Free},
    {"linkLengthSpeedNormT", "kova3d_linkLengthSpeedNormT", Sig::Free},
    {"linkEndT", "kova3d_linkEndT", Sig::Free},
    {"linkEndXT", "kova3d_linkEndXT", Sig::Free},
    {"linkEndYT", "kova3d_linkEndYT", Sig::Free},
    {"linkEndZT", "kova3d_linkEndZT", Sig::Free},
    {"linkEnd1T", "kova3d_linkEnd1T", Sig::Free},
    {"linkEnd1XT", "kova3d_linkEnd1XT", Sig::Free},
    {"linkEnd1YT", "kova3d_linkEnd1YT", Sig::Free},
    {"linkEnd1ZT", "kova3d_linkEnd1ZT", Sig::Free},
    {"linkEnd2T", "kova3d_linkEnd2T", Sig::Free},
    {"linkEnd2XT", "kova3d_linkEnd2XT", Sig::Free},
    {"linkEnd2YT", "kova3d_linkEnd2YT", Sig::Free},
    {"linkEnd2ZT", "kova3d_linkEnd2ZT", Sig::Free},
};
// Five kinds of answer, each for masses and for links. "testMassN" and "testMassNumber" are
// separate messages with separate handlers, not a short and a long name for one.
const Registration kTests[] = {
    {"testMass", "kova3d_testMass", Sig::Free},
    {"testLink", "kova3d_testLink", Sig::Free},
    {"testMassT", "kova3d_testMassT", Sig::Free},
    {"testLinkT", "kova3d_testLinkT", Sig::Free},
    {"testMassL", "kova3d_testMassL", Sig::Free},
    {"testLinkL", "kova3d_testLinkL", Sig::Free},
    {"testMassN", "kova3d_testMassN", Sig::Free},
    {"testLinkN", "kova3d_testLinkN", Sig::Free},
    {"testMassNumber", "kova3d_testMassNumber", Sig::Free},
    {"testLinkNumber", "kova3d_testLinkNumber", Sig::Free},
};
// Singular and plural names have different handlers here, as in the lists and not as in the
// tables. Only masses have plural forms: six singular and six plural rows for masses plus eight
// for links make 20.
const Registration kStatistics[] = {
    {"massPosMean", "kova3d_massPosMean", Sig::Free},
    {"massPosStd", "kova3d_massPosStd", Sig::Free},
    {"massForceMean", "kova3d_massForceMean", Sig::Free},
    {"massForceStd", "kova3d_massForceStd", Sig::Free},
    {"massSpeedMean", "kova3d_massSpeedMean", Sig::Free},
    {"massSpeedStd", "kova3d_massSpeedStd", Sig::Free},
    {"linkPosMean", "kova3d_linkPosMean", Sig::Free},
    {"linkLengthMean", "kova3d_linkLengthMean", Sig::Free},
    {"linkPosSpeedMean", "kova3d_linkPosSpeedMean", Sig::Free},
    {"linkLengthSpeedMean", "kova3d_linkLengthSpeedMean", Sig::Free},
    {"linkPosStd", "kova3d_linkPosStd", Sig::Free},
    {"linkLengthStd", "kova3d_linkLengthStd", Sig::Free},
    {"linkPosSpeedStd", "kova3d_linkPosSpeedStd", Sig::Free},
    {"linkLengthSpeedStd", "kova3d_linkLengthSpeedStd", Sig::Free},
    {"massesPosMean", "kova3d_massesPosMean", Sig::Free},
    {"massesPosStd", "kova3d_massesPosStd", Sig::Free},
    {"massesForecesMean", "kova3d_massesForcesMean", Sig::Free},
    {"massesForcesStd", "kova3d_massesForcesStd", Sig::Free},
    {"massesSpeedsMean", "kova3d_massesSpeedsMean", Sig::Free},
    {"massesSpeedsStd", "kova3d_massesSpeedsStd", Sig::Free},
};

// This array is what ties the families to the tests. The parameterised test walks it and allRows()
// is built from it, so a family left out would lower the totals and make its messages look like
// strays.
const kt::Family kFamilies[] = {
    KT_FAMILY(Core),
    KT_FAMILY(Elements),
    KT_FAMILY(Setters),
    KT_FAMILY(Information),
    KT_FAMILY(State),
    KT_FAMILY(Positions),
    KT_FAMILY(Reconnection),
    KT_FAMILY(Motion),
    KT_FAMILY(Nearest),
    KT_FAMILY(Interactions),
    KT_FAMILY(Queries),
    KT_FAMILY(Lists),
    KT_FAMILY(WholeLists),
    KT_FAMILY(MassTables),
    KT_FAMILY(LinkTables),
    KT_FAMILY(Tests),
    KT_FAMILY(Statistics),
};

// Built afresh on each call and returned by value, so the tests share no state through it.
std::vector<Registration> allRows() { return kt::rowsOf(kFamilies, std::size(kFamilies)); }

// Base of the tests here: the fixture supplies a live object, and the class record is reached
// through it.
struct Methods : Kova3dTest
{
    // In Pure Data an object begins with a pointer to its class, which pd_class() returns. The
    // methods therefore belong to the class, and any one instance is enough to read them all.
    const t_class *kova3dClass() { return pd_class(&obj->ob_pd); }
};

// Adds the family parameter to the fixture; the body stays empty because GetParam() is all that
// the test needs.
struct Registered : Methods, testing::WithParamInterface<kt::Family>
{
};

TEST_P(Registered, EverySelectorOnceWithItsSignature)
{
    kt::expectRegistered(kova3dClass(), GetParam().rows, GetParam().count);
}

// Runs the test above once per family, and kt::familyName supplies the suffix of each test's name.
INSTANTIATE_TEST_SUITE_P(Kova3d, Registered, testing::ValuesIn(kFamilies), kt::familyName);

TEST_F(Methods, TableHoldsEveryMessageOnce)
{
    kt::TableCounts c = kt::countsOf(allRows());
    // By family, in the order of kFamilies: 1 + 6 + 10 + 6 + 14 + 10 + 3 + 23 + 3 + 3 + 7 + 35 +
    // 35 + 31 + 52 + 10 + 20 = 269.
    EXPECT_EQ(c.rows, 269u);
    // Equal to the row count, so no selector is listed twice, whether within a family or across
    // two.
    EXPECT_EQ(c.selectors, 269u);
    // 269 rows less 46 aliases: one in kInformation, four in kPositions, six in kMotion, 15 in
    // kMassTables and 20 in kLinkTables. Adding an alias raises the other two totals but not this
    // one.
    EXPECT_EQ(c.handlers, 223u);  // and bang
}

TEST_F(Methods, AliasesShareOneHandler) { kt::expectAliases(kova3dClass(), allRows()); }

TEST_F(Methods, NothingElseIsRegistered)
{
    // Pure Data keeps the bang method in a slot of its own and not in the method list, so the
    // count equals the number of rows, with nothing added for bang.
    EXPECT_EQ(kova3dClass()->c_nmethod, 269);
    kt::expectNothingElse(kova3dClass(), allRows());
    // The handler of this name is reached through the selector given in kStatistics; its own name
    // must find no method.
    EXPECT_TRUE(kt::methodsOf(kova3dClass(), "massesForcesMean").empty());
}

// Checked apart from the rows, because bang is not in the method list that they are compared with.
TEST_F(Methods, BangIsRegistered) { EXPECT_TRUE(kt::hasOwnBang(kova3dClass())); }

}  // namespace
