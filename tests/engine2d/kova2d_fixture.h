// A [kova2d] object on the test canvas with its outlet recorded. Tests read
// the object's tables directly to check what a message changed.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine2d/kova2d.h"
#include "harness.h"

struct Kova2dTest : testing::Test
{
    t_object *obj = nullptr;
    t_kova2d *k = nullptr;
    kt::Sink *out = nullptr;

    void SetUp() override { make(""); }
    void TearDown() override { kt::clearCanvas(); }

    // Replaces the object by a new [kova2d args].
    void make(const std::string &args)
    {
        if (obj) kt::destroy(obj);
        obj = kt::create("kova2d " + args);
        ASSERT_NE(obj, nullptr) << "kova2d " << args;
        k = reinterpret_cast<t_kova2d *>(obj);
        out = &kt::listen(obj);
    }

    void send(const std::string &message) { kt::send(obj, message); }
    void send(const char *selector, const std::vector<t_atom> &args) { kt::send(obj, selector, args); }

    MassRecord2D &mass(int i) { return k->masses[i]; }
    LinkRecord2D &link(int i) { return k->links[i]; }

    // Masses named `id` (or "mass") at the given points.
    void masses(std::initializer_list<std::pair<t_float, t_float>> points, const std::string &id = "mass")
    {
        for (auto p : points)
            kt::send(obj, "mass", {kt::S(id.c_str()), kt::F(1), kt::F(1), kt::F(p.first), kt::F(p.second)});
    }

    std::vector<std::string> errors(size_t mark) { return kt::consoleTexts(mark, kt::Level::Error); }
};
