// A [kova] object on the test canvas with its outlet recorded. Tests read the
// object's tables directly to check what a message changed.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine1d/kova.h"
#include "harness.h"

struct KovaTest : testing::Test
{
    t_object *obj = nullptr;
    t_kova *k = nullptr;
    kt::Sink *out = nullptr;

    void SetUp() override { make(""); }
    void TearDown() override { kt::clearCanvas(); }

    // Replaces the object by a new [kova args].
    void make(const std::string &args)
    {
        if (obj) kt::destroy(obj);
        obj = kt::create("kova " + args);
        ASSERT_NE(obj, nullptr) << "kova " << args;
        k = reinterpret_cast<t_kova *>(obj);
        out = &kt::listen(obj);
    }

    void send(const std::string &message) { kt::send(obj, message); }
    void send(const char *selector, const std::vector<t_atom> &args) { kt::send(obj, selector, args); }

    MassRecord1D &mass(int i) { return k->masses[i]; }
    LinkRecord1D &link(int i) { return k->links[i]; }

    // Masses named `id` (or "mass") at the given positions.
    void masses(std::initializer_list<t_float> positions, const std::string &id = "mass")
    {
        for (t_float p : positions) kt::send(obj, "mass", {kt::S(id.c_str()), kt::F(1), kt::F(1), kt::F(p)});
    }

    std::vector<std::string> errors(size_t mark) { return kt::consoleTexts(mark, kt::Level::Error); }
};
