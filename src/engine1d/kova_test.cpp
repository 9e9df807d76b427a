// The test interpreter. Stray atoms between options are passed over, an
// option always consumes its fixed number of atoms whatever their types, and
// the first failing option ends the evaluation, so later words are never
// looked at.

#include "kova_test.h"

#include <cmath>
#include <cstddef>
#include <iterator>

t_float kova_sqr(t_float x) { return x * x; }

namespace {

template <class Option>
struct KovaOptionWord
{
    const char *word;
    Option option;
    int atoms;  // the word and its arguments
};

enum class MassOption
{
    Id, Mobile, PosXSup, PosXInf, SpeedXSup, SpeedXInf, DistanceInf, DistanceSup, MassSup, MassInf,
    ForceXSup, ForceXInf, NbLinkSup, NbLinkInf, NbLinkEqual, NbLinkNameSup, NbLinkNameInf, NbLinkNameEqual,
};

// Aliases share one option.
const KovaOptionWord<MassOption> kova_massOptions[] = {
    {"Id", MassOption::Id, 2},
    {"mobile", MassOption::Mobile, 2},
    {"posXSup", MassOption::PosXSup, 2},
    {"posXInf", MassOption::PosXInf, 2},
    {"speedXSup", MassOption::SpeedXSup, 2},
    {"speedXInf", MassOption::SpeedXInf, 2},
    {"speedSup", MassOption::SpeedXSup, 2},
    {"speedInf", MassOption::SpeedXInf, 2},
    {"distanceInf", MassOption::DistanceInf, 3},
    {"distanceSup", MassOption::DistanceSup, 3},
    {"massSup", MassOption::MassSup, 2},
    {"massInf", MassOption::MassInf, 2},
    {"forceSup", MassOption::ForceXSup, 2},
    {"forceInf", MassOption::ForceXInf, 2},
    {"forceXSup", MassOption::ForceXSup, 2},
    {"forceXInf", MassOption::ForceXInf, 2},
    {"nbLinkSup", MassOption::NbLinkSup, 2},
    {"nbLinkInf", MassOption::NbLinkInf, 2},
    {"nbLinkEqual", MassOption::NbLinkEqual, 2},
    {"nbLinkNameSup", MassOption::NbLinkNameSup, 3},
    {"nbLinkNameInf", MassOption::NbLinkNameInf, 3},
    {"nbLinkNameEqual", MassOption::NbLinkNameEqual, 3},
};

enum class LinkOption
{
    Id, Active, ForceXSup, ForceXInf, LengthSup, LengthInf, LengthXInf, LengthXSup, ConnectedTo,
};

const KovaOptionWord<LinkOption> kova_linkOptions[] = {
    {"Id", LinkOption::Id, 2},
    {"active", LinkOption::Active, 2},
    {"forceXSup", LinkOption::ForceXSup, 2},
    {"forceXInf", LinkOption::ForceXInf, 2},
    {"forceSup", LinkOption::ForceXSup, 2},
    {"forceInf", LinkOption::ForceXInf, 2},
    {"lengthSup", LinkOption::LengthSup, 2},
    {"lengthInf", LinkOption::LengthInf, 2},
    {"lengthXInf", LinkOption::LengthXInf, 2},
    {"lengthXSup", LinkOption::LengthXSup, 2},
    {"connectedTo", LinkOption::ConnectedTo, 2},
};

// The words are interned on first use; from then on an option is found by
// comparing symbol identities, one per word, in table order.
template <class Option, size_t N>
const KovaOptionWord<Option> *kova_findOption(const KovaOptionWord<Option> (&words)[N], t_symbol *(&symbols)[N],
                                              t_symbol *s)
{
    if (!symbols[0])
        for (size_t k = 0; k < N; k++) symbols[k] = gensym(words[k].word);
    for (size_t k = 0; k < N; k++)
        if (symbols[k] == s) return &words[k];
    return nullptr;
}

// eval(option, i, consumed) tells whether the option at atom i passes; it may
// lower `consumed`, which starts at the option's atom count.
template <class Option, size_t N, class Eval>
int kova_scanOptions(t_kova *x, const KovaOptionWord<Option> (&words)[N], t_symbol *(&symbols)[N], int argc,
                     const t_atom *argv, Eval eval)
{
    int i = 1;
    while (i < argc)
    {
        if (!kova_isSymbol(argv[i]))
        {
            i++;
            continue;
        }
        const KovaOptionWord<Option> *w = kova_findOption(words, symbols, argv[i].a_w.w_symbol);
        if (!w)
        {
            pd_error(x, "Option \"%s\" not reconized, stoping test", argv[i].a_w.w_symbol->s_name);
            return KOVA_TEST_UNKNOWN;
        }
        int consumed = w->atoms;
        if (!eval(w->option, i, consumed)) return KOVA_TEST_FAIL;
        i += consumed;
    }
    return KOVA_TEST_PASS;
}

// Links in use with an end at mass m, each counted once; with an Id, only
// the links of that Id.
t_float kova_linkCount(const t_kova *x, const MassRecord1D &m, t_symbol *id)
{
    int32_t count = 0;
    for (int32_t j = 0; j < x->nbLink; j++)
    {
        const LinkRecord1D &l = x->links[j];
        if ((l.mass1->num == m.num || l.mass2->num == m.num) && (!id || l.Id == id)) count++;
    }
    return static_cast<t_float>(count);
}

t_symbol *kova_massSymbols[std::size(kova_massOptions)];
t_symbol *kova_linkSymbols[std::size(kova_linkOptions)];

}  // namespace

