// Interactor lists sent to a named mass element, as an interactor's bang
// sends them: each case starts from the list an interactor made with no
// parameters, changes some atoms, and checks what the mass added to its
// force and displacement accumulators.
#pragma once

#include <cmath>
#include <sstream>
#include <utility>

#include "elements_fixture.h"

struct LawCase
{
    const char *name;
    std::vector<std::pair<int, t_float>> atoms;  // (index, value) over the defaults
    std::vector<t_float> pos;
    std::vector<t_float> force;  // what the law adds
    std::vector<t_float> disp;
    std::vector<t_float> speed = {};    // the displacement of the mass's last step; 0 when empty
    std::vector<t_float> prevPos = {};  // pos when empty
};

inline std::vector<t_atom> lawAtoms(std::vector<t_float> values, const std::vector<std::pair<int, t_float>> &changes)
{
    for (const auto &c : changes) values.at(static_cast<size_t>(c.first)) = c.second;
    std::vector<t_atom> out;
    for (t_float v : values) out.push_back(kt::F(v));
    return out;
}

template <int N>
void checkLaw(ElementTest &t, const char *selector, const std::vector<t_float> &defaults, const LawCase &c)
{
    SCOPED_TRACE(c.name);
    std::ostringstream text;
    text << (N == 2 ? "body2D" : "body3D") << " law 1";
    for (t_float p : c.pos) text << ' ' << p;
    KovaBody<N> *x = t.make<KovaBody<N>>(text.str());
    ASSERT_NE(x, nullptr);
    for (int i = 0; i < N; i++)
    {
        if (!c.speed.empty()) x->speed[i] = c.speed[i];
        if (!c.prevPos.empty()) x->prevPos[i] = c.prevPos[i];
    }
    t.sendToName("law", selector, lawAtoms(defaults, c.atoms));
    EXPECT_EQ(std::vector<t_float>(x->force, x->force + N), c.force) << "force";
    EXPECT_EQ(std::vector<t_float>(x->disp, x->disp + N), c.disp) << "displacement";
    for (int i = 0; i < N; i++) EXPECT_EQ(x->pos[i], c.pos[i]) << "a law never moves the mass";
    EXPECT_TRUE(t.sent.empty()) << "a law sends nothing";
    kt::destroy(&x->x_obj);
}

// A list of the wrong length is reported with the selector's own text and
// changes nothing.
template <int N>
void checkCount(ElementTest &t, const char *selector, size_t count, const char *error)
{
    SCOPED_TRACE(selector);
    KovaBody<N> *x = t.make<KovaBody<N>>(N == 2 ? "body2D law 1 0.5 -0.5" : "body3D law 1 0.5 -0.5 -0.5");
    // large forces everywhere: any law with these atoms would act
    for (size_t n : {count - 1, count + 1, size_t(0)})
    {
        std::vector<t_atom> atoms(n, kt::F(1));
        size_t mark = kt::consoleMark();
        t.sendToName("law", selector, atoms);
        EXPECT_EQ(t.errorsSince(mark), std::vector<std::string>{error}) << n << " atoms";
    }
    for (int i = 0; i < N; i++)
    {
        EXPECT_EQ(x->force[i], 0.f);
        EXPECT_EQ(x->disp[i], 0.f);
    }
    kt::destroy(&x->x_obj);
}
