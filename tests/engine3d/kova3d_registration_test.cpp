// The model side of [kova3d]'s message table, read back from the class record
// the host keeps: every selector with its argument signature, aliases bound
// to one handler, and bang.
#include <map>
#include <set>

#include "common/pd.h"
#include "kova3d_fixture.h"

namespace {

enum class Sig
{
    Free,        // a free argument list
    None,        // no arguments
    Float,       // one optional float
    ThreeFloats, // three optional floats
    FourFloats,  // four optional floats
};

struct Registration
{
    const char *selector;
    const char *handler;  // selectors naming one handler are aliases
    Sig sig;
};

const Registration kModel[] = {
    {"reset", "reset", Sig::None},
    {"mass", "mass", Sig::Free},
    {"link", "link", Sig::Free},
    {"tLink", "tLink", Sig::Free},
    {"tabLink", "tabLink", Sig::Free},
    {"delLink", "delLink", Sig::Free},
    {"delMass", "delMass", Sig::Free},
    {"setK", "setK", Sig::Free},
    {"setD", "setD", Sig::Free},
    {"setPow", "setPow", Sig::Free},
    {"setDEnv", "setDEnv", Sig::Free},
    {"setDEnvOffset", "setDEnvOffset", Sig::Free},
    {"setL", "setL", Sig::Free},
    {"addL", "addL", Sig::Free},
    {"setLCurrent", "setLCurrent", Sig::Free},
    {"setLKTab", "setLKTab", Sig::Free},
    {"setLDTab", "setLDTab", Sig::Free},
    {"massInfo", "massInfo", Sig::Free},
    {"linkInfo", "linkInfo", Sig::Free},
    {"massNumber", "massNumber", Sig::Free},
    {"linkNumber", "linkNumber", Sig::Free},
    {"infosL", "infosL", Sig::None},
    {"print", "infosL", Sig::None},
    {"setLinkId", "setLinkId", Sig::Free},
    {"setMassId", "setMassId", Sig::Free},
    {"setFixed", "setFixed", Sig::Free},
    {"setMobile", "setMobile", Sig::Free},
    {"setSpeed", "setSpeed", Sig::Free},
    {"setSpeedX", "setSpeedX", Sig::Free},
    {"setSpeedY", "setSpeedY", Sig::Free},
    {"setSpeedZ", "setSpeedZ", Sig::Free},
    {"setForce", "setForce", Sig::Free},
    {"setForceX", "setForceX", Sig::Free},
    {"setForceY", "setForceY", Sig::Free},
    {"setForceZ", "setForceZ", Sig::Free},
    {"setActive", "setActive", Sig::Free},
    {"setInactive", "setInactive", Sig::Free},
    {"pos", "pos", Sig::Free},
    {"posX", "posX", Sig::Free},
    {"posY", "posY", Sig::Free},
    {"posZ", "posZ", Sig::Free},
    {"setPos", "pos", Sig::Free},
    {"setPosX", "posX", Sig::Free},
    {"setPosY", "posY", Sig::Free},
    {"setPosZ", "posZ", Sig::Free},
    {"setPosSpherical", "setPosSpherical", Sig::Free},
    {"setOverdamp", "setOverdamp", Sig::Free},
    {"setEnd1", "setEnd1", Sig::Free},
    {"setEnd2", "setEnd2", Sig::Free},
    {"setEnd", "setEnd", Sig::Free},
    {"force", "force", Sig::Free},
    {"forceX", "forceX", Sig::Free},
    {"forceY", "forceY", Sig::Free},
    {"forceZ", "forceZ", Sig::Free},
    {"min", "min", Sig::ThreeFloats},
    {"max", "max", Sig::ThreeFloats},
    {"minX", "minX", Sig::Float},
    {"maxX", "maxX", Sig::Float},
    {"minY", "minY", Sig::Float},
    {"maxY", "maxY", Sig::Float},
    {"minZ", "minZ", Sig::Float},
    {"maxZ", "maxZ", Sig::Float},
    {"Xmin", "minX", Sig::Float},
    {"Xmax", "maxX", Sig::Float},
    {"Ymin", "minY", Sig::Float},
    {"Ymax", "maxY", Sig::Float},
    {"Zmin", "minZ", Sig::Float},
    {"Zmax", "maxZ", Sig::Float},
    {"addPos", "addPos", Sig::Free},
    {"addPosX", "addPosX", Sig::Free},
    {"addPosY", "addPosY", Sig::Free},
    {"addPosZ", "addPosZ", Sig::Free},
    {"grabMass", "grabMass", Sig::FourFloats},
    {"closestMass", "closestMass", Sig::Free},
    {"closestMassN", "closestMassN", Sig::Free},
    {"massDistance", "massDistance", Sig::Free},
    {"iCylinder", "iCylinder", Sig::Free},
    {"iPlane", "iPlane", Sig::Free},
    {"iSphere", "iSphere", Sig::Free},
};

std::vector<unsigned char> expectedArgs(Sig sig)
{
    switch (sig)
    {
    case Sig::Free: return {A_GIMME, A_NULL};
    case Sig::None: return {A_NULL};
    case Sig::Float: return {A_DEFFLOAT, A_NULL};
    case Sig::ThreeFloats: return {A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_NULL};
    case Sig::FourFloats: return {A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_NULL};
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

struct Methods : Kova3dTest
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

TEST_F(Methods, EverySelectorOnceWithItsSignatureAndAliasesShareHandlers)
{
    std::map<std::string, t_gotfn> byHandler;
    std::map<t_gotfn, std::string> handlerOf;
    for (const Registration &r : kModel)
    {
        std::vector<const t_methodentry *> found = entries(r.selector);
        ASSERT_EQ(found.size(), 1u) << '"' << r.selector << "\" registrations";
        EXPECT_EQ(argsOf(*found[0]), expectedArgs(r.sig)) << '"' << r.selector << "\" signature";
        t_gotfn fn = found[0]->me_fun;
        EXPECT_EQ(byHandler.emplace(r.handler, fn).first->second, fn) << '"' << r.selector << "\" is no alias";
        EXPECT_EQ(handlerOf.emplace(fn, r.handler).first->second, r.handler) << '"' << r.selector << "\" shares";
    }
    EXPECT_EQ(std::size(kModel), 79u);
    EXPECT_EQ(byHandler.size(), 68u);  // eleven aliases
}

TEST_F(Methods, BangIsRegistered)
{
    static t_class *plain = class_new(gensym("kova3d_registration_plain"), nullptr, nullptr, sizeof(t_object),
                                      CLASS_DEFAULT, A_NULL);
    EXPECT_NE(pd_class(&obj->ob_pd)->c_bangmethod, plain->c_bangmethod);
}

}  // namespace