int kova_test_1d_mass(int32_t index, t_kova *x, int argc, const t_atom *argv)
{
    const MassRecord1D &m = x->masses[index];
    return kova_scanOptions(x, kova_massOptions, kova_massSymbols, argc, argv, [&](MassOption o, int i, int &) {
        t_float t = atom_getfloatarg(i + 1, argc, argv);
        t_float u = atom_getfloatarg(i + 2, argc, argv);  // the second argument of three-atom options
        auto named = [&] { return kova_linkCount(x, m, atom_getsymbolarg(i + 1, argc, argv)); };
        switch (o)
        {
        case MassOption::Id: return m.Id == atom_getsymbolarg(i + 1, argc, argv);
        case MassOption::Mobile: return static_cast<t_float>(m.mobile) == t;
        case MassOption::PosXSup: return m.posX >= t;
        case MassOption::PosXInf: return m.posX < t;
        case MassOption::SpeedXSup: return m.speedX >= t;
        case MassOption::SpeedXInf: return m.speedX < t;
        case MassOption::DistanceInf: return kova_sqr(m.posX - t) < kova_sqr(u);
        case MassOption::DistanceSup: return kova_sqr(m.posX - t) >= kova_sqr(u);
        case MassOption::MassSup: return 1 / m.invMass >= t;
        case MassOption::MassInf: return 1 / m.invMass < t;
        case MassOption::ForceXSup: return m.forceX >= t;
        case MassOption::ForceXInf: return m.forceX < t;
        case MassOption::NbLinkSup: return kova_linkCount(x, m, nullptr) > t;
        case MassOption::NbLinkInf: return kova_linkCount(x, m, nullptr) < t;
        case MassOption::NbLinkEqual: return kova_linkCount(x, m, nullptr) == t;
        case MassOption::NbLinkNameSup: return named() > u;
        case MassOption::NbLinkNameInf: return named() < u;
        case MassOption::NbLinkNameEqual: return named() == u;
        }
        return false;  // every option is handled above
    });
}

int kova_test_1d_link(int32_t index, t_kova *x, int argc, const t_atom *argv)
{
    const LinkRecord1D &l = x->links[index];
    return kova_scanOptions(x, kova_linkOptions, kova_linkSymbols, argc, argv, [&](LinkOption o, int i,
                                                                                  int &consumed) {
        t_float t = atom_getfloatarg(i + 1, argc, argv);
        switch (o)
        {
        case LinkOption::Id: return l.Id == atom_getsymbolarg(i + 1, argc, argv);
        case LinkOption::Active: return static_cast<t_float>(l.active) == t;
        case LinkOption::ForceXSup: return l.forceX >= t;
        case LinkOption::ForceXInf: return l.forceX < t;
        case LinkOption::LengthSup: return l.prevLength >= t;
        case LinkOption::LengthInf: return l.prevLength < t;
        case LinkOption::LengthXInf: return std::fabs(kova_signedLength(l)) < t;
        case LinkOption::LengthXSup: return std::fabs(kova_signedLength(l)) >= t;
        case LinkOption::ConnectedTo: break;
        }
        // An end named by Id or by index. A missing argument is taken as a
        // bad one: reported, then passed over without deciding anything.
        if (i + 1 < argc && kova_isSymbol(argv[i + 1]))
        {
            t_symbol *s = argv[i + 1].a_w.w_symbol;
            return l.mass1->Id == s || l.mass2->Id == s;
        }
        if (i + 1 < argc && kova_isFloat(argv[i + 1]))
            return static_cast<t_float>(l.mass1->num) == t || static_cast<t_float>(l.mass2->num) == t;
        pd_error(x, "bad argument for connectedTo");
        consumed = 1;
        return true;
    });
}
