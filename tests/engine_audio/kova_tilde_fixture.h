// A [kova~] on the test canvas. Tests read the object's tables directly to
// check what a message changed, and run the host's DSP to move it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine_audio/kova_tilde.h"
#include "harness.h"
#include "results.h"

struct KovaTildeTest : testing::Test
{
    t_object *obj = nullptr;
    t_kova_tilde *k = nullptr;

    void SetUp() override { make(""); }
    void TearDown() override { kt::clearCanvas(); }

    // Replaces the object by a new [kova~ args].
    void make(const std::string &args)
    {
        if (obj) kt::destroy(obj);
        obj = kt::create("kova~ " + args);
        ASSERT_NE(obj, nullptr) << "kova~ " << args;
        k = reinterpret_cast<t_kova_tilde *>(obj);
    }

    void send(const std::string &message) { kt::send(obj, message); }

    MassRecordTilde &mass(int i) { return k->masses[i]; }
    int index(const MassRecordTilde *m) const { return static_cast<int>(m - k->masses); }

    std::vector<std::string> errors(size_t mark) { return kt::consoleTexts(mark, kt::Level::Error); }
};

