// Mass elements on the test canvas, with every message they send logged
// (element_log.h). Tests read the records of the
// mass elements directly to see what a message changed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/body.h"
#include "elements/mass.h"
#include "element_log.h"
#include "harness.h"

using t_body2D = KovaBody<2>;
using t_body3D = KovaBody<3>;

struct ElementTest : testing::Test
{
    std::vector<Sent> sent;

    void TearDown() override { kt::clearCanvas(); }

    // Creates an element and records all its outlets into `sent`.
    t_object *make(const std::string &text)
    {
        t_object *obj = kt::create(text);
        EXPECT_NE(obj, nullptr) << text;
        if (!obj) return nullptr;
        logOutlets(obj, sent);
        return obj;
    }

    template <class Record>
    Record *make(const std::string &text)
    {
        return reinterpret_cast<Record *>(make(text));
    }

    static void send(void *obj, const std::string &message) { kt::send(static_cast<t_object *>(obj), message); }
    static void send(void *obj, const char *selector, const std::vector<t_atom> &args)
    {
        kt::send(static_cast<t_object *>(obj), selector, args);
    }

    // A message the patch sends to every object bound to `name`.
    static void sendToName(const char *name, const char *selector, const std::vector<t_atom> &args)
    {
        t_symbol *s = gensym(name);
        ASSERT_NE(s->s_thing, nullptr) << "nothing bound to '" << name << "'";
        pd_typedmess(s->s_thing, gensym(selector), static_cast<int>(args.size()), const_cast<t_atom *>(args.data()));
    }

    std::vector<std::string> errorsSince(size_t mark) { return kt::consoleTexts(mark, kt::Level::Error); }
};

// The atoms of a message as floats.
inline std::vector<t_float> floats(const kt::Message &m)
{
    std::vector<t_float> out;
    for (size_t i = 0; i < m.size(); i++) out.push_back(m.f(i));
    return out;
}

// The noise force a mass leaves after a step, drawn from a copy of its seed.
inline t_float noiseForce(uint32_t &seed)
{
    return static_cast<t_float>(static_cast<double>(kova_noise(seed)) * 1e-25);
}
