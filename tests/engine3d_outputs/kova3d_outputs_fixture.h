// The output suites of [kova3d] on the engine's fixture. The model is
// written straight into the object's tables, so that every output is checked
// against values chosen here, independently of the messages that build it.
#pragma once

#include <string>
#include <vector>

#include "../engine3d/kova3d_fixture.h"

using Floats = std::vector<t_float>;

struct Kova3dOutputsTest : Kova3dTest
{
    // A mobile mass of mass 1 at rest, appended to the table.
    MassRecord3D &putMass(const char *id, t_float x, t_float y, t_float z)
    {
        MassRecord3D &m = k->masses[k->nbMass];
        m = MassRecord3D{};
        m.Id = gensym(id);
        m.mobile = 1;
        m.invMass = 1;
        m.posX = x;
        m.posY = y;
        m.posZ = z;
        m.num = k->nbMass++;
        return m;
    }

    // An active plain link from mass a (end 1) to mass b (end 2).
    LinkRecord3D &putLink(const char *id, int a, int b)
    {
        LinkRecord3D &l = k->links[k->nbLink++];
        l = LinkRecord3D{};
        l.Id = gensym(id);
        l.kind = LINK_PLAIN;
        l.mass1 = &k->masses[a];
        l.mass2 = &k->masses[b];
        l.active = 1;
        l.K = 1;
        l.Pow = 1;
        l.Lmax = 1000000;
        return l;
    }

    // Everything `message` sends.
    std::vector<kt::Message> answers(const std::string &message)
    {
        out->clear();
        send(message);
        return out->messages;
    }

    // The one answer to `message`.
    kt::Message answer(const std::string &message)
    {
        std::vector<kt::Message> all = answers(message);
        EXPECT_EQ(all.size(), 1u) << message;
        return all.empty() ? kt::Message{} : all[0];
    }
};

// The float atoms of an answer, from atom `from` on.
inline Floats floatsOf(const kt::Message &m, size_t from = 0)
{
    Floats v;
    for (size_t i = from; i < m.size(); i++) v.push_back(m.f(i));
    return v;
}

inline std::vector<std::string> textsOf(const std::vector<kt::Message> &all)
{
    std::vector<std::string> t;
    for (const kt::Message &m : all) t.push_back(m.text());
    return t;
}
