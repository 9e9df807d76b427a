// The message table of [kova2d], read back from the class record the host
// keeps: every selector with its argument signature, aliases bound to one
// handler, and bang.
#include <map>

#include "common/pd.h"
#include "kova2d_fixture.h"

namespace {

enum class Sig
{
    Free,         // a free argument list
    None,         // no arguments
    Float,        // one optional float
    TwoFloats,    // two optional floats
};

struct Registration
{
    const char *selector;
    const char *handler;  // selectors naming one handler are aliases
    Sig sig;
};

const Registration kCore[] = {
    {"reset", "kova2d_reset", Sig::None},
};
const Registration kElements[] = {
    {"mass", "kova2d_mass", Sig::Free},       {"link", "kova2d_link", Sig::Free},
    {"hinge", "kova2d_hinge", Sig::Free},     {"tLink", "kova2d_tLink", Sig::Free},
    {"tabLink", "kova2d_tabLink", Sig::Free}, {"delLink", "kova2d_delLink", Sig::Free},
    {"delMass", "kova2d_delMass", Sig::Free},
};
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
const Registration kMotion[] = {
    {"setSpeed", "kova2d_setSpeed", Sig::Free},   {"setSpeedX", "kova2d_setSpeedX", Sig::Free},
    {"setSpeedY", "kova2d_setSpeedY", Sig::Free}, {"setForce", "kova2d_setForce", Sig::Free},
    {"setForceX", "kova2d_setForceX", Sig::Free}, {"setForceY", "kova2d_setForceY", Sig::Free},
    {"pos", "kova2d_pos", Sig::Free},             {"setPos", "kova2d_pos", Sig::Free},
    {"posX", "kova2d_posX", Sig::Free},           {"setPosX", "kova2d_posX", Sig::Free},
    {"posY", "kova2d_posY", Sig::Free},           {"setPosY", "kova2d_posY", Sig::Free},
    {"force", "kova2d_force", Sig::Free},         {"forceX", "kova2d_forceX", Sig::Free},
    {"forceY", "kova2d_forceY", Sig::Free},       {"min", "kova2d_min", Sig::TwoFloats},
    {"max", "kova2d_max", Sig::TwoFloats},        {"Xmin", "kova2d_minX", Sig::Float},
    {"minX", "kova2d_minX", Sig::Float},          {"Xmax", "kova2d_maxX", Sig::Float},
    {"maxX", "kova2d_maxX", Sig::Float},          {"Ymin", "kova2d_minY", Sig::Float},
    {"minY", "kova2d_minY", Sig::Float},          {"Ymax", "kova2d_maxY", Sig::Float},
    {"maxY", "kova2d_maxY", Sig::Float},          {"addPos", "kova2d_addPos", Sig::Free},
    {"addPosX", "kova2d_addPosX", Sig::Free},     {"addPosY", "kova2d_addPosY", Sig::Free},
};
const Registration kActivation[] = {
    {"setActive", "kova2d_setActive", Sig::Free}, {"setInactive", "kova2d_setInactive", Sig::Free},
    {"setEnd1", "kova2d_setEnd1", Sig::Free},     {"setEnd2", "kova2d_setEnd2", Sig::Free},
    {"setEnd", "kova2d_setEnd", Sig::Free},
};
const Registration kQueries[] = {
    {"get", "kova2d_get", Sig::Free},           {"massPos", "kova2d_massPos", Sig::Free},
    {"massSpeed", "kova2d_massSpeed", Sig::Free}, {"massForce", "kova2d_massForce", Sig::Free},
    {"linkPos", "kova2d_linkPos", Sig::Free},   {"linkEnd", "kova2d_linkEnd", Sig::Free},
    {"linkLength", "kova2d_linkLength", Sig::Free},
};
const Registration kInformation[] = {
    {"massInfo", "kova2d_massInfo", Sig::Free},     {"linkInfo", "kova2d_linkInfo", Sig::Free},
    {"massNumber", "kova2d_massNumber", Sig::Free}, {"linkNumber", "kova2d_linkNumber", Sig::Free},
    {"infosL", "kova2d_infosL", Sig::None},         {"print", "kova2d_infosL", Sig::None},
};

struct Family
{
    const char *name;
    const Registration *rows;
    size_t count;
};

#define KOVA2D_FAMILY(name) Family{#name, k##name, std::size(k##name)}
const Family kFamilies[] = {
    KOVA2D_FAMILY(Core),         KOVA2D_FAMILY(Elements), KOVA2D_FAMILY(Setters),     KOVA2D_FAMILY(Motion),
    KOVA2D_FAMILY(Activation),   KOVA2D_FAMILY(Queries),  KOVA2D_FAMILY(Information),
};

std::vector<unsigned char> expectedArgs(Sig sig)
{
    switch (sig)
    {
    case Sig::Free: return {A_GIMME, A_NULL};
    case Sig::None: return {A_NULL};
    case Sig::Float: return {A_DEFFLOAT, A_NULL};
    case Sig::TwoFloats: return {A_DEFFLOAT, A_DEFFLOAT, A_NULL};
    }
    return {};
}

std::vector<unsigned char> argsOf(const t_methodentry &m)
{
    std::vector<unsigned char> args;
    for (int i = 0; i <= MAXPDARG; i++)
    {
        args.push_back(m.me_arg[i]);
        if (m.me_arg[i] == A_NULL) break;
    }
    return args;
}

struct Methods2d : Kova2dTest
{
    std::vector<const t_methodentry *> entries(const char *selector)
    {
        t_class *c = pd_class(&obj->ob_pd);
        t_symbol *s = gensym(selector);
        std::vector<const t_methodentry *> found;
        for (int i = 0; i < c->c_nmethod; i++)
            if (c->c_methods[i].me_name == s) found.push_back(&c->c_methods[i]);
        return found;
    }
};

TEST_F(Methods2d, EverySelectorOnceWithItsSignatureAliasesOnOneHandler)
{
    std::map<std::string, t_gotfn> byHandler;
    std::map<t_gotfn, std::string> handlerOf;
    size_t rows = 0;
    for (const Family &f : kFamilies)
        for (size_t i = 0; i < f.count; i++, rows++)
        {
            const Registration &r = f.rows[i];
            std::vector<const t_methodentry *> found = entries(r.selector);
            ASSERT_EQ(found.size(), 1u) << f.name << ": \"" << r.selector << "\" registrations";
            EXPECT_EQ(argsOf(*found[0]), expectedArgs(r.sig)) << '"' << r.selector << "\" signature";
            t_gotfn fn = found[0]->me_fun;
            auto known = byHandler.emplace(r.handler, fn);
            EXPECT_EQ(known.first->second, fn) << '"' << r.selector << "\" is no alias of " << r.handler;
            auto owner = handlerOf.emplace(fn, r.handler);
            EXPECT_EQ(owner.first->second, r.handler) << '"' << r.selector << "\" shares " << owner.first->second;
        }
    EXPECT_EQ(rows, 69u);
    EXPECT_EQ(byHandler.size(), 61u);
}

TEST_F(Methods2d, BangIsRegistered)
{
    // A class with no bang of its own carries the host's default.
    static t_class *plain = class_new(gensym("kova2d_registration_plain"), nullptr, nullptr, sizeof(t_object),
                                      CLASS_DEFAULT, A_NULL);
    EXPECT_NE(pd_class(&obj->ob_pd)->c_bangmethod, plain->c_bangmethod);
}

}  // namespace
