// A [kova2d] whose model the output tests lay out record by record, so that
// every field an output reads is set exactly (speeds, forces, stored
// lengths, hinges, inactive links) without stepping.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "kova2d_fixture.h"

struct Kova2dOutputs : Kova2dTest
{
    using Floats = std::vector<t_float>;
    using Texts = std::vector<std::string>;

    // A mobile mass of mass 1 at (x, y); returns its index.
    int place(t_float x, t_float y, const char *id = "mass")
    {
        int i = k->nbMass++;
        MassRecord2D &m = k->masses[i];
        m = MassRecord2D{};
        m.Id = gensym(id);
        m.mobile = 1;
        m.invMass = 1;
        m.posX = x;
        m.posY = y;
        m.num = i;
        return i;
    }

    // An active link from mass a to mass b (a hinge when c >= 0, over a, b
    // as vertex, and c); returns its index.
    int join(int a, int b, const char *id = "link", int c = -1)
    {
        int i = k->nbLink++;
        LinkRecord2D &l = k->links[i];
        l = LinkRecord2D{};
        l.Id = gensym(id);
        l.kind = c >= 0 ? LINK_HINGE : LINK_PLAIN;
        l.mass1 = &k->masses[a];
        l.mass2 = &k->masses[b];
        l.mass3 = c >= 0 ? &k->masses[c] : nullptr;
        l.active = 1;
        l.K = 1;
        l.Pow = 1;
        l.Lmax = 1e6f;
        return i;
    }

    // Masses 0..2 at (3, 4), (6, 8), (-5, 12) with Ids a b a, speeds (0, 2),
    // (-3, -4), (1, 0) and forces (8, 6), (0, -0.5), (5, 12); mass 1 fixed.
    // Link 0 from mass 0 to mass 1 ("l"), link 1 from mass 2 to mass 1
    // ("m"), link 2 an inactive hinge over 0, 1 (vertex) and 2 ("l").
    void model()
    {
        place(3, 4, "a");
        place(6, 8, "b");
        place(-5, 12, "a");
        const t_float speeds[3][2] = {{0, 2}, {-3, -4}, {1, 0}};
        const t_float forces[3][2] = {{8, 6}, {0, -0.5f}, {5, 12}};
        for (int i = 0; i < 3; i++)
        {
            mass(i).speedX = speeds[i][0];
            mass(i).speedY = speeds[i][1];
            mass(i).forceX = forces[i][0];
            mass(i).forceY = forces[i][1];
        }
        mass(1).mobile = 0;
        join(0, 1, "l");
        join(2, 1, "m");
        join(0, 1, "l", 2);
        link(2).active = 0;
    }

    // The norm as the outputs form it: squares and sum in float, root in
    // double, rounded.
    static t_float norm(t_float x, t_float y)
    {
        return static_cast<t_float>(std::sqrt(static_cast<double>(x * x + y * y)));
    }

    // The one answer to `message`.
    kt::Message answer(const std::string &message)
    {
        out->clear();
        send(message);
        EXPECT_EQ(out->messages.size(), 1u) << message;
        return out->messages.empty() ? kt::Message{} : out->messages[0];
    }

    Texts texts() const
    {
        Texts t;
        for (const kt::Message &m : out->messages) t.push_back(m.text());
        return t;
    }

    static Floats values(const kt::Message &m)
    {
        Floats v;
        for (size_t i = 0; i < m.size(); i++) v.push_back(m.f(i));
        return v;
    }

    // An atom that is neither a float nor a symbol.
    static t_atom pointer()
    {
        t_atom a;
        a.a_type = A_POINTER;
        a.a_w.w_gpointer = nullptr;
        return a;
    }

    // A fresh array of `size` words, each `fill`; a name keeps its first size.
    void array(const std::string &name, int size, t_float fill = -99)
    {
        if (!pd_findbyclass(gensym(name.c_str()), garray_class))
        {
            ASSERT_NE(kt::makeArray(name, size), nullptr);
        }
        ASSERT_EQ(kt::readArray(name).size(), static_cast<size_t>(size)) << name;
        kt::writeArray(name, Floats(size, fill));
    }
};
